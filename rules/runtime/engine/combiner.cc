/*
 * Folds instance values one at a time into a running result. Callers feed values through
 * hinzufuegen and gaps through fehlendVermerken, then ergebnis turns the accumulated value and
 * flags into the answer. Dates and numbers carry gaps as uncertainty, while the text combiner
 * ignores them.
 */
#include "rules/runtime/engine/combiner.h"

#include <boost/any.hpp>

#include "rules/fieldtypes/format_definition_zahl.h"

namespace velkarrules_46_0 {

std::optional<bool> signOfNumberFormat(const IFormatDefinition* format) {
  if (dynamic_cast<const FormatDefinitionZahl*>(format) == nullptr) {
    return std::nullopt;
  }
  // The pointer form of any_cast gives null instead of throwing, so a number format whose setting
  // holds no bool counts as unsigned.
  const bool* hasSign =
      boost::any_cast<bool>(&format->getWert("Vorzeichen"));
  return hasSign != nullptr && *hasSign;
}

VYTDate FirstValueCombinerDate::ergebnis(bool vorbehalt) const {
  if (nichtAuswertbarGesehen_) return VYTDate::NICHT_AUSWERTBAR;
  return VYTDate(
      erster_,
      leerGesehen_ || vorbehalt || (erster_.is_not_a_date_time() && fehlend_),
      false);
}

void FirstValueCombinerDate::hinzufuegen(const VYTDate& wert,
                                         const IFormatDefinition*, bool) {
  // Once a date is held, later values are ignored, including their empty or not-evaluable flags.
  if (!erster_.is_not_a_date_time()) return;
  if (wert.isLeer()) leerGesehen_ = true;
  if (wert.isNichtAuswertbar()) nichtAuswertbarGesehen_ = true;
  if (wert.hatWert()) erster_ = wert.getWert();
}

void FirstValueCombinerDate::fehlendVermerken(const IFormatDefinition*) {
  fehlend_ = true;
}

VYTString FirstValueCombinerString::ergebnis(bool) const { return wert_; }

void FirstValueCombinerString::hinzufuegen(const VYTString& wert,
                                           const IFormatDefinition*, bool) {
  if (nochLeer_ && !wert.getWert().empty()) {
    wert_ = wert;
    nochLeer_ = false;
  }
}

void FirstValueCombinerString::fehlendVermerken(const IFormatDefinition*) {}

VYTDate DateCombiner::ergebnis(bool vorbehalt) const {
  if (vorbehalt || fehlend_) {
    return VYTDate(akku_.getWert(), true, akku_.isNichtAuswertbar());
  }
  return akku_;
}

void DateCombiner::hinzufuegen(const VYTDate& wert, const IFormatDefinition*,
                               bool) {
  akku_ = kombiniere(akku_, wert);
}

void DateCombiner::fehlendVermerken(const IFormatDefinition*) {
  fehlend_ = true;
}

VYTRationalNumber NumberCombiner::ergebnis(bool vorbehalt) const {
  if (vorbehalt) {
    return VYTRationalNumber(akku_.getWert(), false, true, true, false);
  }
  // With 5 and 3 plus one gap, the maximum is 5, possibly larger but not smaller. If nothing was
  // combined, both directions are open.
  if (!fehlend_) return akku_;
  return VYTRationalNumber(akku_.getWert(), false,
                           leer_ || groesserBeiFehlendem(),
                           kleinerMoeglich_ || leer_, false);
}

void NumberCombiner::hinzufuegen(const VYTRationalNumber& wert,
                                 const IFormatDefinition* format,
                                 bool leereNullPruefen) {
  // An uncertain zero counts as a gap, so it cannot become the minimum.
  if (leereNullPruefen && wert.getWert() == RationalNumber(0) &&
      (wert.isNichtAuswertbar() || wert.kannGroesserSein() ||
       wert.kannKleinerSein())) {
    fehlendVermerken(format);
    return;
  }
  // Must precede clearing leer_, because kombiniere uses istLeer() to take the first value as is.
  akku_ = kombiniere(akku_, wert);
  leer_ = false;
}

void NumberCombiner::fehlendVermerken(const IFormatDefinition* format) {
  // Set first, since kleinerBeiFehlendem may consult isMissing().
  fehlend_ = true;
  kleinerMoeglich_ = kleinerMoeglich_ || kleinerBeiFehlendem(format);
}

}  // namespace velkarrules_46_0
