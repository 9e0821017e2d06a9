#ifndef KAVO_RULES_FIELDTYPES_ESCAPE_XML_H_
#define KAVO_RULES_FIELDTYPES_ESCAPE_XML_H_

#include <string>
#include <string_view>

namespace velkarrules_46_0 {

// `text` with &, ", ', < and > replaced by their XML entities; every other
// byte (multi-byte UTF-8 included) is copied.
std::string escapeXml(std::string_view text);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_ESCAPE_XML_H_
