#ifndef KAVO_COMP_KAVOVYT2_PRINT_ITERATOR_ATTENDANTS_H_
#define KAVO_COMP_KAVOVYT2_PRINT_ITERATOR_ATTENDANTS_H_

// The attendants that the engine calls while it walks the run data of a
// block: they publish the context numbers, the field cells and the
// properties of every field into the print state's variable stores.

#include <cstdint>
#include <string>

#include "platform/api/print_classes.h"
#include "platform/api/print_state.h"

namespace kavo::print2 {

// Publishes the Untersachbereich, Vordruck and MZI numbers, the spacing
// request for the first field of a block or MZI group, and per field its
// Sachbereich, Kennzahl and formatted value. Holds nothing; a missing store
// or service is logged and skipped, and the engine goes on.
class BasicIteratorAttendant : public IteratorAttendant {
 public:
  void onBlockStart(FormatState& state, const Instance& instance) override;
  void onFieldStart(FormatState& state, const Instance& instance,
                    DataField& field) override;
  void onVordruckStart(FormatState& state, const Instance& instance,
                       int32_t vordruckNumber) override;
  void onUntersachbereichStart(FormatState& state, const Instance& instance,
                               int32_t untersachbereich) override;
  void onMziStart(FormatState& state, const Instance& instance,
                  int32_t mzi) override;

  // The printed value and Kennzahl value of `field`, by the formatter of
  // its Feldformat.
  virtual void formatFieldValue(FormatState& state, const DataField& field,
                                std::string& value, std::string& kzValue);
  // The text of a legal-form key; "Schlüssel unbekannt" for others.
  virtual std::string getRechtsformText(const DataField& field);
  // The text of a religion key in `assessmentYear`; empty without the
  // data-set service.
  virtual std::string getReligionText(FormatState& state,
                                      const DataField& field,
                                      int32_t assessmentYear);

 protected:
  static bool getScopeVariables(FormatState& state,
                                FormatState::variable_scope_t scope,
                                FormatStateVariables*& store);
  static bool findDataSetService(FormatState& state,
                                 ObjectPtr<DataSetServiceKavoDataImpl>& service);
  static std::string getVeranlagungszeitraum(FormatState& state);
};

// The attendant of declarations: also keeps the Sachbereich of the last
// printed field that had one in the global store.
class ErklIteratorAttendant : public BasicIteratorAttendant {
 public:
  void onFieldEnd(FormatState& state, const Instance& instance,
                  DataField& field) override;
};

// Publishes every property of a field's data item as a local variable,
// under its own name (pass-through) or under its "feld." name (mapping,
// configured by "exportModus" = "MAPPING").
class PropertyPublisherAttendant : public IteratorAttendant {
 public:
  enum ExportMode : int32_t { kPassThrough = 1, kMapping = 2 };

  void onStart(FormatState& state, const Instance& instance) override;
  void onFieldStart(FormatState& state, const Instance& instance,
                    DataField& field) override;

  // The published name of `propertyName` in the current mode; false when
  // it has none.
  virtual bool getExportName(const std::string& propertyName,
                             std::string& publishedName) const;

  int32_t getExportMode() const { return exportMode_; }
  void setExportMode(int32_t mode) { exportMode_ = mode; }

 private:
  int32_t exportMode_ = kPassThrough;
};

}  // namespace kavo::print2

#endif  // KAVO_COMP_KAVOVYT2_PRINT_ITERATOR_ATTENDANTS_H_
