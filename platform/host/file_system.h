#ifndef KAVO_PLATFORM_HOST_FILE_SYSTEM_H_
#define KAVO_PLATFORM_HOST_FILE_SYSTEM_H_

#include <cstdint>
#include <string>

#include "platform/api/host_factory.h"

namespace kavo::host {

// One file of the real file system, named by setPath. Every operation works
// on the path as given; an empty path names no file.
class KAVO_HOST_EXPORT FileSystemObject : public plugin2::IFileSystemObject {
 public:
  void setPath(const std::string& path) override;
  // The path in lexically normal form (empty for an empty path).
  std::string getPath() const override;
  // Creates an empty file; false when it exists already or cannot be made.
  bool createFile() override;
  // Removes the file; a missing file is no error.
  void removeFile(int32_t flags) override;
  // kAccessExists or kAccessWritable; false for any other mode.
  bool testAccess(int32_t mode) override;
  // Reads a regular file only (no directory, device or pipe): false, with
  // `text` unchanged, when the file cannot be opened or any read fails.
  bool readFile(std::string& text) override;

 private:
  std::string path_;
};

}  // namespace kavo::host

#endif  // KAVO_PLATFORM_HOST_FILE_SYSTEM_H_
