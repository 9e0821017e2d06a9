// Legal characters, the value iterator wrapper and XML escaping.
#include "rules/fieldtypes/legal_char_tester.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rules/fieldtypes/escape_xml.h"
#include "rules/fieldtypes/feld_werte_iterator_wrapper.h"
#include "rules/fieldtypes/format_test_support.h"

namespace velkarrules_46_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using ::testing::SizeIs;
using ::testing::Throws;
using ::testing::ThrowsMessage;

struct CharacterCase {
  const char* name;
  std::string value;
  bool legal;
};

class LegalCharTest : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(LegalCharTest, AcceptsOnlyWellFormedAllowedCodePoints) {
  // ASCII letters and digits, blank, ä (U+00E4), € (U+20AC), and U+0080 and
  // U+0800 to tell overlong forms from the real ones.
  ErlaubteZeichen erlaubt = {' ', 0x00E4, 0x20AC, 0x0080, 0x0800, 0x002F};
  for (char c = 'a'; c <= 'z'; ++c) erlaubt.insert(static_cast<uint8_t>(c));
  for (char c = '0'; c <= '9'; ++c) erlaubt.insert(static_cast<uint8_t>(c));
  erlaubt.insert(0xD800);  // a surrogate in the set must still not pass
  const LegalCharTester tester(&erlaubt);
  EXPECT_EQ(tester.isLegal(GetParam().value), GetParam().legal);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, LegalCharTest,
    ::testing::Values(
        CharacterCase{"Empty", "", true},
        CharacterCase{"Ascii", "abc 123", true},
        CharacterCase{"Euro", "12 \xE2\x82\xAC", true},
        CharacterCase{"Umlaut", "b\xC3\xA4r", true},
        CharacterCase{"NotInSet", "ABC", false},
        CharacterCase{"Emoji", "a\xF0\x9F\x98\x80", false},
        CharacterCase{"TruncatedTwoByte", "ab\xC3", false},
        CharacterCase{"TruncatedThreeByte", "\xE2\x82", false},
        CharacterCase{"StrayContinuation", "\x80", false},
        CharacterCase{"BadContinuation", "\xC3\x41", false},
        CharacterCase{"OverlongSlash", "\xC0\xAF", false},
        CharacterCase{"OverlongTwoByte", "\xE0\x82\x80", false},
        CharacterCase{"OverlongThreeByte", "\xF0\x80\xA0\x80", false},
        CharacterCase{"RealU0800", "\xE0\xA0\x80", true},
        CharacterCase{"Surrogate", "\xED\xA0\x80", false},
        CharacterCase{"Long", std::string(100000, 'a'), true},
        CharacterCase{"LongWithBadEnd", std::string(100000, 'a') + "\xFF",
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LegalCharTesterTest, NullSetAllowsOnlyEmpty) {
  const LegalCharTester tester(nullptr);
  EXPECT_TRUE(tester.isLegal(""));
  EXPECT_FALSE(tester.isLegal("a"));
}

TEST(EscapeXmlTest, EscapesTheFiveCharacters) {
  EXPECT_EQ(escapeXml("a&b<c>d\"e'f"),
            "a&amp;b&lt;c&gt;d&quot;e&apos;f");
  EXPECT_EQ(escapeXml("Gr\xC3\xBC\xC3\x9F" "e"), "Gr\xC3\xBC\xC3\x9F" "e");
  EXPECT_EQ(escapeXml(""), "");
}

class TwoValuesIterator : public IDatenIterator {
 public:
  bool hasNext() const override { return position_ < ids_.size(); }
  void next() override { ++position_; }
  const IIdentifier& getIdentifier() const override { return ids_[position_]; }
  std::string getWert() const override { return "w"; }

 private:
  std::vector<testing::TestIdentifier> ids_{testing::TestIdentifier("A"),
                                            testing::TestIdentifier("B")};
  std::size_t position_ = 0;
};

TEST(FeldWerteIteratorWrapperTest, ForwardsAndTraces) {
  testing::RecordingLogger logger;
  TwoValuesIterator iterator;
  FeldWerteIteratorWrapper wrapper(&logger, &iterator);
  ASSERT_TRUE(wrapper.istGueltig());
  EXPECT_EQ(wrapper.getAktuellesElement()->getName(), "A");
  wrapper.weiterschalten();
  EXPECT_EQ(wrapper.getAktuellesElement()->getName(), "B");
  wrapper.weiterschalten();
  EXPECT_FALSE(wrapper.istGueltig());
  ASSERT_THAT(logger.lines, SizeIs(5));
  EXPECT_THAT(
      logger.lines[0],
      Pair("trace",
           HasSubstr("Neuer FeldWerteIteratorWrapper fuer iterator @0x")));
  EXPECT_THAT(
      logger.lines[1],
      Pair("trace", HasSubstr("Aktuelles Element des FeldWerteIterators @0x")));
  EXPECT_THAT(logger.lines[2],
              Pair("trace", HasSubstr(" wird weitergeschaltet.")));
  const std::string ungueltig = "aber dieser iterator ist nicht gueltig.";
  const auto read = [&] { wrapper.getAktuellesElement(); };
  EXPECT_THAT(read, ThrowsMessage<std::runtime_error>(HasSubstr(ungueltig)));
  // The error line is the exception's text.
  ASSERT_THAT(logger.lines.back(), Pair("error", HasSubstr(ungueltig)));
  EXPECT_THAT(read,
              ThrowsMessage<std::runtime_error>(logger.lines.back().second));
}

TEST(FeldWerteIteratorWrapperTest, NoTraceWithoutLoggerOrTrace) {
  testing::RecordingLogger logger(false);
  TwoValuesIterator iterator;
  FeldWerteIteratorWrapper still(&logger, &iterator);
  still.getAktuellesElement();
  still.weiterschalten();
  EXPECT_TRUE(logger.lines.empty());
  FeldWerteIteratorWrapper withoutLogger(nullptr, &iterator);
  EXPECT_EQ(withoutLogger.getAktuellesElement()->getName(), "B");
  FeldWerteIteratorWrapper withoutIterator(nullptr, nullptr);
  EXPECT_FALSE(withoutIterator.istGueltig());
  EXPECT_THAT([&] { withoutIterator.getAktuellesElement(); },
              Throws<std::runtime_error>());
}

}  // namespace
}  // namespace velkarrules_46_0
