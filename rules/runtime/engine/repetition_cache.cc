/*
 * Records which rows matched which others in four maps keyed by row vector. The symmetric pair is
 * filled through remember and read back by value through copy; the earlier-row pair is filled here
 * and queried in the header.
 */
#include "rules/runtime/engine/repetition_cache.h"

namespace velkarrules_46_0 {

namespace {

using Zeile = RepetitionNotUniqueErrorCache::Zeile;
using Rows = RepetitionNotUniqueErrorCache::Rows;

void remember(std::map<Zeile, Rows>& karte, const Zeile& a, const Zeile& b) {
  // Both rows enter both sets, so a row is also listed under its own key: after the pair (1,2),
  // (1,3) either key holds both. Repeated pairs change nothing.
  for (const Zeile* key : {&a, &b}) {
    Rows& rows = karte[*key];
    rows.insert(a);
    rows.insert(b);
  }
}

Rows copy(const std::map<Zeile, Rows>& karte, const Zeile& row) {
  const auto it = karte.find(row);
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

Rows RepetitionNotUniqueErrorCache::getGleich(const Zeile& row) const {
  return copy(gleich_, row);
}

Rows RepetitionNotUniqueErrorCache::getUnbestimmt(const Zeile& row) const {
  return copy(unbestimmt_, row);
}

void RepetitionNotUniqueErrorCache::leere() {
  gleich_.clear();
  unbestimmt_.clear();
  earlierEqual_.clear();
  earlierUndetermined_.clear();
  // The flag must fall together with the tables, or empty tables would pass for a finished
  // comparison.
  berechnet_ = false;
}

}  // namespace velkarrules_46_0
