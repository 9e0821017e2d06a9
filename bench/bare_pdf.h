#ifndef KAVO_BENCH_BARE_PDF_H_
#define KAVO_BENCH_BARE_PDF_H_

// The baseline of the print benchmarks: a bare libharu document that places
// the given lines of text one below the other on A4 pages, compressed like
// the stand-in engine's output.

#include <string>
#include <vector>

#include <hpdf.h>

namespace kavo::bench {

// Writes `lines` (WinAnsi text) to the PDF file `path`.
inline void writeBarePdf(const std::vector<std::string>& lines,
                         const std::string& path) {
  HPDF_Doc doc = HPDF_New(nullptr, nullptr);
  HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
  HPDF_Font font = HPDF_GetFont(doc, "Helvetica", "WinAnsiEncoding");
  HPDF_Page page = nullptr;
  float y = 0;
  for (const std::string& line : lines) {
    if (page == nullptr || y < 70) {
      page = HPDF_AddPage(doc);
      HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
      y = 770;
    }
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, 9);
    HPDF_Page_TextOut(page, 60, y, line.c_str());
    HPDF_Page_EndText(page);
    y -= 11;
  }
  HPDF_SaveToFile(doc, path.c_str());
  HPDF_Free(doc);
}

}  // namespace kavo::bench

#endif  // KAVO_BENCH_BARE_PDF_H_
