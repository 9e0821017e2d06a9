#ifndef KAVO_PLATFORM_PRINT_TEMPLATE_TREE_H_
#define KAVO_PLATFORM_PRINT_TEMPLATE_TREE_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavo::host::print {

// One element of a print template: its local name, attributes in document
// order, the character data directly inside it and its child elements.
struct TemplateNode {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;
  std::vector<TemplateNode> children;

  // The attribute's value, or null.
  const std::string* attribute(std::string_view attributeName) const;
  // The attribute's value, or `fallback` when it is absent.
  std::string attributeOr(std::string_view attributeName,
                          std::string_view fallback) const;
};

// Bounds of the template reader.
inline constexpr std::size_t kMaxTemplateBytes = 8u << 20;
inline constexpr std::size_t kMaxTemplateDepth = 64;
inline constexpr std::size_t kMaxTemplateElements = 200000;

// Reads template XML from memory with the safe reader: no DTD (a document
// type declaration is an error), no external entity, no file or URL opened.
// Returns the root element, or null with a German message in `error` for
// malformed XML, a document over the bounds above, or a parser failure.
std::unique_ptr<TemplateNode> readTemplateTree(std::string_view text,
                                               std::string& error);

}  // namespace kavo::host::print

#endif  // KAVO_PLATFORM_PRINT_TEMPLATE_TREE_H_
