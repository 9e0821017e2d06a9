#ifndef KAVO_RULES_FIELDTYPES_REGEX_PATTERN_H_
#define KAVO_RULES_FIELDTYPES_REGEX_PATTERN_H_

// Pattern matching of the rule runtime over PCRE2 (8-bit code units, UTF
// mode). Every pattern is anchored at both ends, so a successful match
// always covers the subject from the start position to its end.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

struct pcre2_real_code_8;
struct pcre2_real_general_context_8;
struct pcre2_real_match_data_8;

namespace velkarrules_46_0 {

// One compiled pattern (with JIT code where the platform has a JIT).
// Compiled patterns are read-only and may be matched from several threads
// at once, each match with its own RegexMatcher. Copies compile nothing:
// they copy the compiled code (and add its JIT code).
class RegexPattern {
 public:
  // Compiles `pattern` with `options` plus PCRE2_ANCHORED,
  // PCRE2_ENDANCHORED and PCRE2_UTF. A pattern that does not compile
  // raises std::runtime_error "Pattern " + pattern + " nicht valide".
  explicit RegexPattern(const std::string& pattern, int options = 0);
  RegexPattern(const RegexPattern& other);
  RegexPattern(RegexPattern&& other) noexcept;
  RegexPattern& operator=(const RegexPattern& other);
  RegexPattern& operator=(RegexPattern&& other) noexcept;
  ~RegexPattern();

  // The compiled code; null only after this pattern was moved from.
  pcre2_real_code_8* code() const { return code_; }

 private:
  friend class RegexMatcher;

  // Sets the facts below for `code_`, adding its JIT code.
  void prepare();

  pcre2_real_code_8* code_;
  bool jit_ = false;  // JIT code for complete matches exists
  int paare_ = 1;     // offset pairs a match needs: capture groups + 1
};

// Memory for the match data of a matcher that cannot use its thread's
// reusable match data (see RegexMatcher), kept inside the matcher so that
// matching allocates nothing on the heap; larger requests (many groups,
// deep backtracking) fall back to the heap.
class MatchStore {
 public:
  MatchStore() = default;
  MatchStore(const MatchStore&) = delete;
  MatchStore& operator=(const MatchStore&) = delete;

  static void* hole(std::size_t groesse, void* store);
  static void give(void* block, void* store);

 private:
  static constexpr std::size_t kBlockSize = 1024;
  alignas(16) unsigned char buffer_[kBlockSize];
  std::size_t used_ = 0;
};

// The state of matching one subject against one pattern. Both must outlive
// the matcher. Offsets are byte offsets into the subject. Each matcher has
// match data of its own while it lives: the calling thread's reusable
// block when no other matcher of the thread holds it, else a block of its
// own. A matcher belongs to the thread that built it.
class RegexMatcher {
 public:
  using Range = std::pair<std::size_t, std::size_t>;

  RegexMatcher(const RegexPattern& pattern, std::string_view subject);
  RegexMatcher(const RegexMatcher&) = delete;
  RegexMatcher& operator=(const RegexMatcher&) = delete;
  ~RegexMatcher();

  // Searches from the current position. On a match remembers it, moves the
  // position to its end and returns true; on no match or a match error
  // (such as a subject that is not valid UTF-8) returns false and leaves
  // position, text before and last match unchanged.
  bool find();
  // Restarts at position 0; true when the pattern matches the whole
  // subject.
  bool matches();

  // Start and end of capture group `index` of the last match; (0, 0) when
  // `index` is not below groupCount() or the group did not take part.
  Range group(int index) const {
    if (index < 0 || index >= paare_) return {0, 0};
    const std::size_t start = ovector_[2 * index];
    const std::size_t end = ovector_[2 * index + 1];
    // An unset offset is the largest size_t and fails the bounds test.
    if (start > end || end > subject_.size()) return {0, 0};
    return {start, end};
  }
  // Text of capture group `index`; "" when the group did not take part.
  std::string groupText(int index) const;
  // Number of offset pairs of a match (capture groups + 1).
  int groupCount() const { return paare_; }

  std::size_t position() const { return position_; }
  // From the position before the last match to its start.
  Range textBeforeMatch() const { return before_; }
  Range lastMatch() const { return last_; }

 private:
  std::string_view subject_;
  const RegexPattern& pattern_;
  MatchStore store_;
  pcre2_real_general_context_8* kontext_ = nullptr;  // own block only
  pcre2_real_match_data_8* matchData_;
  bool borrowed_;  // matchData_ is the thread's reusable block
  const std::size_t* ovector_;
  int paare_;
  std::size_t position_ = 0;
  Range before_{0, 0};
  Range last_{0, 0};
};

// The process-wide compiled pattern of `pattern` (options 0), compiled on
// the first request for that text and kept until process exit; the
// reference stays valid for the life of the process. An invalid pattern
// raises the compile error of RegexPattern and is not cached. Thread-safe.
const RegexPattern& getCachedPattern(const std::string& pattern);

// True when `pattern` matches the whole of `subject`; a convenience over
// RegexMatcher for callers that need no groups.
bool matchesWhole(const RegexPattern& pattern, std::string_view subject);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_REGEX_PATTERN_H_
