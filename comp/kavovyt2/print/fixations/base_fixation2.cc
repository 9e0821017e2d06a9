#include "comp/kavovyt2/print/fixations/base_fixation2.h"

#include <optional>

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/model/vyt_daten.h"
#include "util/file_path.h"
#include "util/kavo_date.h"
#include "util/number_text.h"
#include "util/string_utils.h"

namespace kavo::print2::businesslogic {
namespace {

constexpr char kTrimSet[] = " \t\r\n";
constexpr char kIsSigned[] = "export.steuerfall.istSigniert";
constexpr char kOperatingMode[] = "export.kavoprint.betriebsmodus";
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

// The value of the data item `id`, when the id is not empty and known.
std::optional<std::string> foundValue(DataSetServiceKavoDataImpl& service,
                                      const std::string& id) {
  std::string value;
  if (!itemValue(service, id, value)) return std::nullopt;
  return value;
}

// `text`, followed by " " + part when the part was found.
std::string withPart(std::string text, const std::optional<std::string>& part) {
  if (part) text += " " + *part;
  return text;
}

std::string senderKey(int32_t n) {
  return "export.absender." + util::toString(n);
}

// The data-set service for a sender block; logs its absence.
bool senderService(FormatState& state,
                   ObjectPtr<DataSetServiceKavoDataImpl>& service) {
  if (FormatFixationExternalClass::getDataSetService(state, service)) return true;
  vyt2::logMessage(plugin2::kLogError,
                   "Absender kann nicht exportiert werden, da kein Zugriff auf "
                   "Datenfeldservice!");
  return false;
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
  if (global.isDefined(kIsSigned)) {
    vyt2::logMessage(plugin2::kLogDetail, "Ausdruck gilt bereits als signiert: ",
                     text(global, kIsSigned));
    return;
  }
  vyt2::logMessage(plugin2::kLogDetail, "Steuerfall Versandart: ",
                   printData->getPrintParameters().getVersandart());
  global.setStringVariable(kIsSigned, signed_ ? "ja" : "nein");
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
  if (global.isDefined(kOperatingMode)) return;
  std::string value;
  if (!global.getStringVariable("kavo.betriebsmodus", value)) {
    global.setStringVariable(kOperatingMode, "client");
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
    global.setStringVariable(kOperatingMode, published);
    onServerMode();
  } else if (number == 2) {
    published = "client";
    global.setStringVariable(kOperatingMode, published);
    onClientMode();
  } else {
    global.setStringVariable(kOperatingMode, published);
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
    const std::string& long1031, const std::string& short1031,
    const std::string& long1030, const std::string& short1030,
    const std::string& unterschriftlinie,
    const SimplyTypedMap& fixationVariables, SimplyTypedMap& exportMap) {
  std::string type;
  exportMap.getStringVariable("export.dokument.typ", type);
  if (sentWithAuthentication) {
    const std::string text = fixationVariable(
        fixationVariables, returnOfAssessment ? long1031 : short1031);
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
      fixationVariable(fixationVariables, returnOfAssessment ? long1030 : short1030));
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
  static const char* const kMonths[] = {
      "Januar", "Februar", "März",      "April",   "Mai",      "Juni",
      "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  const int32_t number = code.empty() ? 19 : util::toInt(code);
  std::string period;
  if (number == 19) {
    period = "Kalenderjahr";
  } else if (number >= 1 && number <= 12) {
    period = kMonths[number - 1];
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

void BaseFixation2::exportAbsenderKontakt(FormatState& state,
                                          const SimplyTypedMap& fixationVariables,
                                          SimplyTypedMap& exportMap,
                                          const std::string& key,
                                          const std::string& telefonId,
                                          const std::string& emailId) {
  exportDataField(state, telefonId, exportMap, key + ".telefonnr", true,
                  fixationVariable(fixationVariables, "absender.prefix.telefonnr"));
  if (!emailId.empty()) {
    exportDataField(state, emailId, exportMap, key + ".email", true,
                    fixationVariable(fixationVariables, "absender.prefix.email"));
  }
}

bool BaseFixation2::exportAbsender(
    FormatState& state, const SimplyTypedMap& fixationVariables,
    SimplyTypedMap& exportMap, int32_t n, const std::string& heading,
    const std::string& name1Id, const std::string& name2Id,
    const std::string& name3Id, const std::string& strasseId,
    const std::string& hausnummerId, const std::string& hausnummerZusatzId,
    const std::string& plzAId, const std::string& ortId,
    const std::string& ortZusatzId, const std::string& plzBId,
    const std::string& postfachId, const std::string& postfachPlzId,
    const std::string& postfachOrtId, const std::string& plzCId,
    const std::string& telefonId, const std::string& emailId) {
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  if (!senderService(state, service)) return false;
  const auto value = [&](const std::string& id) { return foundValue(*service, id); };
  const std::optional<std::string> name1 = value(name1Id);
  const std::optional<std::string> name3 = value(name3Id);
  if (!name1 && !name3) return false;
  std::string name = (name1 ? *name1 + " " : "") + value(name2Id).value_or("");
  if (name3) name = util::trim(withPart(name, name3), kTrimSet);
  const std::string key = senderKey(n);
  exportMap.setStringVariable(key + ".name", name);
  exportMap.setStringVariable(key + ".ueberschrift", heading);

  std::string street = value(strasseId).value_or("");
  if (const auto hausnummer = value(hausnummerId)) {
    street += " " + util::normalizeNumber(*hausnummer);
  }
  street = withPart(street, value(hausnummerZusatzId));
  const std::optional<std::string> ort = value(ortId);
  const auto postfachOrtOderOrt = [&] {
    const std::optional<std::string> postfachOrt = value(postfachOrtId);
    return postfachOrt ? postfachOrt : ort;
  };
  std::string townLine;
  if (const auto plzA = value(plzAId)) {
    townLine = withPart(*plzA, ort);
  } else if (const auto plzB = value(plzBId)) {
    townLine = withPart(withPart(*plzB, ort), value(ortZusatzId));
  } else if (const auto plzC = value(plzCId)) {
    townLine = withPart(*plzC, postfachOrtOderOrt());
  } else if (const auto postfach = value(postfachId)) {
    street = "Postfach " + *postfach;
    townLine = value(postfachPlzId).value_or("");
    if (const auto town = postfachOrtOderOrt()) townLine += " " + *town;
  }
  if (!street.empty()) exportMap.setStringVariable(key + ".strasseMitHausNr", street);
  exportMap.setStringVariable(key + ".plzort", townLine);
  exportAbsenderKontakt(state, fixationVariables, exportMap, key, telefonId,
                        emailId);
  return true;
}

bool BaseFixation2::exportAbsenderAusfuehrlich(
    FormatState& state, const SimplyTypedMap& fixationVariables,
    SimplyTypedMap& exportMap, int32_t n, const std::string& heading,
    int32_t kind, const std::string& idPrefix, const PersonSuffixes& person,
    const AddressSuffixes& address, const AddressSuffixes& addressWithLead,
    const AddressSuffixes& postBoxAddress) {
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  if (!senderService(state, service)) return false;
  // Position p (from 1) of a group; an empty suffix names no field.
  const auto value = [&](const auto& group, std::size_t p) -> std::optional<std::string> {
    const std::string& suffix = group[p - 1];
    if (suffix.empty()) return std::nullopt;
    return foundValue(*service, idPrefix + suffix);
  };
  const std::string key = senderKey(n);
  exportMap.setStringVariable(key + ".ueberschrift", heading);
  std::string name;
  if (kind == 0) {
    const std::optional<std::string> first = value(person, 1);
    name = withPart((first ? *first + " " : "") + value(person, 4).value_or(""),
                    value(person, 5));
  } else if (kind == 1 || kind == 3) {
    name = value(person, 5).value_or("");
  } else if (kind == 2) {
    name = value(person, 2).value_or("");
  } else {
    return false;
  }
  if (name.empty()) return false;
  exportMap.setStringVariable(key + ".name", util::trim(name, kTrimSet));

  const auto streetOf = [&](const AddressSuffixes& group) {
    return withPart(withPart(value(group, 1).value_or(""), value(group, 2)),
                    value(group, 3));
  };
  std::string street;
  std::string townLine;
  if (const auto plz = value(address, 5)) {
    street = streetOf(address);
    townLine = withPart(*plz, value(address, 6));
  } else if (const auto plzWithLead = value(addressWithLead, 5)) {
    street = streetOf(addressWithLead);
    townLine = withPart(value(addressWithLead, 7).value_or("") + " " + *plzWithLead,
                        value(addressWithLead, 6));
  } else if (const auto postfach = value(postBoxAddress, 8)) {
    street = "Postfach " + *postfach;
    townLine = withPart(value(postBoxAddress, 5).value_or(""),
                        value(postBoxAddress, 6));
  }
  if (!street.empty()) {
    exportMap.setStringVariable(key + ".strasseMitHausNr",
                                util::trim(street, kTrimSet));
  }
  exportMap.setStringVariable(key + ".plzort", util::trim(townLine, kTrimSet));
  exportAbsenderKontakt(state, fixationVariables, exportMap, key,
                        person[7].empty() ? "" : idPrefix + person[7],
                        person[8].empty() ? "" : idPrefix + person[8]);
  return true;
}

void BaseFixation2::exportAbsenderEinfach(
    FormatState& state, const SimplyTypedMap& fixationVariables,
    SimplyTypedMap& exportMap, int32_t n, const std::string& heading,
    const std::string& nameId, const std::string& strasseId,
    const std::string& plzId, const std::string& ortId,
    const std::string& telefonId, const std::string& emailId) {
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  if (!senderService(state, service)) return;
  const auto value = [&](const std::string& id) {
    return foundValue(*service, id).value_or("");
  };
  const std::string key = senderKey(n);
  exportMap.setStringVariable(key + ".ueberschrift", heading);
  exportMap.setStringVariable(key + ".name", value(nameId));
  exportMap.setStringVariable(key + ".strasseMitHausNr", value(strasseId));
  const std::string plz = value(plzId);
  exportMap.setStringVariable(key + ".plzort",
                              plz.empty() ? value(ortId) : plz + " " + value(ortId));
  const std::string telefon = value(telefonId);
  if (!telefon.empty()) {
    exportMap.setStringVariable(
        key + ".telefonnr",
        fixationVariable(fixationVariables, "absender.prefix.telefonnr") + telefon);
  }
  const std::string email = value(emailId);
  if (!email.empty()) {
    exportMap.setStringVariable(
        key + ".email",
        fixationVariable(fixationVariables, "absender.prefix.email") + email);
  }
}

}  // namespace kavo::print2::businesslogic
