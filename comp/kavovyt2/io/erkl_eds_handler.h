#ifndef KAVO_COMP_KAVOVYT2_IO_ERKL_EDS_HANDLER_H_
#define KAVO_COMP_KAVOVYT2_IO_ERKL_EDS_HANDLER_H_

#include "comp/kavovyt2/io/erkl_handler.h"

namespace kavo::vyt2 {

// Reads a declaration in the EDS format, the one sent to the tax service:
// inside the Jahressteuererklaerung the Vorsatz, then Feld elements (with
// the attributes index, lfdNr, nr and wert, all required, and alias), alone
// or grouped in Usb elements. A TeleNummer in the Vorsatz is not used.
class ErklEdsHandler : public ErklHandler {
 public:
  using ErklHandler::ErklHandler;

 protected:
  bool startVorsatz(const xercesc::Attributes& attributes) override;
  bool startFeldbereich(const xercesc::Attributes& attributes) override;
  bool endFieldArea() override;
  void readFeldAttributes(const std::string& element,
                          const xercesc::Attributes& attributes) override;
  void setVorsatzWert(const std::string& text) override;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_IO_ERKL_EDS_HANDLER_H_
