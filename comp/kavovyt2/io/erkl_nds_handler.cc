#include "comp/kavovyt2/io/erkl_nds_handler.h"

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/io/erkl_vocabulary.h"
#include "comp/kavovyt2/io/reader_exception.h"

namespace kavo::vyt2 {

bool ErklNdsHandler::startVorsatz(const xercesc::Attributes& attributes) {
  return startVorsatzElement(attributes, true);
}

bool ErklNdsHandler::startFeldbereich(const xercesc::Attributes& attributes) {
  switch (enterElement(erkl::kVordruck, vordruckState_, 0, true)) {
    case kElementEntered:
      readVordruckAttributes(attributes);
      return true;
    case kOtherElement:
      return false;
    default:
      break;
  }
  switch (enterElement(erkl::kFeld, feldState_, 0, true)) {
    case kElementEntered:
      readFeldAttributes(currentElement(), attributes);
      break;
    case kOtherElement:
      warn("Unbekanntes Element " + currentElement() +
           " in Vordruck wird ignoriert");
      break;
    default:
      switch (enterElement(erkl::kKz, kzState_, 1, true)) {
        case kElementEntered:
          readKzAttributes(attributes);
          break;
        case kInsideElement:
          warn("Unbekanntes Element " + currentElement() +
               " in Kennzahl wird ignoriert");
          break;
        default:
          warn("Unbekanntes Element " + currentElement() +
               " in Feld wird ignoriert");
          break;
      }
      break;
  }
  return true;
}

void ErklNdsHandler::readVordruckAttributes(
    const xercesc::Attributes& attributes) {
  for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
    const XMLCh* name = attributes.getLocalName(i);
    if (nameIs(name, erkl::kAttrName)) continue;
    if (nameIs(name, erkl::kAttrLfdNr)) {
      transcodeInto(lfdNr_, attributes.getValue(i));
    } else if (!isSchemaInstance(attributes, i)) {
      logMessage(plugin2::kLogWarning, erkl::kUnbekanntesAttribut,
                 transcode(name), " in Vordruck wird ignoriert");
    }
  }
}

void ErklNdsHandler::readKzAttributes(const xercesc::Attributes& attributes) {
  for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
    const XMLCh* name = attributes.getLocalName(i);
    if (nameIs(name, erkl::kAttrUsb)) {
      transcodeInto(usb_, attributes.getValue(i));
    } else if (!nameIs(name, erkl::kAttrNr) && !nameIs(name, erkl::kAttrSb) &&
               !nameIs(name, erkl::kAttrWert) &&
               !isSchemaInstance(attributes, i)) {
      logMessage(plugin2::kLogWarning, erkl::kUnbekanntesAttribut,
                 transcode(name), " in Kennzahl wird ignoriert");
    }
  }
}

void ErklNdsHandler::readFeldAttributes(const std::string& element,
                                        const xercesc::Attributes& attributes) {
  if (element != erkl::kFeld) {
    logMessage(plugin2::kLogWarning, "Unerwartetes Element ", element,
               " in Jahressteuererklaerung");
  }
  int32_t mask = 0;
  for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
    const XMLCh* name = attributes.getLocalName(i);
    if (nameIs(name, erkl::kAttrIndex)) {
      transcodeInto(index_, attributes.getValue(i));
      mask += 0x1;
    } else if (nameIs(name, erkl::kAttrNr)) {
      transcodeInto(nr_, attributes.getValue(i));
      mask += 0x10;
    } else if (nameIs(name, erkl::kAttrWert)) {
      transcodeInto(wert_, attributes.getValue(i));
      mask += 0x100;
    } else if (!nameIs(name, erkl::kAttrFormat) &&
               !isSchemaInstance(attributes, i)) {
      logMessage(plugin2::kLogWarning, "Unbekanntes Feldattribut ",
                 transcode(name), " wird ignoriert");
    }
  }
  if (mask != 0x111) failMissingFieldAttribute(mask & 0x1, true, mask & 0x10);
}

void ErklNdsHandler::setVorsatzWert(const std::string& text) {
  if (endedElement() == erkl::kTeleNummer) {
    erkl().setTeleNummer(text);
    return;
  }
  ErklHandler::setVorsatzWert(text);
}

bool ErklNdsHandler::endFieldArea() {
  const std::string& name = endedElement();
  if (name == erkl::kVordruck) {
    vordruckState_.open = false;
    lfdNr_.clear();
  } else if (name == erkl::kFeld) {
    addFeld();
    feldState_.open = false;
    index_.clear();
    alias_.clear();
    wert_.clear();
    usb_.clear();
    kzState_.count = 0;
  } else if (name == erkl::kKz) {
    kzState_.open = false;
  } else {
    return false;
  }
  return true;
}

}  // namespace kavo::vyt2
