#include "platform/host/assignment_file.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "util/string_utils.h"

namespace kavo::host {

bool splitAssignment(std::string_view text, std::string& name,
                     std::string& value) {
  const auto eq = text.find('=');
  if (eq == std::string_view::npos) return false;
  name = util::trim(text.substr(0, eq), kBlanks);
  value = util::trim(text.substr(eq + 1), kBlanks);
  return true;
}

bool parseInt32(std::string_view text, int32_t& value) {
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() &&
         end == text.data() + text.size();
}

std::string_view withoutByteOrderMark(std::string_view firstLine) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (firstLine.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    firstLine.remove_prefix(kByteOrderMark.size());
  }
  return firstLine;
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

void readDataFile(const std::string& path, const std::string& what,
                  const std::string& form,
                  const std::function<bool(std::string_view line)>& onLine) {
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
    const std::string text = util::trim(
        lineNumber == 1 ? withoutByteOrderMark(line) : std::string_view(line),
        kBlanks);
    if (text.empty() || text.front() == '#') continue;
    if (!onLine(text)) {
      throw std::runtime_error(what + " file " + path + " line " +
                               std::to_string(lineNumber) + ": expected " +
                               form);
    }
  }
  if (in.bad())
    throw std::runtime_error("cannot read " + what + " file " + path);
}

void readAssignmentFile(
    const std::string& path, const std::string& what, const std::string& form,
    const std::function<bool(std::string_view name, std::string_view value)>&
        onEntry) {
  readDataFile(path, what, form, [&onEntry](std::string_view line) {
    std::string name, value;
    return splitAssignment(line, name, value) && onEntry(name, value);
  });
}

std::set<std::string> readLineSet(const std::string& path,
                                  const std::string& what) {
  std::set<std::string> lines;
  readDataFile(path, what, "one entry a line", [&lines](std::string_view line) {
    lines.emplace(line);
    return true;
  });
  return lines;
}

}  // namespace kavo::host
