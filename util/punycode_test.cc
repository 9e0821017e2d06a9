#include "util/punycode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace kavo::util::utf8str {
namespace {

std::string times(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

TEST(PunycodeTest, CodecMatchesKnownEncodings) {
  const struct {
    const char* unicode;
    const char* punycode;
  } cases[] = {
      {"m\xC3\xBCller", "mller-kva"},
      {"M\xC3\xBCnchen", "Mnchen-3ya"},
      {"abc", "abc-"},
      {"\xC3\xA4\xC3\xB6\xC3\xBC", "4ca0bs"},
      // Chinese (simplified), from the Bootstring examples.
      {"\xE4\xBB\x96\xE4\xBB\xAC\xE4\xB8\xBA\xE4\xBB\x80\xE4\xB9\x88\xE4\xB8"
       "\x8D\xE8\xAF\xB4\xE4\xB8\xAD\xE6\x96\x87",
       "ihqwcrb4cv8a8dqg056pqjye"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.punycode);
    EXPECT_EQ(punycodeEncode(c.unicode), c.punycode);
    EXPECT_EQ(punycodeDecode(c.punycode), c.unicode);
  }
  EXPECT_EQ(punycodeDecode("MLLER-KVA"), "M\xC3\xBCLLER") << "upper digits";
}

TEST(PunycodeTest, DecodeErrors) {
  const struct {
    const char* input;
    const char* message;
  } cases[] = {
      {"m\xC3\xBC-kva",
       "Punycode decoding: Non-basic code points in source string"},
      {"ab!c", "Punycode decoding: Invalid source string"},
      {"mller-kv", "Punycode decoding: Invalid source string"},  // ends inside
      {"mller-99999999999", "Punycode decoding: Overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_THAT([&] { punycodeDecode(c.input); },
                ::testing::ThrowsMessage<PunycodeException>(
                    ::testing::StrEq(c.message)));
  }
}

struct EmailCase {
  const char* name;
  std::string address;
  std::string result;
  bool ok;
};

class EmailToUnicodeTest : public testing::TestWithParam<EmailCase> {};

TEST_P(EmailToUnicodeTest, Converts) {
  const EmailCase& c = GetParam();
  std::string result = "stale";
  EXPECT_EQ(emailToUnicode(c.address, result), c.ok);
  EXPECT_EQ(result, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmailToUnicodeTest,
    testing::Values(
        EmailCase{"AceLabel", "Hans.X@xn--mller-kva.de",
                  "Hans.X@m\xC3\xBCller.de", true},
        EmailCase{"NoAceLabel", "a@example.de", "a@example.de", true},
        EmailCase{"Empty", "", "", true},
        EmailCase{"BadDigit", "a@xn--ab!c.de", "a@xn--ab!c.de", false},
        EmailCase{"UpperCasePrefixNotRecognised", "a@XN--MLLER-KVA.de",
                  "a@XN--MLLER-KVA.de", true},
        EmailCase{"NoAtIsAllDomain", "xn--mller-kva.de", "m\xC3\xBCller.de",
                  true},
        EmailCase{"EndsInAt", "a@", "a@", true},
        EmailCase{"LastAtSplits", "a@b@xn--mller-kva", "a@b@m\xC3\xBCller",
                  true},
        EmailCase{"EmptyLabelKept", "a@xn--mller-kva..de",
                  "a@m\xC3\xBCller..de", true},
        EmailCase{"InvalidUtf8Result", "a\xFF@de", "a\xFF@de", false}),
    [](const auto& info) { return std::string(info.param.name); });

class EmailToAsciiTest : public testing::TestWithParam<EmailCase> {};

TEST_P(EmailToAsciiTest, Converts) {
  const EmailCase& c = GetParam();
  std::string result = "stale";
  EXPECT_EQ(emailToAscii(c.address, result), c.ok);
  EXPECT_EQ(result, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmailToAsciiTest,
    testing::Values(
        EmailCase{"LowerCasedBeforeEncoding", "Hans@M\xC3\xBCller.de",
                  "Hans@xn--mller-kva.de", true},
        EmailCase{"AsciiUnchanged", "a@Example.de", "a@Example.de", true},
        EmailCase{"InvalidUtf8", "a@\xC3", "", false},
        EmailCase{"NonBasicLocalPartKept", "\xC3\xA4@de", "\xC3\xA4@de", true},
        // Domain labels are limited to 63 octets, before encoding.
        EmailCase{"NonBasicLabelOf63Octets",
                  "a@a" + times("\xC3\xA4", 31) + ".de",
                  "a@xn--a-0faaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.de", true},
        EmailCase{"NonBasicLabelOf64Octets",
                  "a@" + times("\xC3\xA4", 32) + ".de", "", false},
        EmailCase{"AsciiLabelOf63Octets", "a@" + times("b", 63) + ".de",
                  "a@" + times("b", 63) + ".de", true},
        EmailCase{"AsciiLastLabelOf64Octets", "a@de." + times("b", 64), "",
                  false},
        EmailCase{"NoAtLabelOf64Octets", times("b", 64), "", false},
        EmailCase{"LongLocalPartKept", times("b", 100) + "@de",
                  times("b", 100) + "@de", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PunycodeTest, RoundTripOfEncodedLabels) {
  for (const char* label : {"b\xC3\xBC\x63her", "\xE2\x82\xAC", "a-b-\xC3\xA4",
                            "\xC3\xA4\xC3\xA4"}) {
    SCOPED_TRACE(label);
    const std::string ascii = encodeLabel(label);
    EXPECT_EQ(ascii.substr(0, 4), "xn--");
    EXPECT_EQ(decodeLabel(ascii), label);
  }
}

}  // namespace
}  // namespace kavo::util::utf8str
