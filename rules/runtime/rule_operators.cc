#include "rules/runtime/rule_operators.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <limits>
#include <stdexcept>

namespace velkarrules_46_0 {

namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_duration;

std::string unbekannterOperator(int32_t code) {
  return "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" +
         std::to_string(code) + ">";
}

// Bounds that keep every move inside the calendar (years 1400 to 9999) and
// every tick count inside 64 bits.
constexpr int64_t kMaxJahre = 9000;
constexpr int64_t kMaxMonate = kMaxJahre * 12;
constexpr int64_t kMaxTage = kMaxJahre * 366;
constexpr int64_t kMaxStunden = kMaxTage * 24;
constexpr int64_t kMaxMinuten = kMaxStunden * 60;
constexpr int64_t kMaxSekunden = kMaxMinuten * 60;

// `t` moved by n months, keeping the day of month or clamping it to the end
// of a shorter month; not-a-date-time when the result leaves the calendar.
ptime plusMonate(const ptime& t, int64_t n) {
  if (n > kMaxMonate || n < -kMaxMonate) return ptime();
  try {
    const boost::gregorian::date start = t.date();
    boost::gregorian::date d =
        start + boost::gregorian::months(static_cast<int>(n));
    while (d.day() > start.day()) d -= boost::gregorian::days(1);
    return ptime(d, t.time_of_day());
  } catch (const std::out_of_range&) {
    return ptime();
  }
}

ptime plusJahre(const ptime& t, int64_t n) {
  if (n > kMaxJahre || n < -kMaxJahre) return ptime();
  try {
    return ptime(t.date() + boost::gregorian::years(static_cast<int>(n)),
                 t.time_of_day());
  } catch (const std::out_of_range&) {
    return ptime();
  }
}

ptime plusDauer(const ptime& t, const time_duration& d) {
  try {
    const ptime r = t + d;
    if (r.is_special()) return ptime();
    (void)r.date();  // throws when the result left the calendar
    return r;
  } catch (const std::out_of_range&) {
    return ptime();
  }
}

ptime verschiebe(const ptime& t, int64_t n, int32_t einheit) {
  switch (einheit) {
    case JAHRE:
      return plusJahre(t, n);
    case MONATE:
      return plusMonate(t, n);
    case TAGE:
      if (n > kMaxTage || n < -kMaxTage) return ptime();
      return plusDauer(t, boost::posix_time::microseconds(n * 86400000000LL));
    case STUNDEN:
      if (n > kMaxStunden || n < -kMaxStunden) return ptime();
      return plusDauer(t, boost::posix_time::hours(n));
    case MINUTEN:
      if (n > kMaxMinuten || n < -kMaxMinuten) return ptime();
      return plusDauer(t, boost::posix_time::minutes(n));
    default:
      if (n > kMaxSekunden || n < -kMaxSekunden) return ptime();
      return plusDauer(t, boost::posix_time::seconds(n));
  }
}

// Whole years from a to b, b not before a.
int64_t jahreBis(const ptime& a, const ptime& b) {
  int64_t y = b.date().year() - a.date().year();
  const ptime verschoben = plusJahre(a, y);
  if (!verschoben.is_not_a_date_time() && b < verschoben) --y;
  return y;
}

// Whole months from a to b, b not before a.
int64_t monateBis(const ptime& a, const ptime& b) {
  int64_t g = 12 * jahreBis(a, b);
  for (;;) {
    const ptime verschoben = plusMonate(a, g);
    if (verschoben.is_not_a_date_time() || b < verschoben) break;
    ++g;
  }
  return g - 1;
}

VYTRationalNumber zahl(int64_t wert, bool leer) {
  return VYTRationalNumber(RationalNumber(wert), false, leer, leer, false);
}

}  // namespace

VYTDate addiereZuDatum(const VYTDate& datum, const VYTRationalNumber& anzahl,
                       int32_t einheit) {
  if (datum.isNichtAuswertbar() || anzahl.isNichtAuswertbar()) {
    return VYTDate::NICHT_AUSWERTBAR;
  }
  const bool leer = datum.isLeer() || anzahl.isLeer();
  if (!datum.hatWert() || anzahl.isUngueltig()) {
    return VYTDate(ptime(), leer, false);
  }
  return VYTDate(verschiebe(datum.getWert(), anzahl.ganzzahl(), einheit), leer,
                 false);
}

VYTRationalNumber datumsDifferenz(const VYTDate& erstes, const VYTDate& zweites,
                                  int32_t einheit) {
  if (erstes.isNichtAuswertbar() || zweites.isNichtAuswertbar()) {
    return VYTRationalNumber::NICHT_AUSWERTBAR;
  }
  const bool leer = erstes.isLeer() || zweites.isLeer();
  if (!erstes.hatWert() || !zweites.hatWert()) return zahl(0, leer);
  const ptime& a = erstes.getWert();
  const ptime& b = zweites.getWert();
  const int64_t mikro = (b - a).total_microseconds();
  int64_t ergebnis;
  switch (einheit) {
    case JAHRE:
      ergebnis = b < a ? -jahreBis(b, a) : jahreBis(a, b);
      break;
    case MONATE:
      ergebnis = b < a ? -monateBis(b, a) : monateBis(a, b);
      break;
    case TAGE:
      ergebnis = mikro / 3600000000LL / 24;
      break;
    case STUNDEN:
      ergebnis = mikro / 1000000 / 3600;
      break;
    case MINUTEN:
      ergebnis = mikro / 1000000 / 60;
      break;
    default:
      ergebnis = mikro / 1000000;
      break;
  }
  return zahl(ergebnis, leer);
}

VYTRationalNumber datumsAnteil(const VYTDate& datum, int32_t einheit) {
  if (datum.isNichtAuswertbar()) return VYTRationalNumber::NICHT_AUSWERTBAR;
  if (!datum.hatWert()) return zahl(0, datum.isLeer());
  const ptime& t = datum.getWert();
  const int64_t tagesMikro = t.time_of_day().total_microseconds();
  int64_t teil;
  switch (einheit) {
    case JAHRE:
      teil = t.date().year();
      break;
    case MONATE:
      teil = t.date().month();
      break;
    case TAGE:
      teil = t.date().day();
      break;
    case STUNDEN:
      teil = tagesMikro / 3600000000LL;
      break;
    case MINUTEN:
      teil = (tagesMikro / 60000000LL) % 60;
      break;
    default:
      teil = (tagesMikro / 1000000) % 60;
      break;
  }
  return zahl(teil, datum.isLeer());
}

namespace {

// Decision of a true != or tolerance comparison: the flags that could close
// the gap between the smaller and the larger operand make it UNBESTIMMT.
ValidType ungleichEntscheidung(const VYTRationalNumber& l,
                               const VYTRationalNumber& r) {
  if (l < r) {
    return l.kannGroesserSein() || r.kannKleinerSein() ? UNBESTIMMT : WAHR;
  }
  return l.kannKleinerSein() || r.kannGroesserSein() ? UNBESTIMMT : WAHR;
}

ValidType toleranz(const VYTRationalNumber& l, const VYTRationalNumber& r,
                   int32_t grenze) {
  const VYTRationalNumber d = (l - r).betrag();
  return d.getWert() > grenze ? ungleichEntscheidung(l, r) : FALSCH;
}

}  // namespace

ValidType vergleicheZahl(int32_t code, const VYTRationalNumber& l,
                         const VYTRationalNumber& r) {
  if (l.isUngueltig() || r.isUngueltig() || l.isNichtAuswertbar() ||
      r.isNichtAuswertbar()) {
    return FALSCH;
  }
  switch (code) {
    case GROESSER:
    case GROESSER_GLEICH: {
      const bool truthy = code == GROESSER ? l > r : l >= r;
      if (!truthy) return FALSCH;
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
      return l.isLeer() || r.isLeer() ? UNBESTIMMT : WAHR;
    case UNGLEICH:
      return l != r ? ungleichEntscheidung(l, r) : FALSCH;
    case TOLERANZ_10:
      return toleranz(l, r, 10);
    case TOLERANZ_5:
      return toleranz(l, r, 5);
    case TOLERANZ_2:
      return toleranz(l, r, 2);
    case TOLERANZ_1:
      return toleranz(l, r, 1);
    default:
      throw std::runtime_error(unbekannterOperator(code));
  }
}

bool vergleicheDatum(int32_t code, const ptime& l, const ptime& r) {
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
      throw std::runtime_error(unbekannterOperator(code) + "\n");
  }
}

bool vergleicheString(int32_t code, const std::string& l,
                      const std::string& r) {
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
      throw std::runtime_error(unbekannterOperator(code) + "\n");
  }
}

}  // namespace velkarrules_46_0
