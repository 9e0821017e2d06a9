#include "rules/runtime/meta/meta_datenart_vz_app.h"

#include <algorithm>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <stdexcept>
#include <utility>

#include "rules/runtime/daten.h"
#include "rules/runtime/ergebnis.h"
#include "rules/runtime/logger.h"
#include "rules/runtime/meta/meta_data_validierung_intern.h"
#include "util/number_text.h"

namespace velkarrules_46_0 {

namespace {

const MetaSchluessel& datenartSchluessel() {
  static const MetaSchluessel schluessel = {"Datenart",
                                            "LangName",
                                            "VZ",
                                            "AppVersion",
                                            "VZFuerDatumsErgaenzung",
                                            "Anwendung",
                                            "Version",
                                            "VQVersion",
                                            "BranchUrsprung",
                                            "Dezimaltrenner",
                                            "VZbasiert",
                                            "MetaContainer",
                                            "ContainerListe",
                                            "ApplikationsBedingungen",
                                            "MetaFeld",
                                            "MetaRegel",
                                            "MaxAnzahlUSB",
                                            "VQServletname",
                                            "VQHostname",
                                            "MitOberflaeche",
                                            "Teilgenerierung",
                                            "AdditivPflichtfeld",
                                            "PflichtFelder",
                                            "Jahressteuer",
                                            "isWithFkCheck",
                                            "XMLReader",
                                            "XMLWriter",
                                            "SortedData",
                                            "SortInfo",
                                            "IndexFields",
                                            "eXMLRootGroupLevelAsRoot",
                                            "eXMLRootElementName",
                                            "eXMLSchemaSpecificationVersion",
                                            "DVLNamespace",
                                            "AnhaengeVersion",
                                            "AnhaengeNamespace",
                                            "A12DV",
                                            "BaseYear",
                                            "Annotation",
                                            "ALL_AnnotatedEntities"};
  return schluessel;
}

std::string text(const char* wert) { return wert == nullptr ? "" : wert; }

// The path up to its last "/"; "" for a top-level path.
std::string elternPfad(const std::string& pfad) {
  const auto schnitt = pfad.rfind('/');
  return schnitt == std::string::npos || schnitt == 0 ? ""
                                                      : pfad.substr(0, schnitt);
}

// The first segment of a path with its "/" ("/34a_EM" of
// "/34a_EM/Nachversteuerung/2910182").
std::string topPfad(const std::string& pfad) {
  return pfad.substr(0, pfad.find('/', 1));
}

// The single text parameter of a lookup.
const std::string& einParameter(const MetaParameter& parameter,
                                const char* erwartet) {
  if (parameter.size() != 1) {
    throw std::runtime_error("Anzahl der Parameter muss 1 sein");
  }
  const auto* wert = boost::any_cast<std::string>(&parameter.front());
  if (wert == nullptr) {
    throw std::runtime_error(
        std::string("Falscher Datentyp fuer Parameter (erwartet: ") + erwartet +
        ").");
  }
  return *wert;
}

// Calls `f` with every row of every table of a null-terminated list; each
// table ends with a row whose PfadName is null.
template <typename Zeile, typename F>
void fuerJedeZeile(const Zeile* const* tabellen, F f) {
  for (const Zeile* const* tabelle = tabellen;
       tabellen != nullptr && *tabelle != nullptr; ++tabelle) {
    for (const Zeile* zeile = *tabelle; zeile->PfadName != nullptr; ++zeile) {
      f(*zeile);
    }
  }
}

[[noreturn]] void fehlerhafteTabelle(const std::string& text) {
  throw std::runtime_error("Fehlerhafte Tabellen des Regelwerks: " + text);
}

template <typename Index, typename Wert>
void trageEindeutigEin(Index& index, const std::string& key, Wert wert,
                       const char* art) {
  if (!index.emplace(key, wert).second) {
    fehlerhafteTabelle(std::string(art) + " <" + key + "> ist doppelt");
  }
}

}  // namespace

MetaDatenartVZApp::MetaDatenartVZApp(
    const DatenartBeschreibung& kopf,
    const FeldBeschreibung* const* feldTabellen,
    const RegelBeschreibung* const* regelTabellen,
    const ContainerBeschreibung* containerTabelle, ITableCache* tabellenCache)
    : kopf_(kopf),
      tabellenCache_(tabellenCache),
      entity_(datenartSchluessel()),
      datumsErgaenzung_(boost::gregorian::date(
          static_cast<unsigned short>(kopf.VZFuerDatumsErgaenzung), 1, 1)) {
  name_ = text(kopf.Anwendung) + "_" + text(kopf.Datenart) + "_" +
          (kopf.VZbasiert ? kavo::util::toString(kopf.VZ)
                          : text(kopf.AppVersion)) +
          "_" + text(kopf.VQVersion);
  baueContainer(containerTabelle);
  baueFelder(feldTabellen);
  baueRegeln(regelTabellen);
  for (const char* const* name = kopf.ApplikationsBedingungen;
       name != nullptr && *name != nullptr; ++name) {
    bedingungen_.insert(*name);
  }
  for (const SortInfoEintrag* eintrag = kopf.SortInfo;
       eintrag != nullptr && eintrag->container != nullptr; ++eintrag) {
    auto& liste = sortInfo_[eintrag->container];
    for (const SortFeld* feld = eintrag->felder;
         feld != nullptr && feld->feld != nullptr; ++feld) {
      liste.emplace_back(feld->feld, feld->order);
    }
  }
  for (const auto& container : container_) container->publishLists();
  for (const IMetaContainer* top : topContainer_) {
    for (const MetaFeld* feld : felderNachTopContainer_[top->getName()]) {
      if (!feld->getPflichtfeldZeilen().empty()) pflichtFelder_.push_back(feld);
      if (!feld->getPflichtfeldZeilen().empty() ||
          !feld->getVordruckPflichtfeldZeilen().empty()) {
        pflichtListenFelderNachTopContainer_[top->getName()].push_back(feld);
      }
    }
  }
  setzeEigenschaften();
  validierung_ = std::make_unique<MetaDataValidierungIntern>(
      *this, kopf.Dezimaltrenner, usbIndexFeldNamen_, kopf.VZ,
      datumsErgaenzung_, maxUsb_, maxZeile_);
}

MetaDatenartVZApp::~MetaDatenartVZApp() = default;

void MetaDatenartVZApp::baueContainer(const ContainerBeschreibung* tabelle) {
  for (const ContainerBeschreibung* zeile = tabelle;
       zeile != nullptr && zeile->PfadName != nullptr; ++zeile) {
    const std::string pfad = zeile->PfadName;
    const MetaAnnotationen annotationen = leseAnnotationen(zeile->annotationen);
    registriereAnnotationen(pfad, annotationen);
    auto container = std::make_unique<MetaContainer>(*zeile, annotationen);
    MetaContainer* neu = container.get();
    trageEindeutigEin(containerNachPfad_, pfad, neu, "Der Container");
    container_.push_back(std::move(container));
    const std::string eltern = elternPfad(pfad);
    if (!eltern.empty()) {
      const auto parent = containerNachPfad_.find(eltern);
      if (parent == containerNachPfad_.end()) {
        fehlerhafteTabelle("Der Container <" + eltern + "> von <" + pfad +
                           "> ist nicht vorher definiert");
      }
      parent->second->addContainer(neu);
      neu->addMaxIndex(parent->second, zeile->MaxIndex);
    } else {
      topContainer_.push_back(neu);
      trageEindeutigEin(topContainerNachName_, neu->getName(), neu,
                        "Der Container");
      neu->setUsbIndexFeldPfad(text(zeile->UsbIndexFeldPfad));
      neu->addMaxIndex(nullptr, zeile->MaxIndex);
    }
    if (!text(zeile->IndexFields).empty()) hatIndexFelder_ = true;
  }
  for (const auto& container : container_) {
    const MetaContainer* top =
        containerNachPfad_.at(topPfad(container->getPfadName()));
    const auto* maxUsb = boost::any_cast<int32_t>(&top->getWert("MaxUSB"));
    maxUsb_[container->getPfadName()] = maxUsb == nullptr ? -2 : *maxUsb;
  }
}

void MetaDatenartVZApp::baueFelder(const FeldBeschreibung* const* tabellen) {
  fuerJedeZeile(tabellen, [this](const FeldBeschreibung& zeile) {
    const std::string pfad = zeile.PfadName;
    const auto container = containerNachPfad_.find(elternPfad(pfad));
    if (container == containerNachPfad_.end()) {
      fehlerhafteTabelle("Der Container des Feldes <" + pfad +
                         "> ist nicht definiert");
    }
    const MetaAnnotationen annotationen = leseAnnotationen(zeile.annotationen);
    registriereAnnotationen(pfad, annotationen);
    felder_.push_back(std::make_unique<MetaFeld>(*this, zeile, annotationen));
    MetaFeld& feld = *felder_.back();
    if (!felderNachNummer_.emplace(zeile.Validierung, &feld).second) {
      fehlerhafteTabelle("Die Feldnummer <" +
                         std::to_string(zeile.Validierung) + "> ist doppelt");
    }
    trageEindeutigEin(felderNachUniqueName_, feld.getUniqueName(), &feld,
                      "Das Feld");
    trageEindeutigEin(felderNachPfad_, pfad, &feld, "Das Feld");
    if (!kopf_.A12DV) uniqueNameZuPfad_.emplace(feld.getUniqueName(), pfad);
    const std::string top = topPfad(pfad);
    felderNachTopContainer_[top.substr(1)].push_back(&feld);
    container->second->addFeld(&feld);
    if (zeile.PflichtFelder) pflichtFelder_.push_back(&feld);

    std::vector<int32_t> maxIndices;
    for (std::size_t schnitt = pfad.find('/', 1); schnitt != std::string::npos;
         schnitt = pfad.find('/', schnitt + 1)) {
      const auto* maxIndex = boost::any_cast<int32_t>(
          &containerNachPfad_.at(pfad.substr(0, schnitt))->getWert("MaxIndex"));
      if (maxIndex != nullptr) maxIndices.push_back(*maxIndex);
    }
    maxIndices.push_back(zeile.MaxZeile);
    feld.setzeMaxIndices(std::move(maxIndices));
    maxUsb_[feld.getUniqueName()] = maxUsb_.at(top);
    maxZeile_[feld.getUniqueName()] = zeile.MaxZeile;
  });
  for (const auto& feld : felder_) feld->verknuepfeSbKzIndexFeld();
  for (const auto& top : container_) {
    if (!elternPfad(top->getPfadName()).empty()) continue;
    const std::string& pfad = top->getUsbIndexFeldPfad();
    const MetaFeld* feld = nullptr;
    if (!pfad.empty()) {
      feld = getFeldNachPfad(pfad);
      usbIndexFeldNamen_.push_back(pfad.substr(pfad.rfind('/') + 1));
    }
    top->setWert("USBIndexFeld", static_cast<const IMetaFeld*>(feld));
  }
}

void MetaDatenartVZApp::baueRegeln(const RegelBeschreibung* const* tabellen) {
  fuerJedeZeile(tabellen, [this](const RegelBeschreibung& zeile) {
    const std::string pfad = zeile.PfadName;
    const auto container = containerNachPfad_.find(elternPfad(pfad));
    if (container == containerNachPfad_.end()) {
      fehlerhafteTabelle("Der Container der Regel <" + pfad +
                         "> ist nicht definiert");
    }
    const MetaAnnotationen annotationen = leseAnnotationen(zeile.annotationen);
    registriereAnnotationen(pfad, annotationen);
    regeln_.push_back(std::make_unique<MetaRegel>(*this, zeile, annotationen));
    const MetaRegel* regel = regeln_.back().get();
    trageEindeutigEin(regelnNachPfad_, pfad, regel, "Die Regel");
    trageEindeutigEin(regelnNachName_, regel->getName(), regel, "Die Regel");
    container->second->addRegel(regel);
  });
}

void MetaDatenartVZApp::setzeEigenschaften() {
  entity_.setWert("Datenart", text(kopf_.Datenart));
  entity_.setWert("LangName", text(kopf_.LangName));
  if (kopf_.VZ != 0) {
    entity_.setWert("VZ", kavo::util::toString(kopf_.VZ));
    entity_.setWert("BaseYear", kavo::util::toString(kopf_.VZ));
  }
  if (!text(kopf_.AppVersion).empty()) {
    entity_.setWert("AppVersion", text(kopf_.AppVersion));
  }
  entity_.setWert("VZbasiert", kopf_.VZbasiert);
  entity_.setWert("VZFuerDatumsErgaenzung", datumsErgaenzung_);
  entity_.setWert("Anwendung", text(kopf_.Anwendung));
  entity_.setWert("Version", text(kopf_.Version));
  entity_.setWert("BranchUrsprung", text(kopf_.BranchUrsprung));
  entity_.setWert("VQVersion", text(kopf_.VQVersion));
  entity_.setWert("Dezimaltrenner", kopf_.Dezimaltrenner);
  entity_.setWert("ContainerListe", topContainer_);
  entity_.setWert("ApplikationsBedingungen", bedingungen_);
  entity_.setWert("IndexFields", hatIndexFelder_);
  entity_.setWert("SortInfo", sortInfo_);
  if (kopf_.MaxAnzahlUSB != -1) {
    entity_.setWert("MaxAnzahlUSB", static_cast<long>(kopf_.MaxAnzahlUSB));
  }
  entity_.setWert("VQServletname", text(kopf_.VQServletname));
  entity_.setWert("VQHostname", text(kopf_.VQHostname));
  entity_.setWert("A12DV", kopf_.A12DV);
  entity_.setWert("Teilgenerierung", kopf_.Teilgenerierung);
  entity_.setWert("MitOberflaeche", kopf_.MitOberflaeche);
  entity_.setWert("Jahressteuer", kopf_.Jahressteuer);
  entity_.setWert("isWithFkCheck", kopf_.isWithFkCheck);
  entity_.setWert("eXMLRootGroupLevelAsRoot", kopf_.eXMLRootGroupLevelAsRoot);
  entity_.setWert("XMLReader", static_cast<IXMLReader*>(nullptr));
  entity_.setWert("XMLWriter", static_cast<IXMLWriter*>(nullptr));
  entity_.setWert("eXMLRootElementName", text(kopf_.eXMLRootElementName));
  entity_.setWert("eXMLSchemaSpecificationVersion",
                  text(kopf_.eXMLSchemaSpecificationVersion));
  entity_.setWert("DVLNamespace", text(kopf_.DVLNamespace));
  entity_.setWert("AnhaengeVersion", text(kopf_.AnhaengeVersion));
  entity_.setWert("AnhaengeNamespace", text(kopf_.AnhaengeNamespace));
  const MetaAnnotationen annotationen = leseAnnotationen(kopf_.annotationen);
  if (!annotationen.empty()) entity_.setWert("Annotation", annotationen);
}

void MetaDatenartVZApp::registriereAnnotationen(
    const std::string& name, const MetaAnnotationen& annotationen) {
  for (const auto& [key, wert] : annotationen) {
    annotationsIndex_[key][name] = wert;
  }
}

const MetaSchluessel& MetaDatenartVZApp::getSchluessel() const {
  return entity_.getSchluessel();
}

const MetaEigenschaften& MetaDatenartVZApp::getProperties() const {
  return entity_.getProperties();
}

const boost::any& MetaDatenartVZApp::getWert(const std::string& key) const {
  static const std::pair<const char*, const char*> kMitParameter[] = {
      {"MetaContainer", "KEY_MetaContainer"},
      {"MetaRegel", "KEY_MetaRegel"},
      {"MetaFeld", "KEY_MetaFeld"},
      {"MetaFeldEindeutig", "KEY_MetaFeldUnique"},
      {"SortedData", "KEY_SortedData"}};
  for (const auto& [schluessel, name] : kMitParameter) {
    if (key == schluessel) {
      throw std::runtime_error(std::string("Fuer den Schluessel '") + name +
                               "' muss ein Parameter angegeben werden. Dies "
                               "erfolgt mit getWertParams().");
    }
  }
  return entity_.getWertFuer(key, this);
}

boost::any MetaDatenartVZApp::getWertParams(
    const std::string& key, const MetaParameter& parameter) const {
  if (key == "MetaFeld") {
    return static_cast<const IMetaFeld*>(
        getFeld(einParameter(parameter, "std::string als Feldpfad")));
  }
  if (key == "MetaRegel") {
    return static_cast<const IMetaRegel*>(
        getRegel(einParameter(parameter, "std::string als Regelpfad")));
  }
  if (key == "MetaContainer") {
    return static_cast<const IMetaContainer*>(
        getContainer(einParameter(parameter, "std::string als Pfadname")));
  }
  if (key == "MetaFeldEindeutig") {
    const std::string& name =
        einParameter(parameter, "std::string als UniqueName");
    const auto pfad = uniqueNameZuPfad_.find(name);
    return static_cast<const IMetaFeld*>(pfad != uniqueNameZuPfad_.end()
                                             ? getFeldNachPfad(pfad->second)
                                             : getFeldNachUniqueName(name));
  }
  if (key == "PflichtFelder") return pflichtFelder(parameter);
  if (key == "SortedData") return sortierteDaten(parameter);
  if (key == "Annotation") return entity_.getAnnotation(parameter, this);
  if (key == "ALL_AnnotatedEntities") {
    const auto gefunden =
        annotationsIndex_.find(annotationsSchluessel(parameter));
    if (gefunden == annotationsIndex_.end()) return {};
    return gefunden->second;
  }
  return getWert(key);
}

boost::any MetaDatenartVZApp::pflichtFelder(
    const MetaParameter& parameter) const {
  try {
    const auto& gegeben =
        boost::any_cast<const IdentifierSet&>(parameter.at(0));
    const MetaDataValidierungIntern& meta = *validierung_;
    std::vector<RtInternalIdentifier> intern;
    for (const IIdentifier* id : gegeben) {
      if (!meta.isFeld(id->getName())) {
        throw std::invalid_argument("Feld <" + id->getName() +
                                    "> in Regelmenge nicht definiert");
      }
      intern.emplace_back(meta.getUniqueName(id->getName()), id->getIndices(),
                          id->getUsb());
    }
    // The summary: their Untersachbereich (all that are set must agree),
    // their top-level containers and their common first index (0 when they
    // differ).
    int32_t usb = kKeinUsb;
    std::set<std::string> topNamen;
    std::set<int32_t> ersteIndices;
    for (const RtInternalIdentifier& id : intern) {
      if (id.getUsb() != kKeinUsb) {
        if (usb != kKeinUsb && usb != id.getUsb()) return {};
        usb = id.getUsb();
      }
      topNamen.insert(getTopContainerName(id));
      ersteIndices.insert(id.getIndices().empty() ? 0 : id.getIndices()[0]);
    }
    const int32_t ersterIndex =
        ersteIndices.size() == 1 ? *ersteIndices.begin() : 0;
    std::set<RtInternalIdentifier> pflicht;
    for (const AdditivPflichtfeldDefinition& zeile : additivPflichtfelder_) {
      zeile.collectMandatoryFields(intern, usb, pflicht);
    }
    const auto instanz = [](const MetaFeld& feld, int32_t zeile, int32_t usb) {
      std::vector<int32_t> indices(feld.getMaxIndices().size(), 0);
      indices.front() = zeile;
      return RtInternalIdentifier(feld.getUniqueName(), std::move(indices),
                                  usb);
    };
    if (topNamen.size() == 1) {
      const auto felder =
          pflichtListenFelderNachTopContainer_.find(*topNamen.begin());
      if (felder != pflichtListenFelderNachTopContainer_.end()) {
        for (const MetaFeld* feld : felder->second) {
          const auto& zeilen = feld->getVordruckPflichtfeldZeilen();
          if (ersterIndex != 0) {
            if (std::find(zeilen.begin(), zeilen.end(), 0) != zeilen.end() ||
                std::find(zeilen.begin(), zeilen.end(), ersterIndex) !=
                    zeilen.end()) {
              pflicht.insert(instanz(*feld, ersterIndex, usb));
            }
          } else {
            for (const int32_t zeile : zeilen) {
              pflicht.insert(instanz(*feld, zeile, usb));
            }
          }
        }
      }
    } else {
      for (const MetaFeld* feld : pflichtFelder_) {
        for (const int32_t zeile : feld->getPflichtfeldZeilen()) {
          pflicht.insert(instanz(*feld, zeile, kKeinUsb));
        }
      }
    }
    PflichtFeldInstanzen antwort;
    for (const RtInternalIdentifier& id : pflicht) {
      antwort.emplace(meta.getPfadName(id.getName()), id.getIndices(),
                      id.getUsb());
    }
    return antwort;
  } catch (const std::exception&) {
    return {};
  }
}

boost::any MetaDatenartVZApp::sortierteDaten(
    const MetaParameter& parameter) const {
  if (parameter.size() < 2) {
    throw std::runtime_error(
        "To sort data, at least 2 parameters have to be specified (IDaten *, "
        "IErgebnis *). Additionally an optional Logger can be specified.");
  }
  const auto* daten = boost::any_cast<IDaten*>(&parameter[0]);
  if (daten == nullptr) {
    throw std::runtime_error(
        "The first parameter for sorting must be the data to sort (IDaten*).");
  }
  if (boost::any_cast<IErgebnis*>(&parameter[1]) == nullptr) {
    throw std::runtime_error(
        "The second parameter for sorting must be an IErgebnis* taking "
        "possible errors.");
  }
  if (parameter.size() > 2 &&
      boost::any_cast<ILogger*>(&parameter[2]) == nullptr) {
    throw std::runtime_error(
        "The third parameter for sorting must be a logger (ILogger*).");
  }
  if (sortInfo_.empty() || *daten == nullptr) return *daten;
  if (sorter_ == nullptr) {
    throw std::logic_error(
        "No sorter was handed to the meta model, so it cannot sort repeated "
        "groups.");
  }
  auto* eigene = dynamic_cast<DatenImpl*>(*daten);
  if (eigene == nullptr) {
    throw std::runtime_error(
        "Only the rule runtime's data objects (DatenImpl) can be sorted.");
  }
  ILogger* logger =
      parameter.size() > 2 ? boost::any_cast<ILogger*>(parameter[2]) : nullptr;
  return static_cast<IDaten*>(
      sorter_
          ->sortiere(std::unique_ptr<DatenImpl>(eigene),
                     boost::any_cast<IErgebnis*>(parameter[1]), logger)
          .release());
}

void MetaDatenartVZApp::setSorter(std::unique_ptr<ISorter> sorter) {
  sorter_ = std::move(sorter);
}

ITableCache* MetaDatenartVZApp::getTableCache() const {
  if (tabellenCache_ == nullptr) {
    throw std::runtime_error(kKeinTableCache);
  }
  return tabellenCache_;
}

void MetaDatenartVZApp::setXMLReader(IXMLReader* reader) {
  xmlReader_.reset(reader);
  entity_.setWert("XMLReader", reader);
}

void MetaDatenartVZApp::setXMLWriter(IXMLWriter* writer) {
  xmlWriter_.reset(writer);
  entity_.setWert("XMLWriter", writer);
}

void MetaDatenartVZApp::setAdditivPflichtfeld(AdditivPflichtfelder zeilen) {
  additivPflichtfelder_ = std::move(zeilen);
  entity_.setWert("AdditivPflichtfeld", additivPflichtfelder_);
}

const MetaFeld* MetaDatenartVZApp::getFeldNachNummer(int32_t nummer) const {
  const auto gefunden = felderNachNummer_.find(nummer);
  return gefunden == felderNachNummer_.end() ? nullptr : gefunden->second;
}

const MetaFeld* MetaDatenartVZApp::getFeldNachPfad(
    std::string_view pfad) const {
  const auto gefunden = felderNachPfad_.find(pfad);
  return gefunden == felderNachPfad_.end() ? nullptr : gefunden->second;
}

const MetaFeld* MetaDatenartVZApp::getFeldNachUniqueName(
    std::string_view name) const {
  const auto gefunden = felderNachUniqueName_.find(name);
  return gefunden == felderNachUniqueName_.end() ? nullptr : gefunden->second;
}

const MetaFeld* MetaDatenartVZApp::getFeld(std::string_view name) const {
  return !name.empty() && name.front() == '/' ? getFeldNachPfad(name)
                                              : getFeldNachUniqueName(name);
}

const MetaContainer* MetaDatenartVZApp::getContainer(
    std::string_view name) const {
  if (const auto pfad = containerNachPfad_.find(name);
      pfad != containerNachPfad_.end()) {
    return pfad->second;
  }
  const auto top = topContainerNachName_.find(name);
  return top == topContainerNachName_.end() ? nullptr : top->second;
}

const MetaRegel* MetaDatenartVZApp::getRegel(std::string_view name) const {
  if (const auto pfad = regelnNachPfad_.find(name);
      pfad != regelnNachPfad_.end()) {
    return pfad->second;
  }
  const auto regel = regelnNachName_.find(name);
  return regel == regelnNachName_.end() ? nullptr : regel->second;
}

std::string MetaDatenartVZApp::getTopContainerName(
    const RtInternalIdentifier& id) const {
  const MetaFeld* feld = getFeldNachUniqueName(id.getName());
  if (feld == nullptr) feld = getFeldNachPfad(id.getName());
  if (feld == nullptr) return "";
  const MetaContainer* top = getContainer(topPfad(feld->getPfadName()));
  return top == nullptr ? "" : top->getName();
}

int32_t MetaDatenartVZApp::getVZJahrOderStandard() const {
  return kopf_.VZ != 0 ? kopf_.VZ : 2000;
}

}  // namespace velkarrules_46_0
