#ifndef KAVO_COMP_KAVOVYT2_PIPELINE_REQUEST_CHECKS_H_
#define KAVO_COMP_KAVOVYT2_PIPELINE_REQUEST_CHECKS_H_

// The checks of a request as a whole, run before any data block: the number
// of blocks, the uniqueness of their tickets and, when a PDF is asked for,
// whether every block's PDF file can be written.

#include <cstdint>
#include <string>

#include "comp/kavovyt2/data_processing_info.h"
#include "comp/kavovyt2/pipeline/processing_steps.h"

namespace kavo::vyt2 {

// Hard results of the request checks.
inline constexpr int32_t kZuVieleNutzdatenbloecke = 610301110;
inline constexpr int32_t kZuVieleSammeldaten = 610301115;
inline constexpr int32_t kDoppeltesNutzdatenticket = 610001865;
inline constexpr int32_t kPdfNichtBeschreibbar = 610501004;

// No more data blocks than the data type's "allowMultipleData" allows.
class CheckMaxNumSammeldaten : public IProcessingStep {
 public:
  // Throws the conversion's error when the property is no number.
  CheckMaxNumSammeldaten(const DataProcessingInfo& info, int32_t messageCode);
  int32_t process(plugin2::DataProcessingRequest& request,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

 private:
  uint32_t maximum_;
  int32_t messageCode_;
};

// Every NutzdatenTicket of the request once only.
class CheckNutzdatenTickets : public IProcessingStep {
 public:
  int32_t process(plugin2::DataProcessingRequest& request,
                  ProcessingContext& context,
                  ProcessingResult& result) override;
};

// When the request asks for a PDF: the file of every block can be written
// (an existing one opened for writing, a new one created and removed again).
class CheckPrintWriteAccess : public IProcessingStep {
 public:
  int32_t process(plugin2::DataProcessingRequest& request,
                  ProcessingContext& context,
                  ProcessingResult& result) override;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_PIPELINE_REQUEST_CHECKS_H_
