#ifndef KAVO_ANLAGE34A_ANLAGE34A_PROCESSING_STEPS_H_
#define KAVO_ANLAGE34A_ANLAGE34A_PROCESSING_STEPS_H_

#include <cstdint>
#include <string>

#include "comp/kavovyt2/data_processing_info.h"
#include "comp/kavovyt2/pipeline/header_checks.h"
#include "comp/kavovyt2/pipeline/processing_steps.h"
#include "comp/kavovyt2/pipeline/vyt_validator.h"
#include "rules/runtime/vq_validator.h"

namespace kavo::anlage34a {

// What the steps ask of the meta model about names, kept by a service for
// all its process calls.
struct CheckAnswers {
  vyt2::MetaAnswers<vyt2::InsertedFlagAnswer> inserted;
  vyt2::MetaAnswers<vyt2::ContainerAnswer> container;
};

// The form's pipeline for one process call, named data type +
// "-Verarbeitung": the request checks, then per data block the Vorsatz,
// header and recipient checks, the content enrichment, the validation and
// the declaration's enrichment, then the recipient of the control data.
// Holds references to the validator and the processing information, which
// outlive it. Meta-model lookups of the constructor may throw.
class Anlage34aProcessingSteps : public vyt2::IProcessingStep {
 public:
  // `answers` may be null; given, it must outlive the steps.
  Anlage34aProcessingSteps(velkarrules_46_0::IVQValidator& validator,
                           const std::string& datenart,
                           const vyt2::DataProcessingInfo& info,
                           CheckAnswers* answers = nullptr);
  int32_t process(plugin2::DataProcessingRequest& request,
                  vyt2::ProcessingContext& context,
                  vyt2::ProcessingResult& result) override {
    return steps_.process(request, context, result);
  }
  int32_t isA(const std::string& name) const override {
    return vyt2::isOwnType(*this, name);
  }
  // The steps' count of `name`, for tests of the assembly.
  int32_t countSteps(const std::string& name) const {
    return steps_.isA(name);
  }

 private:
  vyt2::ProcessingSteps steps_;
};

}  // namespace kavo::anlage34a

#endif  // KAVO_ANLAGE34A_ANLAGE34A_PROCESSING_STEPS_H_
