#ifndef KAVO_RULES_FIELDTYPES_FORMAL_ERROR_TEXTS_H_
#define KAVO_RULES_FIELDTYPES_FORMAL_ERROR_TEXTS_H_

// The German texts of the formal errors: one table built into the library
// as JSON text, parsed once per process into two lookup maps whose
// placeholders are translated into the runtime's own ("<fieldName>",
// "<minLength>", ...). The asker replaces the placeholders left in a text.

#include <cstdint>
#include <map>
#include <string>

namespace velkarrules_46_0 {

// The texts of one parsed table: by runtime formal error number, and by
// error key and predefined-type error id (-1: one text for every id).
struct ErrorTextTables {
  std::map<int32_t, std::string> runtimeTexts;
  std::map<std::string, std::map<int32_t, std::string>> keyTexts;
};

// The built-in table as JSON text, written on the classic locale.
std::string buildFormalErrorJson();

// Parses a table in the JSON form of buildFormalErrorJson and translates
// its texts. Every inconsistency (a duplicate number or id, an id -1 beside
// other ids of its key, not exactly the 86 runtime numbers, a JSON or
// member error) raises std::runtime_error "Fehler beim Initialisieren der
// Fehlertexte: " + reason.
ErrorTextTables parseErrorTexts(const std::string& json);

// Loads the built-in table into the process-wide maps; runs once per
// process (a failed load is retried by the next lookup). Thread-safe.
void ladeFehlertexte();

// The runtime form of one table text (German placeholders translated).
std::string uebersetzePlatzhalter(const std::string& text);

class IFeldtypVordefiniertFehlerIds {
 public:
  virtual ~IFeldtypVordefiniertFehlerIds() = default;
};

class IFormaleFehlerConstants {
 public:
  virtual ~IFormaleFehlerConstants() = default;
};

// Lookup of formal error texts in the process-wide maps. Holds no data of
// its own; all instances share the maps, loaded on the first lookup that
// needs them.
class DefaultFehlerLookup : public IFeldtypVordefiniertFehlerIds,
                            public IFormaleFehlerConstants {
 public:
  ~DefaultFehlerLookup() override = default;

  // "" for id 0 (nothing is loaded); otherwise the key's text for every id
  // when it has one under -1, else the text under `id`. An unknown
  // combination raises std::runtime_error "Unbekannte Kombination aus
  // errorKey '" + key + "' und fehlerId '" + id + "'\n".
  virtual std::string getFehlertext(const std::string& key, int32_t id) const;
  // "" for 0 (nothing is loaded); otherwise the text of runtime number `n`.
  // An unknown number raises std::runtime_error "Unbekannte fehlerId '" + n
  // + "'\n".
  virtual std::string getFehlertext(int32_t n) const;
};

// The lookup of the file reference number verifier: the key texts lose
// their leading "Feld ...:" part and the white space after it.
class UtilFehlerLookup : public DefaultFehlerLookup {
 public:
  using DefaultFehlerLookup::getFehlertext;
  std::string getFehlertext(const std::string& key, int32_t id) const override;
};

// The process-wide lookup behind getFormalFehlertext and
// getFehlertextZuFehlerId.
const DefaultFehlerLookup& defaultFehlerLookup();

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_FORMAL_ERROR_TEXTS_H_
