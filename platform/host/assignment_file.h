#ifndef KAVO_PLATFORM_HOST_ASSIGNMENT_FILE_H_
#define KAVO_PLATFORM_HOST_ASSIGNMENT_FILE_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <set>
#include <string>
#include <string_view>

namespace kavo::host {

// Blanks, tabs and carriage returns: what the data files' readers trim.
inline constexpr std::string_view kBlanks = " \t\r";

// Splits "name=value" at its first '=' into the two sides, each without the
// blanks around it; false (and both untouched) when there is no '='.
bool splitAssignment(std::string_view text, std::string& name,
                     std::string& value);

// True and `value` set when `text` is a whole decimal 32-bit integer.
bool parseInt32(std::string_view text, int32_t& value);

// `firstLine` without the UTF-8 byte order mark that some editors write at
// the start of a file.
std::string_view withoutByteOrderMark(std::string_view firstLine);

// Longest line the stand-in host's data files may hold, in bytes.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

enum class LineRead { kLine, kEnd, kTooLong };

// Reads the next line of `in` into `line`, without its '\n': kLine when a
// line was read (the last one may lack its '\n'), kEnd at the end of the
// input or on a read error (`in.bad()` tells them apart), kTooLong when the
// line has more than kMaxLineBytes bytes (nothing more is read then).
LineRead readLine(std::istream& in, std::string& line);

// Reads a data file of the stand-in host: a byte order mark at the start,
// empty lines and lines beginning with '#' are skipped, and every other line
// goes without the blanks around it to `onLine`, in file order. Throws
// std::runtime_error "cannot read <what> file <path>" when the file cannot
// be read, "<what> file <path> line <n>: expected <form>" when `onLine`
// refuses a line, and "<what> file <path> line <n>: longer than
// <kMaxLineBytes> bytes".
void readDataFile(const std::string& path, const std::string& what,
                  const std::string& form,
                  const std::function<bool(std::string_view line)>& onLine);

// Reads a data file of "name=value" lines (see readDataFile): blanks around
// name and value are dropped, and a line without '=' or one that `onEntry`
// refuses ends the read with "expected <form>".
void readAssignmentFile(
    const std::string& path, const std::string& what, const std::string& form,
    const std::function<bool(std::string_view name, std::string_view value)>&
        onEntry);

// The lines of a data file (see readDataFile), each once.
std::set<std::string> readLineSet(const std::string& path,
                                  const std::string& what);

}  // namespace kavo::host

#endif  // KAVO_PLATFORM_HOST_ASSIGNMENT_FILE_H_
