#ifndef KAVO_RULES_RUNTIME_ENGINE_RUNTIME_CONTROLLER_H_
#define KAVO_RULES_RUNTIME_ENGINE_RUNTIME_CONTROLLER_H_

// The context object of every generated rule method: what a rule may touch
// during one validation run, and the built-in operations of the rule
// language (field access, presence and container tests, aggregates,
// comparisons, value sets and dates).

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rules/runtime/engine/combiner.h"
#include "rules/runtime/engine/element_iteration.h"
#include "rules/runtime/engine/iteration_state.h"
#include "rules/runtime/engine/semantic_index.h"
#include "rules/runtime/rt_identifiers.h"
#include "rules/runtime/valid_type.h"
#include "rules/runtime/validation_logger.h"
#include "rules/runtime/vyt_values.h"

namespace velkarrules_46_0 {

class IErgebnis;
class IFormatDefinition;
class IMetaDataValidierung;
class RepetitionNotUniqueErrorCache;
class RuntimeDataStore;
class ValidierungsModus;

// Field references of one argument of a built-in.
using References = std::vector<SemanticIndexElement>;
// An outer reference with the inner references counted per outer instance.
using NestedReferences = std::map<SemanticIndexElement, References>;

// The run's context. None of the pointers is owned; all must outlive the
// controller, which belongs to one run on the caller's thread. Missing or
// not evaluable data never throws: the built-ins answer with the constants
// of the rule values. Faults of the meta model (an unknown field), of the
// number arithmetic and of generated code (an unknown operator) raise, and
// the rule's frame reports them as an evaluation error.
class RuntimeController {
 public:
  RuntimeController(IErgebnis* ergebnis, RuntimeDataStore* datenStore,
                    ValidationLogger* logger, const ValidierungsModus* modus,
                    const IMetaDataValidierung* meta);
  RuntimeController(const RuntimeController&) = delete;
  RuntimeController& operator=(const RuntimeController&) = delete;
  virtual ~RuntimeController();

  // Logs that the current rule is not evaluated, with the reason.
  virtual void logRegelNichtAusgewertet(const std::string& grund) = 0;

  // --- run state --------------------------------------------------------
  RuntimeDataStore* getDataStore() const { return datenStore_; }
  ValidationLogger* getLogger() const { return logger_; }
  IErgebnis* getErgebnis() const { return ergebnis_; }
  const ValidierungsModus* getModus() const { return modus_; }
  const IMetaDataValidierung* getMeta() const { return meta_; }
  // The levels that a partial run leaves free; empty in a full run.
  const RelevanceMask& getRelevanceMask() const { return relevanteEbenen_; }
  bool isPartialValidation() const { return !relevanteEbenen_.empty(); }

  int32_t getHoechsterZeilenIndex() const;
  int32_t getHoechsterIndexDerEbene(int32_t level) const;
  int32_t getHoechsterUntersachbereich() const;
  // The highest Untersachbereich stored for any of the sections; 0 when
  // none.
  int32_t getMaxIndex(const std::vector<std::string>& sections) const;

  // The identifier of the one instance a reference designates under the
  // state.
  RtInternalIdentifier toRtInternalIdentifier(
      const IterationState& state, const SemanticIndexElement& element) const;

  // --- instance state ---------------------------------------------------
  bool isAuswertbar(const RtInternalIdentifier& id,
                    bool relevanzBeachten) const;
  // 0 a value is stored, 1 none is stored, 2 not evaluable in this run.
  int32_t getInstanzStatus(const RtInternalIdentifier& id,
                           bool relevanzBeachten) const;
  bool alleUntersachbereicheRelevant(const std::string& fieldName) const;

  // --- value readers ----------------------------------------------------
  std::string getWertText(const RtInternalIdentifier& id) const;
  VYTString getStringWert(const RtInternalIdentifier& id) const;
  VYTString getStringWert(const IterationState& state,
                          const SemanticIndexElement& element) const;
  VYTDate getDatumWert(const RtInternalIdentifier& id) const;
  VYTDate getDatumWert(const IterationState& state,
                       const SemanticIndexElement& element) const;
  VYTRationalNumber getZahlWert(const RtInternalIdentifier& id) const;
  VYTRationalNumber getZahlWert(const IterationState& state,
                                const SemanticIndexElement& element) const;
  VYTRationalNumber getZahlWertOhnePruefung(
      const RtInternalIdentifier& id) const;
  VYTString getTeilString(const RtInternalIdentifier& id, int32_t von,
                          int32_t bis) const;
  VYTRationalNumber getTeilStringAlsZahl(const RtInternalIdentifier& id,
                                         int32_t von, int32_t bis) const;
  VYTRationalNumber getLaenge(const RtInternalIdentifier& id) const;
  VYTRationalNumber getLaenge(const IterationState& state,
                              const SemanticIndexElement& element) const;
  VYTRationalNumber getErsterIndex(const RtInternalIdentifier& id) const;
  VYTRationalNumber getErsterIndex(const IterationState& state,
                                   const SemanticIndexElement& element) const;
  VYTRationalNumber getLetzterIndex(const RtInternalIdentifier& id) const;
  VYTRationalNumber getLetzterIndex(const IterationState& state,
                                    const SemanticIndexElement& element) const;

  // --- container counts and reference dates -----------------------------
  VYTRationalNumber anzahlInstanzen(const std::string& containerName,
                                    int32_t usbSchluessel) const;
  VYTRationalNumber anzahlUntersachbereiche() const;
  VYTDate getVZDatum() const;
  VYTDate heute() const;
  VYTDate jetzt() const;

  // --- guards and timing ------------------------------------------------
  bool pruefeUsbIndexFelder();
  ValidationLogger::TimePoint getZeitstempel() const;
  void logRegelDauer(const std::string& name, int32_t index,
                     ValidationLogger::TimePoint start) const;

  // --- presence ---------------------------------------------------------
  ValidType alleGesetzt(const IterationState& state,
                        const References& references) const;
  ValidType alleLeer(const IterationState& state,
                     const References& references) const;
  ValidType einesLeer(const IterationState& state,
                      const References& references) const;
  ValidType einesGesetzt(const IterationState& state,
                         const References& references) const;
  ValidType alleOderKeineGesetzt(const IterationState& state,
                                 const References& references) const;
  ValidType mehrAlsEinesGesetzt(const IterationState& state,
                                const References& references) const;
  ValidType nichtGenauEinesGesetzt(const IterationState& state,
                                   const References& references) const;
  bool keinesGesetzt(const IterationState& state,
                     const References& references) const;

  // --- containers and gaps ----------------------------------------------
  // Index and key 0 stand for any instance and any Untersachbereich.
  ValidType containerVorhanden(
      const std::string& containerName, int32_t index, int32_t usbSchluessel,
      const IterationState& state = IterationState(),
      const SemanticIndexElement& element = SemanticIndexElement()) const;
  ValidType containerFehlt(
      const std::string& containerName, int32_t index, int32_t usbSchluessel,
      const IterationState& state = IterationState(),
      const SemanticIndexElement& element = SemanticIndexElement()) const;
  ValidType usbNummernLueckenhaft(const std::string& containerName) const;
  ValidType indizesLueckenhaft(const std::string& containerName,
                               int32_t usbSchluessel) const;
  ValidType zeilenLueckenlos(const IterationState& state,
                             const References& references) const;
  ValidType zeilenNichtAufsteigend(const IterationState& state,
                                   const References& references) const;

  // --- aggregates -------------------------------------------------------
  VYTRationalNumber summe(const IterationState& state,
                          const References& references) const;
  VYTRationalNumber maxWert(const IterationState& state,
                            const References& references) const;
  VYTRationalNumber minWert(const IterationState& state,
                            const References& references) const;
  VYTDate maxDatum(const IterationState& state,
                   const References& references) const;
  VYTDate minDatum(const IterationState& state,
                   const References& references) const;
  VYTRationalNumber ersterZahlWert(const IterationState& state,
                                   const References& references) const;
  VYTDate ersterDatumWert(const IterationState& state,
                          const References& references) const;
  VYTString ersterStringWert(const IterationState& state,
                             const References& references) const;
  VYTRationalNumber anzahlVerschiedenerZahlWerte(
      const IterationState& state, const References& references) const;
  VYTRationalNumber anzahlVerschiedenerDatumWerte(
      const IterationState& state, const References& references) const;
  VYTRationalNumber anzahlVerschiedenerStringWerte(
      const IterationState& state, const References& references) const;
  // Over given values; an empty set gives 0 / VYTDate::OHNE_WERT.
  VYTRationalNumber maxWert(const Zahlenmenge& werte) const;
  VYTRationalNumber minWert(const Zahlenmenge& werte) const;
  VYTDate maxDatum(const std::vector<VYTDate>& werte) const;
  VYTDate minDatum(const std::vector<VYTDate>& werte) const;

  // --- counting ---------------------------------------------------------
  VYTRationalNumber anzahlGesetzt(const IterationState& state,
                                  const References& references) const;
  VYTRationalNumber anzahlGesetztVerschachtelt(
      const IterationState& state,
      const NestedReferences& references) const;
  VYTRationalNumber anzahlMitWert(const IterationState& state,
                                  const References& references,
                                  const VYTRationalNumber& wert) const;
  VYTRationalNumber anzahlMitText(const IterationState& state,
                                  const References& references,
                                  const std::string& text) const;
  VYTRationalNumber hoechsterBelegterIndex(const IterationState& state,
                                           const References& references) const;
  // Pairs the instances of the first and the last reference.
  VYTRationalNumber skalarprodukt(const IterationState& state,
                                  const References& references) const;

  // --- comparisons and single values ------------------------------------
  ValidType vergleiche(int32_t code, const VYTRationalNumber& a,
                       const VYTRationalNumber& b) const;
  ValidType vergleiche(int32_t code, const VYTDate& a, const VYTDate& b) const;
  ValidType vergleiche(int32_t code, const VYTString& a,
                       const VYTString& b) const;
  ValidType vergleiche(int32_t code, const VYTString& a,
                       const std::string& b) const;
  ValidType vergleiche(int32_t code, const std::string& a,
                       const VYTString& b) const;
  ValidType vergleiche(int32_t code, const std::string& a,
                       const std::string& b) const;
  // Code 12 asks for a mismatch; any other code for a match.
  ValidType passtZuMuster(int32_t code, const VYTString& wert,
                          const std::string& pattern) const;
  ValidType istGesetzt(const VYTValue& wert) const;
  ValidType istNichtGesetzt(const VYTValue& wert) const;
  ValidType istGueltigerTyp(const IterationState& state,
                            const SemanticIndexElement& element,
                            const std::string& typName) const;
  ValidType istUngueltigerTyp(const IterationState& state,
                              const SemanticIndexElement& element,
                              const std::string& typName) const;

  // --- rounding ---------------------------------------------------------
  VYTRationalNumber runden(const VYTRationalNumber& wert, int32_t k) const;
  VYTRationalNumber runden(const RtInternalIdentifier& id, int32_t k) const;
  VYTRationalNumber aufrunden(const VYTRationalNumber& wert, int32_t k) const;
  VYTRationalNumber aufrunden(const RtInternalIdentifier& id, int32_t k) const;
  VYTRationalNumber abrunden(const VYTRationalNumber& wert, int32_t k) const;
  VYTRationalNumber abrunden(const RtInternalIdentifier& id, int32_t k) const;
  VYTRationalNumber betrag(const VYTRationalNumber& wert) const;
  VYTRationalNumber betrag(const RtInternalIdentifier& id) const;
  VYTRationalNumber betrag(const IterationState& state,
                           const SemanticIndexElement& element) const;

  // --- value sets -------------------------------------------------------
  ValidType istInZahlenmenge(const RtInternalIdentifier& id,
                             const Zahlenmenge& menge) const;
  ValidType istInZahlenmenge(const IterationState& state,
                             const SemanticIndexElement& element,
                             const Zahlenmenge& menge) const;
  ValidType istNichtInZahlenmenge(const RtInternalIdentifier& id,
                                  const Zahlenmenge& menge) const;
  ValidType istNichtInZahlenmenge(const IterationState& state,
                                  const SemanticIndexElement& element,
                                  const Zahlenmenge& menge) const;
  ValidType istInTextmenge(const RtInternalIdentifier& id,
                           const Textmenge& menge) const;
  ValidType istInTextmenge(const IterationState& state,
                           const SemanticIndexElement& element,
                           const Textmenge& menge) const;
  ValidType istNichtInTextmenge(const RtInternalIdentifier& id,
                                const Textmenge& menge) const;
  ValidType istNichtInTextmenge(const IterationState& state,
                                const SemanticIndexElement& element,
                                const Textmenge& menge) const;
  ValidType keinWertInMenge(const IterationState& state,
                            const References& references,
                            const Textmenge& menge) const;
  ValidType keinWertInWertenVon(const IterationState& state,
                                const References& references,
                                const References& others) const;
  ValidType einerDerWerteInMenge(const IterationState& state,
                                 const References& references,
                                 const Textmenge& menge) const;
  ValidType einerDerWerteInWertenVon(const IterationState& state,
                                     const References& references,
                                     const References& others) const;
  ValidType einerDerWerteNichtInMenge(const IterationState& state,
                                      const References& references,
                                      const Textmenge& menge) const;
  ValidType einerDerWerteNichtInWertenVon(const IterationState& state,
                                          const References& references,
                                          const References& others) const;

  // --- repetitions and categories ---------------------------------------
  ValidType werteNichtEindeutig(const IterationState& state,
                                const References& references) const;
  // `rowRange`: the positions of the state that run over all rows.
  ValidType zeilenNichtEindeutig(const IterationState& state,
                                 const std::vector<int32_t>& rowRange,
                                 const References& references,
                                 RepetitionNotUniqueErrorCache& cache) const;
  ValidType wertNichtInKategorien(
      const IterationState& state, const References& references,
      const std::vector<VYTString>& kategorien) const;

  // --- dates ------------------------------------------------------------
  VYTRationalNumber getJahr(const VYTDate& datum) const;
  VYTRationalNumber getMonat(const VYTDate& datum) const;
  VYTRationalNumber getTag(const VYTDate& datum) const;
  VYTRationalNumber getStunde(const VYTDate& datum) const;
  VYTRationalNumber getMinute(const VYTDate& datum) const;
  VYTRationalNumber getSekunde(const VYTDate& datum) const;
  VYTRationalNumber getQuartal(const VYTDate& datum) const;
  VYTDate plusJahre(const VYTDate& datum, const VYTRationalNumber& n) const;
  VYTDate plusMonate(const VYTDate& datum, const VYTRationalNumber& n) const;
  VYTDate plusTage(const VYTDate& datum, const VYTRationalNumber& n) const;
  VYTDate plusStunden(const VYTDate& datum, const VYTRationalNumber& n) const;
  VYTDate plusMinuten(const VYTDate& datum, const VYTRationalNumber& n) const;
  VYTDate plusSekunden(const VYTDate& datum, const VYTRationalNumber& n) const;
  VYTRationalNumber differenzJahre(const VYTDate& a, const VYTDate& b) const;
  VYTRationalNumber differenzMonate(const VYTDate& a, const VYTDate& b) const;
  VYTRationalNumber differenzTage(const VYTDate& a, const VYTDate& b) const;
  VYTRationalNumber differenzStunden(const VYTDate& a, const VYTDate& b) const;
  VYTRationalNumber differenzMinuten(const VYTDate& a, const VYTDate& b) const;
  VYTRationalNumber differenzSekunden(const VYTDate& a, const VYTDate& b) const;
  VYTDate datum(const VYTRationalNumber& tag, const VYTRationalNumber& monat,
                const VYTRationalNumber& jahr) const;
  VYTDate datum(const VYTRationalNumber& tag, const VYTRationalNumber& monat,
                const VYTRationalNumber& jahrhundert,
                const VYTRationalNumber& jahrImJahrhundert) const;
  VYTDate uhrzeit(const VYTRationalNumber& stunde,
                  const VYTRationalNumber& minute,
                  const VYTRationalNumber& sekunde) const;
  VYTDate datumUndZeit(const VYTDate& datum, const VYTDate& zeit) const;
  VYTDate nurDatum(const VYTDate& datum) const;
  VYTDate nurUhrzeit(const VYTDate& datum) const;
  VYTDate datumAusText(const std::string& text,
                       const std::string& format) const;
  // `bereichsteil` 0 completes unknown parts for the start of a period, 1
  // for its end.
  VYTDate getDatumWertMitFormat(const RtInternalIdentifier& id,
                                int32_t bereichsteil,
                                const std::string& format) const;
  VYTDate getDatumBereichVon(const RtInternalIdentifier& id) const;
  VYTDate getDatumBereichBis(const RtInternalIdentifier& id) const;
  ValidType zeitraeumeUeberschneidenSich(const IterationState& state,
                                         const References& references) const;
  ValidType zeitraumUeberschneidetAndere(const IterationState& state,
                                         const SemanticIndexElement& single,
                                         const References& references) const;

 protected:
  // Sizes a mask for a partial run: one flag per level of the deepest
  // relevant identifier (at least 2, one more for a name that is no unique
  // field name) plus one, all set.
  RelevanceMask makeRelevanceMask(
      const std::set<RtInternalIdentifier>& relevant) const;
  void setzeRelevanteEbenen(RelevanceMask mask);

  // The level is open for widening.
  bool istEbeneOffen(int32_t level) const;
  // Lowers the range's upper bounds to what the store holds; true when a
  // bound was lowered.
  bool bereichVorbereiten(ElementIteration& bereich, bool mitRelevanz) const;

 private:
  // A reference that carries a condition: what it finds only weakens an
  // answer to UNBESTIMMT.
  static bool provisionally(const SemanticIndexElement& element) {
    return element.getCondition() != nullptr;
  }
  // A hit found in the range of a reference under reservation.
  static bool weakensHit(const SemanticIndexElement& element) {
    return element.isAlleInstanzen() && provisionally(element);
  }
  // A range walked as declared, or first prepared with bereichVorbereiten
  // (range, false) or (range, true).
  enum class WalkRange { kDeclared, kCapped, kCappedRelevant };
  // How forEachInstance reaches the instances of a reference list.
  struct InstanceWalk {
    WalkRange range = WalkRange::kDeclared;
    // Each range restricted to the stored instances.
    bool storedOnly = false;
    // A single-instance reference walked as a range of one as well.
    bool singleAsRange = false;
    // Only the set instances (status 0 without relevance) are visited.
    bool setOnly = false;
  };
  // Calls `visit` (identifier, reference) for the instances of `references`
  // in order: the one instance of a single-instance reference, the
  // instances of any other reference's range. Stops at the first call that
  // answers true and returns its reference; nullptr when none did.
  template <typename Visit>
  const SemanticIndexElement* forEachInstance(const IterationState& state,
                                              const References& references,
                                              InstanceWalk walk,
                                              Visit visit) const;
  // 0 valid, 1 invalid for the predefined type; none when the instance is
  // not set.
  std::optional<int32_t> checkPredefined(const IterationState& state,
                                            const SemanticIndexElement& element,
                                            const std::string& typName) const;
  template <typename V, typename R, typename Reader>
  R aggregate(const IterationState& state, const References& references,
               Combiner<V, R>& combiner, bool nurVorhandene, Reader reader) const;
  template <typename Fits>
  VYTRationalNumber countWithValue(const IterationState& state,
                                  const References& references,
                                  Fits fits) const;
  auto numberReader() const {
    return [this](const RtInternalIdentifier& id) { return getZahlWert(id); };
  }
  auto dateReader() const {
    return [this](const RtInternalIdentifier& id) { return getDatumWert(id); };
  }
  auto textReader() const {
    return [this](const RtInternalIdentifier& id) { return getStringWert(id); };
  }
  const IFormatDefinition* formatOf(const std::string& fieldName) const;
  bool numberField(const std::string& fieldName) const;
  VYTDate dateRangePart(const RtInternalIdentifier& id, bool bis) const;
  bool inSet(const RtInternalIdentifier& id, const Zahlenmenge& numbers,
               const Textmenge& texts, bool numberMode) const;
  // Caps every level before the row that is open for widening; true when a
  // bound was lowered.
  bool limitOpenLevels(ElementIteration& bereich) const;
  // Walks every instance of `references` with the open levels capped
  // (limitOpenLevels) and calls `visit` (identifier) for each set
  // one; a reference under reservation, a lowered bound or an instance
  // without value raise `uncertain`. False as soon as `visit` answers false,
  // an instance may not be evaluated or a reference's open Untersachbereich
  // range is not relevant.
  template <typename Visit>
  bool walkOpenLevels(const IterationState& state,
                      const References& references, bool& uncertain,
                      Visit visit) const;
  // The texts of the set instances of `references`; false when an instance
  // may not be evaluated or an Untersachbereich range is not relevant.
  bool sammleWerte(const IterationState& state, const References& references,
                   Textmenge& texts, bool& fehlend) const;
  ValidType keinWertIn(const IterationState& state,
                       const References& references, const Zahlenmenge& numbers,
                       const Textmenge& texts, bool numberMode) const;
  // `inTheSenseOf` true: a value in the set hits; false: a value outside it.
  ValidType einerDerWerteIn(const IterationState& state,
                            const References& references,
                            const Zahlenmenge& numbers, const Textmenge& texts,
                            bool numberMode, bool inTheSenseOf) const;

  const IMetaDataValidierung* meta_;
  IErgebnis* ergebnis_;
  ValidationLogger* logger_;
  const ValidierungsModus* modus_;
  RuntimeDataStore* datenStore_;
  RelevanceMask relevanteEbenen_;
  boost::posix_time::ptime referenzzeit_;
};

template <typename Visit>
const SemanticIndexElement* RuntimeController::forEachInstance(
    const IterationState& state, const References& references,
    InstanceWalk walk, Visit visit) const {
  const auto visitId = [&](const RtInternalIdentifier& id,
                           const SemanticIndexElement& ref) {
    return (!walk.setOnly || getInstanzStatus(id, false) == 0) &&
           visit(id, ref);
  };
  for (const SemanticIndexElement& ref : references) {
    if (!walk.singleAsRange && !ref.isAlleInstanzen()) {
      if (visitId(toRtInternalIdentifier(state, ref), ref)) return &ref;
      continue;
    }
    ElementIteration bereich(ref, state);
    if (walk.range != WalkRange::kDeclared) {
      bereichVorbereiten(bereich, walk.range == WalkRange::kCappedRelevant);
    }
    if (walk.storedOnly) bereich.capToStore(*datenStore_);
    for (auto it = bereich.instances(); it.hasNext();) {
      if (visitId(it.next(), ref)) return &ref;
    }
  }
  return nullptr;
}

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_RUNTIME_CONTROLLER_H_
