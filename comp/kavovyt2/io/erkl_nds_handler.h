#ifndef KAVO_COMP_KAVOVYT2_IO_ERKL_NDS_HANDLER_H_
#define KAVO_COMP_KAVOVYT2_IO_ERKL_NDS_HANDLER_H_

#include "comp/kavovyt2/io/erkl_handler.h"

namespace kavo::vyt2 {

// Reads a declaration in the NDS format, the one the NDS writer produces:
// inside the Jahressteuererklaerung the Vorsatz (with the TeleNummer), then
// Vordruck elements (attribute lfdNr) of Feld elements (attributes index, nr
// and wert, all required, and format), each with at most one Kz child whose
// attribute usb gives the Untersachbereich.
class ErklNdsHandler : public ErklHandler {
 public:
  using ErklHandler::ErklHandler;

 protected:
  bool startVorsatz(const xercesc::Attributes& attributes) override;
  bool startFeldbereich(const xercesc::Attributes& attributes) override;
  bool endFieldArea() override;
  void readFeldAttributes(const std::string& element,
                          const xercesc::Attributes& attributes) override;
  void setVorsatzWert(const std::string& text) override;
  virtual void readVordruckAttributes(const xercesc::Attributes& attributes);
  virtual void readKzAttributes(const xercesc::Attributes& attributes);

 private:
  ElementState vordruckState_;
  ElementState kzState_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_IO_ERKL_NDS_HANDLER_H_
