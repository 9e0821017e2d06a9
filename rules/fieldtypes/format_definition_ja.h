#ifndef KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_JA_H_
#define KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_JA_H_

// The formats of check boxes ("Ja": empty or the yes text) and of yes/no
// fields ("JaNein": the yes or the no text). When the run's display
// settings give other yes/no texts, the check expects those and the
// conversion maps between the two forms.

#include <string>

#include "rules/fieldtypes/format_definition.h"

namespace velkarrules_46_0 {

class FormatDefinitionJa : public FormatDefinitionWithProperties {
 public:
  explicit FormatDefinitionJa(const FormatSatzJa& satz);

  int32_t validate(const FeldPruefKontext& kontext,
                   const IMetaDataValidierung* meta) const override;
  int32_t getTyp() const override { return kTypJa; }
  // A non-empty value becomes the display yes text (or the transfer yes
  // text) when the display settings give one.
  std::string konvertiere(const std::string& wert,
                          const DarstellungsKontext& darstellung,
                          bool zurDarstellung,
                          IDefdatenSteuernummer* defdaten) const override;
  int32_t vergleiche(const std::string& a,
                     const std::string& b) const override;

 private:
  std::string wertWahr_;
};

class FormatDefinitionJaNein : public FormatDefinitionWithProperties {
 public:
  explicit FormatDefinitionJaNein(const FormatSatzJaNein& satz);

  int32_t validate(const FeldPruefKontext& kontext,
                   const IMetaDataValidierung* meta) const override;
  int32_t getTyp() const override { return kTypJaNein; }
  std::string konvertiere(const std::string& wert,
                          const DarstellungsKontext& darstellung,
                          bool zurDarstellung,
                          IDefdatenSteuernummer* defdaten) const override;
  // The yes text orders before every other text; all others are equal.
  int32_t vergleiche(const std::string& a,
                     const std::string& b) const override;

 private:
  std::string wertWahr_;
  std::string wertFalsch_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_JA_H_
