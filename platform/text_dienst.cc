#include "platform/text_dienst.h"

#include <charconv>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace kavo::host {
namespace {

std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool parseCode(std::string_view text, int32_t& code) {
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), code);
  return !text.empty() && error == std::errc() &&
         end == text.data() + text.size();
}

}  // namespace

MessageTexts MessageTexts::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read message texts file " + path);
  MessageTexts texts;
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    const std::string_view text = trimBlanks(line);
    if (text.empty() || text.front() == '#') continue;
    const auto eq = text.find('=');
    int32_t code = 0;
    if (eq == std::string_view::npos ||
        !parseCode(trimBlanks(text.substr(0, eq)), code)) {
      throw std::runtime_error("message texts file " + path + " line " +
                               std::to_string(lineNumber) +
                               ": expected code=text");
    }
    texts.add(code, std::string(trimBlanks(text.substr(eq + 1))));
  }
  if (in.bad()) {
    throw std::runtime_error("cannot read message texts file " + path);
  }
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
