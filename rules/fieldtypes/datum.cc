/*
 * Reads, checks, completes and writes date texts, each carried with its format in a
 * DatumWertFormat. Reading turns the format into a cached pattern, separators and letter order,
 * pulls the numbers out of the text with them and builds a DatumZeit; writing goes by the same
 * separators and letters. Helpers that add a missing year, month or day change text and format
 * together and have to run before parsing. Zeros stand for unknown parts, which can be swapped out
 * and put back, filled in for a range, or read as the latest moment. Threads share the format
 * cache and the replaceable clock.
 */
#include "rules/fieldtypes/datum.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <stdexcept>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "rules/fieldtypes/regex_pattern.h"
#include "rules/runtime/german_time.h"
#include "rules/runtime/string_helpers.h"
#include "util/kavo_date.h"
#include "util/number_text.h"
#include "util/utf8_text.h"

namespace velkarrules_46_0 {
namespace {

namespace greg = boost::gregorian;
namespace ptm = boost::posix_time;

// Numbers read from a date text, by placeholder letter.
class ReadNumbers {
 public:
  bool empty() const { return !used_; }
  bool has(char letter) const { return present_[index(letter)]; }
  // Gives 0 for a letter that was not set, the same as for a zero in the text; ask has() first
  // where the two must differ.
  uint16_t value(char letter) const { return values_[index(letter)]; }
  uint16_t valueOr(char letter, uint16_t fallback) const {
    return has(letter) ? value(letter) : fallback;
  }
  void set(char letter, uint16_t value) {
    present_[index(letter)] = true;
    values_[index(letter)] = value;
    used_ = true;
  }

 private:
  static std::size_t index(char letter) {
    switch (letter) {
      case 'y':
        return 0;
      case 'M':
        return 1;
      case 'd':
        return 2;
      case 'H':
        return 3;
      case 'm':
        return 4;
      default:
        return 5;
    }
  }

  bool used_ = false;
  bool present_[6] = {};
  uint16_t values_[6] = {};
};

// Stands in for a year that is unknown or absent in parseTeilbekanntesDatum. 4000 is a leap year,
// as it divides by 400, so a known 29 February stays valid, and it sorts behind all earlier years.
constexpr int32_t kJahrUnbekanntErsatz = 4000;

bool enthaelt(const std::string& text, char c) {
  return text.find(c) != std::string::npos;
}

bool enthaelt(const std::string& text, const char* teil) {
  return text.find(teil) != std::string::npos;
}

bool isPlaceholderLetter(char c) {
  return c == 'y' || c == 'd' || c == 'M' || c == 'H' || c == 'm' || c == 's';
}

int32_t monthLength(int32_t monat, std::optional<int32_t> jahr) {
  static constexpr int32_t kLaengen[] = {31, 28, 31, 30, 31, 30,
                                         31, 31, 30, 31, 30, 31};
  // Length 0 makes a check of the form day <= length fail for a bad month, without a separate
  // test. A missing year gives February 28 days.
  if (monat < 1 || monat > 12) return 0;
  if (monat == 2 && jahr && kavo::util::isGregorianLeapYear(*jahr)) return 29;
  return kLaengen[monat - 1];
}

std::string zweistellig(int64_t wert) {
  std::string text = std::to_string(wert);
  return text.size() < 2 ? "0" + text : text;
}

// Drops the quotes so that T counts as one separator: "yyyy-MM-dd'T'HH:mm" yields the separators
// "--T:". With the quotes left in, the pattern would ask for two more characters than the text
// has.
std::string withoutQuotedT(const std::string& format) {
  return replaceAll(format, "'T'", "T");
}

// The separators of a format, in order.
std::string separatorOf(const std::string& format) {
  std::string trenner;
  for (char c : withoutQuotedT(format)) {
    if (!isPlaceholderLetter(c)) trenner += c;
  }
  return trenner;
}

// The placeholder letters of a format in the order they appear.
std::string placeholderOrder(const std::string& format) {
  if (format == "yyyy") return "y";
  std::vector<std::pair<std::size_t, char>> gefunden;
  // Looks for the doubled letter first and, where a single letter is given, falls back to it, so
  // "d.M.yyyy" works like "dd.MM.yyyy". A 0 switches the fallback off, which means "yy" or a lone
  // "H" is not found.
  auto suche = [&](const char* doppelt, char simple) {
    std::size_t pos = format.find(doppelt);
    if (pos == std::string::npos && simple != 0) pos = format.find(simple);
    if (pos != std::string::npos) gefunden.emplace_back(pos, doppelt[0]);
  };
  suche("dd", 'd');
  suche("MM", 'M');
  suche("yyyy", 0);
  suche("HH", 0);
  suche("mm", 0);
  suche("ss", 0);
  std::sort(gefunden.begin(), gefunden.end());
  std::string result;
  for (const auto& eintrag : gefunden) result += eintrag.second;
  return result;
}

// Every separator becomes "(.)", which matches any one character (a line
// break too); the captured text is then compared with the separator.
std::string patternOf(const std::string& format) {
  std::string muster = "(?s)";
  for (char c : withoutQuotedT(format)) {
    if (isPlaceholderLetter(c)) {
      muster += c;
    } else {
      muster += "(.)";
    }
  }
  // The order matters: "MM" has to be replaced before "M" and "dd" before "d", or one two-digit
  // part would become two groups. The replacement texts contain none of the letters searched for,
  // so a later step cannot damage an earlier one.
  static const std::pair<const char*, const char*> kReplacements[] = {
      {"MM", "([0-1][0-9])"}, {"M", "([0-1]?[0-9])"},
      {"dd", "([0-3][0-9])"}, {"d", "([0-3]?[0-9])"},
      {"yyyy", "([0-9]{4})"}, {"HH", "([0-2][0-9])"},
      {"mm", "([0-5][0-9])"}, {"ss", "([0-5][0-9])"},
  };
  for (const auto& [von, nach] : kReplacements) {
    muster = replaceAll(muster, von, nach);
  }
  return muster;
}

}  // namespace

// What reading a format needs: its compiled pattern, its separators and
// its placeholder order.
struct DatumsLeseform {
  RegexPattern muster;
  std::string trenner;
  std::string reihenfolge;
};

// The last form a thread asked for is found without the lock.
const DatumsLeseform& datumsLeseform(const std::string& format) {
  // These point into the cache below. They stay valid because an unordered_map does not move its
  // elements when it grows and nothing is erased here; adding a clean-up would leave other threads
  // with dangling pointers.
  thread_local const std::string* lastFormat = nullptr;
  thread_local const DatumsLeseform* lastForm = nullptr;
  if (lastForm != nullptr && *lastFormat == format) return *lastForm;
  static std::mutex mutex;
  static std::unordered_map<std::string, DatumsLeseform> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto gefunden = cache.find(format);
  if (gefunden == cache.end()) {
    gefunden = cache
                   .emplace(format,
                            DatumsLeseform{RegexPattern(patternOf(format)),
                                           separatorOf(format),
                                           placeholderOrder(format)})
                   .first;
  }
  lastFormat = &gefunden->first;
  lastForm = &gefunden->second;
  return gefunden->second;
}

namespace {

// The numbers of a date text by placeholder; empty when the text does not
// fit its format.
ReadNumbers readNumbers(std::string_view datum, const DatumsLeseform& form) {
  // Every way out returns `numbers` (empty until the end), so that it is built
  // in the caller's place.
  ReadNumbers numbers;
  RegexMatcher matcher(form.muster, datum);
  if (!matcher.matches()) return numbers;
  std::size_t nextSeparator = 0;
  uint16_t zahlen[8];
  std::size_t anzahl = 0;
  const int gruppen = matcher.groupCount();
  for (int gruppe = 1; gruppe < gruppen; ++gruppe) {
    const auto [start, ende] = matcher.group(gruppe);
    const std::string_view text = datum.substr(start, ende - start);
    // A number has one to four digits; anything else must be the next
    // separator.
    bool digitGroup = !text.empty() && text.size() <= 4;
    uint16_t zahl = 0;
    for (std::size_t i = 0; digitGroup && i < text.size(); ++i) {
      // Unsigned subtraction wraps characters below '0' to huge values, so the one comparison with
      // 9 rejects them as well. With at most four digits the number stays within 9999 and fits
      // uint16_t.
      const unsigned digit = static_cast<unsigned char>(text[i]) - '0';
      digitGroup = digit <= 9;
      zahl = static_cast<uint16_t>(zahl * 10 + digit);
    }
    if (digitGroup) {
      if (anzahl == std::size(zahlen)) return numbers;
      zahlen[anzahl++] = zahl;
    } else {
      // The pattern lets any character stand between the numbers, so this is where "05-03-2018" is
      // turned down for "dd.MM.yyyy".
      if (nextSeparator >= form.trenner.size() || text.size() != 1 ||
          text[0] != form.trenner[nextSeparator]) {
        return numbers;
      }
      ++nextSeparator;
    }
  }
  // Catches digits in separator places: "0510302018" against "dd.MM.yyyy" gives the five numbers
  // 05, 1, 03, 0 and 2018, but the format has only three letters.
  if (anzahl != form.reihenfolge.size()) return numbers;
  for (std::size_t i = 0; i < anzahl; ++i) {
    numbers.set(form.reihenfolge[i], zahlen[i]);
  }
  return numbers;
}

// Raises the date library's range errors for impossible dates.
DatumZeit buildDatumZeit(const ReadNumbers& numbers) {
  // Parts that were not read become 1970, January and the 1st. An empty ReadNumbers therefore
  // yields 1970-01-01 and no error; callers that must notice unreadable text ask empty() first.
  const greg::date datum(numbers.valueOr('y', 1970), numbers.valueOr('M', 1),
                         numbers.valueOr('d', 1));
  if (!numbers.has('H') && !numbers.has('m') && !numbers.has('s')) {
    return DatumZeit(datum);  // midnight
  }
  return DatumZeit(datum, ptm::hours(numbers.valueOr('H', 0)) +
                              ptm::minutes(numbers.valueOr('m', 0)) +
                              ptm::seconds(numbers.valueOr('s', 0)));
}

// The separator-delimited fields of `text`, empty ones included.
std::vector<std::string> splitAt(const std::string& text, char trenner) {
  std::vector<std::string> felder;
  split(text, trenner, felder);
  return felder;
}

// The index of the separator-delimited field of `format` that holds the
// part's letter.
std::size_t feldIndex(const std::string& format, char trenner,
                      const DatumsTeil& teil) {
  // For "dd.MM.yyyy" and the month this is 1. Callers use the index on the date text, so numbers
  // of other widths are found too, as in "5.3.2018".
  const std::vector<std::string> felder = splitAt(format, trenner);
  for (std::size_t i = 0; i < felder.size(); ++i) {
    if (enthaelt(felder[i], teil.letter)) return i;
  }
  throw std::runtime_error("Illegales TeilbekanntesDatum " + format + ", " +
                           std::string(1, trenner));
}

std::atomic<TodayFunction>& todayFunction() {
  static std::atomic<TodayFunction> current{nullptr};
  return current;
}

std::optional<int32_t> asNumber(const std::string& text) {
  if (!kavo::util::isDigits(text) || text.size() > 4) return std::nullopt;
  return std::stoi(text);
}

}  // namespace

const DatumsTeil& teilJahr() {
  static const DatumsTeil teil{'y', "0000"};
  return teil;
}

const DatumsTeil& teilMonat() {
  static const DatumsTeil teil{'M', "00"};
  return teil;
}

const DatumsTeil& teilTag() {
  static const DatumsTeil teil{'d', "00"};
  return teil;
}

const DatumsTeil& teilStunde() {
  static const DatumsTeil teil{'H', "00"};
  return teil;
}

const DatumsTeil& partForOrder(char letter) {
  switch (letter) {
    case 'J':
      return teilJahr();
    case 'M':
      return teilMonat();
    case 'T':
      return teilTag();
    default:
      throw std::runtime_error(std::string("Unerlaubte Eingabe ") + letter);
  }
}

const DatumBereichTeil& DatumBereichTeil::ANFANG() {
  static const DatumBereichTeil teil(0, "01");
  return teil;
}

const DatumBereichTeil& DatumBereichTeil::ENDE() {
  static const DatumBereichTeil teil(1, "12");
  return teil;
}

const DatumBereichTeil& DatumBereichTeil::get(bool anfang) {
  return anfang ? ANFANG() : ENDE();
}

// Checks no ranges itself. Text that does not fit the format gives 1970-01-01, while a well-formed
// but impossible date such as "31.02.2018" raises the date library's error.
DatumZeit parseDatum(const DatumWertFormat& wert) {
  return buildDatumZeit(readNumbers(wert.datum, datumsLeseform(wert.format)));
}

DatumZeit parseDatumGeprueft(const DatumWertFormat& wert) {
  return parseDatumGeprueft(wert.datum, datumsLeseform(wert.format));
}

DatumZeit parseDatumGeprueft(std::string_view datum,
                             const DatumsLeseform& form) {
  const ReadNumbers numbers = readNumbers(datum, form);
  if (numbers.empty()) {
    throw std::runtime_error(
        "ParserFehler - es konnte keine \"datumPartsList\" aufgebaut "
        "werden.");
  }
  // An absent year stays empty rather than 1970; monthLength then allows February 28 days, so
  // "29.02" without a year is refused. A caller that wants it accepted adds a leap year first, as
  // istJahreswechsel does.
  std::optional<int32_t> jahr;
  if (numbers.has('y')) jahr = numbers.value('y');
  bool gueltig = true;
  if (numbers.has('M')) {
    gueltig = numbers.value('M') >= 1 && numbers.value('M') <= 12;
  }
  if (numbers.has('d')) {
    const int32_t laenge =
        numbers.has('M') ? monthLength(numbers.value('M'), jahr) : 31;
    gueltig = gueltig && numbers.value('d') >= 1 && numbers.value('d') <= laenge;
  }
  if (jahr) gueltig = gueltig && *jahr >= 1400 && *jahr <= 9999;
  if (numbers.has('H')) gueltig = gueltig && numbers.value('H') <= 23;
  if (numbers.has('m')) gueltig = gueltig && numbers.value('m') <= 59;
  if (numbers.has('s')) gueltig = gueltig && numbers.value('s') <= 59;
  if (!gueltig) {
    throw std::runtime_error(
        "ParserFehler - Die einzelnen Werte fuer Tag, Monat, Jahr, Stunde, "
        "Minute und Sekunde sind ungueltig.");
  }
  return buildDatumZeit(numbers);
}

// Tests the shape only: "39.19.2018" fits "dd.MM.yyyy" and counts as readable although no such
// date exists.
bool istLesbar(const DatumWertFormat& wert) {
  return !readNumbers(wert.datum, datumsLeseform(wert.format)).empty();
}

std::string formatiereDatum(const DatumZeit& wert, const std::string& format) {
  if (wert.is_special()) return "";
  const greg::date datum = wert.date();
  const ptm::time_duration zeit = wert.time_of_day();
  const std::string reihenfolge = placeholderOrder(format);
  const std::string trenner = separatorOf(format);
  if (reihenfolge.empty()) {
    const std::string erster = trenner.empty() ? "" : trenner.substr(0, 1);
    return std::to_string(datum.year()) + erster +
           std::to_string(datum.month().as_number()) + erster +
           std::to_string(datum.day().as_number());
  }
  std::string text;
  std::size_t written = 0;
  for (std::size_t i = 0; i < reihenfolge.size(); ++i) {
    switch (reihenfolge[i]) {
      case 'y':
        text += std::to_string(datum.year());
        break;
      case 'M':
        text += zweistellig(datum.month().as_number());
        break;
      case 'd':
        text += zweistellig(datum.day().as_number());
        break;
      case 'H':
        text += zweistellig(zeit.hours());
        break;
      case 'm':
        text += zweistellig(zeit.minutes());
        break;
      case 's':
        text += zweistellig(zeit.seconds());
        break;
    }
    if (i + 1 < reihenfolge.size() && written < trenner.size()) {
      text += trenner[written++];
    }
  }
  // The loop writes separators between parts only. A format that ends in one, like "dd.MM.", needs
  // it added here to give "24.12.".
  if (!trenner.empty() && !format.empty() && format.back() == trenner.back()) {
    text += trenner.back();
  }
  return text;
}

std::string formatiereUm(DatumWertFormat wert, const std::string& targetFormat,
                         int32_t defaultJahr) {
  const bool ohneJahr = hatTagUndMonatOhneJahr(wert.format);
  // Must run before the year is added. For "24.12." the format "dd.MM" first becomes "dd.MM.", so
  // the year gives "24.12.2018"; in the other order the text would be "24.12..2018" and no longer
  // fit.
  gleicheSchlusstrennerAn(wert);
  if (ohneJahr) ergaenzeJahr(wert, defaultJahr);
  return formatiereDatum(parseDatum(wert), targetFormat);
}

// Leaves formats with a year or an hour alone. Otherwise "24.12" with "dd.MM" and 2018 becomes
// "24.12.2018" with "dd.MM.yyyy"; a closing separator already there is reused. The year needs four
// digits, as the pattern for "yyyy" asks for exactly that many.
void ergaenzeJahr(DatumWertFormat& wert, int32_t jahr) {
  if (enthaelt(wert.format, 'y') || enthaelt(wert.format, 'H')) return;
  const std::string trenner = ersterTrenner(wert.format);
  if (!endsWith(wert.format, trenner)) {
    wert.format += trenner;
    wert.datum += trenner;
  }
  wert.format += "yyyy";
  wert.datum += std::to_string(jahr);
}

void gleicheSchlusstrennerAn(DatumWertFormat& wert) {
  const std::string trenner = ersterTrenner(wert.format);
  if (trenner.empty()) return;
  if (endsWith(wert.datum, trenner) && !endsWith(wert.format, trenner)) {
    wert.format += trenner;
  }
  if (endsWith(wert.format, trenner) && !endsWith(wert.datum, trenner)) {
    wert.datum += trenner;
  }
}

bool hatTagUndMonatOhneJahr(const std::string& format) {
  return enthaelt(format, 'd') && enthaelt(format, 'M') &&
         !enthaelt(format, 'y');
}

// An empty result means that the parts follow each other directly, and callers then go by
// position. Everything but M, d and y counts as a separator, so "HH:mm" gives "H"; ergaenzeJahr
// and ergaenzeFehlendeTeile return for such formats before they get here.
std::string ersterTrenner(const std::string& format) {
  for (char c : format) {
    if (c != 'M' && c != 'd' && c != 'y') return std::string(1, c);
  }
  return "";
}

std::string ohneFuehrendeNullen(const std::string& format) {
  return replaceAll(replaceAll(format, "dd", "d"), "MM", "M");
}

std::string mitFuehrendenNullen(const std::string& format) {
  std::string result = format;
  if (!enthaelt(result, "dd")) result = replaceAll(result, "d", "dd");
  if (!enthaelt(result, "MM")) result = replaceAll(result, "M", "MM");
  return result;
}

DatumZeit parseDatumMitJahr(DatumWertFormat wert, int32_t jahr) {
  try {
    ergaenzeJahr(wert, jahr);
    return parseDatum(wert);
  } catch (const std::exception&) {
    return DatumZeit(boost::date_time::not_a_date_time);
  }
}

DatumZeit erzeugeDatum(int32_t tag, int32_t monat, int32_t jahr) {
  if (jahr < 1400 || jahr > 9999 || monat < 1 || monat > 12 || tag < 1 ||
      tag > monthLength(monat, jahr)) {
    return DatumZeit(boost::date_time::not_a_date_time);
  }
  return DatumZeit(greg::date(static_cast<uint16_t>(jahr),
                              static_cast<uint16_t>(monat),
                              static_cast<uint16_t>(tag)));
}

DatumZeit erzeugeUhrzeit(int32_t stunde, int32_t minute, int32_t sekunde) {
  // The cast turns negative values into very large ones, so one comparison per part covers both
  // ends of its range.
  if (static_cast<uint32_t>(stunde) > 23 || static_cast<uint32_t>(minute) > 59 ||
      static_cast<uint32_t>(sekunde) > 59) {
    return DatumZeit(boost::date_time::not_a_date_time);
  }
  return DatumZeit(greg::date(1970, 1, 1), ptm::hours(stunde) +
                                               ptm::minutes(minute) +
                                               ptm::seconds(sekunde));
}

DatumZeit verbindeDatumUndZeit(const DatumZeit& datum, const DatumZeit& zeit) {
  if (datum.is_special() || zeit.is_special()) {
    return DatumZeit(boost::date_time::not_a_date_time);
  }
  return DatumZeit(datum.date(), zeit.time_of_day());
}

bool istGueltigesDatum(const std::string& wert, const std::string& format) {
  try {
    // Parts are read by their position in the format, so equal lengths are what keeps each substr
    // inside the text.
    if (wert.size() != format.size()) return false;
    const std::size_t dayPos = format.find("dd");
    const std::size_t monthPos = format.find("MM");
    const std::size_t year4Pos = format.find("yyyy");
    const std::size_t year2Pos =
        year4Pos == std::string::npos ? format.find("yy") : std::string::npos;
    const auto npos = std::string::npos;
    if (dayPos == npos && monthPos == npos && year4Pos == npos &&
        year2Pos == npos) {
      return false;
    }
    auto lies = [&](std::size_t pos, std::size_t laenge) {
      return asNumber(wert.substr(pos, laenge));
    };
    std::optional<int32_t> jahr;
    if (year4Pos != npos) {
      jahr = lies(year4Pos, 4);
      if (!jahr) return false;
    } else if (year2Pos != npos) {
      const std::optional<int32_t> kurz = lies(year2Pos, 2);
      if (!kurz) return false;
      const int32_t aktuell = today().year();
      // A two-digit year is put in the current century and moved back by 100 if that lies in the
      // future: in 2024, "24" becomes 2024 and "30" becomes 1930.
      int32_t voll = *kurz + 100 * (aktuell / 100);
      if (voll > aktuell) voll -= 100;
      jahr = voll;
    }
    std::optional<int32_t> monat;
    if (monthPos != npos) {
      monat = lies(monthPos, 2);
      if (!monat || *monat < 1 || *monat > 12) return false;
    }
    if (dayPos == npos) return true;
    if (!monat) return false;
    const std::optional<int32_t> tag = lies(dayPos, 2);
    return tag && *tag >= 1 && *tag <= monthLength(*monat, jahr);
  } catch (const std::exception&) {
    return false;
  }
}

bool istGueltigesDatumImFormat(const std::string& format,
                               const std::string& wert) {
  return istGueltigesDatum(wert, format);
}

std::string teilText(const DatumWertFormat& wert, const DatumsTeil& teil) {
  if (!enthaelt(wert.format, teil.letter)) return "";
  const std::string trenner = ersterTrenner(wert.format);
  if (!trenner.empty()) {
    const std::size_t index = feldIndex(wert.format, trenner[0], teil);
    const std::vector<std::string> felder = splitAt(wert.datum, trenner[0]);
    return index < felder.size() ? felder[index] : "";
  }
  // No separators, so the letters give the position: in "yyyyMMdd" the month sits at 4 to 5, which
  // takes "03" from "20180305".
  const std::size_t erste = wert.format.find(teil.letter);
  const std::size_t letzte = wert.format.rfind(teil.letter);
  if (erste >= wert.datum.size()) return "";
  return wert.datum.substr(erste, letzte - erste + 1);
}

// Compares the text, not the number: "00" is an unknown day, a single "0" is not. A part missing
// from the format reads as "" and is not unknown either.
bool istTeilUnbekannt(const DatumWertFormat& wert, const DatumsTeil& teil) {
  return teilText(wert, teil) == teil.unbekannt;
}

bool istJahrUnbekannt(const DatumWertFormat& wert) {
  return istTeilUnbekannt(wert, teilJahr());
}

// Returns true only if the text really changed; writing the same value, or a part the format or
// text lacks, gives false.
bool setzeTeil(DatumWertFormat& wert, const DatumsTeil& teil,
               const std::string& text) {
  if (!enthaelt(wert.format, teil.letter)) return false;
  const std::string vorher = wert.datum;
  const std::string trenner = ersterTrenner(wert.format);
  if (!trenner.empty()) {
    const std::size_t index = feldIndex(wert.format, trenner[0], teil);
    std::vector<std::string> felder = splitAt(wert.datum, trenner[0]);
    if (index >= felder.size()) return false;
    felder[index] = text;
    wert.datum = join(felder, trenner[0]);
  } else {
    const std::size_t erste = wert.format.find(teil.letter);
    if (erste + text.size() > wert.datum.size()) return false;
    wert.datum.replace(erste, text.size(), text);
  }
  return wert.datum != vorher;
}

// Puts in values that make a parsable date and notes which parts were touched. 2000 is a leap
// year, so "29.02.0000" stays valid. After reformatting, stelleUnbekannteTeileWiederHer can write
// the zeros back by the new format: "00.00.2018" turns into "01.01.2018", then "2018-01-01", then
// "2018-00-00".
void ersetzeUnbekannteTeile(DatumWertFormat& wert,
                            std::vector<DatumsTeil>& numbers) {
  const std::pair<const DatumsTeil*, const char*> kReplacement[] = {
      {&teilTag(), "01"}, {&teilMonat(), "01"}, {&teilJahr(), "2000"}};
  for (const auto& [teil, ersatz] : kReplacement) {
    if (enthaelt(wert.format, teil->letter) &&
        istTeilUnbekannt(wert, *teil)) {
      setzeTeil(wert, *teil, ersatz);
      numbers.push_back(*teil);
    }
  }
}

void stelleUnbekannteTeileWiederHer(DatumWertFormat& wert,
                                    const std::vector<DatumsTeil>& numbers) {
  for (const DatumsTeil& teil : numbers) setzeTeil(wert, teil, teil.unbekannt);
}

// Returns 0 when the unknown parts are allowed and another number otherwise. art sets the rule: 0
// checks nothing, 1 allows "00" for the day, 2 for the month too if the day is "00", and 3 also
// allows year "0000" if day and month are both "00". A single "0" for day or month is refused
// under 1 to 3.
int32_t pruefeTeilbekanntheit(const DatumWertFormat& wert, int32_t art) {
  const std::string tag = teilText(wert, teilTag());
  const std::string monat = teilText(wert, teilMonat());
  const std::string jahr = teilText(wert, teilJahr());
  const bool d0 = tag == "0";
  const bool d00 = tag == "00";
  const bool dayKnown = !d0 && !d00;
  const bool m0 = monat == "0";
  const bool m00 = monat == "00";
  const bool monthKnown = !m0 && !m00;
  const bool y0 = jahr == "0000";
  switch (art) {
    case 0:
      return 0;
    case 1:
      if (d0) return 60;
      if (m0) return 54;
      if (m00) return 53;
      if (y0) return 55;
      return 0;
    case 2:
      if (d0) return m00 ? 61 : 60;
      if (m0) return d00 ? 59 : 57;
      if (m00 && !d00) return 56;
      if (y0) return 55;
      return 0;
    case 3:
      if (y0) {
        if (monthKnown || dayKnown) return 58;
        if (d0) return 61;
        return m0 ? 62 : 0;
      }
      if (d0) return (m0 || m00) ? 61 : 60;
      if (m0) return d00 ? 59 : 57;
      if (m00 && !d00) return 56;
      return 0;
    default:
      throw std::runtime_error("Unbekannte Art der Teilbekanntheit: '" +
                               std::to_string(art));
  }
}

// Unknown or absent parts take their latest value, so a partly known date sorts behind the exact
// dates it could mean.
DatumZeit parseTeilbekanntesDatum(const DatumWertFormat& wert) {
  if (enthaelt(wert.format, 'H')) return parseDatum(wert);
  const ReadNumbers numbers = readNumbers(wert.datum, datumsLeseform(wert.format));
  int32_t tag = numbers.valueOr('d', 1);
  int32_t monat = numbers.valueOr('M', 1);
  int32_t jahr = numbers.valueOr('y', 1970);
  int32_t bekannt = 4;
  if (!enthaelt(wert.format, 'y') || istTeilUnbekannt(wert, teilJahr())) {
    jahr = kJahrUnbekanntErsatz;
    bekannt = 3;
  }
  if (!enthaelt(wert.format, 'M') || istTeilUnbekannt(wert, teilMonat())) {
    monat = 12;
    --bekannt;
  }
  if (!enthaelt(wert.format, 'd') || istTeilUnbekannt(wert, teilTag())) {
    // Needs the final month and year from the steps above: an unknown day in month 02 of an
    // unknown year becomes 29, as 4000 is a leap year.
    tag = monthLength(monat, jahr);
    --bekannt;
  }
  const greg::date datum(static_cast<uint16_t>(jahr),
                         static_cast<uint16_t>(monat),
                         static_cast<uint16_t>(tag));
  if (bekannt == 4) return DatumZeit(datum);
  // The fewer parts are known, the later the time, which keeps an order on the same day:
  // "00.12.2018" gives 23:59:59.997 and "00.00.2018" gives 23:59:59.998, both on 31 December. An
  // exact date stays at midnight.
  return DatumZeit(datum, ptm::hours(24) - ptm::milliseconds(bekannt));
}

void ergaenzeTeilbekanntesDatum(DatumWertFormat& wert,
                                const DatumBereichTeil& teil) {
  if (enthaelt(wert.format, 'M') && istTeilUnbekannt(wert, teilMonat())) {
    setzeTeil(wert, teilMonat(), teil.getMonat());
  }
  if (istTeilUnbekannt(wert, teilTag())) {
    // The 1st makes the text parsable, and only then can the last day be worked out. The month has
    // to be filled before: "00.02.2020" at the end of a range becomes "29.02.2020".
    setzeTeil(wert, teilTag(), "01");
    if (teil.istEnde()) {
      const greg::date datum = parseDatum(wert).date();
      setzeTeil(wert, teilTag(), zweistellig(datum.end_of_month().day()));
    }
  }
}

// Adds parts in front, month before day, because the month's length decides the last day. For the
// end of a range, "2020" becomes "122020" and then "31122020", with the format growing alongside.
void ergaenzeFehlendeTeile(DatumWertFormat& wert,
                           const DatumBereichTeil& teil) {
  if (enthaelt(wert.format, 'H')) return;
  const std::string trenner = ersterTrenner(wert.format);
  if (!enthaelt(wert.format, 'M')) {
    wert.format = "MM" + trenner + wert.format;
    wert.datum = teil.getMonat() + trenner + wert.datum;
  }
  if (!enthaelt(wert.format, 'd')) {
    const std::string format = "dd" + trenner + wert.format;
    std::string tag = "01";
    if (teil.istEnde()) {
      const DatumWertFormat erster{"01" + trenner + wert.datum, format};
      tag = zweistellig(parseDatum(erster).date().end_of_month().day());
    }
    wert.format = format;
    wert.datum = tag + trenner + wert.datum;
  }
}

DatumZeit erzeugeDatumAusTeilen(DatumWertFormat wert,
                                const DatumBereichTeil& teil, int32_t jahr) {
  try {
    // The year goes in first: "02" with "MM" and 2020 as a range end turns into "022020" and then
    // "29022020", which needs the leap year to be known.
    ergaenzeJahr(wert, jahr);
    ergaenzeFehlendeTeile(wert, teil);
    return parseDatum(wert);
  } catch (const std::exception&) {
    return DatumZeit(boost::date_time::not_a_date_time);
  }
}

std::pair<std::string, std::string> teileDatumBereich(
    const std::string& text, const std::string& trenner) {
  if (trenner.empty()) {
    // Halves in characters; a malformed byte counts as one.
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < text.size();) {
      starts.push_back(pos);
      kavo::util::decodeCodePoint(pos, text);
    }
    // The character at index size / 2 starts the second half, so "01123101" splits into "0112" and
    // "3101"; with an odd count the second half is the longer one.
    const std::size_t half =
        starts.empty() ? 0 : starts[starts.size() / 2];
    return {text.substr(0, half), text.substr(half)};
  }
  // Cuts at the first hit, so the separator must not occur inside the first date. Without a hit
  // the text is a single date and serves as both start and end.
  const std::size_t pos = text.find(trenner);
  if (pos == std::string::npos) return {text, text};
  return {text.substr(0, pos), text.substr(pos + trenner.size())};
}

void ergaenzeBereichsteil(DatumWertFormat& wert, const std::string& format,
                          bool schlusstrenner, int32_t jahr) {
  if (schlusstrenner) gleicheSchlusstrennerAn(wert);
  if (hatTagUndMonatOhneJahr(format)) ergaenzeJahr(wert, jahr);
}

bool istJahreswechsel(const std::string& start, const std::string& ende,
                      const std::string& format, bool schlusstrenner,
                      int32_t jahreswechsel) {
  if (jahreswechsel == 0) return false;
  try {
    DatumWertFormat anfang{start, format};
    DatumWertFormat schluss{ende, format};
    // 2000 is a leap year, so 29.02 can be compared too; the year is only a yardstick and does not
    // reach the result. "01.12-31.01" compares 2000-01-31 with 2000-12-01 and counts as a year
    // change.
    ergaenzeBereichsteil(anfang, format, schlusstrenner, 2000);
    ergaenzeBereichsteil(schluss, format, schlusstrenner, 2000);
    return parseDatumGeprueft(schluss) < parseDatumGeprueft(anfang);
  } catch (const std::exception&) {
    return false;
  }
}

std::pair<int32_t, int32_t> bestimmeBereichsJahre(
    const std::string& format, const std::string& start,
    const std::string& ende, int32_t jahreswechsel, int32_t defaultJahr,
    bool schlusstrenner) {
  std::pair<int32_t, int32_t> years{defaultJahr, defaultJahr};
  if (istJahreswechsel(start, ende, format, schlusstrenner, jahreswechsel)) {
    // 2 moves the start back and 1 moves the end on. With 2018 as default, "01.12-31.01" spans
    // 2017 to 2018 or 2018 to 2019.
    if (jahreswechsel == 2) --years.first;
    if (jahreswechsel == 1) ++years.second;
  }
  return years;
}

std::pair<DatumWertFormat, DatumWertFormat> parseDatumBereich(
    const std::string& text, const std::string& trenner,
    const std::string& format, bool schlusstrenner, int32_t defaultJahr,
    int32_t jahreswechsel) {
  const auto [start, ende] = teileDatumBereich(text, trenner);
  const auto [startYear, endYear] = bestimmeBereichsJahre(
      format, start, ende, jahreswechsel, defaultJahr, schlusstrenner);
  std::pair<DatumWertFormat, DatumWertFormat> result{{start, format},
                                                     {ende, format}};
  ergaenzeBereichsteil(result.first, format, schlusstrenner, startYear);
  ergaenzeBereichsteil(result.second, format, schlusstrenner, endYear);
  return result;
}

DatumBereich::DatumBereich(const DatumZeit& start, const DatumZeit& ende,
                           const ValidationLogger* logger)
    : start_(start), ende_(ende), logger_(logger) {
  if (start.is_not_a_date_time() || ende.is_not_a_date_time()) {
    throw std::runtime_error(
        "Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum "
        "aufgerufen werden.");
  }
}

// Both ends belong to the range, so two valid ranges that share a single moment overlap.
bool DatumBereich::ueberschneidet(const DatumBereich& other) const {
  return istGueltig() && other.istGueltig() && ende_ >= other.start_ &&
         other.ende_ >= start_;
}

bool ueberschneidetEinen(const DatumBereich& bereich,
                         const std::vector<DatumBereich>& liste) {
  return std::any_of(liste.begin(), liste.end(), [&](const DatumBereich& b) {
    return bereich.ueberschneidet(b);
  });
}

boost::gregorian::date today() {
  // Loaded once into a local, so that another thread resetting the clock between test and call
  // cannot cause a null call.
  const TodayFunction clock = todayFunction().load();
  return clock != nullptr ? clock() : aktuellesDatum();
}

// Hands back the previous clock so that a caller can restore it; passing nullptr returns to the
// real date.
TodayFunction setTodayFunction(TodayFunction clock) {
  return todayFunction().exchange(clock);
}

}  // namespace velkarrules_46_0
