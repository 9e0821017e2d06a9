#include "comp/kavovyt2/auswahl_listen_writer.h"

#include "util/xml/xml_stream_writer.h"

namespace kavo::vyt2 {

AuswahlListenWriter::~AuswahlListenWriter() {
  try {
    write();
  } catch (...) {
    // The caller's text stays as it was.
  }
}

void AuswahlListenWriter::addList(const std::string& fieldKey,
                                  const std::vector<std::string>& values) {
  lists_.emplace(fieldKey, values);
}

bool AuswahlListenWriter::write() {
  if (written_ || lists_.empty()) return false;
  written_ = true;
  // Composed apart and appended whole, so a failure leaves the target as it
  // was.
  std::string xml;
  util::xml::XmlStreamWriter writer(xml, "UTF-8", true);
  writer.setDefaultNamespace(kAuswahlListenNamespace);
  writer.writeStartDocument();
  writer.writeStartElement("KavoGetAuswahlListen");
  for (const auto& [fieldKey, values] : lists_) {
    writer.writeStartElement("AuswahlListe");
    writer.writeTextElement("Feldkennung", fieldKey);
    for (const std::string& value : values) {
      writer.writeTextElement("ListenElement", value);
    }
    writer.writeEndElement();
  }
  writer.writeEndElement();
  writer.writeEndDocument();
  target_ += xml;
  return true;
}

}  // namespace kavo::vyt2
