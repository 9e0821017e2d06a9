#include "platform/print/haru_print_engine.h"

#include <mutex>
#include <utility>

#include "platform/print/host_conditions.h"
#include "platform/print/layout_elements.h"
#include "platform/print/output_file.h"
#include "platform/print/print_template.h"
#include "platform/print/render_run.h"

namespace kavo::host::print {

namespace {

// The template parsed last in the process, shared by all engines: parsed
// templates never change, and a host prints with one template.
std::shared_ptr<const PrintTemplate> sharedTemplate(const std::string& text,
                                                    std::string& error) {
  static std::mutex mutex;
  static std::shared_ptr<const PrintTemplate> last;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (last != nullptr && last->text() == text) return last;
  }
  std::shared_ptr<const PrintTemplate> parsed = PrintTemplate::parse(text, error);
  if (parsed != nullptr) {
    std::lock_guard<std::mutex> lock(mutex);
    last = parsed;
  }
  return parsed;
}

}  // namespace

HaruPrintEngine::HaruPrintEngine(PrintEngineOptions options)
    : options_(std::move(options)) {
  registerLayoutClasses(builtIns_);
  registerHostConditions(builtIns_);
}

HaruPrintEngine::~HaruPrintEngine() = default;

void HaruPrintEngine::log(int32_t level, const std::string& text) const {
  if (options_.logger != nullptr) options_.logger->log(level, text);
}

int32_t HaruPrintEngine::renderPdf(plugin2::DataProcessingRequest& /*request*/,
                                   print2::IPrintDaten& data,
                                   print2::ObjectFactory& factory,
                                   const print2::PrintPropertyList& /*properties*/,
                                   const std::string& templ,
                                   bool /*severalBlocks*/, int32_t /*reserved*/,
                                   int32_t /*mode*/) {
  std::string error;
  if (template_ == nullptr || template_->text() != templ) {
    template_ = sharedTemplate(templ, error);
    if (template_ == nullptr) {
      log(plugin2::kLogError, "Druckvorlage ist unbrauchbar: " + error);
      return print2::kPrintTemplateInvalid;
    }
  }
  RenderRun run(*template_, builtIns_, factory, data, options_);
  std::string pdf;
  std::string fileName;
  const int32_t result = run.execute(pdf, fileName, error);
  if (result != print2::kPrintOk) {
    log(plugin2::kLogError, error);
    return result;
  }
  if (!names_.insert(fileName).second) {
    log(plugin2::kLogError, "PDF-Datei wurde in diesem Druck bereits geschrieben: " +
                                fileName);
    return print2::kPrintFileNameRefused;
  }
  if (!writeFileInside(options_.outputDirectory, fileName, pdf, error)) {
    names_.erase(fileName);
    log(plugin2::kLogError, "PDF-Datei " + fileName + ": " + error);
    return print2::kPrintPdfFailed;
  }
  written_.push_back(options_.outputDirectory / fileName);
  log(plugin2::kLogInfo, "PDF-Datei geschrieben: " + fileName);
  return print2::kPrintOk;
}

}  // namespace kavo::host::print
