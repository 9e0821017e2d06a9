/*
 * Hands out matched XML slices as decoded strings. Each public getter first finds a record by
 * index or path, and gets a null pointer when there is none. Shared helpers then turn that record
 * into values or sub-results, with null treated as a query without matches. Sub-results copy their
 * records but share the transcoder, and their slices still point into the caller's buffer.
 * Decoding happens on each read and is not cached.
 */
#include "util/xml/xml_result_set.h"

#include <utility>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "util/utf8_text.h"
#include "util/xml/xerces_platform.h"

namespace kavo::util::xml {
namespace {

constexpr XMLSize_t kBlockSize = 128;

// Character references beyond the 16-bit code points become U+FFFD.
constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Returns null when no transcoder can be made, whether the encoding is unknown or memory ran out.
// Callers decide whether that is an error.
std::shared_ptr<xercesc::XMLTranscoder> makeTranscoder(
    const std::string& encoding) {
  // Has to come first, because fgTransService is set up by the Xerces initialization.
  ensureXercesInitialized();
  xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
  xercesc::XMLTranscoder* transcoder = nullptr;
  try {
    transcoder =
        xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
            encoding.c_str(), code, kBlockSize,
            xercesc::XMLPlatformUtils::fgMemoryManager);
  } catch (const xercesc::OutOfMemoryException&) {
    return nullptr;
  }
  if (code != xercesc::XMLTransService::Ok) {
    delete transcoder;
    return nullptr;
  }
  return std::shared_ptr<xercesc::XMLTranscoder>(transcoder);
}

// Handles ASCII letters alone and so does not depend on the locale.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// True when `text` at `position` starts with `name` (lower case), ignoring
// case; moves `position` past it.
bool consumeName(std::string_view text, std::size_t& position,
                 std::string_view name) {
  // Needs `position` to be at most the size of the text, or the unsigned difference would wrap
  // around. On a mismatch `position` stays put, so the caller can try the next name from the same
  // place.
  if (text.size() - position < name.size()) return false;
  for (std::size_t k = 0; k < name.size(); ++k) {
    if (lower(text[position + k]) != name[k]) return false;
  }
  position += name.size();
  return true;
}

// Decodes the reference whose name starts at `position` (just after "&").
// Returns false when it does not decode.
bool decodeReference(std::string_view slice, std::size_t& position,
                     std::string& out) {
  if (position < slice.size() && slice[position] == '#') {
    ++position;
    bool hex = false;
    // Only a small x introduces hex digits. With "&#X41;" the X ends the digit loop at once, is
    // not a semicolon, and the reference fails.
    if (position < slice.size() && slice[position] == 'x') {
      hex = true;
      ++position;
    }
    uint32_t value = 0;
    bool anyDigit = false;
    for (;;) {
      // A slice that ends before the semicolon does not decode. This check also makes the access
      // to `slice[position]` after the loop valid.
      if (position >= slice.size()) return false;
      const char c = slice[position];
      uint32_t digit;
      if (c >= '0' && c <= '9') {
        digit = static_cast<uint32_t>(c - '0');
      } else if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) {
        if (!hex) return false;
        digit = static_cast<uint32_t>(lower(c) - 'a' + 10);
      } else {
        break;
      }
      // For "&#x41;" the value goes from 4 to 4 * 16 + 1 = 65, the letter A.
      value = value * (hex ? 16u : 10u) + digit;
      anyDigit = true;
      ++position;
    }
    if (slice[position] != ';') return false;
    // Reached for "&#;" and "&#x;", where the semicolon follows without a digit. The value is
    // still 0, so the message names character #0.
    if (!anyDigit) {
      throw XmlResultSet::ParseException(
          "Fehler beim Aufloesen einer XML-Entitaet: Zeichen #" +
          std::to_string(value) + " nicht zulaessig bei ");
    }
    ++position;
    writeCodePoint(out, static_cast<uint16_t>(
                            value > 0xFFFF ? kReplacementCharacter : value));
    return true;
  }
  // The names include the semicolon, so "&amp" without it does not match.
  static constexpr struct {
    std::string_view name;
    char text;
  } kEntities[] = {{"amp;", '&'},
                   {"apos;", '\''},
                   {"gt;", '>'},
                   {"lt;", '<'},
                   {"quot;", '"'}};
  for (const auto& entity : kEntities) {
    if (consumeName(slice, position, entity.name)) {
      out.push_back(entity.text);
      return true;
    }
  }
  return false;
}

}  // namespace

// A default-constructed text has no string. The static empty one lets a reference be returned in
// that case too.
const std::string& XmlSharedText::str() const {
  static const std::string kEmpty;
  return text_ != nullptr ? *text_ : kEmpty;
}

XmlResultSet::ParseException::ParseException(const std::string& message)
    : std::runtime_error(message) {}

XmlResultSet::ParseException::~ParseException() = default;

// The records are kept even when the transcoder is missing, so values can still be read despite
// status 1.
XmlResultSet::XmlResultSet(std::vector<XmlResultNode> records,
                           const std::string& encoding)
    : records_(std::move(records)), transcoder_(makeTranscoder(encoding)) {
  if (transcoder_ == nullptr) {
    status_ = kStatusEncoding;
    message_ =
        "Konnte Transcoder fuer \"" + encoding + "\" nicht initialisieren";
  }
}

XmlResultSet::XmlResultSet(int32_t status, std::string message)
    : message_(std::move(message)), status_(status) {}

// A missing transcoder changes nothing here, so the status and message passed in are the ones
// reported.
XmlResultSet::XmlResultSet(int32_t status, std::string message,
                           std::vector<XmlResultNode> records,
                           const std::string& encoding)
    : records_(std::move(records)),
      message_(std::move(message)),
      status_(status),
      transcoder_(makeTranscoder(encoding)) {}

// The status keeps its default of kStatusOk, so a sub-result reports no error even if the set it
// came from does.
XmlResultSet::XmlResultSet(std::vector<XmlResultNode> records,
                           std::shared_ptr<xercesc::XMLTranscoder> transcoder)
    : records_(std::move(records)), transcoder_(std::move(transcoder)) {}

// Works in one pass and does not look at its own output again: "&amp;lt;" becomes "&lt;", not "<".
std::string XmlResultSet::decode(std::string_view slice) {
  std::string out;
  std::size_t position = 0;
  while (position < slice.size()) {
    const std::size_t amp = slice.find('&', position);
    if (amp == std::string_view::npos) {
      out.append(slice.substr(position));
      break;
    }
    out.append(slice.substr(position, amp - position));
    position = amp + 1;
    // Text already decoded is dropped as well, so a value is either complete or empty.
    if (!decodeReference(slice, position, out)) return std::string();
  }
  return out;
}

const XmlResultNode* XmlResultSet::record(std::size_t index) const {
  return index < records_.size() ? &records_[index] : nullptr;
}

// If two queries have the same path text, the later one can be reached by index only.
const XmlResultNode* XmlResultSet::record(std::string_view path) const {
  for (const XmlResultNode& node : records_) {
    if (node.path == path) return &node;
  }
  return nullptr;
}

std::string XmlResultSet::valueOf(const XmlResultNode* node,
                                  std::string_view path) const {
  if (node == nullptr || node->values.empty()) return std::string();
  try {
    return decode(node->values.front());
  } catch (ParseException& e) {
    // The exception is caught by reference and thrown on with a bare throw, so the caller receives
    // the same object with the path filled in.
    e.setPath(std::string(path));
    throw;
  }
}

std::vector<std::string> XmlResultSet::valuesOf(const XmlResultNode* node) {
  std::vector<std::string> values;
  if (node == nullptr) return values;
  values.reserve(node->values.size());
  for (std::string_view slice : node->values) values.push_back(decode(slice));
  return values;
}

std::vector<XmlResultSet> XmlResultSet::resultsOf(
    const XmlResultNode* node) const {
  std::vector<XmlResultSet> results;
  if (node == nullptr) return results;
  results.reserve(node->matchLists.size());
  for (const auto& list : node->matchLists) {
    results.emplace_back(list, transcoder_);
  }
  return results;
}

// A query without child queries has no match lists, so it also ends in status 5 here, even when it
// has values.
XmlResultSet XmlResultSet::resultOf(const XmlResultNode* node) const {
  if (node == nullptr || node->matchLists.empty()) {
    return XmlResultSet(kStatusNoResults, "No results");
  }
  return XmlResultSet(node->matchLists.front(), transcoder_);
}

bool XmlResultSet::hasValue(std::size_t index) const {
  const XmlResultNode* node = record(index);
  return node != nullptr && !node->values.empty();
}

std::string XmlResultSet::getValue(std::size_t index) const {
  const XmlResultNode* node = record(index);
  // The temporary string lives until the call returns, which is long enough for the view passed to
  // valueOf.
  return valueOf(node, node != nullptr ? node->path.str() : std::string());
}

std::vector<std::string> XmlResultSet::getValues(std::size_t index) const {
  return valuesOf(record(index));
}

std::vector<XmlResultSet> XmlResultSet::getResults(std::size_t index) const {
  return resultsOf(record(index));
}

XmlResultSet XmlResultSet::getResult(std::size_t index) const {
  return resultOf(record(index));
}

// Counts slices without decoding them, so it cannot raise a ParseException.
std::size_t XmlResultSet::getCount(std::size_t index) const {
  const XmlResultNode* node = record(index);
  return node != nullptr ? node->values.size() : 0;
}

bool XmlResultSet::hasValue(std::string_view path) const {
  const XmlResultNode* node = record(path);
  return node != nullptr && !node->values.empty();
}

std::string XmlResultSet::getValue(std::string_view path) const {
  return valueOf(record(path), path);
}

std::vector<std::string> XmlResultSet::getValues(std::string_view path) const {
  return valuesOf(record(path));
}

std::vector<XmlResultSet> XmlResultSet::getResults(
    std::string_view path) const {
  return resultsOf(record(path));
}

XmlResultSet XmlResultSet::getResult(std::string_view path) const {
  return resultOf(record(path));
}

std::size_t XmlResultSet::getCount(std::string_view path) const {
  const XmlResultNode* node = record(path);
  return node != nullptr ? node->values.size() : 0;
}

}  // namespace kavo::util::xml
