#ifndef KAVO_RULES_RUNTIME_ENGINE_COMBINER_H_
#define KAVO_RULES_RUNTIME_ENGINE_COMBINER_H_

// Folding the values of all instances of a field reference into one result
// while keeping track of missing and uncertain input. A combiner lives on
// the stack of one built-in call; it allocates only where it must keep the
// values it saw (the sets of the different-values combiners).

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <optional>
#include <set>
#include <type_traits>

#include "rules/runtime/vyt_values.h"

namespace velkarrules_46_0 {

class IFormatDefinition;

// Orders numbers by value alone; invalid numbers, which compare false with
// everything, come first and are all equivalent, so sets of numbers are
// well defined whatever they hold.
struct NumberValueLess {
  bool operator()(const VYTRationalNumber& a,
                  const VYTRationalNumber& b) const {
    if (a.isUngueltig() || b.isUngueltig()) {
      return a.isUngueltig() && !b.isUngueltig();
    }
    return a < b;
  }
};

// Value sets of the rules: numbers by value, texts by text.
using Zahlenmenge = std::set<VYTRationalNumber, NumberValueLess>;
using Textmenge = std::set<VYTString>;

// The sign setting of a number format ("Vorzeichen"); nullopt for any other
// format or none.
std::optional<bool> signOfNumberFormat(const IFormatDefinition* format);

// Folds values of kind V into a result of kind R.
template <typename V, typename R>
class Combiner {
 public:
  virtual ~Combiner() = default;
  // The answer when nothing could be combined: R's not-evaluable constant.
  virtual R leeresErgebnis() const { return R::NICHT_AUSWERTBAR; }
  // The folded result; `vorbehalt`: a value came through a reference that
  // carries a condition.
  virtual R ergebnis(bool vorbehalt) const = 0;
  // Feeds one value of a field of format `format` (may be null).
  virtual void hinzufuegen(const V& wert, const IFormatDefinition* format,
                           bool leereNullPruefen) = 0;
  // One expected instance had no usable value.
  virtual void fehlendVermerken(const IFormatDefinition* format) = 0;
};

// The first date that has a value.
class FirstValueCombinerDate : public Combiner<VYTDate, VYTDate> {
 public:
  VYTDate ergebnis(bool vorbehalt) const override;
  void hinzufuegen(const VYTDate& wert, const IFormatDefinition* format,
                   bool leereNullPruefen) override;
  void fehlendVermerken(const IFormatDefinition* format) override;

 private:
  boost::posix_time::ptime erster_;
  bool leerGesehen_ = false;
  bool nichtAuswertbarGesehen_ = false;
  bool fehlend_ = false;
};

// The first text that is not empty, with its flags.
class FirstValueCombinerString : public Combiner<VYTString, VYTString> {
 public:
  VYTString ergebnis(bool vorbehalt) const override;
  void hinzufuegen(const VYTString& wert, const IFormatDefinition* format,
                   bool leereNullPruefen) override;
  void fehlendVermerken(const IFormatDefinition* format) override;

 private:
  VYTString wert_ = VYTString::LEER;
  bool nochLeer_ = true;
};

// The latest or earliest date.
class DateCombiner : public Combiner<VYTDate, VYTDate> {
 public:
  class MaxValueCombiner;
  class MinValueCombiner;

  VYTDate ergebnis(bool vorbehalt) const override;
  void hinzufuegen(const VYTDate& wert, const IFormatDefinition* format,
                   bool leereNullPruefen) override;
  void fehlendVermerken(const IFormatDefinition* format) override;
  virtual VYTDate kombiniere(const VYTDate& akku,
                             const VYTDate& wert) const = 0;

 private:
  VYTDate akku_ = VYTDate::OHNE_WERT;
  bool fehlend_ = false;
};

class DateCombiner::MaxValueCombiner : public DateCombiner {
 public:
  VYTDate kombiniere(const VYTDate& akku, const VYTDate& wert) const override {
    return maxDatum(akku, wert);
  }
};

class DateCombiner::MinValueCombiner : public DateCombiner {
 public:
  VYTDate kombiniere(const VYTDate& akku, const VYTDate& wert) const override {
    return minDatum(akku, wert);
  }
};

// First value, maximum, minimum or sum of numbers. Missing instances make
// the result uncertain in the directions the kind says.
class NumberCombiner : public Combiner<VYTRationalNumber, VYTRationalNumber> {
 public:
  class FirstValueCombinerNumber;
  class MaxWertCombiner;
  class MinWertCombiner;
  class SummeCombiner;

  VYTRationalNumber ergebnis(bool vorbehalt) const override;
  void hinzufuegen(const VYTRationalNumber& wert,
                   const IFormatDefinition* format,
                   bool leereNullPruefen) override;
  void fehlendVermerken(const IFormatDefinition* format) override;

  virtual VYTRationalNumber kombiniere(const VYTRationalNumber& akku,
                                       const VYTRationalNumber& wert) const = 0;
  // A missing instance may make the result larger / smaller.
  virtual bool groesserBeiFehlendem() const = 0;
  virtual bool kleinerBeiFehlendem(const IFormatDefinition* format) const = 0;

 protected:
  // Nothing has been combined yet.
  bool istLeer() const { return leer_; }
  bool isMissing() const { return fehlend_; }

 private:
  bool fehlend_ = false;
  bool kleinerMoeglich_ = false;
  bool leer_ = true;
  VYTRationalNumber akku_;
};

class NumberCombiner::FirstValueCombinerNumber : public NumberCombiner {
 public:
  VYTRationalNumber kombiniere(const VYTRationalNumber& akku,
                               const VYTRationalNumber& wert) const override {
    return istLeer() ? wert : akku;
  }
  bool groesserBeiFehlendem() const override {
    return istLeer() && isMissing();
  }
  bool kleinerBeiFehlendem(const IFormatDefinition*) const override {
    return istLeer() && isMissing();
  }
};

class NumberCombiner::MaxWertCombiner : public NumberCombiner {
 public:
  VYTRationalNumber kombiniere(const VYTRationalNumber& akku,
                               const VYTRationalNumber& wert) const override {
    return istLeer() ? wert : VYTRationalNumber::max(akku, wert);
  }
  bool groesserBeiFehlendem() const override { return true; }
  bool kleinerBeiFehlendem(const IFormatDefinition*) const override {
    return false;
  }
};

class NumberCombiner::MinWertCombiner : public NumberCombiner {
 public:
  VYTRationalNumber kombiniere(const VYTRationalNumber& akku,
                               const VYTRationalNumber& wert) const override {
    return istLeer() ? wert : VYTRationalNumber::min(akku, wert);
  }
  bool groesserBeiFehlendem() const override { return false; }
  bool kleinerBeiFehlendem(const IFormatDefinition*) const override {
    return true;
  }
};

class NumberCombiner::SummeCombiner : public NumberCombiner {
 public:
  VYTRationalNumber kombiniere(const VYTRationalNumber& akku,
                               const VYTRationalNumber& wert) const override {
    return akku + wert;
  }
  bool groesserBeiFehlendem() const override { return true; }
  // A missing value lowers the sum only where the format allows a sign.
  bool kleinerBeiFehlendem(const IFormatDefinition* format) const override {
    return signOfNumberFormat(format).value_or(true);
  }
};

// The number of different values that have a value; numbers and texts are
// told apart by value alone, dates by instant and flags.
template <typename V>
class NumberOfDifferentValuesCombiner : public Combiner<V, VYTRationalNumber> {
 public:
  VYTRationalNumber ergebnis(bool vorbehalt) const override {
    bool nichtAuswertbar = false;
    bool leer = false;
    for (const V& wert : werte_) {
      nichtAuswertbar = nichtAuswertbar || wert.isNichtAuswertbar();
      leer = leer || wert.isLeer();
    }
    return VYTRationalNumber(
        RationalNumber(static_cast<int64_t>(werte_.size())), nichtAuswertbar,
        vorbehalt || fehlend_ || leer, vorbehalt || leer, false);
  }
  void hinzufuegen(const V& wert, const IFormatDefinition*, bool) override {
    if (wert.hatWert()) {
      werte_.insert(wert);
    } else {
      fehlend_ = true;
    }
  }
  void fehlendVermerken(const IFormatDefinition*) override { fehlend_ = true; }

 private:
  using ValueSet = std::conditional_t<std::is_same_v<V, VYTRationalNumber>,
                                   Zahlenmenge, std::set<V>>;
  ValueSet werte_;
  bool fehlend_ = false;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_COMBINER_H_
