/*
 * Turns references of the rule language into values for one run. A reference plus the iteration
 * state becomes an identifier, getStringWert decides between not evaluable, empty and given text,
 * and the date, number, substring and length readers, except getZahlWertOhnePruefung, build on
 * that answer. The relevance mask is shared state: while it is empty the run counts as full; once
 * set, it makes the container counts not evaluable and can steer bereichVorbereiten, which caps
 * iteration ranges to the indices the store holds.
 */
#include "rules/runtime/engine/runtime_controller.h"

#include <algorithm>
#include <limits>

#include "rules/fieldtypes/datum.h"
#include "rules/fieldtypes/format_definition_datum.h"
#include "rules/runtime/engine/element_iteration.h"
#include "rules/runtime/engine/runtime_data_store.h"
#include "rules/runtime/engine/text_and_paths.h"
#include "rules/runtime/engine/validierungs_modus.h"
#include "rules/runtime/meta_data_validierung.h"
#include "util/number_text.h"

namespace velkarrules_46_0 {

// The reference time is read from modus once, so heute and jetzt agree through the whole run.
// modus is dereferenced here and must not be null.
RuntimeController::RuntimeController(IErgebnis* ergebnis,
                                     RuntimeDataStore* datenStore,
                                     ValidationLogger* logger,
                                     const ValidierungsModus* modus,
                                     const IMetaDataValidierung* meta)
    : meta_(meta),
      ergebnis_(ergebnis),
      logger_(logger),
      modus_(modus),
      datenStore_(datenStore),
      referenzzeit_(modus->getCurrentDateForTest()) {}

RuntimeController::~RuntimeController() = default;

int32_t RuntimeController::getHoechsterZeilenIndex() const {
  return datenStore_->getHoechsterIndex();
}

int32_t RuntimeController::getHoechsterIndexDerEbene(int32_t level) const {
  // Level 0 of the store is the Untersachbereich, so the caller's level 0 is the store's level 1.
  return datenStore_->getMaxIndexEbene(level + 1);
}

int32_t RuntimeController::getHoechsterUntersachbereich() const {
  return datenStore_->getMaxIndexEbene(0);
}

int32_t RuntimeController::getMaxIndex(
    const std::vector<std::string>& sections) const {
  return datenStore_->getMaxIndex(sections);
}

RtInternalIdentifier RuntimeController::toRtInternalIdentifier(
    const IterationState& state, const SemanticIndexElement& element) const {
  return velkarrules_46_0::toRtInternalIdentifier(element, state);
}

RelevanceMask RuntimeController::makeRelevanceMask(
    const std::set<RtInternalIdentifier>& relevant) const {
  // Starting at 2 keeps the mask non-empty even for an empty set, which gives three flags;
  // isPartialValidation depends on that. An identifier with three indices and a name that is not
  // unique counts as 4 levels and gives five flags.
  std::size_t levels = 2;
  for (const RtInternalIdentifier& id : relevant) {
    const std::size_t n =
        id.getIndices().size() + (meta_->isFeldEindeutig(id.getName()) ? 0 : 1);
    levels = std::max(levels, n);
  }
  return RelevanceMask(std::vector<bool>(levels + 1, true));
}

void RuntimeController::setzeRelevanteEbenen(RelevanceMask mask) {
  relevanteEbenen_ = std::move(mask);
}

bool RuntimeController::isAuswertbar(const RtInternalIdentifier& id,
                                     bool relevanzBeachten) const {
  // The caller's wish for relevance is dropped when the meta data answers true to isNichtA12DV.
  return isEvaluableInstance(id, *datenStore_,
                             relevanzBeachten && !meta_->isNichtA12DV());
}

int32_t RuntimeController::getInstanzStatus(const RtInternalIdentifier& id,
                                            bool relevanzBeachten) const {
  if (!isAuswertbar(id, relevanzBeachten)) return 2;
  return datenStore_->hatWert(id) ? 0 : 1;
}

bool RuntimeController::alleUntersachbereicheRelevant(
    const std::string& fieldName) const {
  return !isPartialValidation() || datenStore_->getNameMarker(fieldName);
}

std::string RuntimeController::getWertText(
    const RtInternalIdentifier& id) const {
  return isAuswertbar(id, false) ? datenStore_->getQuellWert(id)
                                 : std::string();
}

VYTString RuntimeController::getStringWert(
    const RtInternalIdentifier& id) const {
  if (!isAuswertbar(id, false)) return VYTString::NICHT_AUSWERTBAR;
  std::string text = datenStore_->getQuellWert(id);
  if (text.empty()) return VYTString::LEER;
  return VYTString(std::move(text), false, false);
}

VYTString RuntimeController::getStringWert(
    const IterationState& state, const SemanticIndexElement& element) const {
  return getStringWert(toRtInternalIdentifier(state, element));
}

const IFormatDefinition* RuntimeController::formatOf(
    const std::string& fieldName) const {
  return meta_->getFormatDefinition(fieldName);
}

VYTDate RuntimeController::getDatumWert(const RtInternalIdentifier& id) const {
  const VYTString text = getStringWert(id);
  if (text.isNichtAuswertbar()) return VYTDate::NICHT_AUSWERTBAR;
  if (text.isLeer()) return VYTDate::LEER;
  const auto* format =
      dynamic_cast<const FormatDefinitionDatum*>(formatOf(id.getName()));
  if (format == nullptr) return VYTDate::OHNE_WERT;
  DatumWertFormat wert{text.getWert(), format->getFormat()};
  // Unknown parts have to be completed before the text is parsed; ANFANG completes them for the
  // start of the period.
  if (format->isTeilbekannt()) {
    ergaenzeTeilbekanntesDatum(wert, DatumBereichTeil::ANFANG());
  }
  return VYTDate(parseDatumMitJahr(wert, meta_->getVZJahr()), false, false);
}

VYTDate RuntimeController::getDatumWert(
    const IterationState& state, const SemanticIndexElement& element) const {
  return getDatumWert(toRtInternalIdentifier(state, element));
}

VYTRationalNumber RuntimeController::getZahlWert(
    const RtInternalIdentifier& id) const {
  return VYTRationalNumber(getStringWert(id),
                           signOfNumberFormat(formatOf(id.getName())));
}

VYTRationalNumber RuntimeController::getZahlWert(
    const IterationState& state, const SemanticIndexElement& element) const {
  return getZahlWert(toRtInternalIdentifier(state, element));
}

VYTRationalNumber RuntimeController::getZahlWertOhnePruefung(
    const RtInternalIdentifier& id) const {
  // Reads the store without asking isAuswertbar, so a value that getZahlWert would report as not
  // evaluable is still read here.
  std::string text = datenStore_->getQuellWert(id);
  const VYTString wert =
      text.empty() ? VYTString::LEER : VYTString(std::move(text), false, false);
  return VYTRationalNumber(wert,
                           signOfNumberFormat(formatOf(id.getName())));
}

VYTString RuntimeController::getTeilString(const RtInternalIdentifier& id,
                                           int32_t von, int32_t bis) const {
  const VYTString wert = getStringWert(id);
  std::string part;
  // The range is half-open: 1 to 3 of "ABCDE" gives "BC". An end beyond the value, such as 6,
  // gives an empty part instead of a shortened one. Negative bounds are excluded before the casts
  // to size_t, where they would turn into huge numbers.
  if (von >= 0 && bis >= von && !wert.getWert().empty() &&
      utf8Length(wert.getWert()) >= static_cast<std::size_t>(bis)) {
    part = utf8Substring(wert.getWert(), static_cast<std::size_t>(von),
                         static_cast<std::size_t>(bis - von));
  }
  // The flags describe the whole value, not the part: a range that a given value does not reach
  // yields empty text without being marked empty.
  return VYTString(std::move(part), wert.isLeer(), wert.isNichtAuswertbar());
}

VYTRationalNumber RuntimeController::getTeilStringAlsZahl(
    const RtInternalIdentifier& id, int32_t von, int32_t bis) const {
  const VYTString part = getTeilString(id, von, bis);
  // A part that is not all digits counts as 0, and so does an empty part
  // (an empty value, or a range the value does not reach).
  const RationalNumber number = kavo::util::isDigits(part.getWert())
                                  ? RationalNumber(part.getWert())
                                  : RationalNumber(0);
  // The number takes the not-evaluable flag before the empty flag, the reverse of the VYTString
  // order in getTeilString; mixing them up would still compile.
  return VYTRationalNumber(number, part.isNichtAuswertbar(), part.isLeer(), false,
                           false);
}

VYTRationalNumber RuntimeController::getLaenge(
    const RtInternalIdentifier& id) const {
  const VYTString wert = getStringWert(id);
  return VYTRationalNumber(
      RationalNumber(static_cast<int64_t>(utf8Length(wert.getWert()))),
      wert.isNichtAuswertbar(), wert.isLeer(), false, false);
}

VYTRationalNumber RuntimeController::getLaenge(
    const IterationState& state, const SemanticIndexElement& element) const {
  return getLaenge(toRtInternalIdentifier(state, element));
}

VYTRationalNumber RuntimeController::getErsterIndex(
    const RtInternalIdentifier& id) const {
  // Needs a stored value, not just an existing row; the second test also keeps front() off an
  // empty list.
  if (getInstanzStatus(id, false) != 0 || id.getIndices().empty()) {
    return VYTRationalNumber::NICHT_AUSWERTBAR;
  }
  return VYTRationalNumber(id.getIndices().front(), false, false, false, false);
}

VYTRationalNumber RuntimeController::getErsterIndex(
    const IterationState& state, const SemanticIndexElement& element) const {
  return getErsterIndex(toRtInternalIdentifier(state, element));
}

VYTRationalNumber RuntimeController::getLetzterIndex(
    const RtInternalIdentifier& id) const {
  const RtInternalIdentifier normal = datenStore_->normalisiere(id);
  // Unlike getErsterIndex, this does not ask for a stored value; the normalised identifier only
  // needs a last index that names a row. The empty test must come first, as back() on an empty
  // vector is undefined.
  if (normal.getIndices().empty() ||
      normal.getIndices().back() == kRowNotFound) {
    return VYTRationalNumber::NICHT_AUSWERTBAR;
  }
  return VYTRationalNumber(normal.getIndices().back(), false, false, false,
                           false);
}

VYTRationalNumber RuntimeController::getLetzterIndex(
    const IterationState& state, const SemanticIndexElement& element) const {
  return getLetzterIndex(toRtInternalIdentifier(state, element));
}

VYTRationalNumber RuntimeController::anzahlInstanzen(
    const std::string& containerName, int32_t usbSchluessel) const {
  if (isPartialValidation()) return VYTRationalNumber::NICHT_AUSWERTBAR;
  return VYTRationalNumber(
      datenStore_->getAnzahlInstanzen(containerName, usbSchluessel), false,
      true, false, false);
}

VYTRationalNumber RuntimeController::anzahlUntersachbereiche() const {
  if (isPartialValidation()) return VYTRationalNumber::NICHT_AUSWERTBAR;
  return VYTRationalNumber(datenStore_->getAnzahlUntersachbereiche(), false,
                           true, false, false);
}

VYTDate RuntimeController::getVZDatum() const {
  return VYTDate(meta_->getReferenzDatum(), false, false);
}

VYTDate RuntimeController::heute() const {
  // A special value such as not_a_date_time has no calendar day and passes unchanged. Otherwise
  // the time of day is dropped: 14:30 becomes 00:00 of the same day.
  if (referenzzeit_.is_special()) return VYTDate(referenzzeit_, false, false);
  return VYTDate(boost::posix_time::ptime(referenzzeit_.date()), false, false);
}

VYTDate RuntimeController::jetzt() const {
  return VYTDate(referenzzeit_, false, false);
}

bool RuntimeController::pruefeUsbIndexFelder() {
  if (!datenStore_->getIndexAbbildung().isKonflikt()) return true;
  logRegelNichtAusgewertet(
      "Regel wird nicht ausgewertet, da nicht alle USB Index Felder korrekt "
      "angegeben sind.");
  return false;
}

ValidationLogger::TimePoint RuntimeController::getZeitstempel() const {
  return logger_->jetzt();
}

void RuntimeController::logRegelDauer(const std::string& name, int32_t index,
                                      ValidationLogger::TimePoint start) const {
  logger_->logRegelDauer(name, index, start);
}

bool RuntimeController::istEbeneOffen(int32_t level) const {
  return relevanteEbenen_.test(level);
}

bool RuntimeController::bereichVorbereiten(ElementIteration& range,
                                           bool mitRelevanz) const {
  const int32_t positionList = range.positions();
  if (positionList == 0) return false;
  // In a relative range with more than one position the last one is the row, capped by the highest
  // row index; the loop below takes the rest. With three positions the row is position 2 and the
  // loop covers 0 and 1, while a range that is not relative leaves all three to the loop.
  const bool withRow = range.isRelative() && positionList > 1;
  const int32_t withoutRow = withRow ? positionList - 1 : positionList;
  bool lowered = false;
  if (withRow && (!mitRelevanz || relevanteEbenen_.lastBit())) {
    // The |= evaluates its right side every time; a short-circuiting || would leave later
    // positions uncapped once one bound was lowered.
    lowered |= range.restrictPosition(positionList - 1,
                                        datenStore_->getHoechsterIndex());
  }
  for (int32_t p = 0; p < withoutRow; ++p) {
    // With relevance, a closed level keeps its declared bounds and an open one is capped by its
    // level's maximum.
    if (mitRelevanz) {
      if (istEbeneOffen(p)) {
        lowered |=
            range.restrictPosition(p, datenStore_->getMaxIndexEbene(p));
      }
    } else if (p == 0) {
      // Without relevance, position 0 is capped by the highest Untersachbereich of the field's own
      // top section, not of the whole store. The section is the text between the first two
      // slashes: "/A/B/C" gives ende 2 and "A", while "/A" has no second slash and gives the rest,
      // "A". The path must not be empty, since substr(1) would throw.
      const std::string& path = meta_->getPfadName(range.getName());
      const std::size_t ende = path.find('/', 1);
      lowered |= range.restrictPosition(
          0,
          datenStore_->getMaxIndex({path.substr(
              1, ende == std::string::npos ? std::string::npos : ende - 1)}));
    } else {
      lowered |= range.restrictPosition(p, datenStore_->getMaxIndexEbene(p));
    }
  }
  return lowered;
}

}  // namespace velkarrules_46_0
