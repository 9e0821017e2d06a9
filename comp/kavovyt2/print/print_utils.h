#ifndef KAVO_COMP_KAVOVYT2_PRINT_PRINT_UTILS_H_
#define KAVO_COMP_KAVOVYT2_PRINT_PRINT_UTILS_H_

#include <string>

namespace kavo::vyt2 {

// The template information announced to the host for a data type that
// prints: the template's file name, "*" and its version, without blanks.
std::string makeTemplateInfo(const std::string& fileName,
                             const std::string& version);

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_PRINT_PRINT_UTILS_H_
