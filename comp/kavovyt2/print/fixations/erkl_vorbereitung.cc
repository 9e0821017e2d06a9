#include "comp/kavovyt2/print/fixations/erkl_vorbereitung.h"

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/model/vyt_identifier.h"
#include "comp/kavovyt2/print/fixations/base_fixation2.h"
#include "util/kavo_date.h"
#include "util/number_text.h"
#include "util/string_utils.h"

namespace kavo::print2 {
namespace {

using businesslogic::BaseFixation2;
using businesslogic::fixationVariable;

constexpr char kUnknownFormat[] =
    "Steuerfalldaten liegen in einem unbekannten Format vor";

const vyt2::VYTErklDaten* declarationOf(const IPrintDaten& printData) {
  return dynamic_cast<const vyt2::VYTErklDaten*>(&printData.getNutzdatenblock());
}

}  // namespace

void ErklVorbereitung::fixiere(FormatState& state,
                               std::vector<std::string> exportVariableNames,
                               SimplyTypedMap& fixationVariables,
                               SimplyTypedMap& exportMap) {
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  if (!getDataSetService(state, service)) return;
  IPrintDaten* printData = service->getPrintDaten();
  if (printData == nullptr) {
    vyt2::logMessage(plugin2::kLogError,
                     "Keine Steuerfalldaten vorhanden. Besteht eine KavoData "
                     "Anbindung? Klasse nicht funktionsfaehig!");
    return;
  }
  const vyt2::VYTErklDaten* declaration = declarationOf(*printData);
  if (declaration == nullptr) {
    vyt2::logMessage(plugin2::kLogError, kUnknownFormat);
    return;
  }
  const ObjectPtr<BaseFixation2> base(new BaseFixation2());
  base->fixiere(state, exportVariableNames, fixationVariables, exportMap);
  base->exportFinanzamtname(printData, exportMap);
  base->exportSteuernamen(*service, fixationVariables, exportMap);
  base->exportUnterfallart(declaration->getUnterfallart(), exportMap);

  std::string date;
  exportMap.getStringVariable("export.meta.datenuebermittlung.datum", date);
  if (date.empty()) {
    vyt2::logMessage(plugin2::kLogInfo, "Lokale Rechnerzeit ermitteln.");
    date = util::KavoDate().format("%d.%m.%Y");
  }
  exportMap.setStringVariable("export.meta.ausfertigungsdatum", date);

  bool returnOfAssessment =
      declaration->getBescheid() == "ja" || declaration->getBescheid() == "1";
  std::string flag;
  if (!returnOfAssessment && readFieldValue(state, "0100076", flag)) {
    returnOfAssessment = flag == "1";
  }
  const plugin2::PrintParameters& parameters = printData->getPrintParameters();
  base->exportBlock103031(parameters.isMitAuthentifizierungVersendet(),
                          returnOfAssessment, "1031_lang", "1031_kurz",
                          "1030_lang", "1030_kurz", "1030_unterschriftlinie",
                          fixationVariables, exportMap);
  exportSteuernummerOderOrdnungsbegriff(*service, *printData, fixationVariables,
                                        exportMap);
  exportMap.setStringVariable("export.meta.telenummer",
                              declaration->getTeleNummer());
  exportMap.setStringVariable("export.meta.vorgang", declaration->getVorgang());
  exportVeranlagungszeitraum(declaration->getZeitraum(), exportMap);
  exportMitwirkungTelefon(*service, fixationVariables, exportMap);
  exportMap.setStringVariable("export.meta.copyright",
                              declaration->getCopyright());
  exportOutputFilename(parameters, *declaration, exportMap);
}

bool ErklVorbereitung::readFieldValue(FormatState& state,
                                      const std::string& fieldId,
                                      std::string& value) {
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  ObjectPtr<DataField> item;
  if (!getDataSetService(state, service) ||
      !service->getDataItem(fieldId, item) || !item) {
    return false;
  }
  value = item->getWert();
  return true;
}

bool ErklVorbereitung::exportSteuernummerOderOrdnungsbegriff(
    DataSetServiceKavoDataImpl&, IPrintDaten& printData,
    const SimplyTypedMap& fixationVariables, SimplyTypedMap& exportMap) {
  const vyt2::VYTErklDaten* declaration = declarationOf(printData);
  if (declaration == nullptr) {
    vyt2::logMessage(plugin2::kLogError, kUnknownFormat);
    return false;
  }
  const auto setAll = [&](const std::string& page1, const std::string& key,
                          const std::string& later) {
    exportMap.setStringVariable("steuernummer_oder_ordnungsbegriff_seite1", page1);
    exportMap.setStringVariable("steuernummer_oder_ordnungsbegriff_seite1_sb", key);
    exportMap.setStringVariable("steuernummer_oder_ordnungsbegriff_seite2ff",
                                later);
  };
  const std::string kind = declaration->getOrdNrArt();
  const std::string stNr = declaration->getStNr();
  if (kind == "S") {
    std::string formatted;
    printData.getPrintConverter().formatSteuernummer(stNr, formatted);
    const std::string line =
        fixationVariable(fixationVariables, "prefix.steuernummer") +
        util::trim(formatted, " \t\r\n");
    setAll(line, line, line);
  } else if (kind == "O") {
    const std::string prefix =
        fixationVariable(fixationVariables, "prefix.ordnungsbegriff");
    const std::string firstPage = fixationVariable(
        fixationVariables, "ordnungsbegriff.text.stb_erste_seite_druck");
    setAll(firstPage.empty() ? prefix + stNr : prefix + firstPage, " ",
           prefix + stNr);
  } else if (kind == "A") {
    const std::string az = declaration->getWert(
        vyt2::VYTIdentifier("/Vorsatz/Aktenzeichen", true));
    std::string formatted;
    if (printData.getPrintConverter().convertToBescheidEWAz(az, formatted) == 0) {
      const std::string line = "Aktenzeichen: " + formatted;
      setAll(line, line, line);
    } else {
      vyt2::logMessage(plugin2::kLogError, "convertToBescheidEWAz: ");
    }
  } else {
    vyt2::logMessage(plugin2::kLogError,
                     "Weder Steuernummer oder Einheitswert-Aktenzeichen noch "
                     "Ordnungsbegriff sind verfuegbar!");
  }
  return true;
}

void ErklVorbereitung::exportVeranlagungszeitraum(const std::string& zeitraum,
                                                  SimplyTypedMap& exportMap) {
  exportMap.setStringVariable("export.meta.veranlagungszeitraum", zeitraum);
  exportMap.setStringVariable(
      "export.meta.veranlagungszeitraum.kurzform",
      zeitraum.size() > 2 ? zeitraum.substr(2, 2) : std::string());
}

void ErklVorbereitung::exportMitwirkungTelefon(
    DataSetServiceKavoDataImpl& service, const SimplyTypedMap& fixationVariables,
    SimplyTypedMap& exportMap) {
  const std::string fid =
      fixationVariable(fixationVariables, "mitwirkung.telefon.feldid");
  ObjectPtr<DataField> item;
  if (fid.empty() || !service.getDataItem(fid, item) || !item) {
    vyt2::logMessage(plugin2::kLogDetail, "Daten für das Feld ", fid,
                     " (Telefonnummer im Bereich Mitwirkung) wurden nicht "
                     "gefunden.");
    return;
  }
  const std::string prefix =
      fixationVariable(fixationVariables, "mitwirkung.telefon.prefixWennNumerisch");
  std::string type;
  exportMap.getStringVariable("export.dokument.typ", type);
  const std::string name =
      type == "FZD" || type == "FZDoMStB" || type == "KEeU"
          ? "export.mitwirkung.aufbereiteteTelefonNr.ende"
          : "export.mitwirkung.aufbereiteteTelefonNr";
  const std::string& value = item->getWert();
  exportMap.setStringVariable(
      name, !prefix.empty() && util::isInteger(value) ? prefix + value : value);
}

void ErklVorbereitung::exportOutputFilename(
    const plugin2::PrintParameters& printParameters,
    const vyt2::VYTErklDaten& declaration, SimplyTypedMap& exportMap) {
  std::string base = declaration.getStNr();
  if (!declaration.getID().empty()) base += "_" + declaration.getID();
  if (!declaration.getIDEhefrau().empty()) {
    base += "_" + declaration.getIDEhefrau();
  }
  BaseFixation2().exportOutputFilename(printParameters, declaration.getZeitraum(),
                                       base, exportMap);
}

std::string ErklVorbereitung::exportDokumenttyp(
    const std::string& fieldId, int32_t year,
    DataSetServiceKavoDataImpl& service,
    const SimplyTypedMap& fixationVariables, SimplyTypedMap& exportMap) {
  IPrintDaten* printData = service.getPrintDaten();
  std::string type;
  bool found = false;
  std::string path;
  std::shared_ptr<plugin2::IPrintDatenIterator> iterator;
  if (printData != nullptr && printData->getPfadName(fieldId, path) &&
      printData->findFeld(path, iterator)) {
    found = true;
    if (iterator && iterator->hasNext() && iterator->getWert() == "1") {
      exportMap.setStringVariable(
          "export.mitwirkung.berater",
          fixationVariable(fixationVariables, "mitwirkung.berater"));
    }
  }
  if (year >= 2017 && printData != nullptr) {
    const plugin2::PrintParameters& parameters = printData->getPrintParameters();
    if (parameters.isOhneDokumenttyp()) {
      type = "";
    } else if (found) {
      type = "FZD";
      printData->setSbKzUnterdrueckt(true);
    } else if (parameters.isMitAuthentifizierungVersendet()) {
      printData->setSbKzUnterdrueckt(true);
      type = "FZDoMStB";
    } else {
      type = "KE";
    }
    exportMap.setStringVariable(
        "export.block103031.beschreibung.zusatz",
        found ? std::string()
              : fixationVariable(fixationVariables,
                                 "block103031_beschreibung_zusatz"));
  }
  exportMap.setStringVariable("export.dokument.typ", type);
  return type;
}

}  // namespace kavo::print2

namespace kavo::anlage34a {

void Anlage34aVorbereitung::fixiere(print2::FormatState& state,
                                    std::vector<std::string> exportVariableNames,
                                    print2::SimplyTypedMap& fixationVariables,
                                    print2::SimplyTypedMap& exportMap) {
  print2::FormatStateVariables* global = nullptr;
  if (getVariables(state, print2::FormatState::kScopeGlobal, global) &&
      global != nullptr) {
    global->setStringVariable("kavo.print.PluginName", "moravet");
    global->setStringVariable("kavo.print.PluginVersion", "38, 3, 8, 0");
  }
  ErklVorbereitung::fixiere(state, exportVariableNames, fixationVariables,
                            exportMap);
}

}  // namespace kavo::anlage34a
