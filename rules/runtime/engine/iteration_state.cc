/*
 * Enumerates the index combinations between a lower and an upper bound per position, with key
 * texts in place of numbers at a -6 position. The iterator works one step ahead: its constructor
 * searches for the first combination, and next() hands out the one found and searches for the
 * following one. The search recurses over the positions through advanceOne, which passes each
 * position to the numeric or the text variant and asks the range's filter once all positions are
 * set. These methods share the current indices, the current text and the candidate texts.
 */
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
                               const IterationState* outer)
    : indices_(std::move(indices)), text_(std::move(text)), outer_(outer) {}

void IterationState::swap(IterationState& other) noexcept {
  indices_.swap(other.indices_);
  text_.swap(other.text_);
  std::swap(outer_, other.outer_);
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

IterationRange::IterationRange(std::vector<int32_t> lower,
                               std::vector<int32_t> upper)
    : lower_(std::move(lower)), upper_(std::move(upper)) {
  // The other constructors delegate to this one, so the check covers them too. The code below
  // indexes upper_ with positions of lower_ and relies on equal lengths.
  if (lower_.size() != upper_.size()) {
    throw std::invalid_argument(
        "IterationRange: Unter- und Obergrenzen verschiedener Laenge");
  }
  findTextPosition();
}

IterationRange::IterationRange(std::vector<int32_t> lower,
                               std::vector<int32_t> upper,
                               int32_t keyPosition,
                               IndexPathTable* checker)
    : IterationRange(std::move(lower), std::move(upper)) {
  keyPosition_ = keyPosition;
  checker_ = checker;
}

IterationRange::IterationRange(std::vector<int32_t> lower,
                               std::vector<int32_t> upper,
                               std::vector<std::string> containerPaths,
                               const RuntimeDataStore* store)
    : IterationRange(std::move(lower), std::move(upper)) {
  containerPaths_ = std::move(containerPaths);
  store_ = store;
}

IterationRange::IterationRange(std::vector<int32_t> lower,
                               std::vector<int32_t> upper,
                               const IIterationFilter* filter,
                               const IterationState* outer)
    : IterationRange(std::move(lower), std::move(upper)) {
  filter_ = filter;
  outer_ = outer;
}

// Depends on lower_ alone, so it has to run again after a change to a lower bound, as setBounds
// does. Capping an upper bound does not need it.
void IterationRange::findTextPosition() {
  const auto it = std::find(lower_.begin(), lower_.end(), kIndexViaText);
  textPosition_ =
      it == lower_.end() ? -1 : static_cast<int32_t>(it - lower_.begin());
}

IterationState IterationRange::firstState() const {
  IterationStateIterator it(*this);
  IterationState state;
  if (it.hasNext()) {
    it.next(state);
    return state;
  }
  std::vector<int32_t> indices = lower_;
  if (textPosition_ >= 0) indices[textPosition_] = 1;
  return IterationState(std::move(indices), "");
}

int64_t IterationRange::getAnzahlKombinationen() const {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t product = 1;
  for (std::size_t i = 0; i < lower_.size(); ++i) {
    // Widened to 64 bits before subtracting, because extreme 32-bit bounds would overflow the
    // difference.
    const int64_t factor = int64_t{upper_[i]} - lower_[i] + 1;
    if (factor <= 0) return 0;
    // The division tests for overflow before multiplying: with three factors of 2000000000 the
    // product reaches 4e18 and the third step saturates. The loop still goes on, since a later
    // empty position makes the result 0.
    product = product > kMax / factor ? kMax : product * factor;
  }
  return product;
}

bool IterationRange::setExistenzPruefer(IndexPathTable* checker) {
  int64_t product = 1;
  for (std::size_t i = 0; i < lower_.size(); ++i) {
    const int64_t factor = int64_t{upper_[i]} - lower_[i] + 1;
    if (factor <= 0) continue;
    product *= factor;
    // Returning here keeps the product at 100 or less before each multiplication, so it cannot
    // overflow. Bounds {1,1} to {10,11} give 10, then 110, and attach the checker.
    if (product > kMaxCombinationsWithoutChecker) {
      checker_ = checker;
      return true;
    }
  }
  return false;
}

bool IterationRange::begrenzeObergrenze(std::size_t position, int32_t wert) {
  if (position >= lower_.size()) return false;
  if (lower_[position] == upper_[position] || wert >= upper_[position]) {
    return false;
  }
  // The cap stops at the lower bound: 2..10 capped at 1 becomes 2..2 and keeps one value.
  upper_[position] = std::max(wert, lower_[position]);
  return true;
}

bool IterationRange::setzePosition(std::size_t position, int32_t wert) {
  // Tested before the position, so 0 answers true even for a position outside the range.
  if (wert == 0) return true;
  if (position >= lower_.size()) return false;
  if (wert < lower_[position] || wert > upper_[position]) return false;
  setBounds(position, wert, wert);
  return true;
}

bool IterationRange::setzePosition(const std::vector<int32_t>& werte) {
  for (std::size_t i = 0; i < werte.size(); ++i) {
    // Values go to positions from 1 on, as position 0 is the Untersachbereich. Positions fixed
    // before a failing value stay fixed; nothing is rolled back.
    if (!setzePosition(i + 1, werte[i])) return false;
  }
  return true;
}

void IterationRange::setBounds(std::size_t position, int32_t lower,
                                  int32_t upper) {
  lower_.at(position) = lower;
  upper_.at(position) = upper;
  findTextPosition();
}

int32_t IterationRange::getFirstUpperBound() const { return upper_.at(0); }

// IterationStateIterator

IterationStateIterator::IterationStateIterator(const IterationRange& range)
    : range_(&range), aktuell_(range.getLowerBounds()) {
  hasNext_ = advanceOne(0, true);
}

void IterationStateIterator::next(IterationState& state) {
  if (!hasNext_) throw std::runtime_error("NoSuchElement");
  // Copied before the search goes on, because advanceOne overwrites the current indices and text.
  state = IterationState(aktuell_, currentText_);
  // A range without positions has exactly one (empty) combination.
  hasNext_ = !aktuell_.empty() && advanceOne(0, false);
}

// Answers true once the current indices and text form a complete, accepted combination. With
// `first` the position starts afresh; otherwise the deeper positions move first, and only when
// they are exhausted does this one advance and restart them. With bounds 1..2 at two positions,
// {1,2} cannot advance at position 1, so position 0 goes to 2 and position 1 restarts: {2,1}.
bool IterationStateIterator::advanceOne(std::size_t position, bool first) {
  if (position >= aktuell_.size()) {
    const IIterationFilter* filter = range_->getFilter();
    if (filter == nullptr) return true;
    // A rejection returns false to the loop of the last position, which then tries its next value.
    return filter->pruefe(
        IterationState(aktuell_, currentText_, range_->getOuter()));
  }
  // Without the size test the last position would recurse past the end, where a range without a
  // filter answers true, and the same combination would come back forever.
  if (!first && position + 1 < aktuell_.size() && advanceOne(position + 1, false)) {
    return true;
  }
  if (static_cast<int32_t>(position) == range_->getTextPosition()) {
    return advanceTexts(position, first);
  }
  return advanceNumbers(position, first);
}

bool IterationStateIterator::advanceNumbers(std::size_t position, bool first) {
  const int64_t upper = range_->getUpperBounds()[position];
  // 64 bits let the value step past an upper bound of the largest int32_t, so the loop ends.
  int64_t wert = first ? int64_t{range_->getLowerBounds()[position]}
                        : int64_t{aktuell_[position]} + 1;
  for (; wert <= upper; ++wert) {
    aktuell_[position] = static_cast<int32_t>(wert);
    // The path checked reaches only up to this position, so a miss at an outer position skips all
    // combinations below it. On a fresh descent nothing is checked.
    if (!first && range_->getExistenzPruefer() != nullptr &&
        !exists(position)) {
      continue;
    }
    if (advanceOne(position + 1, true)) return true;
  }
  return false;
}

bool IterationStateIterator::advanceTexts(std::size_t position, bool first) {
  if (first) {
    // Collected anew on each fresh descent, because the store is asked with the current outer
    // indices. A fixed key text takes precedence over the store.
    candidates_.clear();
    if (!range_->getFesterSchluesselText().empty()) {
      candidates_.push_back(range_->getFesterSchluesselText());
    } else if (range_->getStore() != nullptr) {
      const std::set<std::string> texts = range_->getStore()->getSchluesselTexte(
          range_->getContainerPaths(), aktuell_);
      // An empty text names no row.
      for (const std::string& text : texts) {
        if (!text.empty()) candidates_.push_back(text);
      }
    }
    currentText_.clear();
  }
  std::size_t ab = 0;
  // An empty current text means the position was just entered, so the search starts at the first
  // candidate; otherwise it continues behind the current one.
  if (!currentText_.empty()) {
    const auto it =
        std::find(candidates_.begin(), candidates_.end(), currentText_);
    if (it == candidates_.end()) {
      throw std::runtime_error("Current value not in iteration interval?!?");
    }
    ab = static_cast<std::size_t>(it - candidates_.begin()) + 1;
  }
  for (std::size_t i = ab; i < candidates_.size(); ++i) {
    currentText_ = candidates_[i];
    if (advanceOne(position + 1, true)) return true;
  }
  return false;
}

bool IterationStateIterator::exists(std::size_t position) const {
  std::vector<int32_t> path(aktuell_.begin(),
                            aktuell_.begin() + static_cast<std::ptrdiff_t>(
                                                   position + 1));
  int32_t wildcard = range_->getKeyPosition();
  const int32_t textPosition = range_->getTextPosition();
  if (textPosition >= 0) {
    // containsPath replaces element wildcard + 1, so text position 2 needs wildcard 1. If the path
    // reaches that position, its element is overwritten too, as the current indices hold the -6
    // marker there and no row number.
    wildcard = textPosition - 1;
    if (static_cast<std::size_t>(textPosition) <= position) {
      path[textPosition] = kIndexViaSpec;
    }
  }
  return range_->getExistenzPruefer()->containsPath(path, wildcard);
}

}  // namespace velkarrules_46_0
