#include "util/file_path.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <utility>
#include <vector>

#include "util/kavo_exception.h"

namespace kavo::util {
namespace {

constexpr int32_t kCodeCanonical = 610001053;
constexpr int32_t kCodeConversion = 610001001;
constexpr int32_t kCodeDirectory = 610001014;
// The longest canonical path this platform's path functions accept.
constexpr std::size_t kMaxCanonicalLength = 32767;
// Upper bound for the buffer that receives the executable's name.
constexpr std::size_t kMaxModuleNameBuffer = 0x500000;

std::string errorText(int error) { return std::to_string(error); }

// Offset of the file name: just after the last separator, else 0.
std::size_t fileNameStart(std::string_view path) {
  const std::size_t lastSeparator = path.rfind(FilePath::kSeparator);
  return lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1;
}

// Whether a file name can carry an extension: "." and ".." cannot.
bool mayHaveExtension(std::string_view name) {
  return name != "." && name != "..";
}

// Absolute path with "." and ".." resolved lexically and repeated
// separators collapsed.
std::string normalize(const std::string& absolute) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= absolute.size()) {
    std::size_t end = absolute.find(FilePath::kSeparator, start);
    if (end == std::string::npos) end = absolute.size();
    const std::string part = absolute.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result;
  for (const std::string& part : parts) {
    result.push_back(FilePath::kSeparator);
    result += part;
  }
  return result.empty() ? std::string(1, FilePath::kSeparator) : result;
}

std::string canonical(const FilePath& path) {
  if (path.str().empty()) return FilePath::currentDirectory().str();
  std::string absolute = path.str();
  if (!path.isAbsolute()) {
    absolute =
        FilePath::currentDirectory().str() + FilePath::kSeparator + absolute;
  }
  std::string result = normalize(absolute);
  if (result.size() > kMaxCanonicalLength ||
      path.str().find('\0') != std::string::npos) {
    throw kavo::exception::KavoException(
        kCodeCanonical, "Der Dateipfad von \"" + path.str() +
                            "\" konnte nicht kanonisiert werden");
  }
  return result;
}

// Appends the UTF-16 form of UTF-8 `text`; false on a malformed sequence.
bool utf8ToUtf16(const std::string& text, std::u16string& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    uint32_t point;
    std::size_t extra;
    if (lead < 0x80) {
      point = lead;
      extra = 0;
    } else if ((lead & 0xE0) == 0xC0) {
      point = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      point = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      point = lead & 0x07;
      extra = 3;
    } else {
      return false;
    }
    if (extra > text.size() - i - 1) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      return false;
    }
    if (point >= 0x10000) {
      point -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(point));
    }
    i += extra + 1;
  }
  return true;
}

void appendUtf8(std::string& out, uint32_t point) {
  if (point < 0x80) {
    out.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (point >> 6)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else if (point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  }
}

// stat for a path too long for one system call: the directories on the way
// are opened one after the other, each relative to the one before. Returns
// 0 or the error number.
int statByComponents(const std::string& path, struct stat& info) {
  int directory = ::open(path.front() == FilePath::kSeparator ? "/" : ".",
                         O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return errno;
  std::size_t start = path.find_first_not_of(FilePath::kSeparator);
  if (start == std::string::npos) {
    const int result = ::fstat(directory, &info) == 0 ? 0 : errno;
    ::close(directory);
    return result;
  }
  for (;;) {
    const std::size_t end = path.find(FilePath::kSeparator, start);
    const std::size_t next = end == std::string::npos
                                 ? std::string::npos
                                 : path.find_first_not_of(FilePath::kSeparator,
                                                          end);
    if (next == std::string::npos) {
      // The last component, with any trailing separators.
      const int result =
          ::fstatat(directory, path.c_str() + start, &info, 0) == 0 ? 0 : errno;
      ::close(directory);
      return result;
    }
    const std::string component = path.substr(start, end - start);
    const int opened = ::openat(directory, component.c_str(),
                                O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int error = errno;
    ::close(directory);
    if (opened < 0) return error;
    directory = opened;
    start = next;
  }
}

// The full name of the file mapped at `address` in this process; empty when
// there is none.
FilePath mappedFileName(const void* address) {
  const auto wanted = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    unsigned long long start = 0;
    unsigned long long end = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx", &start, &end) != 2 ||
        wanted < start || wanted >= end) {
      continue;
    }
    // Address range, permissions, offset, device and inode hold no '/'.
    const std::size_t name = line.find(FilePath::kSeparator);
    return name == std::string::npos ? FilePath()
                                     : FilePath(line.substr(name));
  }
  return FilePath();
}

}  // namespace

FilePath::FilePath(std::string text) : path_(std::move(text)) {}

FilePath::FilePath(const char* text) : path_(text != nullptr ? text : "") {}

FilePath::FilePath(int32_t kind) {
  if (kind == kTempDirectory) {
    *this = tempDirectory();
  } else if (kind == kCurrentDirectory) {
    *this = currentDirectory();
  }
}

FilePath& FilePath::assign(const FilePath& other) {
  path_ = other.path_;
  return *this;
}

FilePath& FilePath::operator=(std::string text) {
  path_ = std::move(text);
  return *this;
}

FilePath& FilePath::operator=(const char* text) {
  path_ = text != nullptr ? text : "";
  return *this;
}

void FilePath::setPath(std::string text) { path_ = std::move(text); }

FilePath& FilePath::append(const FilePath& other) {
  path_ += other.path_;
  return *this;
}

FilePath& FilePath::append(const std::string& text) {
  path_ += text;
  return *this;
}

FilePath& FilePath::append(const char* text) {
  if (text != nullptr) path_ += text;
  return *this;
}

FilePath& FilePath::append(char c) {
  path_.push_back(c);
  return *this;
}

FilePath& FilePath::appendComponent(const FilePath& other) {
  return appendComponent(other.path_);
}

FilePath& FilePath::appendComponent(const std::string& text) {
  if (!path_.empty() && !text.empty() && path_.back() != kSeparator &&
      text.front() != kSeparator) {
    path_.push_back(kSeparator);
  }
  path_ += text;
  return *this;
}

FilePath& FilePath::appendComponent(const char* text) {
  return appendComponent(std::string(text != nullptr ? text : ""));
}

FilePath FilePath::operator+(const FilePath& other) const {
  return FilePath(*this).append(other);
}
FilePath FilePath::operator+(const std::string& text) const {
  return FilePath(*this).append(text);
}
FilePath FilePath::operator+(const char* text) const {
  return FilePath(*this).append(text);
}
FilePath FilePath::operator+(char c) const { return FilePath(*this).append(c); }
FilePath FilePath::operator/(const FilePath& other) const {
  return FilePath(*this).appendComponent(other);
}
FilePath FilePath::operator/(const std::string& text) const {
  return FilePath(*this).appendComponent(text);
}
FilePath FilePath::operator/(const char* text) const {
  return FilePath(*this).appendComponent(text);
}

bool FilePath::operator==(const char* text) const {
  return path_ == (text != nullptr ? text : "");
}

void FilePath::split(std::string& directory, std::string& name,
                     std::string& extension) const {
  directory.clear();
  name.clear();
  extension.clear();
  if (path_.empty()) return;

  const std::size_t nameStart = fileNameStart(path_);
  const std::string_view fullName = std::string_view(path_).substr(nameStart);

  std::size_t extensionStart = std::string::npos;
  if (!fullName.empty() && mayHaveExtension(fullName)) {
    const std::size_t dot = fullName.rfind('.');
    if (dot != std::string_view::npos) extensionStart = nameStart + dot;
  }
  if (extensionStart == std::string::npos) {
    name.assign(fullName);
  } else {
    name = path_.substr(nameStart, extensionStart - nameStart);
    extension = path_.substr(extensionStart);
  }

  if (nameStart != 0) {
    // Keep the separator when it is the root.
    directory = path_.substr(0, nameStart == 1 ? 1 : nameStart - 1);
  }
  if (path_.back() == kSeparator &&
      (directory.empty() || directory.back() != kSeparator)) {
    name = ".";
  }
}

FilePath FilePath::extension() const {
  std::string directory, name, ext;
  split(directory, name, ext);
  return FilePath(ext);
}

FilePath FilePath::stem() const {
  std::string directory, name, ext;
  split(directory, name, ext);
  return FilePath(name);
}

FilePath FilePath::fileName() const {
  std::string directory, name, ext;
  split(directory, name, ext);
  return FilePath(name + ext);
}

FilePath FilePath::parent() const {
  std::string text = path_;
  if (!text.empty() && text.back() == kSeparator) text.push_back('.');
  const std::size_t separator = text.rfind(kSeparator);
  if (separator == std::string::npos) return FilePath();
  // The only root here is a leading separator.
  if (separator == 0) return FilePath(text.substr(0, 1));
  return FilePath(text.substr(0, separator));
}

FilePath& FilePath::replaceExtension(std::string_view extension) {
  std::string ext(extension);
  if (!ext.empty() && ext.front() != '.') ext.insert(ext.begin(), '.');
  const std::size_t nameStart = fileNameStart(path_);
  const std::size_t dot = path_.rfind('.');
  if (dot != std::string::npos && dot >= nameStart &&
      mayHaveExtension(std::string_view(path_).substr(nameStart))) {
    path_.replace(dot, std::string::npos, ext);
  } else {
    path_ += ext;
  }
  return *this;
}

bool FilePath::isAbsolute() const {
  return !path_.empty() && path_.front() == kSeparator;
}

int FilePath::getFileStatus(const FilePath& path) {
  if (path.str().empty() || path.str().find('\0') != std::string::npos) {
    return kStatusNone;
  }
  struct stat info;
  int error = ::stat(path.c_str(), &info) == 0 ? 0 : errno;
  if (error == ENAMETOOLONG && path.str().size() >= PATH_MAX) {
    error = statByComponents(path.str(), info);
  }
  if (error == 0) {
    return S_ISDIR(info.st_mode) ? kStatusDirectory : kStatusFile;
  }
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
      return kStatusNone;
    default:
      throw kavo::exception::KavoException(
          kCodeCanonical, "Die Dateiattribute von " + path.str() +
                              " konnten nicht gelesen werden, "
                              "Systemfehlercode " +
                              errorText(error));
  }
}

bool FilePath::exists(const FilePath& path) {
  return getFileStatus(path) != kStatusNone;
}

FilePath FilePath::currentDirectory() {
  std::vector<char> buffer(256);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      return FilePath(buffer.data());
    }
    const int error = errno;
    if (error != ERANGE) {
      throw kavo::exception::KavoException(
          kCodeDirectory,
          "Konnte das aktuelle Arbeitsverzeichnis nicht ermitteln, "
          "Systemfehlercode " +
              errorText(error));
    }
    buffer.resize(buffer.size() * 2);
  }
}

FilePath FilePath::tempDirectory() {
  const char* variable = std::getenv("TMPDIR");
  std::string directory =
      variable != nullptr && *variable != '\0' ? variable : "/tmp";
  if (directory.back() != kSeparator) directory.push_back(kSeparator);
  return FilePath(std::move(directory));
}

FilePath FilePath::processFilePath() {
  std::vector<char> buffer(260);
  for (;;) {
    const ssize_t length =
        ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return FilePath();
    if (static_cast<std::size_t>(length) < buffer.size()) {
      return FilePath(std::string(buffer.data(), length));
    }
    if (buffer.size() >= kMaxModuleNameBuffer) return FilePath();
    buffer.resize(buffer.size() * 2);
  }
}

FilePath FilePath::moduleFilePath(const void* address) {
  if (address == nullptr) {
    address = reinterpret_cast<const void*>(&FilePath::moduleFilePath);
  }
  Dl_info info;
  if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
    return FilePath();
  }
  FilePath name(info.dli_fname);
  if (name.isAbsolute()) return name;
  // The loader names the main program by argv[0] and a module by the name
  // it was opened with, either of which may be relative; the kernel's map
  // of the process holds the full name of every mapped file.
  return mappedFileName(address);
}

FilePath FilePath::moduleDirectory(const void* address) {
  return moduleFilePath(address).parent();
}

std::u16string FilePath::toWidePath(const FilePath& path) {
  const std::string full = canonical(path);
  std::u16string wide;
  if (!utf8ToUtf16(full, wide)) {
    throw kavo::exception::KavoException(
        kCodeConversion, "Fehler bei der Pfadkonvertierung von " + path.str() +
                             " nach UTF-16, Systemfehlercode " +
                             errorText(EILSEQ));
  }
  return wide;
}

FilePath FilePath::fromWidePath(const char16_t* text) {
  if (text == nullptr) return FilePath();
  std::string out;
  for (std::size_t i = 0; text[i] != 0; ++i) {
    uint32_t point = text[i];
    if (point >= 0xD800 && point <= 0xDBFF && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      point = 0x10000 + ((point - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (point >= 0xD800 && point <= 0xDFFF) {
      throw kavo::exception::KavoException(
          kCodeDirectory,
          "Unicode-Pfad enthaelt Zeichen, die in der FileAPI-Codepage nicht "
          "vorhanden sind");
    }
    appendUtf8(out, point);
  }
  return FilePath(std::move(out));
}

std::ostream& operator<<(std::ostream& out, const FilePath& path) {
  return out << path.str();
}

std::string safeFileNamePart(std::string text) {
  for (char& c : text) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                         c == '-';
    if (!allowed) c = '_';
  }
  return text;
}

}  // namespace kavo::util
