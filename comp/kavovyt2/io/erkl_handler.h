#ifndef KAVO_COMP_KAVOVYT2_IO_ERKL_HANDLER_H_
#define KAVO_COMP_KAVOVYT2_IO_ERKL_HANDLER_H_

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "comp/kavovyt2/io/field_interner.h"
#include "comp/kavovyt2/model/meta_answers.h"
#include "comp/kavovyt2/model/vyt_erkl_daten.h"
#include "platform/api/facilities.h"
#include "util/xml/transcoding.h"

namespace velkarrules_46_0 {
class IMetaDatenartVZApp;
}  // namespace velkarrules_46_0

namespace kavo::vyt2 {

// Bookkeeping of one element kind of the grammar: whether one is open and
// how many have started so far in the document.
struct ElementState {
  bool open = false;
  int32_t count = 0;
};

// The SAX2 content and error handler that fills one declaration while a
// declaration document is parsed: the envelope (Nutzdatenblock with
// NutzdatenHeader and Nutzdaten), the Jahressteuererklaerung with its
// Vorsatz, character data, source offsets of the data block, warnings and
// errors with line and column. What lies inside the Jahressteuererklaerung
// besides the Vorsatz belongs to the two format handlers. Elements and
// attributes are matched by local name; nothing is validated against a
// schema. A failure raises ReaderException, which ends the parse; the
// declaration then holds what was read up to there. One handler serves one
// parse; it owns nothing it is given.
class ErklHandler : public xercesc::DefaultHandler {
 public:
  // Elements nested deeper than this end the parse with 610301006; the
  // formats need fewer than ten levels.
  static constexpr int32_t kMaxDepth = 32;

  // The answers of enterElement.
  static constexpr int32_t kOtherElement = 0;
  static constexpr int32_t kElementEntered = 1;
  static constexpr int32_t kInsideElement = 2;

  // `progress` may be null; the meta model is set before the parse.
  ErklHandler(VYTErklDaten& erkl, int64_t textLength,
              plugin2::IProgress* progress, xercesc::SAX2XMLReader& parser);
  ErklHandler(const ErklHandler&) = delete;
  ErklHandler& operator=(const ErklHandler&) = delete;
  ~ErklHandler() override;

  // `directory` may be null: the meta model is then asked directly.
  void setMeta(const velkarrules_46_0::IMetaDatenartVZApp& meta,
               FieldPathDirectory* directory) {
    meta_ = &meta;
    directory_ = directory;
  }
  // Source offsets of the data block: after the start tag before the
  // Nutzdatenblock (0 when it is the first element) and after the
  // Nutzdatenblock end tag (the end of DatenTeil; 0 without DatenTeil).
  XMLFilePos getDatenblockStart() const { return datenblockStart_; }
  XMLFilePos getDatenblockEnde() const { return datenblockEnde_; }
  // The most attributes one start tag of the document had so far.
  XMLSize_t mostAttributes() const { return mostAttributes_; }

  void setDocumentLocator(const xercesc::Locator* locator) override;
  void startElement(const XMLCh* uri, const XMLCh* localname,
                    const XMLCh* qname,
                    const xercesc::Attributes& attributes) override;
  void characters(const XMLCh* chars, XMLSize_t length) override;
  void endElement(const XMLCh* uri, const XMLCh* localname,
                  const XMLCh* qname) override;
  void warning(const xercesc::SAXParseException& e) override;
  void error(const xercesc::SAXParseException& e) override;
  void fatalError(const xercesc::SAXParseException& e) override;

 protected:
  // Start events inside Nutzdatenblock, Nutzdaten and Jahressteuererklaerung;
  // true when the element was taken.
  virtual bool startNutzdatenHeader(const xercesc::Attributes& attributes);
  virtual bool startNutzdaten(const xercesc::Attributes& attributes);
  virtual bool startJahressteuererklaerung(
      const xercesc::Attributes& attributes);
  // The Vorsatz and its children; `withTeleNummer` accepts a TeleNummer.
  bool startVorsatzElement(const xercesc::Attributes& attributes,
                           bool withTeleNummer);
  virtual bool startVorsatz(const xercesc::Attributes& attributes) = 0;
  virtual bool startFeldbereich(const xercesc::Attributes& attributes) = 0;
  // End events of the format's own elements; true when the element was one.
  virtual bool endFieldArea() = 0;

  void checkNoAttributes(const std::string& element,
                         const xercesc::Attributes& attributes);
  void readEmpfaengerAttributes(const std::string& element,
                                const xercesc::Attributes& attributes);
  virtual void setVorsatzWert(const std::string& text);
  void setRueckuebermittlungWert(const std::string& text);
  void setNutzdatenHeaderWert(const std::string& text);
  void setHerstellerWert(const std::string& text);
  virtual void readFeldAttributes(const std::string& element,
                                  const xercesc::Attributes& attributes) = 0;
  void readRueckuebermittlungAttributes(const xercesc::Attributes& attributes);
  void readVorsatzAttributes(const xercesc::Attributes& attributes);
  void readJahressteuererklaerungAttributes(
      const xercesc::Attributes& attributes);
  void readUsbAttributes(const xercesc::Attributes& attributes);
  void readNutzdatenHeaderAttributes(const xercesc::Attributes& attributes);
  // Stores the field buffers as one field value. Its rare branches are
  // functions of their own, so that the code run for every field stays
  // small beside the parser's.
  void addFeld();
  // Fails naming the first missing Feld attribute: index, lfdNr, nr, else
  // wert; each flag says whether the attribute was given.
  [[noreturn]] void failMissingFieldAttribute(bool index, bool lfdNr, bool nr);

  // Logs "Zeile L (Spalte C): " + message at level 3.
  void warn(const std::string& message);
  // Raises ReaderException(code, "Zeile L (Spalte C): " + message).
  [[noreturn]] void fail(int32_t code, const std::string& message);
  // UTF-16 to UTF-8 (length -1: up to the terminator); a lone surrogate
  // fails with 610301006. The Into form replaces `target`, the other
  // appends to it.
  std::string transcode(const XMLCh* text, int64_t length = -1);
  void transcodeInto(std::string& target, const XMLCh* text,
                     int64_t length = -1);
  void appendTranscoded(std::string& target, const XMLCh* text,
                        int64_t length);

  // kElementEntered: the current element is `name` and now open (nested:
  // failure; more than `maximum` > 0 of them: failure); kInsideElement: an
  // element inside an open `name`; kOtherElement: neither (with a warning
  // unless `quiet`).
  int32_t enterElement(std::string_view name, ElementState& state,
                       int32_t maximum, bool quiet);

  // Whether the attribute is one of the XML Schema instance namespace.
  static bool isSchemaInstance(const xercesc::Attributes& attributes,
                               XMLSize_t index);
  // Whether a parser name equals the ASCII text `name`.
  static bool nameIs(const XMLCh* text, std::string_view name) {
    for (const char c : name) {
      if (*text != static_cast<XMLCh>(static_cast<unsigned char>(c))) {
        return false;
      }
      ++text;
    }
    return *text == 0;
  }

  const std::string& currentElement() const { return currentElement_; }
  const std::string& endedElement() const { return endedElement_; }
  VYTErklDaten& erkl() { return erkl_; }

  ElementState feldState_;
  ElementState usbState_;
  std::string lfdNr_;
  std::string nr_;
  std::string index_;
  std::string usb_;
  std::string wert_;
  std::string alias_;

 private:
  bool startInNutzdatenblock(const xercesc::Attributes& attributes);
  // Warns of an element in the Jahressteuererklaerung that neither the
  // Vorsatz nor the format's field area takes.
  [[gnu::cold, gnu::noinline]] void warnUnknownInJahressteuererklaerung();
  // Whether the element starting now lies in the Jahressteuererklaerung
  // outside the Vorsatz and is none of the envelope's own elements: the
  // envelope then hands it to startFeldbereich and nothing else, which this
  // handler does at once.
  bool inFieldArea() const;
  // Reads the known attributes into their targets and warns about the
  // others (outside the XML Schema instance namespace), naming `element`.
  using KnownAttribute =
      std::pair<std::string_view, std::function<void(const std::string&)>>;
  void readAttributes(const xercesc::Attributes& attributes,
                      const char* element,
                      std::initializer_list<KnownAttribute> known);
  // Whether the text of an element ending now would be read: in the
  // NutzdatenHeader and in the Vorsatz. Other text is only checked.
  bool textIsRead() const;
  void endLeaf(const std::string& text);
  // Reports the reading position, every 128th field.
  [[gnu::cold, gnu::noinline]] void reportProgress();
  // The number `text` of the field attribute `attribute`; fails naming it
  // when the text is none.
  int32_t fieldNumber(const std::string& text, const char* attribute);
  [[noreturn, gnu::cold, gnu::noinline]] void failNotNumeric(
      const char* attribute);
  // The Usb number of the field: kNoUsb without one; a given "-2" as
  // kUsbMinusTwo; none for a text that is no number (or the number
  // kUsbMinusTwo stands for).
  std::optional<int32_t> usbNumber() const;
  // Asks the meta model for the field number the buffers hold, keeps a
  // known one and warns of another (null then).
  [[gnu::noinline]] FieldInterner::KnownField* lookUpField();
  [[noreturn, gnu::cold, gnu::noinline]] void failDuplicate();
  std::string position() const;

  VYTErklDaten& erkl_;
  int64_t textLength_;
  plugin2::IProgress* progress_;
  xercesc::SAX2XMLReader& parser_;
  const velkarrules_46_0::IMetaDatenartVZApp* meta_ = nullptr;
  FieldPathDirectory* directory_ = nullptr;
  const xercesc::Locator* locator_ = nullptr;
  util::xml::TranscoderHolder transcoder_;  // for the parser's messages
  XMLFilePos datenblockStart_ = 0;
  XMLFilePos datenblockEnde_ = 0;
  XMLFilePos startOffset_ = 0;
  XMLFilePos previousStartOffset_ = 0;
  XMLFilePos endOffset_ = 0;
  XMLFilePos previousEndOffset_ = 0;
  int32_t depth_ = 0;
  XMLSize_t mostAttributes_ = 0;
  ElementState nutzdatenblockState_;
  ElementState nutzdatenHeaderState_;
  ElementState herstellerState_;
  ElementState nutzdatenState_;
  ElementState jahressteuererklaerungState_;
  ElementState vorsatzState_;
  ElementState rueckuebermittlungState_;
  std::string characters_;
  std::string currentElement_;
  std::string endedElement_;
  FieldInterner interner_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_IO_ERKL_HANDLER_H_
