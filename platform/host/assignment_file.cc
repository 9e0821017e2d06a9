#include "platform/assignment_file.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace kavo::host {

std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> splitFields(std::string_view text, char sep) {
  std::vector<std::string_view> fields;
  while (true) {
    const auto at = text.find(sep);
    fields.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return fields;
    text.remove_prefix(at + 1);
  }
}

bool splitAssignment(std::string_view text, std::string_view& name,
                     std::string_view& value) {
  const auto eq = text.find('=');
  if (eq == std::string_view::npos) return false;
  name = trimBlanks(text.substr(0, eq));
  value = trimBlanks(text.substr(eq + 1));
  return true;
}

bool parseInt32(std::string_view text, int32_t& value) {
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() &&
         end == text.data() + text.size();
}

LineRead readLine(std::istream& in, std::string& line) {
  line.clear();
  char c = 0;
  bool any = false;
  while (in.get(c)) {
    any = true;
    if (c == '\n') return LineRead::kLine;
    if (line.size() == kMaxLineBytes) return LineRead::kTooLong;
    line.push_back(c);
  }
  return any && !in.bad() ? LineRead::kLine : LineRead::kEnd;
}

void readAssignmentFile(
    const std::string& path, const std::string& what, const std::string& form,
    const std::function<bool(std::string_view name, std::string_view value)>&
        onEntry) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + what + " file " + path);
  std::string line;
  for (uint64_t lineNumber = 1;; ++lineNumber) {
    const LineRead read = readLine(in, line);
    if (read == LineRead::kEnd) break;
    if (read == LineRead::kTooLong) {
      throw std::runtime_error(what + " file " + path + " line " +
                               std::to_string(lineNumber) + ": longer than " +
                               std::to_string(kMaxLineBytes) + " bytes");
    }
    const std::string_view text = trimBlanks(line);
    if (text.empty() || text.front() == '#') continue;
    std::string_view name, value;
    if (!splitAssignment(text, name, value) || !onEntry(name, value)) {
      throw std::runtime_error(what + " file " + path + " line " +
                               std::to_string(lineNumber) + ": expected " +
                               form);
    }
  }
  if (in.bad()) throw std::runtime_error("cannot read " + what + " file " + path);
}

}  // namespace kavo::host
