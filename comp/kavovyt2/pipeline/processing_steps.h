#ifndef KAVO_COMP_KAVOVYT2_PIPELINE_PROCESSING_STEPS_H_
#define KAVO_COMP_KAVOVYT2_PIPELINE_PROCESSING_STEPS_H_

// The framework of a processing run: a tree of steps over the whole request,
// one data block or one declaration. Composites run their children in order
// and stop at the first hard error (a code for which isResultWritten does
// not hold); exceptions of a child pass through unchanged. Every parent owns
// its children.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "comp/kavovyt2/model/vyt_daten.h"
#include "comp/kavovyt2/model/vyt_erkl_daten.h"
#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"
#include "comp/kavovyt2/pipeline/processing_result.h"
#include "platform/api/request.h"

namespace kavo::vyt2 {

// The readable, namespace-qualified name of `type`.
std::string readableTypeName(const std::type_info& type);

// 1 when `name` is the readable name of the dynamic type of `step`, else 0.
template <typename Step>
int32_t isOwnType(const Step& step, const std::string& name) {
  return readableTypeName(typeid(step)) == name ? 1 : 0;
}

// A step over the whole request.
class IProcessingStep {
 public:
  virtual ~IProcessingStep() = default;
  virtual int32_t process(plugin2::DataProcessingRequest& request,
                          ProcessingContext& context,
                          ProcessingResult& result) = 0;
  virtual int32_t isA(const std::string& name) const {
    return isOwnType(*this, name);
  }
};

// A step over one data block.
class INutzdatenProcessingStep {
 public:
  virtual ~INutzdatenProcessingStep() = default;
  virtual int32_t process(plugin2::IControlData& controlData, VYTDaten& daten,
                          ProcessingContext& context,
                          ProcessingResult& result) = 0;
  virtual int32_t isA(const std::string& name) const {
    return isOwnType(*this, name);
  }
};

// A step over one declaration.
class IErklProcessingStep {
 public:
  virtual ~IErklProcessingStep() = default;
  virtual int32_t process(plugin2::IControlData& controlData,
                          VYTErklDaten& erkl, ProcessingContext& context,
                          ProcessingResult& result) = 0;
  virtual int32_t isA(const std::string& name) const {
    return isOwnType(*this, name);
  }
};

// Children of one interface, owned and run in order. isA counts the
// children's answers, not the composite itself.
template <typename Step>
class Composite : public Step {
 public:
  void add(std::unique_ptr<Step> step) { children_.push_back(std::move(step)); }

  int32_t isA(const std::string& name) const override {
    int32_t count = 0;
    for (const auto& child : children_) count += child->isA(name);
    return count;
  }

 protected:
  // Runs the children with `args` until a hard error; combines their codes.
  template <typename... Args>
  int32_t runChildren(Args&... args) {
    int32_t result = kErfolg;
    for (const auto& child : children_) {
      result = combineResult(result, child->process(args...));
      if (!isResultWritten(result)) break;
    }
    return result;
  }

 private:
  std::vector<std::unique_ptr<Step>> children_;
};

// Request steps framed by the level-1 lines "Beginne Verarbeitung von " and
// "Beende Verarbeitung von " followed by the name.
class ProcessingSteps : public Composite<IProcessingStep> {
 public:
  explicit ProcessingSteps(std::string name) : name_(std::move(name)) {}
  int32_t process(plugin2::DataProcessingRequest& request,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

 private:
  std::string name_;
};

// Block steps; the frame lines are written only for a name that is not empty.
class NutzdatenProcessingSteps : public Composite<INutzdatenProcessingStep> {
 public:
  NutzdatenProcessingSteps() = default;
  explicit NutzdatenProcessingSteps(std::string name)
      : name_(std::move(name)) {}
  int32_t process(plugin2::IControlData& controlData, VYTDaten& daten,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

 private:
  std::string name_;
};

// Declaration steps framed like ProcessingSteps.
class ErklProcessingSteps : public Composite<IErklProcessingStep> {
 public:
  explicit ErklProcessingSteps(std::string name) : name_(std::move(name)) {}
  int32_t process(plugin2::IControlData& controlData, VYTErklDaten& erkl,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

 private:
  std::string name_;
};

// Lets a declaration step stand for a block step: a block that is no
// declaration gives 610001017.
class ErklProcessingStepAdapter : public INutzdatenProcessingStep {
 public:
  explicit ErklProcessingStepAdapter(std::unique_ptr<IErklProcessingStep> step)
      : step_(std::move(step)) {}
  int32_t process(plugin2::IControlData& controlData, VYTDaten& daten,
                  ProcessingContext& context,
                  ProcessingResult& result) override;
  int32_t isA(const std::string& name) const override {
    return step_->isA(name) + isOwnType(*this, name);
  }

 private:
  std::unique_ptr<IErklProcessingStep> step_;
};

// The request's tax-case list; null, after the level-4 line "Inkonsistenter
// Zustand: Nutzdaten liegen nicht im erwarteten Format vor", when the
// request holds one of another type or none.
VYTNutzdatenListe* nutzdatenListe(plugin2::DataProcessingRequest& request);

// Runs a block step for every data block of the request, with progress
// reports (kind 30) to the host; a list of another type gives 610001017.
class LoopNutzdaten : public IProcessingStep {
 public:
  explicit LoopNutzdaten(std::unique_ptr<INutzdatenProcessingStep> step)
      : step_(std::move(step)) {}
  int32_t process(plugin2::DataProcessingRequest& request,
                  ProcessingContext& context,
                  ProcessingResult& result) override;
  int32_t isA(const std::string& name) const override {
    return step_->isA(name) + isOwnType(*this, name);
  }

 private:
  std::unique_ptr<INutzdatenProcessingStep> step_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_PIPELINE_PROCESSING_STEPS_H_
