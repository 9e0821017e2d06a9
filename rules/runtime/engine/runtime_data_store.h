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
struct FeldLaufInfo;

// Relevant identifiers of a partial run by field name.
using RelevanzMap = std::map<std::string, std::set<RtInternalIdentifier>>;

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
  using NamensMap = RelevanzMap;
  // Untersachbereich -> first indices of the group's stored instances.
  using ContainerInstanzen = std::map<int32_t, std::set<int32_t>>;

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
                 std::string quelle, const FeldLaufInfo* feld = nullptr);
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
  bool getNamensMerker(const std::string& name) const;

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
  int32_t getMaxIndexEbene(int32_t ebene) const;
  // The highest last index of the values stored under unique names.
  int32_t getHoechsterIndex() const { return hoechsterIndex_; }
  int32_t getAnzahlInstanzen(const std::string& container, int32_t usb) const;
  bool hatContainer(const std::string& container) const;
  // Null when the group has no stored instance.
  const ContainerInstanzen* getContainerInstanzen(
      const std::string& container) const;
  int32_t getAnzahlUntersachbereiche() const;
  // The recorded faulty instances, added to `ziel` (valid while the store
  // lives).
  void getFormalFehlerhafte(IdentifierSet& ziel) const;
  void setRelevanteFelder(const IdentifierSet& relevant) {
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
      const std::vector<std::string>& containerPfade,
      const std::vector<int32_t>& indices) const;
  int32_t getIndexFuerSchluessel(const std::string& container,
                                 const std::string& schluessel) const;
  // `basis` with position `anzahl` set to the row the key names under the
  // field `feld` (indices 1 .. anzahl - 1 as prefix); std::out_of_range when
  // the state has no such position.
  IterationState getIterationState(const IterationState& basis,
                                   const std::string& feld, int32_t anzahl,
                                   const std::string& schluessel) const;
  // Enters the group instances above the field into the path map.
  void registriereContainer(const RtInternalIdentifier& id, bool alleIndices);
  void setAuswertungsMerker() { auswertungsMerker_ = true; }
  bool getAuswertungsMerker() const { return auswertungsMerker_; }
  void setModusMerker(bool wert) { modusMerker_ = wert; }
  bool getModusMerker() const { return modusMerker_; }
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
  IndexPathTable& getExistenzPruefer() { return existenz_; }

  // The two maps of a partial run: relevant identifiers by name (with the
  // group instances of registriereContainer) and the group bookkeeping.
  void setPfadMap(NamensMap map) { pfadMap_ = std::move(map); }
  const NamensMap& getPfadMap() const { return pfadMap_; }
  void setContainerMap(NamensMap map) { containerMap_ = std::move(map); }
  const NamensMap& getContainerMap() const { return containerMap_; }

  IndexAbbildung& getIndexAbbildung() { return abbildung_; }
  const IndexAbbildung& getIndexAbbildung() const { return abbildung_; }
  RuntimeValueStore& getWertSpeicher() { return werteSpeicher_; }
  const RuntimeValueStore& getWertSpeicher() const { return werteSpeicher_; }
  const IMetaDataValidierung& getMeta() const { return meta_; }
  const ValidierungsModus& getModus() const { return modus_; }
  const DarstellungsKontext& getDarstellungsKontext() const {
    return darstellung_;
  }

 private:
  struct Eintrag {
    std::string konvertiert;
    std::string quelle;
  };
  // The key of the values of one name: what equality reads of a stored
  // identifier besides its name (stored identifiers carry no
  // SemanticIndexSpec) with the indices held in place, and its hash (usb and
  // indices), so that the map neither hashes stored keys again nor compares
  // keys of different hash. Lookups take the plain identifier; one with a
  // SemanticIndexSpec matches no key.
  struct WertSchluessel {
    explicit WertSchluessel(const RtInternalIdentifier& id);

    std::size_t hash;
    int32_t usb;
    boost::container::small_vector<int32_t, 4> indices;
  };
  struct WertHash {
    using is_transparent = void;
    std::size_t operator()(const WertSchluessel& s) const noexcept {
      return s.hash;
    }
    std::size_t operator()(const RtInternalIdentifier& id) const noexcept;
  };
  struct WertGleich {
    using is_transparent = void;
    bool operator()(const WertSchluessel& a, const WertSchluessel& b) const {
      return a.hash == b.hash && a.usb == b.usb && a.indices == b.indices;
    }
    bool operator()(const RtInternalIdentifier& a,
                    const WertSchluessel& b) const {
      return gleich(b, a);
    }
    bool operator()(const WertSchluessel& a,
                    const RtInternalIdentifier& b) const {
      return gleich(a, b);
    }
    static bool gleich(const WertSchluessel& s, const RtInternalIdentifier& id);
  };
  // The values of one name. A table per name keeps the nodes of one field,
  // which come in a row, close together in the arena.
  using NamensWerte =
      std::pmr::unordered_map<WertSchluessel, Eintrag, WertHash, WertGleich>;
  // What storeWert needs of the meta data for one name, asked once, the
  // name's values, and the group entry it used last for that name (values
  // come grouped by name and Untersachbereich).
  struct SpeicherInfo {
    bool bekannt = false;
    bool eindeutig = false;  // a unique field name
    ContainerInstanzen* instanzen = nullptr;
    NamensWerte* werte = nullptr;
    int32_t letzterUsb = 0;
    std::set<int32_t>* letzteErsteIndices = nullptr;
  };

  SpeicherInfo& speicherInfo(const std::string& name,
                             const FeldLaufInfo* feld);
  SpeicherInfo& feldSpeicherInfo(const FeldLaufInfo& feld);
  NamensWerte& namensWerte(const std::string& name);

  const Eintrag* finde(const RtInternalIdentifier& id) const;
  // The "PfadName" of a unique name; a path as it is.
  std::string pfadVon(const std::string& name) const;
  void flaggeIndexFeld(const RtInternalIdentifier& id);

  std::set<std::string> namensMerker_;
  // The nodes of the value tables live in one growing arena, released with
  // the store; nothing is ever erased from a table.
  std::pmr::monotonic_buffer_resource werteSpeicherplatz_;
  // By name (a unique name or a group path); the tables take the arena
  // from this map.
  std::pmr::unordered_map<std::string, NamensWerte> werte_{
      &werteSpeicherplatz_};
  std::set<RtInternalIdentifier> nichtAuswertbar_;
  std::set<RtExternalIdentifier> formalFehlerhaft_;
  std::map<std::string, RtExternalIdentifier> unbekannt_;
  int32_t hoechsterIndex_ = 0;
  std::map<std::string, ContainerInstanzen> containerInstanzen_;
  IDaten* daten_ = nullptr;
  std::map<std::string, IApplikationsBed*> bedingungen_;
  IdentifierSet relevant_;
  const IMetaDataValidierung& meta_;
  const ValidierungsModus& modus_;
  const DarstellungsKontext& darstellung_;
  IndexAbbildung abbildung_;
  int32_t hoechsterUsb_ = 0;
  bool hatUsbAbbildung_ = false;
  RuntimeValueStore werteSpeicher_;
  bool auswertungsMerker_ = false;
  bool modusMerker_ = false;
  NamensMap pfadMap_;
  NamensMap containerMap_;
  std::set<RtInternalIdentifier> gesperrteContainer_;
  std::vector<int32_t> hoechsterIndexProEbene_{1};
  IndexPathTable existenz_;
  // Fields by their record's index; other names by name.
  std::vector<SpeicherInfo> feldSpeicherInfos_;
  std::unordered_map<std::string, SpeicherInfo> speicherInfos_;
  const std::string* letzterSpeicherName_ = nullptr;
  SpeicherInfo* letzteSpeicherInfo_ = nullptr;
  // The section of the field record met last (a key of containerInstanzen_)
  // and its entry.
  const std::string* letzterAbschnitt_ = nullptr;
  ContainerInstanzen* letzteInstanzen_ = nullptr;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_RUNTIME_DATA_STORE_H_
