/*
 * Stands in for the host side of the print classes with plain in-memory objects that a test fills
 * through public members. FakeFormatState is the entry point: a caller asks it for a variable
 * store by scope or for the data-set service by name, and the service then yields its current
 * field or looks up an item by id. A name missing in the local store is looked up in the global
 * one. The flags and members are read at call time, so a test can change them between two calls.
 */
#ifndef KAVO_COMP_KAVOVYT2_PRINT_TESTING_PRINT_TEST_SUPPORT_H_
#define KAVO_COMP_KAVOVYT2_PRINT_TESTING_PRINT_TEST_SUPPORT_H_

// A fake print state for the tests of the print classes: variable stores of
// the two scopes, a data-set service with a current field and items by id,
// and data fields with their property sets. No engine is needed.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "platform/api/print_classes.h"
#include "platform/api/print_state.h"

namespace kavo::print2::testing {

// One store; a store with a parent reads through to it when it lacks a
// name, and writes stay in the store itself.
class FakeVariables : public FormatStateVariables {
 public:
  using Value = std::variant<std::string, int32_t, uint32_t>;

  // `parent` is not owned and must outlive this store, because a read of a name missing here
  // follows the pointer.
  explicit FakeVariables(int32_t contextId = 1,
                         const FakeVariables* parent = nullptr)
      : contextId_(contextId), parent_(parent) {}

  // Numbers come back as decimal text: -5 reads as "-5", and an unsigned 4294967295 keeps its full
  // value. For an unknown name `value` stays as it was.
  bool getStringVariable(const std::string& name,
                         std::string& value) const override {
    const Value* found = find(name);
    if (found == nullptr) return false;
    if (const auto* text = std::get_if<std::string>(found)) {
      value = *text;
    } else if (const auto* number = std::get_if<int32_t>(found)) {
      value = std::to_string(*number);
    } else {
      value = std::to_string(std::get<uint32_t>(*found));
    }
    return true;
  }
  bool getIntVariable(const std::string& name, int32_t& value) const override {
    const Value* found = find(name);
    if (found == nullptr) return false;
    if (const auto* number = std::get_if<int32_t>(found)) {
      value = *number;
      return true;
    }
    if (const auto* text = std::get_if<std::string>(found)) {
      // stoi throws on text without a leading number, such as an empty string, and on a number
      // beyond the range of int. Both end as false with `value` untouched.
      try {
        std::size_t used = 0;
        const int parsed = std::stoi(*text, &used);
        // stoi stops at the first character it cannot use, so the used count must equal the
        // length: "12" passes, while "12a" uses 2 of 3 characters and fails.
        if (used != text->size()) return false;
        value = parsed;
        return true;
      } catch (const std::exception&) {
        return false;
      }
    }
    // Only the unsigned alternative is left at this point. Values above 2147483647 wrap, so
    // 4294967295 is read as -1.
    value = static_cast<int32_t>(std::get<uint32_t>(*found));
    return true;
  }
  // The setter called last decides the stored type: a name set as a number and then as a string is
  // text from then on. A parent's value of the same name is hidden, not changed.
  void setStringVariable(const std::string& name,
                         const std::string& value) override {
    values_[name] = value;
  }
  void setIntVariable(const std::string& name, int32_t value) override {
    values_[name] = value;
  }
  void setUnsignedVariable(const std::string& name, uint32_t value) override {
    values_[name] = value;
  }
  bool isDefined(const std::string& name) const override {
    return find(name) != nullptr;
  }
  int32_t getContextId() const override { return contextId_; }

  // What the store itself holds (not its parent).
  const std::map<std::string, Value>& own() const { return values_; }
  // An unknown name gives an empty string, just like a stored empty one; isDefined tells the two
  // apart.
  std::string text(const std::string& name) const {
    std::string value;
    getStringVariable(name, value);
    return value;
  }

 private:
  // The store's own entry wins over the parent's. The pointer leads into the map of whichever
  // store had the name, and null means that no store in the chain has it.
  const Value* find(const std::string& name) const {
    const auto found = values_.find(name);
    if (found != values_.end()) return &found->second;
    return parent_ == nullptr ? nullptr : parent_->find(name);
  }

  int32_t contextId_;
  const FakeVariables* parent_;
  std::map<std::string, Value> values_;
};

// A data field with settable facts and an optional property set.
class FakeDataField : public DataItemDataField {
 public:
  const std::string& getFeldkennung() const override { return feldkennung; }
  const std::string& getWert() const override { return wert; }
  const std::string& getFormat() const override { return format; }
  const std::string& getSachbereich() const override { return sachbereich; }
  const std::string& getKennzahl() const override { return kennzahl; }
  int32_t getMzi() const override { return mzi; }
  int32_t getAnzahlNachkommastellen() const override { return nachkommastellen; }
  const std::string& getDatumsformat() const override { return datumsformat; }
  // Derived from the value instead of being set separately: an `mzi` of 0, the default, counts as
  // absent. The next two checks treat an empty string the same way.
  bool hatMzi() const override { return mzi > 0; }
  bool hatSachbereich() const override { return !sachbereich.empty(); }
  bool hatKennzahl() const override { return !kennzahl.empty(); }
  const std::string& getVordefinierterTyp() const override { return typ; }
  const std::string& getFeldformat() const override { return feldformat; }
  bool hatUntersachbereich() const override { return untersachbereich; }
  const DataItemSetKavoData2* getEigenschaften() const override {
    // Points into this field's own optional, so the result is good only until `eigenschaften` is
    // reset or the field is destroyed.
    return eigenschaften ? &*eigenschaften : nullptr;
  }

  std::string feldkennung = "/34a_EM/Allgemeine_Angaben/2910001";
  std::string wert;
  std::string format;
  std::string sachbereich;
  std::string kennzahl;
  int32_t mzi = 0;
  int32_t nachkommastellen = -1;
  std::string datumsformat;
  std::string typ;
  std::string feldformat = "String";
  bool untersachbereich = false;
  std::optional<DataItemSetKavoData2> eigenschaften;
};

// A plain data field without property set, for the checks of the kind.
class PlainDataField : public DataField {
 public:
  // The getters return references, so a member string has to back the empty answers; a temporary
  // would dangle.
  const std::string& getFeldkennung() const override { return empty_; }
  const std::string& getWert() const override { return empty_; }
  const std::string& getFormat() const override { return empty_; }
  const std::string& getSachbereich() const override { return empty_; }
  const std::string& getKennzahl() const override { return kennzahl; }
  int32_t getMzi() const override { return 1; }
  int32_t getAnzahlNachkommastellen() const override { return 0; }
  const std::string& getDatumsformat() const override { return empty_; }
  bool hatMzi() const override { return true; }
  bool hatSachbereich() const override { return false; }
  bool hatKennzahl() const override { return !kennzahl.empty(); }
  const std::string& getVordefinierterTyp() const override { return empty_; }
  const std::string& getFeldformat() const override { return empty_; }
  bool hatUntersachbereich() const override { return true; }

  std::string kennzahl = "10";

 private:
  std::string empty_;
};

// Answers from its public members. `current` is null until a test or FakeFormatState::currentField
// sets it, and `printDaten` is a plain pointer that is not deleted here.
class FakeDataSetService : public DataSetServiceKavoDataImpl {
 public:
  IPrintDaten* getPrintDaten() const override { return printDaten; }
  ObjectPtr<DataField> getCurrentField() const override { return current; }
  bool getDataItem(const std::string& fieldId,
                   ObjectPtr<DataField>& item) const override {
    // The id must match the map key exactly; the feldkennung of the stored field plays no part. On
    // a miss `item` keeps what it held.
    const auto found = items.find(fieldId);
    if (found == items.end()) return false;
    item = found->second;
    return true;
  }

  IPrintDaten* printDaten = nullptr;
  ObjectPtr<DataField> current;
  std::map<std::string, ObjectPtr<DataField>> items;
};

// A data item of `value` for FakeDataSetService::items.
inline ObjectPtr<DataField> dataItem(const std::string& value) {
  // Only `wert` is set. The other facts keep their defaults, so the items made here share one
  // feldkennung, whatever id they are stored under.
  ObjectPtr<FakeDataField> field(new FakeDataField());
  field->wert = value;
  return field;
}

// The print state: a global store, a local store reading through to it
// and the data-set service; each is absent while its flag (hasGlobal,
// hasLocal, hasService) is false.
class FakeFormatState : public FormatState {
 public:
  FakeFormatState() : service(new FakeDataSetService()) {}

  // Differs from findVariableStore on a miss: `store` keeps its old value and the result is false,
  // where the other sets it to null.
  bool getVariableStore(FormatStateVariables*& store,
                        variable_scope_t scope) override {
    FormatStateVariables* found = nullptr;
    findVariableStore(scope, found);
    if (found == nullptr) return false;
    store = found;
    return true;
  }
  void findVariableStore(variable_scope_t scope,
                         FormatStateVariables*& store) override {
    // A scope other than these two has no store, whatever the flags say.
    if (scope == kScopeGlobal) {
      store = hasGlobal ? &global : nullptr;
    } else if (scope == kScopeContext) {
      store = hasLocal ? &local : nullptr;
    } else {
      store = nullptr;
    }
  }
  ObjectPtr<AbstractService> getService(const std::string& name) override {
    if (!hasService ||
        name != DataSetServiceKavoDataImpl::getDataSetServiceName()) {
      return nullptr;
    }
    return service;
  }

  // A field with the facts given, made current.
  FakeDataField& currentField() {
    // The field is shared with the service, which keeps it alive after this local pointer is gone.
    // Another call puts a new field in its place, so use the returned reference before that.
    ObjectPtr<FakeDataField> field(new FakeDataField());
    service->current = field;
    return *field;
  }

  FakeVariables global{1};
  // The link to `global` is fixed here and does not look at hasGlobal: with that flag false the
  // global store is no longer handed out, yet its names still read through the local one.
  FakeVariables local{2, &global};
  bool hasGlobal = true;
  bool hasLocal = true;
  bool hasService = true;
  ObjectPtr<FakeDataSetService> service;
};

// A template instance whose template has `name`.
class FakeInstance : public FormatTemplateInstanceAbstract {
 public:
  explicit FakeInstance(std::string name) : template_(std::move(name)) {}
  const FormatTemplate& getTemplate() const override { return template_; }

 private:
  class Template : public FormatTemplate {
   public:
    explicit Template(std::string name) : name_(std::move(name)) {}
    const std::string& getName() const override { return name_; }

   private:
    std::string name_;
  };
  // Held by value, so the reference from getTemplate is good for as long as the instance lives.
  Template template_;
};

}  // namespace kavo::print2::testing

#endif  // KAVO_COMP_KAVOVYT2_PRINT_TESTING_PRINT_TEST_SUPPORT_H_
