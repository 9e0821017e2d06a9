/*
 * Checks the header and the fields of a data block and answers the outcome as a code.
 * CheckNotParsableUntersachbereiche and the form rules of CheckErklEmpfaenger record errors in the
 * ProcessingResult and answer kFehlerGefunden; failures of the other checks are logged and
 * answered with a hard code. The recipient rules sit in pruefeEmpfaenger, which
 * CheckErklEmpfaenger calls once its own rules have passed. CheckEingefuegtKennzeichen asks the
 * meta model by field name and can keep the answers in a store that outlives the step.
 */
#include "comp/kavovyt2/pipeline/header_checks.h"

#include <stdexcept>

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/model/meta_queries.h"
#include "util/number_text.h"
#include "util/string_utils.h"

namespace kavo::vyt2 {
namespace {

// Shared by the receiver letters C, O and L, which all require the id 'L'.
constexpr char kEmpfaengerIdL[] =
    "Als Empfaenger id im NutzdatenHeader ist der Wert 'L' (fuer "
    "Landeskuerzel) anzugeben";

// Messages take the first index as lfdNrVordruck and the last as mehrfachzeilenindex: indices (2,
// 5) give "2" and "5". A single index serves as both, and without indices both texts are empty.
std::string firstIndex(const velkarrules_46_0::IIdentifier& id) {
  return id.getIndices().empty() ? "" : util::toString(id.getIndices().front());
}

std::string lastIndex(const velkarrules_46_0::IIdentifier& id) {
  return id.getIndices().empty() ? "" : util::toString(id.getIndices().back());
}

int32_t fail(const char* text, int32_t code) {
  logMessage(plugin2::kLogError, text);
  return code;
}

}  // namespace

int32_t CheckNdhZusatzInfo::process(plugin2::IControlData&, VYTDaten& daten,
                                    ProcessingContext&, ProcessingResult&) {
  for (const std::string& line : daten.getZusatzInfos()) {
    // The first hit decides, so later lines are not looked at. The line is not trimmed here: "#!"
    // counts at its very start only.
    if (line.starts_with("#!")) {
      logMessage(plugin2::kLogError,
                 "In einem NutzdatenHeader beginnt der Inhalt eines "
                 "Zusatz/Info-Elements mit der Zeichenfolge \"#!\".");
      return kUngueltigeNutzdaten;
    }
  }
  return kErfolg;
}

int32_t CheckNotParsableUntersachbereiche::process(plugin2::IControlData&,
                                                   VYTDaten& daten,
                                                   ProcessingContext&,
                                                   ProcessingResult& result) {
  // The fields without a valid Untersachbereich are read through the declaration type, so a block
  // of another type cannot be checked.
  auto* erkl = dynamic_cast<VYTErklDaten*>(&daten);
  if (erkl == nullptr) return kInternerFehler;
  const auto& felder = erkl->getFelderOhneGueltigeUsb();
  for (const auto& [id, usbText] : felder) {
    RuleMessage message;
    message.nutzdatenticket = erkl->getNutzdatenTicket();
    message.feldidentifikator = lastSegment(id);
    message.mehrfachzeilenindex = lastIndex(id);
    message.lfdNrVordruck = firstIndex(id);
    message.untersachbereich = usbText;
    message.privateKennnummer = erkl->getPrivateKennnummer(id);
    message.regelName = "formalePruefung";
    message.fachlicheId = "keinUsbAngegeben";
    // Only "%1" is replaced and the dollar signs around it stay: the path /S/A and the text 12
    // give '$/S/A@12$'.
    message.text = util::replaceAll(
        "Für das Feld '$%1$' wurde kein oder ein ungültiger USB angegeben.",
        "%1", erkl->getPfad(id) + "@" + usbText);
    result.addFehler(message);
  }
  return felder.empty() ? kErfolg : kFehlerGefunden;
}

CheckEmpfaenger::CheckEmpfaenger(const DataProcessingInfo& info)
    : validReceiver_(info.getValidReceiver()) {}

int32_t CheckEmpfaenger::process(plugin2::IControlData&, VYTDaten& daten,
                                 ProcessingContext& context,
                                 ProcessingResult&) {
  // Trimmed here because pruefeEmpfaenger compares the texts exactly.
  return pruefeEmpfaenger(util::trim(daten.getEmpfaenger()),
                          util::trim(daten.getEmpfaengerId()),
                          context.getVerarbeitungsDienste());
}

// Expects trimmed texts. The letter fixed at construction selects the rule, and the id is tested
// before the recipient, so a wrong id is what gets reported when both are wrong. X and unknown
// letters accept any recipient; an unknown letter only leaves a warning in the log.
int32_t CheckEmpfaenger::pruefeEmpfaenger(
    const std::string& empfaenger, const std::string& empfaengerId,
    plugin2::VerarbeitungsDienste& services) const {
  switch (validReceiver_) {
    case 'C':
    case 'O':
      if (empfaengerId != "L") return fail(kEmpfaengerIdL, kUngueltigerEmpfaenger);
      if (validReceiver_ == 'C' && empfaenger != "CS") {
        return fail("Als Empfaenger im NutzdatenHeader ist der Wert 'CS' "
                    "anzugeben",
                    kUngueltigerEmpfaenger);
      }
      if (validReceiver_ == 'O' && empfaenger != "OP") {
        return fail("Als Empfaenger im NutzdatenHeader ist der Wert 'OP' "
                    "anzugeben",
                    kUngueltigerEmpfaenger);
      }
      return kErfolg;
    case 'F': {
      if (empfaengerId != "F") {
        return fail("Als Empfaenger id im NutzdatenHeader ist der Wert 'F' "
                    "(fuer Finanzamtsnummer) anzugeben",
                    kUngueltigerEmpfaenger);
      }
      bool valid = false;
      try {
        // A recipient that toInt cannot convert ends in std::bad_cast and is treated like a number
        // the host does not know, instead of leaving the step as an exception.
        valid = services.isFinanzamtsnummerValid(util::toInt(empfaenger));
      } catch (const std::bad_cast&) {
        valid = false;
      }
      if (!valid) {
        return fail("Empfaenger im NutzdatenHeader enthaelt ungueltige "
                    "Bundesfinanzamtnummer",
                    kUngueltigeFinanzamtsnummer);
      }
      return kErfolg;
    }
    case 'L':
      if (empfaengerId != "L") return fail(kEmpfaengerIdL, kUngueltigerEmpfaenger);
      if (!services.isLaenderkuerzelValid(empfaenger)) {
        return fail("Der Empfaenger im NutzdatenHeader enthaelt ein "
                    "ungueltiges Landeskuerzel",
                    kUngueltigesLaenderkuerzel);
      }
      return kErfolg;
    case 'X':
      logMessage(plugin2::kLogDetail,
                 "Die Pruefung des Elements <Empfaenger> in den Nutzdaten ist "
                 "deaktiviert");
      return kErfolg;
    default:
      logMessage(plugin2::kLogWarning,
                 "Interner Fehler: Unbekannter Empfaengertyp im "
                 "NutzdatenHeader erwartet");
      return kErfolg;
  }
}

int32_t CheckErklEmpfaenger::process(plugin2::IControlData&,
                                     VYTErklDaten& erkl,
                                     ProcessingContext& context,
                                     ProcessingResult& result) {
  const std::string empfaenger = util::trim(erkl.getEmpfaenger());
  const std::string empfaengerId = util::trim(erkl.getEmpfaengerId());
  // Has to come before the comparison below: for ordNrArt "S" with id "F", an empty recipient
  // would fail there and be reported as 10010 instead of 10422.
  if (empfaenger.empty() || empfaengerId == "L") {
    result.addFehler(erkl.getNutzdatenTicket(), 10422, context);
    return kFehlerGefunden;
  }
  const std::string stNr = util::trim(erkl.getStNr());
  // The first four characters of the StNr must equal the whole recipient: a StNr beginning 2801
  // fits the recipient 2801, but neither 2802 nor the shorter 280. A StNr of fewer than four
  // characters cannot match.
  if (erkl.getOrdNrArt() == "S" && empfaengerId == "F" &&
      (stNr.size() < 4 || stNr.compare(0, 4, empfaenger) != 0)) {
    result.addFehler(erkl.getNutzdatenTicket(), 10010, context);
    return kFehlerGefunden;
  }
  return empfaenger_.pruefeEmpfaenger(empfaenger, empfaengerId,
                                      context.getVerarbeitungsDienste());
}

int32_t CheckEingefuegtKennzeichen::process(plugin2::IControlData&,
                                            VYTDaten& daten,
                                            ProcessingContext&,
                                            ProcessingResult&) {
  bool found = false;
  const auto askField = [](const velkarrules_46_0::IMetaDatenartVZApp& meta,
                            const std::string& name) {
    static const std::string kEingefuegtKennzeichen = "EingefuegtKennzeichen";
    const velkarrules_46_0::IMetaEntity* feld = findMetaFeld(meta, name);
    InsertedFlagAnswer entry;
    entry.known = feld != nullptr;
    const std::string* kennzeichen =
        feld == nullptr
            ? nullptr
            : metaProperty<std::string>(*feld, kEingefuegtKennzeichen);
    // A field without this property counts as not inserted. A field unknown to the model is kept
    // apart, because the loop below only warns about it.
    entry.inserted =
        kennzeichen != nullptr && (*kennzeichen == "J" || *kennzeichen == "P");
    return entry;
  };
  // The question depends on the name alone, not on the indices, so one answer holds for all
  // instances of a field.
  const auto ask = [&](const std::string& name) {
    return askMeta(
        answers_, meta_, name, askField,
        [](const InsertedFlagAnswer& answer) { return answer.known; });
  };
  AnswerPerNameRun<InsertedFlagAnswer> entries;
  for (auto it = daten.createIterator(); it->hasNext(); it->next()) {
    const std::string& name = it->getIdentifier().getName();
    try {
      const InsertedFlagAnswer& entry = entries.answer(name, ask);
      if (!entry.known) {
        logMessage(plugin2::kLogWarning, "Unbekanntes Feld \"", name,
                   "\" - Meta-Informationen nicht gefunden, evtl. ist der "
                   "XML-Datensatz nicht korrekt aufgebaut.");
        continue;
      }
      if (entry.inserted) {
        logMessage(plugin2::kLogError, "Nutzdaten enthalten das Feld \"", name,
                   "\" mit dem Eingefuegt-Kennzeichen \"J\" oder \"P\"");
        // No return here: the loop goes on so that every flagged field gets its log line before
        // the code is answered.
        found = true;
      }
    } catch (const std::runtime_error& e) {
      logMessage(plugin2::kLogError,
                 "Unerwarteter Fehler beim Zugriff auf die Meta-Informationen "
                 "zu \"",
                 name, "\" : ", e.what());
      // A failed lookup ends the check at once and outranks flagged fields already found.
      return kInternerFehler;
    }
  }
  return found ? kEingefuegtesFeld : kErfolg;
}

}  // namespace kavo::vyt2
