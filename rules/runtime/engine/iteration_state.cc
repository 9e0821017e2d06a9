#include "rules/runtime/engine/iteration_state.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

#include "rules/runtime/engine/index_path_table.h"
#include "rules/runtime/engine/runtime_data_store.h"
#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

std::size_t indexVectorHash(std::span<const int32_t> v) {
  std::size_t seed = 0;
  for (int32_t wert : v) {
    seed ^= std::hash<int32_t>()(wert) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
  }
  return seed;
}

// IterationState

IterationState::IterationState(std::vector<int32_t> indices, std::string text)
    : indices_(std::move(indices)), text_(std::move(text)) {}

IterationState::IterationState(std::vector<int32_t> indices, std::string text,
                               const IterationState* aussen)
    : indices_(std::move(indices)), text_(std::move(text)), aussen_(aussen) {}

void IterationState::swap(IterationState& other) noexcept {
  indices_.swap(other.indices_);
  text_.swap(other.text_);
  std::swap(aussen_, other.aussen_);
}

int32_t IterationState::getIndex(std::size_t position) const {
  return indices_.at(position);
}

int32_t IterationState::getLetzterIndex() const {
  if (indices_.empty()) {
    throw std::out_of_range("IterationState ohne Indices");
  }
  return indices_.back();
}

// IterationRange

IterationRange::IterationRange(std::vector<int32_t> unten,
                               std::vector<int32_t> oben)
    : unten_(std::move(unten)), oben_(std::move(oben)) {
  if (unten_.size() != oben_.size()) {
    throw std::invalid_argument(
        "IterationRange: Unter- und Obergrenzen verschiedener Laenge");
  }
  bestimmeTextPosition();
}

IterationRange::IterationRange(std::vector<int32_t> unten,
                               std::vector<int32_t> oben,
                               int32_t schluesselPosition,
                               IndexPathTable* pruefer)
    : IterationRange(std::move(unten), std::move(oben)) {
  schluesselPosition_ = schluesselPosition;
  pruefer_ = pruefer;
}

IterationRange::IterationRange(std::vector<int32_t> unten,
                               std::vector<int32_t> oben,
                               std::vector<std::string> containerPfade,
                               const RuntimeDataStore* store)
    : IterationRange(std::move(unten), std::move(oben)) {
  containerPfade_ = std::move(containerPfade);
  store_ = store;
}

IterationRange::IterationRange(std::vector<int32_t> unten,
                               std::vector<int32_t> oben,
                               const IIterationFilter* filter,
                               const IterationState* aussen)
    : IterationRange(std::move(unten), std::move(oben)) {
  filter_ = filter;
  aussen_ = aussen;
}

void IterationRange::bestimmeTextPosition() {
  const auto it = std::find(unten_.begin(), unten_.end(), kIndexUeberText);
  textPosition_ =
      it == unten_.end() ? -1 : static_cast<int32_t>(it - unten_.begin());
}

IterationState IterationRange::firstState() const {
  IterationStateIterator it(*this);
  IterationState zustand;
  if (it.hasNext()) {
    it.next(zustand);
    return zustand;
  }
  std::vector<int32_t> indices = unten_;
  if (textPosition_ >= 0) indices[textPosition_] = 1;
  return IterationState(std::move(indices), "");
}

int64_t IterationRange::getAnzahlKombinationen() const {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t produkt = 1;
  for (std::size_t i = 0; i < unten_.size(); ++i) {
    const int64_t faktor = int64_t{oben_[i]} - unten_[i] + 1;
    if (faktor <= 0) return 0;
    produkt = produkt > kMax / faktor ? kMax : produkt * faktor;
  }
  return produkt;
}

bool IterationRange::setExistenzPruefer(IndexPathTable* pruefer) {
  int64_t produkt = 1;
  for (std::size_t i = 0; i < unten_.size(); ++i) {
    const int64_t faktor = int64_t{oben_[i]} - unten_[i] + 1;
    if (faktor <= 0) continue;
    produkt *= faktor;
    if (produkt > kMaxKombinationenOhnePruefer) {
      pruefer_ = pruefer;
      return true;
    }
  }
  return false;
}

bool IterationRange::begrenzeObergrenze(std::size_t position, int32_t wert) {
  if (position >= unten_.size()) return false;
  if (unten_[position] == oben_[position] || wert >= oben_[position]) {
    return false;
  }
  oben_[position] = std::max(wert, unten_[position]);
  return true;
}

bool IterationRange::setzePosition(std::size_t position, int32_t wert) {
  if (wert == 0) return true;
  if (position >= unten_.size()) return false;
  if (wert < unten_[position] || wert > oben_[position]) return false;
  setzeGrenzen(position, wert, wert);
  return true;
}

bool IterationRange::setzePosition(const std::vector<int32_t>& werte) {
  for (std::size_t i = 0; i < werte.size(); ++i) {
    if (!setzePosition(i + 1, werte[i])) return false;
  }
  return true;
}

void IterationRange::setzeGrenzen(std::size_t position, int32_t unten,
                                  int32_t oben) {
  unten_.at(position) = unten;
  oben_.at(position) = oben;
  bestimmeTextPosition();
}

int32_t IterationRange::getErsteObergrenze() const { return oben_.at(0); }

// IterationStateIterator

IterationStateIterator::IterationStateIterator(const IterationRange& range)
    : range_(&range), aktuell_(range.getUntergrenzen()) {
  hasNext_ = weiter(0, true);
}

void IterationStateIterator::next(IterationState& zustand) {
  if (!hasNext_) throw std::runtime_error("NoSuchElement");
  zustand = IterationState(aktuell_, aktuellerText_);
  // A range without positions has exactly one (empty) combination.
  hasNext_ = !aktuell_.empty() && weiter(0, false);
}

bool IterationStateIterator::weiter(std::size_t position, bool erstes) {
  if (position >= aktuell_.size()) {
    const IIterationFilter* filter = range_->getFilter();
    if (filter == nullptr) return true;
    return filter->pruefe(
        IterationState(aktuell_, aktuellerText_, range_->getAussen()));
  }
  if (!erstes && position + 1 < aktuell_.size() && weiter(position + 1, false)) {
    return true;
  }
  if (static_cast<int32_t>(position) == range_->getTextPosition()) {
    return weiterTexte(position, erstes);
  }
  return weiterZahlen(position, erstes);
}

bool IterationStateIterator::weiterZahlen(std::size_t position, bool erstes) {
  const int64_t oben = range_->getObergrenzen()[position];
  int64_t wert = erstes ? int64_t{range_->getUntergrenzen()[position]}
                        : int64_t{aktuell_[position]} + 1;
  for (; wert <= oben; ++wert) {
    aktuell_[position] = static_cast<int32_t>(wert);
    if (!erstes && range_->getExistenzPruefer() != nullptr &&
        !existiert(position)) {
      continue;
    }
    if (weiter(position + 1, true)) return true;
  }
  return false;
}

bool IterationStateIterator::weiterTexte(std::size_t position, bool erstes) {
  if (erstes) {
    kandidaten_.clear();
    if (!range_->getFesterSchluesselText().empty()) {
      kandidaten_.push_back(range_->getFesterSchluesselText());
    } else if (range_->getStore() != nullptr) {
      const std::set<std::string> texte = range_->getStore()->getSchluesselTexte(
          range_->getContainerPfade(), aktuell_);
      // An empty text names no row.
      for (const std::string& text : texte) {
        if (!text.empty()) kandidaten_.push_back(text);
      }
    }
    aktuellerText_.clear();
  }
  std::size_t ab = 0;
  if (!aktuellerText_.empty()) {
    const auto it =
        std::find(kandidaten_.begin(), kandidaten_.end(), aktuellerText_);
    if (it == kandidaten_.end()) {
      throw std::runtime_error("Current value not in iteration interval?!?");
    }
    ab = static_cast<std::size_t>(it - kandidaten_.begin()) + 1;
  }
  for (std::size_t i = ab; i < kandidaten_.size(); ++i) {
    aktuellerText_ = kandidaten_[i];
    if (weiter(position + 1, true)) return true;
  }
  return false;
}

bool IterationStateIterator::existiert(std::size_t position) const {
  std::vector<int32_t> pfad(aktuell_.begin(),
                            aktuell_.begin() + static_cast<std::ptrdiff_t>(
                                                   position + 1));
  int32_t wildcard = range_->getSchluesselPosition();
  const int32_t textPosition = range_->getTextPosition();
  if (textPosition >= 0) {
    wildcard = textPosition - 1;
    if (static_cast<std::size_t>(textPosition) <= position) {
      pfad[textPosition] = kIndexUeberSpec;
    }
  }
  return range_->getExistenzPruefer()->containsPath(pfad, wildcard);
}

}  // namespace velkarrules_46_0
