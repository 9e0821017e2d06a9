#ifndef KAVO_COMP_KAVOVYT2_PRINT_FORMATTER_H_
#define KAVO_COMP_KAVOVYT2_PRINT_FORMATTER_H_

// The formatters that turn a field's raw value into its printed text and
// the text of its Kennzahl column, and the registry that picks one by the
// field's Feldformat.

#include <map>
#include <string>

#include "platform/api/print_classes.h"
#include "platform/api/print_data.h"
#include "platform/api/print_state.h"

namespace kavo::print2::businesslogic::formatter {

// What a formatter sees of one field: the data item, the print state, the
// tax year ("export.meta.veranlagungszeitraum", empty when unset) and the
// print data (null when the data-set service is missing). Refers to
// everything it holds; lives for one format call.
class FieldContext {
 public:
  FieldContext(const DataField& dataItem, FormatState& formatState)
      : dataItem_(dataItem), formatState_(formatState) {}
  virtual ~FieldContext() = default;

  const DataField& getDataItem() const { return dataItem_; }
  FormatState& getFormatState() const { return formatState_; }
  const std::string& getVeranlagungszeitraum() const { return taxYear_; }
  void setVeranlagungszeitraum(const std::string& year) { taxYear_ = year; }
  IPrintDaten* getPrintDaten() const { return printDaten_; }
  void setPrintDaten(IPrintDaten* printDaten) { printDaten_ = printDaten; }

  // The text variable `name` of `scope`; empty when the scope or the
  // variable is missing.
  std::string variable(FormatState::variable_scope_t scope,
                       const std::string& name) const;

 private:
  const DataField& dataItem_;
  FormatState& formatState_;
  std::string taxYear_;
  IPrintDaten* printDaten_ = nullptr;
};

// A formatter keeps no state between calls; one instance serves every
// print of the process, on any thread.
class Formatter : public BaseObject {
 public:
  // The text to print. When `kennzahlText` is given it receives the text
  // of the Kennzahl column (some formats leave it as it was). Never throws
  // for short or malformed values.
  virtual std::string format(const FieldContext& context,
                             std::string* kennzahlText) const = 0;
};

// The value unchanged, also as Kennzahl text.
class DefaultFormatter : public Formatter {
 public:
  std::string format(const FieldContext& context,
                     std::string* kennzahlText) const override;
};

class StringFormatter : public DefaultFormatter {};

// Amounts and numbers: "." becomes ",", a value with two decimal places
// given in cents gets its decimal comma, the integer part is grouped by
// "." every three digits; "ha/a/m" areas and "JJJJ" years have their own
// forms.
class ZahlFormatter : public Formatter {
 public:
  std::string format(const FieldContext& context,
                     std::string* kennzahlText) const override;
};

class GeldMitCentFormatter : public ZahlFormatter {};
class GeldOhneCentFormatter : public ZahlFormatter {};

// Yes fields: the global print texts with "${wert}" replaced by the value.
class JaFormatter : public DefaultFormatter {
 public:
  std::string format(const FieldContext& context,
                     std::string* kennzahlText) const override;
};

// Yes/no fields: the yes or no text by the context's "jaWert".
class JaNeinFormatter : public JaFormatter {
 public:
  std::string format(const FieldContext& context,
                     std::string* kennzahlText) const override;
};

// Dates by the field's date format, completed with the tax year.
class DatumFormatter : public DefaultFormatter {
 public:
  std::string format(const FieldContext& context,
                     std::string* kennzahlText) const override;
};

// Date ranges; the Kennzahl text of the three period fields is the part of
// the range inside the tax year.
class DatumBereichFormatter : public DatumFormatter {
 public:
  std::string format(const FieldContext& context,
                     std::string* kennzahlText) const override;
};

// Predefined types: tax numbers and file numbers through the host's print
// converter, e-mail domains decoded from Punycode.
class VordefiniertFormatter : public DefaultFormatter {
 public:
  std::string format(const FieldContext& context,
                     std::string* kennzahlText) const override;
};

// Enumerations: the key, or its display text when the template asks for
// it ("oberflaechenwertDrucken" in the context).
class EnumerationFormatter : public DefaultFormatter {
 public:
  std::string format(const FieldContext& context,
                     std::string* kennzahlText) const override;
};

// The formatters by Feldformat name. Every predefined type of the field
// types' table, and "Länderkürzel", prints with the VordefiniertFormatter,
// except "Bundessteuernummer", which prints as an enumeration. Built once
// per process on first use; read-only afterwards, so any thread may use it.
class FormatterRegistry {
 public:
  static const FormatterRegistry& instance();

  // The formatter of `feldformat` (exact, case-sensitive); an unknown name
  // logs at level 4 and gives the "String" formatter.
  const Formatter& get(const std::string& feldformat) const;

 private:
  FormatterRegistry();

  ObjectPtr<Formatter> default_;
  std::map<std::string, ObjectPtr<Formatter>> formatters_;
};

// The bytes "0" to "9" of `text`.
std::string digitsOnly(const std::string& text);

}  // namespace kavo::print2::businesslogic::formatter

#endif  // KAVO_COMP_KAVOVYT2_PRINT_FORMATTER_H_
