/*
 * Turns a sequence of write calls into XML text appended straight to the caller's string. Starting
 * an element leaves its tag unfinished and notes this in tagState_, so attributes can still
 * follow; the next call that writes content runs close first, which supplies the ">" or "/>". The
 * stack of open names yields both the end tags and the indentation depth. URIs are looked up while
 * a name is being built, so the default namespace and prefixes have to be set before the names
 * that use them. Nothing is finished on destruction, so a document should end with
 * writeEndDocument.
 */
#include "util/xml/xml_stream_writer.h"

#include <utility>

#include "util/string_utils.h"

namespace kavo::util::xml {
namespace {

// Appends `text` with the characters that need escaping replaced. TAB and
// LF are escaped in attribute values only, so that a value read back after
// attribute-value normalisation is the value written; CR is escaped in
// character data too, where end-of-line handling would read it back as LF.
void appendEscaped(std::string& out, std::string_view text, bool attribute) {
  std::size_t copied = 0;  // the characters before this are in `out`
  // Plain runs are copied in one piece when a replacement interrupts them: for "a<b" the hit at 1
  // appends "a" and "&lt;" and sets copied to 2, and the tail "b" follows after the loop.
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string_view replacement;
    switch (text[i]) {
      case '&':
        replacement = "&amp;";
        break;
      case '<':
        replacement = "&lt;";
        break;
      case '>':
        replacement = "&gt;";
        break;
      // Values are written between double quotes, so only that quote could end one early; the
      // apostrophe needs no case.
      case '"':
        if (attribute) replacement = "&quot;";
        break;
      case '\t':
        if (attribute) replacement = "&#9;";
        break;
      case '\n':
        if (attribute) replacement = "&#10;";
        break;
      case '\r':
        replacement = "&#13;";
        break;
      default:
        break;
    }
    if (replacement.empty()) continue;
    out.append(text.substr(copied, i - copied));
    out.append(replacement);
    copied = i + 1;
  }
  out.append(text.substr(copied));
}

std::string qualify(std::string_view prefix, std::string_view name) {
  std::string result;
  if (!prefix.empty()) {
    result.append(prefix);
    result.push_back(':');
  }
  result.append(name);
  return result;
}

}  // namespace

XmlStreamWriterException::XmlStreamWriterException(const std::string& message)
    : std::runtime_error(message) {}

XmlStreamWriterException::~XmlStreamWriterException() = default;

XmlStreamWriter::XmlStreamWriter(std::string& target, std::string encoding,
                                 bool autoFormatting)
    : encoding_(std::move(encoding)),
      target_(target),
      autoFormatting_(autoFormatting) {}

void XmlStreamWriter::setDefaultNamespace(std::string uri) {
  defaultNamespace_ = std::move(uri);
}

void XmlStreamWriter::setDefaultNamespaceWritten(bool written) {
  defaultNamespaceWritten_ = written;
}

// The map is keyed by URI, so a second call for the same URI replaces its prefix. Nothing is
// written here; the declaration itself takes a writeNamespace call.
void XmlStreamWriter::setPrefix(std::string prefix, std::string uri) {
  prefixes_[std::move(uri)] = std::move(prefix);
}

void XmlStreamWriter::put(std::string_view piece) {
  target_.append(piece);
  anythingWritten_ = true;
}

void XmlStreamWriter::close() {
  if (tagState_ == kStartTagOpen) {
    put(">");
  } else if (tagState_ == kEmptyTagOpen) {
    put("/>");
  }
  tagState_ = kNoTag;
}

// The flag covers only this writer's own output, so the first piece gets no line break even if the
// target already held text.
void XmlStreamWriter::newLine() {
  if (autoFormatting_ && anythingWritten_) put("\r\n");
}

// Depth is the number of open elements, so startElement has to indent before it pushes its name
// and writeEndElement after it pops one.
void XmlStreamWriter::indent() {
  if (autoFormatting_ && anythingWritten_ && !elements_.empty()) {
    target_.append(elements_.size(), '\t');
  }
}

void XmlStreamWriter::checkTagOpen() const {
  if (tagState_ == kNoTag) {
    throw XmlStreamWriterException(
        "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden "
        "ist");
  }
}

std::string XmlStreamWriter::resolvePrefix(std::string_view uri) const {
  // Checked first, so the default namespace needs no entry in prefixes_. While no default is set,
  // an empty URI matches here too and gives no prefix.
  if (uri == defaultNamespace_) return std::string();
  const auto found = prefixes_.find(uri);
  if (found == prefixes_.end() || found->second.empty()) {
    throw XmlStreamWriterException("Namensraum nicht gefunden");
  }
  return found->second;
}

void XmlStreamWriter::firstElementNamespace() {
  if (defaultNamespaceWritten_) return;
  const TagState saved = tagState_;
  // emptyElement gets here with kNoTag, and checkTagOpen would then reject the xmlns attribute.
  // The state is changed for that one write and put back.
  tagState_ = kStartTagOpen;
  if (!defaultNamespace_.empty()) writeDefaultNamespace(defaultNamespace_);
  tagState_ = saved;
  // Set even if there was no namespace to write: a default set after the first element still
  // serves lookups but is not declared automatically.
  defaultNamespaceWritten_ = true;
}

void XmlStreamWriter::writeStartDocument() { writeStartDocument("1.0"); }

void XmlStreamWriter::writeStartDocument(std::string_view version) {
  std::string data = "version=\"";
  data.append(version);
  data += "\" encoding=\"";
  data += encoding_;
  data += "\"";
  writeProcessingInstruction("xml", data);
}

void XmlStreamWriter::writeProcessingInstruction(std::string_view target,
                                                 std::string_view data) {
  close();
  newLine();
  indent();
  put("<?");
  put(target);
  put(" ");
  // A "?>" inside the data would end the instruction early.
  put(replaceAll(data, "?>", "?&gt;"));
  put("?>");
}

void XmlStreamWriter::writeProcessingInstruction(std::string_view target) {
  close();
  newLine();
  indent();
  put("<?");
  put(target);
  put("?>");
}

void XmlStreamWriter::startElement(const std::string& qualifiedName) {
  close();
  newLine();
  indent();
  put("<");
  put(qualifiedName);
  tagState_ = kStartTagOpen;
  elements_.push_back(qualifiedName);
  firstElementNamespace();
  // No child so far, so an end tag that follows at once stays on the same line.
  childTagsSinceStart_ = false;
}

void XmlStreamWriter::emptyElement(const std::string& qualifiedName) {
  close();
  newLine();
  indent();
  put("<");
  put(qualifiedName);
  firstElementNamespace();
  tagState_ = kEmptyTagOpen;
  // An empty element is not pushed, but it counts as a child of the open element, whose end tag
  // then goes on its own line.
  childTagsSinceStart_ = true;
}

void XmlStreamWriter::writeStartElement(std::string_view name) {
  startElement(std::string(name));
}

void XmlStreamWriter::writeStartElement(std::string_view uri,
                                        std::string_view name) {
  // The lookup runs before startElement writes anything, so an unknown URI throws with the target
  // unchanged.
  startElement(qualify(resolvePrefix(uri), name));
}

void XmlStreamWriter::writeEmptyElement(std::string_view name) {
  emptyElement(std::string(name));
}

void XmlStreamWriter::writeEmptyElement(std::string_view uri,
                                        std::string_view name) {
  // A pending tag is finished before the lookup, so its end is in the target even if the lookup
  // throws.
  close();
  emptyElement(qualify(resolvePrefix(uri), name));
}

// The URI is ignored and no lookup takes place, so the prefix needs no setPrefix entry.
void XmlStreamWriter::writeEmptyElement(std::string_view prefix,
                                        std::string_view /*uri*/,
                                        std::string_view name) {
  emptyElement(qualify(prefix, name));
}

void XmlStreamWriter::attribute(std::string_view qualifiedName,
                                std::string_view value) {
  put(" ");
  put(qualifiedName);
  put("=\"");
  appendEscaped(target_, value, true);
  put("\"");
}

void XmlStreamWriter::writeAttribute(std::string_view name,
                                     std::string_view value) {
  checkTagOpen();
  attribute(name, value);
}

void XmlStreamWriter::writeAttribute(std::string_view uri,
                                     std::string_view name,
                                     std::string_view value) {
  checkTagOpen();
  attribute(qualify(resolvePrefix(uri), name), value);
}

void XmlStreamWriter::writeAttribute(std::string_view prefix,
                                     std::string_view /*uri*/,
                                     std::string_view name,
                                     std::string_view value) {
  checkTagOpen();
  std::string qualifiedName(prefix);
  qualifiedName.push_back(':');
  qualifiedName.append(name);
  attribute(qualifiedName, value);
}

// Writes the declaration only; resolvePrefix keeps using what setDefaultNamespace stored.
void XmlStreamWriter::writeDefaultNamespace(std::string_view uri) {
  writeAttribute("xmlns", uri);
}

void XmlStreamWriter::writeNamespace(std::string_view prefix,
                                     std::string_view uri) {
  writeAttribute(std::string("xmlns:").append(prefix), uri);
}

void XmlStreamWriter::writeCharacters(std::string_view text) {
  close();
  appendEscaped(target_, text, false);
  // appendEscaped bypasses put, so the flag has to be set here. childTagsSinceStart_ stays as it
  // is: text alone must not move the end tag to a new line, which would add white space to the
  // content.
  anythingWritten_ = true;
}

void XmlStreamWriter::writeEndElement() {
  close();
  if (elements_.empty()) {
    throw XmlStreamWriterException(
        "Fehler beim schreiben eines Elementendes: Es gibt kein offenes "
        "Element.");
  }
  // Popped before indent runs, so that the end tag lines up with its start tag.
  const std::string name = std::move(elements_.back());
  elements_.pop_back();
  if (childTagsSinceStart_) {
    newLine();
    indent();
  }
  put("</");
  put(name);
  put(">");
  childTagsSinceStart_ = true;
}

void XmlStreamWriter::writeEndDocument() {
  // If the root is an empty element, the stack is empty and the loop does nothing; without this
  // call its "/>" would not be written.
  close();
  while (!elements_.empty()) writeEndElement();
}

void XmlStreamWriter::writeTextElement(std::string_view name,
                                       std::string_view text) {
  if (text.empty()) {
    // The tag stays pending here, so attributes can still be added, unlike after the branch with
    // text, which ends the element.
    writeEmptyElement(name);
    return;
  }
  writeStartElement(name);
  writeCharacters(text);
  writeEndElement();
}

void XmlStreamWriter::writeTextElement(std::string_view uri,
                                       std::string_view name,
                                       std::string_view text) {
  if (text.empty()) {
    writeEmptyElement(uri, name);
    return;
  }
  writeStartElement(uri, name);
  writeCharacters(text);
  writeEndElement();
}

void XmlStreamWriter::writeTextElementIfNotEmpty(std::string_view name,
                                                 std::string_view text) {
  // With empty text not even close runs, so a pending start tag can still take attributes.
  if (!text.empty()) writeTextElement(name, text);
}

void XmlStreamWriter::writeTextElementIfNotEmpty(std::string_view uri,
                                                 std::string_view name,
                                                 std::string_view text) {
  if (!text.empty()) writeTextElement(uri, name, text);
}

void XmlStreamWriter::writeComment(std::string_view text) {
  close();
  put("<!--");
  put(replaceAll(text, "-->", "--&gt;"));
  put("-->");
}

void XmlStreamWriter::writeDTD(std::string_view text) {
  close();
  put("<!DOCTYPE ");
  put(text);
  put(">");
}

// The text goes out unescaped, and tags in it don't reach elements_, so indentation and
// writeEndDocument take no account of them.
void XmlStreamWriter::writeRaw(std::string_view text) {
  close();
  put(text);
}

}  // namespace kavo::util::xml
