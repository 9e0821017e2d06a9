#ifndef KAVO_RULES_RUNTIME_ERGEBNIS_FACADE_H_
#define KAVO_RULES_RUNTIME_ERGEBNIS_FACADE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "rules/runtime/ergebnis.h"
#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

// Collects every reported message in memory, in reporting order; the three
// identifier sets are ignored.
class ErgebnisFacade : public IErgebnis {
 public:
  struct Eintrag {
    std::string fehlerId;
    int32_t hinweis;  // 0 for addFehler, 1 for addHinweis and addInfo
    std::string regel;
    std::string text;
    RtInternalIdentifier instanz;  // name, indices and usb of the instance
    int32_t kategorie;
  };

  ErgebnisFacade() = default;
  ~ErgebnisFacade() override = default;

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
  // getAnzahl("", kategorie).
  int32_t getAnzahl(int32_t kategorie) const override;
  // Number of entries with that kategorie; the text takes no part.
  virtual int32_t getAnzahl(const std::string& text, int32_t kategorie) const;

  std::vector<Eintrag> getEintraege() const { return entries_; }

 private:
  void insertEntry(const std::string& regel, const std::string& fehlerId,
                const IIdentifier& feld, const std::string& text,
                int32_t kategorie, int32_t hinweis);

  std::vector<Eintrag> entries_;
};

// Forwards every message to a target IErgebnis (not owned; null drops
// everything and counts 0) except those whose error id equals
// "testIDNummer".
class DelegatingErgebnisImpl : public IErgebnis {
 public:
  explicit DelegatingErgebnisImpl(IErgebnis* target) : target_(target) {}
  ~DelegatingErgebnisImpl() override = default;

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
  int32_t getAnzahl(int32_t kategorie) const override;

 private:
  IErgebnis* target_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ERGEBNIS_FACADE_H_
