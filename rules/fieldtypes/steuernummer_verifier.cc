#include "rules/fieldtypes/steuernummer_verifier.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "rules/fieldtypes/verifier_digits.h"

namespace velkarrules_46_0 {

namespace {

using verifier::asRegexLiteral;
using verifier::asNumber;
using verifier::modulo;
using verifier::ziffern;

constexpr int32_t kPruefstelle = 12;
// Digits between the "0" at position 4 and the check digit.
constexpr int32_t kDistrictAndDistinctionDigits = 7;

// Whether `wert` matches the negative pattern `muster` (from the host's
// tax data) as a whole; the pattern is compiled once for the process. A
// pattern of bad syntax raises std::runtime_error naming it, at every use.
bool passtNegativmuster(const std::string& muster, const std::string& wert) {
  const RegexPattern* compiled = nullptr;
  try {
    compiled = &getCachedPattern(muster);
  } catch (const std::runtime_error&) {
    throw std::runtime_error("Das Negativmuster \"" + muster +
                             "\" hat eine ungueltige Syntax.");
  }
  return matchesWhole(*compiled, wert);
}

const char kUngueltigeSteuernummer[] =
    "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";

const RegexPattern& thirteenDigitsPattern() {
  static const RegexPattern muster("([0-9]{2})[0-9]{11}");
  return muster;
}

const RegexPattern& bundessteuernummerPattern() {
  static const RegexPattern muster("91160[0-9]{8}");
  return muster;
}

const RegexPattern& finanzamtsnummerPattern() {
  static const RegexPattern muster("[0-9]{4}");
  return muster;
}

std::runtime_error missingDefdaten() {
  return std::runtime_error(
      "Die Convert-Methode im SteuernummerVerifier benoetigt eine gueltige "
      "defdatenSteuernummer! (IMetafeld::convert)");
}

// Whether a Land layout can be applied to a 13-digit number. The host's
// counts may be anything, so their sum is formed in 64 bits.
bool layoutFits(int32_t k, int32_t n, int32_t c) {
  return k >= 2 && k <= 4 && n >= 1 && c >= 0 &&
         int64_t{n} + c <= kDistrictAndDistinctionDigits;
}

int64_t digitSumToNine(int64_t y) {
  while (y > 9) {
    int64_t summe = 0;
    for (; y > 0; y /= 10) summe += y % 10;
    y = summe;
  }
  return y;
}

int32_t paddedToTen(int64_t summe) {
  int64_t r = modulo(summe, 10);
  return r == 0 ? 0 : static_cast<int32_t>(10 - r);
}

// Whether digit 12 of `d` is the check digit of the named method. A method
// whose factors or summands do not fit the 12 weighted positions fails.
bool checkDigitMatches(const std::string& name, const std::vector<int32_t>& d,
                       const std::vector<int32_t>& f,
                       const std::vector<int32_t>& s) {
  const int32_t p = d[kPruefstelle];
  if (name == "11er-Verfahren") {
    int64_t summe = 0;
    for (int i = 0; i < kPruefstelle; ++i) summe += int64_t{d[i]} * f[i];
    int64_t r = modulo(summe, 11);
    return p == (r == 0 ? 0 : 11 - r);
  }
  if (name == "2er-Verfahren") {
    if (s.size() > static_cast<size_t>(kPruefstelle)) return false;
    int64_t summe = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      int64_t x = (int64_t{s[i]} + d[i]) % 10;
      int64_t y = x * f[i];
      if (x < 0 || y < 0) return false;
      summe += digitSumToNine(y);
    }
    return p == paddedToTen(summe);
  }
  if (name == "modifiziertes 11er-Verfahren") {
    int64_t summe = 0;
    for (int i = 0; i < kPruefstelle; ++i) {
      int64_t y = int64_t{f[i]} * d[i];
      if (y >= 10) y = y % 10 + 1;
      summe += y;
    }
    return p == paddedToTen(summe);
  }
  if (name == "11er-Verfahren-NRW") {
    int64_t summe = 0;
    for (int i = 0; i < kPruefstelle; ++i) summe += int64_t{f[i]} * d[i];
    return modulo(summe, 11) == p;
  }
  return false;
}

}  // namespace

const RegexPattern& steuernummerPattern() {
  static const RegexPattern muster("([0-9]{2})([0-9]{2})0[0-9]{8}");
  return muster;
}

int32_t checkSteuernummerGeneral(const std::string& wert,
                                 IDefdatenSteuernummer* defdaten,
                                 const RegexPattern& muster,
                                 bool taxOfficeValid) {
  if (defdaten == nullptr) return 0;
  RegexMatcher treffer(muster, wert);
  if (!treffer.matches()) return kSteuernummerMuster;
  const int32_t finanzamt = static_cast<int32_t>(
      asNumber(treffer.groupText(1) + treffer.groupText(2)).value_or(-1));
  if (!taxOfficeValid) return kSteuernummerFinanzamt;
  if (!matchesWhole(thirteenDigitsPattern(), wert)) {
    return kSteuernummerFinanzamt;
  }
  const std::vector<int32_t> d = ziffern(wert);
  const int32_t land = d[0] * 10 + d[1];

  const int32_t n = defdaten->getFormatierung(land).getBezirkStellen();
  if (n < 1 || n > kDistrictAndDistinctionDigits) return kSteuernummerBezirk;
  const int32_t bezirk =
      static_cast<int32_t>(*asNumber(std::string_view(wert).substr(5, n)));
  if (bezirk == 0) return kSteuernummerBezirk;

  for (const std::string& negativ : defdaten->getNegativmuster(land)) {
    if (passtNegativmuster(negativ, wert)) return kSteuernummerNegativ;
  }

  const IPruefziffernverfahrenDefinition& verfahren =
      defdaten->getPruefziffernverfahren(land, finanzamt, bezirk);
  const std::string name = verfahren.getName();
  const std::vector<int32_t> faktoren = verfahren.getFaktoren();
  const std::vector<int32_t> summanden = verfahren.getSummanden();
  if (faktoren.size() != static_cast<size_t>(kPruefstelle)) {
    return kSteuernummerPruefziffer;
  }
  return checkDigitMatches(name, d, faktoren, summanden)
             ? 0
             : kSteuernummerPruefziffer;
}

int32_t SteuernummerVerifier::pruefe(const std::string& wert,
                                     IDefdatenSteuernummer* defdaten) const {
  const RegexPattern& muster = steuernummerPattern();
  if (!matchesWhole(muster, wert)) return kSteuernummerMuster;
  if (defdaten == nullptr) return 0;
  const auto finanzamt = static_cast<int32_t>(*asNumber(wert.substr(0, 4)));
  return checkSteuernummerGeneral(
      wert, defdaten, muster, defdaten->istGueltigeFinanzamtsnummer(finanzamt));
}

Konvertierung SteuernummerVerifier::zuOberflaechenform(
    const std::string& wert, IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) throw missingDefdaten();
  const Konvertierung ungueltig{wert,
                                "Konvertiere nur gültige Steuernummmern."};
  if (pruefe(wert, defdaten) != 0) return ungueltig;
  const auto land = static_cast<int32_t>(*asNumber(wert.substr(0, 2)));
  const IFormatierung& format = defdaten->getFormatierung(land);
  const int32_t n = format.getBezirkStellen();
  const int32_t k = format.getFinanzamtStellen();
  const int32_t c = format.getUnterscheidungStellen();
  if (!layoutFits(k, n, c)) return ungueltig;
  std::string anzeige = format.getPraefix();
  anzeige += wert.substr(4 - k, k);
  anzeige += format.getTrenner1();
  anzeige += wert.substr(5, n);
  anzeige += format.getTrenner2();
  anzeige += wert.substr(5 + n, c);
  anzeige += format.getTrenner3();
  anzeige += wert.substr(5 + n + c);
  anzeige += '@';
  anzeige += wert.substr(0, 2);
  return {anzeige, ""};
}

Konvertierung SteuernummerVerifier::zuTransferform(
    const std::string& wert, IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) throw missingDefdaten();
  const Konvertierung ungueltig{wert, kUngueltigeSteuernummer};
  const size_t at = wert.find('@');
  if (at == std::string::npos || at + 1 == wert.size()) return ungueltig;
  const std::string q = wert.substr(at + 1);
  const std::optional<int64_t> landZahl = asNumber(q);
  if (!landZahl || *landZahl > 99) return ungueltig;
  const auto land = static_cast<int32_t>(*landZahl);
  try {
    const IFormatierung& format = defdaten->getFormatierung(land);
    const int32_t n = format.getBezirkStellen();
    const int32_t k = format.getFinanzamtStellen();
    const int32_t c = format.getUnterscheidungStellen();
    // The display form carries a single digit after the distinguishing
    // part, so only a layout with n + c = 7 yields 13 digits.
    if (!layoutFits(k, n, c) || n + c != kDistrictAndDistinctionDigits) {
      return ungueltig;
    }
    const std::string muster =
        asRegexLiteral(format.getPraefix()) + "([0-9]{" + std::to_string(k) +
        "})" + asRegexLiteral(format.getTrenner1()) + "([0-9]{" +
        std::to_string(n) + "})" + asRegexLiteral(format.getTrenner2()) +
        "([0-9]{" + std::to_string(c) + "})" +
        asRegexLiteral(format.getTrenner3()) + "([0-9]{1})@([0-9]{2})";
    RegexMatcher treffer(anzeigeMuster(muster), wert);
    if (!treffer.matches()) return ungueltig;
    const std::string landText = std::to_string(land);
    const std::string finanzamt =
        landText.substr(0, 4 - k) + treffer.groupText(1);
    if (finanzamt.size() < 2 || finanzamt.compare(0, 2, q) != 0) {
      return ungueltig;
    }
    return {finanzamt + "0" + treffer.groupText(2) + treffer.groupText(3) +
                treffer.groupText(4),
            ""};
  } catch (const std::runtime_error&) {
    return ungueltig;
  }
}

const RegexPattern& SteuernummerVerifier::anzeigeMuster(
    const std::string& muster) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = anzeigeMuster_.find(muster);
  if (it == anzeigeMuster_.end()) {
    it = anzeigeMuster_.emplace(muster, RegexPattern(muster)).first;
  }
  return it->second;
}

int32_t BundessteuernummerVerifier::pruefe(
    const std::string& wert, IDefdatenSteuernummer* defdaten) const {
  return checkSteuernummerGeneral(wert, defdaten, bundessteuernummerPattern(),
                                     true) == 0
             ? 0
             : kUngueltig;
}

int32_t BundesfinanzamtsnummerVerifier::pruefe(
    const std::string& wert, IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) return 0;
  if (!matchesWhole(finanzamtsnummerPattern(), wert)) return kMuster;
  const auto finanzamt = static_cast<int32_t>(*asNumber(wert));
  return defdaten->istGueltigeFinanzamtsnummer(finanzamt) ? 0 : kUnbekannt;
}

}  // namespace velkarrules_46_0
