#include "rules/runtime/meta/additiv_pflichtfeld.h"

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <utility>

#include "rules/runtime/string_helpers.h"

namespace velkarrules_46_0 {

namespace {

// A bound no given identifier has set.
constexpr int32_t kUnset = -9;

bool liesIn(int32_t wert, std::pair<int32_t, int32_t> range) {
  return range.first <= wert && wert <= range.second;
}

}  // namespace

std::pair<int32_t, int32_t> parseRangeText(const std::string& text) {
  if (text.empty()) return {0, 0};
  std::vector<std::string> parts;
  split(text, '-', parts);
  if (parts.size() != 2) {
    throw boost::bad_lexical_cast(typeid(std::string), typeid(int32_t));
  }
  return {boost::lexical_cast<int32_t>(parts[0]),
          boost::lexical_cast<int32_t>(parts[1])};
}

std::vector<IdentifierPattern> parsePatternListe(const std::string& text) {
  std::vector<IdentifierPattern> patterns;
  if (text.empty()) return patterns;
  std::vector<std::string> parts;
  split(text, ';', parts);
  for (const std::string& part : parts) {
    if (!part.empty()) patterns.push_back(parseIdentifierPattern(part));
  }
  return patterns;
}

AdditivPflichtfeldDefinition::AdditivPflichtfeldDefinition(
    const IMetaDataValidierung* owner,
    std::vector<IdentifierPattern> bedingungen,
    std::vector<IdentifierPattern> results, const std::string& firstRange,
    const std::string& secondRange)
    : owner_(owner),
      bedingungen_(std::move(bedingungen)),
      results_(std::move(results)),
      erster_(parseRangeText(firstRange)),
      second_(parseRangeText(secondRange)) {
  for (const auto* list : {&bedingungen_, &results_}) {
    for (const IdentifierPattern& pattern : *list) {
      for (std::size_t i = 0; i < pattern.indices.size(); ++i) {
        if (pattern.indices[i] == -1) placeholders_.insert(i);
      }
    }
  }
}

bool AdditivPflichtfeldDefinition::counts(
    std::size_t position, const std::vector<int32_t>& indices) const {
  if (position >= indices.size()) return false;
  if (position == 0) return liesIn(indices[0], erster_);
  if (position + 1 == indices.size()) return liesIn(indices.back(), second_);
  return true;
}

bool AdditivPflichtfeldDefinition::coversIt(
    const RtInternalIdentifier& bedingung,
    const RtInternalIdentifier& given) const {
  const RtExternalIdentifier muster(bedingung.getName(), bedingung.getIndices(),
                                    bedingung.getUsb());
  if (owner_ == nullptr || !owner_->isFeldEindeutig(bedingung.getName())) {
    return muster.matches(given);
  }
  return muster.matches(given,
                        owner_->getMaxIndicesFeld(bedingung.getName()));
}

void AdditivPflichtfeldDefinition::collectMandatoryFields(
    const std::vector<RtInternalIdentifier>& given, int32_t usb,
    std::set<RtInternalIdentifier>& ausgabe) const {
  // The range of index combinations to try: every wildcard position spans
  // the indices the given identifiers hold there; the others are fixed to 1.
  std::vector<int32_t> von{1};
  std::vector<int32_t> bis{1};
  if (!placeholders_.empty()) {
    const std::size_t laenge = *placeholders_.rbegin() + 1;
    von.assign(laenge, 1);
    bis.assign(laenge, 1);
    for (const std::size_t p : placeholders_) von[p] = bis[p] = kUnset;
    for (const RtInternalIdentifier& id : given) {
      for (const std::size_t p : placeholders_) {
        if (!counts(p, id.getIndices())) continue;
        const int32_t e = id.getIndices()[p];
        if (von[p] == kUnset) {
          von[p] = bis[p] = e;
        } else {
          von[p] = std::min(von[p], e);
          bis[p] = std::max(bis[p], e);
        }
      }
    }
  }
  std::vector<int32_t> state = von;
  while (true) {
    std::vector<RtInternalIdentifier> bedingungen;
    for (const IdentifierPattern& pattern : bedingungen_) {
      bedingungen.push_back(pattern.toRtInternalIdentifier(state, usb));
    }
    const bool covered = std::all_of(
        given.begin(), given.end(), [&](const RtInternalIdentifier& id) {
          return std::any_of(bedingungen.begin(), bedingungen.end(),
                             [&](const RtInternalIdentifier& bedingung) {
                               return coversIt(bedingung, id);
                             });
        });
    if (covered) {
      for (const IdentifierPattern& pattern : results_) {
        ausgabe.insert(pattern.toRtInternalIdentifier(state, usb));
      }
    }
    // Odometer step: the last position fastest.
    std::size_t position = state.size();
    while (position > 0 && state[position - 1] == bis[position - 1]) {
      state[position - 1] = von[position - 1];
      --position;
    }
    if (position == 0) break;
    ++state[position - 1];
  }
}

}  // namespace velkarrules_46_0
