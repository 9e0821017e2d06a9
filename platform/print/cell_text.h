#ifndef KAVO_PLATFORM_PRINT_CELL_TEXT_H_
#define KAVO_PLATFORM_PRINT_CELL_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/print/pdf_document.h"

namespace kavo::host::print {

// The lines of a cell's text and the font size they are set in.
struct CellText {
  double size = 0;
  std::vector<std::string> lines;
};

// Sets `text` (WinAnsi, paragraphs split at '\n') into a cell `width` points
// wide. With `wrap`, lines end at blanks or after a hyphen inside a word
// ("Weißgerber-" / "Straßmann"), never inside a word while a smaller size
// can hold it: a word wider than the cell, or without `wrap` a paragraph
// wider than the cell, sets the whole cell in the size at which it fits,
// down to half of `size`. Only a word too wide even then breaks where the
// width ends; without `wrap` such a paragraph overflows. A width of 0 or
// less leaves every paragraph one line in `size`.
CellText fitCellText(const PdfDocument& metrics, std::string_view text,
                     double width, double size, bool bold, bool wrap);

}  // namespace kavo::host::print

#endif  // KAVO_PLATFORM_PRINT_CELL_TEXT_H_
