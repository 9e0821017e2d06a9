#include "platform/host/text_dienst.h"

#include "platform/host/assignment_file.h"

#include <string_view>
#include <utility>

namespace kavo::host {

MessageTexts MessageTexts::load(const std::string& path) {
  MessageTexts texts;
  readAssignmentFile(path, "message texts", "code=text",
                     [&texts](std::string_view code, std::string_view text) {
                       int32_t number = 0;
                       if (!parseInt32(code, number)) return false;
                       texts.add(number, std::string(text));
                       return true;
                     });
  return texts;
}

void MessageTexts::add(int32_t code, std::string text) {
  texts_[code] = std::move(text);
}

const std::string* MessageTexts::find(int32_t code) const {
  const auto it = texts_.find(code);
  return it == texts_.end() ? nullptr : &it->second;
}

StandInTextDienst::StandInTextDienst(std::shared_ptr<const MessageTexts> texts)
    : texts_(std::move(texts)) {}

std::string StandInTextDienst::getText(int32_t code) {
  if (texts_) {
    if (const std::string* text = texts_->find(code)) return *text;
  }
  return "Meldung " + std::to_string(code);
}

}  // namespace kavo::host
