/*
 * Turns the outcome of a rule into entries of the result. setAktuelleRegel stores the rule's path,
 * kind and Usb handling, and the messages that follow are filed under them, so it has to be called
 * before a rule reports anything. A message text first has its $...$ placeholders filled from the
 * iteration state, the data store and the metadata; registerIn then adds the field instance and
 * the identifiers the rule refers to. Formal errors take another path, through the check command.
 * The controller also evaluates application conditions and works out which index levels a set of
 * relevant identifiers leaves open.
 */
#include "rules/runtime/engine/main_validator_controller.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "rules/fieldtypes/formal_error_texts.h"
#include "rules/fieldtypes/format_definition.h"
#include "rules/fieldtypes/format_definition_string.h"
#include "rules/fieldtypes/regex_pattern.h"
#include "rules/runtime/applikations_bed.h"
#include "rules/runtime/daten.h"
#include "rules/runtime/engine/check_command.h"
#include "rules/runtime/engine/runtime_data_store.h"
#include "rules/runtime/engine/validierungs_modus.h"
#include "rules/runtime/engine/velkar_rules_exception.h"
#include "rules/runtime/ergebnis.h"
#include "rules/runtime/formal_ungueltig_exception.h"
#include "rules/runtime/meta/meta_feld.h"
#include "rules/runtime/meta_data_validierung.h"
#include "rules/runtime/string_helpers.h"
#include "util/number_text.h"

namespace velkarrules_46_0 {
namespace {

// A referenced identifier with this index is left out of the identifiers attached to a message.
constexpr int32_t kAllFromExtension = -7;

const char kEvaluationError[] =
    "Es trat ein Fehler beim Auswerten der Datenpr\xC3\xBC"
    "fung auf: ";

// Looks at the indices only; the Usb is not compared.
bool hasIndex(const RtInternalIdentifier& id, int32_t wert) {
  for (int32_t index : id.getIndices()) {
    if (index == wert) return true;
  }
  return false;
}

// A placeholder that names a position the state does not have.
[[noreturn]] void outsideTheState(const std::string& placeholder) {
  throw std::out_of_range("Fehlerhafte Codeerzeugung: Der Platzhalter <" +
                          placeholder +
                          "> verweist auf keine Ebene des Zustands.");
}

// A decimal number of the placeholder; std::out_of_range when it is no
// index (beyond 32 bits).
int64_t numberFrom(const std::string& placeholder, std::string_view text) {
  int32_t wert = 0;
  // from_chars takes a minus but no plus, so callers strip a leading plus first. The whole text
  // must be consumed. The result is handed back in 64 bits, so callers can add to it without
  // overflow.
  const auto [ende, errors] =
      std::from_chars(text.data(), text.data() + text.size(), wert);
  if (errors != std::errc() || ende != text.data() + text.size()) {
    outsideTheState(placeholder);
  }
  return wert;
}

// Checks the form only. A digit string too long for an index passes here and is refused by
// numberFrom.
bool isInteger(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    text.remove_prefix(1);
  }
  return kavo::util::isDigits(text);
}

// The one instance a placeholder's field reference designates.
RtInternalIdentifier reference(const std::string& text,
                              const IterationState& state) {
  const SemanticIndexTemplate vorlage = parseTemplate(text);
  if (vorlage.getArt() != SemanticIndexTemplate::REFERENZ) {
    throw std::invalid_argument("Fehlerhafte Codeerzeugung: Der Platzhalter <" +
                                text + "> ist keine Feldreferenz.");
  }
  return toRtInternalIdentifier(vorlage.getElement(), state);
}

// The referenced identifier with its "take from the state" positions
// filled in.
RtInternalIdentifier subState(const RtInternalIdentifier& id,
                                  const IterationState& state) {
  const std::vector<int32_t>& z = state.getIndices();
  std::vector<int32_t> indices = id.getIndices();
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // State position 0 is the Usb, so index i comes from position i + 1. With state {3,1,7}, a
    // reference with Usb and first index open and second index 2 becomes Usb 3 with indices {1,2}.
    // Where the state is too short, the marker stays in place.
    if (indices[i] == kFromState && i + 1 < z.size()) indices[i] = z[i + 1];
  }
  int32_t usb = id.getUsb();
  if (usb == kFromState && !z.empty()) usb = z[0];
  return RtInternalIdentifier(id.getName(), std::move(indices), usb,
                              id.getPfad(), id.getSpec());
}

}  // namespace

MainValidatorController::MainValidatorController(
    IErgebnis* ergebnis, RuntimeDataStore* datenStore, ValidationLogger* logger,
    const ValidierungsModus* modus, const IMetaDataValidierung* meta,
    CheckCommand* command)
    : RuntimeController(ergebnis, datenStore, logger, modus, meta),
      command_(command) {}

MainValidatorController::~MainValidatorController() = default;

void MainValidatorController::setAktuelleRegel(const std::string& rulePath,
                                               const int32_t* regelart,
                                               int32_t usbAusReferenz) {
  aktuelleRegel_ = rulePath;
  // Without a rule kind the rule counts as kind 0, which registerIn files as an error.
  regelart_ = regelart != nullptr ? *regelart : 0;
  usbAusReferenz_ = usbAusReferenz;
}

void MainValidatorController::fuegeMeldungEin(const std::string& fieldName,
                                              const IterationState& state,
                                              const std::string& fehlerId,
                                              int32_t kategorie,
                                              const std::string& text) {
  registerIn(fieldName, state, fehlerId, kategorie,
           resolvePlaceholders(text, state));
}

void MainValidatorController::fuegeWertFehlerEin(const std::string& fieldName,
                                                 const IterationState& state,
                                                 const std::string& fehlerId,
                                                 const std::string& text) {
  fuegeMeldungEin(fieldName, state, fehlerId, 1, text);
}

void MainValidatorController::fuegeAuswertungsFehlerEin(
    const std::string& fieldName, const IterationState& state,
    const std::string& fehlerId, const std::exception& errors) {
  // Goes straight to registerIn, so a dollar sign in the exception text is kept and not taken for
  // a placeholder.
  registerIn(fieldName, state, fehlerId, 1,
           std::string(kEvaluationError) + errors.what());
}

// Fills the source value into the standard text for the text id and reports it through the
// command, without the current rule or its referenced identifiers. The instance is then marked in
// the store as not evaluable.
void MainValidatorController::fuegeFormalenFehlerEin(
    const std::string& fieldName, const IterationState& state,
    const std::string& fehlerKey, int32_t textId, int32_t kategorie) {
  RuntimeDataStore& store = *getDataStore();
  const RtInternalIdentifier id =
      velkarrules_46_0::toRtInternalIdentifier(fieldName, state);
  const std::string text =
      replaceAll(defaultFehlerLookup().getFehlertext(textId),
                 "$<fieldName>.Value$", store.getQuellWert(id));
  command_->meldeFormalenFehler(getErgebnis(), store.zuExternemIdentifier(id),
                                 fehlerKey, text, kategorie);
  store.setzeNichtAuswertbar(id);
}

RtExternalIdentifier MainValidatorController::toMessageInstance(
    const RtInternalIdentifier& id, const IterationState& state) const {
  RtExternalIdentifier instanz = getDataStore()->zuExternemIdentifier(id);
  // With usbAusReferenz_ 0 the message is filed under the Usb of the state, whatever Usb the
  // mapping gave. Any other value, or a state without indices, keeps the mapped Usb.
  if (usbAusReferenz_ == 0 && !state.getIndices().empty()) {
    instanz.setUsb(state.getIndices().front());
  }
  return instanz;
}

void MainValidatorController::registerIn(const std::string& fieldName,
                                       const IterationState& state,
                                       const std::string& fehlerId,
                                       int32_t kategorie,
                                       const std::string& text) {
  const RuntimeDataStore& store = *getDataStore();
  const RtExternalIdentifier instanz = toMessageInstance(
      velkarrules_46_0::toRtInternalIdentifier(fieldName, state), state);

  // These identifiers belong to the current rule, not to the field of the message, and may still
  // have positions to be taken from the state.
  const RtInternalIdentifierPtrSet& referenziert =
      getMeta()->getReferenzierteIdentifier(aktuelleRegel_);
  std::vector<RtExternalIdentifier> externalIds;
  externalIds.reserve(referenziert.size());
  std::vector<bool> openLevels;
  for (const RtInternalIdentifier* ref : referenziert) {
    if (hasIndex(*ref, kAllFromExtension)) continue;
    const RtInternalIdentifier resolved = subState(*ref, state);
    externalIds.push_back(store.zuExternemIdentifier(resolved));
    // Tested after the state has been filled in, so a row marked as not found counts as open
    // whether it came from the reference or from the state.
    openLevels.push_back(hasIndex(resolved, kRowNotFound));
  }
  IdentifierSet alle;
  IdentifierSet openOnes;
  for (std::size_t i = 0; i < externalIds.size(); ++i) {
    // The sets hold addresses of elements of externalIds. They are built once that vector is
    // complete, and it must not grow while they are in use; the addresses end with this call.
    alle.insert(&externalIds[i]);
    if (openLevels[i]) openOnes.insert(&externalIds[i]);
  }
  const IdentifierSet keine;

  ValidationLogger& logger = *getLogger();
  IErgebnis& ergebnis = *getErgebnis();
  // Kind 0 is an error, 1 a hint, and every other value an info. The three calls pass the same
  // arguments.
  switch (regelart_) {
    case 0:
      if (logger.isDebugEnabled()) logger.debug("Fuege Fehler ein");
      ergebnis.addFehler(aktuelleRegel_, fehlerId, instanz, text, kategorie,
                         alle, keine, openOnes);
      break;
    case 1:
      if (logger.isDebugEnabled()) logger.debug("Fuege Hinweis ein");
      ergebnis.addHinweis(aktuelleRegel_, fehlerId, instanz, text, kategorie,
                          alle, keine, openOnes);
      break;
    default:
      if (logger.isDebugEnabled()) logger.debug("Fuege Info ein");
      ergebnis.addInfo(aktuelleRegel_, fehlerId, instanz, text, kategorie, alle,
                       keine, openOnes);
      break;
  }
  logger.logRegelFeuert(aktuelleRegel_, instanz, store.getDaten());
}

std::string MainValidatorController::resolvePlaceholders(
    const std::string& text, const IterationState& state) const {
  if (text.find('$') == std::string::npos) return text;
  std::vector<std::string> parts;
  split(text, '$', parts);
  std::string ergebnis;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Splitting at the dollar signs puts the placeholders at the odd positions: "Zeile $#Usb$
    // fehlt" gives "Zeile ", "#Usb" and " fehlt". Dollar signs therefore have to come in pairs,
    // since the text after a single one is resolved too. Resolved text is not scanned again, so a
    // dollar sign in a field value does no harm.
    ergebnis += i % 2 == 1 ? resolveName(parts[i], state) : parts[i];
  }
  return ergebnis;
}

// The order of the tests matters. The fixed names and the offset form start with # as well and
// must be tried before the general # branch, which would read them as field references. The index(
// form can end in .Wert and so comes before that test.
std::string MainValidatorController::resolveName(
    const std::string& part, const IterationState& state) const {
  // A doubled dollar sign in the text stands for one literal dollar sign.
  if (part.empty()) return "$";
  const std::string t = trim(part, " ");
  const std::vector<int32_t>& indices = state.getIndices();
  const RuntimeDataStore& store = *getDataStore();
  if (t == "#LfdNr.AnlageNBez") {
    // Position 1 is the first index after the Usb. A state without it counts as 0 and gives an
    // empty text.
    const int32_t lfdNr = indices.size() > 1 ? indices[1] : 0;
    if (lfdNr == 1) return "steuerpflichtige Person/Ehemann/Person A";
    if (lfdNr == 2) return "Ehefrau/Person B";
    return "";
  }
  if (t == "#Usb") {
    return indices.empty() ? "0"
                           : store.getIndexAbbildung().usbText(indices[0]);
  }
  if (matchesWhole(getCachedPattern("#\\d+[+-]\\d+"), t)) {
    if (indices.empty()) outsideTheState(t);
    const std::size_t chars = t.find_first_of("+-", 1);
    const int64_t distance = numberFrom(t, std::string_view(t).substr(chars + 1));
    // The offset applies to the last index of the state. With state {3,1,7}, "#1+2" gives 9 and
    // "#1-2" gives 5, while "#1-9" would be -2 and is shown as 0.
    const int64_t wert =
        t[chars] == '+' ? indices.back() + distance : indices.back() - distance;
    return wert < 0 ? "0" : std::to_string(wert);
  }
  if (!t.empty() && t.front() == '#') {
    const std::string rest = t.substr(1);
    if (isInteger(rest)) {
      const int64_t n = numberFrom(t, rest[0] == '+' ? rest.substr(1) : rest);
      // The number counts the levels after the Usb from 0: with state {3,1,7}, "#0" gives 1, "#1"
      // gives 7, and "#2" or a negative number throws.
      if (n < 0 || n + 1 >= static_cast<int64_t>(indices.size())) {
        outsideTheState(t);
      }
      return std::to_string(indices[static_cast<std::size_t>(n + 1)]);
    }
    // What remains is a field reference, of which the last index is shown; a row that was not
    // found appears as a question mark.
    const RtInternalIdentifier id = store.normalisiere(reference(rest, state));
    if (id.getIndices().empty()) outsideTheState(t);
    const int32_t lastOne = id.getIndices().back();
    return lastOne == kRowNotFound ? "?" : std::to_string(lastOne);
  }
  if (startsWith(t, "index(")) return resolveIndexForm(t, state);
  if (endsWith(t, ".Wert")) {
    const RtInternalIdentifier id =
        reference(t.substr(0, t.size() - 5), state);
    const std::string wert = store.getQuellWert(id);
    // For an empty value the field's format supplies the text to show under the mode's display
    // settings. Without a format the placeholder vanishes.
    if (!wert.empty()) return wert;
    const IFormatDefinition* format =
        getMeta()->getFormatDefinition(id.getName());
    return format != nullptr
               ? format->getNullwert(
                     getMeta(), store.getModus().getDarstellungsInformation())
               : "";
  }
  // Yields the source value as it is; the substitute for empty values applies to the .Wert form
  // only.
  if (t.find("->") != std::string::npos) {
    return store.getQuellWert(reference(t, state));
  }
  const RtInternalIdentifier id = reference(t, state);
  RtExternalIdentifier instanz = store.zuExternemIdentifier(id);
  if (usbAusReferenz_ == 0) instanz.setUsb(id.getUsb());
  const IDaten* daten = store.getDaten();
  // The dollar signs are put back around the path, so the finished message still marks it as a
  // field reference.
  return "$" + (daten != nullptr ? daten->getPfad(instanz) : std::string()) +
         "$";
}

std::string MainValidatorController::resolveIndexForm(
    const std::string& part, const IterationState& state) const {
  const std::size_t end = part.find(')');
  if (end == std::string::npos) {
    throw std::invalid_argument("Fehlerhafte Codeerzeugung: Der Platzhalter <" +
                                part + "> ist nicht geschlossen.");
  }
  // The prefix "index(" has 6 characters: "index(F1).Wert" splits into the field F1 and the rest
  // ".Wert".
  const std::string feld = part.substr(6, end - 6);
  const std::string rest = part.substr(end + 1);
  // The key text of the state takes precedence; the data store is read only when the state carries
  // none.
  std::string wert = state.getText();
  if (wert.empty()) {
    const std::size_t levels = getMeta()->getMaxIndicesFeld(feld).size();
    const std::vector<int32_t>& z = state.getIndices();
    if (levels == 0 || z.size() < levels + 1) outsideTheState(part);
    // The state needs one position more than the field has levels, because the Usb comes first.
    // With two levels and state {3,4,7} the copied indices {4,7} become {4,1}, and the value is
    // read without a Usb.
    std::vector<int32_t> indices(z.begin() + 1, z.begin() + 1 + levels);
    indices.back() = 1;
    wert = getDataStore()->getQuellWert(
        RtInternalIdentifier(feld, std::move(indices), kKeinUsb));
  }
  if (wert.empty()) return "";
  if (endsWith(rest, ".Wert")) {
    try {
      return getMeta()->getMetaFeld(feld)->formatiereWert(
          wert, &getModus()->getDarstellungsInformation(), false,
          getModus()->getDefdatenSteuernummer());
    } catch (const FormalUngueltigException&) {
      // A value that does not fit its format leaves the placeholder empty, so the message itself
      // is still reported.
      return "";
    }
  }
  // Without an arrow the key value is shown unformatted. With one, the text behind it selects a
  // column of the value, which only a string format can supply; other formats give an empty text.
  const std::size_t arrow = part.find("->");
  if (arrow == std::string::npos) return wert;
  const auto* format = dynamic_cast<const FormatDefinitionString*>(
      getMeta()->getFormatDefinition(feld));
  return format != nullptr
             ? format->getSpaltenwert(wert, part.substr(arrow + 2))
             : "";
}

// Has to throw in every case: pruefeApplikationsbedingung uses the condition right after its null
// check and ends on this call without returning a value.
void MainValidatorController::throwValidatorException(
    const std::string& message) const {
  const IMetaDataValidierung& meta = *getMeta();
  throw ValidatorException(
      meta.getAnwendung(),
      meta.isVZbasiert() ? meta.getVZ() : meta.getAppVersion(),
      meta.getDatenart(), message);
}

ValidType MainValidatorController::pruefeApplikationsbedingung(
    const std::string& name, const RtInternalIdentifier& id) {
  RuntimeDataStore& store = *getDataStore();
  const RtExternalIdentifier instanz = store.zuExternemIdentifier(id);
  IApplikationsBed* bedingung = store.getApplikationsBed(name);
  if (bedingung == nullptr) {
    throwValidatorException("Applikationsbedingung '" + name +
                           "' f\xC3\xBCr Regel '" + aktuelleRegel_ + "' fehlt");
  }
  const IdentifierSet keine;
  IdentifierSet faultyIds;
  store.getFormalFehlerhafte(faultyIds);
  std::string message;
  try {
    // The relevant fields are passed on only in a partial validation; otherwise the condition gets
    // an empty set. The formally faulty identifiers are passed in both cases.
    return bedingung->evaluate(
               store.getDaten(), instanz,
               isPartialValidation() ? store.getRelevanteFelder() : keine,
               faultyIds, getLogger()->getLogger())
               ? WAHR
               : FALSCH;
  } catch (const std::exception& e) {
    message = "Applikationsbedingung '" + name + "' in Regel '" +
              aktuelleRegel_ + "' wirft Exception: '" + e.what() + "'.";
  } catch (...) {
    message = "Applikationsbedingung '" + name + "' in Regel '" +
              aktuelleRegel_ + "' wirft unbekannte Exception";
  }
  // Reached only after an exception from the evaluation. Throwing here, outside the try block,
  // keeps the new exception from being caught by the handlers above.
  if (getLogger()->isErrorEnabled()) getLogger()->error(message);
  throwValidatorException(message);
}

void MainValidatorController::logRegelNichtAusgewertet(
    const std::string& grund) {
  getLogger()->logRegelNichtAusgewertet(aktuelleRegel_, grund);
}

// Starts from the mask for the relevant identifiers and only clears bits, so the order of the
// identifiers does not affect the result. Bit 0 stands for the Usb and bit k for index k - 1; the
// last bit is also cleared for a repeatable field's own index. A cleared bit means that at least
// one identifier names a concrete value at that level.
void MainValidatorController::bestimmeFreieEbenen(
    const std::set<RtInternalIdentifier>& relevant) {
  RelevanceMask mask = makeRelevanceMask(relevant);
  const IMetaDataValidierung& meta = *getMeta();
  for (const RtInternalIdentifier& id : relevant) {
    const std::string& name = id.getName();
    const std::vector<int32_t>& indices = id.getIndices();
    const bool eindeutig = meta.isFeldEindeutig(name);
    if (eindeutig || meta.isContainer(name)) {
      const std::vector<int32_t>& maxIndices =
          eindeutig ? meta.getMaxIndicesFeld(name)
                    : meta.getMaxIndicesContainer(name);
      // The last index of a unique field is its own repetition and is handled separately below; a
      // container uses all its indices here.
      const std::size_t levels =
          eindeutig && !indices.empty() ? indices.size() - 1 : indices.size();
      for (std::size_t k = 1; k <= levels && k < mask.size(); ++k) {
        // Only a repeatable level with an index other than 0 is cleared. For a unique field with
        // indices {2,0,1} and maxima {5,3,1}, bit 1 is cleared, and bit 2 stays because its index
        // is 0.
        if (mask.test(k) && k - 1 < maxIndices.size() &&
            maxIndices[k - 1] > 1 && indices[k - 1] != 0) {
          mask.set(k, false);
        }
      }
      if (eindeutig && meta.getFeldAttribut(name) > 1 && !indices.empty() &&
          indices.back() != 0) {
        mask.set(mask.size() - 1, false);
      }
    }
    // Applies to every identifier, even one that is neither a unique field nor a container.
    if (id.getUsb() != 0 && meta.getMaxUsb(name) != kKeinUsb) {
      mask.set(0, false);
    }
  }
  setzeRelevanteEbenen(std::move(mask));
}

}  // namespace velkarrules_46_0
