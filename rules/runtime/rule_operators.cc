/*
 * Does the date arithmetic and the comparisons of rules while carrying along markers for missing
 * or uncertain operands. The date functions first pass on NICHT_AUSWERTBAR, then handle absent
 * values, and only then compute; an operand's leer marker goes over to the result. Moves run
 * through shiftBy, whose helpers report a result outside the calendar as not-a-date-time instead
 * of letting std::out_of_range escape. Number comparisons yield WAHR, FALSCH or UNBESTIMMT, those
 * of dates and strings a plain bool. No state is kept between calls.
 */
#include "rules/runtime/rule_operators.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <limits>
#include <stdexcept>

namespace velkarrules_46_0 {

namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_duration;

std::string unknownOperator(int32_t code) {
  return "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" +
         std::to_string(code) + ">";
}

// Bounds that keep every move inside the calendar (years 1400 to 9999) and
// every tick count inside 64 bits.
constexpr int64_t kMaxYears = 9000;
constexpr int64_t kMaxMonths = kMaxYears * 12;
// Counting 366 days for each year keeps this bound above the length of the whole calendar, so it
// rejects no move that could succeed.
constexpr int64_t kMaxDays = kMaxYears * 366;
constexpr int64_t kMaxHours = kMaxDays * 24;
constexpr int64_t kMaxMinutes = kMaxHours * 60;
constexpr int64_t kMaxSeconds = kMaxMinutes * 60;

// `t` moved by n months, keeping the day of month or clamping it to the end
// of a shorter month; not-a-date-time when the result leaves the calendar.
ptime plusMonate(const ptime& t, int64_t n) {
  // Checked before the cast below, which would otherwise cut a large n down to an unrelated int.
  if (n > kMaxMonths || n < -kMaxMonths) return ptime();
  try {
    const boost::gregorian::date start = t.date();
    // Boost moves the last day of a month to the last day of the target month: 28 February 2023
    // plus one month gives 31 March. The loop below steps back to the 28th. For 31 January the
    // result is already clamped to 28 February and the loop does nothing.
    boost::gregorian::date d =
        start + boost::gregorian::months(static_cast<int>(n));
    while (d.day() > start.day()) d -= boost::gregorian::days(1);
    return ptime(d, t.time_of_day());
  } catch (const std::out_of_range&) {
    return ptime();
  }
}

ptime plusJahre(const ptime& t, int64_t n) {
  if (n > kMaxYears || n < -kMaxYears) return ptime();
  // Boost's calendar errors such as bad_year derive from std::out_of_range, so the handler covers
  // a target year outside the calendar.
  try {
    return ptime(t.date() + boost::gregorian::years(static_cast<int>(n)),
                 t.time_of_day());
  } catch (const std::out_of_range&) {
    return ptime();
  }
}

ptime plusDuration(const ptime& t, const time_duration& d) {
  try {
    const ptime r = t + d;
    if (r.is_special()) return ptime();
    (void)r.date();  // throws when the result left the calendar
    return r;
  } catch (const std::out_of_range&) {
    return ptime();
  }
}

// The bounds are tested before n is turned into a duration, since the conversion to ticks could
// overflow for a large n. A unit that matches no case counts as seconds.
ptime shiftBy(const ptime& t, int64_t n, int32_t unit) {
  switch (unit) {
    case YEARS:
      return plusJahre(t, n);
    case MONTHS:
      return plusMonate(t, n);
    case DAYS:
      if (n > kMaxDays || n < -kMaxDays) return ptime();
      return plusDuration(t, boost::posix_time::microseconds(n * 86400000000LL));
    case HOURS:
      if (n > kMaxHours || n < -kMaxHours) return ptime();
      return plusDuration(t, boost::posix_time::hours(n));
    case MINUTES:
      if (n > kMaxMinutes || n < -kMaxMinutes) return ptime();
      return plusDuration(t, boost::posix_time::minutes(n));
    default:
      if (n > kMaxSeconds || n < -kMaxSeconds) return ptime();
      return plusDuration(t, boost::posix_time::seconds(n));
  }
}

// Whole years from a to b, b not before a.
int64_t yearsUntil(const ptime& a, const ptime& b) {
  // The difference of the year numbers is one too high while the anniversary is still ahead: from
  // 15 June 2020 to 14 June 2023 it is 3, but 15 June 2023 lies after b, so 2 remains.
  int64_t y = b.date().year() - a.date().year();
  const ptime shifted = plusJahre(a, y);
  if (!shifted.is_not_a_date_time() && b < shifted) --y;
  return y;
}

// Whole months from a to b, b not before a.
int64_t monthsUntil(const ptime& a, const ptime& b) {
  // Starting at the full years keeps the loop short. It stops at the first month step past b or
  // outside the calendar, hence the final minus one. From 10 March 2020 to 9 May 2022 it starts at
  // 24, stops at 26 (10 May) and returns 25.
  int64_t g = 12 * yearsUntil(a, b);
  for (;;) {
    // Each step is taken from a itself, not from the previous result, so clamping in a short month
    // does not carry over into later ones.
    const ptime shifted = plusMonate(a, g);
    if (shifted.is_not_a_date_time() || b < shifted) break;
    ++g;
  }
  return g - 1;
}

VYTRationalNumber number(int64_t wert, bool leer) {
  return VYTRationalNumber(RationalNumber(wert), false, leer, leer, false);
}

}  // namespace

VYTDate addiereZuDatum(const VYTDate& datum, const VYTRationalNumber& count,
                       int32_t unit) {
  if (datum.isNichtAuswertbar() || count.isNichtAuswertbar()) {
    return VYTDate::NICHT_AUSWERTBAR;
  }
  const bool leer = datum.isLeer() || count.isLeer();
  // A count that is merely leer does not end the calculation: the date is still moved by its
  // whole-number value and the result is marked leer.
  if (!datum.hatWert() || count.isUngueltig()) {
    return VYTDate(ptime(), leer, false);
  }
  return VYTDate(shiftBy(datum.getWert(), count.ganzzahl(), unit), leer,
                 false);
}

// Counts from first to second, so the result is negative when second is earlier. A missing date
// gives 0, with the leer marker of the operands.
VYTRationalNumber datumsDifferenz(const VYTDate& first, const VYTDate& second,
                                  int32_t unit) {
  if (first.isNichtAuswertbar() || second.isNichtAuswertbar()) {
    return VYTRationalNumber::NICHT_AUSWERTBAR;
  }
  const bool leer = first.isLeer() || second.isLeer();
  if (!first.hatWert() || !second.hatWert()) return number(0, leer);
  const ptime& a = first.getWert();
  const ptime& b = second.getWert();
  const int64_t micros = (b - a).total_microseconds();
  int64_t ergebnis;
  switch (unit) {
    case YEARS:
      // The helpers need their arguments in ascending order, so a reversed pair is swapped and the
      // result negated.
      ergebnis = b < a ? -yearsUntil(b, a) : yearsUntil(a, b);
      break;
    case MONTHS:
      ergebnis = b < a ? -monthsUntil(b, a) : monthsUntil(a, b);
      break;
    case DAYS:
      // Integer division truncates toward zero in both directions: 47 hours are 1 day and minus 47
      // hours are -1 day.
      ergebnis = micros / 3600000000LL / 24;
      break;
    case HOURS:
      ergebnis = micros / 1000000 / 3600;
      break;
    case MINUTES:
      ergebnis = micros / 1000000 / 60;
      break;
    default:
      ergebnis = micros / 1000000;
      break;
  }
  return number(ergebnis, leer);
}

VYTRationalNumber datumsAnteil(const VYTDate& datum, int32_t unit) {
  if (datum.isNichtAuswertbar()) return VYTRationalNumber::NICHT_AUSWERTBAR;
  if (!datum.hatWert()) return number(0, datum.isLeer());
  const ptime& t = datum.getWert();
  // Time since midnight, from which the smaller units are cut. At 13:45:30 the hour is 13, the 825
  // full minutes leave 45 modulo 60, and the 49530 seconds leave 30.
  const int64_t dayMicros = t.time_of_day().total_microseconds();
  int64_t part;
  switch (unit) {
    case YEARS:
      part = t.date().year();
      break;
    case MONTHS:
      part = t.date().month();
      break;
    case DAYS:
      part = t.date().day();
      break;
    case HOURS:
      part = dayMicros / 3600000000LL;
      break;
    case MINUTES:
      part = (dayMicros / 60000000LL) % 60;
      break;
    default:
      part = (dayMicros / 1000000) % 60;
      break;
  }
  return number(part, datum.isLeer());
}

namespace {

// Decision of a true != or tolerance comparison: the flags that could close
// the gap between the smaller and the larger operand make it UNBESTIMMT.
ValidType unequalDecision(const VYTRationalNumber& l,
                               const VYTRationalNumber& r) {
  if (l < r) {
    return l.kannGroesserSein() || r.kannKleinerSein() ? UNBESTIMMT : WAHR;
  }
  return l.kannKleinerSein() || r.kannGroesserSein() ? UNBESTIMMT : WAHR;
}

ValidType tolerance(const VYTRationalNumber& l, const VYTRationalNumber& r,
                   int32_t bound) {
  const VYTRationalNumber d = (l - r).betrag();
  // A difference equal to the bound still counts as within tolerance: with bound 5, 100 and 105
  // give FALSCH, while 106 goes on to the uncertainty check. WAHR therefore means that the values
  // differ too much.
  return d.getWert() > bound ? unequalDecision(l, r) : FALSCH;
}

}  // namespace

ValidType vergleicheZahl(int32_t code, const VYTRationalNumber& l,
                         const VYTRationalNumber& r) {
  // Tested before the operator, so with such operands even an unknown code gives FALSCH instead of
  // an exception.
  if (l.isUngueltig() || r.isUngueltig() || l.isNichtAuswertbar() ||
      r.isNichtAuswertbar()) {
    return FALSCH;
  }
  switch (code) {
    case GROESSER:
    case GROESSER_GLEICH: {
      const bool truthy = code == GROESSER ? l > r : l >= r;
      if (!truthy) return FALSCH;
      // Only a comparison that holds is weakened, namely when l could be smaller or r greater than
      // its value; one that fails stays FALSCH whatever the flags say.
      return l.kannKleinerSein() || r.kannGroesserSein() ? UNBESTIMMT : WAHR;
    }
    case KLEINER:
    case KLEINER_GLEICH: {
      const bool truthy = code == KLEINER ? l < r : l <= r;
      if (!truthy) return FALSCH;
      return l.kannGroesserSein() || r.kannKleinerSein() ? UNBESTIMMT : WAHR;
    }
    case GLEICH:
      if (!(l == r)) return FALSCH;
      // Equality looks at the leer marker instead of the directional flags.
      return l.isLeer() || r.isLeer() ? UNBESTIMMT : WAHR;
    case UNGLEICH:
      return l != r ? unequalDecision(l, r) : FALSCH;
    case TOLERANZ_10:
      return tolerance(l, r, 10);
    case TOLERANZ_5:
      return tolerance(l, r, 5);
    case TOLERANZ_2:
      return tolerance(l, r, 2);
    case TOLERANZ_1:
      return tolerance(l, r, 1);
    default:
      throw std::runtime_error(unknownOperator(code));
  }
}

bool vergleicheDatum(int32_t code, const ptime& l, const ptime& r) {
  // A missing date makes every comparison false, UNGLEICH included, so false does not imply that
  // the opposite operator holds. Tolerance codes have no case here and end in the exception.
  if (l.is_not_a_date_time() || r.is_not_a_date_time()) return false;
  switch (code) {
    case GROESSER:
      return l > r;
    case UNGLEICH:
      return l != r;
    case KLEINER:
      return l < r;
    case GLEICH:
      return l == r;
    case GROESSER_GLEICH:
      return l >= r;
    case KLEINER_GLEICH:
      return l <= r;
    default:
      throw std::runtime_error("Fehlerhafte Codeerzeugung: " +
                               unknownOperator(code) + "\n");
  }
}

bool vergleicheString(int32_t code, const std::string& l,
                      const std::string& r) {
  // An empty text compares as false under every code, so the exceptions below arise only when both
  // texts have content.
  if (l.empty() || r.empty()) return false;
  switch (code) {
    case GLEICH:
      return l == r;
    case UNGLEICH:
      return l != r;
    case GROESSER:
    case KLEINER:
    case GROESSER_GLEICH:
    case KLEINER_GLEICH:
      throw std::runtime_error(
          "Fehlerhafte Codeerzeugung: Bei Strings sind nur die "
          "Vergleichsoperatoren '==' und '!=' erlaubt.");
    case TOLERANZ_10:
    case TOLERANZ_5:
    case TOLERANZ_2:
    case TOLERANZ_1:
      throw std::runtime_error(
          "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit "
          "Stringparametern");
    default:
      throw std::runtime_error(unknownOperator(code) + "\n");
  }
}

}  // namespace velkarrules_46_0
