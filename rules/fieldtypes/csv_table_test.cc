#include "rules/fieldtypes/csv_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace velkarrules_46_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

TEST(CsvTableTest, SplitsRowsIntoNamedColumns) {
  const CsvTable table(
      "T",
      "Wert,Text,Leer\r\n"
      "1,\"eins, zwei\",\n"
      "2,\"ein \\\"Zitat\\\"\",x\n");
  EXPECT_THAT(table.columnNames(), ElementsAre("Wert", "Text", "Leer"));
  EXPECT_EQ(table.rowCount(), 2u);
  ASSERT_NE(table.column("Text"), nullptr);
  EXPECT_THAT(*table.column("Wert"), ElementsAre("1", "2"));
  EXPECT_THAT(*table.column("Text"),
              ElementsAre("eins, zwei", "ein \"Zitat\""));
  EXPECT_THAT(*table.column("Leer"), ElementsAre("", "x"));
  EXPECT_EQ(table.column("Fehlt"), nullptr);
  EXPECT_EQ(table.column("wert"), nullptr);
}

TEST(CsvTableTest, EmptyLineOfOneColumnIsAnEmptyValue) {
  const CsvTable table("T", "A\n\nx\n");
  EXPECT_EQ(table.rowCount(), 2u);
  ASSERT_NE(table.column("A"), nullptr);
  EXPECT_THAT(*table.column("A"), ElementsAre("", "x"));
}

TEST(CsvTableTest, HeaderAloneGivesEmptyColumns) {
  const CsvTable table("T", "A,B");
  EXPECT_EQ(table.rowCount(), 0u);
  ASSERT_NE(table.column("B"), nullptr);
  EXPECT_TRUE(table.column("B")->empty());
}

struct BrokenCase {
  const char* name;
  const char* csv;
  const char* message;
};

class BrokenCsvTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCsvTest, ThrowsNamingTheTable) {
  const BrokenCase& testCase = GetParam();
  EXPECT_THAT([&] { CsvTable("Laender", testCase.csv); },
              ThrowsMessage<std::runtime_error>(
                  AllOf(HasSubstr("Laender"), HasSubstr(testCase.message))));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCsvTest,
    ::testing::Values(
        BrokenCase{"Empty", "", "keine Kopfzeile"},
        BrokenCase{"ColumnTwice", "A,B,A\n", "Spalte A ist doppelt"},
        BrokenCase{"RowTooShort", "A,B\n1,2\n3\n", "Zeile 3: 1 statt 2"},
        BrokenCase{"RowTooLong", "A\n1,2\n", "Zeile 2: 2 statt 1"},
        BrokenCase{"BadEscape", "A\n\\x\n", "Zeile 2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkarrules_46_0
