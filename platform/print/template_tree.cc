#include "platform/print/template_tree.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include <exception>
#include <new>

#include "util/xml/transcoding.h"
#include "util/xml/xerces_platform.h"

namespace kavo::host::print {
namespace {

using util::xml::TranscoderHolder;
using util::xml::transcodeToUtf8;

// Thrown by the handler to stop the parse at a bound or a DTD.
struct TemplateRejected {
  std::string message;
};

class TreeBuilder : public xercesc::DefaultHandler {
 public:
  explicit TreeBuilder(const TranscoderHolder& transcoder)
      : transcoder_(transcoder) {}

  std::unique_ptr<TemplateNode> takeRoot() { return std::move(root_); }

  void startElement(const XMLCh* /*uri*/, const XMLCh* localname,
                    const XMLCh* /*qname*/,
                    const xercesc::Attributes& attrs) override {
    if (++elements_ > kMaxTemplateElements) {
      throw TemplateRejected{"Die Druckvorlage hat zu viele Elemente"};
    }
    if (open_.size() >= kMaxTemplateDepth) {
      throw TemplateRejected{"Die Druckvorlage ist zu tief geschachtelt"};
    }
    TemplateNode* node;
    if (open_.empty()) {
      root_ = std::make_unique<TemplateNode>();
      node = root_.get();
    } else {
      node = &open_.back()->children.emplace_back();
    }
    node->name = utf8(localname);
    for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
      node->attributes.emplace_back(utf8(attrs.getLocalName(i)),
                                    utf8(attrs.getValue(i)));
    }
    open_.push_back(node);
  }

  void endElement(const XMLCh*, const XMLCh*, const XMLCh*) override {
    open_.pop_back();
  }

  void characters(const XMLCh* chars, const XMLSize_t length) override {
    if (!open_.empty()) {
      open_.back()->text += transcodeToUtf8(chars, static_cast<int64_t>(length),
                                            transcoder_,
                                            util::xml::kTranscodeThrow);
    }
  }

  void startDTD(const XMLCh*, const XMLCh*, const XMLCh*) override {
    throw TemplateRejected{
        "Die Druckvorlage darf keine Dokumenttyp-Deklaration enthalten"};
  }

  void fatalError(const xercesc::SAXParseException& exception) override {
    throw exception;
  }

 private:
  std::string utf8(const XMLCh* text) const {
    return transcodeToUtf8(text, transcoder_, util::xml::kTranscodeThrow);
  }

  const TranscoderHolder& transcoder_;
  std::unique_ptr<TemplateNode> root_;
  std::vector<TemplateNode*> open_;
  std::size_t elements_ = 0;
};

}  // namespace

const std::string* TemplateNode::attribute(std::string_view attributeName) const {
  for (const auto& [key, value] : attributes) {
    if (key == attributeName) return &value;
  }
  return nullptr;
}

std::string TemplateNode::attributeOr(std::string_view attributeName,
                                      std::string_view fallback) const {
  const std::string* value = attribute(attributeName);
  return value != nullptr ? *value : std::string(fallback);
}

std::unique_ptr<TemplateNode> readTemplateTree(std::string_view text,
                                               std::string& error) {
  if (text.size() > kMaxTemplateBytes) {
    error = "Die Druckvorlage ist zu gross";
    return nullptr;
  }
  try {
    util::xml::SafeSax2Reader reader;
    TranscoderHolder transcoder;
    if (!transcoder) {
      error = "Kein UTF-8-Transcoder verfuegbar";
      return nullptr;
    }
    TreeBuilder builder(transcoder);
    reader->setContentHandler(&builder);
    reader->setErrorHandler(&builder);
    reader->setLexicalHandler(&builder);
    xercesc::MemBufInputSource source(
        reinterpret_cast<const XMLByte*>(text.data()), text.size(),
        "Druckvorlage");
    reader->parse(source);
    std::unique_ptr<TemplateNode> root = builder.takeRoot();
    if (root == nullptr) error = "Die Druckvorlage hat kein Wurzelelement";
    return root;
  } catch (const TemplateRejected& rejected) {
    error = rejected.message;
  } catch (const xercesc::SAXParseException& exception) {
    error = "Die Druckvorlage ist kein wohlgeformtes XML (Zeile " +
            std::to_string(exception.getLineNumber()) + ")";
  } catch (const xercesc::OutOfMemoryException&) {
    throw std::bad_alloc();
  } catch (const xercesc::XMLException&) {
    error = "Die Druckvorlage konnte nicht gelesen werden";
  } catch (const std::runtime_error& exception) {
    error = std::string("Die Druckvorlage konnte nicht gelesen werden: ") +
            exception.what();
  }
  return nullptr;
}

}  // namespace kavo::host::print
