#include "platform/print/layout_elements.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/api/print_classes.h"

namespace kavo::host::print {
namespace {

double parseNumber(std::string text, double fallback) {
  std::replace(text.begin(), text.end(), ',', '.');
  if (!text.empty() && text.back() == '%') text.pop_back();
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() ||
      !std::isfinite(value)) {
    return fallback;
  }
  return std::clamp(value, -10000.0, 10000.0);
}

bool flag(const TemplateNode& node, const char* attribute) {
  const std::string value = node.attributeOr(attribute, "");
  return value == "true" || value == "ja" || value == "1";
}

Color colorOf(const std::string& name) {
  if (name == "ROT") return {1, 0, 0};
  if (name == "GRAU90") return {0.88f, 0.88f, 0.88f};
  return {};
}

Align alignOf(const std::string& name) {
  if (name == "rechts" || name == "RECHTSOBEN") return Align::kRight;
  if (name == "zentriert" || name == "ZENTRIERTOBEN") return Align::kCentre;
  return Align::kLeft;
}

// "0": none; one width: all four sides; "top;right;bottom;left".
Frame frameOf(const std::string& text) {
  Frame frame;
  std::vector<std::string> sides;
  print2::PrintUtil_splitStringX(text, ";", sides);
  if (sides.size() == 1) {
    const double width = parseNumber(sides[0], 0);
    frame = {width, width, width, width};
  } else if (sides.size() == 4) {
    frame = {parseNumber(sides[0], 0), parseNumber(sides[1], 0),
             parseNumber(sides[2], 0), parseNumber(sides[3], 0)};
  }
  return frame;
}

// The settings of one text cell (`HaruDruckText`).
struct CellDefinition {
  explicit CellDefinition(const TemplateNode& node)
      : variable(node.attributeOr("inhalt", "")),
        range(node.attributeOr("druckbereich", "")),
        skipEmpty(flag(node, "ignoriereKeinInhalt")) {
    spec.x = layoutNumber(node, "xpos", 0);
    spec.y = layoutNumber(node, "ypos", 0);
    spec.width = layoutNumber(node, "breite", kPageWidthMm);
    spec.size = std::clamp(layoutNumber(node, "fontgroesse", 10), 1.0, 200.0);
    spec.bold = flag(node, "fett");
    spec.wrap = flag(node, "textumbruch");
    spec.align = alignOf(node.attributeOr("ausrichtung", ""));
    spec.frame = frameOf(node.attributeOr("rahmen", "0"));
    spec.padding = std::max(0.0, layoutNumber(node, "rand", 0));
    spec.color = colorOf(node.attributeOr("farbe", ""));
  }

  // The cell with its text; false when it is not printed here.
  bool make(LayoutContext& context, CellSpec& cell) const {
    if (!context.onPrintedPage(range)) return false;
    cell = spec;
    cell.text = context.text(variable);
    return !(skipEmpty && cell.text.empty());
  }

  std::string variable;
  std::string range;
  bool skipEmpty;
  CellSpec spec;
};

// Places a row in the run data, or on the page of a page output.
void emit(LayoutContext& context, const RowSpec& row, double top) {
  if (row.cells.empty()) return;
  if (PageContent* page = context.staticPage()) {
    context.flow().placeRow(*page, row, top);
  } else {
    context.flow().addRow(row);
  }
}

// `HaruDruckZeile`: a row of text cells.
class DruckZeile : public LayoutElement {
 public:
  void configure(const TemplateNode& node) override {
    x_ = layoutNumber(node, "xpos", 0);
    y_ = layoutNumber(node, "ypos", 0);
    range_ = node.attributeOr("druckbereich", "");
    spaceBefore_ = node.attribute("platzDavor") != nullptr
                       ? layoutNumber(node, "platzDavor", 0)
                       : -1;
    spaceAfter_ = layoutNumber(node, "platzDanach", 0);
    keep_ = static_cast<int>(layoutNumber(node, "zusammenMit", 0));
    newPage_ = flag(node, "neueSeite");
    for (const TemplateNode& child : node.children) cells_.emplace_back(child);
  }

  void render(LayoutContext& context) const override {
    if (!context.onPrintedPage(range_)) return;
    if (newPage_ && context.staticPage() == nullptr) context.flow().breakPage();
    RowSpec row;
    row.x = x_;
    row.spaceBefore = spaceBefore_ >= 0
                          ? spaceBefore_
                          : parseNumber(context.text("haru.platzDavor"), 0);
    row.spaceAfter = spaceAfter_;
    row.keepWithNext = keep_;
    for (const CellDefinition& definition : cells_) {
      CellSpec cell;
      if (definition.make(context, cell)) row.cells.push_back(std::move(cell));
    }
    emit(context, row, y_);
  }

 private:
  double x_ = 0, y_ = 0, spaceBefore_ = -1, spaceAfter_ = 0;
  int keep_ = 0;
  bool newPage_ = false;
  std::string range_;
  std::vector<CellDefinition> cells_;
};

// `HaruDruckText` on its own: a row of one cell.
class DruckText : public LayoutElement {
 public:
  void configure(const TemplateNode& node) override {
    cell_ = std::make_unique<CellDefinition>(node);
  }
  void render(LayoutContext& context) const override {
    RowSpec row;
    CellSpec cell;
    if (!cell_->make(context, cell)) return;
    const double top = cell.y;
    cell.y = 0;
    row.cells.push_back(std::move(cell));
    emit(context, row, top);
  }

 private:
  std::unique_ptr<CellDefinition> cell_;
};

// `HaruDruckTextFrei`: one line of text anywhere on the page, possibly
// turned; its position is that of the baseline's start.
class DruckTextFrei : public LayoutElement {
 public:
  void configure(const TemplateNode& node) override {
    cell_ = std::make_unique<CellDefinition>(node);
    angle_ = layoutNumber(node, "winkel", 0);
  }
  void render(LayoutContext& context) const override {
    PageContent* page = context.staticPage();
    CellSpec cell;
    if (page == nullptr || !cell_->make(context, cell)) return;
    page->texts.push_back({mm(cell.x), mm(kPageHeightMm - cell.y), cell.text,
                           cell.size, cell.bold, cell.color, angle_});
  }

 private:
  std::unique_ptr<CellDefinition> cell_;
  double angle_ = 0;
};

// `HaruDruckRechteck`: a frame on the page.
class DruckRechteck : public LayoutElement {
 public:
  void configure(const TemplateNode& node) override {
    x_ = layoutNumber(node, "xpos", 0);
    y_ = layoutNumber(node, "ypos", 0);
    width_ = layoutNumber(node, "breite", 0);
    height_ = layoutNumber(node, "hoehe", 0);
    range_ = node.attributeOr("druckbereich", "");
  }
  void render(LayoutContext& context) const override {
    PageContent* page = context.staticPage();
    if (page == nullptr || !context.onPrintedPage(range_)) return;
    const double left = mm(x_), right = mm(x_ + width_);
    const double top = mm(kPageHeightMm - y_);
    const double bottom = mm(kPageHeightMm - y_ - height_);
    const double line = mm(0.2);
    page->lines.push_back({left, top, right, top, line});
    page->lines.push_back({right, top, right, bottom, line});
    page->lines.push_back({right, bottom, left, bottom, line});
    page->lines.push_back({left, bottom, left, top, line});
  }

 private:
  double x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  std::string range_;
};

// `HaruLaufdatenbereich`: the margins of the run data.
class Laufdatenbereich : public LayoutElement {
 public:
  void configure(const TemplateNode& node) override {
    margins_.top = layoutNumber(node, "randOben", margins_.top);
    margins_.bottom = layoutNumber(node, "randUnten", margins_.bottom);
    margins_.left = layoutNumber(node, "randLinks", margins_.left);
    margins_.right = layoutNumber(node, "randRechts", margins_.right);
  }
  void setup(Margins& margins) const override {
    const auto fits = [](double value) { return value >= 0 && value < 120; };
    if (fits(margins_.top) && fits(margins_.bottom) && fits(margins_.left) &&
        fits(margins_.right)) {
      margins = margins_;
    }
  }
  void render(LayoutContext&) const override {}

 private:
  Margins margins_;
};

}  // namespace

double layoutNumber(const TemplateNode& node, const char* attribute,
                    double fallback) {
  const std::string* value = node.attribute(attribute);
  return value == nullptr ? fallback : parseNumber(*value, fallback);
}

void registerLayoutClasses(print2::ObjectFactory& factory) {
  print2::registerClass<DruckZeile>(factory, "XMLHaruDruckZeile");
  print2::registerClass<DruckText>(factory, "XMLHaruDruckText");
  print2::registerClass<DruckTextFrei>(factory, "XMLHaruDruckTextFrei");
  print2::registerClass<DruckRechteck>(factory, "XMLHaruDruckRechteck");
  print2::registerClass<Laufdatenbereich>(factory, "XMLHaruLaufdatenbereich");
}

}  // namespace kavo::host::print
