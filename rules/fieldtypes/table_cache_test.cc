#include "rules/fieldtypes/table_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rules/fieldtypes/testing/table_cache_test_support.h"

namespace velkarrules_46_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using testing::entries;
using testing::pack;
using testing::PackedTable;

TEST(CompressedTableCacheTest, InflatesEveryTableOnceAndAnswersByName) {
  std::vector<PackedTable> packed = {pack("Laender", "Land\nDE\nAT\n"),
                                      pack("Leer", "A,B\n")};
  const std::vector<CompressedTable> list = entries(packed);
  const CompressedTableCache cache(list.data());
  packed.clear();  // the cache keeps its own tables
  const CsvTable* laender = cache.getTable("Laender");
  ASSERT_NE(laender, nullptr);
  EXPECT_EQ(laender->name(), "Laender");
  EXPECT_THAT(*laender->column("Land"), ElementsAre("DE", "AT"));
  ASSERT_NE(cache.getTable("Leer"), nullptr);
  EXPECT_EQ(cache.getTable("Leer")->rowCount(), 0u);
  EXPECT_EQ(cache.getTable("laender"), nullptr);
  EXPECT_EQ(CompressedTableCache(nullptr).getTable("Laender"), nullptr);
}

struct BrokenCase {
  const char* name;
  std::size_t rawSize;  // 0: the true size
  bool dataCorrupted;
  bool duplicate;
  const char* message;
};

class BrokenCacheTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCacheTest, ThrowsNamingTheTable) {
  const BrokenCase& testCase = GetParam();
  std::vector<PackedTable> packed = {pack("Laender", "Land\nDE\n")};
  if (testCase.rawSize != 0) packed[0].rawSize = testCase.rawSize;
  if (testCase.dataCorrupted) packed[0].data[2] ^= 0xFF;
  if (testCase.duplicate) packed.push_back(pack("Laender", "Land\n"));
  const std::vector<CompressedTable> list = entries(packed);
  EXPECT_THAT([&] { CompressedTableCache cache(list.data()); },
              ThrowsMessage<std::runtime_error>(
                  AllOf(HasSubstr("Laender"), HasSubstr(testCase.message))));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCacheTest,
    ::testing::Values(
        BrokenCase{"SizeTooSmall", 4, false, false, "4 Bytes"},
        BrokenCase{"SizeTooLarge", 99, false, false, "99 Bytes"},
        BrokenCase{"CorruptStream", 0, true, false, "entpacken"},
        BrokenCase{"NameTwice", 0, false, true, "doppelt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompressedTableCacheTest, TextThatDoesNotSplitIsRaised) {
  const std::vector<PackedTable> packed = {pack("Laender", "A,B\n1\n")};
  const std::vector<CompressedTable> list = entries(packed);
  EXPECT_THAT([&] { CompressedTableCache cache(list.data()); },
              ThrowsMessage<std::runtime_error>(HasSubstr("Laender, Zeile 2")));
}

}  // namespace
}  // namespace velkarrules_46_0
