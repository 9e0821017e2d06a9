#ifndef KAVO_RULES_RUNTIME_META_ADDITIV_PFLICHTFELD_H_
#define KAVO_RULES_RUNTIME_META_ADDITIV_PFLICHTFELD_H_

// Additive mandatory-field rows: a row makes its result fields mandatory
// when the given field instances consist only of instances of its condition
// fields.

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/runtime/meta_data_validierung.h"
#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

// A range text "a-b" as (a, b); "" gives (0, 0). A piece that is not an
// integer throws boost::bad_lexical_cast.
std::pair<int32_t, int32_t> parseRangeText(const std::string& text);

// The patterns of a list "p1;p2;..." in order; empty parts are skipped.
// A malformed pattern throws boost::bad_lexical_cast.
std::vector<IdentifierPattern> parsePatternListe(const std::string& text);

// One row. Holds the facade of its rule set (not owned; it must outlive the
// row) to learn the maximum indices of fields. Immutable after
// construction.
class AdditivPflichtfeldDefinition {
 public:
  AdditivPflichtfeldDefinition(const IMetaDataValidierung* owner,
                               std::vector<IdentifierPattern> bedingungen,
                               std::vector<IdentifierPattern> results,
                               const std::string& firstRange,
                               const std::string& secondRange);

  // Adds to `ausgabe` the instances this row makes mandatory for the given
  // instances, asked for Untersachbereich `usb`.
  void collectMandatoryFields(const std::vector<RtInternalIdentifier>& given,
                              int32_t usb,
                              std::set<RtInternalIdentifier>& ausgabe) const;

  const std::vector<IdentifierPattern>& getConditions() const {
    return bedingungen_;
  }
  const std::vector<IdentifierPattern>& getResults() const {
    return results_;
  }
  std::pair<int32_t, int32_t> getFirstRange() const { return erster_; }
  std::pair<int32_t, int32_t> getSecondRange() const { return second_; }

 private:
  bool counts(std::size_t position, const std::vector<int32_t>& indices) const;
  bool coversIt(const RtInternalIdentifier& bedingung,
             const RtInternalIdentifier& given) const;

  const IMetaDataValidierung* owner_;
  std::vector<IdentifierPattern> bedingungen_;
  std::vector<IdentifierPattern> results_;
  std::pair<int32_t, int32_t> erster_;
  std::pair<int32_t, int32_t> second_;
  std::set<std::size_t> placeholders_;  // positions holding -1 in a pattern
};

using AdditivPflichtfelder = std::vector<AdditivPflichtfeldDefinition>;

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_META_ADDITIV_PFLICHTFELD_H_
