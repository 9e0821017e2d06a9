#include "comp/kavovyt2/data_processing_info.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include "comp/kavovyt2/data_type_properties.h"

namespace kavo::vyt2 {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::Throws;
using plugin2::iface::PropertyList;

TEST(DataTypePropertiesTest, BetaFlagComesFirstOnceAndIsFalse) {
  const DataTypeProperties properties(
      {{"verfahren", "V"}, {"isBetaVersion", "true"}, {"datenArt", "D"},
       {"isBetaVersion", "x"}, {"verfahren", "W"}});
  EXPECT_THAT(properties.getProperties(),
              ElementsAre(Pair("isBetaVersion", "false"), Pair("verfahren", "V"),
                          Pair("datenArt", "D"), Pair("verfahren", "W")));
  EXPECT_THAT(DataTypeProperties({}).getProperties(),
              ElementsAre(Pair("isBetaVersion", "false")));
}

TEST(DataProcessingInfoTest, CopiesTheListInOrder) {
  const DataProcessingInfo info(DataTypeProperties({{"b", "1"}, {"a", "2"}}));
  EXPECT_THAT(info.getPropertyList(),
              ElementsAre(Pair("isBetaVersion", "false"), Pair("b", "1"),
                          Pair("a", "2")));
  EXPECT_EQ(&info.getSearchList(), &info.getPropertyList());
}

struct MaxNutzdatenCase {
  const char* name;
  PropertyList properties;
  uint32_t expected;
};

class MaxNutzdatenTest : public ::testing::TestWithParam<MaxNutzdatenCase> {};

TEST_P(MaxNutzdatenTest, Answers) {
  const DataProcessingInfo info{DataTypeProperties(GetParam().properties)};
  EXPECT_EQ(info.getMaxNutzdaten(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaxNutzdatenTest,
    ::testing::Values(
        MaxNutzdatenCase{"Absent", {{"allowPrinting", "true"}}, 1},
        MaxNutzdatenCase{"Given", {{"allowMultipleData", "25"}}, 25},
        MaxNutzdatenCase{"Plus", {{"allowMultipleData", "+7"}}, 7},
        MaxNutzdatenCase{"Zero", {{"allowMultipleData", "0"}}, 0},
        MaxNutzdatenCase{"Largest", {{"allowMultipleData", "4294967295"}},
                         4294967295u},
        MaxNutzdatenCase{"FirstOfTwoWins",
                         {{"allowMultipleData", "3"}, {"allowMultipleData", "9"}},
                         3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataProcessingInfoTest, InvalidMaxNutzdatenThrowsTheConversionError) {
  for (const char* value : {"", "abc", "-1", "4294967296", " 5", "5 "}) {
    const DataProcessingInfo info(
        DataTypeProperties(PropertyList{{"allowMultipleData", value}}));
    EXPECT_THAT([&] { info.getMaxNutzdaten(); },
                Throws<boost::bad_lexical_cast>())
        << "'" << value << "'";
  }
}

TEST(DataProcessingInfoTest, ValidReceiver) {
  const struct {
    PropertyList properties;
    char expected;
  } cases[] = {
      {{}, 'F'},
      {{{"validReceiver", ""}}, 'F'},
      {{{"validReceiver", "L"}}, 'L'},
      {{{"validReceiver", "OP"}, {"validReceiver", "X"}}, 'O'},
      {{{"validReceiver", ""}, {"validReceiver", "X"}}, 'F'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    EXPECT_EQ(DataProcessingInfo(DataTypeProperties(c.properties))
                  .getValidReceiver(),
              c.expected);
  }
}

}  // namespace
}  // namespace kavo::vyt2
