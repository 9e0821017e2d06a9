/*
 * Connects the rule runtime to the plug-in during a validation. Findings enter through addHinweis
 * and addFehler, are completed by buildMessage with data from the data view and the meta model,
 * and end up in the ProcessingResult and the counters. Log lines are passed to the host logger
 * with a level chosen per method. Tax-number definitions are fetched from the host on request and
 * copied into members, whose references the runtime receives, so a repeated call overwrites the
 * earlier answer.
 */
#include "comp/kavovyt2/pipeline/rule_adapters.h"

#include <algorithm>
#include <climits>

#include <boost/any.hpp>

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/model/meta_queries.h"
#include "comp/kavovyt2/model/vyt_erkl_daten.h"
#include "platform/api/host_factory.h"
#include "platform/api/setting_names.h"
#include "rules/runtime/meta/meta_container.h"
#include "rules/runtime/meta/meta_feld.h"
#include "util/number_text.h"
#include "util/string_utils.h"

namespace kavo::vyt2 {
namespace {

using velkarrules_46_0::IIdentifier;
using velkarrules_46_0::IMetaContainer;
using velkarrules_46_0::MetaContainerListe;
using velkarrules_46_0::MetaFeldListe;

// The pointer form of any_cast gives null instead of throwing, so a property that is missing or
// not a bool counts as false.
bool a12dvOf(const velkarrules_46_0::IMetaDatenartVZApp& meta) {
  const boost::any& value = meta.getWert("A12DV");
  const bool* flag = boost::any_cast<bool>(&value);
  return flag != nullptr && *flag;
}

// kNoUsb becomes an empty text and INT32_MIN becomes "-2" rather than its own digits; other values
// are written as they are.
std::string usbText(int32_t usb) {
  if (usb == kNoUsb) return "";
  if (usb == INT32_MIN) return "-2";
  return util::toString(usb);
}

// The result points into the stored property value, not to a copy, and is null when the entity has
// no list of that type.
const MetaContainerListe* containerListe(const velkarrules_46_0::IMetaEntity& e) {
  const boost::any& value = e.getWert("ContainerListe");
  return boost::any_cast<MetaContainerListe>(&value);
}

}  // namespace

// The two flags are read once here. The data view, the result and the meta model are kept as
// references and must outlive the adapter.
VytErgebnisAdapter::VytErgebnisAdapter(
    const plugin2::IControlData& controlData, const VYTDaten& datenSicht,
    const velkarrules_46_0::IMetaDatenartVZApp& meta, ProcessingResult& result)
    : a12dv_(a12dvOf(meta)),
      testfall_(controlData.isTestCase()),
      datenSicht_(datenSicht),
      result_(result),
      meta_(meta) {}

void VytErgebnisAdapter::addInfo(const std::string&, const std::string&,
                                 const IIdentifier&, const std::string&,
                                 int32_t,
                                 const velkarrules_46_0::IdentifierSet&,
                                 const velkarrules_46_0::IdentifierSet&,
                                 const velkarrules_46_0::IdentifierSet&) {}

void VytErgebnisAdapter::addHinweis(const std::string& regel,
                                    const std::string& fehlerId,
                                    const IIdentifier& feld,
                                    const std::string& text, int32_t,
                                    const velkarrules_46_0::IdentifierSet&,
                                    const velkarrules_46_0::IdentifierSet&,
                                    const velkarrules_46_0::IdentifierSet&) {
  // Hints are counted whatever their kategorie, and the test-case exception for errors does not
  // apply to them.
  result_.addHinweis(buildMessage(regel, fehlerId, feld, text));
  ++hinweise_;
}

void VytErgebnisAdapter::addFehler(const std::string& regel,
                                   const std::string& fehlerId,
                                   const IIdentifier& feld,
                                   const std::string& text, int32_t kategorie,
                                   const velkarrules_46_0::IdentifierSet&,
                                   const velkarrules_46_0::IdentifierSet&,
                                   const velkarrules_46_0::IdentifierSet&) {
  if (testfall_ && fehlerId == "testIDNummer") return;
  result_.addFehler(buildMessage(regel, fehlerId, feld, text));
  // An error of any other kategorie is still in the result but appears in neither counter, so the
  // counts can be lower than the number of recorded errors.
  if (kategorie == 0) ++fehler0_;
  if (kategorie == 1) ++fehler1_;
}

int32_t VytErgebnisAdapter::getAnzahl(int32_t kategorie) const {
  if (kategorie == 0) return fehler0_;
  if (kategorie == 1) return fehler1_;
  return 0;
}

RuleMessage VytErgebnisAdapter::buildMessage(const std::string& regel,
                                             const std::string& fachlicheId,
                                             const IIdentifier& feld,
                                             const std::string& text) const {
  RuleMessage message;
  message.nutzdatenticket = datenSicht_.getNutzdatenTicket();
  // The "A12DV" property of the meta model decides between the path with its indices and the bare
  // last segment.
  message.feldidentifikator =
      a12dv_ ? indexedPathText(feld) : lastSegment(feld);
  const std::vector<int32_t>& indices = feld.getIndices();
  // The last index is the row and the first one the form number: {2, 1, 4} gives "4" and "2". A
  // first index of -5 is written as 0 for the form, so {-5, 3} gives "3" and "0". A field without
  // indices leaves both texts unset.
  if (!indices.empty()) {
    message.mehrfachzeilenindex = util::toString(indices.back());
    message.lfdNrVordruck =
        util::toString(indices.front() == -5 ? 0 : indices.front());
  }
  message.untersachbereich = usbText(feld.getUsb());
  // Only a declaration can supply the private reference number; for other data the message keeps
  // its default.
  if (const auto* erkl = dynamic_cast<const VYTErklDaten*>(&datenSicht_)) {
    message.privateKennnummer = erkl->getPrivateKennnummer(feld);
  }
  const FieldInfo& info = fieldInfo(feld.getName());
  message.vordruckZeilennummer = info.vordruckZeilennummer;
  message.semantischerIndex = semantischerIndex(feld, info);
  message.regelName = regel;
  message.fachlicheId = fachlicheId;
  message.text = text;
  return message;
}

// Fills the cache on the first question for a name. References to unordered_map elements survive
// later insertions, so the result stays usable while other names are added. The cache changes
// inside const methods without a lock, so one adapter must not build messages on two threads at
// once.
const VytErgebnisAdapter::FieldInfo& VytErgebnisAdapter::fieldInfo(
    const std::string& name) const {
  if (const auto found = fieldInfos_.find(name); found != fieldInfos_.end()) {
    return found->second;
  }
  FieldInfo info;
  if (const velkarrules_46_0::IMetaEntity* meta = findMetaFeld(meta_, name)) {
    const std::string* line =
        metaProperty<std::string>(*meta, "VordruckZeilennummer");
    // An empty text or "0" counts as no line number, and the field then stays empty in the
    // message.
    if (line != nullptr && !line->empty() && *line != "0") {
      info.vordruckZeilennummer = *line;
    }
  }
  info.indexFields = indexFields(name);
  return fieldInfos_.emplace(name, std::move(info)).first->second;
}

// Walks down the meta model along the path and collects the index fields of each container passed.
// For "/A/B/C", A is looked up in the top list and B in A's list; C is the field itself and is not
// looked up.
std::vector<VytErgebnisAdapter::IndexField> VytErgebnisAdapter::indexFields(
    const std::string& name) const {
  std::vector<IndexField> felder;
  std::vector<std::string> segmente = util::split(name, "/");
  // Removes the empty pieces that a leading or doubled slash produces, so that each remaining
  // segment names one level.
  segmente.erase(std::remove(segmente.begin(), segmente.end(), ""),
                 segmente.end());
  const MetaContainerListe* blocks = containerListe(meta_);
  for (std::size_t k = 0; blocks != nullptr && k + 1 < segmente.size(); ++k) {
    const auto it = std::find_if(
        blocks->begin(), blocks->end(), [&](const IMetaContainer* c) {
          if (c == nullptr) return false;
          const std::string* name = metaProperty<std::string>(*c, "Name");
          return name != nullptr && *name == segmente[k];
        });
    // An unknown container ends the walk, but the index fields found above it are kept.
    if (it == blocks->end()) break;
    const IMetaContainer& container = **it;
    if (const auto* indexFields =
            metaProperty<const MetaFeldListe*>(container, "IndexFields")) {
      for (const velkarrules_46_0::IMetaFeld* indexField : **indexFields) {
        if (indexField == nullptr) continue;
        const std::string* path = metaProperty<std::string>(*indexField, "PfadName");
        if (path == nullptr) continue;
        const std::string* fieldName = metaProperty<std::string>(*indexField, "Name");
        const std::string* sValue = metaProperty<std::string>(*indexField, "SValue");
        // The level count is the number of slashes, so "/A/B/F" has 3. semantischerIndex later
        // compares it with the number of indices of the field.
        felder.push_back(
            {*path,
             static_cast<std::size_t>(std::count(path->begin(), path->end(), '/')),
             fieldName != nullptr ? *fieldName : "",
             sValue != nullptr ? *sValue : ""});
      }
    }
    // Null when the container has no inner list, which ends the loop through its condition.
    blocks = containerListe(container);
  }
  return felder;
}

RuleMessage::SemantischerIndex VytErgebnisAdapter::semantischerIndex(
    const IIdentifier& feld, const FieldInfo& info) const {
  RuleMessage::SemantischerIndex paare;
  for (const IndexField& indexField : info.indexFields) {
    // Without an index for every level the value cannot be named.
    if (indexField.levels == 0 || indexField.levels > feld.getIndices().size()) {
      continue;
    }
    // Keeps just the leading indices that the index field's own path needs. The check above
    // guarantees at least one, which back() relies on. With 2 levels, {3, 2, 5} is cut to {3, 2}
    // and then becomes {3, 1}, because the last index is set to 1.
    std::vector<int32_t> indices(
        feld.getIndices().begin(),
        feld.getIndices().begin() + static_cast<std::ptrdiff_t>(indexField.levels));
    indices.back() = 1;
    std::string value = datenSicht_.getWert(VYTIdentifier(indexField.path, indices));
    // The value in the data wins and "SValue" is the fallback; if both are empty, no pair is
    // added.
    if (value.empty()) value = indexField.sValue;
    if (!value.empty()) paare.emplace_back(indexField.name, std::move(value));
  }
  return paare;
}

VytLoggerAdapter::VytLoggerAdapter(plugin2::IHostContext* hostContext)
    : settings_(nullptr) {
  // The factory is looked up when the first adapter is made and kept for the whole process, even
  // if it is null. The settings object is asked for anew with each adapter's host context.
  static const plugin2::SettingsFactory factory =
      plugin2::hostFactory<plugin2::SettingsFactory>(
          plugin2::kFacilitySettings);
  if (factory != nullptr) settings_ = factory(hostContext);
}

void VytLoggerAdapter::debug(const std::string& text) {
  logMessage(plugin2::kLogDetail, "VYT  ", text);
}
// Shares the host level of debug; the two differ only in that isInfoEnabled is always true.
void VytLoggerAdapter::info(const std::string& text) {
  logMessage(plugin2::kLogDetail, "VYT  ", text);
}
void VytLoggerAdapter::trace(const std::string& text) {
  logMessage(plugin2::kLogTrace, "VYT  ", text);
}
void VytLoggerAdapter::warn(const std::string& text) {
  logMessage(plugin2::kLogWarning, "VYT  ", text);
}
void VytLoggerAdapter::error(const std::string& text) {
  logMessage(plugin2::kLogError, "VYT  ", text);
}
// Uses the same host level as error.
void VytLoggerAdapter::fatal(const std::string& text) {
  logMessage(plugin2::kLogError, "VYT  ", text);
}

// A setting that is not found, or a host without settings, counts as off, whatever is left in
// `value`.
bool VytLoggerAdapter::regelLogger() const {
  if (settings_ == nullptr) return false;
  bool value = false;
  return settings_->getBoolSetting(plugin2::kSettingRegelLogger, value) ==
             plugin2::HostSettings::kFound &&
         value;
}

const velkarrules_46_0::IFormatierung&
DefdatenSteuernummerImpl::getFormatierung(int32_t land) {
  // Reset first, so that an unknown Land does not show the layout of the previous call.
  formatierung_ = FormatierungImpl();
  if (auto host = dienste_.getFormatierung(land)) {
    // The positions must match the getters of FormatierungImpl: ints_[3], for example, is read
    // back as getUnterscheidungStellen, and texts_[0] as getPraefix.
    formatierung_.ints_[0] = host->getBezirkLaenge();
    formatierung_.ints_[1] = host->getFinanzamtStellen();
    formatierung_.ints_[2] = host->getDritteZahl();
    formatierung_.ints_[3] = host->getUnterscheidungLaenge();
    formatierung_.texts_[0] = host->getTextVorFinanzamt();
    formatierung_.texts_[1] = host->getTextNachFinanzamt();
    formatierung_.texts_[2] = host->getTextNachBezirk();
    formatierung_.texts_[3] = host->getTextVorPruefziffer();
  }
  return formatierung_;
}

const velkarrules_46_0::IPruefziffernverfahrenDefinition&
DefdatenSteuernummerImpl::getPruefziffernverfahren(int32_t land,
                                                   int32_t finanzamt,
                                                   int32_t bezirk) {
  // Cleared for the same reason as the layout: without it, an unknown method would answer with the
  // name and factors of the one before.
  verfahren_ = PruefziffernverfahrenDefinitionImpl();
  if (auto host = dienste_.getPruefziffernverfahren(land, finanzamt, bezirk)) {
    verfahren_.name_ = host->getName();
    verfahren_.faktoren_ = host->getFaktoren();
    verfahren_.summanden_ = host->getSummanden();
  }
  return verfahren_;
}

std::string DefdatenSteuernummerImpl::getLandText(int32_t land) {
  std::string text;
  return dienste_.getLandText(text, land);
}

const std::vector<std::string>& DefdatenSteuernummerImpl::getNegativmuster(
    int32_t land) {
  // The masks go into a member because the caller receives a reference, which a local vector would
  // not outlive.
  dienste_.getMasken(masken_, land);
  return masken_;
}

bool DefdatenSteuernummerImpl::akzeptiertAktenzeichenFinanzamt(
    int32_t finanzamt) {
  // The host call needs a place for the text, but only its yes or no is used. Number 2801 asks for
  // "AktenzeichenFinanzamt.2801".
  std::string value;
  return dienste_.getFurtherDefinition(
      "AktenzeichenFinanzamt." + util::toString(finanzamt), value);
}

}  // namespace kavo::vyt2
