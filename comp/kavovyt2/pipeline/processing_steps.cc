/*
 * Runs the steps of a processing call from the whole request down to single declarations.
 * LoopNutzdaten takes the block list out of the request and hands each block to its step, the
 * adapter narrows a block to a declaration, and the composites pass their arguments on to their
 * children. Findings collect in the one ProcessingResult that all steps share, while the returned
 * codes decide whether the run goes on.
 */
#include "comp/kavovyt2/pipeline/processing_steps.h"

#include <cxxabi.h>

#include <cstdlib>

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"
#include "platform/api/host_factory.h"

namespace kavo::vyt2 {
namespace {

constexpr char kUnexpectedFormat[] =
    "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor";

// The closing line is written for hard error codes too, but not when `run` throws, since nothing
// is caught here.
template <typename Run>
int32_t framed(const std::string& name, Run run) {
  logMessage(plugin2::kLogDetail, "Beginne Verarbeitung von ", name);
  const int32_t result = run();
  logMessage(plugin2::kLogDetail, "Beende Verarbeitung von ", name);
  return result;
}

}  // namespace

std::string readableTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, so it must be released with free and not delete.
  // If demangling fails, the raw type name is returned instead.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get())
                                  : std::string(type.name());
}

int32_t ProcessingSteps::process(plugin2::DataProcessingRequest& request,
                                 ProcessingContext& context,
                                 ProcessingResult& result) {
  return framed(name_,
                [&] { return runChildren(request, context, result); });
}

int32_t NutzdatenProcessingSteps::process(plugin2::IControlData& controlData,
                                          VYTDaten& daten,
                                          ProcessingContext& context,
                                          ProcessingResult& result) {
  if (name_.empty()) return runChildren(controlData, daten, context, result);
  return framed(name_, [&] {
    return runChildren(controlData, daten, context, result);
  });
}

int32_t ErklProcessingSteps::process(plugin2::IControlData& controlData,
                                     VYTErklDaten& erkl,
                                     ProcessingContext& context,
                                     ProcessingResult& result) {
  return framed(name_, [&] {
    return runChildren(controlData, erkl, context, result);
  });
}

int32_t ErklProcessingStepAdapter::process(plugin2::IControlData& controlData,
                                           VYTDaten& daten,
                                           ProcessingContext& context,
                                           ProcessingResult& result) {
  // The pointer form of dynamic_cast gives null for another type, where the reference form would
  // throw.
  if (auto* erkl = dynamic_cast<VYTErklDaten*>(&daten)) {
    return step_->process(controlData, *erkl, context, result);
  }
  logMessage(plugin2::kLogError,
             "Inkonsistenter Zustand: Es liegen keine Erklaerungssteuerdaten "
             "zur Validierung vor");
  return kInkonsistenterZustand;
}

VYTNutzdatenListe* nutzdatenListe(plugin2::DataProcessingRequest& request) {
  // A dynamic_cast of a null pointer gives null, so a request without data takes the same path as
  // one with another type.
  auto* blocks = dynamic_cast<VYTNutzdatenListe*>(request.getNutzdaten());
  if (blocks == nullptr) logMessage(plugin2::kLogError, kUnexpectedFormat);
  return blocks;
}

int32_t LoopNutzdaten::process(plugin2::DataProcessingRequest& request,
                               ProcessingContext& context,
                               ProcessingResult& result) {
  VYTNutzdatenListe* blocks = nutzdatenListe(request);
  if (blocks == nullptr) return kInkonsistenterZustand;
  plugin2::IControlData& controlData = request.getControlData();
  const auto n = static_cast<int32_t>(blocks->size());
  std::unique_ptr<plugin2::IProgress> progress;
  // Progress is optional: without a factory the pointer stays null and the blocks are processed
  // unreported.
  if (auto factory = plugin2::hostFactory<plugin2::ProgressFactory>(
          plugin2::kFacilityProgress)) {
    progress.reset(factory(context.getHostContext()));
  }
  int32_t code = kErfolg;
  for (int32_t i = 0; i < n; ++i) {
    // Reported before the block runs, with the number of blocks already done: three blocks give 0,
    // 1 and 2 of 3, then 3 of 3 after the loop.
    if (progress) progress->report(plugin2::kProgressDataBlocks, i, n);
    code = combineResult(
        code, step_->process(controlData, *blocks->at(static_cast<uint32_t>(i)),
                             context, result));
    // Errors and hints in one block do not keep later blocks from running; codes 610001003, 0 and
    // 610001002 merge to 610001002. A hard error such as 610001017 ends the loop.
    if (!isResultWritten(code)) break;
  }
  // Also reached after an early stop and for an empty list, which reports 0 of 0.
  if (progress) progress->report(plugin2::kProgressDataBlocks, n, n);
  return code;
}

}  // namespace kavo::vyt2
