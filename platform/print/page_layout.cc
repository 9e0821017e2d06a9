#include "platform/print/page_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/print/cell_text.h"

namespace kavo::host::print {
namespace {

constexpr double kLeadingFactor = 1.2;
constexpr double kAscentFactor = 0.8;

double pointsToMm(double points) { return points / kPointsPerMillimetre; }

}  // namespace

PageFlow::PageFlow(const PdfDocument& metrics, Margins margins,
                   PageCallback onStart, PageCallback onEnd)
    : metrics_(metrics),
      margins_(margins),
      onStart_(std::move(onStart)),
      onEnd_(std::move(onEnd)) {}

double PageFlow::available() const {
  return std::max(1.0, kPageHeightMm - margins_.top - margins_.bottom);
}

std::vector<PageFlow::CellLines> PageFlow::wrapCells(const RowSpec& row) const {
  std::vector<CellLines> cells;
  cells.reserve(row.cells.size());
  for (const CellSpec& spec : row.cells) {
    CellText text = fitCellText(metrics_, spec.text, mm(spec.width - 2 * spec.padding),
                                spec.size, spec.bold, spec.wrap);
    cells.push_back({&spec, std::move(text.lines), 0, text.size,
                     pointsToMm(text.size * kLeadingFactor)});
  }
  return cells;
}

double PageFlow::remainingHeight(const std::vector<CellLines>& cells) {
  double height = 0;
  for (const CellLines& cell : cells) {
    const double lines = static_cast<double>(cell.lines.size() - cell.next);
    height = std::max(height, lines * cell.leading + 2 * cell.spec->padding);
  }
  return height;
}

void PageFlow::startPage() {
  if (!pages_.empty()) onEnd_(static_cast<int>(pages_.size()));
  pages_.emplace_back();
  cursor_ = 0;
  keepRows_ = 0;
  onStart_(static_cast<int>(pages_.size()));
}

void PageFlow::breakPage() {
  if (!pages_.empty() && pages_.back().hasRunData) startPage();
}

void PageFlow::finish() {
  if (finished_) return;
  if (pages_.empty()) startPage();
  onEnd_(static_cast<int>(pages_.size()));
  finished_ = true;
}

bool PageFlow::placeSlice(const RowSpec& row, std::vector<CellLines>& cells,
                          PageContent& page, double top, double limit,
                          double left) const {
  const double pageTop = kPageHeightMm - margins_.top;
  double height = 0;
  std::vector<std::size_t> counts(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    CellLines& cell = cells[i];
    const std::size_t left = cell.lines.size() - cell.next;
    const double room = limit - top - cell.spec->y - 2 * cell.spec->padding;
    std::size_t fit = room <= 0 ? 0
                                : static_cast<std::size_t>(
                                      std::floor(room / cell.leading + 1e-9));
    // At the top of a page at least one line goes on, however tall.
    if (top <= 0 && fit == 0) fit = 1;
    counts[i] = std::min(left, fit);
    height = std::max(height, static_cast<double>(counts[i]) * cell.leading +
                                  2 * cell.spec->padding + cell.spec->y);
  }
  bool done = true;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    CellLines& cell = cells[i];
    const CellSpec& spec = *cell.spec;
    const double x0 = left + row.x + spec.x;
    const double y0 = top + spec.y;
    for (std::size_t k = 0; k < counts[i]; ++k) {
      const std::string& line = cell.lines[cell.next + k];
      if (line.empty()) continue;
      const double baseline = y0 + spec.padding +
                              pointsToMm(cell.size * kAscentFactor) +
                              static_cast<double>(k) * cell.leading;
      const double width = metrics_.textWidth(line, cell.size, spec.bold);
      double x = mm(x0 + spec.padding);
      if (spec.align == Align::kRight) {
        x = mm(x0 + spec.width - spec.padding) - width;
      } else if (spec.align == Align::kCentre) {
        x = mm(x0 + spec.width / 2) - width / 2;
      }
      page.texts.push_back(
          {x, mm(pageTop - baseline), line, cell.size, spec.bold, spec.color, 0});
    }
    cell.next += counts[i];
    done = done && cell.next == cell.lines.size();
    const double bottom = top + height;
    const double west = mm(x0), right = mm(x0 + spec.width);
    const double upper = mm(pageTop - y0), lower = mm(pageTop - bottom);
    const Frame& f = spec.frame;
    if (f.top > 0) page.lines.push_back({west, upper, right, upper, mm(f.top)});
    if (f.bottom > 0) {
      page.lines.push_back({west, lower, right, lower, mm(f.bottom)});
    }
    if (f.left > 0) page.lines.push_back({west, upper, west, lower, mm(f.left)});
    if (f.right > 0) {
      page.lines.push_back({right, upper, right, lower, mm(f.right)});
    }
  }
  return done;
}

void PageFlow::placeRow(PageContent& page, const RowSpec& row,
                        double top) const {
  std::vector<CellLines> cells = wrapCells(row);
  placeSlice(row, cells, page, top - margins_.top, 1e9, 0);
}

void PageFlow::addRow(const RowSpec& row) {
  if (pages_.empty()) startPage();
  std::vector<CellLines> cells = wrapCells(row);
  double height = remainingHeight(cells);
  if (height <= 0) return;
  double before = cursor_ > 0 ? row.spaceBefore : 0;
  if (cursor_ + before + height > available() && cursor_ > 0) {
    // The kept run of rows goes along to the new page.
    const bool moveRun = keepRows_ > 0 && keepTop_ > 0;
    std::vector<TextItem> keptTexts;
    std::vector<LineItem> keptLines;
    if (moveRun) {
      PageContent& old = pages_.back();
      keptTexts.assign(old.texts.begin() + static_cast<long>(keepTexts_),
                       old.texts.end());
      keptLines.assign(old.lines.begin() + static_cast<long>(keepLines_),
                       old.lines.end());
      old.texts.resize(keepTexts_);
      old.lines.resize(keepLines_);
    }
    const double shift = mm(keepTop_);
    const double keptHeight = cursor_ - keepTop_;
    const int keepRows = keepRows_;
    startPage();
    if (moveRun) {
      PageContent& page = pages_.back();
      keepTexts_ = page.texts.size();
      keepLines_ = page.lines.size();
      for (TextItem& item : keptTexts) {
        item.y += shift;
        page.texts.push_back(std::move(item));
      }
      for (LineItem& item : keptLines) {
        item.y1 += shift;
        item.y2 += shift;
        page.lines.push_back(item);
      }
      page.hasRunData = true;
      cursor_ = keptHeight;
      keepTop_ = 0;
      keepRows_ = keepRows;
    }
    before = cursor_ > 0 ? row.spaceBefore : 0;
  }
  const std::size_t texts = pages_.back().texts.size();
  const std::size_t lines = pages_.back().lines.size();
  const double start = cursor_ + before;
  double top = start;
  bool split = false;
  while (true) {
    PageContent& page = pages_.back();
    page.hasRunData = true;
    if (placeSlice(row, cells, page, top, available(), margins_.left)) {
      cursor_ = top + height + row.spaceAfter;
      break;
    }
    split = true;
    startPage();
    top = 0;
    height = remainingHeight(cells);
  }
  // A row kept with the next ones starts a run or, inside one, extends it
  // as far as it asks; a run ends with its last kept row or with a row
  // split across pages.
  if (split) {
    keepRows_ = 0;
  } else if (keepRows_ > 0) {
    keepRows_ = std::max(keepRows_ - 1, row.keepWithNext);
  } else if (row.keepWithNext > 0) {
    keepRows_ = row.keepWithNext;
    keepTop_ = start;
    keepTexts_ = texts;
    keepLines_ = lines;
  }
}

}  // namespace kavo::host::print
