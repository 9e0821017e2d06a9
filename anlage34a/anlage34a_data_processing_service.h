#ifndef KAVO_ANLAGE34A_ANLAGE34A_DATA_PROCESSING_SERVICE_H_
#define KAVO_ANLAGE34A_ANLAGE34A_DATA_PROCESSING_SERVICE_H_

#include <cstdint>
#include <string>

#include "anlage34a/anlage34a_processing_steps.h"
#include "comp/kavovyt2/model/meta_answers.h"
#include "comp/kavovyt2/pipeline/processing_result.h"
#include "comp/kavovyt2/velkar_data_processing_service.h"
#include "platform/api/object_factory.h"
#include "rules/runtime/vq_validator.h"

namespace kavo::anlage34a {

// The code of an internal error, with which every operation ends that an
// exception leaves.
using vyt2::kInternerFehler;

// The compressed print template a service prints with; no data for a data
// type that does not print.
struct EmbeddedTemplate {
  const unsigned char* data = nullptr;
  uint32_t compressedSize = 0;
  uint32_t rawSize = 0;
};

// The data-processing service of the form, for both data types: reads
// declarations (EDS or NDS) into the request and writes them back as NDS,
// against the meta model of the form's validator, and processes them with
// the form's pipeline. No exception leaves an operation: one is logged at
// level 4 and answered with 610001032, and the caller's texts and request
// stay as they were. process changes the request (its tax-case list and
// recipient) and the result XML only for the codes after which the result
// XML is written. print registers the form's print classes and prints
// every block through the host's engine.
class Anlage34aDataProcessingService : public vyt2::VelkarDataProcessingService {
 public:
  // `validator` is the process-wide validator; it is not owned.
  Anlage34aDataProcessingService(plugin2::IHostContext* context,
                                 const vyt2::DataTypeProperties& properties,
                                 velkarrules_46_0::IVQValidator& validator,
                                 EmbeddedTemplate printTemplate = {});
  ~Anlage34aDataProcessingService() override;

  int32_t readEds(plugin2::DataProcessingRequest& request,
                  plugin2::HostArgument* argument) override;
  int32_t readNds(plugin2::DataProcessingRequest& request,
                  plugin2::HostArgument* argument) override;
  int32_t writeNds(plugin2::DataProcessingRequest& request,
                   plugin2::HostArgument* first,
                   plugin2::HostArgument* second) override;
  int32_t process(plugin2::DataProcessingRequest& request,
                  plugin2::VerarbeitungsDienste& verarbeitungsDienste,
                  plugin2::TextDienst& textDienst, std::string& resultXml,
                  std::string& text) override;
  int32_t print(plugin2::DataProcessingRequest& request,
                plugin2::PrintConverter& converter,
                print2::PrintEngine& engine) override;

 private:
  velkarrules_46_0::IVQValidator& validator_;
  EmbeddedTemplate printTemplate_;
  // What the reads and the process calls ask of the validator's meta model
  // about names, kept for all of them.
  vyt2::FieldPathDirectory fieldPaths_;
  CheckAnswers checkAnswers_;
};

// Registers the form's fifteen print classes, in the order the host
// expects: the two attendants, the fixation, then the twelve conditions.
void registerPrintClasses(print2::ObjectFactory& factory);

}  // namespace kavo::anlage34a

#endif  // KAVO_ANLAGE34A_ANLAGE34A_DATA_PROCESSING_SERVICE_H_
