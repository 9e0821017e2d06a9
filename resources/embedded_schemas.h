#ifndef KAVO_RESOURCES_EMBEDDED_SCHEMAS_H_
#define KAVO_RESOURCES_EMBEDDED_SCHEMAS_H_

#include <cstdint>

namespace kavo::resources {

// The XML schemas of the declaration format that the library carries, each
// stored as one zlib stream (RFC 1950) that inflates to an XSD text encoded in
// ISO-8859-1. The four tables run in parallel, one entry per schema:
// "velkar11_eds_000002_extern.xsd" (the envelope) and "eds_000002_11.xsd"
// (the declaration data set), followed by a terminating entry whose name and
// data pointer are null and whose sizes are 0. The data is constant for the
// life of the process and owned by the library image.
extern const char* const kSchemaNames[];
extern const unsigned char* const kSchemaData[];
extern const uint32_t kSchemaCompressedSizes[];
extern const uint32_t kSchemaRawSizes[];

}  // namespace kavo::resources

#endif  // KAVO_RESOURCES_EMBEDDED_SCHEMAS_H_
