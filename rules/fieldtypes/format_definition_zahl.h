#ifndef KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_ZAHL_H_
#define KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_ZAHL_H_

// The format of number fields: plain numbers ("Zahl"), money amounts with
// cents ("GeldBetragMitCent") and full money amounts ("GeldBetragOhneCent").

#include <string>

#include "rules/fieldtypes/formal_error_report.h"
#include "rules/fieldtypes/format_definition.h"
#include "rules/fieldtypes/format_hilfen.h"
#include "rules/runtime/rational_number.h"

namespace velkarrules_46_0 {

// Checks a value in the display form of the run (its decimal separator) by
// a fixed sequence of tests and reports the first failing one, with a text
// that names the expected form. All patterns are compiled when the
// definition is built; the digit count before the separator is counted.
class FormatDefinitionZahl : public FormatDefinitionWithProperties {
 public:
  explicit FormatDefinitionZahl(const FormatSatzZahl& satz);

  int32_t validate(const FeldPruefKontext& kontext,
                   const IMetaDataValidierung* meta) const override;
  // "0", followed, when the format requires decimals, by the display
  // decimal separator of a context built from `meta`'s decimal separator
  // and year and `information`, and the decimals as zeros. Throws
  // std::invalid_argument for a null `meta` then, and
  // UngueltigeDarstellungsInformationException for invalid settings.
  std::string getNullwert(
      const IMetaDataValidierung* meta,
      const DarstellungsInformation& information) const override;
  int32_t getTyp() const override { return kTypZahl; }
  std::string konvertiere(const std::string& wert,
                          const DarstellungsKontext& darstellung,
                          bool zurDarstellung,
                          IDefdatenSteuernummer* defdaten) const override;
  int32_t vergleiche(const std::string& a,
                     const std::string& b) const override;

 private:
  // The outcome of a failed test; its error key and text depend on it.
  enum Pruefausgang {
    kUngueltigeZeichen = 1,
    kZuLang = 2,
    kMitVorzeichen = 3,
    kMitPlus = 4,
    kIstNull = 5,
    kFuehrendeNullen = 6,
    kDezimalTrenner = 7,
    kOhneDezimalTrenner = 8,
    kZuvieleVorkommastellen = 9,
    kFalscheNachkommastellen = 10,
    kNullMitVorzeichen = 11,
    kZuKurz = 12,
    kZuKlein = 13,
    kZuGross = 14,
  };

  int32_t pruefe(const FeldPruefKontext& kontext) const;
  int32_t errorNumber(Pruefausgang outcome) const;
  ErrorTextParameters errorTextParameters(
      const FeldPruefKontext& kontext) const;
  int32_t melde(Pruefausgang outcome, const FeldPruefKontext& kontext) const;
  bool istGeldbetrag() const { return !einfacheZahl_; }

  int32_t vorkommastellen_;
  int32_t nachkommastellen_;
  int32_t maxNachkommastellen_;
  int32_t minChecked_;
  int32_t maxChecked_;
  bool fuehrendeNullen_;
  bool nullErlaubt_;
  bool vorzeichen_;
  bool einfacheZahl_;
  RationalNumber minimum_;
  RationalNumber maximum_;
  std::string minimumText_;
  std::string maximumText_;
  // Decimals patterns built from the record's digit counts, per decimal
  // separator (index 0 point, 1 comma); none where the record builds none.
  // One that does not compile (fewer maximum than required decimals) raises
  // its compile error from the test that needs it, not from the factory.
  FormatPattern festeNachkommastellen_[2];
  FormatPattern bisMaxNachkommastellen_[2];
  FormatPattern minBisMaxNachkommastellen_[2];
  std::string nullen_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_ZAHL_H_
