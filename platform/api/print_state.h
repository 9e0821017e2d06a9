#ifndef KAVO_PLATFORM_API_PRINT_STATE_H_
#define KAVO_PLATFORM_API_PRINT_STATE_H_

// The state of a running print as the print classes see it: variable stores
// by scope, services by name, the data fields being printed and their
// property sets.

#include <cstdint>
#include <map>
#include <string>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "platform/api/object_factory.h"
#include "platform/api/print_data.h"

namespace kavo::print2 {

// Names of the variables the engine prints in the field cells of a
// template.
inline const std::string& getPrintOutput_VAR_FIELD_SB() {
  static const std::string name = "feld.sb";
  return name;
}
inline const std::string& getPrintOutput_VAR_FIELD_SBKEY() {
  static const std::string name = "feld.sbkey";
  return name;
}
inline const std::string& getPrintOutput_VAR_FIELD_KZ() {
  static const std::string name = "feld.kz";
  return name;
}
inline const std::string& getPrintOutput_VAR_FIELD_KZVALUE() {
  static const std::string name = "feld.kzwert";
  return name;
}
inline const std::string& getPrintOutput_VAR_FIELD_VALUE() {
  static const std::string name = "feld.wert";
  return name;
}
// Global variable that holds the Sachbereich of the field printed last.
inline const std::string& getContext_KEY_LETZTER_SB() {
  static const std::string name = "kontext.letzterSachbereich";
  return name;
}
// Global int variable with the print mode: 0 unknown, 1 preview, 2 final,
// 3 debug.
inline const std::string& getKAVOPRINT2_CONTEXT_PRINT_MODE() {
  static const std::string name = "kavoprint.druckmodus";
  return name;
}

// One variable store of a print. Reads fall back to the enclosing stores
// (a field's store to its block's, up to the global store); a write goes to
// the nearest store of the run data that holds the name already, else to
// this store. Get operations leave `value` unchanged when they answer
// false. A store is owned by the print state and valid while the hook or
// operation that obtained it runs.
class FormatStateVariables {
 public:
  virtual ~FormatStateVariables() = default;
  // An int or unsigned variable reads as its decimal text.
  virtual bool getStringVariable(const std::string& name,
                                 std::string& value) const = 0;
  // A string variable reads as an int when it is a decimal integer.
  virtual bool getIntVariable(const std::string& name,
                              int32_t& value) const = 0;
  virtual void setStringVariable(const std::string& name,
                                 const std::string& value) = 0;
  virtual void setIntVariable(const std::string& name, int32_t value) = 0;
  virtual void setUnsignedVariable(const std::string& name,
                                   uint32_t value) = 0;
  virtual bool isDefined(const std::string& name) const = 0;
  // A number unique among the stores of one print.
  virtual int32_t getContextId() const = 0;
};

// A plain map of texts by name, handed to fixations for the template's
// fixation variables and for the variables they export.
class SimplyTypedMap {
 public:
  bool getStringVariable(const std::string& name, std::string& value) const {
    const auto found = values_.find(name);
    if (found == values_.end()) return false;
    value = found->second;
    return true;
  }
  void setStringVariable(const std::string& name, const std::string& value) {
    values_[name] = value;
  }
  const std::map<std::string, std::string>& entries() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
};

// A service the print state offers by name.
class AbstractService : public BaseObject {};

// The template element behind a run-data element or layout.
class FormatTemplate {
 public:
  virtual ~FormatTemplate() = default;
  // The element's name, for a form the form's name ("34a_EM").
  virtual const std::string& getName() const = 0;
};

// The engine's instance of a template element while it is processed.
class FormatTemplateInstanceAbstract {
 public:
  virtual ~FormatTemplateInstanceAbstract() = default;
  virtual const FormatTemplate& getTemplate() const = 0;
};

// The state of one print run, owned by the engine and handed to every call
// into a print class.
class FormatState {
 public:
  enum variable_scope_t : int32_t {
    kScopeGlobal = 1,
    // The store of the run-data element being processed (a field while
    // its hooks run and its row is laid out).
    kScopeContext = 2,
  };

  virtual ~FormatState() = default;
  // The store of `scope`; false (store unchanged) when the scope has none
  // now, as scope 2 outside the run data.
  virtual bool getVariableStore(FormatStateVariables*& store,
                                variable_scope_t scope) = 0;
  // The same store; null when there is none.
  virtual void findVariableStore(variable_scope_t scope,
                                 FormatStateVariables*& store) = 0;
  // The service registered under `name`, or null.
  virtual ObjectPtr<AbstractService> getService(const std::string& name) = 0;
};

// A typed property value: 1 text, 2 signed, 3 unsigned. Reading it as
// another type throws std::bad_cast.
class PropertyValue {
 public:
  enum Type : int32_t { kString = 1, kInt = 2, kUnsigned = 3 };

  explicit PropertyValue(std::string value) : value_(std::move(value)) {}
  explicit PropertyValue(int32_t value) : value_(value) {}
  explicit PropertyValue(uint32_t value) : value_(value) {}

  int32_t getType() const { return static_cast<int32_t>(value_.index()) + 1; }
  const std::string& getString() const { return get<std::string>(); }
  int32_t getInt() const { return get<int32_t>(); }
  uint32_t getUnsigned() const { return get<uint32_t>(); }

 private:
  template <typename T>
  const T& get() const {
    if (const T* held = std::get_if<T>(&value_)) return *held;
    throw std::bad_cast();
  }

  std::variant<std::string, int32_t, uint32_t> value_;
};

// The properties of one data item in the engine's order, with the property
// names the engine uses.
class DataItemSetKavoData2 {
 public:
  using Property = std::pair<std::string, PropertyValue>;

  static const std::string& getPropertyFeldkennung() {
    static const std::string name = "Feldkennung";
    return name;
  }
  static const std::string& getPropertyKennzahl() {
    static const std::string name = "Kennzahl";
    return name;
  }
  static const std::string& getPropertyKennzahl_ignoriert() {
    static const std::string name = "KennzahlIgnoriert";
    return name;
  }
  static const std::string& getPropertyLfdnr_vordruck() {
    static const std::string name = "LfdNrVordruck";
    return name;
  }
  static const std::string& getPropertyMzi() {
    static const std::string name = "Mzi";
    return name;
  }
  static const std::string& getPropertySachbereich() {
    static const std::string name = "Sachbereich";
    return name;
  }
  static const std::string& getPropertySonderdruck() {
    static const std::string name = "Sonderdruck";
    return name;
  }
  static const std::string& getPropertyUntersachbereich() {
    static const std::string name = "Untersachbereich";
    return name;
  }
  static const std::string& getPropertyWert() {
    static const std::string name = "Wert";
    return name;
  }
  static const std::string& getPropertyWertlaenge() {
    static const std::string name = "Wertlaenge";
    return name;
  }
  static const std::string& getPropertyFormat() {
    static const std::string name = "Format";
    return name;
  }
  static const std::string& getPropertyAnzahlnachkommastellen() {
    static const std::string name = "AnzahlNachkommastellen";
    return name;
  }
  // Prefix of the index properties: "Index.1" is the first index.
  static const std::string& getPropertyIndex() {
    static const std::string name = "Index.";
    return name;
  }
  static const std::string& getPropertyFeldformat() {
    static const std::string name = "Feldformat";
    return name;
  }
  static const std::string& getPropertyErste_seite_feld() {
    static const std::string name = "ErsteSeiteFeld";
    return name;
  }

  explicit DataItemSetKavoData2(std::string identifikation)
      : identifikation_(std::move(identifikation)) {}

  // The text that names the item in messages (its field identifier).
  const std::string& getIdentifikation() const { return identifikation_; }
  const std::vector<Property>& getProperties() const { return properties_; }
  // The first property of that name, or null.
  const PropertyValue* findProperty(const std::string& propertyName) const {
    for (const auto& property : properties_) {
      if (property.first == propertyName) return &property.second;
    }
    return nullptr;
  }
  void addProperty(std::string propertyName, PropertyValue value) {
    properties_.emplace_back(std::move(propertyName), std::move(value));
  }

 private:
  std::string identifikation_;
  std::vector<Property> properties_;
};

// One field instance as the engine prints it.
class DataField : public BaseObject {
 public:
  // The block's text form of the field's identifier.
  virtual const std::string& getFeldkennung() const = 0;
  virtual const std::string& getWert() const = 0;
  // The number or date format text of the field.
  virtual const std::string& getFormat() const = 0;
  virtual const std::string& getSachbereich() const = 0;
  virtual const std::string& getKennzahl() const = 0;
  // The row of the field inside its MZI group (1 for the first row).
  virtual int32_t getMzi() const = 0;
  virtual int32_t getAnzahlNachkommastellen() const = 0;
  virtual const std::string& getDatumsformat() const = 0;
  virtual bool hatMzi() const = 0;
  virtual bool hatSachbereich() const = 0;
  virtual bool hatKennzahl() const = 0;
  virtual const std::string& getVordefinierterTyp() const = 0;
  // The name of the field's format ("Zahl", "Datum", ...).
  virtual const std::string& getFeldformat() const = 0;
  virtual bool hatUntersachbereich() const = 0;
};

// A data field that carries the property set of its data item.
class DataItemDataField : public DataField {
 public:
  // The item's properties; null when it has none. Valid as long as the
  // field.
  virtual const DataItemSetKavoData2* getEigenschaften() const = 0;
};

// The service through which print classes reach the data of the print.
class DataSetServiceKavoDataImpl : public AbstractService {
 public:
  static const std::string& getDataSetServiceName() {
    static const std::string name = "DataSetServiceKavoData";
    return name;
  }

  // The print data of the block; null when the print has none.
  virtual IPrintDaten* getPrintDaten() const = 0;
  // The field being printed now; null outside a field.
  virtual ObjectPtr<DataField> getCurrentField() const = 0;
  // The first instance of the field given by its path ("/34a_EM/...") or
  // its name (the last segment of the path); false when the block has none.
  virtual bool getDataItem(const std::string& fieldId,
                           ObjectPtr<DataField>& item) const = 0;
};

}  // namespace kavo::print2

#endif  // KAVO_PLATFORM_API_PRINT_STATE_H_
