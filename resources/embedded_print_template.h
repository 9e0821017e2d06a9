#ifndef KAVO_RESOURCES_EMBEDDED_PRINT_TEMPLATE_H_
#define KAVO_RESOURCES_EMBEDDED_PRINT_TEMPLATE_H_

#include <cstdint>

namespace kavo::resources {

// The print template "2018_34a.xml" (UTF-8), stored as one zlib stream
// (RFC 1950), in four parallel tables like the schemas: entry 0 is the
// template, entry 1 the terminating null entry. The sizes are those of the
// build; the data is constant and owned by the library image.
extern const char* const kPrintTemplateNames[];
extern const unsigned char* const kPrintTemplateData[];
extern const uint32_t kPrintTemplateCompressedSizes[];
extern const uint32_t kPrintTemplateRawSizes[];

}  // namespace kavo::resources

#endif  // KAVO_RESOURCES_EMBEDDED_PRINT_TEMPLATE_H_
