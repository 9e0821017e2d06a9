#include "platform/print/page_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavo::host::print {
namespace {

// Where a text landed: its page (from 1) and its baseline.
struct Placed {
  int page = 0;
  double y = 0;
};

Placed find(PageFlow& flow, const std::string& text) {
  for (std::size_t i = 0; i < flow.pages().size(); ++i) {
    for (const TextItem& item : flow.pages()[i].texts) {
      if (item.text == text) return {static_cast<int>(i + 1), item.y};
    }
  }
  ADD_FAILURE() << text << " was not placed";
  return {};
}

RowSpec row(const std::string& text, int keepWithNext = 0) {
  RowSpec spec;
  spec.keepWithNext = keepWithNext;
  spec.spaceBefore = 2;
  CellSpec cell;
  cell.width = 100;
  cell.text = text;
  spec.cells.push_back(cell);
  return spec;
}

TEST(PageFlowTest, RunOfKeptHeadingsMovesWithTheFirstOtherRow) {
  // Filler rows bring the headings to every position near a page's foot.
  const struct {
    const char* name;
    std::vector<int> keeps;  // the rows after the filler, kept together
  } cases[] = {
      {"one heading", {1, 0}},
      {"two headings", {1, 1, 0}},
      {"three headings", {1, 1, 1, 0}},
      {"a heading kept with two rows", {2, 0, 0}},
  };
  PdfDocument metrics;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool moved = false;
    for (int filler = 35; filler <= 50; ++filler) {
      SCOPED_TRACE(filler);
      PageFlow flow(metrics, {}, [](int) {}, [](int) {});
      for (int i = 0; i < filler; ++i) flow.addRow(row("filler " + std::to_string(i)));
      for (std::size_t i = 0; i < c.keeps.size(); ++i) {
        flow.addRow(row("row " + std::to_string(i), c.keeps[i]));
      }
      flow.finish();
      const Placed first = find(flow, "row 0");
      for (std::size_t i = 1; i < c.keeps.size(); ++i) {
        const Placed next = find(flow, "row " + std::to_string(i));
        EXPECT_EQ(next.page, first.page) << "row " << i;
        EXPECT_LT(next.y, first.y) << "row " << i;
      }
      if (first.page != find(flow, "filler " + std::to_string(filler - 1)).page) {
        moved = true;
        EXPECT_EQ(first.y, find(flow, "filler 0").y) << "the run starts the page";
      }
    }
    EXPECT_TRUE(moved) << "some filler puts the run at a page's foot";
  }
}

TEST(PageFlowTest, RunEndsWithTheRowItKeeps) {
  PdfDocument metrics;
  bool split = false;
  for (int filler = 35; filler <= 50; ++filler) {
    PageFlow flow(metrics, {}, [](int) {}, [](int) {});
    for (int i = 0; i < filler; ++i) flow.addRow(row("filler"));
    flow.addRow(row("heading", 1));
    flow.addRow(row("text"));
    flow.addRow(row("next"));
    flow.finish();
    split = split || find(flow, "text").page != find(flow, "next").page;
    EXPECT_EQ(find(flow, "heading").page, find(flow, "text").page) << filler;
  }
  EXPECT_TRUE(split) << "the row after the kept pair may start a new page";
}

}  // namespace
}  // namespace kavo::host::print
