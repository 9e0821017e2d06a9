#include "platform/print/cell_text.h"

#include <algorithm>
#include <cstddef>

namespace kavo::host::print {
namespace {

// The smallest size a text is fitted to, as a share of its own size.
constexpr double kSmallestScale = 0.5;
// Rounding slack when a width is compared with the cell's, in points.
constexpr double kSlack = 1e-6;
// Margin, in points, beyond which a text is surely wider than a cell.
constexpr double kMeasureMargin = 1.0;

std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A place where a line may end: the line ends before `end`, the next one
// starts at `next`.
struct Break {
  std::size_t end;
  std::size_t next;
};

bool inWord(char c) { return c != ' ' && c != '-'; }

// The breaks of a trimmed paragraph in order: each run of blanks, each
// hyphen between two word characters, and the paragraph's end.
std::vector<Break> breaksOf(std::string_view paragraph) {
  std::vector<Break> breaks;
  for (std::size_t i = 0; i < paragraph.size(); ++i) {
    if (paragraph[i] == ' ') {
      const std::size_t next = paragraph.find_first_not_of(' ', i);
      breaks.push_back({i, next});
      i = next - 1;
    } else if (paragraph[i] == '-' && i > 0 && i + 1 < paragraph.size() &&
               inWord(paragraph[i - 1]) && inWord(paragraph[i + 1])) {
      breaks.push_back({i + 1, i + 1});
    }
  }
  breaks.push_back({paragraph.size(), paragraph.size()});
  return breaks;
}

std::vector<std::string_view> paragraphsOf(std::string_view text) {
  std::vector<std::string_view> paragraphs;
  while (true) {
    const std::size_t end = text.find('\n');
    paragraphs.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return paragraphs;
    text = text.substr(end + 1);
  }
}

// The widest piece that must stay on one line: a word between two breaks
// with `wrap`, else a whole paragraph.
double widestPiece(const PdfDocument& metrics,
                   const std::vector<std::string_view>& paragraphs,
                   double size, bool bold, bool wrap) {
  double widest = 0;
  for (std::string_view paragraph : paragraphs) {
    if (!wrap) {
      widest = std::max(widest, metrics.textWidth(paragraph, size, bold));
      continue;
    }
    paragraph = trimBlanks(paragraph);
    std::size_t start = 0;
    for (const Break& at : breaksOf(paragraph)) {
      widest = std::max(widest, metrics.textWidth(paragraph.substr(start, at.end - start),
                                                  size, bold));
      start = at.next;
    }
  }
  return widest;
}

// Appends the lines of a trimmed, non-empty paragraph.
void wrapParagraph(const PdfDocument& metrics, std::string_view paragraph,
                   double width, double size, bool bold,
                   std::vector<std::string>& lines) {
  const std::vector<Break> breaks = breaksOf(paragraph);
  std::size_t start = 0;
  auto next = breaks.begin();
  while (start < paragraph.size()) {
    while (next->end <= start) ++next;
    // No line longer than this many bytes can fit, so that no line measures
    // more than a cell's width of the text however long its words are.
    const std::size_t longest = metrics.fittingBytes(
        paragraph.substr(start), width + kMeasureMargin, size, bold);
    // A line's width is the sum of its pieces' widths: each piece between
    // two breaks is measured once.
    const Break* fits = nullptr;
    double lineWidth = 0;
    std::size_t measured = start;
    for (auto at = next; at != breaks.end(); ++at) {
      if (at->end - start > longest) break;
      lineWidth += metrics.textWidth(
          paragraph.substr(measured, at->end - measured), size, bold);
      measured = at->end;
      if (lineWidth > width + kSlack) break;
      fits = &*at;
    }
    if (fits != nullptr) {
      lines.emplace_back(paragraph.substr(start, fits->end - start));
      start = fits->next;
      continue;
    }
    // A word wider than the cell breaks where the width ends.
    const std::string_view rest = paragraph.substr(start, next->end - start);
    const std::size_t n = std::clamp<std::size_t>(
        metrics.fittingBytes(rest, width, size, bold), 1, rest.size());
    lines.emplace_back(rest.substr(0, n));
    start += n;
    if (start == next->end) start = next->next;
  }
}

}  // namespace

CellText fitCellText(const PdfDocument& metrics, std::string_view text,
                     double width, double size, bool bold, bool wrap) {
  CellText cell{size, {}};
  if (text.empty()) return cell;
  const std::vector<std::string_view> paragraphs = paragraphsOf(text);
  if (width <= 0) {
    cell.lines.assign(paragraphs.begin(), paragraphs.end());
    return cell;
  }
  const double widest = widestPiece(metrics, paragraphs, size, bold, wrap);
  if (widest > width) {
    cell.size = std::max(size * width / widest, size * kSmallestScale);
  }
  for (std::string_view paragraph : paragraphs) {
    if (!wrap) {
      cell.lines.emplace_back(paragraph);
      continue;
    }
    paragraph = trimBlanks(paragraph);
    if (paragraph.empty()) {
      cell.lines.emplace_back();
    } else {
      wrapParagraph(metrics, paragraph, width, cell.size, bold, cell.lines);
    }
  }
  return cell;
}

}  // namespace kavo::host::print
