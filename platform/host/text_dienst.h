#ifndef KAVO_PLATFORM_HOST_TEXT_DIENST_H_
#define KAVO_PLATFORM_HOST_TEXT_DIENST_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/api/host_factory.h"
#include "platform/api/processing_services.h"

namespace kavo::host {

// Message texts by code. Immutable once loaded.
class KAVO_HOST_EXPORT MessageTexts {
 public:
  MessageTexts() = default;

  // Reads "code=text" lines; blank lines and lines starting with '#' are
  // skipped, blanks around code and text are dropped. Throws
  // std::runtime_error naming the file and line when the file cannot be read
  // or a line has no '=' or a code that is no decimal 32-bit integer.
  static MessageTexts load(const std::string& path);

  void add(int32_t code, std::string text);
  // The text of `code`, null when there is none.
  const std::string* find(int32_t code) const;

 private:
  std::map<int32_t, std::string> texts_;
};

// The text service of one process call over shared message texts: the text
// of a known code, else "Meldung <code>".
class KAVO_HOST_EXPORT StandInTextDienst : public plugin2::TextDienst {
 public:
  explicit StandInTextDienst(std::shared_ptr<const MessageTexts> texts);

  std::string getText(int32_t code) override;

 private:
  std::shared_ptr<const MessageTexts> texts_;
};

}  // namespace kavo::host

#endif  // KAVO_PLATFORM_HOST_TEXT_DIENST_H_
