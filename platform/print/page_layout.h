#ifndef KAVO_PLATFORM_PRINT_PAGE_LAYOUT_H_
#define KAVO_PLATFORM_PRINT_PAGE_LAYOUT_H_

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/print/pdf_document.h"

namespace kavo::host::print {

inline constexpr double kPointsPerMillimetre = 72.0 / 25.4;
inline constexpr double kPageWidthMm = 210;
inline constexpr double kPageHeightMm = 297;

inline double mm(double millimetres) { return millimetres * kPointsPerMillimetre; }

// Margins of the run-data area in millimetres.
struct Margins {
  double top = 25;
  double bottom = 25;
  double left = 10;
  double right = 10;
};

// A text placed on a page (WinAnsi bytes, possibly with deferred
// references), in points.
struct TextItem {
  double x = 0;
  double y = 0;
  std::string text;
  double size = 10;
  bool bold = false;
  Color color;
  double angle = 0;
};

struct LineItem {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width = 0.3;
};

struct PageContent {
  std::vector<TextItem> texts;
  std::vector<LineItem> lines;
  bool hasRunData = false;
};

enum class Align { kLeft, kRight, kCentre };

// Line widths of the four sides of a cell frame in millimetres.
struct Frame {
  double top = 0, right = 0, bottom = 0, left = 0;
};

// One cell of a row: position relative to the row and width in
// millimetres, font size in points, the text in WinAnsi.
struct CellSpec {
  double x = 0;
  double y = 0;
  double width = 0;
  double size = 10;
  bool bold = false;
  bool wrap = false;
  Align align = Align::kLeft;
  Frame frame;
  double padding = 0;
  Color color;
  std::string text;
};

struct RowSpec {
  double x = 0;
  std::vector<CellSpec> cells;
  double spaceBefore = 0;
  double spaceAfter = 0;
  // The row stays on one page with as many following rows.
  int keepWithNext = 0;
};

// Lays rows out on A4 pages: top to bottom within the margins, a new page
// when a row does not fit, texts fitted to their cells (fitCellText), a row
// taller than a page split line by line. A
// row kept with the next ones moves with them to the next page, and so
// does a run of such rows (headings above headings) with the first row
// that ends it. Page
// callbacks fire as run-data pages begin and end.
class PageFlow {
 public:
  using PageCallback = std::function<void(int page)>;

  PageFlow(const PdfDocument& metrics, Margins margins, PageCallback onStart,
           PageCallback onEnd);

  void addRow(const RowSpec& row);
  // Moves on to a new page unless the current one has no run data yet.
  void breakPage();
  // Places a row with its top `top` millimetres below the page's top edge
  // and its cells' positions measured from the page's left edge.
  void placeRow(PageContent& page, const RowSpec& row, double top) const;
  // Ends the run data; the pages are final afterwards.
  void finish();

  std::vector<PageContent>& pages() { return pages_; }
  const Margins& margins() const { return margins_; }

 private:
  struct CellLines {
    const CellSpec* spec;
    std::vector<std::string> lines;
    std::size_t next = 0;
    double size = 0;  // the font size the text is set in
    double leading = 0;
  };

  std::vector<CellLines> wrapCells(const RowSpec& row) const;
  static double remainingHeight(const std::vector<CellLines>& cells);
  void startPage();
  double available() const;
  // Draws what fits of the cells at the cursor; true when all was placed.
  bool placeSlice(const RowSpec& row, std::vector<CellLines>& cells,
                  PageContent& page, double top, double limit,
                  double left) const;

  const PdfDocument& metrics_;
  Margins margins_;
  PageCallback onStart_;
  PageCallback onEnd_;
  std::vector<PageContent> pages_;
  double cursor_ = 0;  // millimetres below the top margin
  bool finished_ = false;
  // The run of rows that is to stay with the next `keepRows_` rows: its
  // top and its first text and line on the current page.
  int keepRows_ = 0;
  std::size_t keepTexts_ = 0, keepLines_ = 0;
  double keepTop_ = 0;
};

}  // namespace kavo::host::print

#endif  // KAVO_PLATFORM_PRINT_PAGE_LAYOUT_H_
