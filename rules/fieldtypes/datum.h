#ifndef KAVO_RULES_FIELDTYPES_DATUM_H_
#define KAVO_RULES_FIELDTYPES_DATUM_H_

// Dates of the rule runtime: date texts in the format of their field (for
// example "dd.MM.yyyy" or "yyyy-MM-dd'T'HH:mm:ss"), read into Boost
// date-time values and written back, partially known dates ("00" for an
// unknown day or month, "0000" for an unknown year), and date ranges.
//
// Format language: "d"/"dd" day, "M"/"MM" month, "yyyy" year, "HH" hour,
// "mm" minute, "ss" second, a quoted 'T' for the letter T; every other
// character separates. No function here reads or writes outside its texts.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace velkarrules_46_0 {

class ValidationLogger;

using DatumZeit = boost::posix_time::ptime;

// One part of a date: its placeholder letter and the text that marks it as
// unknown. Parts are equal when their letters are.
struct DatumsTeil {
  char letter;
  std::string unbekannt;

  bool operator==(const DatumsTeil& other) const {
    return letter == other.letter;
  }
};

const DatumsTeil& teilJahr();    // 'y', "0000"
const DatumsTeil& teilMonat();   // 'M', "00"
const DatumsTeil& teilTag();     // 'd', "00"
const DatumsTeil& teilStunde();  // 'H', "00"

// The part of a display-order letter: 'J' year, 'M' month, 'T' day. Any
// other letter raises std::runtime_error "Unerlaubte Eingabe " + letter.
const DatumsTeil& partForOrder(char letter);

// A date text and the format it is written in.
struct DatumWertFormat {
  std::string datum;
  std::string format;
};

// The end of a date range that a partial date is completed for.
class DatumBereichTeil {
 public:
  static const DatumBereichTeil& ANFANG();  // month "01", day "01"
  static const DatumBereichTeil& ENDE();    // month "12", last day
  // ANFANG for true, ENDE for false.
  static const DatumBereichTeil& get(bool anfang);

  int32_t getIndex() const { return index_; }
  const std::string& getMonat() const { return monat_; }
  bool istEnde() const { return index_ == 1; }

 private:
  DatumBereichTeil(int32_t index, std::string monat)
      : index_(index), monat_(std::move(monat)) {}

  int32_t index_;
  std::string monat_;
};

// Reading and writing.

// What reading a date format needs (its compiled pattern, separators and
// placeholder order).
struct DatumsLeseform;
// The reading form of `format`, built on the first request for that text
// and kept until process exit, so the reference stays valid. Thread-safe.
const DatumsLeseform& datumsLeseform(const std::string& format);

// Reads without checks: a text that does not match its format gives
// 1 January 1970 00:00; numbers outside the Gregorian ranges raise the
// date library's range error (a std::out_of_range).
DatumZeit parseDatum(const DatumWertFormat& wert);
// Reads with checks: no parts raise std::runtime_error "ParserFehler - es
// konnte keine \"datumPartsList\" aufgebaut werden."; parts out of range
// raise std::runtime_error "ParserFehler - Die einzelnen Werte fuer Tag,
// Monat, Jahr, Stunde, Minute und Sekunde sind ungueltig."
DatumZeit parseDatumGeprueft(const DatumWertFormat& wert);
// The same for a date text read by `form`.
DatumZeit parseDatumGeprueft(std::string_view datum,
                             const DatumsLeseform& form);
// Whether the text yields at least one part.
bool istLesbar(const DatumWertFormat& wert);
std::string formatiereDatum(const DatumZeit& wert, const std::string& format);
// The text re-written in `targetFormat`; a source with day and month but no
// year is read with `defaultJahr`. Raises what parseDatum raises.
std::string formatiereUm(DatumWertFormat wert, const std::string& targetFormat,
                         int32_t defaultJahr);

void ergaenzeJahr(DatumWertFormat& wert, int32_t jahr);
void gleicheSchlusstrennerAn(DatumWertFormat& wert);
bool hatTagUndMonatOhneJahr(const std::string& format);
// The first character that is not 'M', 'd' or 'y'; "" when there is none.
std::string ersterTrenner(const std::string& format);
std::string ohneFuehrendeNullen(const std::string& format);
std::string mitFuehrendenNullen(const std::string& format);

// Building dates; these never throw and give not-a-date-time on failure.
DatumZeit parseDatumMitJahr(DatumWertFormat wert, int32_t jahr);
DatumZeit erzeugeDatum(int32_t tag, int32_t monat, int32_t jahr);
DatumZeit erzeugeUhrzeit(int32_t stunde, int32_t minute, int32_t sekunde);
DatumZeit verbindeDatumUndZeit(const DatumZeit& datum, const DatumZeit& zeit);

// Whether `wert` is a date of `format` ("dd", "MM", "yy", "yyyy" at fixed
// positions); a two-digit year lies within the hundred years up to the
// current year. Never throws.
bool istGueltigesDatum(const std::string& wert, const std::string& format);
// The same with the format first.
bool istGueltigesDatumImFormat(const std::string& format,
                               const std::string& wert);

// Partially known dates.

// The text of `teil` in the date text ("" when the format lacks the part
// or the text has no such field).
std::string teilText(const DatumWertFormat& wert, const DatumsTeil& teil);
bool istTeilUnbekannt(const DatumWertFormat& wert, const DatumsTeil& teil);
bool istJahrUnbekannt(const DatumWertFormat& wert);
// Replaces the text of `teil`; true when the date text changed. A text
// without the part's field stays unchanged.
bool setzeTeil(DatumWertFormat& wert, const DatumsTeil& teil,
               const std::string& text);
// Sets each unknown day, month and year to "01", "01", "2000" and appends
// it to `teile`.
void ersetzeUnbekannteTeile(DatumWertFormat& wert,
                            std::vector<DatumsTeil>& teile);
// Sets each part of `teile` back to its unknown text.
void stelleUnbekannteTeileWiederHer(DatumWertFormat& wert,
                                    const std::vector<DatumsTeil>& teile);
// 0 or the runtime formal error number (53 to 62) of a partially known date
// of kind `art` (0 known, 1 TagOptional, 2 MonatOptional, 3 JahrOptional);
// another kind raises std::runtime_error.
int32_t pruefeTeilbekanntheit(const DatumWertFormat& wert, int32_t art);
// The last instant of the period a partially known date names (an unknown
// year lies in 4000). A text that does not fit its format reads as day 1,
// month 1, year 1970 before that. Raises the date library's range error for
// numbers outside the Gregorian ranges.
DatumZeit parseTeilbekanntesDatum(const DatumWertFormat& wert);
// Completes an unknown month to the selector's month and an unknown day to
// the first (ANFANG) or last (ENDE) day of its month; an unknown year stays
// unknown. For ENDE the date is read with parseDatum and may raise its range
// error (an unknown year among them, as year 0 is no year).
void ergaenzeTeilbekanntesDatum(DatumWertFormat& wert,
                                const DatumBereichTeil& teil);
void ergaenzeFehlendeTeile(DatumWertFormat& wert,
                           const DatumBereichTeil& teil);
DatumZeit erzeugeDatumAusTeilen(DatumWertFormat wert,
                                const DatumBereichTeil& teil, int32_t jahr);

// Date ranges.

// (start, end) of a range text: with a separator, the texts before and
// after its first occurrence (the whole text twice when it does not occur);
// without one, the two halves in characters, the start taking the shorter.
std::pair<std::string, std::string> teileDatumBereich(
    const std::string& text, const std::string& trenner);
void ergaenzeBereichsteil(DatumWertFormat& wert, const std::string& format,
                          bool schlusstrenner, int32_t jahr);
// Whether the end lies before the start (never for mode 0). Never throws.
bool istJahreswechsel(const std::string& start, const std::string& ende,
                      const std::string& format, bool schlusstrenner,
                      int32_t jahreswechsel);
// The years of start and end.
std::pair<int32_t, int32_t> bestimmeBereichsJahre(
    const std::string& format, const std::string& start,
    const std::string& ende, int32_t jahreswechsel, int32_t defaultJahr,
    bool schlusstrenner);
std::pair<DatumWertFormat, DatumWertFormat> parseDatumBereich(
    const std::string& text, const std::string& trenner,
    const std::string& format, bool schlusstrenner, int32_t defaultJahr,
    int32_t jahreswechsel);

// A date range value.
class DatumBereich {
 public:
  // Raises std::runtime_error when `start` or `ende` is not-a-date-time.
  DatumBereich(const DatumZeit& start, const DatumZeit& ende,
               const ValidationLogger* logger);

  bool istGueltig() const { return start_ <= ende_; }
  // Both valid and sharing at least one instant (touching ranges overlap).
  bool ueberschneidet(const DatumBereich& other) const;
  const DatumZeit& getStart() const { return start_; }
  const DatumZeit& getEnde() const { return ende_; }

 private:
  DatumZeit start_;
  DatumZeit ende_;
  // Kept with the range; no operation of the range logs.
  [[maybe_unused]] const ValidationLogger* logger_;
};

bool ueberschneidetEinen(const DatumBereich& bereich,
                         const std::vector<DatumBereich>& liste);

// Today's date, which two-digit years depend on: German local time unless a
// test has set a clock.
boost::gregorian::date today();
using TodayFunction = boost::gregorian::date (*)();
// Installs `clock` (null: German local time again); returns the previous one.
// Not meant for concurrent use.
TodayFunction setTodayFunction(TodayFunction clock);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_DATUM_H_
