#include "rules/runtime/engine/validation_command.h"

#include <algorithm>
#include <vector>

#include "rules/runtime/engine/container_buchhaltung.h"
#include "rules/runtime/engine/main_validator_controller.h"
#include "rules/runtime/engine/text_and_paths.h"
#include "rules/runtime/ergebnis.h"
#include "rules/runtime/meta_data_validierung.h"

namespace velkarrules_46_0 {
namespace {

constexpr char kTestIdNummer[] = "testIDNummer";

// Forwards every message and counts, for the rule gate, the formal errors
// of the pass and the "testIDNummer" findings that the result really
// counted (a result may drop them).
class FormalZaehler : public IErgebnis {
 public:
  explicit FormalZaehler(IErgebnis* ziel) : ziel_(ziel) {}

  void addInfo(const std::string& regel, const std::string& fehlerId,
               const IIdentifier& feld, const std::string& text,
               int32_t kategorie, const IdentifierSet& ids1,
               const IdentifierSet& ids2, const IdentifierSet& ids3) override {
    ziel_->addInfo(regel, fehlerId, feld, text, kategorie, ids1, ids2, ids3);
  }
  void addHinweis(const std::string& regel, const std::string& fehlerId,
                  const IIdentifier& feld, const std::string& text,
                  int32_t kategorie, const IdentifierSet& ids1,
                  const IdentifierSet& ids2,
                  const IdentifierSet& ids3) override {
    ziel_->addHinweis(regel, fehlerId, feld, text, kategorie, ids1, ids2, ids3);
  }
  void addFehler(const std::string& regel, const std::string& fehlerId,
                 const IIdentifier& feld, const std::string& text,
                 int32_t kategorie, const IdentifierSet& ids1,
                 const IdentifierSet& ids2,
                 const IdentifierSet& ids3) override {
    ++gemeldet_;
    const bool testIdNummer = fehlerId == kTestIdNummer;
    const int32_t vorher = testIdNummer ? ziel_->getAnzahl(1) : 0;
    ziel_->addFehler(regel, fehlerId, feld, text, kategorie, ids1, ids2, ids3);
    if (testIdNummer) geduldet_ += ziel_->getAnzahl(1) - vorher;
  }
  int32_t getAnzahl(int32_t kategorie) const override {
    return ziel_->getAnzahl(kategorie);
  }

  int32_t gemeldet() const { return gemeldet_; }
  int32_t geduldet() const { return geduldet_; }

 private:
  IErgebnis* ziel_;
  int32_t gemeldet_ = 0;
  int32_t geduldet_ = 0;
};

}  // namespace

ValidationCommand::ValidationCommand(IValidatorIntern* regeln,
                                     const ValidierungsModus& modus,
                                     IMetaDataValidierung* meta,
                                     ILogger* logger)
    : CheckCommand(regeln, modus, meta, logger) {}

ValidationCommand::~ValidationCommand() = default;

ValidationCommand::FormalErgebnis ValidationCommand::formalePruefungMitZaehlung(
    const std::set<RtInternalIdentifier>* relevant, IErgebnis* ergebnis,
    const std::set<RtInternalIdentifier>* ohneMeldung) {
  FormalZaehler zaehler(ergebnis);
  formalePruefung(relevant, &zaehler, ohneMeldung);
  return FormalErgebnis{zaehler.gemeldet(), zaehler.geduldet()};
}

bool ValidationCommand::regelnLaufen(IErgebnis* ergebnis,
                                     const FormalErgebnis& formal) {
  ValidationLogger& logger = getLogger();
  switch (getModus().getPruefungsart()) {
    case ValidierungsModus::nurFormalOhnePflichtFeldPruefung:
      if (logger.isInfoEnabled()) {
        logger.info(
            "Ende der Plausibilitaetspruefung, da nur formale Pruefung.");
      }
      return false;
    case ValidierungsModus::gesamtPruefungMitAbbruchBeiFormalenFehlern:
      // Only findings the result really holds may be tolerated: a result
      // that drops "testIDNummer" findings counts them nowhere.
      if (ergebnis->getAnzahl(1) <=
          std::min(formal.geduldet, getZaehlerTestIdNummer())) {
        return true;
      }
      if (logger.isInfoEnabled()) {
        logger.info(
            "Ende der Plausibilitaetspruefung, da Fehlern in der formalen "
            "Pruefung");
      }
      return false;
    default:
      return true;
  }
}

void ValidationCommand::checkAll(
    IDaten* daten, const std::map<std::string, IApplikationsBed*>& bedingungen,
    IErgebnis* ergebnis) {
  ValidationLogger& logger = getLogger();
  const ValidationLogger::Zeitpunkt start = logger.jetzt();
  RuntimeDataStore& store = getDataStore();
  store.setApplikationsbedingungen(bedingungen);
  store.setDaten(daten);
  const FormalErgebnis formal = formalePruefungMitZaehlung(nullptr, ergebnis);
  if (regelnLaufen(ergebnis, formal)) {
    MainValidatorController controller(ergebnis, &store, &logger, &getModus(),
                                       getMeta(), this);
    if (logger.isInfoEnabled()) logger.info("Starte alleRegeln");
    getRegeln()->prepare(controller);
    getRegeln()->checkRegelart(controller, getModus());
  }
  if (logger.isTraceEnabled()) {
    logger.logDauer("Die Validierung der neuen Schnittstelle benoetigt ",
                    start);
  }
}

void ValidationCommand::check(
    IDaten* daten, const IdentifierSet& relevant,
    const std::map<std::string, IApplikationsBed*>& bedingungen,
    IErgebnis* ergebnis) {
  ValidationLogger& logger = getLogger();
  const ValidationLogger::Zeitpunkt start = logger.jetzt();
  RuntimeDataStore& store = getDataStore();
  store.setApplikationsbedingungen(bedingungen);
  store.setDaten(daten);
  store.setRelevanteFelder(relevant);

  std::set<RtInternalIdentifier> intern;
  store.getIndexAbbildung().internAlle(uebersetze(relevant), intern);
  // The rules that read a relevant field run again, so the store also needs
  // the values of the other fields they read; only the relevant ones report
  // formal errors.
  const std::set<RtInternalIdentifier> abhaengig =
      getMeta()->getAbhaengigeIdentifier(intern);
  const FormalErgebnis formal =
      formalePruefungMitZaehlung(&intern, ergebnis, &abhaengig);
  if (logger.isInfoEnabled()) {
    logger.info("Ende der formalen Ueberpruefung fuer relevante Felder - " +
                std::to_string(formal.gemeldet) + " Fehler gefunden.");
  }
  if (regelnLaufen(ergebnis, formal)) {
    std::set<RtInternalIdentifier> erweitert = intern;
    erweitert.insert(abhaengig.begin(), abhaengig.end());
    setzeUsbLueckenMerker(erweitert);
    const GruppenMap gruppe = gruppiere(erweitert);
    store.setAuswertungsMerker();
    MainValidatorController controller(ergebnis, &store, &logger, &getModus(),
                                       getMeta(), this);
    controller.bestimmeFreieEbenen(erweitert);
    getRegeln()->checkTeil(controller, getModus(), gruppe);
  }
  if (logger.isTraceEnabled()) {
    logger.logDauer("Die Teilvalidierung der neuen Schnittstelle benoetigt ",
                    start);
  }
}

std::set<RtInternalIdentifier> ValidationCommand::uebersetze(
    const IdentifierSet& relevant) {
  const IMetaDataValidierung& meta = *getMeta();
  RuntimeDataStore& store = getDataStore();
  std::set<RtInternalIdentifier> uebersetzt;
  for (const IIdentifier* id : relevant) {
    std::set<RtInternalIdentifier> neu;
    if (meta.isFeld(id->getName())) {
      neu.insert(toInternalIdentifier(*id, meta));
    } else if (meta.isContainer(id->getName())) {
      expandiere(id->getName(), id->getIndices(), id->getUsb(), neu);
    } else {
      store.addUnbekanntesFeld(*id);
      continue;
    }
    for (const RtInternalIdentifier& x : neu) {
      if (id->getUsb() == 0) store.setzeNamensMerker(x.getName());
      uebersetzt.insert(x);
    }
  }
  return uebersetzt;
}

void ValidationCommand::expandiere(const std::string& container,
                                   const std::vector<int32_t>& indices,
                                   int32_t usb,
                                   std::set<RtInternalIdentifier>& aus) const {
  const IMetaDataValidierung& meta = *getMeta();
  std::vector<int32_t> tiefer = indices;
  tiefer.push_back(0);
  std::vector<int32_t> zwei(
      indices.begin(),
      indices.begin() + std::min<std::size_t>(indices.size(), 2));
  zwei.resize(2, 0);
  const std::vector<int32_t>& eigene = meta.isNichtA12DV() ? zwei : tiefer;
  for (const std::string& feld : meta.getFeldNamen(container)) {
    aus.insert(RtInternalIdentifier(feld, eigene, usb));
  }
  for (const std::string& unter : meta.getUnterContainerPfade(container)) {
    expandiere(unter, tiefer, usb, aus);
  }
}

void ValidationCommand::setzeUsbLueckenMerker(
    const std::set<RtInternalIdentifier>& relevant) {
  const int32_t hoechste = getHoechsteMaxUsb();
  if (hoechste == -1) return;
  std::set<int32_t> usbs;
  for (const RtInternalIdentifier& id : relevant) {
    if (id.getUsb() == 0) {
      getDataStore().setModusMerker(false);
      return;
    }
    usbs.insert(id.getUsb());
  }
  getDataStore().setModusMerker(static_cast<int32_t>(usbs.size()) != hoechste);
}

GruppenMap ValidationCommand::gruppiere(
    const std::set<RtInternalIdentifier>& relevant) {
  const IMetaDataValidierung& meta = *getMeta();
  RuntimeDataStore& store = getDataStore();
  const bool a12dv = !meta.isNichtA12DV();
  RuntimeDataStore::NamensMap pfade;
  GruppenMap gruppe;
  for (const RtInternalIdentifier& x : relevant) {
    pfade[x.getName()].insert(x);
    const auto [eintrag, neu] = gruppe.emplace(x.getName(), x);
    if (neu) continue;
    RtInternalIdentifier& deckend = eintrag->second;
    std::vector<int32_t> indices = deckend.getIndices();
    for (std::size_t i = 0; i < indices.size(); ++i) {
      if (i >= x.getIndices().size() || indices[i] != x.getIndices()[i]) {
        indices[i] = 0;
      }
    }
    deckend.setIndices(std::move(indices));
    if (deckend.getUsb() != x.getUsb()) deckend.setUsb(0);
  }
  store.setPfadMap(std::move(pfade));
  for (const RtInternalIdentifier& x : relevant) {
    store.registriereContainer(x, !a12dv);
  }
  if (a12dv) store.setContainerMap(buchhalteContainer(relevant, meta));
  return gruppe;
}

}  // namespace velkarrules_46_0
