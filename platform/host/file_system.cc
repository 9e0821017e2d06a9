#include "platform/host/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <utility>

namespace kavo::host {

void FileSystemObject::setPath(const std::string& path) { path_ = path; }

std::string FileSystemObject::getPath() const {
  if (path_.empty()) return path_;
  return std::filesystem::path(path_).lexically_normal().string();
}

bool FileSystemObject::readFile(std::string& text) {
  if (path_.empty()) return false;
  // Opened without blocking and checked on the open file, so that a pipe
  // or device put in the file's place is never read.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat status {};
  bool read = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  std::string content;
  while (read) {
    char buffer[1 << 16];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      read = false;
    } else {
      content.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (read) text = std::move(content);
  return read;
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
