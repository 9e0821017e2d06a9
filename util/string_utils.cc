/*
 * Cuts, trims, joins and rewrites texts in one forward pass or with byte searches. Functions that
 * take a set of characters decode the text span by span and ask a CharacterSet about each span,
 * then cut at the recorded byte offsets, so a multibyte character is not split. Functions that
 * take a whole search text use find directly. The token functions change their argument and return
 * the part they took out.
 */
#include "util/string_utils.h"

#include "util/utf8_text.h"

namespace kavo::util {
namespace {

// One code point of a text: where it starts and ends, and its value; a
// malformed byte is a code point of its own that matches no set member.
struct CodePointSpan {
  std::size_t begin;
  std::size_t end;
  uint16_t value;
  bool malformed;
};

CodePointSpan decodeSpan(std::string_view text, std::size_t position) {
  CodePointSpan span{position, position, 0, false};
  // The decoder moves span.end past the code point. Callers pass a position inside the text; at
  // the end the decoder would set span.end to kNoPosition instead.
  span.value = decodeCodePoint(span.end, text);
  // The length check separates a malformed byte, which consumes one byte, from a longer sequence
  // that decodes to the same value.
  span.malformed = span.value == kInvalidCodePoint && span.end - span.begin == 1;
  return span;
}

// The members of a character set; no members unless it is valid UTF-8.
class CharacterSet {
 public:
  explicit CharacterSet(std::string_view set) {
    if (!isValidUtf8(set)) return;
    for (std::size_t position = 0; position < set.size();) {
      members_.push_back(decodeCodePoint(position, set));
    }
  }

  bool contains(const CodePointSpan& span) const {
    if (span.malformed) return false;
    for (uint16_t member : members_) {
      if (member == span.value) return true;
    }
    return false;
  }

 private:
  std::u16string members_;
};

}  // namespace

std::string trim(std::string_view text, std::string_view set) {
  const CharacterSet members(set);
  std::size_t begin = 0;
  std::size_t end = 0;
  bool leading = true;
  for (std::size_t position = 0; position < text.size();) {
    const CodePointSpan span = decodeSpan(text, position);
    position = span.end;
    if (members.contains(span)) {
      // begin follows members only until the first other character, while end is moved by every
      // non-member. For "\ta b\r\n" this gives begin 1 and end 4, hence "a b".
      if (leading) begin = span.end;
    } else {
      leading = false;
      end = span.end;
    }
  }
  // Holds for an empty text and for one made of members alone, where end stays 0.
  if (end <= begin) return std::string();
  return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> split(std::string_view text,
                               std::string_view delimiters) {
  const CharacterSet members(delimiters);
  std::vector<std::string> parts;
  std::size_t partBegin = 0;
  for (std::size_t position = 0; position < text.size();) {
    const CodePointSpan span = decodeSpan(text, position);
    position = span.end;
    if (members.contains(span)) {
      parts.emplace_back(text.substr(partBegin, span.begin - partBegin));
      partBegin = span.end;
    }
  }
  // Runs even when the text ends with a delimiter; partBegin then equals the size and the last
  // part is empty.
  parts.emplace_back(text.substr(partBegin));
  return parts;
}

void splitAtFirst(std::string_view separator, std::string_view text,
                  std::string& before, std::string& after) {
  const std::size_t found = text.find(separator);
  if (found == std::string_view::npos) {
    before = std::string(text);
    after.clear();
    return;
  }
  // `text` is read again after this assignment, so it must not be a view of the string passed as
  // `before`.
  before = std::string(text.substr(0, found));
  after = std::string(text.substr(found + separator.size()));
}

std::string nextToken(std::string& text, std::string_view delimiter) {
  const std::size_t found = text.find(delimiter);
  if (found == std::string::npos) {
    std::string token = std::move(text);
    // A moved-from string has an unspecified value, so it is cleared explicitly.
    text.clear();
    return token;
  }
  std::string token = text.substr(0, found);
  // The delimiter's first code point; nothing more for an empty delimiter.
  std::size_t skip = 0;
  // With the delimiter "::" and the text "a::b", skip becomes 1, the token is "a" and ":b"
  // remains.
  if (!delimiter.empty()) decodeCodePoint(skip, delimiter);
  text.erase(0, found + skip);
  return token;
}

std::string popLastToken(std::string& text, std::string_view separators) {
  const CharacterSet members(separators);
  std::size_t lastBegin = kNoPosition;
  std::size_t lastEnd = 0;
  for (std::size_t position = 0; position < text.size();) {
    const CodePointSpan span = decodeSpan(text, position);
    position = span.end;
    if (members.contains(span)) {
      lastBegin = span.begin;
      lastEnd = span.end;
    }
  }
  // A sole separator at offset 0 counts as none: ":45" is returned whole, with its separator.
  if (lastBegin == kNoPosition || lastBegin == 0) {
    std::string token = std::move(text);
    text.clear();
    return token;
  }
  std::string token = text.substr(lastEnd);
  text.erase(lastBegin);
  return token;
}

std::string takeRight(std::string& text, std::size_t n) {
  // The token has to be taken before `text` is shortened by the same count.
  std::string token = utf8Right(text, n);
  text = utf8DropLast(text, n);
  if (token == text) text.clear();
  return token;
}

std::string replaceAll(std::string_view text, std::string_view search,
                       std::string_view replacement) {
  if (search.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t found = text.find(search); found != std::string_view::npos;
       found = text.find(search, from)) {
    out.append(text.substr(from, found - from));
    out.append(replacement);
    from = found + search.size();
  }
  out.append(text.substr(from));
  return out;
}

std::string removeAll(std::string_view text, std::string_view search) {
  std::string out(text);
  if (search.empty()) return out;
  // A removal can only create an occurrence that spans the place where the
  // two sides met, so the search resumes just far enough before it.
  std::size_t from = 0;
  for (std::size_t found = out.find(search); found != std::string::npos;
       found = out.find(search, from)) {
    out.erase(found, search.size());
    // In "xababccy" without "abc", the match at 3 leaves "xabcy" and the search resumes at 1,
    // where the new match stands. The comparison keeps the unsigned subtraction from wrapping near
    // the start.
    from = found >= search.size() - 1 ? found - (search.size() - 1) : 0;
  }
  return out;
}

std::string joinAlternatives(const std::vector<std::string>& alternatives) {
  if (alternatives.empty()) return "{ leer! }";
  std::string out = alternatives.front();
  for (std::size_t i = 1; i < alternatives.size(); ++i) {
    out.append(i + 1 == alternatives.size() ? " oder " : ", ");
    out.append(alternatives[i]);
  }
  return out;
}

}  // namespace kavo::util
