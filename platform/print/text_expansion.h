#ifndef KAVO_PLATFORM_PRINT_TEXT_EXPANSION_H_
#define KAVO_PLATFORM_PRINT_TEXT_EXPANSION_H_

#include <string>
#include <string_view>

#include "platform/print/print_state_impl.h"

namespace kavo::host::print {

// The printed text of the variable `name` as `store` finds it: values from
// the template get their "${name}" references replaced (unknown names by
// nothing, at most kMaxExpansionDepth levels deep), and "\${name}" is kept
// as a deferred reference for page output; values set by print classes
// are taken as they are. Empty when the variable is not defined.
std::string variableText(const VariableStore& store, const std::string& name);

// `text` with its "${name}" references expanded as in a template value.
std::string expandTemplateText(const VariableStore& store,
                               std::string_view text);

// Replaces the deferred references in `text` by the variables of `store`
// (the page number and count among them); the values are inserted in
// WinAnsi, for text that toWinAnsi has made.
std::string resolveDeferred(std::string_view text, const VariableStore& store);

inline constexpr int kMaxExpansionDepth = 8;

// UTF-8 to the WinAnsi (CP1252) bytes of the standard PDF fonts; a
// character WinAnsi lacks, and malformed UTF-8, become '?'.
std::string toWinAnsi(std::string_view utf8);

}  // namespace kavo::host::print

#endif  // KAVO_PLATFORM_PRINT_TEXT_EXPANSION_H_
