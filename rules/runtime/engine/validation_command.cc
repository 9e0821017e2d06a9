/*
 * Runs a validation in two stages, first the formal check of the values and then the rules, with a
 * gate between them that depends on the mode. checkAll covers the complete data; check narrows
 * both stages to the relevant fields and those that depend on them. Both fill the shared
 * RuntimeDataStore before the formal check, and the rules later read from the same store through a
 * MainValidatorController made for that one run. The formal messages pass through a counter on
 * their way to the result, while rule messages go to the result directly.
 */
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
class FormalCounter : public IErgebnis {
 public:
  // The target is borrowed and must outlive the counter.
  explicit FormalCounter(IErgebnis* target) : target_(target) {}

  void addInfo(const std::string& regel, const std::string& fehlerId,
               const IIdentifier& feld, const std::string& text,
               int32_t kategorie, const IdentifierSet& ids1,
               const IdentifierSet& ids2, const IdentifierSet& ids3) override {
    target_->addInfo(regel, fehlerId, feld, text, kategorie, ids1, ids2, ids3);
  }
  void addHinweis(const std::string& regel, const std::string& fehlerId,
                  const IIdentifier& feld, const std::string& text,
                  int32_t kategorie, const IdentifierSet& ids1,
                  const IdentifierSet& ids2,
                  const IdentifierSet& ids3) override {
    target_->addHinweis(regel, fehlerId, feld, text, kategorie, ids1, ids2, ids3);
  }
  void addFehler(const std::string& regel, const std::string& fehlerId,
                 const IIdentifier& feld, const std::string& text,
                 int32_t kategorie, const IdentifierSet& ids1,
                 const IdentifierSet& ids2,
                 const IdentifierSet& ids3) override {
    // Counts the error even if the target drops it, so this number may exceed what the result
    // holds.
    ++reported_;
    const bool testIdNumber = fehlerId == kTestIdNummer;
    // The difference in the target's own count shows whether it took the finding. A count going
    // from 2 to 3 adds one; a dropped finding leaves it at 2 and adds nothing.
    const int32_t before = testIdNumber ? target_->getAnzahl(1) : 0;
    target_->addFehler(regel, fehlerId, feld, text, kategorie, ids1, ids2, ids3);
    if (testIdNumber) tolerated_ += target_->getAnzahl(1) - before;
  }
  int32_t getAnzahl(int32_t kategorie) const override {
    return target_->getAnzahl(kategorie);
  }

  int32_t reported() const { return reported_; }
  int32_t tolerated() const { return tolerated_; }

 private:
  IErgebnis* target_;
  int32_t reported_ = 0;
  int32_t tolerated_ = 0;
};

}  // namespace

ValidationCommand::ValidationCommand(IValidatorIntern* regeln,
                                     const ValidierungsModus& modus,
                                     IMetaDataValidierung* meta,
                                     ILogger* logger)
    : CheckCommand(regeln, modus, meta, logger) {}

ValidationCommand::~ValidationCommand() = default;

// Puts a fresh counter in front of the result for this one pass, so the numbers start at zero and
// exclude messages from elsewhere. A null relevant set is what checkAll passes for the complete
// data.
ValidationCommand::FormalResult ValidationCommand::formalePruefungWithCount(
    const std::set<RtInternalIdentifier>* relevant, IErgebnis* ergebnis,
    const std::set<RtInternalIdentifier>* withoutMessage) {
  FormalCounter zaehler(ergebnis);
  formalePruefung(relevant, &zaehler, withoutMessage);
  return FormalResult{zaehler.reported(), zaehler.tolerated()};
}

// Decides whether the rules follow the formal check. A false result ends the run without an error;
// the reason is logged at info level.
bool ValidationCommand::rulesRun(IErgebnis* ergebnis,
                                     const FormalResult& formal) {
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
          std::min(formal.tolerated, getTestIdNummerCounter())) {
        return true;
      }
      if (logger.isInfoEnabled()) {
        logger.info(
            "Ende der Plausibilitaetspruefung, da Fehlern in der formalen "
            "Pruefung");
      }
      return false;
    // In the remaining modes formal errors do not hold the rules back.
    default:
      return true;
  }
}

void ValidationCommand::checkAll(
    IDaten* daten, const std::map<std::string, IApplikationsBed*>& bedingungen,
    IErgebnis* ergebnis) {
  ValidationLogger& logger = getLogger();
  const ValidationLogger::TimePoint start = logger.jetzt();
  RuntimeDataStore& store = getDataStore();
  store.setApplikationsbedingungen(bedingungen);
  store.setDaten(daten);
  const FormalResult formal = formalePruefungWithCount(nullptr, ergebnis);
  if (rulesRun(ergebnis, formal)) {
    MainValidatorController controller(ergebnis, &store, &logger, &getModus(),
                                       getMeta(), this);
    if (logger.isInfoEnabled()) logger.info("Starte alleRegeln");
    // prepare must come before the rules and on the same controller. The controller ends with this
    // block, so a rule object must not keep a reference to it.
    getRules()->prepare(controller);
    getRules()->checkRegelart(controller, getModus());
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
  const ValidationLogger::TimePoint start = logger.jetzt();
  RuntimeDataStore& store = getDataStore();
  store.setApplikationsbedingungen(bedingungen);
  store.setDaten(daten);
  store.setRelevantFields(relevant);

  std::set<RtInternalIdentifier> intern;
  // Turns the caller's identifiers into internal ones in two steps: translate resolves names and
  // containers, then the store's index mapping fills the set.
  store.getIndexAbbildung().internAlle(translate(relevant), intern);
  // The rules that read a relevant field run again, so the store also needs
  // the values of the other fields they read; only the relevant ones report
  // formal errors.
  const std::set<RtInternalIdentifier> dependent =
      getMeta()->getAbhaengigeIdentifier(intern);
  const FormalResult formal =
      formalePruefungWithCount(&intern, ergebnis, &dependent);
  // The number includes formal errors that the result itself may have dropped.
  if (logger.isInfoEnabled()) {
    logger.info("Ende der formalen Ueberpruefung fuer relevante Felder - " +
                std::to_string(formal.reported) + " Fehler gefunden.");
  }
  if (rulesRun(ergebnis, formal)) {
    // Rules are picked by the field names in the group, so the dependent fields have to be in it
    // as well.
    std::set<RtInternalIdentifier> extendedBy = intern;
    extendedBy.insert(dependent.begin(), dependent.end());
    setUsbGapMarker(extendedBy);
    // Besides building the groups, this call fills the store's path and container maps, so it has
    // to happen before checkTeil runs the rules.
    const GroupMap gruppe = group(extendedBy);
    store.setAuswertungsMerker();
    MainValidatorController controller(ergebnis, &store, &logger, &getModus(),
                                       getMeta(), this);
    controller.bestimmeFreieEbenen(extendedBy);
    getRules()->checkTeil(controller, getModus(), gruppe);
  }
  if (logger.isTraceEnabled()) {
    logger.logDauer("Die Teilvalidierung der neuen Schnittstelle benoetigt ",
                    start);
  }
}

// Resolves each identifier by its name: a field yields one internal identifier, a container one
// for every field beneath it. A name that is neither is noted in the store as unknown and
// otherwise ignored.
std::set<RtInternalIdentifier> ValidationCommand::translate(
    const IdentifierSet& relevant) {
  const IMetaDataValidierung& meta = *getMeta();
  RuntimeDataStore& store = getDataStore();
  std::set<RtInternalIdentifier> translated;
  for (const IIdentifier* id : relevant) {
    std::set<RtInternalIdentifier> newIds;
    if (meta.isFeld(id->getName())) {
      newIds.insert(toInternalIdentifier(*id, meta));
    } else if (meta.isContainer(id->getName())) {
      expand(id->getName(), id->getIndices(), id->getUsb(), newIds);
    } else {
      store.addUnbekanntesFeld(*id);
      continue;
    }
    for (const RtInternalIdentifier& x : newIds) {
      // With usb 0 the names of the resulting fields are marked too; for a container this means
      // every field that expand found.
      if (id->getUsb() == 0) store.setzeNamensMerker(x.getName());
      translated.insert(x);
    }
  }
  return translated;
}

// Collects the fields of a container and then descends into its subcontainers, adding one index 0
// per level. Index 0 leaves the instance open, as it does in group. The recursion ends at
// containers without subcontainers.
void ValidationCommand::expand(const std::string& container,
                                   const std::vector<int32_t>& indices,
                                   int32_t usb,
                                   std::set<RtInternalIdentifier>& aus) const {
  const IMetaDataValidierung& meta = *getMeta();
  std::vector<int32_t> deeper = indices;
  deeper.push_back(0);
  // The form with exactly two indices: longer lists are cut and shorter ones padded with 0, so {}
  // becomes {0, 0} and {1, 2, 3} becomes {1, 2}. It applies to the fields alone; the descent goes
  // on with the full list.
  std::vector<int32_t> zwei(
      indices.begin(),
      indices.begin() + std::min<std::size_t>(indices.size(), 2));
  zwei.resize(2, 0);
  const std::vector<int32_t>& own = meta.isNichtA12DV() ? zwei : deeper;
  for (const std::string& feld : meta.getFeldNamen(container)) {
    aus.insert(RtInternalIdentifier(feld, own, usb));
  }
  for (const std::string& unter : meta.getUnterContainerPfade(container)) {
    expand(unter, deeper, usb, aus);
  }
}

// Sets the marker when the number of distinct usbs differs from the highest one. With a highest of
// 3, the usbs {1, 3} set it and {1, 2, 3} clear it. A single identifier with usb 0 clears it at
// once, and a highest of -1 leaves the marker as it was.
void ValidationCommand::setUsbGapMarker(
    const std::set<RtInternalIdentifier>& relevant) {
  const int32_t highest = getHighestMaxUsb();
  if (highest == -1) return;
  std::set<int32_t> usbs;
  for (const RtInternalIdentifier& id : relevant) {
    if (id.getUsb() == 0) {
      getDataStore().setModusMerker(false);
      return;
    }
    usbs.insert(id.getUsb());
  }
  getDataStore().setModusMerker(static_cast<int32_t>(usbs.size()) != highest);
}

// Reduces the identifiers to one per field name that covers all instances of that name, and
// records the individual ones in the store.
GroupMap ValidationCommand::group(
    const std::set<RtInternalIdentifier>& relevant) {
  const IMetaDataValidierung& meta = *getMeta();
  RuntimeDataStore& store = getDataStore();
  const bool a12dv = !meta.isNichtA12DV();
  RuntimeDataStore::NameMap paths;
  GroupMap gruppe;
  for (const RtInternalIdentifier& x : relevant) {
    paths[x.getName()].insert(x);
    // The first identifier of a name is taken as it is; later ones can only widen it.
    const auto [entry, isNew] = gruppe.emplace(x.getName(), x);
    if (isNew) continue;
    RtInternalIdentifier& covering = entry->second;
    std::vector<int32_t> indices = covering.getIndices();
    for (std::size_t i = 0; i < indices.size(); ++i) {
      // A position that differs, or that the later identifier lacks, becomes 0 and stays 0: {1, 2}
      // and {1, 3} give {1, 0}. The length remains that of the first identifier.
      if (i >= x.getIndices().size() || indices[i] != x.getIndices()[i]) {
        indices[i] = 0;
      }
    }
    covering.setIndices(std::move(indices));
    // The usb is widened in the same way, so 1 and 2 become 0.
    if (covering.getUsb() != x.getUsb()) covering.setUsb(0);
  }
  // The path map keeps every single identifier, which the covering entries no longer show.
  store.setPathMap(std::move(paths));
  for (const RtInternalIdentifier& x : relevant) {
    store.registriereContainer(x, !a12dv);
  }
  // The container map is set for this kind of rule set alone; otherwise the store keeps the one it
  // has.
  if (a12dv) store.setContainerMap(bookContainer(relevant, meta));
  return gruppe;
}

}  // namespace velkarrules_46_0
