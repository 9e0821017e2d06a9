#include "comp/kavovyt2/auswahl_listen_writer.h"

#include "util/xml/xml_stream_writer.h"

namespace kavo::vyt2 {

AuswahlListenWriter::~AuswahlListenWriter() {
  try {
    schreibe();
  } catch (...) {
    // The caller's text stays as it was.
  }
}

void AuswahlListenWriter::addList(const std::string& feldkennung,
                                  const std::vector<std::string>& werte) {
  listen_.emplace(feldkennung, werte);
}

bool AuswahlListenWriter::schreibe() {
  if (geschrieben_ || listen_.empty()) return false;
  geschrieben_ = true;
  // Composed apart and appended whole, so a failure leaves the target as it
  // was.
  std::string xml;
  util::xml::XmlStreamWriter writer(xml, "UTF-8", true);
  writer.setDefaultNamespace(kAuswahlListenNamespace);
  writer.writeStartDocument();
  writer.writeStartElement("KavoGetAuswahlListen");
  for (const auto& [feldkennung, werte] : listen_) {
    writer.writeStartElement("AuswahlListe");
    writer.writeTextElement("Feldkennung", feldkennung);
    for (const std::string& wert : werte) {
      writer.writeTextElement("ListenElement", wert);
    }
    writer.writeEndElement();
  }
  writer.writeEndElement();
  writer.writeEndDocument();
  ziel_ += xml;
  return true;
}

}  // namespace kavo::vyt2
