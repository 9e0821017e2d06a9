#include "comp/kavovyt2/io/erkl_handler.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <xercesc/sax/SAXParseException.hpp>
#include <string>

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/io/erkl_vocabulary.h"
#include "comp/kavovyt2/io/reader_exception.h"
#include "util/number_text.h"

namespace kavo::vyt2 {

using xercesc::Attributes;

ErklHandler::ErklHandler(VYTErklDaten& erkl, int64_t textLength,
                         plugin2::IProgress* progress,
                         xercesc::SAX2XMLReader& parser)
    : erkl_(erkl),
      textLength_(textLength),
      progress_(progress),
      parser_(parser),
      interner_(erkl.getFields()) {}

ErklHandler::~ErklHandler() = default;

void ErklHandler::setDocumentLocator(const xercesc::Locator* locator) {
  locator_ = locator;
}

bool ErklHandler::isSchemaInstance(const Attributes& attributes,
                                   XMLSize_t index) {
  return nameIs(attributes.getURI(index), erkl::kSchemaInstanceNamespace);
}

namespace {

// Appends the UTF-16 text as UTF-8, through a buffer on the stack so that
// the target grows by what is written only. The parser hands over
// well-formed text only; a lone surrogate all the same is refused, with
// what was appended up to there left in the target.
bool appendUtf8(std::string& out, const XMLCh* text, std::size_t length) {
  char buffer[256];
  // Room for the four bytes of a surrogate pair in every round.
  constexpr std::size_t kLast = sizeof buffer - 4;
  std::size_t i = 0;
  while (i < length) {
    char* p = buffer;
    for (; i < length && p <= buffer + kLast; ++i) {
      uint32_t c = text[i];
      if (c < 0x80) {
        *p++ = static_cast<char>(c);
        continue;
      }
      if (c >= 0xD800 && c <= 0xDFFF) {
        if (c > 0xDBFF || i + 1 == length || text[i + 1] < 0xDC00 ||
            text[i + 1] > 0xDFFF) {
          return false;
        }
        c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
      }
      if (c < 0x800) {
        *p++ = static_cast<char>(0xC0 | (c >> 6));
      } else if (c < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (c >> 12));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      } else {
        *p++ = static_cast<char>(0xF0 | (c >> 18));
        *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      }
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    out.append(buffer, static_cast<std::size_t>(p - buffer));
  }
  return true;
}

// Whether appendUtf8 would refuse the text.
bool hasLoneSurrogate(const XMLCh* text, std::size_t length) {
  // Mostly there is no surrogate at all, which one pass without branches
  // tells.
  bool surrogate = false;
  for (std::size_t i = 0; i < length; ++i) {
    surrogate |= (text[i] & 0xF800) == 0xD800;
  }
  if (!surrogate) return false;
  for (std::size_t i = 0; i < length; ++i) {
    const XMLCh c = text[i];
    if (c < 0xD800 || c > 0xDFFF) continue;
    if (c > 0xDBFF || i + 1 == length || text[i + 1] < 0xDC00 ||
        text[i + 1] > 0xDFFF) {
      return true;
    }
    ++i;
  }
  return false;
}

}  // namespace

void ErklHandler::transcodeInto(std::string& target, const XMLCh* text,
                                int64_t length) {
  target.clear();
  appendTranscoded(target, text, length);
}

void ErklHandler::appendTranscoded(std::string& target, const XMLCh* text,
                                   int64_t length) {
  if (text == nullptr) return;
  const std::size_t start = target.size();
  std::size_t done = 0;
  if (length < 0) {
    // Names and attribute values are mostly short ASCII texts: these are
    // copied in the pass that finds their end.
    for (;; ++done) {
      const XMLCh c = text[done];
      if (c == 0) return;
      if (c >= 0x80) break;
      target.push_back(static_cast<char>(c));
    }
    length = static_cast<int64_t>(
        done + std::char_traits<XMLCh>::length(text + done));
  }
  if (!appendUtf8(target, text + done,
                  static_cast<std::size_t>(length) - done)) {
    target.resize(start);
    fail(kReadError, "Ungueltiges Zeichen im UTF-16-Text");
  }
}

std::string ErklHandler::transcode(const XMLCh* text, int64_t length) {
  std::string target;
  appendTranscoded(target, text, length);
  return target;
}

std::string ErklHandler::position() const {
  std::ostringstream text = makeLogStream();
  text << "Zeile " << (locator_ ? locator_->getLineNumber() : 0)
       << " (Spalte " << (locator_ ? locator_->getColumnNumber() : 0) << "): ";
  return text.str();
}

void ErklHandler::warn(const std::string& message) {
  getHostLogger()->log(plugin2::kLogWarning, position() + message);
}

void ErklHandler::fail(int32_t code, const std::string& message) {
  throw ReaderException(code, position() + message);
}

int32_t ErklHandler::enterElement(std::string_view name, ElementState& state,
                                  int32_t maximum, bool quiet) {
  if (currentElement_ != name) {
    if (state.open) return kInsideElement;
    if (!quiet) {
      warn("Unbekanntes Element : " + currentElement_ + " wird ignoriert");
    }
    return kOtherElement;
  }
  if (state.open) {
    fail(kReadError,
         "Element " + currentElement_ + " darf nicht verschachtelt werden");
  }
  state.open = true;
  ++state.count;
  if (maximum > 0 && state.count > maximum) {
    fail(kReadError, "Zu Viele " + currentElement_ + " Elemente gefunden");
  }
  return kElementEntered;
}

void ErklHandler::startElement(const XMLCh* /*uri*/, const XMLCh* localname,
                               const XMLCh* /*qname*/,
                               const Attributes& attributes) {
  previousStartOffset_ = startOffset_;
  startOffset_ = parser_.getSrcOffset();
  mostAttributes_ = std::max(mostAttributes_, attributes.getLength());
  transcodeInto(currentElement_, localname);
  characters_.clear();
  if (++depth_ > kMaxDepth) {
    fail(kReadError, "Element " + currentElement_ +
                             " liegt tiefer als " + util::toString(kMaxDepth) +
                             " Ebenen");
  }
  if (!inFieldArea()) {
    startInNutzdatenblock(attributes);
  } else if (!startFeldbereich(attributes)) {
    warnUnknownInJahressteuererklaerung();
  }
}

bool ErklHandler::inFieldArea() const {
  if (!nutzdatenblockState_.open || nutzdatenHeaderState_.open ||
      !nutzdatenState_.open || !jahressteuererklaerungState_.open ||
      vorsatzState_.open) {
    return false;
  }
  const std::string& name = currentElement_;
  return name != erkl::kNutzdatenblock && name != erkl::kNutzdatenHeader &&
         name != erkl::kNutzdaten && name != erkl::kJahressteuererklaerung &&
         name != erkl::kVorsatz;
}

bool ErklHandler::startInNutzdatenblock(const Attributes& attributes) {
  switch (enterElement(erkl::kNutzdatenblock, nutzdatenblockState_, 2, true)) {
    case kElementEntered:
      if (nutzdatenblockState_.count == 2) {
        fail(kZuVieleNutzdatenbloecke,
             "Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei "
             "dieser Datenart nicht erlaubt.");
      }
      checkNoAttributes(currentElement_, attributes);
      datenblockStart_ = previousStartOffset_;
      return true;
    case kInsideElement:
      if (!startNutzdatenHeader(attributes) && !startNutzdaten(attributes)) {
        warn("Unbekanntes Element " + currentElement_ +
             " in Nutzdatenblock wird ignoriert");
      }
      return true;
    default:
      return false;
  }
}

bool ErklHandler::startNutzdatenHeader(const Attributes& attributes) {
  switch (enterElement(erkl::kNutzdatenHeader, nutzdatenHeaderState_, 1,
                       true)) {
    case kElementEntered:
      readNutzdatenHeaderAttributes(attributes);
      return true;
    case kOtherElement:
      return false;
    default:
      break;
  }
  const std::string& name = currentElement_;
  if (name == erkl::kNutzdatenTicket) {
    checkNoAttributes(name, attributes);
  } else if (name == erkl::kEmpfaenger) {
    readEmpfaengerAttributes(name, attributes);
  } else if (name == erkl::kSigUser) {
    // Accepted as it is.
  } else {
    switch (enterElement(erkl::kHersteller, herstellerState_, 1, true)) {
      case kElementEntered:
        checkNoAttributes(name, attributes);
        break;
      case kInsideElement:
        if (name == erkl::kProduktName || name == erkl::kProduktVersion) {
          checkNoAttributes(name, attributes);
        } else {
          warn("Unbekanntes Element " + name + " in Hersteller wird ignoriert");
        }
        break;
      default:
        if (name == erkl::kDatenLieferant) {
          checkNoAttributes(name, attributes);
        } else if (name == erkl::kRC) {
          warn("Element RC soll nicht gesetzt werden - wird ignoriert");
        } else if (name == erkl::kZusatz) {
          warn("Element Zusatz wird ignoriert");
        } else {
          warn("Unbekanntes Element " + name + " Nutzdatenheader wird ignoriert");
        }
        break;
    }
  }
  return true;
}

bool ErklHandler::startNutzdaten(const Attributes& attributes) {
  switch (enterElement(erkl::kNutzdaten, nutzdatenState_, 2, true)) {
    case kElementEntered:
      if (nutzdatenState_.count == 2) {
        fail(kZuVieleNutzdaten,
             "Zu Viele " + currentElement_ + " Elemente gefunden");
      }
      checkNoAttributes(currentElement_, attributes);
      return true;
    case kInsideElement:
      if (!startJahressteuererklaerung(attributes)) {
        warn("Unbekanntes Element " + currentElement_ +
             " in Nutzdaten wird ignoriert");
      }
      return true;
    default:
      return false;
  }
}

bool ErklHandler::startJahressteuererklaerung(const Attributes& attributes) {
  switch (enterElement(erkl::kJahressteuererklaerung,
                       jahressteuererklaerungState_, 1, false)) {
    case kElementEntered:
      readJahressteuererklaerungAttributes(attributes);
      return true;
    case kInsideElement:
      if (!startVorsatz(attributes) && !startFeldbereich(attributes)) {
        warnUnknownInJahressteuererklaerung();
      }
      return true;
    default:
      return false;
  }
}

void ErklHandler::warnUnknownInJahressteuererklaerung() {
  warn("Unbekanntes Element " + currentElement_ +
       " in Jahressteuer wird ignoriert");
}

bool ErklHandler::startVorsatzElement(const Attributes& attributes,
                                      bool withTeleNummer) {
  switch (enterElement(erkl::kVorsatz, vorsatzState_, 1, true)) {
    case kElementEntered:
      readVorsatzAttributes(attributes);
      return true;
    case kOtherElement:
      return false;
    default:
      break;
  }
  static constexpr std::string_view kChildren[] = {
      erkl::kStNr,   erkl::kID,      erkl::kIDEhefrau,    erkl::kZeitraum,
      erkl::kErstelldatum, erkl::kErstellzeit, erkl::kAbsName, erkl::kAbsStr,
      erkl::kAbsPlz, erkl::kAbsOrt,  erkl::kCopyright};
  const std::string& name = currentElement_;
  bool child = withTeleNummer && name == erkl::kTeleNummer;
  for (const std::string_view known : kChildren) child = child || name == known;
  if (child) {
    checkNoAttributes(name, attributes);
    return true;
  }
  switch (enterElement(erkl::kRueckuebermittlung, rueckuebermittlungState_, 1,
                       true)) {
    case kElementEntered:
      readRueckuebermittlungAttributes(attributes);
      break;
    case kInsideElement:
      if (name == erkl::kArtRueckuebermittlung ||
          name == erkl::kSchluesselRueckuebermittlung ||
          name == erkl::kAdresseRueckuebermittlung) {
        checkNoAttributes(name, attributes);
      } else {
        warn("Unbekanntes Element " + name +
             " in Rückübermittlung wird ignoriert");
      }
      break;
    default:
      warn("Unbekanntes Element " + name + " in Vorsatz wird ignoriert");
      break;
  }
  return true;
}

bool ErklHandler::textIsRead() const {
  return nutzdatenHeaderState_.open ||
         (nutzdatenState_.open && jahressteuererklaerungState_.open &&
          vorsatzState_.open);
}

void ErklHandler::characters(const XMLCh* chars, XMLSize_t length) {
  if (textIsRead()) {
    appendTranscoded(characters_, chars, static_cast<int64_t>(length));
  } else if (hasLoneSurrogate(chars, length)) {
    // Refused as if it were converted.
    fail(kReadError, "Ungueltiges Zeichen im UTF-16-Text");
  }
}

void ErklHandler::endElement(const XMLCh* /*uri*/, const XMLCh* localname,
                             const XMLCh* /*qname*/) {
  previousEndOffset_ = endOffset_;
  endOffset_ = parser_.getSrcOffset();
  --depth_;
  transcodeInto(endedElement_, localname);
  std::string text;
  text.swap(characters_);

  const std::string& name = endedElement_;
  if (name == erkl::kDatenTeil) datenblockEnde_ = previousEndOffset_;
  if (name == erkl::kNutzdatenblock) {
    nutzdatenblockState_.open = false;
  } else if (name == erkl::kNutzdaten) {
    nutzdatenState_.open = false;
  } else if (name == erkl::kNutzdatenHeader) {
    nutzdatenHeaderState_.open = false;
  } else if (name == erkl::kHersteller) {
    herstellerState_.open = false;
  } else if (name == erkl::kJahressteuererklaerung) {
    jahressteuererklaerungState_.open = false;
  } else if (name == erkl::kVorsatz) {
    vorsatzState_.open = false;
  } else if (name == erkl::kRueckuebermittlung) {
    rueckuebermittlungState_.open = false;
  } else if (!endFieldArea()) {
    endLeaf(text);
  }
}

void ErklHandler::endLeaf(const std::string& text) {
  if (!textIsRead()) return;
  if (nutzdatenHeaderState_.open) {
    if (herstellerState_.open) {
      setHerstellerWert(text);
    } else {
      setNutzdatenHeaderWert(text);
    }
  } else if (rueckuebermittlungState_.open) {
    setRueckuebermittlungWert(text);
  } else {
    setVorsatzWert(text);
  }
}

void ErklHandler::checkNoAttributes(const std::string& element,
                                    const Attributes& attributes) {
  for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
    if (isSchemaInstance(attributes, i)) continue;
    warn(erkl::kUnbekanntesAttribut + transcode(attributes.getLocalName(i)) +
         " in " + element + " wird ignoriert");
  }
}

void ErklHandler::readEmpfaengerAttributes(const std::string& element,
                                           const Attributes& attributes) {
  for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
    if (nameIs(attributes.getLocalName(i), erkl::kAttrId)) {
      erkl_.setEmpfaengerId(transcode(attributes.getValue(i)));
    } else if (!isSchemaInstance(attributes, i)) {
      warn(erkl::kUnbekanntesAttribut + transcode(attributes.getLocalName(i)) +
           erkl::kInElement + element);
    }
  }
}

void ErklHandler::readAttributes(const Attributes& attributes,
                                 const char* element,
                                 std::initializer_list<KnownAttribute> known) {
  for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
    const XMLCh* name = attributes.getLocalName(i);
    bool taken = false;
    for (const auto& [attribute, take] : known) {
      if (nameIs(name, attribute)) {
        take(transcode(attributes.getValue(i)));
        taken = true;
        break;
      }
    }
    if (!taken && !isSchemaInstance(attributes, i)) {
      warn(erkl::kUnbekanntesAttribut + transcode(name) + erkl::kInElement +
           element);
    }
  }
}

void ErklHandler::readNutzdatenHeaderAttributes(const Attributes& attributes) {
  readAttributes(attributes, "Nutzdatenheader",
                 {{erkl::kAttrVersion,
                   [&](const std::string& v) { erkl_.setVersion(v); }}});
}

void ErklHandler::readJahressteuererklaerungAttributes(
    const Attributes& attributes) {
  readAttributes(attributes, "Jahressteuererklaerung",
                 {{erkl::kAttrVersion, [&](const std::string& v) {
                     erkl_.setDatensatzVersion(v);
                   }}});
}

void ErklHandler::readVorsatzAttributes(const Attributes& attributes) {
  readAttributes(
      attributes, "Vorsatz",
      {{erkl::kAttrUnterfallart,
        [&](const std::string& v) { erkl_.setUnterfallart(v); }},
       {erkl::kAttrOrdNrArt,
        [&](const std::string& v) { erkl_.setOrdNrArt(v); }},
       {erkl::kAttrVorgang,
        [&](const std::string& v) { erkl_.setVorgang(v); }}});
}

void ErklHandler::readRueckuebermittlungAttributes(
    const Attributes& attributes) {
  readAttributes(attributes, "Rueckuebermittlung",
                 {{erkl::kAttrBescheid,
                   [&](const std::string& v) { erkl_.setBescheid(v); }}});
}

void ErklHandler::readUsbAttributes(const Attributes& attributes) {
  readAttributes(attributes, "Usb",
                 {{erkl::kAttrNr, [&](const std::string& v) { usb_ = v; }}});
}

void ErklHandler::failMissingFieldAttribute(bool index, bool lfdNr, bool nr) {
  if (!index) fail(kReadError, "Feld " + nr_ + " hat kein Attribut index.");
  if (!lfdNr) fail(kReadError, "Feld " + nr_ + " hat kein Attribut lfdNr.");
  if (!nr) fail(kReadError, "Feld hat kein Attribut nr.");
  fail(kReadError, "Feld " + nr_ + " hat kein Attribut wert.");
}

void ErklHandler::setNutzdatenHeaderWert(const std::string& text) {
  const std::string& name = endedElement_;
  if (name == erkl::kNutzdatenTicket) {
    erkl_.setNutzdatenTicket(text);
  } else if (name == erkl::kEmpfaenger) {
    erkl_.setEmpfaenger(text);
  } else if (name == erkl::kDatenLieferant) {
    erkl_.setDatenLieferant(text);
  }
}

void ErklHandler::setHerstellerWert(const std::string& text) {
  if (endedElement_ == erkl::kProduktName) {
    erkl_.setProduktName(text);
  } else if (endedElement_ == erkl::kProduktVersion) {
    erkl_.setProduktVersion(text);
  }
}

void ErklHandler::setRueckuebermittlungWert(const std::string& text) {
  const std::string& name = endedElement_;
  if (name == erkl::kArtRueckuebermittlung) {
    erkl_.setArtRueckuebermittlung(text);
  } else if (name == erkl::kSchluesselRueckuebermittlung) {
    erkl_.setSchluesselRueckuebermittlung(text);
  } else if (name == erkl::kAdresseRueckuebermittlung) {
    erkl_.setAdresseRueckuebermittlung(text);
  }
}

void ErklHandler::setVorsatzWert(const std::string& text) {
  using Setter = void (VYTErklDaten::*)(const std::string&);
  static constexpr struct {
    std::string_view name;
    Setter setter;
  } kSetters[] = {
      {erkl::kStNr, &VYTErklDaten::setStNr},
      {erkl::kID, &VYTErklDaten::setID},
      {erkl::kIDEhefrau, &VYTErklDaten::setIDEhefrau},
      {erkl::kZeitraum, &VYTErklDaten::setZeitraum},
      {erkl::kErstelldatum, &VYTErklDaten::setErstelldatum},
      {erkl::kErstellzeit, &VYTErklDaten::setErstellzeit},
      {erkl::kAbsName, &VYTErklDaten::setAbsName},
      {erkl::kAbsStr, &VYTErklDaten::setAbsStr},
      {erkl::kAbsPlz, &VYTErklDaten::setAbsPlz},
      {erkl::kAbsOrt, &VYTErklDaten::setAbsOrt},
      {erkl::kCopyright, &VYTErklDaten::setCopyright},
  };
  for (const auto& [name, setter] : kSetters) {
    if (endedElement_ == name) {
      (erkl_.*setter)(text);
      return;
    }
  }
}

void ErklHandler::reportProgress() {
  progress_->report(plugin2::kProgressReadingXml,
                    static_cast<int32_t>(startOffset_),
                    static_cast<int32_t>(textLength_));
}

int32_t ErklHandler::fieldNumber(const std::string& text,
                                 const char* attribute) {
  if (const std::optional<int32_t> number = util::tryToInt(text)) {
    return *number;
  }
  failNotNumeric(attribute);
}

void ErklHandler::failNotNumeric(const char* attribute) {
  fail(kReadError, std::string(attribute) + " in Feld " + nr_ +
                           " nicht numerisch");
}

std::optional<int32_t> ErklHandler::usbNumber() const {
  if (usb_.empty()) return kNoUsb;
  const std::optional<int32_t> usb = util::tryToInt(usb_);
  if (!usb || *usb == kUsbMinusTwo) return std::nullopt;
  return *usb == kNoUsb ? kUsbMinusTwo : *usb;
}

FieldInterner::KnownField* ErklHandler::lookUpField() {
  const FieldPath answer =
      meta_ == nullptr
          ? FieldPath{}
          : askMeta(directory_, *meta_, nr_, askFieldPath, isKnown);
  switch (answer.finding) {
    case FieldPath::Finding::kUnknown:
      warn("Feld " + nr_ + " unbekannt");
      return nullptr;
    case FieldPath::Finding::kWithoutPath:
      warn("Feldwert-Typ vom Feld " + nr_ + " unbekannt");
      return nullptr;
    case FieldPath::Finding::kKnown:
      break;
  }
  return &interner_.add(nr_, *answer.path);
}

void ErklHandler::failDuplicate() {
  fail(kReadError, "Feld " + nr_ + (usb_.empty() ? "" : "Usb " + usb_) +
                           " lfdNr " + lfdNr_ + " Index " + index_ +
                           " doppelt vorhanden");
}

void ErklHandler::addFeld() {
  if (progress_ != nullptr && (feldState_.count - 1) % 128 == 0) {
    reportProgress();
  }
  const int32_t lfdNr = fieldNumber(lfdNr_, "lfdNr");
  const int32_t index = fieldNumber(index_, "Index");
  const std::optional<int32_t> usb = usbNumber();
  const int32_t usbOrNone = usb.value_or(kNoUsb);

  FieldInterner::KnownField* known = interner_.find(nr_);
  if (known == nullptr) known = lookUpField();
  VYTIdentifier id =
      known != nullptr
          ? VYTIdentifier(known->path, interner_.sharedIndices(lfdNr, index),
                          usbOrNone)
          : VYTIdentifier(nr_, {lfdNr, index}, usbOrNone);
  if (!usb) {
    erkl_.addFeldOhneGueltigeUsb(id, usb_);
  } else {
    VYTIdentifier stored = alias_.empty() ? std::move(id) : id;
    // The buffer is emptied after this call in any case.
    const auto [entry, inserted] = erkl_.tryAddWert(
        interner_.hint(known), std::move(stored), std::move(wert_));
    if (!inserted) failDuplicate();
    interner_.stored(known, entry);
  }
  if (!alias_.empty()) erkl_.addPrivateKennnummer(id, alias_);
}

void ErklHandler::warning(const xercesc::SAXParseException& /*e*/) {}

namespace {

std::string parserMessage(const xercesc::SAXParseException& e,
                          const util::xml::TranscoderHolder& transcoder) {
  std::ostringstream text = makeLogStream();
  text << "Zeile " << e.getLineNumber() << " (Spalte " << e.getColumnNumber()
       << ") : "
       << util::xml::transcodeToUtf8(e.getMessage(), transcoder,
                                     util::xml::kTranscodeFallback);
  return text.str();
}

}  // namespace

void ErklHandler::error(const xercesc::SAXParseException& e) {
  throw ReaderException(kReadError, parserMessage(e, transcoder_));
}

void ErklHandler::fatalError(const xercesc::SAXParseException& e) {
  throw ReaderException(kReadError, parserMessage(e, transcoder_));
}

}  // namespace kavo::vyt2
