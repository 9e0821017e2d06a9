#include "platform/print/pdf_document.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace kavo::host::print {

PdfDocument::PdfDocument() {
  doc_ = HPDF_New(&PdfDocument::onError, this);
  if (doc_ == nullptr) {
    status_ = HPDF_FAILD_TO_ALLOC_MEM;
    return;
  }
  HPDF_SetCompressionMode(doc_, HPDF_COMP_ALL);
  regular_ = HPDF_GetFont(doc_, "Helvetica", "WinAnsiEncoding");
  bold_ = HPDF_GetFont(doc_, "Helvetica-Bold", "WinAnsiEncoding");
}

PdfDocument::~PdfDocument() {
  if (doc_ != nullptr) HPDF_Free(doc_);
}

void HPDF_STDCALL PdfDocument::onError(HPDF_STATUS status, HPDF_STATUS detail,
                                       void* self) {
  auto* document = static_cast<PdfDocument*>(self);
  if (document->status_ == HPDF_OK) {
    document->status_ = status;
    document->detail_ = detail;
  }
}

std::string PdfDocument::errorText() const {
  if (!failed()) return {};
  char text[64];
  std::snprintf(text, sizeof text, "libharu-Fehler 0x%04X (%u)",
                static_cast<unsigned>(status_), static_cast<unsigned>(detail_));
  return text;
}

double PdfDocument::textWidth(std::string_view text, double size,
                              bool bold) const {
  if (failed() || text.empty()) return 0;
  const HPDF_TextWidth width = HPDF_Font_TextWidth(
      font(bold), reinterpret_cast<const HPDF_BYTE*>(text.data()),
      static_cast<HPDF_UINT>(text.size()));
  return width.width * size / 1000.0;
}

std::size_t PdfDocument::fittingBytes(std::string_view text, double width,
                                      double size, bool bold) const {
  if (failed() || text.empty()) return 0;
  return HPDF_Font_MeasureText(
      font(bold), reinterpret_cast<const HPDF_BYTE*>(text.data()),
      static_cast<HPDF_UINT>(text.size()), static_cast<HPDF_REAL>(width),
      static_cast<HPDF_REAL>(size), 0, 0, HPDF_FALSE, nullptr);
}

HPDF_Page PdfDocument::addPage() {
  if (failed()) return nullptr;
  HPDF_Page page = HPDF_AddPage(doc_);
  lineWidth_ = -1;
  pathOpen_ = false;
  if (page != nullptr) {
    HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
  }
  return failed() ? nullptr : page;
}

void PdfDocument::beginTexts(HPDF_Page page) {
  if (failed() || page == nullptr) return;
  HPDF_Page_BeginText(page);
  turned_ = false;
  textFont_ = nullptr;
  textSize_ = 0;
  textColor_ = {-1, -1, -1};
}

void PdfDocument::endTexts(HPDF_Page page) {
  if (failed() || page == nullptr) return;
  HPDF_Page_EndText(page);
}

void PdfDocument::drawText(HPDF_Page page, double x, double y,
                           std::string_view text, double size, bool bold,
                           Color color, double angle) {
  if (failed() || page == nullptr || text.empty()) return;
  const std::string terminated(text);
  if (color.red != textColor_.red || color.green != textColor_.green ||
      color.blue != textColor_.blue) {
    HPDF_Page_SetRGBFill(page, color.red, color.green, color.blue);
    textColor_ = color;
  }
  if (font(bold) != textFont_ || size != textSize_) {
    HPDF_Page_SetFontAndSize(page, font(bold), static_cast<HPDF_REAL>(size));
    textFont_ = font(bold);
    textSize_ = size;
  }
  if (angle == 0 && !turned_) {
    // Moves relative to the last text: two numbers instead of six.
    HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y),
                      terminated.c_str());
    return;
  }
  const double radians = angle * std::numbers::pi / 180.0;
  const auto c = static_cast<HPDF_REAL>(std::cos(radians));
  const auto s = static_cast<HPDF_REAL>(std::sin(radians));
  HPDF_Page_SetTextMatrix(page, c, s, -s, c, static_cast<HPDF_REAL>(x),
                          static_cast<HPDF_REAL>(y));
  HPDF_Page_ShowText(page, terminated.c_str());
  turned_ = true;
}

void PdfDocument::addLine(HPDF_Page page, double x1, double y1, double x2,
                          double y2, double lineWidth) {
  if (failed() || page == nullptr) return;
  if (lineWidth != lineWidth_) {
    strokeLines(page);
    HPDF_Page_SetLineWidth(page, static_cast<HPDF_REAL>(lineWidth));
    lineWidth_ = lineWidth;
  }
  HPDF_Page_MoveTo(page, static_cast<HPDF_REAL>(x1), static_cast<HPDF_REAL>(y1));
  HPDF_Page_LineTo(page, static_cast<HPDF_REAL>(x2), static_cast<HPDF_REAL>(y2));
  pathOpen_ = true;
}

void PdfDocument::strokeLines(HPDF_Page page) {
  if (failed() || page == nullptr || !pathOpen_) return;
  HPDF_Page_Stroke(page);
  pathOpen_ = false;
}

bool PdfDocument::save(std::string& bytes) {
  if (failed() || HPDF_SaveToStream(doc_) != HPDF_OK) return false;
  const HPDF_UINT32 size = HPDF_GetStreamSize(doc_);
  bytes.resize(size);
  HPDF_UINT32 read = size;
  const HPDF_STATUS rc = HPDF_ReadFromStream(
      doc_, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &read);
  // Reading up to the end reports the end of the stream; that is no error.
  if (rc == HPDF_STREAM_EOF && status_ == HPDF_STREAM_EOF) {
    status_ = HPDF_OK;
    HPDF_ResetError(doc_);
  }
  bytes.resize(read);
  return !failed() && size > 0 && read == size;
}

}  // namespace kavo::host::print
