/*
 * Runs a form's generated rules over one data block and boils the findings down to a single result
 * code. A run first fixes the rule mode and an optional test date, then reports entries named
 * after containers as empty contexts, and only then calls the validator. The validator sees the
 * original block, while the result adapter may read it through a wrapper that answers "x" for
 * container paths. Conditions registered by name are handed the objects of the current run before
 * the rules start, since the rules may ask them at any time. Errors outrank hints in the code
 * returned.
 */
#include "comp/kavovyt2/pipeline/vyt_validator.h"

#include <stdexcept>

#include <boost/any.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/model/meta_queries.h"
#include "comp/kavovyt2/pipeline/rule_adapters.h"
#include "platform/api/host_factory.h"
#include "platform/api/setting_names.h"
#include "rules/runtime/engine/validierungs_modus.h"
#include "rules/runtime/engine/velkar_rules_exception.h"
#include "rules/runtime/meta/meta_container.h"
#include "rules/runtime/meta/meta_feld.h"
#include "util/number_text.h"
#include "util/string_utils.h"

namespace kavo::vyt2 {
namespace {

using velkarrules_46_0::IMetaContainer;
using velkarrules_46_0::IMetaDatenartVZApp;
using velkarrules_46_0::ValidierungsModus;

// Shared by both wrappers, so the declaration wrapper also reports itself under the name
// VYTDatenWrapper.
constexpr char kNotSupported[] =
    "Die Methode 'addWert()' wird vom VYTDatenWrapper nicht unterstuetzt";
// Ends inside an open quotation mark: the caller appends the name and then the closing quote.
constexpr char kMetaError[] =
    "Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu \"";

// The schema-version rule: on unless the version is "1.x"; off without one.
bool schemaVersionRule(velkarrules_46_0::IVQValidator& validator) {
  // A missing version shows up as a failed cast: any_cast by value throws when the any is empty or
  // holds something other than a std::string, and the handler turns that into "off".
  try {
    const std::string version = boost::any_cast<std::string>(
        validator.getMeta()->getWert("eXMLSchemaSpecificationVersion"));
    // The dot matters: "1.9" switches the check off, while "10.1" and a bare "1" leave it on.
    const bool active = !(version.size() > 1 && version.starts_with("1."));
    logMessage(plugin2::kLogDetail, "E-XML Schemaversion ", version,
               ", Pruefung auf leere Kontexte ", active ? "aktiv" : "inaktiv");
    return active;
  } catch (const boost::bad_any_cast&) {
    logMessage(plugin2::kLogDetail,
               "Keine E-XML Schemaversion angegeben, Pruefung auf leere "
               "Kontexte inaktiv");
    return false;
  }
}

// Sets the test date of `mode` from the host settings; a code other than
// 0 ends the step.
int32_t setTestDate(plugin2::IHostContext* hostContext,
                    const plugin2::IControlData& controlData,
                    ValidierungsModus& mode) {
  // The test date is optional, so a host without the settings factory or without settings leaves
  // the mode untouched and counts as success.
  auto factory =
      plugin2::hostFactory<plugin2::SettingsFactory>(plugin2::kFacilitySettings);
  plugin2::HostSettings* settings =
      factory != nullptr ? factory(hostContext) : nullptr;
  if (settings == nullptr) return kErfolg;
  std::string value;
  // An unknown setting is only logged; the run goes on without a test date, just as with an empty
  // value.
  if (settings->getTextSetting(plugin2::kSettingTestDatum, value) !=
      plugin2::HostSettings::kFound) {
    logMessage(plugin2::kLogInfo, "Die Einstellung 'test.datum' ist unbekannt.");
    return kErfolg;
  }
  if (value.empty()) return kErfolg;
  // Refused before the value is parsed, so a real case with an unreadable date gets
  // kTestdatumBeiEchtfall and not kTestdatumUnlesbar.
  if (!controlData.isTestCase()) {
    logMessage(plugin2::kLogError,
               "Wenn in den Einstellungen ein Test-Datum gesetzt ist, darf "
               "kein Echtfall übergeben werden.");
    return kTestdatumBeiEchtfall;
  }
  try {
    // Guards the substr calls below, which need eight characters for the date; the exception lands
    // in the same handler as a parse error, so both give kTestdatumUnlesbar.
    if (value.size() < 8) {
      throw std::invalid_argument("Das Test-Datum ist kürzer als 8 Zeichen");
    }
    // A date without time of day means its midnight; the ISO reader refuses
    // an empty time part.
    const std::string timeOfDay =
        value.size() == 8 ? "000000" : value.substr(8);
    // The "T" is inserted here because the setting comes without it: "20240131" becomes
    // "20240131T000000" and "20240131153000" becomes "20240131T153000".
    mode.setAktuellesDatumFuerTest(boost::posix_time::from_iso_string(
        value.substr(0, 8) + "T" + timeOfDay));
  } catch (const std::exception& e) {
    logMessage(plugin2::kLogError, "Fehler beim Auswerten des Test-Datums '",
               value, "': ", e.what());
    return kTestdatumUnlesbar;
  }
  return kErfolg;
}

// Looks for a field only when no container has the name. A name that is neither leaves both flags
// false, which lets the caller tell "is a field" from "not in the model".
ContainerAnswer askContainer(
    const velkarrules_46_0::IMetaDatenartVZApp& meta, const std::string& name) {
  ContainerAnswer answer;
  answer.container = findMetaContainer(meta, name) != nullptr;
  answer.known = answer.container || findMetaFeld(meta, name) != nullptr;
  return answer;
}

}  // namespace

bool CheckBescheid::evaluate(const velkarrules_46_0::IDaten*,
                             const velkarrules_46_0::IIdentifier&,
                             const velkarrules_46_0::IdentifierSet&,
                             const velkarrules_46_0::IdentifierSet&,
                             velkarrules_46_0::ILogger*) {
  // Reads the block set through setVerarbeitungsdaten, not the one passed in by the validator. The
  // cast also yields null when no block has been set, so that case ends in the same logged false
  // as a block that is no declaration.
  const auto* erkl = dynamic_cast<const VYTErklDaten*>(getDaten());
  if (erkl == nullptr) {
    logMessage(plugin2::kLogError,
               "Nutzdaten liegen nicht im erwarteten Format vor");
    return false;
  }
  if (erkl->getBescheid() == "ja") return true;
  if (erkl->getBescheid() == "nein") return false;
  // Any other value counts as "no" for the rules, but leaves an error in the log; the comparison
  // is exact, so "Ja" ends here too.
  logMessage(plugin2::kLogError,
             "Attribut bescheid im Vorsatz-Element Rueckuebermittlung ist "
             "weder gleich ja noch gleich nein");
  return false;
}

VYTDatenWrapper::VYTDatenWrapper(const VYTDaten& daten,
                                 const IMetaDatenartVZApp& meta)
    : VYTDaten(daten, WithoutFields()), daten_(daten), meta_(meta) {}

std::string VYTDatenWrapper::getWert(
    const velkarrules_46_0::IIdentifier& id) const {
  // The container test comes first and uses the name alone, so a value stored under a container's
  // name is hidden whatever its indices are.
  if (findMetaContainer(meta_, id.getName()) != nullptr) return "x";
  return daten_.getWert(id);
}

void VYTDatenWrapper::addWert(const velkarrules_46_0::IIdentifier&,
                              const std::string&) {
  throw std::runtime_error(kNotSupported);
}

// A class of its own, so that the view is still a VYTErklDaten to code that casts the block to a
// declaration.
VYTErklDatenWrapper::VYTErklDatenWrapper(const VYTErklDaten& erkl,
                                         const IMetaDatenartVZApp& meta)
    : VYTErklDaten(erkl, WithoutFields()), erkl_(erkl), meta_(meta) {}

std::string VYTErklDatenWrapper::getWert(
    const velkarrules_46_0::IIdentifier& id) const {
  if (findMetaContainer(meta_, id.getName()) != nullptr) return "x";
  return erkl_.getWert(id);
}

void VYTErklDatenWrapper::addWert(const velkarrules_46_0::IIdentifier&,
                                  const std::string&) {
  throw std::runtime_error(kNotSupported);
}

// Works depth first: the container's own fields, then each sub-container in list order. Problems
// are logged and skipped rather than thrown, so `felder` may end up incomplete or empty; entries
// already in it are kept.
void collectErsteSeiteFelder(
    const std::string& path, const IMetaDatenartVZApp& meta,
    std::vector<std::unique_ptr<velkarrules_46_0::IIdentifier>>& felder) {
  const IMetaContainer* container = findMetaContainer(meta, path);
  if (container == nullptr) {
    logMessage(plugin2::kLogError, "Unerwarteter Fehler: MetaContainer für Kontext ",
               path, " ist NULL.");
    return;
  }
  // A container without the property gives null here and simply contributes no fields; the same
  // holds for the list of sub-containers below.
  if (const auto* blocks = metaProperty<velkarrules_46_0::MetaFeldListe>(
          *container, "FelderListe")) {
    for (const velkarrules_46_0::IMetaFeld* feld : *blocks) {
      if (feld == nullptr) {
        logMessage(plugin2::kLogError, "Unerwarteter Fehler: MetaFeld in Kontext ",
                   path, " ist NULL.");
        continue;
      }
      const bool* firstPage = metaProperty<bool>(*feld, "ErsteSeiteFeld");
      const std::string* name = metaProperty<std::string>(*feld, "PfadName");
      // A field lacking either the flag or the path name is passed over without a log entry.
      if (firstPage != nullptr && *firstPage && name != nullptr) {
        felder.push_back(std::make_unique<VYTIdentifier>(
            *name, std::vector<int32_t>{0, 0}));
      }
    }
  }
  if (const auto* blocks = metaProperty<velkarrules_46_0::MetaContainerListe>(
          *container, "ContainerListe")) {
    for (const IMetaContainer* kind : *blocks) {
      if (kind == nullptr) {
        logMessage(plugin2::kLogError,
                   "Unerwarteter Fehler: MetaContainer in Kontext ", path,
                   " ist NULL.");
        continue;
      }
      // Only the path is carried on; the recursive call looks the container up again by it. A
      // sub-container without PfadName is therefore left out together with everything below it.
      if (const std::string* name = metaProperty<std::string>(*kind, "PfadName")) {
        collectErsteSeiteFelder(*name, meta, felder);
      }
    }
  }
}

// The version is read once, here, so a later change in the meta model does not affect this step.
VytValidator::VytValidator(velkarrules_46_0::IVQValidator& validator)
    : validator_(validator),
      pruefungAufLeereKontexte_(schemaVersionRule(validator)) {}

VytValidator::VytValidator(velkarrules_46_0::IVQValidator& validator,
                           bool pruefungAufLeereKontexte)
    : validator_(validator), pruefungAufLeereKontexte_(pruefungAufLeereKontexte) {
  logMessage(plugin2::kLogDetail, "Pruefung auf leere Kontexte explizit ",
             pruefungAufLeereKontexte ? "aktiviert" : "deaktiviert");
}

void VytValidator::addApplikationsbedingung(
    const std::string& name,
    std::unique_ptr<VytApplikationsbedingung> condition) {
  // The raw pointer has to be taken before the move empties `condition`. Registering a name again
  // redirects the map to the new object, while the earlier one stays in owned_ and still receives
  // the data of every run. The condition must not be null, as process() dereferences it.
  conditions_[name] = condition.get();
  owned_.push_back(std::move(condition));
}

int32_t VytValidator::process(plugin2::IControlData& controlData,
                              VYTDaten& daten, ProcessingContext& context,
                              ProcessingResult& result) {
  VytLoggerAdapter logger(context.getHostContext());
  ValidierungsModus mode;
  DefdatenSteuernummerImpl defdaten(context.getVerarbeitungsDienste());
  // The mode is given the address of a local object, which therefore has to be declared in this
  // scope and stay alive until the validator call is over.
  mode.setDefdatenSteuernummer(&defdaten);
  // Hints with errors select ALLE and hints alone HINWEIS; if neither is wanted, the error rules
  // still run.
  if (controlData.wantsHints()) {
    mode.setRegelart(controlData.wantsErrors() ? ValidierungsModus::ALLE
                                               : ValidierungsModus::HINWEIS);
  } else {
    mode.setRegelart(ValidierungsModus::FEHLER);
  }
  mode.setPruefungsart(ValidierungsModus::gesamtPruefung);
  // A bad test date ends the run before any rule is run or any finding is added.
  if (const int32_t code =
          setTestDate(context.getHostContext(), controlData, mode);
      code != kErfolg) {
    return code;
  }

  IMetaDatenartVZApp& meta = *validator_.getMeta();
  int32_t emptyContexts = 0;
  std::unique_ptr<VYTDaten> wrapper;
  if (pruefungAufLeereKontexte_) {
    AnswerPerNameRun<bool> container;
    // An entry whose name is a container is itself the finding: it is reported as an empty
    // context. Fields and names the model does not know are skipped.
    for (auto it = daten.createIterator(); it->hasNext(); it->next()) {
      const velkarrules_46_0::IIdentifier& id = it->getIdentifier();
      try {
        if (!container.answer(id.getName(), [&](const std::string& name) {
              return askMeta(containerAnswers_, meta, name,
                             askContainer,
                             [](const ContainerAnswer& answer) {
                               return answer.known;
                             })
                  .container;
            })) {
          continue;
        }
      } catch (const std::runtime_error& e) {
        logMessage(plugin2::kLogError, kMetaError, id.getName(),
                   "\" : ", e.what());
        return kInternerFehler;
      }
      const std::string path = daten.getPfad(id);
      const std::string text =
          util::replaceAll("Der Kontext '%s' ist leer.", "%s", path);
      RuleMessage message;
      message.nutzdatenticket = daten.getNutzdatenTicket();
      message.feldidentifikator = path;
      // front() must not be called on an empty vector; without indices the form number stays
      // unset. Indices {2, 1} give "2".
      if (!id.getIndices().empty()) {
        message.lfdNrVordruck = util::toString(id.getIndices().front());
      }
      message.regelName = "formalePruefung";
      message.fachlicheId = "kontextLeer";
      message.text = text;
      // Goes straight to the result and past the adapter, whose counters do not see it;
      // emptyContexts makes up for that in the final sum.
      result.addFehler(message);
      logMessage(plugin2::kLogInfo, text);
      ++emptyContexts;
    }
    // The declaration has to be tried first, because it is a VYTDaten as well and the plain
    // wrapper would drop its type.
    if (auto* erkl = dynamic_cast<VYTErklDaten*>(&daten)) {
      wrapper = std::make_unique<VYTErklDatenWrapper>(*erkl, meta);
    } else {
      wrapper = std::make_unique<VYTDatenWrapper>(daten, meta);
    }
  }
  // Only the adapter gets the wrapper. With the empty-context check off there is none, and the
  // adapter reads the block directly.
  VytErgebnisAdapter ergebnis(controlData, wrapper ? *wrapper : daten, meta,
                              result);
  // Must happen before the validator runs. The pointer to `ergebnis` refers to a local, so
  // conditions may use it only until process() returns.
  for (const auto& condition : owned_) {
    condition->setVerarbeitungsdaten(&controlData, &daten, &context, &ergebnis);
  }
  try {
    if (controlData.isFirstPageOnly()) {
      // `relevant` holds bare pointers into `felder`, so `felder` has to outlive the check.
      std::vector<std::unique_ptr<velkarrules_46_0::IIdentifier>> felder;
      collectErsteSeiteFelder("/ESt1A", meta, felder);
      velkarrules_46_0::IdentifierSet relevant;
      for (const auto& feld : felder) relevant.insert(feld.get());
      validator_.check(&daten, relevant, conditions_, &ergebnis, mode,
                       &logger);
    } else {
      validator_.checkAll(&daten, conditions_, &ergebnis, mode, &logger);
    }
  } catch (const velkarrules_46_0::ValidatorException& e) {
    logMessage(plugin2::kLogError, "Aufruf des Validators scheiterte: ",
               e.what());
    return kInternerFehler;
  }

  // Errors of other categories are in the result but do not change the code: one empty context
  // plus one error of category 2 gives 1 + 0 + 0 = 1.
  const int32_t errorCount = emptyContexts + ergebnis.getAnzahl(0) +
                         ergebnis.getAnzahl(1);
  if (errorCount > 0) {
    logMessage(plugin2::kLogInfo, "Es wurden ", errorCount,
               " Plausibilisierungsfehler gefunden");
    return kFehlerGefunden;
  }
  if (ergebnis.getAnzahlHinweise() < 1) {
    logMessage(plugin2::kLogDetail, "Beende Validierung: Keine Fehler gefunden");
    return kErfolg;
  }
  logMessage(plugin2::kLogInfo, "Es wurden ", ergebnis.getAnzahlHinweise(),
             " Hinweise gefunden");
  return kHinweiseGefunden;
}

}  // namespace kavo::vyt2
