#include "rules/fieldtypes/ewaz_verifier.h"

#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "rules/fieldtypes/formal_error_texts.h"
#include "rules/fieldtypes/regex_pattern.h"
#include "rules/fieldtypes/steuernummer_verifier.h"
#include "rules/fieldtypes/verifier_digits.h"
#include "rules/runtime/string_helpers.h"

namespace velkarrules_46_0 {

namespace {

using verifier::asNumber;

enum class Pruefart {
  kGewichtet0,
  kQuersumme1,
  kGewichtet2,
  kSteuernummer3,
  kGewichtet4
};

struct Land {
  std::string_view kuerzel;
  int32_t number;
  int32_t finanzamtStellen;  // trailing tax-office digits shown
  int32_t art;               // kind digit
  size_t laenge;             // digits without the kind digit
  Pruefart pruefart;
  std::string_view maske;
};

constexpr std::string_view kM1 =
    "ZZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|ZZZ-ZZZ-9ZZ-ZZZZ-ZZZ-Z@BB";
constexpr std::string_view kM2 =
    "ZZ-ZZZ-9-ZZZZZZ-ZZZ-Z@BB|ZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|"
    "ZZ-ZZZ-7-ZZZZZ-ZZZZ-Z@BB";
constexpr std::string_view kM3 =
    "ZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|ZZ-ZZZ-7-ZZZZZ-ZZZZ-Z@BB";
constexpr std::string_view kM4 =
    "ZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|ZZ-ZZZ-9ZZ-ZZZZ-ZZZ-Z@BB";
constexpr std::string_view kM5 = "ZZ-ZZZ-ZZZZZ@BB";
constexpr std::string_view kM6 = "ZZZ-ZZZ-Z-ZZZZZ-Z@BB";

// Sorted by abbreviation; Land numbers are unique.
constexpr std::array<Land, 16> kLaender = {{
    {"BB", 30, 3, 4, 18, Pruefart::kGewichtet0, kM1},
    {"BE", 11, 2, 0, 12, Pruefart::kSteuernummer3, kM5},
    {"BW", 28, 2, 4, 18, Pruefart::kQuersumme1, kM2},
    {"BY", 9, 3, 4, 18, Pruefart::kGewichtet0, kM1},
    {"HB", 24, 2, 0, 12, Pruefart::kSteuernummer3, kM5},
    {"HE", 26, 2, 4, 18, Pruefart::kQuersumme1, kM3},
    {"HH", 22, 2, 0, 12, Pruefart::kSteuernummer3, kM5},
    {"MV", 40, 3, 4, 18, Pruefart::kGewichtet0, kM1},
    {"NI", 23, 2, 4, 18, Pruefart::kGewichtet2, kM4},
    {"NW", 5, 3, 5, 14, Pruefart::kGewichtet4, kM6},
    {"RP", 27, 3, 4, 18, Pruefart::kGewichtet0, kM1},
    {"SH", 21, 2, 0, 12, Pruefart::kSteuernummer3, kM5},
    {"SL", 10, 3, 4, 18, Pruefart::kGewichtet0, kM1},
    {"SN", 32, 3, 4, 18, Pruefart::kGewichtet0, kM1},
    {"ST", 31, 3, 4, 18, Pruefart::kGewichtet0, kM1},
    {"TH", 41, 3, 4, 18, Pruefart::kGewichtet0, kM1},
}};

constexpr int32_t kSchleswigHolstein = 21;
constexpr int32_t kNordrheinWestfalen = 5;

// Tax offices of file reference numbers per Land code: single numbers and
// closed ranges.
constexpr std::array<std::pair<int32_t, std::string_view>, 19> kFinanzaemter = {
    {
        {10, "1010,1055,1060"},
        {11, "1100-1114,1116-1127,1129-1137,1139-1190,1192-1199"},
        {21, "2171-2192"},
        {22, "2216"},
        {23,
         "2313-2323,2326-2331,2333-2336,2338,2340-2341,2343-2361,2363-2370,"
         "2375-2376,2378-2379,2388"},
        {24, "2457,2477"},
        {26, "2601-2647"},
        {27,
         "2701-2702,2706,2708-2710,2719,2722-2724,2726-2727,2729-2732,2735,"
         "2740-2744"},
        {28,
         "2801,2804-2812,2814-2816,2818-2823,2830-2859,2861-2865,2869-2871,"
         "2874,2876-2891,2899"},
        {30, "3046,3048-3053,3056-3057,3061-3062,3064-3065"},
        {31, "3102-3103,3105-3108,3110,3112,3114-3119"},
        {32,
         "3202,3204,3207-3210,3213-3214,3217-3218,3220,3222-3224,3227-3228,"
         "3232,3236-3239"},
        {40, "4072,4075,4079-4082,4084,4086-4087,4090"},
        {41, "4151,4154-4157,4159,4161-4162,4165-4166,4171"},
        {51, "5101-5183"},
        {52, "5201-5283"},
        {53, "5301-5384"},
        {91,
         "9102-9115,9117,9119,9121,9123-9127,9131-9132,9134,9138-9142,"
         "9151-9154,9156-9157,9159,9161-9163,9168-9171"},
        {92,
         "9201-9208,9211-9212,9216-9218,9220-9223,9227-9231,9235,9241,9244,"
         "9247-9249,9252,9254-9255,9257-9259"},
    }};

const char kUngueltigesAktenzeichen[] =
    "Sie haben ein ungültiges Aktenzeichen angegeben.";

std::invalid_argument missingDefdaten() {
  return std::invalid_argument(
      "Der Parameter IDefdatenSteuernummer ist nullptr.");
}

std::set<int32_t> buildSet(std::string_view list) {
  std::vector<std::string> entries;
  split(list, ',', entries);
  std::set<int32_t> numbers;
  for (const std::string& entry : entries) {
    const size_t dash = entry.find('-');
    const auto from = static_cast<int32_t>(*asNumber(entry.substr(0, dash)));
    const auto to =
        dash == std::string::npos
            ? from
            : static_cast<int32_t>(*asNumber(entry.substr(dash + 1)));
    for (int32_t number = from; number <= to; ++number) numbers.insert(number);
  }
  return numbers;
}

const std::map<int32_t, std::set<int32_t>>& taxOfficeSets() {
  static const std::map<int32_t, std::set<int32_t>> sets = [] {
    std::map<int32_t, std::set<int32_t>> result;
    for (const auto& [land, list] : kFinanzaemter) {
      result.emplace(land, buildSet(list));
    }
    return result;
  }();
  return sets;
}

const Land* landByAbbreviation(const std::string& kuerzel) {
  for (const Land& land : kLaender) {
    if (land.kuerzel == kuerzel) return &land;
  }
  return nullptr;
}

// The first land of the table (sorted by abbreviation) with the number.
const Land* landByNumber(int32_t number) {
  for (const Land& land : kLaender) {
    if (land.number == number) return &land;
  }
  return nullptr;
}

const RegexPattern& compiledMask(const Land& land) {
  static const std::map<std::string_view, RegexPattern> masken = [] {
    std::map<std::string_view, RegexPattern> result;
    for (const Land& entry : kLaender) {
      if (result.count(entry.maske) == 0) {
        result.emplace(
            entry.maske,
            RegexPattern(maskAsPattern(std::string(entry.maske))));
      }
    }
    return result;
  }();
  return masken.at(land.maske);
}

const RegexPattern& aktenzeichenPattern() {
  static const RegexPattern muster("([0-9]{2})([0-9]{2})([045])[0-9]{8,14}");
  return muster;
}

// The Land number of a transfer form: "5" or "9" as a single digit, else the
// leading number of the first two characters (blanks and a sign allowed);
// 0, which no Land has, when they hold none.
int32_t landnummer(const std::string& wert) {
  if (!wert.empty() && (wert[0] == '5' || wert[0] == '9')) {
    return wert[0] - '0';
  }
  return static_cast<int32_t>(parseLong(wert.substr(0, 2)));
}

bool checkDigitValid(const std::string& r, Pruefart art) {
  static constexpr std::array<int32_t, 17> kGewichte0 = {
      0, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
  static constexpr std::array<int32_t, 17> kGewichte1 = {
      0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
  static constexpr std::array<int32_t, 17> kGewichte2 = {
      0, 0, 1, 3, 7, 1, 3, 7, 1, 3, 7, 1, 3, 7, 1, 3, 7};
  static constexpr std::array<int32_t, 13> kGewichte4 = {0, 1, 2, 3, 4, 7, 8,
                                                         9, 2, 3, 4, 7, 8};
  const int32_t p = r.back() - '0';
  auto summe = [&r](const auto& weights, bool digitSum) {
    int32_t s = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
      int32_t produkt = (r[i] - '0') * weights[i];
      s += digitSum ? produkt / 10 + produkt % 10 : produkt;
    }
    return s;
  };
  switch (art) {
    case Pruefart::kGewichtet0:
      return summe(kGewichte0, false) % 10 == p;
    case Pruefart::kQuersumme1: {
      const int32_t rest = summe(kGewichte1, true) % 10;
      return p == (rest == 0 ? 0 : 10 - rest);
    }
    case Pruefart::kGewichtet2:
      return summe(kGewichte2, false) % 10 == p;
    case Pruefart::kGewichtet4:
      return summe(kGewichte4, false) % 10 == p;
    case Pruefart::kSteuernummer3:
      break;
  }
  return false;
}

}  // namespace

std::string maskAsPattern(const std::string& maske) {
  std::string muster;
  for (char c : maske) {
    if (c == 'Z') {
      muster += "\\d";
    } else if (c == 'B') {
      muster += "[A-Z]";
    } else if (c == '-') {
      muster += "[ \\/\\.-]{0,1}";
    } else if ((c >= '0' && c <= '9') || c == '@' || c == '|') {
      muster += c;
    } else {
      throw std::domain_error(
          std::string("Unhandled character in pseudo-regex encountered: '") +
          c + "'");
    }
  }
  return muster;
}

bool istAktenzeichenFinanzamt(int32_t land, int32_t finanzamt) {
  const auto& sets = taxOfficeSets();
  auto it = sets.find(land);
  return it != sets.end() && it->second.count(finanzamt) != 0;
}

int32_t EWAzVerifier::pruefe(const std::string& wert,
                             IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) throw missingDefdaten();
  const Land* land = landByNumber(landnummer(wert));
  if (land == nullptr) return kMuster;

  RegexMatcher treffer(aktenzeichenPattern(), wert);
  if (!treffer.matches() || wert.size() != land->laenge + 1) return kMuster;
  if (land->number == kSchleswigHolstein) {
    const int64_t teil = *asNumber(wert.substr(5, 3));
    if (teil < 1 || teil > 898) return kMuster;
  }
  if (land->number == kNordrheinWestfalen && wert[8] != '1' && wert[8] != '3') {
    return kMuster;
  }

  const auto code = static_cast<int32_t>(*asNumber(treffer.groupText(1)));
  const auto finanzamt = static_cast<int32_t>(
      *asNumber(treffer.groupText(1) + treffer.groupText(2)));
  if (!istAktenzeichenFinanzamt(code, finanzamt) &&
      !defdaten->akzeptiertAktenzeichenFinanzamt(finanzamt)) {
    return kFinanzamt;
  }
  if (*asNumber(treffer.groupText(3)) != land->art) return kArt;

  if (land->pruefart == Pruefart::kSteuernummer3) {
    return checkSteuernummerGeneral(wert, defdaten, steuernummerPattern(),
                                       true) == 0
               ? 0
               : kPruefziffer;
  }
  const std::string withoutKind = wert.substr(0, 4) + wert.substr(5);
  return checkDigitValid(withoutKind, land->pruefart) ? 0 : kPruefziffer;
}

Konvertierung EWAzVerifier::zuTransferform(
    const std::string& wert, IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) throw missingDefdaten();
  const Konvertierung ungueltig{wert, kUngueltigesAktenzeichen};
  const size_t at = wert.find('@');
  const size_t abbreviationStart = at == std::string::npos ? 0 : at + 1;
  if (abbreviationStart >= wert.size()) return ungueltig;
  const std::string kuerzel = wert.substr(abbreviationStart);
  const Land* land = landByAbbreviation(kuerzel);
  if (!defdaten->istGueltigesLaenderkuerzel(kuerzel) || land == nullptr) {
    return ungueltig;
  }
  if (!matchesWhole(compiledMask(*land), wert)) return ungueltig;

  const std::string digits =
      replaceChars(std::string_view(wert).substr(0, at), " /.-", "");
  const auto v = static_cast<size_t>(land->finanzamtStellen);
  const std::string landText = std::to_string(land->number);
  const std::string finanzamt =
      landText.substr(0, 4 - v) + digits.substr(0, v);
  if (finanzamt.compare(0, landText.size(), landText) != 0) return ungueltig;
  return {finanzamt + std::to_string(land->art) + digits.substr(v), ""};
}

Konvertierung EWAzVerifier::zuOberflaechenform(
    const std::string& wert, IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) throw missingDefdaten();
  const int32_t id = pruefe(wert, defdaten);
  const std::string meldung = UtilFehlerLookup().getFehlertext(
      "ungueltigesEinheitswertAktenzeichen", id);
  if (!meldung.empty()) {
    return {wert, "Konvertiere nur gültige Aktenzeichen. " + meldung};
  }
  const Land* land = landByNumber(landnummer(wert));
  const auto v = static_cast<size_t>(land->finanzamtStellen);
  return {
      wert.substr(4 - v, v) + wert.substr(5) + "@" + std::string(land->kuerzel),
      ""};
}

}  // namespace velkarrules_46_0
