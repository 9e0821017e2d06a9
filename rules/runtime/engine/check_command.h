#ifndef KAVO_RULES_RUNTIME_ENGINE_CHECK_COMMAND_H_
#define KAVO_RULES_RUNTIME_ENGINE_CHECK_COMMAND_H_

// The state of one validation run and its first half, the formal pass.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "rules/fieldtypes/darstellungs_kontext.h"
#include "rules/fieldtypes/legal_char_tester.h"
#include "rules/runtime/engine/runtime_data_store.h"
#include "rules/runtime/engine/validierungs_modus.h"
#include "rules/runtime/meta_data_validierung.h"
#include "rules/runtime/rt_identifiers.h"
#include "rules/runtime/validation_logger.h"

namespace velkarrules_46_0 {

class IDaten;
class IDefdatenSteuernummer;
class IErgebnis;
class IIdentifier;
class ILogger;
class IValidatorIntern;

// Values longer than this many code points are refused.
inline constexpr std::size_t kMaxValueLength = 99999;

// One validation run: a private copy of the mode, the display context, the
// run's data store and the counters of the formal pass. The formal pass
// checks every field instance of the input data against the meta model
// (known field, indices, Untersachbereich) and its format, stores the
// accepted values with their converted form, and reports every faulty one
// as a "formalePruefung" error (kategorie 1) while marking it not evaluable
// for the rules. Formal errors are results, never exceptions; exceptions of
// the meta data, the formats and the store pass through. Neither the rule
// object nor the meta data nor the logger is owned; all must outlive the
// command. One command serves one run on one thread.
class CheckCommand {
 public:
  // `meta` must not be null. Invalid display settings of the mode raise
  // UngueltigeDarstellungsInformationException.
  CheckCommand(IValidatorIntern* regeln, const ValidierungsModus& modus,
               const IMetaDataValidierung* meta, ILogger* logger);
  // With a default mode, the input data handed to the store at once.
  CheckCommand(IValidatorIntern* regeln, const IMetaDataValidierung* meta,
               ILogger* logger, IDaten* daten);
  CheckCommand(const CheckCommand&) = delete;
  CheckCommand& operator=(const CheckCommand&) = delete;
  virtual ~CheckCommand() = default;

  // The formal pass over the store's input data; `relevant` (internal
  // identifiers with internal Untersachbereich numbers) restricts the value
  // checks of a partial run, null checks every instance. The instances of
  // `withoutMessage` that are not relevant are checked and taken into the
  // store as well, their formal errors marked but not reported.
  void formalePruefung(
      const std::set<RtInternalIdentifier>* relevant, IErgebnis* ergebnis,
      const std::set<RtInternalIdentifier>* withoutMessage = nullptr);

  // Formal errors are reported only for the rule kinds FEHLER and ALLE.
  bool fehlerGefragt() const { return fehlerGefragt_; }
  // Under the report flag: an info line "Feld <path> hat formalen Fehler
  // key: text", then the error with "<fieldName>" replaced by the path.
  void meldeFormalenFehler(IErgebnis* ergebnis, const IIdentifier& feld,
                           const std::string& fehlerKey,
                           const std::string& text, int32_t kategorie);
  void meldeFormalenFehlerOhneLog(IErgebnis* ergebnis, const IIdentifier& feld,
                                  const std::string& fehlerKey,
                                  const std::string& text);

  // Values whose format check answered 2 (reported, still usable).
  int32_t getTestIdNummerCounter() const { return zaehlerTestIdNummer_; }
  // The highest "MaxUSB" of any field met; -1 before the pass.
  int32_t getHighestMaxUsb() const { return hoechsteMaxUsb_; }

  RuntimeDataStore& getDataStore() { return store_; }
  const ValidierungsModus& getModus() const { return modus_; }
  ValidationLogger& getLogger() { return logger_; }
  const DarstellungsKontext& getDarstellungsKontext() const {
    return darstellung_;
  }
  IValidatorIntern* getRules() const { return rules_; }
  const IMetaDataValidierung* getMeta() const { return meta_; }

 private:
  // The accepted values of a pass (identifier, value, converted value) in
  // the order met. An identifier is recorded once; the check for that is
  // only made once two input names can lead to the same identifier. Where
  // no value can change the Untersachbereich numbers of others and no group
  // instances are added, the values go to the store at once (`immediately`) and
  // are not held here.
  struct Werte {
    struct Eintrag {
      RtInternalIdentifier id;
      std::string wert;
      std::string konvertiert;
      // The record of the field of id's name; null for a group.
      const FieldRunInfo* feld;
    };
    std::vector<Eintrag> entries;
    bool immediately = false;
    bool withDuplicates = false;
    std::unordered_set<RtInternalIdentifier> recorded;

    // False when the identifier is recorded already.
    bool remember(RtInternalIdentifier id, std::string wert,
               std::string konvertiert, const FieldRunInfo* feld);
    void allowDuplicates();
  };
  // What the pass knows of one input name, asked once per name and run:
  // the field's record of the meta data, or whether it names a container.
  struct FieldInfo {
    const FieldRunInfo* feld = nullptr;
    bool isContainer = false;
  };

  FieldInfo fieldInfo(const std::string& name);

  bool checkIndices(IErgebnis* ergebnis, const IIdentifier& feld,
                     const std::vector<int32_t>& maxIndices);
  bool checkUsb(IErgebnis* ergebnis, const IIdentifier& feld,
                 int32_t maxUsb);
  int32_t pruefeWert(IErgebnis* ergebnis, const IIdentifier& feld,
                     const std::string& wert, const FieldRunInfo& info);
  void pruefeContainer(IErgebnis* ergebnis, const IIdentifier& feld,
                       Werte& werte);
  // Where values go to the store at once, `id` leaves with its internal
  // Untersachbereich number. `feld` is the record of the field of id's
  // name; null for a group.
  void merkeWert(Werte& werte, RtInternalIdentifier& id,
                 const FieldRunInfo* feld, int32_t maxUsb, std::string wert,
                 std::string konvertiert);
  void uebernehmeWerte(Werte& werte);
  void meldeUnbekannteFelder(IErgebnis* ergebnis);
  void report(IErgebnis* ergebnis, const IIdentifier& feld,
             const std::string& fehlerKey, const std::string& text,
             bool withLog);
  std::string pathOf(const std::string& name) const;

  ValidationLogger logger_;
  ValidierungsModus modus_;
  DarstellungsKontext darstellung_;
  IValidatorIntern* rules_;
  const IMetaDataValidierung* meta_;
  RuntimeDataStore store_;
  LegalCharTester chars_;
  bool fehlerGefragt_;
  int32_t zaehlerTestIdNummer_ = 0;
  int32_t hoechsteMaxUsb_ = -1;
  IDefdatenSteuernummer* defdaten_;
  // Names of no field by name.
  std::unordered_map<std::string, FieldInfo> otherNames_;
  // Per field (by its record's index) which of its names came first in the
  // input, to notice the other one.
  enum class FirstName : uint8_t { kNobody, kPath, kUniqueName };
  std::vector<FirstName> firstNames_;
  bool ambiguousNames_ = false;
  // The name asked last (a key of otherNames_ or a name of the field's
  // record) and its answer.
  const std::string* lastName_ = nullptr;
  FieldInfo lastInfo_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_CHECK_COMMAND_H_
