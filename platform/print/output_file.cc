#include "platform/print/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace kavo::host::print {
namespace {

bool isAllowed(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

}  // namespace

std::string safeFileName(std::string_view configured) {
  const std::size_t slash = configured.find_last_of("/\\");
  if (slash != std::string_view::npos) configured.remove_prefix(slash + 1);
  std::string name;
  for (std::size_t i = 0; i < configured.size(); ++i) {
    const auto c = static_cast<unsigned char>(configured[i]);
    if (isAllowed(c)) {
      name += static_cast<char>(c);
      continue;
    }
    name += '_';
    // One "_" per character: the continuation bytes of a UTF-8 sequence
    // go with its first byte.
    if (c >= 0xC0) {
      while (i + 1 < configured.size() &&
             (static_cast<unsigned char>(configured[i + 1]) & 0xC0) == 0x80) {
        ++i;
      }
    }
  }
  if (name == "." || name == "..") return {};
  return name;
}

bool writeFileInside(const std::filesystem::path& directory,
                     const std::string& name, const std::string& bytes,
                     std::string& error) {
  if (name.empty() || safeFileName(name) != name) {
    error = "unzulaessiger Dateiname";
    return false;
  }
  const std::string target = (directory / name).string();
  std::string pattern = (directory / ("." + name + ".XXXXXX")).string();
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = std::string("Datei kann nicht angelegt werden: ") +
            std::strerror(errno);
    return false;
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool complete = written == bytes.size() && ::fchmod(fd, 0644) == 0;
  const bool closed = ::close(fd) == 0;
  if (!complete || !closed || std::rename(temp.data(), target.c_str()) != 0) {
    error = std::string("Datei kann nicht geschrieben werden: ") +
            std::strerror(errno);
    ::unlink(temp.data());
    return false;
  }
  return true;
}

}  // namespace kavo::host::print
