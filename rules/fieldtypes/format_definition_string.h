#ifndef KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_STRING_H_
#define KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_STRING_H_

// The format of free texts and of enumeration fields.

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "rules/fieldtypes/format_definition.h"
#include "rules/fieldtypes/format_hilfen.h"
#include "rules/fieldtypes/table_cache.h"

namespace velkarrules_46_0 {

// One class for four kinds ("Feldtyp"): "String" (a free text with lengths,
// a pattern and the line-break switch), "Enumeration" (a closed list of
// values with display texts and categories, from its record or from a table
// of the rule set's table cache), "NichtAbgeschlosseneEnumeration"
// (proposed values that do not restrict the input). Lists are answered by
// getWert as std::vector<std::string>, the category values as
// std::unordered_map<std::string, std::map<std::string, std::string>>.
// The pattern is compiled once, when the definition is built; an invalid
// pattern is raised by validate.
class FormatDefinitionString : public FormatDefinitionWithProperties {
 public:
  using KategorieWerte =
      std::unordered_map<std::string, std::map<std::string, std::string>>;

  explicit FormatDefinitionString(const FormatSatzString& satz);
  explicit FormatDefinitionString(const FormatSatzEnumeration& satz);
  explicit FormatDefinitionString(const FormatSatzOffeneEnumeration& satz);
  // A table enumeration over the table of `cache` that the record names;
  // the table must outlive the definition. Throws std::runtime_error for a
  // table, a value column or a category column that `cache` does not have.
  FormatDefinitionString(const FormatSatzTabellenEnumeration& satz,
                         const ITableCache& cache);

  int32_t validate(const FeldPruefKontext& kontext,
                   const IMetaDataValidierung* meta) const override;
  int32_t getTyp() const override { return kTypString; }
  std::string konvertiere(const std::string& wert,
                          const DarstellungsKontext& darstellung,
                          bool zurDarstellung,
                          IDefdatenSteuernummer* defdaten) const override;
  int32_t vergleiche(const std::string& a,
                     const std::string& b) const override;

  // The field's own error text, or the text of runtime formal error 86.
  std::string getFehlertext() const;
  // The length limits of the record that the meta field reports.
  int32_t getMinLaenge() const { return reportedMin_; }
  int32_t getMaxLaenge() const { return reportedMax_; }
  bool isNoValueValidation() const { return noValueValidation_; }
  // The text of `wert` in category `spalte` (for a table enumeration: in
  // the table column value column + "." + `spalte`, at the value's first
  // row); "" when either is unknown.
  std::string getSpaltenwert(const std::string& wert,
                             const std::string& spalte) const;
  // The values of the table rows whose category columns hold `kategorien`
  // (in the order of the record's category columns); empty for an unknown
  // tuple and for every kind but the table enumeration.
  std::set<std::string> getWerteFuerKategorien(
      const std::vector<std::string>& kategorien) const;

 private:
  FormatDefinitionString(const char* art, int32_t minChecked,
                         int32_t maxChecked, const char* muster);
  bool istOffen() const;
  int32_t positionOf(const std::string& wert) const;

  std::string art_;
  int32_t minChecked_;
  int32_t maxChecked_;
  int32_t reportedMin_ = -1;
  int32_t reportedMax_ = -1;
  FormatPattern muster_;
  std::string fehlertext_;
  bool zeilenumbruch_ = false;
  bool noValueValidation_ = false;
  std::vector<std::string> werte_;
  std::vector<std::string> anzeigeTexte_;
  std::map<std::string, std::string> wertZuAnzeige_;
  std::map<std::string, std::string> anzeigeZuWert_;
  KategorieWerte kategorieWerte_;
  std::vector<std::string> kategorieNamen_;
  std::unordered_set<std::string> wertMenge_;
  // Table enumerations only: the table, its value column with the first
  // row of each value, and the rows by their tuple of category texts.
  const CsvTable* tabelle_ = nullptr;
  std::string wertSpalte_;
  const std::vector<std::string>* wertTexte_ = nullptr;
  std::unordered_map<std::string, std::size_t> firstLine_;
  std::map<std::vector<std::string>, std::vector<std::size_t>>
      rowsByCategory_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_STRING_H_
