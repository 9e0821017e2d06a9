// Date built-ins of RuntimeController.

#include <limits>
#include <vector>

#include "rules/fieldtypes/darstellungs_kontext.h"
#include "rules/fieldtypes/datum.h"
#include "rules/fieldtypes/format_definition_datum.h"
#include "rules/runtime/engine/element_iteration.h"
#include "rules/runtime/engine/runtime_controller.h"
#include "rules/runtime/engine/runtime_data_store.h"
#include "rules/runtime/engine/validierungs_modus.h"
#include "rules/runtime/meta_data_validierung.h"
#include "rules/runtime/rule_operators.h"

namespace velkarrules_46_0 {
namespace {

using boost::posix_time::ptime;

// Doubt in one direction is enough: a number that may be larger or may be smaller is not taken as
// exact.
bool uncertain(const VYTRationalNumber& number) {
  return number.kannGroesserSein() || number.kannKleinerSein();
}

// The integer part as a calendar number; values beyond 32 bits cannot name
// a date and read as 0, which no date accepts. Throws DivisionByZero for an
// invalid number.
int32_t partNumber(const VYTRationalNumber& number) {
  const int64_t wert = number.ganzzahl();
  // The range is checked before the cast because narrowing could turn a huge number into a
  // plausible one: 4294967297 would typically wrap to 1 and pass as a day or month.
  if (wert < std::numeric_limits<int32_t>::min() ||
      wert > std::numeric_limits<int32_t>::max()) {
    return 0;
  }
  return static_cast<int32_t>(wert);
}

// The flags of a date built from numbers: not evaluable wins, else `leer`
// when any input is uncertain.
VYTDate withFlags(const ptime& wert,
                 std::initializer_list<const VYTRationalNumber*> inputs) {
  // The loop cannot stop at the first uncertain input, since a later one may be not evaluable and
  // that outranks `leer`. In that case `wert` is discarded as well.
  bool leer = false;
  for (const VYTRationalNumber* inputText : inputs) {
    if (inputText->isNichtAuswertbar()) return VYTDate::NICHT_AUSWERTBAR;
    leer = leer || uncertain(*inputText);
  }
  return VYTDate(wert, leer, false);
}

}  // namespace

// The six part readers from here to getSekunde differ only in the unit they hand to datumsAnteil,
// so a change in how parts or flags are derived belongs there.
VYTRationalNumber RuntimeController::getJahr(const VYTDate& d) const {
  return datumsAnteil(d, YEARS);
}
VYTRationalNumber RuntimeController::getMonat(const VYTDate& d) const {
  return datumsAnteil(d, MONTHS);
}
VYTRationalNumber RuntimeController::getTag(const VYTDate& d) const {
  return datumsAnteil(d, DAYS);
}
VYTRationalNumber RuntimeController::getStunde(const VYTDate& d) const {
  return datumsAnteil(d, HOURS);
}
VYTRationalNumber RuntimeController::getMinute(const VYTDate& d) const {
  return datumsAnteil(d, MINUTES);
}
VYTRationalNumber RuntimeController::getSekunde(const VYTDate& d) const {
  return datumsAnteil(d, SECONDS);
}

VYTRationalNumber RuntimeController::getQuartal(const VYTDate& d) const {
  const VYTRationalNumber monat = getMonat(d);
  // Integer division groups the months by three: 1 to 3 give 1, 4 gives 2 and 12 gives 4. Month 0
  // needs its own case because (0 - 1) / 3 + 1 is 1 in C++, which would report a first quarter for
  // a date without a month. The flags of the month carry over, so doubt about the month stays
  // visible in the quarter.
  const int64_t m = monat.ganzzahl();
  return VYTRationalNumber(RationalNumber(m != 0 ? (m - 1) / 3 + 1 : 0),
                           monat.isNichtAuswertbar(), monat.kannGroesserSein(),
                           monat.kannKleinerSein(), false);
}

// The six plus methods share addiereZuDatum and choose only the unit. `n` is passed on with its
// flags and is not reduced to an integer here.
VYTDate RuntimeController::plusJahre(const VYTDate& d,
                                     const VYTRationalNumber& n) const {
  return addiereZuDatum(d, n, YEARS);
}
VYTDate RuntimeController::plusMonate(const VYTDate& d,
                                      const VYTRationalNumber& n) const {
  return addiereZuDatum(d, n, MONTHS);
}
VYTDate RuntimeController::plusTage(const VYTDate& d,
                                    const VYTRationalNumber& n) const {
  return addiereZuDatum(d, n, DAYS);
}
VYTDate RuntimeController::plusStunden(const VYTDate& d,
                                       const VYTRationalNumber& n) const {
  return addiereZuDatum(d, n, HOURS);
}
VYTDate RuntimeController::plusMinuten(const VYTDate& d,
                                       const VYTRationalNumber& n) const {
  return addiereZuDatum(d, n, MINUTES);
}
VYTDate RuntimeController::plusSekunden(const VYTDate& d,
                                        const VYTRationalNumber& n) const {
  return addiereZuDatum(d, n, SECONDS);
}

// The six difference methods pass `a` and `b` on in the given order, so the sign is settled in
// datumsDifferenz for all units alike.
VYTRationalNumber RuntimeController::differenzJahre(const VYTDate& a,
                                                    const VYTDate& b) const {
  return datumsDifferenz(a, b, YEARS);
}
VYTRationalNumber RuntimeController::differenzMonate(const VYTDate& a,
                                                     const VYTDate& b) const {
  return datumsDifferenz(a, b, MONTHS);
}
VYTRationalNumber RuntimeController::differenzTage(const VYTDate& a,
                                                   const VYTDate& b) const {
  return datumsDifferenz(a, b, DAYS);
}
VYTRationalNumber RuntimeController::differenzStunden(const VYTDate& a,
                                                      const VYTDate& b) const {
  return datumsDifferenz(a, b, HOURS);
}
VYTRationalNumber RuntimeController::differenzMinuten(const VYTDate& a,
                                                      const VYTDate& b) const {
  return datumsDifferenz(a, b, MINUTES);
}
VYTRationalNumber RuntimeController::differenzSekunden(const VYTDate& a,
                                                       const VYTDate& b) const {
  return datumsDifferenz(a, b, SECONDS);
}

VYTDate RuntimeController::datum(const VYTRationalNumber& tag,
                                 const VYTRationalNumber& monat,
                                 const VYTRationalNumber& jahr) const {
  // All parts are read before any flag is looked at, so an invalid number throws here even if
  // another input is not evaluable.
  const int32_t t = partNumber(tag);
  const int32_t m = partNumber(monat);
  const int32_t j = partNumber(jahr);
  // A part of 0 leaves the default ptime, which is not_a_date_time, and erzeugeDatum is not
  // called. The flags are worked out separately, so a result can lack a date without being marked
  // `leer`.
  const ptime wert =
      t != 0 && m != 0 && j != 0 ? erzeugeDatum(t, m, j) : ptime();
  return withFlags(wert, {&tag, &monat, &jahr});
}

VYTDate RuntimeController::datum(
    const VYTRationalNumber& tag, const VYTRationalNumber& monat,
    const VYTRationalNumber& jahrhundert,
    const VYTRationalNumber& jahrImJahrhundert) const {
  const int32_t t = partNumber(tag);
  const int32_t m = partNumber(monat);
  const int32_t jh = partNumber(jahrhundert);
  // Century 20 and year 24 give 20 * 100 + 24 = 2024. The sum is formed in 64 bits because a
  // century near the 32-bit limit would overflow when multiplied by 100; the range test below then
  // guards the cast back.
  const int64_t jahr =
      static_cast<int64_t>(jh) * 100 + partNumber(jahrImJahrhundert);
  ptime wert;
  // Day, month and century must not be 0, but 0 is a proper year within a century: 20 and 0 give
  // 2000. That input is therefore tested for uncertainty instead, so that a year in doubt does not
  // quietly become the first of its century.
  if (t != 0 && m != 0 && jh != 0 && !uncertain(jahrImJahrhundert) &&
      jahr <= std::numeric_limits<int32_t>::max() &&
      jahr >= std::numeric_limits<int32_t>::min()) {
    wert = erzeugeDatum(t, m, static_cast<int32_t>(jahr));
  }
  return withFlags(wert, {&tag, &monat, &jahrhundert, &jahrImJahrhundert});
}

VYTDate RuntimeController::uhrzeit(const VYTRationalNumber& stunde,
                                   const VYTRationalNumber& minute,
                                   const VYTRationalNumber& sekunde) const {
  ptime wert;
  // Midnight is 0, 0, 0, so zero cannot signal a missing part as it does for dates. The flags
  // decide instead, and partNumber is called only once all three inputs have passed.
  const auto usableCount = [](const VYTRationalNumber& z) {
    return !uncertain(z) && !z.isNichtAuswertbar();
  };
  if (usableCount(stunde) && usableCount(minute) && usableCount(sekunde)) {
    wert =
        erzeugeUhrzeit(partNumber(stunde), partNumber(minute), partNumber(sekunde));
  }
  return withFlags(wert, {&stunde, &minute, &sekunde});
}

VYTDate RuntimeController::datumUndZeit(const VYTDate& d,
                                        const VYTDate& zeit) const {
  // Not evaluable outranks `leer` here too, as in withFlags, and drops both values. Otherwise one
  // `leer` input is enough to mark the combined result.
  if (d.isNichtAuswertbar() || zeit.isNichtAuswertbar()) {
    return VYTDate::NICHT_AUSWERTBAR;
  }
  return VYTDate(verbindeDatumUndZeit(d.getWert(), zeit.getWert()),
                 d.isLeer() || zeit.isLeer(), false);
}

VYTDate RuntimeController::nurDatum(const VYTDate& d) const {
  // A date without a value is returned as it is, flags included, so the calendar part is taken
  // only from a real point in time. The ptime built from a date alone stands at midnight.
  if (!d.hatWert()) return d;
  return VYTDate(ptime(d.getWert().date()), d.isLeer(), d.isNichtAuswertbar());
}

VYTDate RuntimeController::nurUhrzeit(const VYTDate& d) const {
  if (!d.hatWert()) return d;
  // The time is rebuilt through erzeugeUhrzeit, as in uhrzeit, so both results get their date part
  // from the same place and not from `d`. Fractions of a second are lost because only whole hours,
  // minutes and seconds are passed on.
  const auto zeit = d.getWert().time_of_day();
  return VYTDate(erzeugeUhrzeit(static_cast<int32_t>(zeit.hours()),
                                static_cast<int32_t>(zeit.minutes()),
                                static_cast<int32_t>(zeit.seconds())),
                 d.isLeer(), d.isNichtAuswertbar());
}

VYTDate RuntimeController::datumAusText(const std::string& text,
                                        const std::string& format) const {
  // Empty text means no value and never reaches the parser. For other text both flags are false
  // whatever the parser returns.
  if (text.empty()) return VYTDate::OHNE_WERT;
  return VYTDate(
      parseDatumMitJahr(DatumWertFormat{text, format}, meta_->getVZJahr()),
      false, false);
}

VYTDate RuntimeController::getDatumWertMitFormat(
    const RtInternalIdentifier& id, int32_t bereichsteil,
    const std::string& format) const {
  const VYTString text = getStringWert(id);
  // Without usable text the result has no date but keeps the two flags of the field, so callers
  // can still tell empty from not evaluable.
  if (text.isLeer() || text.isNichtAuswertbar()) {
    return VYTDate(ptime(), text.isLeer(), text.isNichtAuswertbar());
  }
  DatumWertFormat wert{text.getWert(), format};
  // The order matters: an unknown year is reported as not evaluable before anything is filled in,
  // then ergaenzeTeilbekanntesDatum changes `wert` in place, and only then is it parsed. A
  // `bereichsteil` of 0 picks the same DatumBereichTeil as `bis` == false in dateRangePart, any
  // other value the opposite one.
  if (istJahrUnbekannt(wert)) return VYTDate(ptime(), false, true);
  ergaenzeTeilbekanntesDatum(wert, DatumBereichTeil::get(bereichsteil == 0));
  return VYTDate(parseDatum(wert), false, false);
}

VYTDate RuntimeController::dateRangePart(const RtInternalIdentifier& id,
                                            bool bis) const {
  const VYTString text = getStringWert(id);
  if (!text.hatWert()) {
    return VYTDate(ptime(), text.isLeer(), text.isNichtAuswertbar());
  }
  // The cast gives null both for a missing format and for a format of another kind, so a field
  // that is not a date range yields no value instead of failing.
  const auto* format = dynamic_cast<const FormatDefinitionDatumBereich*>(
      formatOf(id.getName()));
  if (format == nullptr) return VYTDate::OHNE_WERT;
  const DarstellungsKontext context(meta_->getDezimaltrenner(),
                                    modus_->getDarstellungsInformation(),
                                    meta_->getVZJahr());
  const bool schlusstrenner = context.brauchtSchlusspunkt(format->getFormat());
  const auto parts = parseDatumBereich(
      text.getWert(), format->getTrenner(), format->getFormat(), schlusstrenner,
      meta_->getVZJahr(), format->getJahreswechsel());
  // The text is always split into both ends and one is chosen afterwards. `bis` has to steer the
  // choice of the pair member and the DatumBereichTeil together, since that value tells
  // erzeugeDatumAusTeilen which end it is building.
  return VYTDate(
      erzeugeDatumAusTeilen(bis ? parts.second : parts.first,
                            DatumBereichTeil::get(!bis), meta_->getVZJahr()),
      false, false);
}

VYTDate RuntimeController::getDatumBereichVon(
    const RtInternalIdentifier& id) const {
  return dateRangePart(id, false);
}

VYTDate RuntimeController::getDatumBereichBis(
    const RtInternalIdentifier& id) const {
  return dateRangePart(id, true);
}

ValidType RuntimeController::zeitraeumeUeberschneidenSich(
    const IterationState& state, const References& references) const {
  // Every period is compared with all periods visited before it, so each pair is tested once and
  // the walk stops at the first overlap. For periods A, B and C the tests are B against A, then C
  // against A and B.
  std::vector<DatumBereich> seen;
  bool weakened = false;
  const SemanticIndexElement* hits = forEachInstance(
      state, references,
      {.range = WalkRange::kCapped, .singleAsRange = true, .setOnly = true},
      [&](const RtInternalIdentifier& id, const SemanticIndexElement& ref) {
        DatumBereich zeitraum(getDatumBereichVon(id).getWert(),
                              getDatumBereichBis(id).getWert(), logger_);
        // This is updated before the overlap test so that the current reference counts too.
        // Earlier references stay included because any of them may own the other period of the
        // pair; one provisional reference among those visited turns WAHR into UNBESTIMMT.
        weakened = weakened || provisionally(ref);
        if (ueberschneidetEinen(zeitraum, seen)) return true;
        // The period is stored only after its own test, otherwise it would be compared with
        // itself.
        seen.push_back(zeitraum);
        return false;
      });
  if (hits == nullptr) return FALSCH;
  return weakened ? UNBESTIMMT : WAHR;
}

ValidType RuntimeController::zeitraumUeberschneidetAndere(
    const IterationState& state, const SemanticIndexElement& single,
    const References& references) const {
  // Only the first instance of `single` is compared, even if the element spans several. Its status
  // is checked before its period is read, and any status other than 0 ends the rule with FALSCH.
  const RtInternalIdentifier erster =
      ElementIteration(single, state).identifier();
  if (getInstanzStatus(erster, false) != 0) return FALSCH;
  const DatumBereich zeitraum(getDatumBereichVon(erster).getWert(),
                              getDatumBereichBis(erster).getWert(), logger_);
  const SemanticIndexElement* hits = forEachInstance(
      state, references,
      {.range = WalkRange::kCapped,
       .storedOnly = true,
       .singleAsRange = true,
       .setOnly = true},
      [&](const RtInternalIdentifier& id, const SemanticIndexElement&) {
        return zeitraum.ueberschneidet(
            DatumBereich(getDatumBereichVon(id).getWert(),
                         getDatumBereichBis(id).getWert(), logger_));
      });
  if (hits == nullptr) return FALSCH;
  // Only the reference that produced the hit decides between WAHR and UNBESTIMMT, unlike in
  // zeitraeumeUeberschneidenSich, because the fixed period has already passed its status check and
  // references without overlap play no part.
  return provisionally(*hits) ? UNBESTIMMT : WAHR;
}

}  // namespace velkarrules_46_0
