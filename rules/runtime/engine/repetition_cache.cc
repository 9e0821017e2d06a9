#include "rules/runtime/engine/repetition_cache.h"

namespace velkarrules_46_0 {

namespace {

using Zeile = RepetitionNotUniqueErrorCache::Zeile;
using Zeilen = RepetitionNotUniqueErrorCache::Zeilen;

void merke(std::map<Zeile, Zeilen>& karte, const Zeile& a, const Zeile& b) {
  for (const Zeile* schluessel : {&a, &b}) {
    Zeilen& zeilen = karte[*schluessel];
    zeilen.insert(a);
    zeilen.insert(b);
  }
}

Zeilen kopie(const std::map<Zeile, Zeilen>& karte, const Zeile& zeile) {
  const auto it = karte.find(zeile);
  return it == karte.end() ? Zeilen() : it->second;
}

}  // namespace

void RepetitionNotUniqueErrorCache::merkeGleich(const Zeile& a, const Zeile& b) {
  merke(gleich_, a, b);
}

void RepetitionNotUniqueErrorCache::merkeUnbestimmt(const Zeile& a,
                                                    const Zeile& b) {
  merke(unbestimmt_, a, b);
}

void RepetitionNotUniqueErrorCache::merkeGleichUnterFrueherer(
    const Zeile& frueher, const Zeile& spaeter) {
  frueherGleich_[frueher].insert(spaeter);
}

void RepetitionNotUniqueErrorCache::merkeUnbestimmtUnterFrueherer(
    const Zeile& frueher, const Zeile& spaeter) {
  frueherUnbestimmt_[frueher].insert(spaeter);
}

Zeilen RepetitionNotUniqueErrorCache::getGleich(const Zeile& zeile) const {
  return kopie(gleich_, zeile);
}

Zeilen RepetitionNotUniqueErrorCache::getUnbestimmt(const Zeile& zeile) const {
  return kopie(unbestimmt_, zeile);
}

void RepetitionNotUniqueErrorCache::leere() {
  gleich_.clear();
  unbestimmt_.clear();
  frueherGleich_.clear();
  frueherUnbestimmt_.clear();
  berechnet_ = false;
}

}  // namespace velkarrules_46_0
