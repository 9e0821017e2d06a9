/*
 * Records messages and forwards them with unchanged arguments to the wrapped result. The three add
 * methods differ in the code they give remember (2 for information, 1 for a hint, 0 for an error)
 * and in the target method they call afterwards. Counting is left to the target.
 */
#include "rules/runtime/engine/ergebnis_wrapper.h"

namespace velkarrules_46_0 {

void ErgebnisWrapper::remember(const std::string& regel,
                            const std::string& fehlerId,
                            const IIdentifier& feld, const std::string& text,
                            int32_t kategorie, int32_t art) {
  // The entry holds its own RtExternalIdentifier built from `feld`, not a reference to the
  // caller's object. The identifier sets are not handed to this method, so the trace lacks them.
  entries_.push_back(Eintrag{regel, fehlerId, RtExternalIdentifier(feld),
                               text, kategorie, art});
}

void ErgebnisWrapper::addInfo(const std::string& regel,
                              const std::string& fehlerId,
                              const IIdentifier& feld, const std::string& text,
                              int32_t kategorie, const IdentifierSet& ids1,
                              const IdentifierSet& ids2,
                              const IdentifierSet& ids3) {
  remember(regel, fehlerId, feld, text, kategorie, 2);
  target_->addInfo(regel, fehlerId, feld, text, kategorie, ids1, ids2, ids3);
}

void ErgebnisWrapper::addHinweis(const std::string& regel,
                                 const std::string& fehlerId,
                                 const IIdentifier& feld,
                                 const std::string& text, int32_t kategorie,
                                 const IdentifierSet& ids1,
                                 const IdentifierSet& ids2,
                                 const IdentifierSet& ids3) {
  remember(regel, fehlerId, feld, text, kategorie, 1);
  target_->addHinweis(regel, fehlerId, feld, text, kategorie, ids1, ids2, ids3);
}

void ErgebnisWrapper::addFehler(const std::string& regel,
                                const std::string& fehlerId,
                                const IIdentifier& feld,
                                const std::string& text, int32_t kategorie,
                                const IdentifierSet& ids1,
                                const IdentifierSet& ids2,
                                const IdentifierSet& ids3) {
  remember(regel, fehlerId, feld, text, kategorie, 0);
  target_->addFehler(regel, fehlerId, feld, text, kategorie, ids1, ids2, ids3);
}

int32_t ErgebnisWrapper::getAnzahl(int32_t kategorie) const {
  // discard() empties only the local list, and the target may receive messages by other ways, so
  // this count can differ from the number of recorded entries.
  return target_->getAnzahl(kategorie);
}

}  // namespace velkarrules_46_0
