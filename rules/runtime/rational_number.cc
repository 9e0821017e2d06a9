#include "rules/runtime/rational_number.h"

#include <bit>
#include <limits>
#include <utility>

namespace velkarrules_46_0 {

namespace {

// Exact intermediate type: every product or sum of two 64-bit values fits.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UWide;

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

uint64_t magnitude(int64_t v) {
  return v < 0 ? uint64_t{0} - static_cast<uint64_t>(v)
               : static_cast<uint64_t>(v);
}

// Greatest common divisor of two magnitudes; 0 when either is 0. Stein's
// binary algorithm with a Euclidean remainder in each round: a numerator is
// often far larger than a denominator, and one division removes what binary
// steps would shift off bit by bit.
[[gnu::always_inline]] inline uint64_t gcd(uint64_t a, uint64_t b) {
  if (a == 0 || b == 0) return 0;
  const int shift = std::countr_zero(a | b);
  a >>= std::countr_zero(a);
  b >>= std::countr_zero(b);
  if (a < b) std::swap(a, b);
  while (b > 1) {
    a %= b;
    b -= a;
    if (a == 0) return b << shift;
    if (b == 0) return a << shift;
    a >>= std::countr_zero(a);
    b >>= std::countr_zero(b);
    if (a < b) std::swap(a, b);
  }
  return (b == 1 ? b : a) << shift;
}

bool inRange(Wide v) { return v >= kMin && v <= kMax; }

// Euclid's algorithm on 128-bit magnitudes, for the rare result of rounding
// that exceeds 64 bits before it is reduced. `b` must not be 0.
UWide gcdWide(UWide a, UWide b) {
  while (b != 0) {
    a %= b;
    std::swap(a, b);
  }
  return a;
}

// Divides both by their gcd when it is above 1; a zero leaves both as they
// are. `b` must not be negative.
[[gnu::always_inline]] inline void reduce(int64_t& a, int64_t& b) {
  const uint64_t g = gcd(magnitude(a), static_cast<uint64_t>(b));
  if (g > 1) {
    const auto sg = static_cast<int64_t>(g);  // g <= b <= kMax
    a /= sg;
    b /= sg;
  }
}

}  // namespace

// Built before the default-priority static objects of any translation unit.
__attribute__((init_priority(1000)))
const RationalNumber RationalNumber::ZERO;

RationalNumber::RationalNumber(int32_t zaehler, int32_t nenner)
    : zaehler_(zaehler), nenner_(nenner) {
  if (nenner_ == 0) {
    wertUngueltig_ = true;
    return;
  }
  if (nenner_ < 0) {
    zaehler_ = -zaehler_;  // 32-bit values: no overflow in 64 bits
    nenner_ = -nenner_;
  }
  reduced_ = false;
  kuerzen(true);
}

RationalNumber::RationalNumber(std::string_view text) {
  uint64_t z = 0;
  uint64_t n = 1;
  bool negativ = false;
  bool comma = false;
  bool overflowed = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (__builtin_mul_overflow(z, uint64_t{10}, &z) ||
          __builtin_add_overflow(z, static_cast<uint64_t>(c - '0'), &z)) {
        overflowed = true;
      }
      if (comma && __builtin_mul_overflow(n, uint64_t{10}, &n)) {
        overflowed = true;
      }
    } else if (c == ',' || c == '.') {
      comma = true;
    } else if (c == '-') {
      negativ = true;
    }
  }
  const uint64_t bound = negativ ? uint64_t{1} << 63 : uint64_t(kMax);
  if (overflowed || z > bound || n > uint64_t(kMax)) {
    zaehler_ = 0;
    nenner_ = 0;
    wertUngueltig_ = true;
    return;
  }
  zaehler_ =
      negativ ? static_cast<int64_t>(uint64_t{0} - z) : static_cast<int64_t>(z);
  nenner_ = static_cast<int64_t>(n);
  reduced_ = false;
  kuerzen(true);
}

void RationalNumber::normalize() {
  if (zaehler_ == 0) nenner_ = 1;
  kuerzen(true);
}

void RationalNumber::kuerzen(bool force) {
  if (reduced_ && !force) return;
  if (nenner_ != 1) reduce(zaehler_, nenner_);
  reduced_ = true;
}

RationalNumber& RationalNumber::operator+=(const RationalNumber& b) {
  return addScaled(b, false);
}

RationalNumber& RationalNumber::operator-=(const RationalNumber& b) {
  return addScaled(b, true);
}

RationalNumber& RationalNumber::addScaled(const RationalNumber& b,
                                          bool subtract) {
  if (eitherInvalid(b)) {
    wertUngueltig_ = true;
    return *this;
  }
  if (nenner_ == b.nenner_) {
    int64_t z;
    const bool overflow =
        subtract ? __builtin_sub_overflow(zaehler_, b.zaehler_, &z)
                 : __builtin_add_overflow(zaehler_, b.zaehler_, &z);
    if (overflow) {
      wertUngueltig_ = true;
      return *this;
    }
    zaehler_ = z;
    normalize();
    return *this;
  }
  const auto g = static_cast<int64_t>(
      gcd(static_cast<uint64_t>(nenner_), static_cast<uint64_t>(b.nenner_)));
  const int64_t n1 = nenner_ / g;
  const int64_t n2 = b.nenner_ / g;
  const Wide links = Wide(zaehler_) * n2;
  const Wide rechts = Wide(b.zaehler_) * n1;
  const Wide z = subtract ? links - rechts : links + rechts;
  const Wide n = Wide(n1) * b.nenner_;
  if (!inRange(z) || n > kMax) {
    wertUngueltig_ = true;
    return *this;
  }
  zaehler_ = static_cast<int64_t>(z);
  nenner_ = static_cast<int64_t>(n);
  normalize();
  return *this;
}

RationalNumber& RationalNumber::operator*=(const RationalNumber& b) {
  if (eitherInvalid(b)) {
    wertUngueltig_ = true;
    return *this;
  }
  // A zero factor gives 0/1, whatever the denominators (their product could
  // overflow although the result is exact).
  if (zaehler_ == 0 || b.zaehler_ == 0) {
    zaehler_ = 0;
    normalize();
    return *this;
  }
  // Every number is kept reduced (see kuerzen), so reducing the operands
  // first changes nothing.
  int64_t z1 = zaehler_;
  int64_t n1 = nenner_;
  int64_t z2 = b.zaehler_;
  int64_t n2 = b.nenner_;
  // Cross cancelling; with both inputs reduced the product is reduced too.
  if (n2 != 1) reduce(z1, n2);
  if (n1 != 1) reduce(z2, n1);
  int64_t z;
  int64_t n;
  if (__builtin_mul_overflow(z1, z2, &z) ||
      __builtin_mul_overflow(n1, n2, &n)) {
    wertUngueltig_ = true;
    return *this;
  }
  zaehler_ = z;
  nenner_ = n;
  reduced_ = true;
  return *this;
}

RationalNumber& RationalNumber::operator/=(const RationalNumber& b) {
  if (eitherInvalid(b) || b.zaehler_ == 0) {
    wertUngueltig_ = true;
    return *this;
  }
  if (zaehler_ == 0) {  // 0/1, as for a zero product
    normalize();
    return *this;
  }
  // Every number is kept reduced (see kuerzen), so reducing the operands
  // first changes nothing.
  int64_t z1 = zaehler_;
  int64_t n1 = nenner_;
  int64_t z2 = b.zaehler_;
  int64_t n2 = b.nenner_;
  if (z2 != 1) {
    const uint64_t g = gcd(magnitude(z1), magnitude(z2));
    if (g > uint64_t(kMax)) {
      // Both are -2^63.
      z1 = -1;
      z2 = -1;
    } else if (g > 1) {
      z1 /= static_cast<int64_t>(g);
      z2 /= static_cast<int64_t>(g);
    }
  }
  if (n1 != 1) reduce(n2, n1);
  // Exact in 128 bits, so that a quotient of -2^63 survives the sign moving
  // from the denominator to the numerator.
  Wide z = Wide(z1) * n2;
  Wide n = Wide(n1) * z2;
  if (n < 0) {
    z = -z;
    n = -n;
  }
  if (!inRange(z) || n > kMax) {
    wertUngueltig_ = true;
    return *this;
  }
  // Cross cancelled reduced operands give a reduced quotient.
  zaehler_ = static_cast<int64_t>(z);
  nenner_ = static_cast<int64_t>(n);
  reduced_ = true;
  return *this;
}

bool operator<(const RationalNumber& a, const RationalNumber& b) {
  if (a.eitherInvalid(b) || &a == &b) return false;
  if (a.nenner_ == b.nenner_) return a.zaehler_ < b.zaehler_;
  // Cross multiplication with positive denominators, exact in 128 bits.
  return Wide(a.zaehler_) * b.nenner_ < Wide(b.zaehler_) * a.nenner_;
}

bool operator==(const RationalNumber& a, const RationalNumber& b) {
  if (a.eitherInvalid(b)) return false;
  return !(a < b) && !(b < a);
}

bool operator!=(const RationalNumber& a, const RationalNumber& b) {
  if (a.eitherInvalid(b)) return false;
  return !(a == b);
}

bool operator<=(const RationalNumber& a, const RationalNumber& b) {
  if (a.eitherInvalid(b)) return false;
  return !(a > b);
}

bool operator>=(const RationalNumber& a, const RationalNumber& b) {
  if (a.eitherInvalid(b)) return false;
  return !(a < b);
}

RationalNumber RationalNumber::abs() const {
  RationalNumber r = *this;
  if (r.zaehler_ == kMin) {
    r.wertUngueltig_ = true;
  } else if (r.zaehler_ < 0) {
    r.zaehler_ = -r.zaehler_;
  }
  return r;
}

RationalNumber RationalNumber::negate() const {
  RationalNumber r = *this;
  if (r.zaehler_ == kMin) {
    r.wertUngueltig_ = true;
  } else {
    r.zaehler_ = -r.zaehler_;
  }
  return r;
}

RationalNumber RationalNumber::reciprocal() const {
  RationalNumber r = *this;
  if (zaehler_ == kMin || nenner_ == kMin) {
    r.wertUngueltig_ = true;
    return r;
  }
  r.zaehler_ = nenner_;
  r.nenner_ = zaehler_;
  if (r.nenner_ < 0) {
    r.zaehler_ = -r.zaehler_;
    r.nenner_ = -r.nenner_;
  }
  if (r.nenner_ == 0) r.wertUngueltig_ = true;
  return r;
}

int64_t RationalNumber::toInt64() const {
  if (wertUngueltig_ || nenner_ == 0) {
    throw DivisionByZero(
        "In Class RationalNumber. [Zaehler=" + std::to_string(zaehler_) +
        ", Nenner=" + std::to_string(nenner_) +
        ", Gekuerzt=" + (reduced_ ? "1" : "0") +
        ", WertUngueltig=" + (wertUngueltig_ ? "1" : "0") + "]");
  }
  return zaehler_ / nenner_;
}

RationalNumber RationalNumber::runde(int32_t kommastellen, int32_t art) const {
  if (kommastellen < 0) {
    throw std::runtime_error(
        "Fehlerhafter Aufruf: die Methode RationalNumber::runde darf nicht "
        "mit einem negativen Wert fuer 'kommastellen' aufgerufen werden.");
  }
  if (wertUngueltig_ || nenner_ == 0) return *this;
  const RationalNumber ungueltig(Raw{}, zaehler_, nenner_, true);
  // |Z| * 10^kommastellen is formed in 128 bits; only the reduced result
  // has to fit in 64.
  UWide p = 1;
  for (int32_t i = 0; i < kommastellen; ++i) {
    if (__builtin_mul_overflow(p, UWide{10}, &p)) return ungueltig;
  }
  UWide mp;
  if (__builtin_mul_overflow(UWide(magnitude(zaehler_)), p, &mp)) {
    return ungueltig;
  }
  const bool negativ = zaehler_ < 0;
  const auto nenner = static_cast<uint64_t>(nenner_);
  UWide q = mp / nenner;
  const UWide r = mp % nenner;
  bool aufrunden;
  switch (art) {
    case 1:
      aufrunden = !negativ && r != 0;
      break;
    case 2:
      aufrunden = negativ && r != 0;
      break;
    default:
      // The dropped fraction r / (N * P) is at least half a unit of the last
      // place.
      aufrunden = 2 * r >= nenner;
      break;
  }
  if (aufrunden) ++q;
  const UWide bound = negativ ? UWide(uint64_t{1} << 63) : UWide(kMax);
  if (q > bound || p > UWide(kMax)) {
    // A zero stays 0/P as long as P fits; beyond that it is 0/1.
    const UWide g = q == 0 ? p : gcdWide(q, p);
    q /= g;
    p /= g;
    if (q > bound || p > UWide(kMax)) return ungueltig;
  }
  const auto qu = static_cast<uint64_t>(q);
  int64_t z = negativ ? static_cast<int64_t>(uint64_t{0} - qu)
                      : static_cast<int64_t>(qu);
  int64_t n = static_cast<int64_t>(p);
  if (n != 1) reduce(z, n);
  return RationalNumber(Raw{}, z, n, false);
}

std::string RationalNumber::toString(int32_t kommastellen, int32_t art) const {
  if (kommastellen < 0) {
    throw std::runtime_error(
        "Fehlerhafter Aufruf: die Methode RationalNumber::toString darf "
        "nicht mit einem negativen Wert fuer 'kommastellen' aufgerufen "
        "werden.");
  }
  if (wertUngueltig_ || nenner_ == 0) return "Ungueltiger Wert";
  const RationalNumber r = runde(kommastellen, art);
  if (r.wertUngueltig_ || r.nenner_ <= 0) return "Ungueltiger Wert";
  const uint64_t m = magnitude(r.zaehler_);
  const auto n = static_cast<uint64_t>(r.nenner_);
  std::string s;
  if (r.zaehler_ < 0) s += '-';
  s += std::to_string(m / n);
  if (kommastellen > 0) {
    s += ',';
    uint64_t rest = m % n;
    for (int32_t i = 0; i < kommastellen; ++i) {
      const UWide tenfold = UWide(rest) * 10;
      s += static_cast<char>('0' + static_cast<int>(tenfold / n));
      rest = static_cast<uint64_t>(tenfold % n);
    }
  }
  return s;
}

std::string RationalNumber::toString() const {
  if (wertUngueltig_ || nenner_ == 0) return "Ungueltiger Wert";
  std::string s = std::to_string(zaehler_);
  if (nenner_ != 1) s += "/" + std::to_string(nenner_);
  return s;
}

}  // namespace velkarrules_46_0
