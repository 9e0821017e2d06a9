#ifndef KAVO_PLATFORM_PRINT_RENDER_RUN_H_
#define KAVO_PLATFORM_PRINT_RENDER_RUN_H_

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/api/print_classes.h"
#include "platform/print/data_set_service.h"
#include "platform/print/haru_print_engine.h"
#include "platform/print/layout_elements.h"
#include "platform/print/pdf_document.h"
#include "platform/print/print_state_impl.h"
#include "platform/print/print_template.h"

namespace kavo::host::print {

// The rendering of one block: creates the template's classes, runs the
// fixation, walks the run data with the attendants, lays out the pages with
// their page outputs and produces the PDF bytes. Lives for one call of
// renderPdf.
class RenderRun : private LayoutContext {
 public:
  RenderRun(const PrintTemplate& templ, const print2::ObjectFactory& builtIns,
            const print2::ObjectFactory& classes, print2::IPrintDaten& data,
            const PrintEngineOptions& options);
  ~RenderRun() override;

  // 0 with the PDF and its file name, or a PrintEngineResult and a German
  // message. Exceptions of the print classes pass through.
  int32_t execute(std::string& pdf, std::string& fileName, std::string& error);

 private:
  // The run-data element being processed, as the print classes see it.
  struct Instance : print2::FormatTemplateInstanceAbstract {
    explicit Instance(const print2::FormatTemplate& element) : element(element) {}
    const print2::FormatTemplate& getTemplate() const override { return element; }
    const print2::FormatTemplate& element;
  };

  std::string text(const std::string& variableName) override;
  PageFlow& flow() override { return *flow_; }
  PageContent* staticPage() override { return page_; }
  bool onPrintedPage(const std::string& range) override;

  print2::ObjectPtr<print2::BaseObject> create(const std::string& className) const;
  bool createObjects(std::string& error);
  bool createAttendants(std::string& error);
  void setGlobals();
  void fixate();
  void renderVorlage(const std::string& id, const Instance* instance);

  void walk(const RunNode& node);
  void walkUntersachbereich(const RunNode& node);
  void walkVordruck(const RunNode& node, int32_t usb);
  void walkBlock(const RunNode& node, int32_t usb, int32_t copy);
  void walkMzi(const RunNode& node, int32_t usb, int32_t copy);
  void walkField(const RunNode& node, int32_t usb, int32_t copy, int32_t row);
  void walkHeading(const RunNode& node);
  // The usb values, copies or rows of the instances below `node`.
  std::set<int32_t> usbsOf(const RunNode& node) const;
  std::set<int32_t> copiesOf(const RunNode& node, int32_t usb) const;
  std::set<int32_t> rowsOf(const RunNode& node, int32_t usb, int32_t copy) const;
  bool printed(const FieldInstance& field) const;

  void pageOutputs();
  void draw(PdfDocument& document);

  const PrintTemplate& template_;
  const print2::ObjectFactory& builtIns_;
  const print2::ObjectFactory& classes_;
  print2::IPrintDaten& data_;
  const PrintEngineOptions& options_;

  FieldIndex index_;
  PrintStateImpl state_;
  print2::ObjectPtr<DataSetService> service_;
  std::unique_ptr<PdfDocument> document_;
  std::unique_ptr<PageFlow> flow_;
  std::map<const TemplateNode*, print2::ObjectPtr<LayoutElement>> layouts_;
  std::map<const Alternative*,
           print2::ObjectPtr<print2::FormatConditionalAssignmentPredicate>>
      conditions_;
  std::vector<print2::ObjectPtr<print2::IteratorAttendant>> attendants_;
  print2::ObjectPtr<print2::FormatFixationExternalClass> fixation_;
  PageContent* page_ = nullptr;
  int32_t pageNumber_ = 0;
};

}  // namespace kavo::host::print

#endif  // KAVO_PLATFORM_PRINT_RENDER_RUN_H_
