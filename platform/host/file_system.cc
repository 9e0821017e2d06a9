#include "platform/host/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kavo::host {

void FileSystemObject::setPath(const std::string& path) { path_ = path; }

std::string FileSystemObject::getPath() const {
  if (path_.empty()) return path_;
  return std::filesystem::path(path_).lexically_normal().string();
}

bool FileSystemObject::readFile(std::string& text) {
  std::error_code error;
  if (path_.empty() || !std::filesystem::is_regular_file(path_, error)) {
    return false;
  }
  std::ifstream in(path_, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in),
              std::istreambuf_iterator<char>());
  return !in.bad();
}

bool FileSystemObject::createFile() {
  if (path_.empty()) return false;
  const int fd =
      ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void FileSystemObject::removeFile(int32_t /*flags*/) {
  if (!path_.empty()) ::unlink(path_.c_str());
}

bool FileSystemObject::testAccess(int32_t mode) {
  if (path_.empty()) return false;
  switch (mode) {
    case plugin2::kAccessExists:
      return ::access(path_.c_str(), F_OK) == 0;
    case plugin2::kAccessWritable:
      return ::access(path_.c_str(), W_OK) == 0;
    default:
      return false;
  }
}

}  // namespace kavo::host
