#ifndef KAVO_RULES_FIELDTYPES_DARSTELLUNGS_KONTEXT_H_
#define KAVO_RULES_FIELDTYPES_DARSTELLUNGS_KONTEXT_H_

// The display settings of one run, validated as a whole and parsed once:
// separators, yes/no texts, conversion switches and the date layout, with
// the conversions of date and date-range values between display form and
// transfer form.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/fieldtypes/darstellungs_information.h"
#include "rules/fieldtypes/datum.h"

namespace velkarrules_46_0 {

// Settings that do not fit together or hold a value a setting does not
// accept.
class UngueltigeDarstellungsInformationException : public std::runtime_error {
 public:
  explicit UngueltigeDarstellungsInformationException(
      const std::string& message)
      : std::runtime_error(message) {}
};

// The date layout of a display context.
struct DatumsDarstellung {
  std::string datumTrenner = nullText();        // "null": not given
  std::string datumBereichTrenner = nullText();  // "null": not given
  std::vector<DatumsTeil> reihenfolge;  // empty, or year, month, day permuted
  bool nullenOptional = false;
  int32_t defaultJahr = 0;
};

// The decimal separator of index 0 ("\\.") or 1 (",") as a pattern
// fragment.
std::string dezimalTrennerMuster(int index);

// Immutable after construction; owns a copy of the settings.
class DarstellungsKontext {
 public:
  // `uebertragungsDezimalTrenner` is the transfer form's decimal separator,
  // `defaultJahr` the year that completes dates without a year (the rule
  // set's tax year). Invalid settings raise
  // UngueltigeDarstellungsInformationException.
  DarstellungsKontext(char uebertragungsDezimalTrenner,
                      const DarstellungsInformation& information,
                      int32_t defaultJahr);

  // A setting of the context's own copy ("null" when absent).
  const std::string& getWert(const std::string& schluessel) const;
  const DarstellungsInformation& getInformation() const {
    return information_;
  }

  bool isKonvertiereSteuernummer() const { return konvertiereSteuernummer_; }
  bool isKonvertiereEnumerationen() const {
    return konvertiereEnumerationen_;
  }
  bool hatDezimalTrenner() const { return hatDezimalTrenner_; }
  char getDezimalTrenner() const { return dezimalTrenner_; }
  char getUebertragungsDezimalTrenner() const {
    return uebertragungsDezimalTrenner_;
  }
  bool isDezimalTrennerKomma() const { return dezimalTrenner_ != '.'; }
  // "null" when not given.
  const std::string& getWertWahr() const { return wertWahr_; }
  const std::string& getWertFalsch() const { return wertFalsch_; }
  int32_t getDefaultJahr() const { return darstellung_.defaultJahr; }
  const DatumsDarstellung& getDatumsDarstellung() const {
    return darstellung_;
  }

  // The display date format of a transfer date format.
  std::string getDarstellungsFormat(const std::string& format) const;
  // True when getDarstellungsFormat gives `format` back without looking at
  // its date parts (no settings, a time format, or no setting that changes
  // date formats).
  bool showsFormatUnchanged(const std::string& format) const;
  // Whether a displayed date of `format` ends with a period.
  bool brauchtSchlusspunkt(const std::string& format) const;
  // The display range separator when given, else `trenner`.
  std::string getDatumBereichTrenner(const std::string& trenner) const;

  // Date conversions. A text that cannot become a calendar date raises the
  // error of the date parser; callers validate values before converting.
  std::string konvertiereDatumInDarstellungsform(const std::string& wert,
                                                 const std::string& format,
                                                 bool teilbekannt) const;
  std::string konvertiereDatumInUebertragungsform(const std::string& wert,
                                                  const std::string& format,
                                                  bool teilbekannt) const;
  std::string konvertiereDatumBereichInDarstellungsform(
      const std::string& wert, const std::string& format,
      const std::string& trenner, int32_t jahreswechsel) const;
  std::string konvertiereDatumBereichInUebertragungsform(
      const std::string& wert, const std::string& format,
      const std::string& trenner, int32_t jahreswechsel) const;

  // Display lengths in characters.
  int32_t getMaxLaengeDatum(const std::string& format) const;
  int32_t getMinLaengeDatum(const std::string& format) const;
  int32_t getMaxLaengeDatumBereich(const std::string& format,
                                   const std::string& trenner) const;
  int32_t getMinLaengeDatumBereich(const std::string& format,
                                   const std::string& trenner) const;

 private:
  std::string konvertiere(const std::string& wert,
                          const std::string& fromFormat,
                          const std::string& toFormat, bool teilbekannt,
                          int32_t jahr) const;

  DarstellungsInformation information_;
  DatumsDarstellung darstellung_;
  bool konvertiereSteuernummer_ = false;
  bool konvertiereEnumerationen_ = false;
  bool hatDezimalTrenner_ = false;
  std::string wertWahr_;
  std::string wertFalsch_;
  char uebertragungsDezimalTrenner_;
  char dezimalTrenner_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_DARSTELLUNGS_KONTEXT_H_
