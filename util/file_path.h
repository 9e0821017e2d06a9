#ifndef KAVO_UTIL_FILE_PATH_H_
#define KAVO_UTIL_FILE_PATH_H_

// File paths of this platform as a value type: one byte string with '/' as
// separator, compared byte for byte, copied by value. A backslash is an
// ordinary byte of a file name here. Operating-system failures that the
// operations below do not expect are raised as
// kavo::exception::KavoException with a German message that ends in the
// system error code.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace kavo::util {

class FilePath {
 public:
  static constexpr char kSeparator = '/';

  // Kinds for the FilePath(kind) constructor.
  static constexpr int32_t kTempDirectory = 0;
  static constexpr int32_t kCurrentDirectory = 1;

  // getFileStatus results.
  static constexpr int kStatusNone = 0;
  static constexpr int kStatusFile = 2;
  static constexpr int kStatusDirectory = 3;

  FilePath() = default;
  FilePath(std::string text);
  // A null C string counts as the empty text.
  FilePath(const char* text);
  // kTempDirectory, kCurrentDirectory; any other kind gives an empty path.
  explicit FilePath(int32_t kind);
  FilePath(const FilePath&) = default;
  FilePath& operator=(const FilePath&) = default;

  FilePath& assign(const FilePath& other);
  FilePath& operator=(std::string text);
  FilePath& operator=(const char* text);
  void setPath(std::string text);

  const std::string& str() const { return path_; }
  const char* c_str() const { return path_.c_str(); }

  // Appends without adding a separator.
  FilePath& append(const FilePath& other);
  FilePath& append(const std::string& text);
  FilePath& append(const char* text);
  FilePath& append(char c);

  // Appends with one separator between two non-empty texts, unless the left
  // ends with one or the right starts with one.
  FilePath& appendComponent(const FilePath& other);
  FilePath& appendComponent(const std::string& text);
  FilePath& appendComponent(const char* text);

  FilePath operator+(const FilePath& other) const;
  FilePath operator+(const std::string& text) const;
  FilePath operator+(const char* text) const;
  FilePath operator+(char c) const;
  FilePath operator/(const FilePath& other) const;
  FilePath operator/(const std::string& text) const;
  FilePath operator/(const char* text) const;

  bool operator==(const FilePath& other) const { return path_ == other.path_; }
  bool operator==(const char* text) const;
  bool operator!=(const FilePath& other) const { return !(*this == other); }
  bool operator!=(const char* text) const { return !(*this == text); }

  // Directory, name without extension and extension ('.' included). The
  // directory keeps a leading root separator ("/x" gives "/"); a path that
  // ends in a separator has the name "."; the names "." and ".." have no
  // extension, and ".profile" is all extension.
  void split(std::string& directory, std::string& name,
             std::string& extension) const;
  FilePath extension() const;
  FilePath stem() const;
  FilePath fileName() const;

  // Copy without the last component; never cuts into the root separator.
  FilePath parent() const;

  // Replaces the extension of the file name, or appends one; a non-empty
  // `extension` without a leading '.' gets one.
  FilePath& replaceExtension(std::string_view extension);

  bool isAbsolute() const;

  // kStatusNone when nothing is there (or the path cannot name anything),
  // kStatusFile, kStatusDirectory; other failures raise 610001053. A path
  // longer than the system accepts in one call is followed directory by
  // directory.
  static int getFileStatus(const FilePath& path);
  static bool exists(const FilePath& path);

  // Raises 610001014 when the directory cannot be determined.
  static FilePath currentDirectory();
  // TMPDIR, else "/tmp", always with a trailing separator.
  static FilePath tempDirectory();
  // The running executable; empty when it cannot be determined.
  static FilePath processFilePath();
  // The absolute file name of the loaded module holding `address` (this
  // library when null); empty when it cannot be determined.
  static FilePath moduleFilePath(const void* address = nullptr);
  static FilePath moduleDirectory(const void* address = nullptr);

  // The absolute, lexically normalised form of `path` (relative paths are
  // taken from the current directory; the file need not exist) in UTF-16.
  // Raises 610001053 when the path cannot be made canonical and 610001001
  // when it is not valid UTF-8.
  static std::u16string toWidePath(const FilePath& path);
  // UTF-16 to a path; null gives an empty path. Raises 610001014 for an
  // unpaired surrogate.
  static FilePath fromWidePath(const char16_t* text);

 private:
  std::string path_;
};

std::ostream& operator<<(std::ostream& out, const FilePath& path);

// `text` with every character outside [A-Za-z0-9._-] turned into "_", so
// that it can stand in a file name without naming another folder.
std::string safeFileNamePart(std::string text);

}  // namespace kavo::util

#endif  // KAVO_UTIL_FILE_PATH_H_
