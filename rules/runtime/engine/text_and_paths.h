#ifndef KAVO_RULES_RUNTIME_ENGINE_TEXT_AND_PATHS_H_
#define KAVO_RULES_RUNTIME_ENGINE_TEXT_AND_PATHS_H_

// The code-point slice behind the substring built-in, and small functions
// on field paths and identifiers. None of them fails on any text.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "rules/runtime/rt_identifiers.h"
#include "util/utf8_text.h"

namespace velkarrules_46_0 {

class IMetaDataValidierung;

// Number of code points; the byte length as soon as a form cannot be
// decoded (a malformed or four-byte form, or U+FFFF itself).
using kavo::util::utf8Length;

// The code points with indices start .. start + count - 1 (from 0),
// re-encoded; ends early at the end of the text. A byte that cannot be
// decoded counts as one code point and is written as U+FFFF.
std::string utf8Substring(
    std::string_view text, std::size_t start,
    std::size_t count = std::numeric_limits<std::size_t>::max());

// Number of "/" in a path.
int32_t countPathSegments(std::string_view path);
// The path up to (not including) the (n + 1)-th "/" after its first
// character: for an absolute path its first n + 1 segments; the whole path
// when it has fewer.
std::string pathPrefix(std::string_view path, std::size_t n);
// The path up to its last "/"; "" without one.
std::string parentPath(std::string_view path);

// The identifier under the field's unique name; indices and usb kept.
RtInternalIdentifier toInternalIdentifier(const IIdentifier& extern_,
                                          const IMetaDataValidierung& meta);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_TEXT_AND_PATHS_H_
