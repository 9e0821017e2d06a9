#ifndef KAVO_RULES_RUNTIME_VYT_VALUES_H_
#define KAVO_RULES_RUNTIME_VYT_VALUES_H_

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "rules/runtime/rational_number.h"

namespace velkarrules_46_0 {

// The process-wide constants of this file are built before the ordinary
// static objects of the program, so static initialisers elsewhere may read
// them.

// A value of the rule language. Besides its content every value remembers
// whether the field behind it was empty or may not be evaluated; operations
// propagate these flags by fixed rules.
class VYTValue {
 public:
  virtual ~VYTValue() = default;
  // The value may not be evaluated in this run.
  virtual bool isNichtAuswertbar() const = 0;
  // The value stands for an empty field (numbers: the value is uncertain).
  virtual bool isLeer() const = 0;
  // The value carries a real value.
  virtual bool hatWert() const = 0;

 protected:
  VYTValue() = default;
  VYTValue(const VYTValue&) = default;
  VYTValue& operator=(const VYTValue&) = default;
};

// A text value (UTF-8). `hatWert` is true when the text is not empty.
class VYTString : public VYTValue {
 public:
  VYTString() = default;
  VYTString(std::string wert, bool leer, bool nichtAuswertbar)
      : wert_(std::move(wert)),
        leer_(leer),
        nichtAuswertbar_(nichtAuswertbar) {}

  bool isNichtAuswertbar() const override { return nichtAuswertbar_; }
  bool isLeer() const override { return leer_; }
  bool hatWert() const override { return !wert_.empty(); }
  const std::string& getWert() const { return wert_; }

  // Byte-wise order of the texts alone (keeps texts in ordered sets).
  bool operator<(const VYTString& b) const { return wert_ < b.wert_; }

  // Texts appended; `leer` when both are `leer`, `nichtAuswertbar` when
  // either is.
  friend VYTString operator+(const VYTString& a, const VYTString& b);
  // Text appended; `leer` when `a` is `leer` and `b` is empty;
  // `nichtAuswertbar` kept.
  friend VYTString operator+(const VYTString& a, const std::string& b);

  // "" with `leer` set: an empty field read as text.
  static const VYTString LEER;
  // "" with `nichtAuswertbar` set.
  static const VYTString NICHT_AUSWERTBAR;

 private:
  std::string wert_;
  bool leer_ = false;
  bool nichtAuswertbar_ = false;
};

// A date-time value; a date without value holds not-a-date-time.
class VYTDate : public VYTValue {
 public:
  VYTDate() = default;
  VYTDate(boost::posix_time::ptime wert, bool leer, bool nichtAuswertbar)
      : wert_(wert), leer_(leer), nichtAuswertbar_(nichtAuswertbar) {}

  bool isNichtAuswertbar() const override { return nichtAuswertbar_; }
  bool isLeer() const override { return leer_; }
  bool hatWert() const override { return !wert_.is_not_a_date_time(); }
  const boost::posix_time::ptime& getWert() const { return wert_; }

  // Instant and both flags equal (two not-a-date-times are equal instants).
  bool operator==(const VYTDate& b) const;
  // By instant (not-a-date-time first), then `leer`, then
  // `nichtAuswertbar`, false before true. A strict weak order.
  bool operator<(const VYTDate& b) const;

  // Copy with `leer` set and `nichtAuswertbar` kept.
  VYTDate alsLeer() const { return VYTDate(wert_, true, nichtAuswertbar_); }

  // not-a-date-time with `leer` set.
  static const VYTDate LEER;
  // not-a-date-time with `nichtAuswertbar` set.
  static const VYTDate NICHT_AUSWERTBAR;
  // not-a-date-time, no flag.
  static const VYTDate OHNE_WERT;

 private:
  boost::posix_time::ptime wert_;  // not-a-date-time by default
  bool leer_ = false;
  bool nichtAuswertbar_ = false;
};

// Earlier / later of two dates: `leer` when either is `leer`;
// VYTDate::NICHT_AUSWERTBAR when either is not evaluable; of two equal
// instants the left one; with one value that one; with none not-a-date-time.
VYTDate minDatum(const VYTDate& a, const VYTDate& b);
VYTDate maxDatum(const VYTDate& a, const VYTDate& b);

// The number value of the rule language: an exact RationalNumber and four
// flags. `kannGroesserSein`: the real value may be larger (an empty field may
// still be filled); `kannKleinerSein`: it may be smaller; `keinWert`: no
// operand of the computation had a value.
//
// Arithmetic with an invalid operand (and division by a zero value) gives
// UNGUELTIG; `nichtAuswertbar` never stops a computation, it is carried.
// Comparisons compare only the two RationalNumbers and ignore the flags.
class VYTRationalNumber : public VYTValue {
 public:
  // 0 without flags.
  VYTRationalNumber() = default;
  // Parsed as RationalNumber(text); all flags clear.
  explicit VYTRationalNumber(std::string_view text) : wert_(text) {}
  VYTRationalNumber(const RationalNumber& wert, bool nichtAuswertbar,
                    bool kannGroesserSein, bool kannKleinerSein, bool keinWert)
      : wert_(wert),
        nichtAuswertbar_(nichtAuswertbar),
        kannGroesserSein_(kannGroesserSein),
        kannKleinerSein_(kannKleinerSein),
        keinWert_(keinWert) {}
  VYTRationalNumber(int32_t wert, bool nichtAuswertbar, bool kannGroesserSein,
                    bool kannKleinerSein, bool keinWert)
      : VYTRationalNumber(RationalNumber(wert), nichtAuswertbar,
                          kannGroesserSein, kannKleinerSein, keinWert) {}
  // The number of a field's text value. An empty or not evaluable text gives
  // 0/1 with `nichtAuswertbar` and `kannGroesserSein` from the text's flags
  // and `kannKleinerSein` from its `leer` flag, except that an empty text of
  // a number format takes that format's sign-allowed setting
  // (`signOfNumberFormat`; nullopt when the field has no number
  // format). Otherwise the text is parsed, flags clear. `keinWert` is the
  // negation of the text's `hatWert`.
  VYTRationalNumber(const VYTString& text,
                    std::optional<bool> signOfNumberFormat);
  // A format definition pointer would silently convert to the flag above;
  // callers pass the sign setting of the field's number format instead.
  template <typename T>
  VYTRationalNumber(const VYTString& text, const T* formatDefinition) = delete;

  bool isNichtAuswertbar() const override { return nichtAuswertbar_; }
  bool isLeer() const override { return kannGroesserSein_ || kannKleinerSein_; }
  bool hatWert() const override { return !keinWert_; }

  const RationalNumber& getWert() const { return wert_; }
  bool kannGroesserSein() const { return kannGroesserSein_; }
  bool kannKleinerSein() const { return kannKleinerSein_; }
  bool keinWert() const { return keinWert_; }
  bool isUngueltig() const { return wert_.isWertUngueltig(); }

  friend VYTRationalNumber operator+(const VYTRationalNumber& a,
                                     const VYTRationalNumber& b);
  friend VYTRationalNumber operator-(const VYTRationalNumber& a,
                                     const VYTRationalNumber& b);
  friend VYTRationalNumber operator*(const VYTRationalNumber& a,
                                     const VYTRationalNumber& b);
  friend VYTRationalNumber operator/(const VYTRationalNumber& a,
                                     const VYTRationalNumber& b);

  // Absolute value.
  VYTRationalNumber betrag() const;
  // `a` when a > b, else `b` / `a` when a < b, else `b`.
  static VYTRationalNumber max(const VYTRationalNumber& a,
                               const VYTRationalNumber& b);
  static VYTRationalNumber min(const VYTRationalNumber& a,
                               const VYTRationalNumber& b);
  // Rounded to `kommastellen` decimals half away from zero / toward plus
  // infinity / toward minus infinity. The result counts as having a value;
  // `nichtAuswertbar` and both uncertainty flags are carried.
  VYTRationalNumber runden(int32_t kommastellen) const;
  VYTRationalNumber aufrunden(int32_t kommastellen) const;
  VYTRationalNumber abrunden(int32_t kommastellen) const;

  bool operator==(const VYTRationalNumber& b) const { return wert_ == b.wert_; }
  bool operator!=(const VYTRationalNumber& b) const { return wert_ != b.wert_; }
  bool operator<(const VYTRationalNumber& b) const { return wert_ < b.wert_; }
  bool operator>(const VYTRationalNumber& b) const { return wert_ > b.wert_; }
  bool operator<=(const VYTRationalNumber& b) const { return wert_ <= b.wert_; }
  bool operator>=(const VYTRationalNumber& b) const { return wert_ >= b.wert_; }
  bool istNegativ() const { return wert_ < 0; }
  bool istPositiv() const { return wert_ > 0; }
  // Integer part, truncated; throws DivisionByZero for an invalid number.
  int64_t ganzzahl() const { return wert_.toInt64(); }

  // 0/1 with `kannGroesserSein`, `kannKleinerSein` and `keinWert` set.
  static const VYTRationalNumber LEER;
  // 0/1 with only `nichtAuswertbar` set (`hatWert` is true).
  static const VYTRationalNumber NICHT_AUSWERTBAR;
  // The invalid number 0/0, no flag set.
  static const VYTRationalNumber UNGUELTIG;

 private:
  bool eitherInvalid(const VYTRationalNumber& b) const {
    return wert_.eitherInvalid(b.wert_);
  }
  // RationalNumber::runde with that art; flags as for `runden`.
  VYTRationalNumber rounded(int32_t kommastellen, int32_t art) const;

  RationalNumber wert_;
  bool nichtAuswertbar_ = false;
  bool kannGroesserSein_ = false;
  bool kannKleinerSein_ = false;
  bool keinWert_ = false;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_VYT_VALUES_H_
