#ifndef KAVO_RULES_RUNTIME_ERGEBNIS_H_
#define KAVO_RULES_RUNTIME_ERGEBNIS_H_

#include <cstdint>
#include <string>

#include "rules/runtime/identifier.h"

namespace velkarrules_46_0 {

// The kategorie of a message, handed to and counted by IErgebnis as int.
enum Category : int32_t {
  // Undecided because a needed value is missing.
  AUSLASSUNGS_FEHLER = 0,
  // The rule condition holds: a value error; every formal error.
  WERT_FEHLER = 1,
};

// Receiver of the messages of a run. The three add operations share one
// argument list: rule name, error id (the "FachlicheFehlerId" or
// "FachlicheHinweisId"), the field instance, the message text with its
// placeholders resolved, the kategorie (see Category) and three sets of
// instances that the runtime fills for the message. Rules of kind "Fehler"
// report through `addFehler`, "Hinweis" through `addHinweis`, all others
// through `addInfo`. Owned by the caller for the whole run.
class IErgebnis {
 public:
  virtual ~IErgebnis() = default;
  virtual void addInfo(const std::string& regel, const std::string& fehlerId,
                       const IIdentifier& feld, const std::string& text,
                       int32_t kategorie, const IdentifierSet& ids1,
                       const IdentifierSet& ids2,
                       const IdentifierSet& ids3) = 0;
  virtual void addHinweis(const std::string& regel, const std::string& fehlerId,
                          const IIdentifier& feld, const std::string& text,
                          int32_t kategorie, const IdentifierSet& ids1,
                          const IdentifierSet& ids2,
                          const IdentifierSet& ids3) = 0;
  virtual void addFehler(const std::string& regel, const std::string& fehlerId,
                         const IIdentifier& feld, const std::string& text,
                         int32_t kategorie, const IdentifierSet& ids1,
                         const IdentifierSet& ids2,
                         const IdentifierSet& ids3) = 0;
  // Number of messages of that kategorie recorded so far.
  virtual int32_t getAnzahl(int32_t kategorie) const = 0;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ERGEBNIS_H_
