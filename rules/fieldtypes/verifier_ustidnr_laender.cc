/*
 * Checks VAT identification numbers by the rule of their country. findUstIdNrValidator picks an
 * object by prefix from a map built once, and its istGueltig receives the text behind the prefix.
 * A rule tests length and shape, turns the text into digits or numbers with ziffern and asNumber,
 * and compares the check characters with a value computed from the rest, often through weighted,
 * luhn or tensRemainder. An empty digit vector or an unset number is treated as text that is not
 * numeric, so those tests have to stay ahead of any indexing.
 */
#include "rules/fieldtypes/verifier_ustidnr_laender.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "rules/fieldtypes/datum.h"
#include "rules/fieldtypes/verifier_digits.h"

namespace velkarrules_46_0 {

namespace {

using verifier::asNumber;
using verifier::ziffern;
using Ziffern = std::vector<int32_t>;

// Sum of d[i]·w[i] over the weights given.
int64_t weighted(const Ziffern& d, std::initializer_list<int32_t> weights) {
  // d is indexed without a bounds check, so callers must first ensure at least as many digits as
  // weights. Digits beyond the weights, usually the check digit, stay out of the sum.
  int64_t summe = 0;
  size_t i = 0;
  for (int32_t w : weights) summe += int64_t{d[i++]} * w;
  return summe;
}

// The digit sum of 2x for a digit x.
int32_t doppelt(int32_t x) { return (2 * x) % 10 + x / 5; }

// Luhn sum over d[0..anzahl): positions of parity `doubled` go through
// doppelt, the others count as they are.
int64_t luhn(const Ziffern& d, size_t anzahl, size_t doubled) {
  // With doubled 0 the first, third, fifth digit and so on go through doppelt, with 1 the second,
  // fourth and so on.
  int64_t summe = 0;
  for (size_t i = 0; i < anzahl; ++i) {
    summe += i % 2 == doubled ? doppelt(d[i]) : d[i];
  }
  return summe;
}

// The digit that lifts summe to a multiple of ten: 33 gives 7. The outer modulo turns the 10 that
// arises for 40 into 0.
int32_t tensRemainder(int64_t summe) {
  return static_cast<int32_t>((10 - summe % 10) % 10);
}

// Whether the two-digit texts form a valid date of `format` ("yyMMdd",
// "ddMMyy"); a month outside 0 to 99 is invalid.
bool dateValid(const std::string& erste, int32_t monat,
               const std::string& letzte, const char* format) {
  // Callers subtract offsets from the coded month, so it can arrive negative, as 13 - 50 = -37.
  // The bound keeps it to two digit characters; 0 and 13 to 99 go on to istGueltigesDatum.
  if (monat < 0 || monat > 99) return false;
  std::string text = erste;
  text += static_cast<char>('0' + monat / 10);
  text += static_cast<char>('0' + monat % 10);
  text += letzte;
  return istGueltigesDatum(text, format);
}

// Holds the prefix under which buildValidators files the object. Being a constructor argument, it
// lets one class serve two prefixes, as BritannienValidator does.
class ValidatorWithKey : public IUstIdNrValidator,
                            public UstIdNrValidatorBase {
 public:
  explicit ValidatorWithKey(std::string kennung)
      : kennung_(std::move(kennung)) {}
  std::string getLaenderkennung() const override { return kennung_; }

 private:
  std::string kennung_;
};

// U and eight digits. The second, fourth and sixth digit go through doppelt and a constant 4 joins
// the sum: U13585627 gives 1+6+5+7+5+3+2+4 = 33, so the last digit must be 7.
class AustriaValidator : public ValidatorWithKey {
 public:
  AustriaValidator() : ValidatorWithKey("AT") {}
  bool istGueltig(const std::string& n) const override {
    if (n.size() != 9 || n[0] != 'U') return false;
    const Ziffern d = ziffern(n.substr(1));
    if (d.empty()) return false;
    const int64_t s = d[0] + doppelt(d[1]) + d[2] + doppelt(d[3]) + d[4] +
                      doppelt(d[5]) + d[6] + 4;
    return d[7] == tensRemainder(s);
  }
};

// The last two digits are 97 minus the remainder of the first eight, hence 01 to 97 and never 00.
// In 0428759497 the front 4287594 is divisible by 97, so the check is 97.
class BelgienValidator : public ValidatorWithKey {
 public:
  BelgienValidator() : ValidatorWithKey("BE") {}
  bool istGueltig(const std::string& n) const override {
    if (n.size() != 10 || (n[0] != '0' && n[0] != '1')) return false;
    const auto front = asNumber(n.substr(0, 8));
    const auto back = asNumber(n.substr(8));
    return front && back && *back == 97 - *front % 97;
  }
};

// Takes three lengths: five characters with GD below 500 or HA from 500, nine digits, or twelve,
// where a three-digit branch other than 000 follows the nine.
class BritannienValidator : public ValidatorWithKey {
 public:
  explicit BritannienValidator(std::string kennung)
      : ValidatorWithKey(std::move(kennung)) {}
  bool istGueltig(const std::string& n) const override {
    if (n.size() == 5) {
      const auto a = asNumber(n.substr(2));
      if (!a) return false;
      return (n.compare(0, 2, "GD") == 0 && *a < 500) ||
             (n.compare(0, 2, "HA") == 0 && *a >= 500 && *a <= 999);
    }
    if (n.size() == 12) {
      const auto branch = asNumber(n.substr(9));
      return branch && *branch != 0 && nineDigits(n.substr(0, 9));
    }
    return n.size() == 9 && nineDigits(n);
  }

 private:
  static bool nineDigits(const std::string& n) {
    const auto zahl = asNumber(n);
    if (!zahl || *zahl == 0) return false;
    const Ziffern d = ziffern(n);
    // Weights 10 and 1 make the last two digits count as one number that completes the sum to a
    // multiple of 97: 980780684 gives 72+56+0+35+32+0+12+80+4 = 291 = 3·97.
    const int64_t s = weighted(d, {8, 7, 6, 5, 4, 3, 2, 10, 1});
    const int64_t c = *asNumber(n.substr(0, 7));
    if (s % 97 == 0) {
      return !((c >= 100000 && c <= 999999) || (c >= 9490001 && c <= 9700000) ||
               (c >= 9990001 && c <= 9999999));
    }
    // The second scheme shifts the sum by 55, so 42 or 139 fits here. Each scheme bars its own
    // ranges of the first seven digits, and no sum can satisfy both.
    if ((s + 55) % 97 == 0) return !(c >= 1 && c <= 1000000);
    return false;
  }
};

class BulgarienValidator : public ValidatorWithKey {
 public:
  BulgarienValidator() : ValidatorWithKey("BG") {}
  bool istGueltig(const std::string& n) const override {
    const Ziffern d = ziffern(n);
    if (d.empty()) return false;
    if (d.size() == 9) {
      // 175074752 sums to 178, remainder 2, which is the last digit. Remainder 10 is no digit, so
      // a second set of weights decides then, and a second 10 becomes 0.
      const int64_t r = weighted(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 11;
      if (r != 10) return d[8] == r;
      const int64_t r2 = weighted(d, {3, 4, 5, 6, 7, 8, 9, 10}) % 11;
      return d[8] == (r2 == 10 ? 0 : r2);
    }
    if (d.size() != 10) return false;
    // Ten digits are valid as soon as one of the three schemes accepts them.
    return person(n, d) || auslaender(d) || sonstige(d);
  }

 private:
  static bool person(const std::string& n, const Ziffern& d) {
    const int32_t m = 10 * d[2] + d[3];
    if (m < 1 || (m >= 13 && m <= 20) || (m >= 33 && m <= 40) || m > 52) {
      return false;
    }
    // The test above leaves 1 to 12, 21 to 32 and 41 to 52, which all fold onto 1 to 12:
    // 7523169263 carries 23, hence (23-21)%20+1 = 3, and the date read is 75-03-16.
    const int32_t monat = m <= 12 ? m : (m - 21) % 20 + 1;
    if (!dateValid(n.substr(0, 2), monat, n.substr(4, 2), "yyMMdd")) {
      return false;
    }
    const int64_t r = weighted(d, {2, 4, 8, 5, 10, 9, 7, 3, 6}) % 11;
    return d[9] == (r == 10 ? 0 : r);
  }
  static bool auslaender(const Ziffern& d) {
    // The last digit of the sum is itself the check digit, without a complement as in sonstige.
    return d[9] == weighted(d, {21, 19, 17, 13, 11, 9, 7, 3, 1}) % 10;
  }
  static bool sonstige(const Ziffern& d) {
    const int64_t r = weighted(d, {4, 3, 2, 7, 6, 5, 4, 3, 2}) % 11;
    // Remainder 1 would call for the check digit 10, so no number can have it.
    if (r == 1) return false;
    return d[9] == (r == 0 ? 0 : 11 - r);
  }
};

// The check digit takes part with weight 1 and must bring the sum to a multiple of 11: 13585628
// gives 143 = 13·11.
class DaenemarkValidator : public ValidatorWithKey {
 public:
  DaenemarkValidator() : ValidatorWithKey("DK") {}
  bool istGueltig(const std::string& n) const override {
    const Ziffern d = ziffern(n);
    if (d.size() != 8 || d[0] == 0) return false;
    return weighted(d, {2, 7, 6, 5, 4, 3, 2, 1}) % 11 == 0;
  }
};

class DeutschlandValidator : public ValidatorWithKey {
 public:
  DeutschlandValidator() : ValidatorWithKey("DE") {}
  bool istGueltig(const std::string& n) const override {
    const Ziffern d = ziffern(n);
    if (d.size() != 9 || d[0] == 0) return false;
    return verifier::endsWithMod11_10CheckDigit(d);
  }
};

// Nine digits starting with 10. For 100931558 the first eight sum to 102, and 8 is missing to 110.
class EstlandValidator : public ValidatorWithKey {
 public:
  EstlandValidator() : ValidatorWithKey("EE") {}
  bool istGueltig(const std::string& n) const override {
    const Ziffern d = ziffern(n);
    if (d.size() != 9 || d[0] != 1 || d[1] != 0) return false;
    return d[8] == tensRemainder(weighted(d, {3, 7, 1, 3, 7, 1, 3, 7}));
  }
};

// The check digit completes the sum to a multiple of 11. 20774740 sums to 187 = 17·11, so it ends
// in 0; remainder 1 would need the digit 10 and is rejected.
class FinnlandValidator : public ValidatorWithKey {
 public:
  FinnlandValidator() : ValidatorWithKey("FI") {}
  bool istGueltig(const std::string& n) const override {
    const Ziffern d = ziffern(n);
    if (d.size() != 8) return false;
    const int64_t r = weighted(d, {7, 9, 10, 5, 8, 4, 2}) % 11;
    if (r == 1) return false;
    return d[7] == (r == 0 ? 0 : 11 - r);
  }
};

class FrankreichValidator : public ValidatorWithKey {
 public:
  FrankreichValidator() : ValidatorWithKey("FR") {}
  bool istGueltig(const std::string& n) const override {
    if (n.size() != 11) return false;
    const auto siren = asNumber(n.substr(2));
    if (!siren) return false;
    // A two-digit key is tested first: for 40303265045 the last nine digits leave 74 modulo 97,
    // and (7400+12) % 97 = 40. A numeric key that fails here is turned away below, where the
    // letter forms begin.
    if (const auto schluessel = asNumber(n.substr(0, 2))) {
      if (*schluessel == (100 * *siren + 12) % 97) return true;
    }
    const int32_t a = charValue(n[0]);
    const int32_t b = charValue(n[1]);
    if (a < 0 || b < 0) return false;
    int64_t s;
    // Both formulas number the keys without overlap: a digit followed by a letter runs from 0A = 0
    // to 9Z = 239, and a leading letter starts at A0 = 34·10+0-100 = 240.
    if (istZiffer(n[0])) {
      if (istZiffer(n[1])) return false;
      s = 24 * a + b - 10;
    } else {
      s = 34 * a + b - 100;
    }
    // Key A0 has s = 240, remainder 9 and quotient 21, so the nine digits plus 22 must leave 9
    // modulo 11.
    return s % 11 == (*siren + s / 11 + 1) % 11;
  }

 private:
  // 0-9, A-H 10-17, J-N 18-22, P-Z 23-33; -1 for I, O and the rest.
  static int32_t charValue(char c) {
    if (istZiffer(c)) return c - '0';
    if (c >= 'A' && c <= 'H') return c - 'A' + 10;
    if (c >= 'J' && c <= 'N') return c - 'J' + 18;
    if (c >= 'P' && c <= 'Z') return c - 'P' + 23;
    return -1;
  }
};

// Weights are powers of two. 094259216 sums to 1634, remainder 6, the last digit; the final modulo
// 10 turns a remainder of 10 into 0.
class GriechenlandValidator : public ValidatorWithKey {
 public:
  GriechenlandValidator() : ValidatorWithKey("EL") {}
  bool istGueltig(const std::string& n) const override {
    const Ziffern d = ziffern(n);
    if (d.size() != 9) return false;
    const int64_t s = weighted(d, {256, 128, 64, 32, 16, 8, 4, 2});
    return d[8] == s % 11 % 10;
  }
};

class IrlandValidator : public ValidatorWithKey {
 public:
  IrlandValidator() : ValidatorWithKey("IE") {}
  bool istGueltig(const std::string& n) const override {
    if (n.size() == 8 && istGrossbuchstabe(n[1])) {
      // In the form with a letter in second place the leading digit moves to the end behind a 0:
      // 8Z49289F is summed as 0492898, giving 167, remainder 6, which is F.
      const Ziffern d = ziffern(std::string("0") + n.substr(2, 5) + n[0]);
      return !d.empty() &&
             weighted(d, {8, 7, 6, 5, 4, 3, 2}) % 23 == letterValue(n[7]);
    }
    if (n.size() == 8 && istZiffer(n[1])) {
      const Ziffern d = ziffern(n.substr(0, 7));
      return !d.empty() &&
             weighted(d, {8, 7, 6, 5, 4, 3, 2}) % 23 == letterValue(n[7]);
    }
    if (n.size() == 9 && n[8] >= 'A' && n[8] <= 'I') {
      const Ziffern d = ziffern(n.substr(0, 7));
      if (d.empty()) return false;
      const int64_t s =
          weighted(d, {8, 7, 6, 5, 4, 3, 2}) + 9 * (n[8] - 'A' + 1);
      return s % 23 == letterValue(n[7]);
    }
    return false;
  }

 private:
  // A-V 1-22, W 0, anything else -1.
  static int32_t letterValue(char c) {
    // W as 0 gives each remainder from 0 to 22 a letter, while -1 equals no remainder and so
    // rejects the number.
    if (c >= 'A' && c <= 'V') return c - 'A' + 1;
    return c == 'W' ? 0 : -1;
  }
};

class ItalienValidator : public ValidatorWithKey {
 public:
  ItalienValidator() : ValidatorWithKey("IT") {}
  bool istGueltig(const std::string& n) const override {
    if (n.size() != 11) return false;
    // Digits eight to ten hold an office code that must be 1 to 100 or one of the four listed
    // values; 00743110157 carries 015. Its Luhn sum over ten digits is 23, so it ends in 7.
    const auto amt = asNumber(n.substr(7, 3));
    if (!amt || !((*amt >= 1 && *amt <= 100) || *amt == 120 || *amt == 121 ||
                  *amt == 888 || *amt == 999)) {
      return false;
    }
    const Ziffern d = ziffern(n);
    return !d.empty() && d[10] == tensRemainder(luhn(d, 10, 1));
  }
};

// Uses the same check routine as DeutschlandValidator, but over eleven digits and with a leading 0
// allowed.
class KroatienValidator : public ValidatorWithKey {
 public:
  KroatienValidator() : ValidatorWithKey("HR") {}
  bool istGueltig(const std::string& n) const override {
    const Ziffern d = ziffern(n);
    if (d.size() != 11) return false;
    return verifier::endsWithMod11_10CheckDigit(d);
  }
};

class LettlandValidator : public ValidatorWithKey {
 public:
  LettlandValidator() : ValidatorWithKey("LV") {}
  bool istGueltig(const std::string& n) const override {
    const Ziffern d = ziffern(n);
    if (d.size() != 11) return false;
    const int64_t r = weighted(d, {9, 1, 4, 8, 3, 10, 2, 5, 7, 6}) % 11;
    // The check digit is 3 - r for remainders 0 to 3 and 14 - r for 5 to 10; 4 would need 10 and
    // has none. 40003521600 sums to 146, remainder 3, so it ends in 0.
    if (r != 4 && (d[10] == 3 - r || d[10] == 14 - r)) return true;
    // Numbers that do not fit the sum are accepted when their first six digits form a date.
    return istGueltigesDatum(n.substr(0, 6), "ddMMyy");
  }
};

class LitauenValidator : public ValidatorWithKey {
 public:
  LitauenValidator() : ValidatorWithKey("LT") {}
  bool istGueltig(const std::string& n) const override {
    const Ziffern d = ziffern(n);
    if (d.size() == 9) {
      // The digit before the check digit must be 1 in both lengths.
      if (d[7] != 1) return false;
      // 119511515 sums to 104, remainder 5, its last digit. A first remainder of 10 equals no
      // digit, which leaves the second weights to decide; their modulo 10 turns 10 into 0.
      return d[8] == weighted(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 11 ||
             d[8] == weighted(d, {3, 4, 5, 6, 7, 8, 9, 1}) % 11 % 10;
    }
    if (d.size() == 12) {
      if (d[10] != 1) return false;
      return d[11] == weighted(d, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}) % 11 ||
             d[11] == weighted(d, {3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4}) % 11 % 10;
    }
    return false;
  }
};

// The last two digits are the remainder of the first six modulo 89: 263752 leaves 45 in 26375245.
class LuxemburgValidator : public ValidatorWithKey {
 public:
  LuxemburgValidator() : ValidatorWithKey("LU") {}
  bool istGueltig(const std::string& n) const override {
    if (n.size() != 8) return false;
    const auto front = asNumber(n.substr(0, 6));
    const auto back = asNumber(n.substr(6));
    return front && back && *front % 89 == *back;
  }
};

class MaltaValidator : public ValidatorWithKey {
 public:
  MaltaValidator() : ValidatorWithKey("MT") {}
  bool istGueltig(const std::string& n) const override {
    if (n.size() != 8) return false;
    const auto front = asNumber(n.substr(0, 6));
    const auto b = asNumber(n.substr(6));
    if (!front || !b || *front < 100001) return false;
    // Only the first six digits are weighted. 11679112 sums to 173, remainder 25, so the last two
    // digits are 37-25 = 12; they range from 01 to 37.
    const int64_t s = weighted(ziffern(n), {3, 4, 6, 7, 8, 9});
    return *b == 37 - s % 37;
  }
};

class NiederlandeValidator : public ValidatorWithKey {
 public:
  NiederlandeValidator() : ValidatorWithKey("NL") {}
  bool istGueltig(const std::string& n) const override {
    if (n.size() != 12) return false;
    const auto branch = asNumber(n.substr(10));
    if (!branch || *branch == 0) return false;
    // Check digits formed as 98 minus a remainder modulo 97 lie between 2 and 98, so other endings
    // can pass by the first rule only.
    const bool mod97Possible = *branch >= 2 && *branch <= 98;
    const Ziffern d = ziffern(n.substr(0, 9));
    if (!d.empty()) {
      // 004495445B01 sums to 137, remainder 5, the ninth digit. The first rule needs nine digits
      // and a B; a number that misses it can still pass by the second.
      const int64_t r = weighted(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
      if (r == d[8] && r != 10 && n[9] == 'B') return true;
    }
    // The prefix belongs to the checked text, so it is put back in front; N counts as 23 and L as
    // 21.
    return mod97Possible && mod97Rest("NL" + n) == 1;
  }

 private:
  // Remainder modulo 97 of the digit form; -1 when a character has none.
  static int32_t mod97Rest(const std::string& text) {
    std::string digitText;
    for (char c : text) {
      if (istZiffer(c)) {
        digitText += c;
      } else if (istGrossbuchstabe(c)) {
        digitText += std::to_string(c - 'A' + 10);
      } else if (c == '+') {
        digitText += "36";
      } else if (c == '*') {
        digitText += "37";
      } else {
        return -1;
      }
    }
    int32_t rest = 0;
    // Taking the remainder after each digit keeps the value at 96·10+9 = 969 or less, whatever the
    // length of the expanded text.
    for (char c : digitText) rest = (rest * 10 + (c - '0')) % 97;
    return rest;
  }
};

// The remainder is itself the check digit: 8567346215 sums to 203, remainder 5. Remainder 10 has
// no digit and is invalid.
class PolenValidator : public ValidatorWithKey {
 public:
  PolenValidator() : ValidatorWithKey("PL") {}
  bool istGueltig(const std::string& n) const override {
    const Ziffern d = ziffern(n);
    if (d.size() != 10) return false;
    const int64_t r = weighted(d, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11;
    return r != 10 && r == d[9];
  }
};

class PortugalValidator : public ValidatorWithKey {
 public:
  PortugalValidator() : ValidatorWithKey("PT") {}
  bool istGueltig(const std::string& n) const override {
    const Ziffern d = ziffern(n);
    if (d.size() != 9) return false;
    const int64_t r = weighted(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    // Remainders 0 and 1 would give 11 and 10, so both become 0. 501964843 sums to 184, remainder
    // 8, and ends in 3.
    return d[8] == (r <= 1 ? 0 : 11 - r);
  }
};

class RumaenienValidator : public ValidatorWithKey {
 public:
  RumaenienValidator() : ValidatorWithKey("RO") {}
  bool istGueltig(const std::string& n) const override {
    if (n.size() < 5 || n.size() > 10) return false;
    // Zeros in front align short numbers with the weights. The length test must come first, as the
    // unsigned subtraction would wrap beyond ten characters. 18547290 becomes 0018547290 with sum
    // 111, and 1110 % 11 = 10 is written as 0.
    const Ziffern d = ziffern(std::string(10 - n.size(), '0') + n);
    if (d.empty()) return false;
    const int64_t s = weighted(d, {7, 5, 3, 2, 1, 7, 5, 3, 2});
    const int64_t r = 10 * s % 11;
    return d[9] == (r == 10 ? 0 : r);
  }
};

// Ten digits with a Luhn check digit, then 01. In 556188840401 the first nine digits sum to 36, so
// the tenth is 4.
class SchwedenValidator : public ValidatorWithKey {
 public:
  SchwedenValidator() : ValidatorWithKey("SE") {}
  bool istGueltig(const std::string& n) const override {
    if (n.size() != 12) return false;
    const Ziffern d = ziffern(n.substr(0, 10));
    const auto ende = asNumber(n.substr(10));
    return !d.empty() && d[9] == tensRemainder(luhn(d, 9, 0)) && ende &&
           *ende == 1;
  }
};

class SlowakeiValidator : public ValidatorWithKey {
 public:
  SlowakeiValidator() : ValidatorWithKey("SK") {}
  bool istGueltig(const std::string& n) const override {
    if (n.size() != 10 ||
        std::string_view("234789").find(n[2]) == std::string_view::npos) {
      return false;
    }
    const auto zahl = asNumber(n);
    // The lower bound excludes a leading 0. The whole number, check digit included, must be
    // divisible by 11.
    return zahl && *zahl >= 1000000000 && *zahl % 11 == 0;
  }
};

class SlowenienValidator : public ValidatorWithKey {
 public:
  SlowenienValidator() : ValidatorWithKey("SI") {}
  bool istGueltig(const std::string& n) const override {
    const Ziffern d = ziffern(n);
    if (d.size() != 8 || d[0] == 0) return false;
    const int64_t r = weighted(d, {8, 7, 6, 5, 4, 3, 2}) % 11;
    // Remainder 1 would give 10 and is written as 0, while remainder 0 is invalid. 50223054 sums
    // to 84, remainder 7, and ends in 4.
    if (r == 1) return d[7] == 0;
    if (r == 0) return false;
    return d[7] == 11 - r;
  }
};

class SpanienValidator : public ValidatorWithKey {
 public:
  SpanienValidator() : ValidatorWithKey("ES") {}
  bool istGueltig(const std::string& n) const override {
    if (n.size() != 9) return false;
    const Ziffern middle = ziffern(n.substr(1, 7));
    if (middle.empty()) return false;
    const char f = n[0];
    const char l = n[8];
    const bool legalEntity = (f >= 'A' && f <= 'H');
    if (istGrossbuchstabe(l)) {
      if (legalEntity ||
          std::string_view("NPQRSW").find(f) != std::string_view::npos) {
        // c runs from 1 to 10, so the letter lies between A and J; a sum of 25 gives 5 and E.
        const int64_t c = 10 - luhn(middle, 7, 0) % 10;
        return l == 'A' + c - 1;
      }
      if (istZiffer(f) ||
          std::string_view("KLMXYZ").find(f) != std::string_view::npos) {
        std::string numberText = n.substr(1, 7);
        // A leading digit is part of the number, whereas Y and Z stand for a leading 1 and 2; the
        // other letters add nothing. X2482300W therefore checks 2482300, which leaves 2 modulo 23
        // and selects W.
        if (istZiffer(f)) numberText = n.substr(0, 8);
        if (f == 'Y') numberText = "1" + numberText;
        if (f == 'Z') numberText = "2" + numberText;
        static constexpr std::string_view kBuchstaben =
            "TRWAGMYFPDXBNJZSQVHLCKE";
        return l == kBuchstaben[*asNumber(numberText) % 23];
      }
      return false;
    }
    // A to H may end in either a letter or a digit. A28015865 has the Luhn sum 25, so its digit is
    // 5.
    if (istZiffer(l) && (legalEntity || f == 'J' || f == 'U' || f == 'V')) {
      return l - '0' == tensRemainder(luhn(middle, 7, 0));
    }
    return false;
  }
};

class TschechienValidator : public ValidatorWithKey {
 public:
  TschechienValidator() : ValidatorWithKey("CZ") {}
  bool istGueltig(const std::string& n) const override {
    if (n.size() == 8) {
      const Ziffern d = ziffern(n);
      if (d.empty() || d[0] == 9) return false;
      const int64_t s = weighted(d, {8, 7, 6, 5, 4, 3, 2});
      // Remainder 0 gives 11 and so 1, remainder 1 gives 10 and so 0. 25123891 sums to 121,
      // remainder 0, and ends in 1.
      return d[7] == (11 - s % 11) % 10;
    }
    if (n.size() == 9) return nineDigits(n);
    if (n.size() == 10) return tenDigits(n);
    return false;
  }

 private:
  static bool nineDigits(const std::string& n) {
    const auto y = asNumber(n.substr(0, 2));
    const auto m = asNumber(n.substr(2, 2));
    if (y && m && asNumber(n.substr(6, 3)) && *y <= 53) {
      // Coded months from 13 on carry an offset of 50: 53 means March. Codes 13 to 49 turn
      // negative and fail in dateValid.
      const auto monat = static_cast<int32_t>(*m < 13 ? *m : *m - 50);
      if (dateValid(n.substr(0, 2), monat, n.substr(4, 2), "yyMMdd")) {
        return true;
      }
    }
    if (n[0] != '6') return false;
    const Ziffern d = ziffern(n.substr(1));
    if (d.empty()) return false;
    const int64_t r = weighted(d, {8, 7, 6, 5, 4, 3, 2}) % 11;
    // The check digit is the remainder less 2, wrapped into 0 to 9, so 0 gives 8, 1 gives 9 and 5
    // gives 3.
    if (r == 0) return d[7] == 8;
    if (r == 1) return d[7] == 9;
    return d[7] == r - 2;
  }

  static bool tenDigits(const std::string& n) {
    const auto zahl = asNumber(n);
    if (!zahl || *zahl % 11 != 0) return false;
    const int64_t y = *asNumber(n.substr(0, 2));
    const int64_t jahr = today().year() % 100;
    // Years after the current one up to 53 are refused, so the answer for such a number depends on
    // the day of the call.
    if (y > jahr && y <= 53) return false;
    const int64_t m = *asNumber(n.substr(2, 2));
    const auto monat = static_cast<int32_t>(m > 12 ? m - 50 : m);
    if (!dateValid(n.substr(0, 2), monat, n.substr(4, 2), "yyMMdd")) {
      return false;
    }
    // Adds the five pairs: 7103192745 gives 71+3+19+27+45 = 165 = 15·11.
    int64_t summe = 0;
    for (size_t i = 0; i < 10; i += 2) summe += *asNumber(n.substr(i, 2));
    return summe % 11 == 0;
  }
};

// The check digit completes the sum to a multiple of ten: 12892312 gives 98, hence 2.
class UngarnValidator : public ValidatorWithKey {
 public:
  UngarnValidator() : ValidatorWithKey("HU") {}
  bool istGueltig(const std::string& n) const override {
    const Ziffern d = ziffern(n);
    if (d.size() != 8) return false;
    const int64_t r = weighted(d, {9, 7, 3, 1, 9, 7, 3}) % 10;
    return d[7] == (r == 0 ? 0 : 10 - r);
  }
};

class ZypernValidator : public ValidatorWithKey {
 public:
  ZypernValidator() : ValidatorWithKey("CY") {}
  bool istGueltig(const std::string& n) const override {
    if (n.size() != 9) return false;
    const Ziffern d = ziffern(n.substr(0, 8));
    if (d.empty() || (d[0] == 1 && d[1] == 2)) return false;
    static constexpr int32_t kT[10] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
    // Digits in odd places are translated by the table, the others count as they are: 10259033P
    // gives 0+0+5+5+21+0+7+3 = 41, and 41 % 26 = 15 selects P.
    const int64_t s =
        kT[d[0]] + d[1] + kT[d[2]] + d[3] + kT[d[4]] + d[5] + kT[d[6]] + d[7];
    return n[8] == 'A' + s % 26;
  }
};

using ValidatorMap =
    std::map<std::string, std::unique_ptr<const IUstIdNrValidator>>;

ValidatorMap buildValidators() {
  ValidatorMap map;
  auto add = [&map](std::unique_ptr<const IUstIdNrValidator> validator) {
    // The key is taken before the move, because the pointer is empty afterwards. emplace keeps the
    // first entry if a prefix comes twice.
    std::string kennung = validator->getLaenderkennung();
    map.emplace(std::move(kennung), std::move(validator));
  };
  add(std::make_unique<AustriaValidator>());
  add(std::make_unique<BelgienValidator>());
  add(std::make_unique<BritannienValidator>("GB"));
  add(std::make_unique<BulgarienValidator>());
  add(std::make_unique<DaenemarkValidator>());
  add(std::make_unique<DeutschlandValidator>());
  add(std::make_unique<EstlandValidator>());
  add(std::make_unique<FinnlandValidator>());
  add(std::make_unique<FrankreichValidator>());
  add(std::make_unique<GriechenlandValidator>());
  add(std::make_unique<IrlandValidator>());
  add(std::make_unique<ItalienValidator>());
  add(std::make_unique<KroatienValidator>());
  add(std::make_unique<LettlandValidator>());
  add(std::make_unique<LitauenValidator>());
  add(std::make_unique<LuxemburgValidator>());
  add(std::make_unique<MaltaValidator>());
  add(std::make_unique<NiederlandeValidator>());
  add(std::make_unique<BritannienValidator>("XI"));
  add(std::make_unique<PolenValidator>());
  add(std::make_unique<PortugalValidator>());
  add(std::make_unique<RumaenienValidator>());
  add(std::make_unique<SchwedenValidator>());
  add(std::make_unique<SlowakeiValidator>());
  add(std::make_unique<SlowenienValidator>());
  add(std::make_unique<SpanienValidator>());
  add(std::make_unique<TschechienValidator>());
  add(std::make_unique<UngarnValidator>());
  add(std::make_unique<ZypernValidator>());
  return map;
}

}  // namespace

const IUstIdNrValidator* findUstIdNrValidator(const std::string& prefix) {
  static const ValidatorMap validators = buildValidators();
  auto it = validators.find(prefix);
  // The map keeps ownership, so callers must not delete the result.
  return it == validators.end() ? nullptr : it->second.get();
}

}  // namespace velkarrules_46_0
