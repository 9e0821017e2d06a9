#ifndef KAVO_PLATFORM_PRINT_OUTPUT_FILE_H_
#define KAVO_PLATFORM_PRINT_OUTPUT_FILE_H_

#include <filesystem>
#include <string>
#include <string_view>

namespace kavo::host::print {

// The file name of a configured PDF name: the part after its last '/' or
// '\', with every character outside [A-Za-z0-9._-] replaced by "_". Empty
// when that leaves nothing, ".", or "..".
std::string safeFileName(std::string_view configured);

// Writes `bytes` as `name` (a safeFileName) into `directory`: first into a
// new temporary file there, then renamed over the target, so the target
// is never a partly written file and a link of that name is replaced, not
// followed. False, with `error` set and nothing left behind, on failure.
bool writeFileInside(const std::filesystem::path& directory,
                     const std::string& name, const std::string& bytes,
                     std::string& error);

}  // namespace kavo::host::print

#endif  // KAVO_PLATFORM_PRINT_OUTPUT_FILE_H_
