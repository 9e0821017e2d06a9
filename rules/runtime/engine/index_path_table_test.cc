/*
 * Registers identifiers in an IndexPathTable and checks which index paths it then reports as
 * existing. The table-driven cases share a fixture holding two identifiers, whose stored paths are
 * {7,1,3,2} and {-2,2,5} together with their prefixes. A separate test alternates registering and
 * querying, because wildcard variants come into being on first use and later registrations must
 * add theirs as well.
 */
#include "rules/runtime/engine/index_path_table.h"

#include <gtest/gtest.h>

#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {
namespace {

struct PathCase {
  const char* name;
  std::vector<int32_t> path;
  // Counts indices, not path elements: 1 stands for path element 2, because element 0 is the Usb.
  // -1 looks the path up as it is.
  int32_t wildcard;
  bool expected;
};

class IndexPathTableTest : public ::testing::TestWithParam<PathCase> {
 protected:
  IndexPathTableTest() {
    table_.registerIdentifier(RtInternalIdentifier("F", {1, 3, 2}, 7));
    table_.registerIdentifier(RtInternalIdentifier("G", {2, 5}, -2));
  }
  IndexPathTable table_;
};

TEST_P(IndexPathTableTest, ContainsPath) {
  EXPECT_EQ(table_.containsPath(GetParam().path, GetParam().wildcard),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IndexPathTableTest,
    ::testing::Values(
        PathCase{"UsbAlone", {7}, -1, true},
        PathCase{"EveryPrefix", {7, 1, 3}, -1, true},
        PathCase{"FullPath", {7, 1, 3, 2}, -1, true},
        PathCase{"OtherRow", {7, 1, 3, 1}, -1, false},
        PathCase{"LongerThanAnyStored", {7, 1, 3, 2, 1}, -1, false},
        PathCase{"EmptyPath", {}, -1, false},
        PathCase{"WildcardLevel", {7, 1, -4, 2}, 1, true},
        PathCase{"WildcardReplacesAnyIndex", {7, 1, 9, 2}, 1, true},
        PathCase{"WildcardKeepsOtherLevels", {7, 2, -4, 2}, 1, false},
        // At the last element the path is looked up as it is.
        PathCase{"WildcardAtLastElement", {-2, 2, 5}, 1, true},
        PathCase{"WildcardAtLastElementOtherIndex", {-2, 2, 6}, 1, false},
        PathCase{"WildcardBeyondPath", {-2, 2}, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IndexPathTableTest, PathsRegisteredAfterAWildcardQueryHaveVariants) {
  IndexPathTable table;
  table.registerIdentifier(RtInternalIdentifier("F", {1, 1, 1}, 1));
  EXPECT_TRUE(table.containsPath({1, 1, -4, 1}, 1));
  // The query before this put wildcard position 1 in use, so entering {1,2,4,1} must also enter
  // {1,2,-4,1}.
  table.registerIdentifier(RtInternalIdentifier("F", {2, 4, 1}, 1));
  EXPECT_TRUE(table.containsPath({1, 2, -4, 1}, 1));
}

}  // namespace
}  // namespace velkarrules_46_0
