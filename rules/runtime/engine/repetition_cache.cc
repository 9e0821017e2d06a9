#include "rules/runtime/engine/repetition_cache.h"

namespace velkarrules_46_0 {

namespace {

using Zeile = RepetitionNotUniqueErrorCache::Zeile;
using Rows = RepetitionNotUniqueErrorCache::Rows;

void remember(std::map<Zeile, Rows>& karte, const Zeile& a, const Zeile& b) {
  for (const Zeile* schluessel : {&a, &b}) {
    Rows& zeilen = karte[*schluessel];
    zeilen.insert(a);
    zeilen.insert(b);
  }
}

Rows kopie(const std::map<Zeile, Rows>& karte, const Zeile& zeile) {
  const auto it = karte.find(zeile);
  return it == karte.end() ? Rows() : it->second;
}

}  // namespace

void RepetitionNotUniqueErrorCache::merkeGleich(const Zeile& a, const Zeile& b) {
  remember(gleich_, a, b);
}

void RepetitionNotUniqueErrorCache::merkeUnbestimmt(const Zeile& a,
                                                    const Zeile& b) {
  remember(unbestimmt_, a, b);
}

void RepetitionNotUniqueErrorCache::rememberEqualUnderEarlier(
    const Zeile& earlier, const Zeile& later) {
  earlierEqual_[earlier].insert(later);
}

void RepetitionNotUniqueErrorCache::rememberUndeterminedUnderEarlier(
    const Zeile& earlier, const Zeile& later) {
  earlierUndetermined_[earlier].insert(later);
}

Rows RepetitionNotUniqueErrorCache::getGleich(const Zeile& zeile) const {
  return kopie(gleich_, zeile);
}

Rows RepetitionNotUniqueErrorCache::getUnbestimmt(const Zeile& zeile) const {
  return kopie(unbestimmt_, zeile);
}

void RepetitionNotUniqueErrorCache::leere() {
  gleich_.clear();
  unbestimmt_.clear();
  earlierEqual_.clear();
  earlierUndetermined_.clear();
  berechnet_ = false;
}

}  // namespace velkarrules_46_0
