#include "comp/kavovyt2/io/erkl_eds_handler.h"

#include "comp/kavovyt2/io/erkl_vocabulary.h"
#include "comp/kavovyt2/io/reader_exception.h"

namespace kavo::vyt2 {

bool ErklEdsHandler::startVorsatz(const xercesc::Attributes& attributes) {
  return startVorsatzElement(attributes, false);
}

bool ErklEdsHandler::startFeldbereich(const xercesc::Attributes& attributes) {
  if (enterElement(erkl::kUsb, usbState_, 0, true) == kElementEntered) {
    readUsbAttributes(attributes);
    return true;
  }
  switch (enterElement(erkl::kFeld, feldState_, 0, true)) {
    case kElementEntered:
      readFeldAttributes(currentElement(), attributes);
      break;
    case kInsideElement:
      warn("Unbekanntes Element " + currentElement() +
           " in Feld wird ignoriert");
      break;
    default:
      warn("Unbekanntes Element " + currentElement() + " wird ignoriert");
      break;
  }
  return true;
}

void ErklEdsHandler::readFeldAttributes(const std::string& element,
                                        const xercesc::Attributes& attributes) {
  if (element != erkl::kFeld) {
    warn("Unerwartetes Element " + element + " in Jahressteuererklaerung");
  }
  int32_t mask = 0;
  for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
    const XMLCh* name = attributes.getLocalName(i);
    if (nameIs(name, erkl::kAttrIndex)) {
      transcodeInto(index_, attributes.getValue(i));
      mask += 0x1;
    } else if (nameIs(name, erkl::kAttrLfdNr)) {
      transcodeInto(lfdNr_, attributes.getValue(i));
      mask += 0x10;
    } else if (nameIs(name, erkl::kAttrNr)) {
      transcodeInto(nr_, attributes.getValue(i));
      mask += 0x100;
    } else if (nameIs(name, erkl::kAttrWert)) {
      transcodeInto(wert_, attributes.getValue(i));
      mask += 0x1000;
    } else if (nameIs(name, erkl::kAttrAlias)) {
      transcodeInto(alias_, attributes.getValue(i));
    } else if (!isSchemaInstance(attributes, i)) {
      warn("Unbekanntes Feldattribut " + transcode(name) + "  wird ignoriert");
    }
  }
  if (mask != 0x1111) {
    failMissingFieldAttribute(mask & 0x1, mask & 0x10, mask & 0x100);
  }
}

void ErklEdsHandler::setVorsatzWert(const std::string& text) {
  if (endedElement() == erkl::kTeleNummer) {
    warn("Element TeleNummer wird von Kavo gebildet und darf nicht übergeben "
         "werden. Wert " +
         text + " wird nicht verwendet.");
    return;
  }
  ErklHandler::setVorsatzWert(text);
}

bool ErklEdsHandler::endFieldArea() {
  if (endedElement() == erkl::kUsb) {
    usb_.clear();
    usbState_.open = false;
    return true;
  }
  if (endedElement() == erkl::kFeld) {
    addFeld();
    feldState_.open = false;
    lfdNr_.clear();
    index_.clear();
    alias_.clear();
    wert_.clear();
    return true;
  }
  return false;
}

}  // namespace kavo::vyt2
