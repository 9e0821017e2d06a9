#ifndef KAVO_RULES_RUNTIME_ENGINE_REPETITION_CACHE_H_
#define KAVO_RULES_RUNTIME_ENGINE_REPETITION_CACHE_H_

// The outcome of comparing the repeated rows of a group with each other.

#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

#include "rules/runtime/engine/iteration_state.h"

namespace velkarrules_46_0 {

// Rows (index vectors) equal to another row and rows possibly equal to
// another, each listing the rows it matched, in two forms: the symmetric
// tables of merkeGleich and merkeUnbestimmt, and the tables of the
// comparing built-in, which keep a pair under its earlier row only. The
// built-in fills its tables once per compared range and sets the computed
// flag.
class RepetitionNotUniqueErrorCache {
 public:
  using Zeile = std::vector<int32_t>;
  using Rows = std::unordered_set<Zeile, IndexVectorHash>;

  virtual ~RepetitionNotUniqueErrorCache() = default;

  // Enters b under key a and a under key b.
  void merkeGleich(const Zeile& a, const Zeile& b);
  void merkeUnbestimmt(const Zeile& a, const Zeile& b);
  bool istGleich(const Zeile& row) const { return gleich_.count(row) > 0; }
  bool istUnbestimmt(const Zeile& row) const {
    return unbestimmt_.count(row) > 0;
  }
  // Enters `later` under key `earlier` only.
  void rememberEqualUnderEarlier(const Zeile& earlier, const Zeile& later);
  void rememberUndeterminedUnderEarlier(const Zeile& earlier,
                                     const Zeile& later);
  // Whether `row` is the earlier row of an equal (possibly equal) pair.
  bool isEarlierEqual(const Zeile& row) const {
    return earlierEqual_.count(row) > 0;
  }
  bool isEarlierUndetermined(const Zeile& row) const {
    return earlierUndetermined_.count(row) > 0;
  }
  // Empty for an unknown row.
  Rows getGleich(const Zeile& row) const;
  Rows getUnbestimmt(const Zeile& row) const;
  bool isBerechnet() const { return berechnet_; }
  void setBerechnet() { berechnet_ = true; }
  void leere();

 private:
  std::map<Zeile, Rows> gleich_;
  std::map<Zeile, Rows> unbestimmt_;
  std::map<Zeile, Rows> earlierEqual_;
  std::map<Zeile, Rows> earlierUndetermined_;
  bool berechnet_ = false;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_REPETITION_CACHE_H_
