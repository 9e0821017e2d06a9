#ifndef KAVO_COMP_KAVOVYT2_PIPELINE_HEADER_CHECKS_H_
#define KAVO_COMP_KAVOVYT2_PIPELINE_HEADER_CHECKS_H_

// Checks of a data block after its Vorsatz: the NutzdatenHeader's Zusatz/Info
// lines, fields read without a valid Untersachbereich, the recipient, and
// fields flagged as inserted.

#include <cstdint>
#include <string>

#include "comp/kavovyt2/data_processing_info.h"
#include "comp/kavovyt2/model/meta_answers.h"
#include "comp/kavovyt2/pipeline/processing_steps.h"
#include "rules/runtime/meta/meta_datenart_vz_app.h"

namespace kavo::vyt2 {

// Hard results of these checks.
inline constexpr int32_t kUngueltigeNutzdaten = 610301006;
inline constexpr int32_t kEingefuegtesFeld = 610301106;
inline constexpr int32_t kUngueltigeFinanzamtsnummer = 610001038;
inline constexpr int32_t kUngueltigesLaenderkuerzel = 610001528;
inline constexpr int32_t kUngueltigerEmpfaenger = 610001869;

// No Zusatz/Info line begins with "#!" (else 610301006).
class CheckNdhZusatzInfo : public INutzdatenProcessingStep {
 public:
  int32_t process(plugin2::IControlData& controlData, VYTDaten& daten,
                  ProcessingContext& context,
                  ProcessingResult& result) override;
};

// Records an error "keinUsbAngegeben" for every field read without a valid
// Untersachbereich.
class CheckNotParsableUntersachbereiche : public INutzdatenProcessingStep {
 public:
  int32_t process(plugin2::IControlData& controlData, VYTDaten& daten,
                  ProcessingContext& context,
                  ProcessingResult& result) override;
};

// The recipient rules of the data type's valid-receiver letter; failures
// are logged and answered, nothing is recorded.
class CheckEmpfaenger : public INutzdatenProcessingStep {
 public:
  explicit CheckEmpfaenger(const DataProcessingInfo& info);
  int32_t process(plugin2::IControlData& controlData, VYTDaten& daten,
                  ProcessingContext& context,
                  ProcessingResult& result) override;
  virtual int32_t pruefeEmpfaenger(
      const std::string& empfaenger, const std::string& empfaengerId,
      plugin2::VerarbeitungsDienste& services) const;

 private:
  char validReceiver_;
};

// The form's recipient rules (recipient given, kind not "L", a tax number
// beginning with the tax office for ordNrArt "S"), then CheckEmpfaenger.
class CheckErklEmpfaenger : public IErklProcessingStep {
 public:
  explicit CheckErklEmpfaenger(const DataProcessingInfo& info)
      : empfaenger_(info) {}
  int32_t process(plugin2::IControlData& controlData, VYTErklDaten& erkl,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

 private:
  CheckEmpfaenger empfaenger_;
};

// What the meta model says of a field name for CheckEingefuegtKennzeichen:
// whether it knows the field and whether the field carries the inserted
// flag.
struct InsertedFlagAnswer {
  bool known = false;
  bool inserted = false;
};

// No field of the block carries the inserted flag "J" or "P" (else
// 610301106 after logging every such field).
class CheckEingefuegtKennzeichen : public INutzdatenProcessingStep {
 public:
  // `answers` may be null; given, it keeps the answers for later calls
  // and must outlive the step.
  explicit CheckEingefuegtKennzeichen(
      const velkarrules_46_0::IMetaDatenartVZApp& meta,
      MetaAnswers<InsertedFlagAnswer>* answers = nullptr)
      : meta_(meta), answers_(answers) {}
  int32_t process(plugin2::IControlData& controlData, VYTDaten& daten,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

 private:
  const velkarrules_46_0::IMetaDatenartVZApp& meta_;
  MetaAnswers<InsertedFlagAnswer>* answers_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_PIPELINE_HEADER_CHECKS_H_
