#include "rules/runtime/string_helpers.h"

#include <cstdlib>

namespace velkarrules_46_0 {

int32_t countChar(std::string_view text, char c) {
  int32_t n = 0;
  for (const char b : text) {
    if (b == c) ++n;
  }
  return n;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         text.substr(text.size() - suffix.size()) == suffix;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool endsWithBlankOrTab(std::string_view text) {
  return !text.empty() && (text.back() == ' ' || text.back() == '\t');
}

bool startsWithBlankOrTab(std::string_view text) {
  return !text.empty() && (text.front() == ' ' || text.front() == '\t');
}

bool isBlank(std::string_view text) {
  std::string t(text);
  for (const char* set : {" ", "\t", "\n", "\r"}) t = trim(t, set);
  return t.empty();
}

bool isNullOrEmpty(std::string_view text) {
  return text.empty() || text == "null";
}

std::string join(const std::vector<std::string>& texts,
                 std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += separator;
    out += texts[i];
  }
  return out;
}

std::string join(const std::vector<std::string>& texts, char separator) {
  return join(texts, std::string_view(&separator, 1));
}

std::string stripFirstAndLast(std::string_view text) {
  if (text.size() < 2) return std::string();
  return std::string(text.substr(1, text.size() - 2));
}

std::string replaceChars(std::string_view text, std::string_view chars,
                         std::string_view replacement) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (chars.find(c) != std::string_view::npos) {
      out += replacement;
    } else {
      out += c;
    }
  }
  return out;
}

std::string replaceChar(std::string_view text, char von, char nach) {
  std::string out(text);
  for (char& c : out) {
    if (c == von) c = nach;
  }
  return out;
}

void split(std::string_view text, char trenner,
           std::vector<std::string>& parts) {
  std::size_t start = 0;
  for (std::size_t pos = text.find(trenner); pos != std::string_view::npos;
       pos = text.find(trenner, start)) {
    parts.emplace_back(text.substr(start, pos - start));
    start = pos + 1;
  }
  // The rest after the last delimiter; empty for the empty text and for a
  // text that ends with the delimiter.
  parts.emplace_back(text.substr(start));
}

int64_t parseLong(const std::string& text) {
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int64_t>(v);
}

std::string toLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string trim(std::string_view text, std::string_view set) {
  return ltrim(rtrim(text, set), set);
}

std::string trim(std::string_view text) { return trim(text, " \t\n\v\f\r"); }

std::string ltrim(std::string_view text, std::string_view set) {
  const std::size_t pos = text.find_first_not_of(set);
  if (pos == std::string_view::npos) return std::string();
  return std::string(text.substr(pos));
}

std::string rtrim(std::string_view text, std::string_view set) {
  const std::size_t pos = text.find_last_not_of(set);
  if (pos == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, pos + 1));
}

}  // namespace velkarrules_46_0
