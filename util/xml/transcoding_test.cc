/*
 * Tests both directions of the conversion with a UTF-8 transcoder, and the error modes with a
 * US-ASCII one, which makes failures easy to provoke.
 */
#include "util/xml/transcoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <xercesc/util/UTFDataFormatException.hpp>

namespace kavo::util::xml {
namespace {

class TranscodingTest : public testing::Test {
 protected:
  // Built anew for each test; its constructor also initialises the parser platform before the test
  // body runs.
  TranscoderHolder holder_;
};

TEST_F(TranscodingTest, RoundTrip) {
  ASSERT_TRUE(holder_);
  // Sequences of one, two, three and four bytes. The last becomes a surrogate pair, so the wide
  // text has 6 units, and the length 3 used below ends just before that pair.
  const std::string text = "A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80z";
  const XercesString wide = transcodeFromUtf8(text, holder_);
  EXPECT_EQ(transcodeToUtf8(wide.get(), holder_, kTranscodeThrow), text);
  EXPECT_EQ(transcodeToUtf8(wide.get(), 3, holder_, kTranscodeThrow),
            "A\xC3\xA4\xE2\x82\xAC");
  EXPECT_EQ(transcodeToUtf8(wide.get(), kUpToTerminator, holder_, 0), text);
}

TEST_F(TranscodingTest, EmptyInputs) {
  EXPECT_EQ(transcodeToUtf8(nullptr, holder_, kTranscodeThrow), "");
  const XMLCh text[] = {'a', 0};
  // Length 0 wins over the content, so the 'a' is not converted.
  EXPECT_EQ(transcodeToUtf8(text, 0, holder_, kTranscodeThrow), "");
  EXPECT_EQ(transcodeToUtf8(nullptr, TranscoderHolder(), 0), "");
  const XercesString empty = transcodeFromUtf8("", holder_);
  // Empty input still gives an allocated string holding just the terminator, not null.
  ASSERT_NE(empty.get(), nullptr);
  EXPECT_EQ(empty.get()[0], 0);
  EXPECT_EQ(
      transcodeFromUtf8(static_cast<const char*>(nullptr), holder_).get()[0],
      0);
}

TEST_F(TranscodingTest, ResultEndsAtTheFirstZeroUnit) {
  const XMLCh ascii[] = {'A', 0, 'B'};
  EXPECT_EQ(transcodeToUtf8(ascii, 3, holder_, kTranscodeThrow), "A");
  // 0xE4 forces the way through the transcoder, where the cut is made in the converted bytes; the
  // array before it is cut by the ASCII scan.
  const XMLCh wide[] = {0xE4, 0, 'B'};
  EXPECT_EQ(transcodeToUtf8(wide, 3, holder_, kTranscodeThrow), "\xC3\xA4");
}

TEST_F(TranscodingTest, ErrorModes) {
  // ASCII cannot represent the last two code units.
  const TranscoderHolder ascii("US-ASCII");
  ASSERT_TRUE(ascii);
  const XMLCh broken[] = {0x41, 0xE4, 0x20AC, 0};
  EXPECT_EQ(transcodeToUtf8(broken, ascii, kTranscodeFallback), "A??");
  EXPECT_EQ(transcodeToUtf8(broken, 2, ascii, kTranscodeFallback), "A?");
  EXPECT_EQ(transcodeToUtf8(broken, ascii, kTranscodeEmpty), "");
  // 7 is none of the named modes and acts like kTranscodeEmpty.
  EXPECT_EQ(transcodeToUtf8(broken, ascii, 7), "");
  EXPECT_THAT(
      [&] { transcodeToUtf8(broken, ascii, kTranscodeThrow); },
      ::testing::ThrowsMessage<std::runtime_error>(::testing::MatchesRegex(
          "Fehler beim Transkodieren von Unicode: \".*\" "
          "Fehlercode: .*[0-9]")));
}

TEST_F(TranscodingTest, MalformedUtf8IsReportedByTheParser) {
  // 0x28 is not a continuation byte, so the sequence begun by 0xC3 is broken.
  EXPECT_THAT([&] { transcodeFromUtf8(std::string("\xC3\x28"), holder_); },
              ::testing::Throws<xercesc::UTFDataFormatException>());
  // An encoded surrogate. The parser refuses it, whereas isValidUtf8 accepts the same bytes.
  EXPECT_THAT([&] { transcodeFromUtf8(std::string("\xED\xA0\x80"), holder_); },
              ::testing::Throws<xercesc::UTFDataFormatException>());
}

}  // namespace
}  // namespace kavo::util::xml
