#include "comp/kavovyt2/print/fixations/base_fixation2.h"

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/model/vyt_daten.h"
#include "util/file_path.h"
#include "util/kavo_date.h"
#include "util/number_text.h"
#include "util/string_utils.h"

namespace kavo::print2::businesslogic {
namespace {

constexpr char kTrimSet[] = " \t\r\n";
constexpr char kIstSigniert[] = "export.steuerfall.istSigniert";
constexpr char kBetriebsmodus[] = "export.kavoprint.betriebsmodus";
constexpr char kNoPrintData[] =
    "Keine Steuerfalldaten vorhanden. Besteht eine KavoData Anbindung? Klasse "
    "nicht funktionsfaehig!";

std::string text(const FormatStateVariables& store, const std::string& name) {
  std::string value;
  store.getStringVariable(name, value);
  return value;
}

bool isFzdOrKeeu(const std::string& type) {
  return type == "FZD" || type == "FZDoMStB" || type == "KEeU";
}

// The value of the data item `id`; false when the id is empty or unknown.
bool itemValue(DataSetServiceKavoDataImpl& service, const std::string& id,
               std::string& value) {
  ObjectPtr<DataField> item;
  if (id.empty() || !service.getDataItem(id, item) || !item) return false;
  value = item->getWert();
  return true;
}

}  // namespace

std::string fixationVariable(const SimplyTypedMap& variables,
                             const std::string& name) {
  std::string value;
  variables.getStringVariable(name, value);
  return value;
}

void BaseFixation2::fixiere(FormatState& state, std::vector<std::string>,
                            SimplyTypedMap& fixationVariables,
                            SimplyTypedMap& exportMap) {
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  if (!getDataSetService(state, service)) {
    throw PrintException(
        "DataSetService nicht vorhanden - BaseFixation wird abgebrochen",
        __FILE__, __LINE__);
  }
  IPrintDaten* printData = service->getPrintDaten();
  if (printData == nullptr) {
    throw PrintException(
        "Keine Steuerfalldaten vorhanden. Besteht eine KavoData Anbindung? "
        "Klasse nicht funktionsfaehig - BaseFixation wird abgebrochen",
        __FILE__, __LINE__);
  }
  FormatStateVariables* global = nullptr;
  if (!getVariables(state, FormatState::kScopeGlobal, global) ||
      global == nullptr) {
    throw PrintException(
        "Keine globalen Variablen gefunden - BaseFixation wird abgebrochen",
        __FILE__, __LINE__);
  }
  const plugin2::PrintParameters& parameters = printData->getPrintParameters();
  exportSigniert(*global, printData);
  exportTestfall(*printData, exportMap);
  exportOperatingMode(state, *global);
  exportProgrammversion(*printData, *global, fixationVariables, exportMap);
  exportHashcode(parameters.getHashcode(), exportMap);
  exportDatenuebermittlung(printData, exportMap);
  exportFeldvariablen(state, fixationVariables, exportMap,
                      "feldvariablen.feldids", false);
  exportFeldvariablen(state, fixationVariables, exportMap,
                      "feldvariablen.feldids.optional", true);
  exportDebugVariables(state, exportMap, "KavoPrintDebugVariable");
  int32_t mode = 0;
  global->getIntVariable(getKAVOPRINT2_CONTEXT_PRINT_MODE(), mode);
  exportDruckmodus(mode, exportMap);
  exportMap.setStringVariable("export.ist_erste_seite_druck",
                              parameters.isErsteSeiteDruck() ? "1" : "0");
  exportMap.setStringVariable("export.meta.copyright", "");
}

bool BaseFixation2::istMitAuthentifizierungVersendet(const IPrintDaten* printData) {
  if (printData == nullptr) {
    vyt2::logMessage(plugin2::kLogError, "Kein Steuerfall übergeben!");
    throw PrintException("Kein Steuerfall übergeben! - Abbruch.", __FILE__,
                         __LINE__);
  }
  const plugin2::PrintParameters& parameters = printData->getPrintParameters();
  vyt2::logMessage(plugin2::kLogDetail, "Steuerfall Versandart: ",
                   parameters.getVersandart());
  return parameters.isMitAuthentifizierungVersendet();
}

void BaseFixation2::exportSigniert(FormatStateVariables& global,
                                   const IPrintDaten* printData) {
  const bool signed_ = istMitAuthentifizierungVersendet(printData);
  if (global.isDefined(kIstSigniert)) {
    vyt2::logMessage(plugin2::kLogDetail, "Ausdruck gilt bereits als signiert: ",
                     text(global, kIstSigniert));
    return;
  }
  vyt2::logMessage(plugin2::kLogDetail, "Steuerfall Versandart: ",
                   printData->getPrintParameters().getVersandart());
  global.setStringVariable(kIstSigniert, signed_ ? "ja" : "nein");
  vyt2::logMessage(plugin2::kLogDetail, signed_
                                            ? "Ausdruck gilt als signiert"
                                            : "Ausdruck gilt als nicht signiert");
}

void BaseFixation2::exportTestfall(const IPrintDaten& printData,
                                   SimplyTypedMap& exportMap) {
  const plugin2::PrintParameters& parameters = printData.getPrintParameters();
  const std::string& t = parameters.getTestmerker();
  exportMap.setStringVariable("datensatz.testmerker", t);
  vyt2::logMessage(plugin2::kLogDetail, "Testmerker: ", t);
  vyt2::logMessage(plugin2::kLogDetail, "Hersteller: ",
                   parameters.getHerstellerId());
  const bool test = !t.empty() && t != "0" && t != "000000000";
  vyt2::logMessage(plugin2::kLogDetail, test ? "Steuerfall ist ein Testfall"
                                             : "Steuerfall ist kein Testfall");
  exportMap.setStringVariable("export.steuerfall.istTestfall",
                              test ? "ja" : "nein");
}

void BaseFixation2::exportOperatingMode(FormatState& state,
                                        FormatStateVariables& global) {
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  if (!getDataSetService(state, service)) {
    throw PrintException(
        "DataSetService nicht vorhanden - exportOperatingMode wird abgebrochen",
        __FILE__, __LINE__);
  }
  if (global.isDefined(kBetriebsmodus)) return;
  std::string value;
  if (!global.getStringVariable("kavo.betriebsmodus", value)) {
    global.setStringVariable(kBetriebsmodus, "client");
    vyt2::logMessage(plugin2::kLogWarning,
                     "Betriebsmodus per Variable kavo.betriebsmodus NICHT "
                     "angegeben - Annahme: Client - Betrieb");
    onClientMode();
    return;
  }
  const int32_t number = util::toInt(value, 0);
  std::string published = "unbekannt";
  if (number == 1) {
    published = "server";
    global.setStringVariable(kBetriebsmodus, published);
    onServerMode();
  } else if (number == 2) {
    published = "client";
    global.setStringVariable(kBetriebsmodus, published);
    onClientMode();
  } else {
    global.setStringVariable(kBetriebsmodus, published);
    vyt2::logMessage(plugin2::kLogError,
                     "Unbekannter Betriebsmodus von kavoprint: ", number);
  }
  vyt2::logMessage(plugin2::kLogDetail, "KavoPrint Betriebsmodus: ", published);
}

void BaseFixation2::exportProgrammversion(const IPrintDaten& printData,
                                          FormatStateVariables& global,
                                          const SimplyTypedMap&,
                                          SimplyTypedMap& exportMap) {
  const std::string& footer = printData.getPrintParameters().getFusstext();
  if (!footer.empty()) exportMap.setStringVariable("export.meta.fusstext", footer);
  exportMap.setStringVariable(
      "export.meta.programmversion",
      "gedruckt mit Kavo-Print " +
          normalizeVersion(text(global, "kavo.print.kavoPrintVersion")) + "/" +
          stripPluginPrefix(text(global, "kavo.print.PluginName")) + " " +
          normalizeVersion(text(global, "kavo.print.PluginVersion")));
}

std::string BaseFixation2::normalizeVersion(const std::string& text) const {
  const std::size_t comma = text.rfind(',');
  std::string version =
      comma == std::string::npos ? text : text.substr(0, comma);
  version = util::replaceAll(version, ",", ".");
  return util::replaceAll(version, " ", "");
}

std::string BaseFixation2::stripPluginPrefix(const std::string& name) const {
  static const std::string prefix = "libkavo_";
  return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
}

void BaseFixation2::exportHashcode(const std::string& hash,
                                   SimplyTypedMap& exportMap) {
  if (!hash.empty()) exportMap.setStringVariable("export.hashcode", hash);
}

void BaseFixation2::exportDatenuebermittlung(const IPrintDaten* printData,
                                             SimplyTypedMap& exportMap) {
  if (printData == nullptr) {
    vyt2::logMessage(plugin2::kLogError, "Steuerfall ist nicht gesetzt!");
    return;
  }
  const std::string& ts = printData->getPrintParameters().getUebermittlungszeitpunkt();
  if (ts.empty()) {
    vyt2::logMessage(plugin2::kLogDetail, "Uebermittlungszeitpunkt nicht gesetzt!");
    return;
  }
  util::KavoDate date;
  util::parseTimestamp(ts, date);
  const std::string day = date.format("%d.%m.%Y");
  const std::string time = date.format("%H:%M:%S");
  if (!day.empty()) {
    exportMap.setStringVariable("export.meta.datenuebermittlung.datum", day);
  }
  if (!time.empty()) {
    exportMap.setStringVariable("export.meta.datenuebermittlung.zeit", time);
  }
}

void BaseFixation2::exportFeldvariablen(FormatState& state,
                                        const SimplyTypedMap& fixationVariables,
                                        SimplyTypedMap& exportMap,
                                        const std::string& listName,
                                        bool optional) {
  std::string ids;
  if (!fixationVariables.getStringVariable(listName, ids)) return;
  const std::string prefix =
      fixationVariable(fixationVariables, "prefix.feldvariablen");
  std::vector<std::string> parts;
  PrintUtil_splitStringX(ids, ",", parts);
  for (const std::string& id : parts) {
    exportDataField(state, id, exportMap, prefix + id, optional, "");
  }
}

void BaseFixation2::exportDebugVariables(FormatState& state,
                                         SimplyTypedMap& exportMap,
                                         const std::string& baseName) {
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  if (!getDataSetService(state, service)) return;
  if (service->getPrintDaten() == nullptr) {
    vyt2::logMessage(plugin2::kLogError, kNoPrintData);
    return;
  }
  FormatStateVariables* global = nullptr;
  if (!getVariables(state, FormatState::kScopeGlobal, global) || global == nullptr) {
    return;
  }
  int32_t mode = 0;
  global->getIntVariable(getKAVOPRINT2_CONTEXT_PRINT_MODE(), mode);
  if (mode != 3) {
    vyt2::logMessage(plugin2::kLogDetail,
                     "Debug-Variablen wurden nicht gesetzt, da diese "
                     "Funktionalitaet nur im Druckmodus >DEBUG< moeglich ist!");
    return;
  }
  for (int32_t i = 1;; ++i) {
    ObjectPtr<DataField> item;
    if (!service->getDataItem(baseName + "." + util::toString(i), item) || !item) {
      return;
    }
    const auto* dataItem = dynamic_cast<const DataItemDataField*>(item.get());
    const DataItemSetKavoData2* properties =
        dataItem == nullptr ? nullptr : dataItem->getEigenschaften();
    if (properties == nullptr) {
      vyt2::logMessage(plugin2::kLogError,
                       "Fehler: aufruf mit DataField, das keine DataItem ist! "
                       "Dieser Iterator kann nur mit dem neuen Data API "
                       "benutzt werden!");
      continue;
    }
    const PropertyValue* name = properties->findProperty(baseName);
    if (name != nullptr && name->getType() == PropertyValue::kString) {
      exportMap.setStringVariable(name->getString(), item->getWert());
    } else {
      vyt2::logMessage(plugin2::kLogError, "Bei Feld mit ID >", baseName,
                       "< ist die Eigenschaft >",
                       properties->getIdentifikation(),
                       "< nicht gesetzt.Konnte Wert nicht laden - Feld wird "
                       "ignoriert");
    }
  }
}

void BaseFixation2::exportDruckmodus(int32_t mode, SimplyTypedMap& exportMap) {
  const char* name = "UNGUELTIG";
  const char* hint = "Ungueltiger Druckmodus";
  switch (mode) {
    case 0:
      name = "UNKNOWN";
      hint = "Unbekannter Druckmodus";
      vyt2::logMessage(plugin2::kLogError, "Unbekannter Druckmodus");
      break;
    case 1:
      name = "PREVIEW";
      hint = "*** Vorschau ***";
      break;
    case 2:
      name = "LIVE";
      hint = " ";
      break;
    case 3:
      name = "DEBUG";
      hint = "*** Debugversion ***";
      break;
    default:
      vyt2::logMessage(plugin2::kLogError, "Ungueltiger Druckmodus");
  }
  exportMap.setStringVariable("export.druckmodus", name);
  exportMap.setStringVariable("export.druckmodus.hinweis", hint);
}

void BaseFixation2::exportFinanzamtname(const IPrintDaten* printData,
                                        SimplyTypedMap& exportMap) {
  if (printData == nullptr) {
    vyt2::logMessage(plugin2::kLogError, "Steuerfall ist nicht gesetzt!");
    return;
  }
  const auto* block = dynamic_cast<const vyt2::VYTDaten*>(&printData->getNutzdatenblock());
  if (block == nullptr) {
    vyt2::logMessage(plugin2::kLogError,
                     "Steuerfalldaten liegen nicht im erwarteten Format vor");
    return;
  }
  std::string names[5];
  if (block->getEmpfaengerId() == "F" &&
      printData->getPrintConverter().getFinanzamtName(
          block->getEmpfaenger(), names[0], names[1], names[2], names[3],
          names[4], 0) == 0) {
    exportMap.setStringVariable(
        "export.meta.finanzamtname",
        names[1].empty() ? names[0] : names[0] + " " + names[1]);
    return;
  }
  vyt2::logMessage(plugin2::kLogError, "Kann Namen fuer Finanzamt mit Nr=",
                   block->getEmpfaenger(), " nicht ermitteln - vermerke Nummer");
  exportMap.setStringVariable("export.meta.finanzamtname", block->getEmpfaenger());
}

void BaseFixation2::exportSteuernamen(DataSetServiceKavoDataImpl& service,
                                      const SimplyTypedMap& fixationVariables,
                                      SimplyTypedMap& exportMap) {
  const auto id = [&](const char* name) {
    return fixationVariable(fixationVariables, name);
  };
  const std::string nachname1 = id("feldid.stpfl1.nachname");
  const std::string vorname1 = id("feldid.stpfl1.vorname");
  if (nachname1.empty() && vorname1.empty()) return;
  std::string names;
  std::string value;
  if (itemValue(service, nachname1, value)) names = value;
  if (itemValue(service, vorname1, value)) names += " " + value;
  names = util::trim(names, kTrimSet);
  if (names.empty()) {
    if (fixationVariable(fixationVariables, "stpfl.name.optional") == "ja") {
      exportMap.setStringVariable("export.steuernamen", "");
    } else {
      vyt2::logMessage(plugin2::kLogError,
                       "Name(n) fuer Steuerpflichtige(r) nicht exportierbar! "
                       "Entweder >",
                       nachname1, "< oder >", vorname1,
                       "< muss im Nutzdatensatz vorhanden sein.");
    }
    return;
  }
  bool und = false;
  if (itemValue(service, id("feldid.stpfl2.nachname"), value)) {
    names += " und " + value;
    und = true;
  }
  if (itemValue(service, id("feldid.stpfl2.vorname"), value)) {
    if (!und) names += " und";
    names += " " + value;
  }
  exportMap.setStringVariable("export.steuernamen", util::trim(names, kTrimSet));
}

void BaseFixation2::exportUnterfallart(const std::string& value,
                                       SimplyTypedMap& exportMap) {
  exportMap.setStringVariable("export.meta.unterfallart", value);
}

void BaseFixation2::exportBlock103031(
    bool sentWithAuthentication, bool returnOfAssessment,
    const std::string& lang1031, const std::string& kurz1031,
    const std::string& lang1030, const std::string& kurz1030,
    const std::string& unterschriftlinie,
    const SimplyTypedMap& fixationVariables, SimplyTypedMap& exportMap) {
  std::string type;
  exportMap.getStringVariable("export.dokument.typ", type);
  if (sentWithAuthentication) {
    const std::string text = fixationVariable(
        fixationVariables, returnOfAssessment ? lang1031 : kurz1031);
    if (!isFzdOrKeeu(type)) {
      exportMap.setStringVariable("export.block103031.beschreibung", text);
      return;
    }
    std::size_t start = 0;
    for (int32_t i = 1;; ++i) {
      const std::size_t stop = text.find(". ", start);
      const std::string part = stop == std::string::npos
                                   ? text.substr(start)
                                   : text.substr(start, stop + 1 - start);
      exportMap.setStringVariable(
          "export.block103031.beschreibung." + util::toString(i), part);
      if (stop == std::string::npos) break;
      start = stop + 2;
    }
    exportMap.setStringVariable("export.block103031.beschreibung", "-");
    return;
  }
  exportMap.setStringVariable(
      "export.block103031.beschreibung",
      fixationVariable(fixationVariables, returnOfAssessment ? lang1030 : kurz1030));
  exportMap.setStringVariable("export.block1030.unterschriftlinie",
                              fixationVariable(fixationVariables, unterschriftlinie));
}

void BaseFixation2::exportOutputFilename(
    const plugin2::PrintParameters& printParameters, const std::string& zeitraum,
    const std::string& baseName, SimplyTypedMap& exportMap) {
  std::string name = zeitraum + printParameters.getDatenart() + baseName;
  if (printParameters.isVorschau()) name += "_Preview";
  exportMap.setStringVariable("kavoprint.output.filename",
                              util::safeFileNamePart(name) + ".pdf");
}

bool BaseFixation2::exportSteuernummer(plugin2::PrintConverter& converter,
                                       const std::string& steuernummer,
                                       const SimplyTypedMap& fixationVariables,
                                       SimplyTypedMap& exportMap,
                                       const std::string& variableName) {
  std::string formatted;
  if (converter.formatSteuernummer(steuernummer, formatted) != 0) {
    vyt2::logMessage(plugin2::kLogError,
                     "Kann Steuernummer nicht in das laenderspezifische Format "
                     "konvertieren");
    return false;
  }
  exportMap.setStringVariable(
      variableName,
      fixationVariable(fixationVariables, "prefix.steuernummer") + formatted);
  return true;
}

bool BaseFixation2::exportZeitraumText(SimplyTypedMap& exportMap,
                                       const std::string& variableName,
                                       const std::string& year,
                                       const std::string& code) {
  static const char* const kMonate[] = {
      "Januar", "Februar", "März",      "April",   "Mai",      "Juni",
      "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  const int32_t number = code.empty() ? 19 : util::toInt(code);
  std::string period;
  if (number == 19) {
    period = "Kalenderjahr";
  } else if (number >= 1 && number <= 12) {
    period = kMonate[number - 1];
  } else if (number >= 41 && number <= 44) {
    period = util::toString(number - 40) + ". Kalendervierteljahr";
  } else {
    vyt2::logMessage(plugin2::kLogError,
                     "Quartal/Monat im Veranlagungszeitraum nicht aufloesbar: ",
                     code, " - wird ignoriert");
  }
  exportMap.setStringVariable(variableName, period + " " + year);
  return true;
}

}  // namespace kavo::print2::businesslogic
