#ifndef KAVO_RULES_RUNTIME_RATIONAL_NUMBER_H_
#define KAVO_RULES_RUNTIME_RATIONAL_NUMBER_H_

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velkarrules_46_0 {

// Raised by RationalNumber::toInt64 for an invalid number.
class DivisionByZero : public std::runtime_error {
 public:
  explicit DivisionByZero(const std::string& message)
      : std::runtime_error(message) {}
};

// Exact fraction of two signed 64-bit integers: the number type of the rule
// runtime. A plain value (no heap data, no virtual operations).
//
// The sign is carried by the numerator; the denominator of every number built
// from a pair, from text or by an operation is positive. Numbers are kept
// reduced, except that a zero numerator keeps its denominator ("0,00" stays
// 0/100; comparisons still treat it as 0); a zero sum, difference, product
// or quotient is 0/1.
//
// Arithmetic never throws: overflow of the 64-bit range, division by zero or
// an invalid operand make the result invalid (`isWertUngueltig`), and an
// invalid number stays invalid through every later operation. Every
// comparison with an invalid operand is false, `!=` included. Only
// `toInt64` throws (DivisionByZero), and `runde`/`toString` throw
// std::runtime_error for a negative number of places.
class RationalNumber {
 public:
  // 0/1.
  constexpr RationalNumber() = default;
  // n/1. Integers convert implicitly, so every operation below also takes an
  // integer right operand and every comparison an integer on either side
  // (turned into n/1 first).
  constexpr RationalNumber(int32_t n) : zaehler_(n) {}
  constexpr RationalNumber(uint32_t n) : zaehler_(n) {}
  constexpr RationalNumber(int64_t n) : zaehler_(n) {}
  // zaehler/nenner, reduced; a negative nenner moves its sign to the
  // numerator. nenner 0 gives an invalid number (0/0 is the canonical one).
  RationalNumber(int32_t zaehler, int32_t nenner);
  // Decimal text: every digit is appended to the numerator; after the first
  // ',' or '.' every digit also multiplies the denominator by 10; a '-'
  // anywhere makes the number negative; every other byte is skipped; a text
  // without digits gives 0. A text whose digits do not fit the 64-bit
  // numerator or denominator gives an invalid number.
  explicit RationalNumber(std::string_view text);

  RationalNumber& operator+=(const RationalNumber& b);
  RationalNumber& operator-=(const RationalNumber& b);
  RationalNumber& operator*=(const RationalNumber& b);
  RationalNumber& operator/=(const RationalNumber& b);

  friend RationalNumber operator+(RationalNumber a, const RationalNumber& b) {
    return a += b;
  }
  friend RationalNumber operator-(RationalNumber a, const RationalNumber& b) {
    return a -= b;
  }
  friend RationalNumber operator*(RationalNumber a, const RationalNumber& b) {
    return a *= b;
  }
  friend RationalNumber operator/(RationalNumber a, const RationalNumber& b) {
    return a /= b;
  }
  // Free functions, so that an integer converts on either side alike (a
  // member `!=` would let `5 != invalid` fall back to a negated `==`).
  friend bool operator<(const RationalNumber& a, const RationalNumber& b);
  friend bool operator>(const RationalNumber& a, const RationalNumber& b) {
    return b < a;
  }
  friend bool operator==(const RationalNumber& a, const RationalNumber& b);
  friend bool operator!=(const RationalNumber& a, const RationalNumber& b);
  friend bool operator<=(const RationalNumber& a, const RationalNumber& b);
  friend bool operator>=(const RationalNumber& a, const RationalNumber& b);

  // Magnitude; invalid when the numerator is -2^63.
  RationalNumber abs() const;
  // Negated copy; invalid when the numerator is -2^63.
  RationalNumber negate() const;
  // Numerator and denominator exchanged, the sign on the numerator; invalid
  // for 0 and for a numerator of -2^63.
  RationalNumber reciprocal() const;

  // Divides numerator and denominator by their greatest common divisor.
  // Without `force` nothing happens once the number is marked reduced.
  void kuerzen(bool force);

  // The integer part, truncated toward zero. Throws DivisionByZero with a
  // dump of the fields for an invalid number.
  int64_t toInt64() const;

  // Rounded to `kommastellen` decimals: art 1 toward plus infinity, art 2
  // toward minus infinity, any other value half away from zero. An invalid
  // number is returned unchanged; a result or power of ten outside the
  // 64-bit range gives an invalid number. Throws std::runtime_error for a
  // negative `kommastellen`.
  RationalNumber runde(int32_t kommastellen, int32_t art) const;

  // Rounded as by `runde`, written with a decimal comma and exactly
  // `kommastellen` decimals ("-0,01", "3", "0,33"); "Ungueltiger Wert" for an
  // invalid number. Throws std::runtime_error for a negative `kommastellen`.
  std::string toString(int32_t kommastellen, int32_t art) const;
  // "Z" or "Z/N"; "Ungueltiger Wert" for an invalid number.
  std::string toString() const;

  int64_t getZaehler() const { return zaehler_; }
  int64_t getNenner() const { return nenner_; }
  bool isReduced() const { return reduced_; }
  bool isWertUngueltig() const { return wertUngueltig_; }
  // True when this or `b` is invalid.
  bool eitherInvalid(const RationalNumber& b) const {
    return wertUngueltig_ || b.wertUngueltig_;
  }

  // The number 0/1.
  static const RationalNumber ZERO;

 private:
  // this += b, or this -= b when `subtract`; invalid on overflow.
  RationalNumber& addScaled(const RationalNumber& b, bool subtract);
  struct Raw {};
  // Reduction of an operation's result (forced); a zero result becomes 0/1.
  void normalize();
  RationalNumber(Raw, int64_t zaehler, int64_t nenner, bool ungueltig)
      : zaehler_(zaehler), nenner_(nenner), wertUngueltig_(ungueltig) {}

  int64_t zaehler_ = 0;
  int64_t nenner_ = 1;
  bool reduced_ = true;
  bool wertUngueltig_ = false;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_RATIONAL_NUMBER_H_
