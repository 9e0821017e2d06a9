#include "util/base64.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kavo::util {
namespace {

struct DecodeCase {
  const char* name;
  std::string text;
  std::string bytes;
};

class Base64DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(Base64DecodeTest, DecodesBothForms) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(base64Decode(c.text), c.bytes);

  std::vector<unsigned char> buffer(c.text.size() / 4 * 3 + 3, 0xEE);
  const std::size_t count =
      base64DecodeInto(buffer.data(), c.text.data(), c.text.size());
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + count), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Base64DecodeTest,
    testing::Values(
        DecodeCase{"ThreeBytes", "TWFu", "Man"},
        DecodeCase{"OnePad", "TWE=", "Ma"}, DecodeCase{"TwoPads", "TQ==", "M"},
        DecodeCase{"Empty", "", ""}, DecodeCase{"OnlyLineBreaks", "\r\n\n", ""},
        DecodeCase{"LineBreaksAnywhere", "TW\r\nFu\nTQ\r==", "ManM"},
        DecodeCase{"ZeroBytes", "AAAA", std::string(3, '\0')},
        DecodeCase{"OutsideAlphabetActsAsSlash", "TW*u", base64Decode("TW/u")},
        DecodeCase{"HighByteActsAsSlash", "TW\xC3u", base64Decode("TW/u")},
        DecodeCase{"PadInDataPositionActsAsZero", "T=Fu",
                   base64Decode("TAFu")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Base64Test, LongTextWithCrLfEveryLineDecodesLikeUnbroken) {
  std::string plain;
  for (int i = 0; i < 300; ++i) plain += "QUJD";
  std::string broken;
  for (std::size_t i = 0; i < plain.size(); i += 76) {
    broken += plain.substr(i, 76) + "\r\n";
  }
  EXPECT_EQ(base64Decode(broken), base64Decode(plain));
  EXPECT_EQ(base64Decode(plain).size(), 900u);
}

TEST(Base64Test, PaddedGroupInTheMiddleKeepsItsFillerBytes) {
  // Every group yields three bytes; the result is cut to the sum of the
  // group counts.
  EXPECT_EQ(base64Decode("TQ==TWFu"), std::string("M\0\0M", 4));
}

TEST(Base64Test, LengthNotMultipleOfFourThrows) {
  for (const char* text : {"TWF", "TWFuT", "T", "TW\r\nF"}) {
    SCOPED_TRACE(text);
    EXPECT_THAT([&] { base64Decode(text); },
                ::testing::ThrowsMessage<std::runtime_error>(::testing::StrEq(
                    "Invalid source, size is not a multiple of 4")));
    unsigned char buffer[16] = {0xEE};
    const std::string source(text);
    EXPECT_THAT([&] { base64DecodeInto(buffer, source.data(), source.size()); },
                ::testing::Throws<std::runtime_error>());
    EXPECT_EQ(buffer[0], 0xEE) << "buffer written before the length check";
  }
}

TEST(Base64Test, NullPointersAreInvalidParameters) {
  unsigned char buffer[4];
  EXPECT_THAT([&] { base64DecodeInto(nullptr, "TWFu", 4); },
              ::testing::ThrowsMessage<std::runtime_error>(
                  ::testing::StrEq("Invalid parameter")));
  EXPECT_THAT([&] { base64DecodeInto(buffer, nullptr, 0); },
              ::testing::Throws<std::runtime_error>());
}

TEST(Base64Test, DecodedSize) {
  EXPECT_EQ(base64DecodedSize(0), 0u);
  EXPECT_EQ(base64DecodedSize(8), 6u);
  EXPECT_THAT([&] { base64DecodedSize(7); },
              ::testing::Throws<std::runtime_error>());
}

}  // namespace
}  // namespace kavo::util
