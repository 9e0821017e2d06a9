#ifndef KAVO_COMP_KAVOVYT2_PIPELINE_VORSATZ_CHECKS_H_
#define KAVO_COMP_KAVOVYT2_PIPELINE_VORSATZ_CHECKS_H_

// The checks of a declaration's Vorsatz: data-set version, copyright and the
// return-delivery data. Each logs what it finds at level 4, records it in
// the processing result and answers 610001002; 0 when it finds nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "comp/kavovyt2/pipeline/processing_steps.h"

namespace kavo::vyt2 {

// Code of a key that is neither a valid public key nor a known producer.
inline constexpr int32_t kUngueltigerSchluessel = 610001048;

// Reads one Vorsatz value of a declaration.
using VorsatzGetter = std::function<std::string(const VYTErklDaten&)>;

// The trimmed value is not empty.
class CheckNotEmpty : public IErklProcessingStep {
 public:
  CheckNotEmpty(std::string name, VorsatzGetter getter, int32_t messageCode);
  int32_t process(plugin2::IControlData& controlData, VYTErklDaten& erkl,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

 private:
  std::string name_;
  VorsatzGetter getter_;
  int32_t messageCode_;
};

// The trimmed value is one of the allowed values (`allowed` split at ",",
// ":" and ";").
class CheckErklContent : public IErklProcessingStep {
 public:
  CheckErklContent(std::string name, VorsatzGetter getter,
                   const std::string& allowed, int32_t messageCode);
  int32_t process(plugin2::IControlData& controlData, VYTErklDaten& erkl,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

 private:
  std::string name_;
  VorsatzGetter getter_;
  std::vector<std::string> allowed_;
  int32_t messageCode_;
};

// The value's length in code points stands in `relation` to `limit`:
// 0 <, 1 <=, 2 ==, 3 >=, 4 >, 5 !=. Another relation throws
// std::runtime_error "Ungueltige Relation" when the check runs.
class CheckSize : public IErklProcessingStep {
 public:
  CheckSize(std::string name, VorsatzGetter getter, int32_t relation,
            uint32_t limit, int32_t messageCode);
  int32_t process(plugin2::IControlData& controlData, VYTErklDaten& erkl,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

 private:
  std::string name_;
  VorsatzGetter getter_;
  int32_t relation_;
  uint32_t limit_;
  int32_t messageCode_;
};

// Every code point of the value lies in the permitted repertoire (TAB, LF
// and CR only with `lineBreaksAllowed`).
class CheckSteuerungszeichen : public IErklProcessingStep {
 public:
  CheckSteuerungszeichen(VorsatzGetter getter, std::string name,
                         bool lineBreaksAllowed);
  int32_t process(plugin2::IControlData& controlData, VYTErklDaten& erkl,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

 private:
  VorsatzGetter getter_;
  std::string name_;
  bool lineBreaksAllowed_;
};

// The return-delivery data fit together: bescheid, kind, key and address.
class CheckRueckuebermittlung : public IErklProcessingStep {
 public:
  int32_t process(plugin2::IControlData& controlData, VYTErklDaten& erkl,
                  ProcessingContext& context,
                  ProcessingResult& result) override;
};

// The return-delivery key is a valid public key (six bytes and more, asked
// of the host's key checker) or a known producer (one to five bytes). A
// host without key checker accepts every key with a level-3 line.
class CheckSchluesselRueckuebermittlung : public IErklProcessingStep {
 public:
  int32_t process(plugin2::IControlData& controlData, VYTErklDaten& erkl,
                  ProcessingContext& context,
                  ProcessingResult& result) override;
};

// All Vorsatz checks of a data block, in order, as the composite
// "Allgemeiner Vorsatz-Check". A block that is no declaration gives
// 610001032.
class CheckVorsatz : public INutzdatenProcessingStep {
 public:
  CheckVorsatz();
  int32_t process(plugin2::IControlData& controlData, VYTDaten& daten,
                  ProcessingContext& context,
                  ProcessingResult& result) override;
  int32_t isA(const std::string& name) const override {
    return checks_.isA(name) + isOwnType(*this, name);
  }

 private:
  ErklProcessingSteps checks_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_PIPELINE_VORSATZ_CHECKS_H_
