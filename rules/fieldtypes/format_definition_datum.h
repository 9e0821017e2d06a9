#ifndef KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_DATUM_H_
#define KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_DATUM_H_

// The formats of date fields and of date-range fields (two dates with a
// separator between them).

#include <string>

#include "rules/fieldtypes/format_definition.h"

namespace velkarrules_46_0 {

struct DatumsLeseform;

// The message form of a display date format ("dd.MM.yyyy" gives
// "TT.MM.JJJJ").
std::string anzeigeFormatText(const std::string& format);

// A date in the field's format as displayed in the run, possibly partially
// known (day, month or year given as zeros) by its TeilBekanntArt
// (0 Bekannt, 1 TagOptional, 2 MonatOptional, 3 JahrOptional). A date
// without a year is completed with the display context's year.
class FormatDefinitionDatum : public FormatDefinitionWithProperties {
 public:
  explicit FormatDefinitionDatum(const FormatSatzDatum& satz);

  int32_t validate(const FeldPruefKontext& kontext,
                   const IMetaDataValidierung* meta) const override;
  int32_t getTyp() const override { return kTypDatum; }
  std::string konvertiere(const std::string& wert,
                          const DarstellungsKontext& darstellung,
                          bool zurDarstellung,
                          IDefdatenSteuernummer* defdaten) const override;
  // Orders by the last instant each (partially known) date stands for;
  // raises what the date reader raises for a text that is not a date.
  int32_t vergleiche(const std::string& a,
                     const std::string& b) const override;

  // The transfer date format.
  virtual const std::string& getFormat() const { return format_; }
  // The placeholder of the format in error texts: "<dateFormat>".
  virtual std::string getFormatPlatzhalter() const { return "<dateFormat>"; }
  bool isTeilbekannt() const { return teilBekanntArt_ != 0; }

 protected:
  FormatDefinitionDatum(const char* art, const std::string& format,
                        bool zusatzPruefung, const std::string& formatText);
  // Reports runtime formal error `nummer` under `key` with the format
  // placeholder replaced by `formatText`.
  int32_t meldeDatumsfehler(int32_t nummer, const std::string& key,
                            const std::string& formatText,
                            const FeldPruefKontext& kontext) const;
  bool hatZusatzPruefung() const { return zusatzPruefung_; }

 private:
  std::string format_;
  const DatumsLeseform* leseform_;  // of format_, kept until process exit
  bool ohneJahr_;  // day and month without a year: completed by the year
  bool zusatzPruefung_;
  int32_t teilBekanntArt_ = 0;
};

// Two dates of one format with a separator; with a year-change mode the
// dates of a range without year may lie in two years.
class FormatDefinitionDatumBereich : public FormatDefinitionDatum {
 public:
  explicit FormatDefinitionDatumBereich(const FormatSatzDatumBereich& satz);

  int32_t validate(const FeldPruefKontext& kontext,
                   const IMetaDataValidierung* meta) const override;
  int32_t getTyp() const override { return kTypDatumBereich; }
  std::string konvertiere(const std::string& wert,
                          const DarstellungsKontext& darstellung,
                          bool zurDarstellung,
                          IDefdatenSteuernummer* defdaten) const override;
  // Orders by the start dates.
  int32_t vergleiche(const std::string& a,
                     const std::string& b) const override;
  std::string getFormatPlatzhalter() const override {
    return "<timeIntervalFormat>";
  }

  const std::string& getTrenner() const { return trenner_; }
  int32_t getJahreswechsel() const { return jahreswechsel_; }

 private:
  std::string trenner_;
  int32_t jahreswechsel_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_DATUM_H_
