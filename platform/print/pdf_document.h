#ifndef KAVO_PLATFORM_PRINT_PDF_DOCUMENT_H_
#define KAVO_PLATFORM_PRINT_PDF_DOCUMENT_H_

#include <hpdf.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace kavo::host::print {

struct Color {
  float red = 0;
  float green = 0;
  float blue = 0;
};

// One PDF document of A4 pages on libharu, with Helvetica and
// Helvetica-Bold in WinAnsi encoding. Texts handed in are WinAnsi bytes;
// coordinates are PDF points from the bottom left of a page. libharu's
// errors are recorded, never thrown: after the first one every operation
// does nothing and failed() tells what went wrong. Not copyable; one
// thread at a time.
class PdfDocument {
 public:
  PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;
  ~PdfDocument();

  bool failed() const { return status_ != HPDF_OK; }
  // "libharu-Fehler 0x...", empty while nothing failed.
  std::string errorText() const;

  // Width of a text in points.
  double textWidth(std::string_view text, double size, bool bold) const;
  // The number of leading bytes of `text` that fit into `width` points.
  std::size_t fittingBytes(std::string_view text, double width, double size,
                           bool bold) const;

  // Appends a page; null after a failure.
  HPDF_Page addPage();
  // Starts and ends a run of texts on a page; between them only drawText.
  // Within a run, turned texts should come last.
  void beginTexts(HPDF_Page page);
  void endTexts(HPDF_Page page);
  // Draws `text` with its baseline starting at (x, y), turned by `angle`
  // degrees counter-clockwise. Font and colour are set only when they
  // change within a run.
  void drawText(HPDF_Page page, double x, double y, std::string_view text,
                double size, bool bold, Color color, double angle);
  // Adds a line to the page's path; strokeLines draws the path.
  void addLine(HPDF_Page page, double x1, double y1, double x2, double y2,
               double lineWidth);
  void strokeLines(HPDF_Page page);

  // The whole document as PDF bytes; false after a failure.
  bool save(std::string& bytes);

 private:
  static void HPDF_STDCALL onError(HPDF_STATUS status, HPDF_STATUS detail,
                                   void* self);
  HPDF_Font font(bool bold) const { return bold ? bold_ : regular_; }

  // What the current run of texts or lines has set already.
  HPDF_Font textFont_ = nullptr;
  double textSize_ = 0;
  Color textColor_{-1, -1, -1};
  // A text matrix other than a plain move has been set in this run.
  bool turned_ = false;
  double lineWidth_ = -1;
  bool pathOpen_ = false;

  HPDF_STATUS status_ = HPDF_OK;
  HPDF_STATUS detail_ = HPDF_OK;
  HPDF_Doc doc_ = nullptr;
  HPDF_Font regular_ = nullptr;
  HPDF_Font bold_ = nullptr;
};

}  // namespace kavo::host::print

#endif  // KAVO_PLATFORM_PRINT_PDF_DOCUMENT_H_
