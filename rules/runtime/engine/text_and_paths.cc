/*
 * Walks UTF-8 text code point by code point, cuts field paths at their slashes and moves external
 * identifiers to unique names, without keeping any state between calls.
 */
#include "rules/runtime/engine/text_and_paths.h"

#include "rules/runtime/meta/meta_data_validierung_intern.h"

namespace velkarrules_46_0 {

std::string utf8Substring(std::string_view text, std::size_t start,
                          std::size_t count) {
  std::string aus;
  std::size_t position = 0;
  // The end start + count is never computed, as it could overflow with the default count. The
  // unsigned difference wraps while index is below start, which is why the second condition keeps
  // the walk going until then.
  for (std::size_t index = 0; index - start < count || index < start;
       ++index) {
    // The decoder moves on by at least one byte, so the walk ends.
    const uint16_t cp = kavo::util::decodeCodePoint(position, text);
    if (position == kavo::util::kNoPosition) break;
    if (index >= start) kavo::util::writeCodePoint(aus, cp);
  }
  return aus;
}

int32_t countPathSegments(std::string_view path) {
  int32_t n = 0;
  for (char c : path) n += c == '/';
  return n;
}

std::string pathPrefix(std::string_view path, std::size_t n) {
  std::size_t gefunden = 0;
  // Starting at 1 skips the leading slash. For "/A/B/F" and n = 1, the slash at 2 is number 0 and
  // the one at 4 matches, giving "/A/B".
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (path[i] == '/' && gefunden++ == n) return std::string(path.substr(0, i));
  }
  return std::string(path);
}

std::string parentPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string()
                                         : std::string(path.substr(0, slash));
}

RtInternalIdentifier toInternalIdentifier(const IIdentifier& extern_,
                                          const IMetaDataValidierung& meta) {
  return RtInternalIdentifier(uniqueNameOf(meta, extern_.getName()),
                              extern_.getIndices(), extern_.getUsb());
}

}  // namespace velkarrules_46_0
