#include "rules/runtime/ergebnis_facade.h"

#include <algorithm>

namespace velkarrules_46_0 {

namespace {

constexpr const char* kTestIdNummer = "testIDNummer";

}  // namespace

void ErgebnisFacade::insertEntry(const std::string& regel,
                              const std::string& fehlerId,
                              const IIdentifier& feld, const std::string& text,
                              int32_t kategorie, int32_t hinweis) {
  entries_.push_back(Eintrag{
      fehlerId, hinweis, regel, text,
      RtInternalIdentifier(feld.getName(), feld.getIndices(), feld.getUsb()),
      kategorie});
}

void ErgebnisFacade::addInfo(const std::string& regel,
                             const std::string& fehlerId,
                             const IIdentifier& feld, const std::string& text,
                             int32_t kategorie, const IdentifierSet&,
                             const IdentifierSet&, const IdentifierSet&) {
  insertEntry(regel, fehlerId, feld, text, kategorie, 1);
}

void ErgebnisFacade::addHinweis(const std::string& regel,
                                const std::string& fehlerId,
                                const IIdentifier& feld,
                                const std::string& text, int32_t kategorie,
                                const IdentifierSet&, const IdentifierSet&,
                                const IdentifierSet&) {
  insertEntry(regel, fehlerId, feld, text, kategorie, 1);
}

void ErgebnisFacade::addFehler(const std::string& regel,
                               const std::string& fehlerId,
                               const IIdentifier& feld, const std::string& text,
                               int32_t kategorie, const IdentifierSet&,
                               const IdentifierSet&, const IdentifierSet&) {
  insertEntry(regel, fehlerId, feld, text, kategorie, 0);
}

int32_t ErgebnisFacade::getAnzahl(int32_t kategorie) const {
  return getAnzahl(std::string(), kategorie);
}

int32_t ErgebnisFacade::getAnzahl(const std::string&,
                                      int32_t kategorie) const {
  return static_cast<int32_t>(std::count_if(
      entries_.begin(), entries_.end(),
      [kategorie](const Eintrag& e) { return e.kategorie == kategorie; }));
}

void DelegatingErgebnisImpl::addInfo(const std::string& regel,
                                     const std::string& fehlerId,
                                     const IIdentifier& feld,
                                     const std::string& text, int32_t kategorie,
                                     const IdentifierSet& ids1,
                                     const IdentifierSet& ids2,
                                     const IdentifierSet& ids3) {
  if (target_ == nullptr || fehlerId == kTestIdNummer) return;
  target_->addInfo(regel, fehlerId, feld, text, kategorie, ids1, ids2, ids3);
}

void DelegatingErgebnisImpl::addHinweis(
    const std::string& regel, const std::string& fehlerId,
    const IIdentifier& feld, const std::string& text, int32_t kategorie,
    const IdentifierSet& ids1, const IdentifierSet& ids2,
    const IdentifierSet& ids3) {
  if (target_ == nullptr || fehlerId == kTestIdNummer) return;
  target_->addHinweis(regel, fehlerId, feld, text, kategorie, ids1, ids2, ids3);
}

void DelegatingErgebnisImpl::addFehler(
    const std::string& regel, const std::string& fehlerId,
    const IIdentifier& feld, const std::string& text, int32_t kategorie,
    const IdentifierSet& ids1, const IdentifierSet& ids2,
    const IdentifierSet& ids3) {
  if (target_ == nullptr || fehlerId == kTestIdNummer) return;
  target_->addFehler(regel, fehlerId, feld, text, kategorie, ids1, ids2, ids3);
}

int32_t DelegatingErgebnisImpl::getAnzahl(int32_t kategorie) const {
  return target_ == nullptr ? 0 : target_->getAnzahl(kategorie);
}

}  // namespace velkarrules_46_0
