#include "util/punycode.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "util/string_utils.h"
#include "util/utf8_text.h"

namespace kavo::util::utf8str {
namespace {

constexpr uint32_t kBase = 36;
constexpr uint32_t kTMin = 1;
constexpr uint32_t kTMax = 26;
constexpr uint32_t kSkew = 38;
constexpr uint32_t kDamp = 700;
constexpr uint32_t kInitialBias = 72;
constexpr uint32_t kInitialN = 128;
constexpr char kDelimiter = '-';
constexpr uint32_t kMaxInt = std::numeric_limits<uint32_t>::max();
constexpr std::string_view kAcePrefix = "xn--";
// Longest label of a domain name, in octets. Encoding takes time quadratic
// in the label's length, so longer labels are refused before it.
constexpr std::size_t kMaxLabelOctets = 63;

uint32_t adapt(uint32_t delta, uint32_t numPoints, bool first) {
  delta = first ? delta / kDamp : delta / 2;
  delta += delta / numPoints;
  uint32_t k = 0;
  while (delta > ((kBase - kTMin) * kTMax) / 2) {
    delta /= kBase - kTMin;
    k += kBase;
  }
  return k + (kBase - kTMin + 1) * delta / (delta + kSkew);
}

// The digit value of `c`, or kBase when it is no digit.
uint32_t digitValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0' + 26;
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  return kBase;
}

char digitChar(uint32_t digit) {
  return static_cast<char>(digit < 26 ? 'a' + digit : '0' + (digit - 26));
}

uint32_t threshold(uint32_t k, uint32_t bias) {
  if (k <= bias) return kTMin;
  if (k >= bias + kTMax) return kTMax;
  return k - bias;
}

std::vector<uint16_t> toCodePoints(std::string_view text) {
  std::vector<uint16_t> points;
  std::size_t position = 0;
  while (position < text.size()) {
    points.push_back(decodeCodePoint(position, text));
  }
  return points;
}

// Whether a domain label of `address` (split as by convertEmailDomain) is
// longer than a domain name allows.
bool hasOverlongLabel(std::string_view address) {
  // Without '@', npos + 1 is 0: the whole text is the domain.
  const std::string_view domain = address.substr(address.rfind('@') + 1);
  for (const std::string& label : split(domain, ".")) {
    if (label.size() > kMaxLabelOctets) return true;
  }
  return false;
}

}  // namespace

PunycodeException::PunycodeException(const std::string& message)
    : std::runtime_error(message) {}

PunycodeException::~PunycodeException() = default;

std::string punycodeDecode(std::string_view input) {
  std::vector<uint32_t> output;
  std::size_t in = 0;
  const std::size_t delimiter = input.rfind(kDelimiter);
  if (delimiter != std::string_view::npos) {
    for (std::size_t j = 0; j < delimiter; ++j) {
      const auto c = static_cast<unsigned char>(input[j]);
      if (c >= 0x80) {
        throw PunycodeException(
            "Punycode decoding: Non-basic code points in source string");
      }
      output.push_back(c);
    }
    in = delimiter + 1;
  }

  uint32_t n = kInitialN;
  uint32_t i = 0;
  uint32_t bias = kInitialBias;
  while (in < input.size()) {
    const uint32_t oldi = i;
    uint32_t w = 1;
    for (uint32_t k = kBase;; k += kBase) {
      if (in >= input.size()) {
        throw PunycodeException("Punycode decoding: Invalid source string");
      }
      const uint32_t digit =
          digitValue(static_cast<unsigned char>(input[in++]));
      if (digit >= kBase) {
        throw PunycodeException("Punycode decoding: Invalid source string");
      }
      if (digit > (kMaxInt - i) / w) {
        throw PunycodeException("Punycode decoding: Overflow");
      }
      i += digit * w;
      const uint32_t t = threshold(k, bias);
      if (digit < t) break;
      if (w > kMaxInt / (kBase - t)) {
        throw PunycodeException("Punycode decoding: Overflow");
      }
      w *= kBase - t;
    }
    const auto count = static_cast<uint32_t>(output.size() + 1);
    bias = adapt(i - oldi, count, oldi == 0);
    if (i / count > kMaxInt - n) {
      throw PunycodeException("Punycode decoding: Overflow");
    }
    n += i / count;
    i %= count;
    output.insert(output.begin() + i, n);
    ++i;
  }

  std::string result;
  for (uint32_t point : output) {
    writeCodePoint(result, static_cast<uint16_t>(point));
  }
  return result;
}

std::string punycodeEncode(std::string_view input) {
  const std::vector<uint16_t> points = toCodePoints(input);
  std::string output;
  for (uint16_t point : points) {
    if (point < 0x80) output.push_back(static_cast<char>(point));
  }
  const auto basic = static_cast<uint32_t>(output.size());
  if (basic > 0) output.push_back(kDelimiter);

  uint32_t n = kInitialN;
  uint32_t delta = 0;
  uint32_t bias = kInitialBias;
  uint32_t handled = basic;
  while (handled < points.size()) {
    uint32_t m = kMaxInt;
    for (uint16_t point : points) {
      if (point >= n && point < m) m = point;
    }
    if (m - n > (kMaxInt - delta) / (handled + 1)) {
      throw PunycodeException("Punycode encoding: Overflow");
    }
    delta += (m - n) * (handled + 1);
    n = m;
    for (uint16_t point : points) {
      if (point < n) {
        if (++delta == 0) {
          throw PunycodeException("Punycode encoding: Overflow");
        }
      }
      if (point == n) {
        uint32_t q = delta;
        for (uint32_t k = kBase;; k += kBase) {
          const uint32_t t = threshold(k, bias);
          if (q < t) break;
          output.push_back(digitChar(t + (q - t) % (kBase - t)));
          q = (q - t) / (kBase - t);
        }
        output.push_back(digitChar(q));
        bias = adapt(delta, handled + 1, handled == basic);
        delta = 0;
        ++handled;
      }
    }
    ++delta;
    ++n;
  }
  return output;
}

std::string convertEmailDomain(
    std::string_view address,
    const std::function<std::string(std::string_view)>& convert) {
  const std::size_t at = address.rfind('@');
  std::string result;
  std::string_view domain = address;
  if (at != std::string_view::npos) {
    result.assign(address.substr(0, at + 1));
    domain = address.substr(at + 1);
  }
  const std::vector<std::string> labels = split(domain, ".");
  for (std::size_t j = 0; j < labels.size(); ++j) {
    if (j > 0) result.push_back('.');
    result += convert(labels[j]);
  }
  return result;
}

std::string decodeLabel(std::string_view label) {
  if (label.substr(0, kAcePrefix.size()) != kAcePrefix) {
    return std::string(label);
  }
  return punycodeDecode(label.substr(kAcePrefix.size()));
}

std::string encodeLabel(std::string_view label) {
  bool nonBasic = false;
  for (char c : label) {
    if (static_cast<unsigned char>(c) >= 0x80) nonBasic = true;
  }
  if (!nonBasic) return std::string(label);
  return std::string(kAcePrefix) + punycodeEncode(toLower(label));
}

bool emailToUnicode(std::string_view address, std::string& result) {
  std::string converted;
  try {
    converted = convertEmailDomain(address, decodeLabel);
  } catch (const PunycodeException&) {
    result.assign(address);
    return false;
  }
  if (!isValidUtf8(converted)) {
    result.assign(address);
    return false;
  }
  result = std::move(converted);
  return true;
}

bool emailToAscii(std::string_view address, std::string& result) {
  if (!isValidUtf8(address) || hasOverlongLabel(address)) {
    result.clear();
    return false;
  }
  try {
    result = convertEmailDomain(address, encodeLabel);
  } catch (const PunycodeException&) {
    result.clear();
    return false;
  }
  return true;
}

}  // namespace kavo::util::utf8str
