#define PCRE2_CODE_UNIT_WIDTH 8
#include "rules/fieldtypes/regex_pattern.h"

#include <pcre2.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace velkarrules_46_0 {
namespace {

void addJit(pcre2_code* code) {
  // Without a JIT (or when it refuses the pattern) the interpreter matches;
  // the results are the same.
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
}

pcre2_code* copyCode(const pcre2_code* code) {
  if (code == nullptr) return nullptr;
  pcre2_code* copy = pcre2_code_copy(code);
  if (copy == nullptr) throw std::bad_alloc();
  addJit(copy);
  return copy;
}

}  // namespace

RegexPattern::RegexPattern(const std::string& pattern, int options) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  code_ = pcre2_compile(
      reinterpret_cast<PCRE2_SPTR>(pattern.c_str()), pattern.size(),
      static_cast<uint32_t>(options) | PCRE2_ANCHORED | PCRE2_ENDANCHORED |
          PCRE2_UTF,
      &errorCode, &errorOffset, nullptr);
  if (code_ == nullptr) {
    throw std::runtime_error("Pattern " + pattern + " nicht valide");
  }
  addJit(code_);
}

RegexPattern::RegexPattern(const RegexPattern& other)
    : code_(copyCode(other.code_)) {}

RegexPattern::RegexPattern(RegexPattern&& other) noexcept
    : code_(other.code_) {
  other.code_ = nullptr;
}

RegexPattern& RegexPattern::operator=(const RegexPattern& other) {
  if (this != &other) {
    pcre2_code* copy = copyCode(other.code_);
    pcre2_code_free(code_);
    code_ = copy;
  }
  return *this;
}

RegexPattern& RegexPattern::operator=(RegexPattern&& other) noexcept {
  if (this != &other) {
    pcre2_code_free(code_);
    code_ = other.code_;
    other.code_ = nullptr;
  }
  return *this;
}

RegexPattern::~RegexPattern() { pcre2_code_free(code_); }

void* MatchSpeicher::hole(std::size_t groesse, void* speicher) {
  auto* self = static_cast<MatchSpeicher*>(speicher);
  const std::size_t gerundet = (groesse + 15) & ~static_cast<std::size_t>(15);
  if (gerundet <= kGroesse - self->belegt_) {
    void* block = self->puffer_ + self->belegt_;
    self->belegt_ += gerundet;
    return block;
  }
  return std::malloc(groesse);
}

void MatchSpeicher::gib(void* block, void* speicher) {
  auto* self = static_cast<MatchSpeicher*>(speicher);
  const auto* byte = static_cast<unsigned char*>(block);
  if (byte >= self->puffer_ && byte < self->puffer_ + kGroesse) return;
  std::free(block);
}

RegexMatcher::RegexMatcher(const RegexPattern& pattern,
                           std::string_view subject)
    : subject_(subject),
      pattern_(pattern),
      kontext_(pcre2_general_context_create(&MatchSpeicher::hole,
                                            &MatchSpeicher::gib, &speicher_)),
      matchData_(nullptr),
      ovector_(nullptr),
      paare_(0) {
  if (kontext_ == nullptr) throw std::bad_alloc();
  matchData_ = pattern.code() != nullptr
                   ? pcre2_match_data_create_from_pattern(pattern.code(),
                                                          kontext_)
                   : pcre2_match_data_create(1, kontext_);
  if (matchData_ == nullptr) {
    pcre2_general_context_free(kontext_);
    throw std::bad_alloc();
  }
  ovector_ = pcre2_get_ovector_pointer(matchData_);
  paare_ = static_cast<int>(pcre2_get_ovector_count(matchData_));
}

RegexMatcher::~RegexMatcher() {
  pcre2_match_data_free(matchData_);
  pcre2_general_context_free(kontext_);
}

bool RegexMatcher::find() {
  if (pattern_.code() == nullptr || position_ > subject_.size()) return false;
  const int rc = pcre2_match(
      pattern_.code(), reinterpret_cast<PCRE2_SPTR>(subject_.data()),
      subject_.size(), position_, 0, matchData_, nullptr);
  if (rc <= 0) return false;
  before_ = {position_, ovector_[0]};
  last_ = {ovector_[0], ovector_[1]};
  position_ = ovector_[1];
  return true;
}

bool RegexMatcher::matches() {
  position_ = 0;
  if (!find()) return false;
  return last_.first == 0 && last_.second == subject_.size();
}

RegexMatcher::Range RegexMatcher::group(int index) const {
  if (index < 0 || index >= paare_) return {0, 0};
  const PCRE2_SIZE start = ovector_[2 * index];
  const PCRE2_SIZE end = ovector_[2 * index + 1];
  if (start == PCRE2_UNSET || end == PCRE2_UNSET || start > end ||
      end > subject_.size()) {
    return {0, 0};
  }
  return {start, end};
}

std::string RegexMatcher::groupText(int index) const {
  const Range range = group(index);
  return std::string(subject_.substr(range.first, range.second - range.first));
}

int RegexMatcher::groupCount() const { return paare_; }

const RegexPattern& getCachedPattern(const std::string& pattern) {
  static std::mutex cacheMutex;
  static std::unordered_map<std::string, RegexPattern> cache;
  std::lock_guard<std::mutex> lock(cacheMutex);
  auto found = cache.find(pattern);
  if (found == cache.end()) {
    RegexPattern compiled(pattern);
    found = cache.emplace(pattern, std::move(compiled)).first;
  }
  return found->second;
}

bool matchesWhole(const RegexPattern& pattern, std::string_view subject) {
  RegexMatcher matcher(pattern, subject);
  return matcher.matches();
}

}  // namespace velkarrules_46_0
