#ifndef KAVO_PLATFORM_API_FACILITIES_H_
#define KAVO_PLATFORM_API_FACILITIES_H_

#include <cstdint>
#include <string>

namespace kavo::plugin2 {

// Host settings. Setting names are handed over exactly as the caller stores
// them. Each query returns kFound and writes `value` when the setting
// exists; any other result leaves `value` untouched. The host owns the
// object.
class HostSettings {
 public:
  // Results of the queries: kMissing when there is no such setting,
  // kMalformed when its text does not read as the asked type.
  enum Result : int32_t { kFound = 0, kMissing = 1, kMalformed = 2 };

  virtual ~HostSettings() = default;
  virtual int32_t getTextSetting(const std::string& name,
                                 std::string& value) = 0;
  virtual int32_t getIntSetting(const std::string& name, int32_t& value) = 0;
  virtual int32_t getBoolSetting(const std::string& name, bool& value) = 0;
};

// Access modes of IFileSystemObject::testAccess.
enum FileAccessMode : int32_t {
  kAccessExists = 0,
  kAccessWritable = 2,
};

// One file of the host's file system, named by setPath. The caller owns and
// deletes the object.
class IFileSystemObject {
 public:
  virtual ~IFileSystemObject() = default;
  virtual void setPath(const std::string& path) = 0;
  // The path as set, in normal form.
  virtual std::string getPath() const = 0;
  // Creates the file; false when it exists already or cannot be created.
  virtual bool createFile() = 0;
  // Removes the file; `flags` is 0 for a plain removal.
  virtual void removeFile(int32_t flags) = 0;
  // Whether the file exists (kAccessExists) or is writable (kAccessWritable).
  virtual bool testAccess(int32_t mode) = 0;
  // Replaces `text` with the content of the file; false (text unspecified)
  // when the path names no regular file or it cannot be read.
  virtual bool readFile(std::string& text) = 0;
};

// Kinds of progress reports.
enum ProgressKind : int32_t {
  kProgressReadingXml = 10,
  kProgressWritingNds = 20,
  kProgressDataBlocks = 30,
};

// Progress display of the host. The caller owns and deletes the object.
class IProgress {
 public:
  virtual ~IProgress() = default;
  virtual void report(int32_t kind, int32_t current, int32_t total) = 0;
};

// Checks the bytes of a public key. The caller owns and deletes the object.
class IPublicKeyChecker {
 public:
  virtual ~IPublicKeyChecker() = default;
  // 0 when `key` holds a valid public key, else a non-zero code.
  virtual int32_t checkKey(const std::string& key) = 0;
};

// Producer data of the host: select a producer by its key, then ask for its
// properties. The caller owns and deletes the object.
class IHersteller {
 public:
  virtual ~IHersteller() = default;
  virtual void select(const std::string& key) = 0;
  // Property of the selected producer; false when none is selected.
  virtual bool hasProperty(int32_t property) = 0;
};

// Log levels of IHostLogger::log.
enum LogLevel : int32_t {
  kLogTrace = 0,
  kLogDetail = 1,
  kLogInfo = 2,
  kLogWarning = 3,
  kLogError = 4,
};

// Logger of the host. `text` is UTF-8 without a trailing line break. The host
// owns the object.
class IHostLogger {
 public:
  virtual ~IHostLogger() = default;
  virtual void log(int32_t level, const std::string& text) = 0;
};

}  // namespace kavo::plugin2

#endif  // KAVO_PLATFORM_API_FACILITIES_H_
