#include "platform/print/cell_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print/page_layout.h"

namespace kavo::host::print {
namespace {

using ::testing::ElementsAreArray;

TEST(CellTextTest, WrapsAtBlanksAndHyphensAndShrinksWordsThatWouldBreak) {
  const struct {
    const char* name;
    std::string text;
    double widthMm;
    double size;
    bool bold;
    bool wrap;
    std::vector<std::string> lines;
    bool smaller;
  } cases[] = {
      {"negative 12-digit amount in a Kennzahl value box",
       "-999.999.999.999", 23, 9, true, true, {"-999.999.999.999"}, true},
      {"12-digit amount", "999.999.999.999", 23, 9, true, true,
       {"999.999.999.999"}, true},
      {"an amount that fits keeps its size", "185.000", 23, 9, true, true,
       {"185.000"}, false},
      {"after the hyphen of a double name",
       "Anna Wei\xDFgerber-Stra\xDFmann", 30, 10, false, true,
       {"Anna Wei\xDFgerber-", "Stra\xDFmann"}, false},
      {"at blanks", "B\xE4" "ckerei Zum L\xF6wen", 23, 9, true, true,
       {"B\xE4" "ckerei Zum", "L\xF6wen"}, false},
      {"a hyphen beside blanks or leading is no break",
       "-12 - 34 -56", 8, 10, false, true, {"-12 -", "34", "-56"}, false},
      {"paragraphs, an empty one kept", "eins\n \nzwei", 30, 10, false, true,
       {"eins", "", "zwei"}, false},
      {"without wrapping a wide line gets smaller", "Finanzamt Musterstadt", 20,
       10, false, false, {"Finanzamt Musterstadt"}, true},
      {"a word wider than twice the cell breaks inside", "Donaudampfschiff", 6,
       10, false, true, {"Donau", "dampfs", "chiff"}, true},
  };
  PdfDocument metrics;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double width = mm(c.widthMm);
    const CellText cell = fitCellText(metrics, c.text, width, c.size, c.bold, c.wrap);
    EXPECT_THAT(cell.lines, ElementsAreArray(c.lines));
    EXPECT_EQ(cell.size < c.size, c.smaller) << cell.size;
    EXPECT_GE(cell.size, c.size / 2);
    for (const std::string& line : cell.lines) {
      EXPECT_LE(metrics.textWidth(line, cell.size, c.bold), width + 1e-6) << line;
    }
  }
}

// A text of a hundred thousand words, with a word as long again among them,
// wraps into lines that each fit; each line measures no more than a cell's
// width of the text, so this stays linear in the text.
TEST(CellTextTest, LongTextsAndWordsWrapIntoLinesThatFit) {
  const std::string text = std::string(100000, 'x') + " " +
                           [] {
                             std::string words;
                             for (int i = 0; i < 100000; ++i) words += "ab ";
                             return words;
                           }();
  PdfDocument metrics;
  const double width = mm(30);
  const CellText cell = fitCellText(metrics, text, width, 10, false, true);
  ASSERT_FALSE(cell.lines.empty());
  std::string joined;
  for (const std::string& line : cell.lines) {
    EXPECT_LE(metrics.textWidth(line, cell.size, false), width + 1e-6) << line;
    joined += line;
  }
  EXPECT_EQ(joined.substr(0, 100002), std::string(100000, 'x') + "ab");
}

}  // namespace
}  // namespace kavo::host::print
