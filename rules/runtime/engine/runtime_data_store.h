#ifndef KAVO_RULES_RUNTIME_ENGINE_RUNTIME_DATA_STORE_H_
#define KAVO_RULES_RUNTIME_ENGINE_RUNTIME_DATA_STORE_H_

// Everything one validation run knows about the data of one block.

#include <cstdint>
#include <map>
#include <memory_resource>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "rules/runtime/engine/index_abbildung.h"
#include "rules/runtime/engine/index_path_table.h"
#include "rules/runtime/engine/iteration_state.h"
#include "rules/runtime/engine/runtime_value_store.h"
#include "rules/runtime/identifier.h"
#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

class DarstellungsKontext;
class IApplikationsBed;
class IDaten;
class IMetaDataValidierung;
class ValidierungsModus;
struct FieldRunInfo;

// Relevant identifiers of a partial run by field name.
using RelevanceMap = std::map<std::string, std::set<RtInternalIdentifier>>;

// The field values of a run keyed by internal identifier (converted and
// source text), the instances rules must not use, the bookkeeping of
// repeated groups, the Untersachbereich mapping and the tables of existing
// rows and keys. Created empty by the check command, filled by its formal
// pass before any rule runs, read by the rules, destroyed with the command.
// Holds no ownership: meta data, mode, display context, input data and
// conditions must outlive it. Lookups never fail (missing values give the
// empty text, missing groups 0 or null); errors of the meta data pass
// through.
class RuntimeDataStore {
 public:
  using NameMap = RelevanceMap;
  // Untersachbereich -> first indices of the group's stored instances.
  using ContainerInstances = std::map<int32_t, std::set<int32_t>>;

  RuntimeDataStore(const IMetaDataValidierung& meta,
                   const ValidierungsModus& modus,
                   const DarstellungsKontext& darstellung);
  RuntimeDataStore(const RuntimeDataStore&) = delete;
  RuntimeDataStore& operator=(const RuntimeDataStore&) = delete;

  void setDaten(IDaten* daten) { daten_ = daten; }
  IDaten* getDaten() const { return daten_; }
  // Replaces the conditions by a copy of the map.
  void setApplikationsbedingungen(
      const std::map<std::string, IApplikationsBed*>& bedingungen) {
    bedingungen_ = bedingungen;
  }
  // Null when there is none of that name.
  IApplikationsBed* getApplikationsBed(const std::string& name) const;

  // Stores the value of an accepted instance with its bookkeeping; `id`
  // carries no SemanticIndexSpec. `feld`, when given, is the record of the
  // field of id's name and saves looking it up.
  void storeWert(const RtInternalIdentifier& id, std::string konvertiert,
                 std::string source, const FieldRunInfo* feld = nullptr);
  // After all values are stored: the standard values of index fields that
  // need one (in a partial run those fields become faulty instead).
  void setzeStandardwerte();
  // The instance and its enclosing group instances may not be used.
  void setzeNichtAuswertbar(const RtInternalIdentifier& id);
  // As setzeNichtAuswertbar, also recorded as formally failed; an index
  // field's row is flagged.
  void setzeFehlerhaft(const RtInternalIdentifier& id);
  // Records an instance that failed the formal check (caller's terms).
  void addFormalFehler(const IIdentifier& id);
  // Blocks every recorded faulty instance under its internal
  // Untersachbereich number, as setzeFehlerhaft does.
  void uebernehmeFormalFehler();
  // Records an instance whose name the rule set does not define (the first
  // one per name).
  void addUnbekanntesFeld(const IIdentifier& id);
  void setzeNamensMerker(const std::string& name);
  bool getNameMarker(const std::string& name) const;

  bool hatWert(const RtInternalIdentifier& id) const;
  // The empty text when nothing is stored.
  const std::string& getKonvertiertenWert(const RtInternalIdentifier& id) const;
  // With a path text on the identifier, the text of the stored enumeration
  // value in the column of that name.
  std::string getQuellWert(const RtInternalIdentifier& id) const;
  bool isNichtAuswertbar(const RtInternalIdentifier& id,
                         bool respectBlocked) const;
  // The highest Untersachbereich stored for any of the groups; 0 when none.
  int32_t getMaxIndex(const std::vector<std::string>& container) const;
  // Level 0: the highest Untersachbereich; level n: the highest index of
  // level n (1 beyond the recorded levels or below 0).
  int32_t getMaxIndexEbene(int32_t level) const;
  // The highest last index of the values stored under unique names.
  int32_t getHoechsterIndex() const { return highestIndex_; }
  int32_t getAnzahlInstanzen(const std::string& container, int32_t usb) const;
  bool hatContainer(const std::string& container) const;
  // Null when the group has no stored instance.
  const ContainerInstances* getContainerInstanzen(
      const std::string& container) const;
  int32_t getAnzahlUntersachbereiche() const;
  // The recorded faulty instances, added to `target` (valid while the store
  // lives).
  void getFormalFehlerhafte(IdentifierSet& target) const;
  void setRelevantFields(const IdentifierSet& relevant) {
    relevant_ = relevant;
  }
  const IdentifierSet& getRelevanteFelder() const { return relevant_; }
  // External name ("PfadName"), indices and external Untersachbereich of
  // the normalised identifier.
  RtExternalIdentifier zuExternemIdentifier(
      const RtInternalIdentifier& id) const;
  // The identifier with its key position (-4) resolved through the key
  // table: the row whose key field holds the spec's key text, -5 when no
  // row does. Plain identifiers are copied unchanged.
  RtInternalIdentifier normalisiere(const RtInternalIdentifier& id) const;
  // The key field instance of the group at the identifier's -4 position.
  RtInternalIdentifier getSchluesselIdentifier(
      const RtInternalIdentifier& id) const;
  // The "SValue" of the field's format; "" when none.
  std::string getStandardwert(const std::string& feld) const;
  // The key texts held for each group path under the state's indices.
  std::set<std::string> getSchluesselTexte(
      const std::vector<std::string>& containerPaths,
      const std::vector<int32_t>& indices) const;
  int32_t getIndexFuerSchluessel(const std::string& container,
                                 const std::string& key) const;
  // `basis` with position `count` set to the row the key names under the
  // field `feld` (indices 1 .. count - 1 as prefix); std::out_of_range when
  // the state has no such position.
  IterationState getIterationState(const IterationState& basis,
                                   const std::string& feld, int32_t count,
                                   const std::string& key) const;
  // Enters the group instances above the field into the path map.
  void registriereContainer(const RtInternalIdentifier& id, bool allIndices);
  void setAuswertungsMerker() { evaluationMarker_ = true; }
  bool getAuswertungsMerker() const { return evaluationMarker_; }
  void setModusMerker(bool wert) { modeMarker_ = wert; }
  bool getModusMerker() const { return modeMarker_; }
  const std::map<std::string, RtExternalIdentifier>& getUnbekannteFelder()
      const {
    return unbekannt_;
  }
  // The highest index of level n + 1; 1 beyond the recorded levels.
  int32_t getEbenenMaximum(int32_t n) const;
  // The literal of a text spec, or the source value of the instance the
  // spec refers to.
  std::string getSchluesselText(const SemanticIndexSpec& spec) const;
  // Whether the index field's row was flagged as failed.
  bool isIndexFehlerhaft(const RtInternalIdentifier& id) const;
  IndexPathTable& getExistenzPruefer() { return existence_; }

  // The two maps of a partial run: relevant identifiers by name (with the
  // group instances of registriereContainer) and the group bookkeeping.
  void setPathMap(NameMap map) { pathMap_ = std::move(map); }
  const NameMap& getPathMap() const { return pathMap_; }
  void setContainerMap(NameMap map) { containerMap_ = std::move(map); }
  const NameMap& getContainerMap() const { return containerMap_; }

  IndexAbbildung& getIndexAbbildung() { return mapping_; }
  const IndexAbbildung& getIndexAbbildung() const { return mapping_; }
  RuntimeValueStore& getValueStore() { return valueStore_; }
  const RuntimeValueStore& getValueStore() const { return valueStore_; }
  const IMetaDataValidierung& getMeta() const { return meta_; }
  const ValidierungsModus& getModus() const { return modus_; }
  const DarstellungsKontext& getDarstellungsKontext() const {
    return darstellung_;
  }

 private:
  struct Eintrag {
    std::string konvertiert;
    std::string source;
  };
  // The key of the values of one name: what equality reads of a stored
  // identifier besides its name (stored identifiers carry no
  // SemanticIndexSpec) with the indices held in place, and its hash (usb and
  // indices), so that the map neither hashes stored keys again nor compares
  // keys of different hash. Lookups take the plain identifier; one with a
  // SemanticIndexSpec matches no key.
  struct ValueKey {
    explicit ValueKey(const RtInternalIdentifier& id);

    std::size_t hash;
    int32_t usb;
    boost::container::small_vector<int32_t, 4> indices;
  };
  struct ValueHash {
    using is_transparent = void;
    std::size_t operator()(const ValueKey& s) const noexcept {
      return s.hash;
    }
    std::size_t operator()(const RtInternalIdentifier& id) const noexcept;
  };
  struct ValueEqual {
    using is_transparent = void;
    bool operator()(const ValueKey& a, const ValueKey& b) const {
      return a.hash == b.hash && a.usb == b.usb && a.indices == b.indices;
    }
    bool operator()(const RtInternalIdentifier& a,
                    const ValueKey& b) const {
      return gleich(b, a);
    }
    bool operator()(const ValueKey& a,
                    const RtInternalIdentifier& b) const {
      return gleich(a, b);
    }
    static bool gleich(const ValueKey& s, const RtInternalIdentifier& id);
  };
  // The values of one name. A table per name keeps the nodes of one field,
  // which come in a row, close together in the arena.
  using NameValues =
      std::pmr::unordered_map<ValueKey, Eintrag, ValueHash, ValueEqual>;
  // What storeWert needs of the meta data for one name, asked once, the
  // name's values, and the group entry it used last for that name (values
  // come grouped by name and Untersachbereich).
  struct StoreInfo {
    bool known = false;
    bool eindeutig = false;  // a unique field name
    ContainerInstances* instances = nullptr;
    NameValues* werte = nullptr;
    int32_t lastUsb = 0;
    std::set<int32_t>* lastFirstIndices = nullptr;
  };

  StoreInfo& storeInfo(const std::string& name,
                             const FieldRunInfo* feld);
  StoreInfo& fieldStoreInfo(const FieldRunInfo& feld);
  NameValues& nameValues(const std::string& name);

  const Eintrag* findEntry(const RtInternalIdentifier& id) const;
  // The "PfadName" of a unique name; a path as it is.
  std::string pathOf(const std::string& name) const;
  void flagIndexField(const RtInternalIdentifier& id);

  std::set<std::string> nameMarker_;
  // The nodes of the value tables live in one growing arena, released with
  // the store; nothing is ever erased from a table.
  std::pmr::monotonic_buffer_resource valueStorage_;
  // By name (a unique name or a group path); the tables take the arena
  // from this map.
  std::pmr::unordered_map<std::string, NameValues> werte_{
      &valueStorage_};
  std::set<RtInternalIdentifier> nichtAuswertbar_;
  std::set<RtExternalIdentifier> formallyFaulty_;
  std::map<std::string, RtExternalIdentifier> unbekannt_;
  int32_t highestIndex_ = 0;
  std::map<std::string, ContainerInstances> containerInstances_;
  IDaten* daten_ = nullptr;
  std::map<std::string, IApplikationsBed*> bedingungen_;
  IdentifierSet relevant_;
  const IMetaDataValidierung& meta_;
  const ValidierungsModus& modus_;
  const DarstellungsKontext& darstellung_;
  IndexAbbildung mapping_;
  int32_t highestUsb_ = 0;
  bool hasUsbMapping_ = false;
  RuntimeValueStore valueStore_;
  bool evaluationMarker_ = false;
  bool modeMarker_ = false;
  NameMap pathMap_;
  NameMap containerMap_;
  std::set<RtInternalIdentifier> blockedContainers_;
  std::vector<int32_t> highestIndexPerLevel_{1};
  IndexPathTable existence_;
  // Fields by their record's index; other names by name.
  std::vector<StoreInfo> fieldStoreInfos_;
  std::unordered_map<std::string, StoreInfo> storeInfos_;
  const std::string* lastStoreName_ = nullptr;
  StoreInfo* lastStoreInfo_ = nullptr;
  // The section of the field record met last (a key of containerInstances_)
  // and its entry.
  const std::string* lastSection_ = nullptr;
  ContainerInstances* lastInstances_ = nullptr;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_RUNTIME_DATA_STORE_H_
