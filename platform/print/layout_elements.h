#ifndef KAVO_PLATFORM_PRINT_LAYOUT_ELEMENTS_H_
#define KAVO_PLATFORM_PRINT_LAYOUT_ELEMENTS_H_

#include <string>
#include <vector>

#include "platform/api/object_factory.h"
#include "platform/print/page_layout.h"
#include "platform/print/template_tree.h"

namespace kavo::host::print {

// What a layout element sees while it renders: the printed text of a
// variable, and either the run-data flow or, for page outputs, the page
// being completed.
class LayoutContext {
 public:
  virtual ~LayoutContext() = default;
  // The printed text of a variable in the current element, in WinAnsi;
  // on a page output with the deferred references resolved.
  virtual std::string text(const std::string& variableName) = 0;
  virtual PageFlow& flow() = 0;
  // The page of a page output; null while the run data are laid out.
  virtual PageContent* staticPage() = 0;
  // Whether a `druckbereich` ("1", "2-", "L", "leere"; empty: the output's
  // own) covers the current page. Always true for the run data.
  virtual bool onPrintedPage(const std::string& range) = 0;
};

// A layout element of a template, created by its registered class name.
// The engine configures it from its template element once per print and
// then renders it as often as its template is printed.
class LayoutElement : public print2::BaseObject {
 public:
  virtual void configure(const TemplateNode& node) = 0;
  // Adjusts the page margins before the run data are laid out.
  virtual void setup(Margins& /*margins*/) const {}
  virtual void render(LayoutContext& context) const = 0;
};

// Registers the engine's layout classes ("XMLHaruDruckZeile", ...).
void registerLayoutClasses(print2::ObjectFactory& factory);

// Number of a layout attribute: decimal point or comma, a trailing "%"
// ignored; `fallback` when absent or no number.
double layoutNumber(const TemplateNode& node, const char* attribute,
                    double fallback);

}  // namespace kavo::host::print

#endif  // KAVO_PLATFORM_PRINT_LAYOUT_ELEMENTS_H_
