#ifndef KAVO_RULES_RUNTIME_ENGINE_ERGEBNIS_WRAPPER_H_
#define KAVO_RULES_RUNTIME_ENGINE_ERGEBNIS_WRAPPER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "rules/runtime/ergebnis.h"
#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

// Passes every message on to a wrapped IErgebnis (not owned; it must
// outlive the wrapper) and keeps a copy of each, in arrival order, for the
// test-case trace. A message is recorded before it is passed on, so an
// exception of the wrapped result leaves it recorded.
class ErgebnisWrapper : public IErgebnis {
 public:
  // One recorded message; `art` 0 error, 1 hint, 2 information.
  struct Eintrag {
    std::string regel;
    std::string fehlerId;
    RtExternalIdentifier instanz;
    std::string text;
    int32_t kategorie;
    int32_t art;
  };

  explicit ErgebnisWrapper(IErgebnis* target) : target_(target) {}
  ~ErgebnisWrapper() override = default;

  void addInfo(const std::string& regel, const std::string& fehlerId,
               const IIdentifier& feld, const std::string& text,
               int32_t kategorie, const IdentifierSet& ids1,
               const IdentifierSet& ids2, const IdentifierSet& ids3) override;
  void addHinweis(const std::string& regel, const std::string& fehlerId,
                  const IIdentifier& feld, const std::string& text,
                  int32_t kategorie, const IdentifierSet& ids1,
                  const IdentifierSet& ids2,
                  const IdentifierSet& ids3) override;
  void addFehler(const std::string& regel, const std::string& fehlerId,
                 const IIdentifier& feld, const std::string& text,
                 int32_t kategorie, const IdentifierSet& ids1,
                 const IdentifierSet& ids2, const IdentifierSet& ids3) override;
  // Answered by the wrapped result.
  int32_t getAnzahl(int32_t kategorie) const override;

  const std::vector<Eintrag>& getEintraege() const { return entries_; }
  // Discards the recorded entries.
  void discard() { entries_.clear(); }

 private:
  void remember(const std::string& regel, const std::string& fehlerId,
             const IIdentifier& feld, const std::string& text,
             int32_t kategorie, int32_t art);

  IErgebnis* target_;
  std::vector<Eintrag> entries_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_ERGEBNIS_WRAPPER_H_
