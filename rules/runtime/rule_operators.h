#ifndef KAVO_RULES_RUNTIME_RULE_OPERATORS_H_
#define KAVO_RULES_RUNTIME_RULE_OPERATORS_H_

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <string>

#include "rules/runtime/valid_type.h"
#include "rules/runtime/vyt_values.h"

namespace velkarrules_46_0 {

// Operator codes that generated rules pass to every comparison. Codes 6, 7
// and all others are not defined.
enum Vergleichsoperator : int32_t {
  GROESSER = 0,
  UNGLEICH = 1,
  KLEINER = 2,
  GLEICH = 3,
  GROESSER_GLEICH = 4,
  KLEINER_GLEICH = 5,
  TOLERANZ_10 = 8,  // numbers only: the values differ by more than 10
  TOLERANZ_5 = 9,
  TOLERANZ_2 = 10,
  TOLERANZ_1 = 11,
};

// Unit codes of the date operators; every other value means seconds.
enum Zeiteinheit : int32_t {
  YEARS = 1,
  MONTHS = 2,
  DAYS = 5,
  HOURS = 11,
  MINUTES = 12,
  SECONDS = 13,
};

// `datum` moved by the integer part of `count` units. Not evaluable date or
// number: VYTDate::NICHT_AUSWERTBAR. `leer` = the date's `leer` or either
// uncertainty flag of the number. No date value, an invalid number or a
// result outside the calendar's range: not-a-date-time. Years keep the day
// of month (a month's last day stays a last day); months keep the day of
// month or clamp it to the end of a shorter month (28 February + 1 month =
// 28 March).
VYTDate addiereZuDatum(const VYTDate& datum, const VYTRationalNumber& count,
                       int32_t unit);

// `second` minus `first` in whole units (years and months: the largest k
// with first + k units not after second, mirrored when second is earlier;
// smaller units: elapsed time truncated toward zero). A not evaluable date
// gives VYTRationalNumber::NICHT_AUSWERTBAR; a missing date value gives 0.
// Both uncertainty flags are set when either date is `leer`.
VYTRationalNumber datumsDifferenz(const VYTDate& first, const VYTDate& second,
                                  int32_t unit);

// One part of a date by unit (year, month 1-12, day of month, hour, minute,
// second). Not evaluable: VYTRationalNumber::NICHT_AUSWERTBAR; no value: 0.
// Both uncertainty flags are the date's `leer`.
VYTRationalNumber datumsAnteil(const VYTDate& datum, int32_t unit);

// Three-valued comparison of two numbers by operator code. An invalid or
// not evaluable operand gives FALSCH (checked first); a false comparison gives
// FALSCH; a true one gives UNBESTIMMT when an uncertainty flag could turn it,
// else WAHR. An undefined code throws std::runtime_error "Fehlerhafte
// Codeerzeugung: Unbekannter Vergleichsoperator <code>".
ValidType vergleicheZahl(int32_t code, const VYTRationalNumber& links,
                         const VYTRationalNumber& rechts);

// Comparison of two instants by code 0-5; false when either is
// not-a-date-time (checked first). Other codes throw std::runtime_error.
bool vergleicheDatum(int32_t code, const boost::posix_time::ptime& links,
                     const boost::posix_time::ptime& rechts);

// Byte-wise text comparison, codes 1 (!=) and 3 (==) only; false when either
// text is empty (checked first). Other codes throw std::runtime_error.
bool vergleicheString(int32_t code, const std::string& links,
                      const std::string& rechts);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_RULE_OPERATORS_H_
