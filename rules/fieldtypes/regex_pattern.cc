#define PCRE2_CODE_UNIT_WIDTH 8
#include "rules/fieldtypes/regex_pattern.h"

#include <pcre2.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <unordered_map>

#include "rules/fieldtypes/format_hilfen.h"

namespace velkarrules_46_0 {
namespace {

pcre2_code* copyCode(const pcre2_code* code) {
  if (code == nullptr) return nullptr;
  pcre2_code* copy = pcre2_code_copy(code);
  if (copy == nullptr) throw std::bad_alloc();
  return copy;
}

// The match data that the matchers of one thread reuse, one at a time.
struct ThreadMatchData {
  pcre2_match_data* daten = nullptr;
  uint32_t paare = 0;
  bool lent = false;

  ~ThreadMatchData() { pcre2_match_data_free(daten); }
};

ThreadMatchData& threadMatchData() {
  thread_local ThreadMatchData daten;
  return daten;
}

// The thread's block with room for at least `paare` offset pairs, now lent
// to the caller; null when another matcher of the thread holds it.
pcre2_match_data* borrowMatchData(int paare) {
  ThreadMatchData& thread = threadMatchData();
  if (thread.lent) return nullptr;
  const auto benoetigt = static_cast<uint32_t>(paare);
  if (thread.paare < benoetigt) {
    pcre2_match_data* groesser = pcre2_match_data_create(benoetigt, nullptr);
    if (groesser == nullptr) throw std::bad_alloc();
    pcre2_match_data_free(thread.daten);
    thread.daten = groesser;
    thread.paare = benoetigt;
  }
  thread.lent = true;
  return thread.daten;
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
  prepare();
}

void RegexPattern::prepare() {
  // Without a JIT (or when it refuses the pattern) the interpreter matches;
  // the results are the same.
  jit_ = code_ != nullptr && pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE) == 0;
  uint32_t gruppen = 0;
  if (code_ != nullptr) {
    pcre2_pattern_info(code_, PCRE2_INFO_CAPTURECOUNT, &gruppen);
  }
  paare_ = static_cast<int>(gruppen) + 1;
}

RegexPattern::RegexPattern(const RegexPattern& other)
    : code_(copyCode(other.code_)) {
  prepare();
}

RegexPattern::RegexPattern(RegexPattern&& other) noexcept
    : code_(other.code_), jit_(other.jit_), paare_(other.paare_) {
  other.code_ = nullptr;
  other.jit_ = false;
  other.paare_ = 1;
}

RegexPattern& RegexPattern::operator=(const RegexPattern& other) {
  if (this != &other) {
    RegexPattern copy(other);
    *this = std::move(copy);
  }
  return *this;
}

RegexPattern& RegexPattern::operator=(RegexPattern&& other) noexcept {
  if (this != &other) {
    pcre2_code_free(code_);
    code_ = other.code_;
    jit_ = other.jit_;
    paare_ = other.paare_;
    other.code_ = nullptr;
    other.jit_ = false;
    other.paare_ = 1;
  }
  return *this;
}

RegexPattern::~RegexPattern() { pcre2_code_free(code_); }

void* MatchStore::hole(std::size_t groesse, void* store) {
  auto* self = static_cast<MatchStore*>(store);
  const std::size_t gerundet = (groesse + 15) & ~static_cast<std::size_t>(15);
  if (gerundet <= kBlockSize - self->used_) {
    void* block = self->buffer_ + self->used_;
    self->used_ += gerundet;
    return block;
  }
  return std::malloc(groesse);
}

void MatchStore::give(void* block, void* store) {
  auto* self = static_cast<MatchStore*>(store);
  const auto* byte = static_cast<unsigned char*>(block);
  if (byte >= self->buffer_ && byte < self->buffer_ + kBlockSize) return;
  std::free(block);
}

RegexMatcher::RegexMatcher(const RegexPattern& pattern,
                           std::string_view subject)
    : subject_(subject),
      pattern_(pattern),
      matchData_(borrowMatchData(pattern.paare_)),
      borrowed_(matchData_ != nullptr),
      paare_(pattern.paare_) {
  if (!borrowed_) {
    kontext_ = pcre2_general_context_create(&MatchStore::hole,
                                            &MatchStore::give, &store_);
    if (kontext_ == nullptr) throw std::bad_alloc();
    matchData_ =
        pcre2_match_data_create(static_cast<uint32_t>(paare_), kontext_);
    if (matchData_ == nullptr) {
      pcre2_general_context_free(kontext_);
      throw std::bad_alloc();
    }
  }
  ovector_ = pcre2_get_ovector_pointer(matchData_);
}

RegexMatcher::~RegexMatcher() {
  if (borrowed_) {
    threadMatchData().lent = false;
    return;
  }
  pcre2_match_data_free(matchData_);
  pcre2_general_context_free(kontext_);
}

bool RegexMatcher::find() {
  if (pattern_.code() == nullptr || position_ > subject_.size()) return false;
  const auto* bytes = reinterpret_cast<PCRE2_SPTR>(subject_.data());
  // The JIT entry skips the UTF-8 check of pcre2_match, which an ASCII
  // subject passes anyway; so both give the same result.
  int rc = pattern_.jit_ && bytes != nullptr && isAscii(subject_)
               ? pcre2_jit_match(pattern_.code(), bytes, subject_.size(),
                                 position_, 0, matchData_, nullptr)
               : pcre2_match(pattern_.code(), bytes, subject_.size(),
                             position_, 0, matchData_, nullptr);
  // The JIT stack is far smaller than the interpreter's heap limit: a long
  // subject that exhausts it is matched again by the interpreter, so that
  // the JIT never changes a result.
  if (rc == PCRE2_ERROR_JIT_STACKLIMIT) {
    rc = pcre2_match(pattern_.code(), bytes, subject_.size(), position_,
                     PCRE2_NO_JIT, matchData_, nullptr);
  }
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

std::string RegexMatcher::groupText(int index) const {
  const Range range = group(index);
  return std::string(subject_.substr(range.first, range.second - range.first));
}

const RegexPattern& getCachedPattern(const std::string& pattern) {
  static std::shared_mutex cacheMutex;
  static std::unordered_map<std::string, RegexPattern> cache;
  {
    // Most requests find their pattern: these read side by side.
    const std::shared_lock lock(cacheMutex);
    if (const auto found = cache.find(pattern); found != cache.end()) {
      return found->second;
    }
  }
  RegexPattern compiled(pattern);
  const std::unique_lock lock(cacheMutex);
  // A thread that compiled the same text meanwhile may have stored it
  // first: all then use that one.
  return cache.try_emplace(pattern, std::move(compiled)).first->second;
}

bool matchesWhole(const RegexPattern& pattern, std::string_view subject) {
  RegexMatcher matcher(pattern, subject);
  return matcher.matches();
}

}  // namespace velkarrules_46_0
