/*
 * Turns a rule set's static description tables into a linked model of containers, fields and
 * rules, and answers key-based and typed lookups on it. The constructor does the building in one
 * pass: containers first, then the fields and rules that hang on them, then the model's own
 * properties, and last the validation facade, which keeps references to this model's members. The
 * finished objects are reached through maps by path, name and number. Parameterised lookups enter
 * through getWertParams, which resolves entities, works out mandatory fields through the facade,
 * or passes data to a sorter that must be set beforehand.
 */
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

// The list is built on the first call and shared by later ones, so each model hands the same key
// set to its entity_.
const MetaSchluessel& dataTypeKey() {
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

// Table columns may be null, and building a std::string from a null pointer is undefined, so
// nullable texts are read through this helper.
std::string text(const char* wert) { return wert == nullptr ? "" : wert; }

// The path up to its last "/"; "" for a top-level path.
std::string parentPath(const std::string& path) {
  // Position 0 is the leading slash itself: "/a/b" gives "/a", while "/a" and a text without a
  // slash both give "". Callers take "" to mean that there is no parent container.
  const auto intersection = path.rfind('/');
  return intersection == std::string::npos || intersection == 0 ? ""
                                                      : path.substr(0, intersection);
}

// The first segment of a path with its "/" ("/34a_EM" of
// "/34a_EM/Nachversteuerung/2910182").
std::string topPath(const std::string& path) {
  // The search starts at 1 to skip the leading slash. A path with one segment has no further
  // slash, so find returns npos and substr yields the whole path.
  return path.substr(0, path.find('/', 1));
}

// The single text parameter of a lookup.
const std::string& oneParameter(const MetaParameter& parameter,
                                const char* erwartet) {
  // The returned reference points into `parameter` and is valid only as long as that list lives.
  if (parameter.size() != 1) {
    throw std::runtime_error("Anzahl der Parameter muss 1 sein");
  }
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, which allows
  // the clearer message below. The match is exact: a parameter holding a const char* is refused.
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
void forEachRow(const Zeile* const* tables, F f) {
  // A null list is treated like an empty one, so a rule set without such tables needs no special
  // case.
  for (const Zeile* const* table = tables;
       tables != nullptr && *table != nullptr; ++table) {
    for (const Zeile* row = *table; row->PfadName != nullptr; ++row) {
      f(*row);
    }
  }
}

// Reports broken tables by exception. While the model is being built this leaves the constructor,
// so no half-linked model reaches a caller.
[[noreturn]] void faultyTable(const std::string& text) {
  throw std::runtime_error("Fehlerhafte Tabellen des Regelwerks: " + text);
}

// Adds an entry and refuses a second one under the same key. emplace leaves the first entry in
// place, and its false result is turned into an exception naming the kind of entity and the key.
template <typename Index, typename Wert>
void enterUnique(Index& index, const std::string& key, Wert wert,
                       const char* art) {
  if (!index.emplace(key, wert).second) {
    faultyTable(std::string(art) + " <" + key + "> ist doppelt");
  }
}

}  // namespace

// The order of the steps below matters, since each reads what earlier ones filled. Boost's date
// constructor throws when VZFuerDatumsErgaenzung lies outside its supported year range, so such a
// header fails before any table is read.
MetaDatenartVZApp::MetaDatenartVZApp(
    const DatenartBeschreibung& header,
    const FeldBeschreibung* const* feldTabellen,
    const RegelBeschreibung* const* regelTabellen,
    const ContainerBeschreibung* containerTable, ITableCache* tableCache)
    : header_(header),
      tableCache_(tableCache),
      entity_(dataTypeKey()),
      dateCompletion_(boost::gregorian::date(
          static_cast<unsigned short>(header.VZFuerDatumsErgaenzung), 1, 1)) {
  // The third part is the year for a year-based model and the application version otherwise. With
  // Anwendung "A", Datenart "B", AppVersion "7" and VQVersion "3", a model that is not year-based
  // is named "A_B_7_3".
  name_ = text(header.Anwendung) + "_" + text(header.Datenart) + "_" +
          (header.VZbasiert ? kavo::util::toString(header.VZ)
                          : text(header.AppVersion)) +
          "_" + text(header.VQVersion);
  // Fields and rules look up their parent container by path and throw when it is absent, so the
  // containers have to be complete before either is built.
  buildContainers(containerTable);
  buildFields(feldTabellen);
  buildRules(regelTabellen);
  for (const char* const* name = header.ApplikationsBedingungen;
       name != nullptr && *name != nullptr; ++name) {
    bedingungen_.insert(*name);
  }
  for (const SortInfoEntry* entry = header.SortInfo;
       entry != nullptr && entry->container != nullptr; ++entry) {
    // Indexing creates the entry even if the container lists no sort fields. sortInfo_ is then no
    // longer empty, and sortedData will ask for a sorter.
    auto& list = sortInfo_[entry->container];
    for (const SortField* feld = entry->fields;
         feld != nullptr && feld->feld != nullptr; ++feld) {
      list.emplace_back(feld->feld, feld->order);
    }
  }
  // Runs only after child containers, fields and rules have all been attached.
  for (const auto& container : container_) container->publishLists();
  // Walking the top containers in table order groups the fields by container. mandatoryFields_
  // takes just those with mandatory rows, while the per-container list also takes those with form
  // mandatory rows, because pflichtFelder reads the latter when a request stays within one
  // container.
  for (const IMetaContainer* top : topContainer_) {
    for (const MetaFeld* feld : fieldsByTopContainer_[top->getName()]) {
      if (!feld->getMandatoryFieldRows().empty()) mandatoryFields_.push_back(feld);
      if (!feld->getMandatoryFieldRows().empty() ||
          !feld->getFormMandatoryFieldRows().empty()) {
        mandatoryListFieldsByTopContainer_[top->getName()].push_back(feld);
      }
    }
  }
  // Reads topContainer_, bedingungen_, hatIndexFelder_ and sortInfo_, so it has to follow the
  // loops that fill them.
  setProperties();
  // Built last because it works on the finished indexes. It holds references to the list, date and
  // maps passed here, so these members must stay in place for as long as the facade lives.
  validation_ = std::make_unique<MetaDataValidierungIntern>(
      *this, header.Dezimaltrenner, usbIndexFieldNames_, header.VZ,
      dateCompletion_, maxUsb_, maxRow_);
}

// Defined where MetaDataValidierungIntern is a complete type, as deleting the facade through its
// smart pointer requires.
MetaDatenartVZApp::~MetaDatenartVZApp() = default;

// Builds the container tree in one pass over the table. A parent's row must come before its
// children's rows, because each child finds its parent in containerByPath_ at once; a child listed
// first is reported as an error.
void MetaDatenartVZApp::buildContainers(const ContainerBeschreibung* table) {
  for (const ContainerBeschreibung* row = table;
       row != nullptr && row->PfadName != nullptr; ++row) {
    const std::string path = row->PfadName;
    const MetaAnnotations annotations = readAnnotations(row->annotations);
    registerAnnotations(path, annotations);
    auto container = std::make_unique<MetaContainer>(*row, annotations);
    MetaContainer* isNew = container.get();
    enterUnique(containerByPath_, path, isNew, "Der Container");
    // container_ owns the object from here on. The maps and parent links hold plain pointers,
    // which stay valid when container_ grows because only the owning pointers move.
    container_.push_back(std::move(container));
    const std::string parents = parentPath(path);
    if (!parents.empty()) {
      const auto parent = containerByPath_.find(parents);
      if (parent == containerByPath_.end()) {
        faultyTable("Der Container <" + parents + "> von <" + path +
                           "> ist nicht vorher definiert");
      }
      parent->second->addContainer(isNew);
      isNew->addMaxIndex(parent->second, row->MaxIndex);
    } else {
      // Top-level containers are also entered by bare name, so getContainer finds them with or
      // without the path form. Nested containers are reachable by path only.
      topContainer_.push_back(isNew);
      enterUnique(topContainerByName_, isNew->getName(), isNew,
                        "Der Container");
      isNew->setUsbIndexFeldPfad(text(row->UsbIndexFieldPath));
      isNew->addMaxIndex(nullptr, row->MaxIndex);
    }
    // One container with index fields is enough to set the flag for the whole model.
    if (!text(row->IndexFields).empty()) hatIndexFelder_ = true;
  }
  // Every container inherits the MaxUSB of its top-level ancestor: "/A/B/C" takes the value of
  // "/A". The at() cannot miss, since the first loop accepted a container only after its parent. A
  // top container holding no int32_t under that key yields -2.
  for (const auto& container : container_) {
    const MetaContainer* top =
        containerByPath_.at(topPath(container->getPfadName()));
    const auto* maxUsb = boost::any_cast<int32_t>(&top->getWert("MaxUSB"));
    maxUsb_[container->getPfadName()] = maxUsb == nullptr ? -2 : *maxUsb;
  }
}

// Creates the fields, checks that number, unique name and path are each unique, and derives the
// limits the facade later serves. A field must lie in a container: a top-level path has the parent
// "" and is rejected.
void MetaDatenartVZApp::buildFields(const FeldBeschreibung* const* tables) {
  forEachRow(tables, [this](const FeldBeschreibung& row) {
    const std::string path = row.PfadName;
    const auto container = containerByPath_.find(parentPath(path));
    if (container == containerByPath_.end()) {
      faultyTable("Der Container des Feldes <" + path +
                         "> ist nicht definiert");
    }
    const MetaAnnotations annotations = readAnnotations(row.annotations);
    registerAnnotations(path, annotations);
    fields_.push_back(std::make_unique<MetaFeld>(*this, row, annotations));
    MetaFeld& feld = *fields_.back();
    if (!fieldsByNumber_.emplace(row.Validierung, &feld).second) {
      faultyTable("Die Feldnummer <" +
                         std::to_string(row.Validierung) + "> ist doppelt");
    }
    enterUnique(fieldsByUniqueName_, feld.getUniqueName(), &feld,
                      "Das Feld");
    enterUnique(fieldsByPath_, path, &feld, "Das Feld");
    // Filled only when A12DV is off. The MetaFeldEindeutig lookup therefore falls back to
    // fieldsByUniqueName_ when it finds no entry here.
    if (!header_.A12DV) uniqueNameToPath_.emplace(feld.getUniqueName(), path);
    const std::string top = topPath(path);
    // substr(1) drops the leading slash, so the key has the form of the container name by which
    // the constructor and pflichtFelder look it up.
    fieldsByTopContainer_[top.substr(1)].push_back(&feld);
    container->second->addFeld(&feld);
    if (row.PflichtFelder) mandatoryFields_.push_back(&feld);

    // Collects one limit per index level from the outside in. For
    // "/34a_EM/Nachversteuerung/2910182" the loop visits "/34a_EM" and "/34a_EM/Nachversteuerung",
    // and the field's own MaxZeile follows. Containers without a MaxIndex value add no level, so
    // the list can be shorter than the path.
    std::vector<int32_t> maxIndices;
    for (std::size_t intersection = path.find('/', 1); intersection != std::string::npos;
         intersection = path.find('/', intersection + 1)) {
      const auto* maxIndex = boost::any_cast<int32_t>(
          &containerByPath_.at(path.substr(0, intersection))->getWert("MaxIndex"));
      if (maxIndex != nullptr) maxIndices.push_back(*maxIndex);
    }
    // Added unconditionally, so the list is never empty; pflichtFelder relies on this when it
    // writes to the first index.
    maxIndices.push_back(row.MaxZeile);
    feld.setMaxIndices(std::move(maxIndices));
    // Uses the top container's entry, which buildContainers has already stored. Container paths
    // and unique field names share this one map.
    maxUsb_[feld.getUniqueName()] = maxUsb_.at(top);
    maxRow_[feld.getUniqueName()] = row.MaxZeile;
  });
  // A separate pass, so that every field is already in the lookup maps when the linking starts.
  for (const auto& feld : fields_) feld->linkSbKzIndexField();
  for (const auto& top : container_) {
    if (!parentPath(top->getPfadName()).empty()) continue;
    const std::string& path = top->getUsbIndexFeldPfad();
    const MetaFeld* feld = nullptr;
    if (!path.empty()) {
      feld = getFieldByPath(path);
      // Keeps the last path segment, so "/A/B/12" contributes "12". A path without a slash is kept
      // whole, because npos + 1 wraps to 0.
      usbIndexFieldNames_.push_back(path.substr(path.rfind('/') + 1));
    }
    // Stored as const IMetaFeld* even when null, so the property exists on every top container and
    // readers must cast to exactly that type. Null means that no path was given or that no field
    // has it.
    top->setWert("USBIndexFeld", static_cast<const IMetaFeld*>(feld));
  }
}

// Attaches each rule to the container above it. Both the path and the bare name must be unique in
// the whole model, not just within a container, because getRegel accepts either.
void MetaDatenartVZApp::buildRules(const RegelBeschreibung* const* tables) {
  forEachRow(tables, [this](const RegelBeschreibung& row) {
    const std::string path = row.PfadName;
    const auto container = containerByPath_.find(parentPath(path));
    if (container == containerByPath_.end()) {
      faultyTable("Der Container der Regel <" + path +
                         "> ist nicht definiert");
    }
    const MetaAnnotations annotations = readAnnotations(row.annotations);
    registerAnnotations(path, annotations);
    rules_.push_back(std::make_unique<MetaRegel>(*this, row, annotations));
    const MetaRegel* regel = rules_.back().get();
    enterUnique(rulesByPath_, path, regel, "Die Regel");
    enterUnique(rulesByName_, regel->getName(), regel, "Die Regel");
    container->second->addRegel(regel);
  });
}

// Copies the header and the collected lists into the generic property store. boost::any casts
// match exact types, so changing the type of a value stored here breaks readers that cast to the
// old one.
void MetaDatenartVZApp::setProperties() {
  entity_.setWert("Datenart", text(header_.Datenart));
  entity_.setWert("LangName", text(header_.LangName));
  // A year of 0 counts as not set: both keys stay without a value instead of carrying "0".
  if (header_.VZ != 0) {
    entity_.setWert("VZ", kavo::util::toString(header_.VZ));
    entity_.setWert("BaseYear", kavo::util::toString(header_.VZ));
  }
  if (!text(header_.AppVersion).empty()) {
    entity_.setWert("AppVersion", text(header_.AppVersion));
  }
  entity_.setWert("VZbasiert", header_.VZbasiert);
  entity_.setWert("VZFuerDatumsErgaenzung", dateCompletion_);
  entity_.setWert("Anwendung", text(header_.Anwendung));
  entity_.setWert("Version", text(header_.Version));
  entity_.setWert("BranchUrsprung", text(header_.BranchUrsprung));
  entity_.setWert("VQVersion", text(header_.VQVersion));
  entity_.setWert("Dezimaltrenner", header_.Dezimaltrenner);
  entity_.setWert("ContainerListe", topContainer_);
  entity_.setWert("ApplikationsBedingungen", bedingungen_);
  entity_.setWert("IndexFields", hatIndexFelder_);
  entity_.setWert("SortInfo", sortInfo_);
  // -1 means no value and leaves the key unset. Other values are stored as long, so a reader
  // casting to int32_t would not match.
  if (header_.MaxAnzahlUSB != -1) {
    entity_.setWert("MaxAnzahlUSB", static_cast<long>(header_.MaxAnzahlUSB));
  }
  entity_.setWert("VQServletname", text(header_.VQServletname));
  entity_.setWert("VQHostname", text(header_.VQHostname));
  entity_.setWert("A12DV", header_.A12DV);
  entity_.setWert("Teilgenerierung", header_.Teilgenerierung);
  entity_.setWert("MitOberflaeche", header_.MitOberflaeche);
  entity_.setWert("Jahressteuer", header_.Jahressteuer);
  entity_.setWert("isWithFkCheck", header_.isWithFkCheck);
  entity_.setWert("eXMLRootGroupLevelAsRoot", header_.eXMLRootGroupLevelAsRoot);
  // Typed null pointers let a cast to IXMLReader* or IXMLWriter* succeed before the setters have
  // supplied an object.
  entity_.setWert("XMLReader", static_cast<IXMLReader*>(nullptr));
  entity_.setWert("XMLWriter", static_cast<IXMLWriter*>(nullptr));
  entity_.setWert("eXMLRootElementName", text(header_.eXMLRootElementName));
  entity_.setWert("eXMLSchemaSpecificationVersion",
                  text(header_.eXMLSchemaSpecificationVersion));
  entity_.setWert("DVLNamespace", text(header_.DVLNamespace));
  entity_.setWert("AnhaengeVersion", text(header_.AnhaengeVersion));
  entity_.setWert("AnhaengeNamespace", text(header_.AnhaengeNamespace));
  const MetaAnnotations annotations = readAnnotations(header_.annotations);
  if (!annotations.empty()) entity_.setWert("Annotation", annotations);
}

// Files each value under the annotation key first and the entity path second, so that
// ALL_AnnotatedEntities can return one inner map as its whole answer.
void MetaDatenartVZApp::registerAnnotations(
    const std::string& name, const MetaAnnotations& annotations) {
  for (const auto& [key, wert] : annotations) {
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
  // These keys make no sense without a parameter. They are refused here with a hint at
  // getWertParams before the property store is asked.
  static const std::pair<const char*, const char*> kWithParameter[] = {
      {"MetaContainer", "KEY_MetaContainer"},
      {"MetaRegel", "KEY_MetaRegel"},
      {"MetaFeld", "KEY_MetaFeld"},
      {"MetaFeldEindeutig", "KEY_MetaFeldUnique"},
      {"SortedData", "KEY_SortedData"}};
  for (const auto& [schluessel, name] : kWithParameter) {
    if (key == schluessel) {
      throw std::runtime_error(std::string("Fuer den Schluessel '") + name +
                               "' muss ein Parameter angegeben werden. Dies "
                               "erfolgt mit getWertParams().");
    }
  }
  return entity_.getValueFor(key, this);
}

// Handles the keys that take parameters; any other key goes on to getWert with its parameters
// ignored. Entity lookups return the interface pointer type, so a miss is an any holding a null
// pointer, not an empty any.
boost::any MetaDatenartVZApp::getWertParams(
    const std::string& key, const MetaParameter& parameter) const {
  if (key == "MetaFeld") {
    return static_cast<const IMetaFeld*>(
        getFeld(oneParameter(parameter, "std::string als Feldpfad")));
  }
  if (key == "MetaRegel") {
    return static_cast<const IMetaRegel*>(
        getRegel(oneParameter(parameter, "std::string als Regelpfad")));
  }
  if (key == "MetaContainer") {
    return static_cast<const IMetaContainer*>(
        getContainer(oneParameter(parameter, "std::string als Pfadname")));
  }
  if (key == "MetaFeldEindeutig") {
    const std::string& name =
        oneParameter(parameter, "std::string als UniqueName");
    const auto path = uniqueNameToPath_.find(name);
    return static_cast<const IMetaFeld*>(path != uniqueNameToPath_.end()
                                             ? getFieldByPath(path->second)
                                             : getFieldByUniqueName(name));
  }
  if (key == "PflichtFelder") return pflichtFelder(parameter);
  if (key == "SortedData") return sortedData(parameter);
  if (key == "Annotation") return entity_.getAnnotation(parameter, this);
  if (key == "ALL_AnnotatedEntities") {
    const auto gefunden =
        annotationsIndex_.find(annotationKey(parameter));
    // An annotation key that no entity carries gives an empty any, not an empty map.
    if (gefunden == annotationsIndex_.end()) return {};
    return gefunden->second;
  }
  return getWert(key);
}

// Determines the mandatory field instances for a set of given identifiers. It works on unique
// names internally and turns them back into paths at the end. An empty any means that no answer
// could be formed, which differs from an empty result set.
boost::any MetaDatenartVZApp::pflichtFelder(
    const MetaParameter& parameter) const {
  try {
    const auto& given =
        boost::any_cast<const IdentifierSet&>(parameter.at(0));
    const MetaDataValidierungIntern& meta = *validation_;
    std::vector<RtInternalIdentifier> intern;
    for (const IIdentifier* id : given) {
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
    std::set<std::string> topNames;
    std::set<int32_t> firstIndices;
    for (const RtInternalIdentifier& id : intern) {
      // Identifiers without a value here are compatible with any other. Two different set values,
      // such as 1 and 2, end the request with an empty any.
      if (id.getUsb() != kKeinUsb) {
        if (usb != kKeinUsb && usb != id.getUsb()) return {};
        usb = id.getUsb();
      }
      topNames.insert(getTopContainerName(id));
      // An identifier without indices counts as first index 0.
      firstIndices.insert(id.getIndices().empty() ? 0 : id.getIndices()[0]);
    }
    // First indices 2 and 2 collapse to one set entry and give 2; 2 and 3 leave two entries and
    // give 0.
    const int32_t firstIndex =
        firstIndices.size() == 1 ? *firstIndices.begin() : 0;
    std::set<RtInternalIdentifier> mandatory;
    for (const AdditivPflichtfeldDefinition& row : additiveMandatoryFields_) {
      row.collectMandatoryFields(intern, usb, mandatory);
    }
    // Builds an instance with as many indices as the field has levels, all 0 except the first,
    // which takes the row.
    const auto instanz = [](const MetaFeld& feld, int32_t row, int32_t usb) {
      std::vector<int32_t> indices(feld.getMaxIndices().size(), 0);
      indices.front() = row;
      return RtInternalIdentifier(feld.getUniqueName(), std::move(indices),
                                  usb);
    };
    if (topNames.size() == 1) {
      const auto fields =
          mandatoryListFieldsByTopContainer_.find(*topNames.begin());
      if (fields != mandatoryListFieldsByTopContainer_.end()) {
        for (const MetaFeld* feld : fields->second) {
          const auto& rows = feld->getFormMandatoryFieldRows();
          // Row 0 in a field's list stands for every row. With a common first index of 2, a field
          // listing 0 or 2 is added for row 2, and one listing only 1 is skipped. Without a common
          // index, each listed row is added as it stands, so 1 and 3 give two instances.
          if (firstIndex != 0) {
            if (std::find(rows.begin(), rows.end(), 0) != rows.end() ||
                std::find(rows.begin(), rows.end(), firstIndex) !=
                    rows.end()) {
              mandatory.insert(instanz(*feld, firstIndex, usb));
            }
          } else {
            for (const int32_t row : rows) {
              mandatory.insert(instanz(*feld, row, usb));
            }
          }
        }
      }
    } else {
      // Reached when the identifiers span several top containers, and also when none were given.
      // The model-wide mandatory rows then apply, without a particular Untersachbereich.
      for (const MetaFeld* feld : mandatoryFields_) {
        for (const int32_t row : feld->getMandatoryFieldRows()) {
          mandatory.insert(instanz(*feld, row, kKeinUsb));
        }
      }
    }
    MandatoryFieldInstances answer;
    for (const RtInternalIdentifier& id : mandatory) {
      answer.emplace(meta.getPfadName(id.getName()), id.getIndices(),
                      id.getUsb());
    }
    return answer;
  } catch (const std::exception&) {
    // A missing or wrongly typed parameter and an unknown field all end here, since at(), any_cast
    // and the check above throw types derived from std::exception. Callers see an empty any and no
    // exception.
    return {};
  }
}

// Checks the parameters, then has the sorter order the repeated groups. When sorting happens,
// ownership of the data passes in through the raw pointer and back out through the result, so
// callers must go on with the returned pointer and drop the old one.
boost::any MetaDatenartVZApp::sortedData(
    const MetaParameter& parameter) const {
  if (parameter.size() < 2) {
    throw std::runtime_error(
        "To sort data, at least 2 parameters have to be specified (IDaten *, "
        "IErgebnis *). Additionally an optional Logger can be specified.");
  }
  // The any must hold exactly an IDaten*; a DatenImpl* stored under its own type is refused.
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
  // Without sort rules or data the same pointer comes back and ownership does not change. This
  // precedes the sorter check, so models that sort nothing need no sorter.
  if (sortInfo_.empty() || *daten == nullptr) return *daten;
  if (sorter_ == nullptr) {
    throw std::logic_error(
        "No sorter was handed to the meta model, so it cannot sort repeated "
        "groups.");
  }
  // The sorter takes DatenImpl only. The cast is tested before the unique_ptr is formed, so on
  // failure the caller still owns its object.
  auto* own = dynamic_cast<DatenImpl*>(*daten);
  if (own == nullptr) {
    throw std::runtime_error(
        "Only the rule runtime's data objects (DatenImpl) can be sorted.");
  }
  ILogger* logger =
      parameter.size() > 2 ? boost::any_cast<ILogger*>(parameter[2]) : nullptr;
  return static_cast<IDaten*>(
      sorter_
          ->sortiere(std::unique_ptr<DatenImpl>(own),
                     boost::any_cast<IErgebnis*>(parameter[1]), logger)
          .release());
}

void MetaDatenartVZApp::setSorter(std::unique_ptr<ISorter> sorter) {
  sorter_ = std::move(sorter);
}

// Throws when the model was built without a cache, so callers never receive null.
ITableCache* MetaDatenartVZApp::getTableCache() const {
  if (tableCache_ == nullptr) {
    throw std::runtime_error(kKeinTableCache);
  }
  return tableCache_;
}

// Takes ownership of the reader and publishes the plain pointer as a property. Both are updated
// together, so the property does not keep pointing at the reader that was replaced.
void MetaDatenartVZApp::setXMLReader(IXMLReader* reader) {
  xmlReader_.reset(reader);
  entity_.setWert("XMLReader", reader);
}

void MetaDatenartVZApp::setXMLWriter(IXMLWriter* writer) {
  xmlWriter_.reset(writer);
  entity_.setWert("XMLWriter", writer);
}

void MetaDatenartVZApp::setAdditivPflichtfeld(AdditivPflichtfelder rows) {
  additiveMandatoryFields_ = std::move(rows);
  // Passes the member and not `rows`, whose contents have just been moved away. pflichtFelder
  // evaluates the same member.
  entity_.setWert("AdditivPflichtfeld", additiveMandatoryFields_);
}

const MetaFeld* MetaDatenartVZApp::getFeldNachNummer(int32_t num) const {
  const auto gefunden = fieldsByNumber_.find(num);
  return gefunden == fieldsByNumber_.end() ? nullptr : gefunden->second;
}

const MetaFeld* MetaDatenartVZApp::getFieldByPath(
    std::string_view path) const {
  const auto gefunden = fieldsByPath_.find(path);
  return gefunden == fieldsByPath_.end() ? nullptr : gefunden->second;
}

const MetaFeld* MetaDatenartVZApp::getFieldByUniqueName(
    std::string_view name) const {
  const auto gefunden = fieldsByUniqueName_.find(name);
  return gefunden == fieldsByUniqueName_.end() ? nullptr : gefunden->second;
}

// A leading slash decides between path and unique name, and there is no second try with the other
// index. An empty name is looked up as a unique name.
const MetaFeld* MetaDatenartVZApp::getFeld(std::string_view name) const {
  return !name.empty() && name.front() == '/' ? getFieldByPath(name)
                                              : getFieldByUniqueName(name);
}

// Tries the full path first and then the name of a top-level container; null when neither matches.
const MetaContainer* MetaDatenartVZApp::getContainer(
    std::string_view name) const {
  if (const auto path = containerByPath_.find(name);
      path != containerByPath_.end()) {
    return path->second;
  }
  const auto top = topContainerByName_.find(name);
  return top == topContainerByName_.end() ? nullptr : top->second;
}

const MetaRegel* MetaDatenartVZApp::getRegel(std::string_view name) const {
  if (const auto path = rulesByPath_.find(name);
      path != rulesByPath_.end()) {
    return path->second;
  }
  const auto regel = rulesByName_.find(name);
  return regel == rulesByName_.end() ? nullptr : regel->second;
}

// Accepts an identifier named by unique name or by path. An unknown field gives "", which
// pflichtFelder would treat as a container name of its own.
std::string MetaDatenartVZApp::getTopContainerName(
    const RtInternalIdentifier& id) const {
  const MetaFeld* feld = getFieldByUniqueName(id.getName());
  if (feld == nullptr) feld = getFieldByPath(id.getName());
  if (feld == nullptr) return "";
  const MetaContainer* top = getContainer(topPath(feld->getPfadName()));
  return top == nullptr ? "" : top->getName();
}

// Gives callers a usable year even when the header has none, in which case VZ is 0.
int32_t MetaDatenartVZApp::getVzYearOrDefault() const {
  return header_.VZ != 0 ? header_.VZ : 2000;
}

}  // namespace velkarrules_46_0
