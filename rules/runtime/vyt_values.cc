/*
 * Implements the arithmetic, comparison and selection rules for text, date and number values that
 * carry flags beside their content. Each operation computes the content and derives the result's
 * flags from those of its operands, so uncertainty from an empty field travels through a whole
 * formula. Numbers check for invalid operands first and then return UNGUELTIG, while a value that
 * is not evaluable is still computed and only marked. Products and quotients share one sign
 * analysis, and both date choices share one helper. The named constants are the fixed start values
 * and results of these rules.
 */
#include "rules/runtime/vyt_values.h"

namespace velkarrules_46_0 {

// The constants are built before the default-priority static objects of any
// translation unit, so other static initialisers may copy them.
#define VELKAR_EARLY __attribute__((init_priority(1000)))

VELKAR_EARLY const VYTString VYTString::LEER("", true, false);
VELKAR_EARLY const VYTString VYTString::NICHT_AUSWERTBAR("", false, true);

VELKAR_EARLY const VYTDate VYTDate::LEER(boost::posix_time::not_a_date_time,
                                         true, false);
VELKAR_EARLY const VYTDate
    VYTDate::NICHT_AUSWERTBAR(boost::posix_time::not_a_date_time, false, true);
// Equal to a default-constructed VYTDate. It shares its instant with LEER and NICHT_AUSWERTBAR, so
// only the flags tell the three apart.
VELKAR_EARLY const VYTDate
    VYTDate::OHNE_WERT(boost::posix_time::not_a_date_time, false, false);

VELKAR_EARLY const VYTRationalNumber VYTRationalNumber::LEER(RationalNumber(),
                                                             false, true, true,
                                                             true);
VELKAR_EARLY const VYTRationalNumber VYTRationalNumber::NICHT_AUSWERTBAR(
    RationalNumber(), true, false, false, false);
// Invalidity lies in the 0/0 value itself, not in a flag; isUngueltig and eitherInvalid look only
// at the number.
VELKAR_EARLY const VYTRationalNumber VYTRationalNumber::UNGUELTIG(
    RationalNumber(0, 0), false, false, false, false);

#undef VELKAR_EARLY

VYTString operator+(const VYTString& a, const VYTString& b) {
  // Appending a text to LEER clears `leer` unless that text is `leer` too, whereas one operand
  // that is not evaluable marks the whole result.
  return VYTString(a.wert_ + b.wert_, a.leer_ && b.leer_,
                   a.nichtAuswertbar_ || b.nichtAuswertbar_);
}

VYTString operator+(const VYTString& a, const std::string& b) {
  return VYTString(a.wert_ + b, a.leer_ && b.empty(), a.nichtAuswertbar_);
}

namespace {

// -1, 0, 1 by instant; not-a-date-time before every other instant.
int compareTime(const boost::posix_time::ptime& a,
                   const boost::posix_time::ptime& b) {
  const bool aEmpty = a.is_not_a_date_time();
  const bool bEmpty = b.is_not_a_date_time();
  // Two missing instants count as equal, which leaves the decision to the flags in VYTDate's
  // operators.
  if (aEmpty || bEmpty) return aEmpty == bEmpty ? 0 : (aEmpty ? -1 : 1);
  if (a < b) return -1;
  return b < a ? 1 : 0;
}

}  // namespace

bool VYTDate::operator==(const VYTDate& b) const {
  return compareTime(wert_, b.wert_) == 0 && leer_ == b.leer_ &&
         nichtAuswertbar_ == b.nichtAuswertbar_;
}

bool VYTDate::operator<(const VYTDate& b) const {
  const int c = compareTime(wert_, b.wert_);
  // The flags matter only for equal instants. The three constants without an instant therefore
  // sort as OHNE_WERT, NICHT_AUSWERTBAR, LEER. Neither date is less than the other exactly when
  // operator== holds.
  if (c != 0) return c < 0;
  if (leer_ != b.leer_) return !leer_;
  return !nichtAuswertbar_ && b.nichtAuswertbar_;
}

namespace {

VYTDate chooseDate(const VYTDate& a, const VYTDate& b, bool earlierOne) {
  // This comes first because the constant replaces everything: the other date's instant and `leer`
  // flag are dropped.
  if (a.isNichtAuswertbar() || b.isNichtAuswertbar()) {
    return VYTDate::NICHT_AUSWERTBAR;
  }
  // `leer` is taken from both dates, not from the chosen one. With 1 March marked `leer` and 5
  // March unmarked, the maximum is 5 March and still `leer`.
  const bool leer = a.isLeer() || b.isLeer();
  boost::posix_time::ptime wert;
  if (a.hatWert() && b.hatWert()) {
    // The comparison is strict in both directions, so equal instants keep `a`.
    const bool takeB =
        earlierOne ? b.getWert() < a.getWert() : a.getWert() < b.getWert();
    wert = takeB ? b.getWert() : a.getWert();
  } else if (a.hatWert()) {
    wert = a.getWert();
  } else if (b.hatWert()) {
    wert = b.getWert();
  }
  return VYTDate(wert, leer, false);
}

}  // namespace

VYTDate minDatum(const VYTDate& a, const VYTDate& b) {
  return chooseDate(a, b, true);
}

VYTDate maxDatum(const VYTDate& a, const VYTDate& b) {
  return chooseDate(a, b, false);
}

VYTRationalNumber::VYTRationalNumber(
    const VYTString& text, std::optional<bool> signOfNumberFormat) {
  // A text that is not evaluable is not parsed even if it has content, so the number stays 0.
  if (text.isNichtAuswertbar() || text.getWert().empty()) {
    nichtAuswertbar_ = text.isNichtAuswertbar();
    kannGroesserSein_ = text.isLeer();
    kannKleinerSein_ = text.isLeer();
    // The sign setting replaces only the downward flag. LEER with a format that forbids signs
    // gives 0 that can be greater but not smaller, since such a field can only be filled with 0 or
    // more.
    if (text.getWert().empty() && signOfNumberFormat.has_value()) {
      kannKleinerSein_ = *signOfNumberFormat;
    }
  } else {
    wert_ = RationalNumber(text.getWert());
  }
  keinWert_ = !text.hatWert();
}

VYTRationalNumber operator+(const VYTRationalNumber& a,
                            const VYTRationalNumber& b) {
  if (a.eitherInvalid(b)) return VYTRationalNumber::UNGUELTIG;
  // An uncertain operand moves the sum in its own direction. 5 + LEER is 5 with both uncertainty
  // flags set, and it has a value because 5 has one.
  return VYTRationalNumber(
      a.wert_ + b.wert_, a.nichtAuswertbar_ || b.nichtAuswertbar_,
      a.kannGroesserSein_ || b.kannGroesserSein_,
      a.kannKleinerSein_ || b.kannKleinerSein_, a.keinWert_ && b.keinWert_);
}

VYTRationalNumber operator-(const VYTRationalNumber& a,
                            const VYTRationalNumber& b) {
  if (a.eitherInvalid(b)) return VYTRationalNumber::UNGUELTIG;
  // The flags of `b` swap roles, because a larger subtrahend makes the difference smaller. 10
  // minus a 0 that can only be greater gives 10 that can only be smaller.
  return VYTRationalNumber(
      a.wert_ - b.wert_, a.nichtAuswertbar_ || b.nichtAuswertbar_,
      a.kannGroesserSein_ || b.kannKleinerSein_,
      a.kannKleinerSein_ || b.kannGroesserSein_, a.keinWert_ && b.keinWert_);
}

namespace {

struct Uncertainty {
  bool groesser;
  bool kleiner;
};

// Flags of a product x * y by the signs of the operands' values.
Uncertainty productFlags(bool xCanBeGreater, bool xKl, int xSign, bool yCanBeGreater, bool yKl,
                          int ySign) {
  // Carries one factor's uncertainty upward: a positive other factor keeps the direction, a
  // negative one reverses it, and an exact zero lets nothing through.
  const auto g = [](bool gr, bool kl, int otherSign) {
    return (otherSign > 0 && gr) || (otherSign < 0 && kl);
  };
  // The counterpart of `g` for a product that can become smaller.
  const auto h = [](bool gr, bool kl, int otherSign) {
    return (otherSign > 0 && kl) || (otherSign < 0 && gr);
  };
  // The first two terms of each flag cover both factors moving at once, the last two a single
  // factor moving. For 3 times a 0 that can only be greater, the result can only be greater; for
  // -3 it can only be smaller.
  return {
      (xCanBeGreater && yCanBeGreater) || (xKl && yKl) || g(xCanBeGreater, xKl, ySign) || g(yCanBeGreater, yKl, xSign),
      (xCanBeGreater && yKl) || (xKl && yCanBeGreater) || h(xCanBeGreater, xKl, ySign) || h(yCanBeGreater, yKl, xSign)};
}

int signOf(const RationalNumber& r) {
  if (r > 0) return 1;
  return r < 0 ? -1 : 0;
}

}  // namespace

VYTRationalNumber operator*(const VYTRationalNumber& a,
                            const VYTRationalNumber& b) {
  if (a.eitherInvalid(b)) return VYTRationalNumber::UNGUELTIG;
  const Uncertainty f = productFlags(a.kannGroesserSein_, a.kannKleinerSein_,
                                      signOf(a.wert_), b.kannGroesserSein_,
                                      b.kannKleinerSein_, signOf(b.wert_));
  return VYTRationalNumber(a.wert_ * b.wert_,
                           a.nichtAuswertbar_ || b.nichtAuswertbar_, f.groesser,
                           f.kleiner, a.keinWert_ && b.keinWert_);
}

VYTRationalNumber operator/(const VYTRationalNumber& a,
                            const VYTRationalNumber& b) {
  // An empty divisor holds the value 0 and so gives UNGUELTIG as well.
  if (a.eitherInvalid(b) || b.wert_ == 0) return VYTRationalNumber::UNGUELTIG;
  // Flags of the reciprocal b^-1; its sign is that of b.
  const int bSign = signOf(b.wert_);
  // A smaller divisor of the same sign has a larger reciprocal. A negative divisor that can grow
  // may also cross zero, as from -2 to 3, which lifts the reciprocal from -1/2 to 1/3.
  const bool invCanBeGreater = b.kannKleinerSein_ || (bSign < 0 && b.kannGroesserSein_);
  // Mirrors the line above: 6 / 2 with a divisor that can only be greater gives 3 that can only be
  // smaller.
  const bool invCanBeLess = b.kannGroesserSein_ || (bSign > 0 && b.kannKleinerSein_);
  const Uncertainty f = productFlags(a.kannGroesserSein_, a.kannKleinerSein_,
                                      signOf(a.wert_), invCanBeGreater, invCanBeLess, bSign);
  return VYTRationalNumber(a.wert_ / b.wert_,
                           a.nichtAuswertbar_ || b.nichtAuswertbar_, f.groesser,
                           f.kleiner, a.keinWert_ && b.keinWert_);
}

VYTRationalNumber VYTRationalNumber::betrag() const {
  if (isUngueltig()) return UNGUELTIG;
  // Movement either way can enlarge the magnitude, by crossing zero if need be, but only movement
  // toward zero can reduce it. An exact 0 stays unflagged.
  return VYTRationalNumber(
      wert_.abs(), nichtAuswertbar_, kannGroesserSein_ || kannKleinerSein_,
      (wert_ > 0 && kannKleinerSein_) || (wert_ < 0 && kannGroesserSein_),
      keinWert_);
}

VYTRationalNumber VYTRationalNumber::max(const VYTRationalNumber& a,
                                         const VYTRationalNumber& b) {
  if (a.eitherInvalid(b)) return UNGUELTIG;
  const VYTRationalNumber& gewaehlt = a.wert_ > b.wert_ ? a : b;
  // Growth of either operand can raise the maximum, but it falls only if the chosen one falls.
  // max(5, LEER) is 5 that can be greater but not smaller.
  return VYTRationalNumber(
      gewaehlt.wert_, a.nichtAuswertbar_ || b.nichtAuswertbar_,
      a.kannGroesserSein_ || b.kannGroesserSein_, gewaehlt.kannKleinerSein_,
      a.keinWert_ && b.keinWert_);
}

VYTRationalNumber VYTRationalNumber::min(const VYTRationalNumber& a,
                                         const VYTRationalNumber& b) {
  if (a.eitherInvalid(b)) return UNGUELTIG;
  const VYTRationalNumber& gewaehlt = a.wert_ < b.wert_ ? a : b;
  // The reverse of max: either operand can pull the minimum down, while only the chosen one can
  // let it rise.
  return VYTRationalNumber(
      gewaehlt.wert_, a.nichtAuswertbar_ || b.nichtAuswertbar_,
      gewaehlt.kannGroesserSein_, a.kannKleinerSein_ || b.kannKleinerSein_,
      a.keinWert_ && b.keinWert_);
}

VYTRationalNumber VYTRationalNumber::rounded(int32_t kommastellen,
                                              int32_t art) const {
  if (isUngueltig()) return UNGUELTIG;
  // `keinWert` is cleared, so a rounded LEER reports hatWert as true while isLeer also stays true.
  return VYTRationalNumber(wert_.runde(kommastellen, art), nichtAuswertbar_,
                           kannGroesserSein_, kannKleinerSein_, false);
}

VYTRationalNumber VYTRationalNumber::runden(int32_t kommastellen) const {
  return rounded(kommastellen, 0);
}

VYTRationalNumber VYTRationalNumber::aufrunden(int32_t kommastellen) const {
  return rounded(kommastellen, 1);
}

VYTRationalNumber VYTRationalNumber::abrunden(int32_t kommastellen) const {
  return rounded(kommastellen, 2);
}

}  // namespace velkarrules_46_0
