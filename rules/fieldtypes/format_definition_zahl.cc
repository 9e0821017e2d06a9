/*
 * Checks number values against a configured form and reports the first test that fails; it also
 * swaps decimal separators, builds a zero value and compares numerically. The constructor turns
 * the record into properties, limits and decimals patterns, which the later const calls just read.
 * pruefe goes from the plus sign and the syntax to lengths and limits. Later tests rely on what
 * earlier ones have ruled out, and the order decides which error appears. Apart from the limit of
 * 15 digits, failures go through melde, which joins key, number and placeholder values.
 */
#include "rules/fieldtypes/format_definition_zahl.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "rules/fieldtypes/darstellungs_kontext.h"
#include "rules/fieldtypes/format_hilfen.h"
#include "rules/runtime/meta_data_validierung.h"
#include "util/string_utils.h"

namespace velkarrules_46_0 {
namespace {

using kavo::util::replaceAll;

// The fixed syntax tests, per decimal separator (0 point, 1 comma).
const RegexPattern& plusPattern(int index) {
  // Built on the first call and shared afterwards. The patterns have no anchors, so callers must
  // match the whole text; a mere search would find "+5" inside "x+5".
  static const RegexPattern muster[2] = {RegexPattern("[+][0-9]+(\\.[0-9]+)?"),
                                         RegexPattern("[+][0-9]+(,[0-9]+)?")};
  return muster[index];
}

const RegexPattern& numberPattern(int index) {
  static const RegexPattern muster[2] = {
      RegexPattern("[-]?[0-9]+(\\.[0-9]+)?"),
      RegexPattern("[-]?[0-9]+(,[0-9]+)?")};
  return muster[index];
}

const char* fehlerKey(int32_t outcome) {
  // Indexed by the value of Pruefausgang, so the order must follow the enum. Slot 0 is a filler
  // because the outcomes start at 1.
  static const char* const kKeys[] = {
      "",
      "zahlHatUngueltigeZeichen",
      "zahlZuLang",
      "zahlMitVorzeichen",
      "zahlMitPlus",
      "zahlIstNull",
      "zahlHatFuehrendeNullen",
      "zahlHatDezimalTrenner",
      "zahlOhneDezimalTrenner",
      "zahlZuvieleVorkommastellen",
      "zahlFalscheAnzahlNachkommastellen",
      "zahlNullEnthaeltVorzeichen",
      "zahlZuKurz",
      "zahlZuKlein",
      "zahlZuGross",
  };
  return kKeys[outcome];
}

}  // namespace

FormatDefinitionZahl::FormatDefinitionZahl(const FormatSatzZahl& satz)
    : vorkommastellen_(satz.Vorkommastellen),
      nachkommastellen_(satz.Nachkommastellen),
      maxNachkommastellen_(satz.MaxNachkommastellen),
      minChecked_(satz.minLengthChecked),
      maxChecked_(satz.maxLengthChecked),
      fuehrendeNullen_(satz.FuehrendeNullen),
      nullErlaubt_(satz.NullErlaubt),
      vorzeichen_(satz.Vorzeichen),
      einfacheZahl_(satz.geldbetrag == 0),
      minimumText_(rowText(satz.minWert)),
      maximumText_(rowText(satz.maxWert)) {
  std::string art = "Zahl";
  if (!einfacheZahl_) {
    art = satz.Nachkommastellen != 0 ? "GeldBetragMitCent"
                                     : "GeldBetragOhneCent";
  }
  // The properties show an unset count of -1 as 0, while the member keeps its -1 for now.
  const boost::any nachkommastellen =
      nachkommastellen_ == -1 ? 0 : nachkommastellen_;
  setProperty("MinLaenge", satz.MinLaenge);
  setProperty("MaxLaenge", satz.MaxLaenge);
  setProperty("Feldtyp", art);
  setProperty("Nachkommastellen", nachkommastellen);
  if (vorkommastellen_ != -1) {
    setProperty("Vorkommastellen", vorkommastellen_);
  }
  setProperty("MaxNachkommastellen",
                   maxNachkommastellen_ == -1
                       ? nachkommastellen
                       : boost::any(maxNachkommastellen_));
  setProperty("NullErlaubt", satz.NullErlaubt);
  setProperty("FuehrendeNullen", satz.FuehrendeNullen);
  setProperty("Vorzeichen", satz.Vorzeichen);
  // An empty text means no limit. pruefe therefore asks the texts, not the numbers, whether a
  // limit exists.
  if (!minimumText_.empty()) minimum_ = RationalNumber(minimumText_);
  if (!maximumText_.empty()) maximum_ = RationalNumber(maximumText_);

  const int32_t n = nachkommastellen_;
  const int32_t m = maxNachkommastellen_;
  for (int i = 0; i < 2; ++i) {
    const std::string s = dezimalTrennerMuster(i);
    // Exactly n decimals are required. For n = 2 and the comma the pattern is
    // "[-]?[0-9]+,[0-9]{2}", and nullen_ becomes "00".
    if (n > 0 && (n == m || m == -1)) {
      festeNachkommastellen_[i] = FormatPattern(
          "[-]?[0-9]+" + s + "[0-9]{" + std::to_string(n) + "}");
      nullen_ = std::string(static_cast<std::size_t>(n), '0');
    }
  }
  if (m > 0) {
    // An unset minimum becomes 0, since it goes into the range below, where -1 would not form a
    // valid repeat count. pruefe relies on this too: with a maximum set, it tells apart just n = 0
    // and n > 0.
    if (n == 0 || n == -1) nachkommastellen_ = 0;
    const std::string bereich = "[0-9]{" + std::to_string(nachkommastellen_) +
                                "," + std::to_string(m) + "}";
    for (int i = 0; i < 2; ++i) {
      const std::string s = dezimalTrennerMuster(i);
      // For 0 to 3 decimals and the comma this gives "[-]?[0-9]+(,[0-9]{0,3})?": "1" and "1,234"
      // fit, "1,2345" does not.
      bisMaxNachkommastellen_[i] =
          FormatPattern("[-]?[0-9]+(" + s + bereich + ")?");
      if (nachkommastellen_ > 0) {
        minBisMaxNachkommastellen_[i] =
            FormatPattern("[-]?[0-9]+" + s + bereich);
      }
    }
  }
}

int32_t FormatDefinitionZahl::validate(const FeldPruefKontext& kontext,
                                       const IMetaDataValidierung*) const {
  return pruefe(kontext);
}

int32_t FormatDefinitionZahl::pruefe(const FeldPruefKontext& kontext) const {
  const std::string& v = kontext.getWert();
  const DarstellungsKontext& darstellung = formatKontext(kontext);
  const char c = darstellung.getDezimalTrenner();
  const int i = darstellung.isDezimalTrennerKomma() ? 1 : 0;
  const int32_t n = nachkommastellen_;
  const int32_t m = maxNachkommastellen_;
  const int32_t vor = vorkommastellen_;

  // The plus pattern can only match a text that starts with '+'.
  if (!v.empty() && v[0] == '+' && matchesWhole(plusPattern(i), v)) {
    return melde(kMitPlus, kontext);
  }
  // A plus sign before something that is no number, as in "+-5", falls through to here. Past this
  // line the text is not empty, has at most one separator and has a minus at the front or not at
  // all.
  if (!matchesWhole(numberPattern(i), v)) return melde(kUngueltigeZeichen, kontext);
  // One pass over the text: sign, separator, the characters that remain
  // without them and whether any of them is a digit other than zero.
  bool minus = false;
  std::size_t separatorPos = std::string::npos;
  std::size_t digits = 0;
  bool null = true;
  for (std::size_t pos = 0; pos < v.size(); ++pos) {
    if (v[pos] == '-') {
      minus = true;
    } else if (v[pos] == c) {
      if (separatorPos == std::string::npos) separatorPos = pos;
    } else {
      ++digits;
      if (v[pos] >= '1' && v[pos] <= '9') null = false;
    }
  }
  const bool hasSeparator = separatorPos != std::string::npos;
  // Decimals count too, so "12345678901234,56" has 16 digits and is refused. The report bypasses
  // melde because its text must name 15, where melde would fill in maxChecked_.
  if (digits > 15) {
    return meldeFormatFehler("stelligkeitZuLang", 6, kontext,
                             {{"<maxLength>", "15"}});
  }

  const bool nullMitVorzeichenErlaubt = null && nullErlaubt_ && vorzeichen_;
  // A signed format that accepts zero still refuses "-0", under a key of its own.
  if (nullMitVorzeichenErlaubt && minus) {
    return melde(kNullMitVorzeichen, kontext);
  }
  // In an unsigned money format that refuses zero, "-0" is reported as zero and "-10" as signed. A
  // plain number gets the sign error for both.
  if (!nullMitVorzeichenErlaubt && !vorzeichen_ && minus) {
    return melde(null && !nullErlaubt_ && istGeldbetrag() ? kIstNull
                                                          : kMitVorzeichen,
                 kontext);
  }
  // With a required count of -1 and no maximum, none of the decimals tests applies, so the number
  // of decimals is free.
  if (n == 0 && m < 1 && hasSeparator) return melde(kDezimalTrenner, kontext);
  if (n > 0 && !hasSeparator) return melde(kOhneDezimalTrenner, kontext);
  if (n > 0 && m == -1 && !festeNachkommastellen_[i].passt(v)) {
    return melde(kFalscheNachkommastellen, kontext);
  }
  if (m >= 1) {
    if (n == 0 && !bisMaxNachkommastellen_[i].passt(v)) {
      return melde(kFalscheNachkommastellen, kontext);
    }
    if (n > 0 && !minBisMaxNachkommastellen_[i].passt(v)) {
      return melde(kFalscheNachkommastellen, kontext);
    }
  }
  if (vor >= 0) {
    // The integer-part pattern "[-]?[0-9]{1,V}" (none for V = 0, so that no
    // integer part fits): as the syntax test has passed, the integer part is
    // "[-]?[0-9]+" and fits exactly when it has at most V digits.
    const std::size_t ende = hasSeparator ? separatorPos : v.size();
    // For "-12,5" the separator is at position 3 and the minus takes one off, which leaves 2
    // digits.
    const std::size_t vorkommaZiffern = ende - (minus ? 1 : 0);
    if (vor == 0 || vorkommaZiffern > static_cast<std::size_t>(vor)) {
      return melde(kZuvieleVorkommastellen, kontext);
    }
  }
  // After the sign tests above, "-0" can reach this line only in a signed format that refuses
  // zero.
  if (null && !nullErlaubt_) return melde(kIstNull, kontext);
  if (!fuehrendeNullen_) {
    // A zero may stand alone or right before the separator: "0" and "0,5" pass, "007" and "-05" do
    // not. Reading v[0] needs the syntax test above, which refuses the empty text.
    const std::size_t k = (v[0] == '+' || v[0] == '-') ? 1 : 0;
    if (k + 1 < v.size() && v[k] == '0' && v[k + 1] != c) {
      return melde(kFuehrendeNullen, kontext);
    }
  }
  // Sign and separator count as well, so "123,45" has length 6. The signed type avoids a
  // comparison between signed and unsigned values; a bound of -1 means none.
  const auto bytes = static_cast<int64_t>(v.size());
  if (minChecked_ != -1 && bytes < minChecked_) {
    return melde(kZuKurz, kontext);
  }
  if (maxChecked_ != -1 && bytes > maxChecked_) {
    return melde(kZuLang, kontext);
  }
  if (minimumText_.empty() && maximumText_.empty()) return 0;
  // At most 15 digits: the value is exact.
  const RationalNumber z(v);
  // The limits themselves are accepted: with a minimum of -10.5, "-10,5" passes and "-11" does
  // not.
  if (!minimumText_.empty() && minimum_ > z) return melde(kZuKlein, kontext);
  if (!maximumText_.empty() && maximum_ < z) return melde(kZuGross, kontext);
  return 0;
}

// Maps a failed test to the number of its text. Plain numbers, money with two decimals and other
// money amounts have separate blocks of numbers, and several numbers depend on whether a sign is
// allowed. Zero comes first because its two numbers serve all three blocks.
int32_t FormatDefinitionZahl::errorNumber(Pruefausgang outcome) const {
  const bool vz = vorzeichen_;
  const int32_t n = nachkommastellen_;
  const int32_t m = maxNachkommastellen_;
  if (outcome == kIstNull) return vz ? 16 : 15;
  if (einfacheZahl_) {
    switch (outcome) {
      case kUngueltigeZeichen:
      case kOhneDezimalTrenner:
      case kFalscheNachkommastellen:
        // The number follows the decimals rule: none allowed gives 1, a range such as 0 to 3 gives
        // 4, a fixed count gives 2 or 3. An unset count without a maximum ends at 5.
        if (n == 0 && (m == 0 || m == -1)) return 1;
        if (m > 0 && m != n) return 4;
        if (n > 0 && (m == n || m == -1)) return vz ? 3 : 2;
        return 5;
      case kZuLang:
        return 19;
      case kMitVorzeichen:
        return 7;
      case kMitPlus:
        return vz ? 8 : 7;
      case kFuehrendeNullen:
        return 17;
      case kDezimalTrenner:
        return 9;
      case kZuvieleVorkommastellen:
        if (n != 0 || m >= 1) return vz ? 12 : 11;
        return vz ? 14 : 13;
      case kNullMitVorzeichen:
        return 10;
      case kZuKurz:
        return 18;
      case kZuKlein:
        return 20;
      case kZuGross:
        return 21;
      default:
        return 0;
    }
  }
  if (n == 2) {
    switch (outcome) {
      case kUngueltigeZeichen:
      case kOhneDezimalTrenner:
      case kFalscheNachkommastellen:
        return vz ? 35 : 34;
      case kZuLang:
        return 43;
      case kMitVorzeichen:
        return 36;
      case kMitPlus:
        return vz ? 37 : 36;
      case kFuehrendeNullen:
        return 41;
      case kDezimalTrenner:
        return 34;
      case kZuvieleVorkommastellen:
        return vz ? 40 : 39;
      case kNullMitVorzeichen:
        return 38;
      case kZuKurz:
        return 42;
      case kZuKlein:
        return 44;
      case kZuGross:
        return 45;
      default:
        return 0;
    }
  }
  // Amounts without cents use one number for a separator and for invalid characters, though the
  // keys differ: unsigned, "5,0" and "5.0" both give 22.
  switch (outcome) {
    case kUngueltigeZeichen:
    case kOhneDezimalTrenner:
    case kFalscheNachkommastellen:
    case kDezimalTrenner:
      return vz ? 23 : 22;
    case kZuLang:
      return 31;
    case kMitVorzeichen:
      return 24;
    case kMitPlus:
      return vz ? 25 : 24;
    case kFuehrendeNullen:
      return 29;
    case kZuvieleVorkommastellen:
      return vz ? 28 : 27;
    case kNullMitVorzeichen:
      return 26;
    case kZuKurz:
      return 30;
    case kZuKlein:
      return 32;
    case kZuGross:
      return 33;
    default:
      return 0;
  }
}

ErrorTextParameters FormatDefinitionZahl::errorTextParameters(
    const FeldPruefKontext& kontext) const {
  const DarstellungsKontext& darstellung = formatKontext(kontext);
  const char c = darstellung.getDezimalTrenner();
  const std::string s(1, c);
  // The limits are stored with a point but must appear in the display form, so "-10.5" becomes
  // "-10,5" under a comma.
  const auto withSeparator = [&](const std::string& text) {
    return c == '.' ? text : replaceAll(text, ".", s);
  };
  // The same list goes with each outcome, whichever placeholders its text uses. The second entry
  // names the separator that is not allowed, "Punkte" under a comma.
  return {
      {"<decimalSeparator>", s},
      {"<decimalSeparatorInvalid>",
       darstellung.isDezimalTrennerKomma() ? "Punkte" : "Kommata"},
      {"<zeros>", nullen_},
      {"<numberOfDecimalPlaces>", std::to_string(nachkommastellen_)},
      {"<maxNumberOfDecimalPlaces>", std::to_string(maxNachkommastellen_)},
      {"<numberOfDigitsBeforeDecimalPoint>", std::to_string(vorkommastellen_)},
      {"<minLength>", std::to_string(minChecked_)},
      {"<maxLength>", std::to_string(maxChecked_)},
      {"<minValue>", withSeparator(minimumText_)},
      {"<maxValue>", withSeparator(maximumText_)},
  };
}

int32_t FormatDefinitionZahl::melde(Pruefausgang outcome,
                                    const FeldPruefKontext& kontext) const {
  return meldeFormatFehler(fehlerKey(outcome), errorNumber(outcome), kontext,
                           errorTextParameters(kontext));
}

std::string FormatDefinitionZahl::getNullwert(
    const IMetaDataValidierung* meta,
    const DarstellungsInformation& information) const {
  // Returns before meta is looked at, so a null meta is accepted when there are no zeros to
  // append.
  if (nullen_.empty()) return "0";
  if (meta == nullptr) {
    throw std::invalid_argument(
        "Der Nullwert eines Zahlenformats braucht die Metadaten.");
  }
  const DarstellungsKontext darstellung(meta->getDezimaltrenner(),
                                        information, meta->getVZJahr());
  return "0" + std::string(1, darstellung.getDezimalTrenner()) + nullen_;
}

std::string FormatDefinitionZahl::konvertiere(
    const std::string& wert, const DarstellungsKontext& darstellung,
    bool zurDarstellung, IDefdatenSteuernummer*) const {
  if (wert.empty() || !darstellung.hatDezimalTrenner()) return wert;
  std::string result = wert;
  // With a point for display, "1234,56" becomes "1234.56" and the other direction reverses it. The
  // value is not checked here.
  const char von = zurDarstellung ? darstellung.getUebertragungsDezimalTrenner()
                                  : darstellung.getDezimalTrenner();
  const char nach = zurDarstellung ? darstellung.getDezimalTrenner()
                                   : darstellung.getUebertragungsDezimalTrenner();
  std::replace(result.begin(), result.end(), von, nach);
  return result;
}

int32_t FormatDefinitionZahl::vergleiche(const std::string& a,
                                         const std::string& b) const {
  // Numbers are compared, not texts, so "2,50" equals "2,5" and "10,00" is greater than "9,50".
  const RationalNumber x(a);
  const RationalNumber y(b);
  if (x < y) return -1;
  if (y < x) return 1;
  return 0;
}

}  // namespace velkarrules_46_0
