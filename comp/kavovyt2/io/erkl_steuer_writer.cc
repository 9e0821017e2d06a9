#include "comp/kavovyt2/io/erkl_steuer_writer.h"

#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/io/erkl_vocabulary.h"
#include "comp/kavovyt2/model/meta_queries.h"
#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"
#include "platform/api/host_factory.h"
#include "util/kavo_date.h"
#include "util/number_text.h"

namespace kavo::vyt2 {
namespace {

using util::xml::XmlStreamWriter;
using velkarrules_46_0::IMetaDatenartVZApp;
using velkarrules_46_0::IMetaEntity;

constexpr std::string_view kNs = erkl::kNamespace;

// One Vordruck instance: fields of one container, Usb and running number.
struct VordruckKey {
  int32_t usb;
  std::string container;
  uint32_t position;
  int32_t lfdNr;

  bool operator<(const VordruckKey& other) const {
    return std::tie(usb, position, lfdNr) <
           std::tie(other.usb, other.position, other.lfdNr);
  }
};

struct ContainerEntry {
  std::string name;
  uint32_t position;
};

std::map<std::string, ContainerEntry> containerTable(
    const IMetaDatenartVZApp& meta) {
  std::map<std::string, ContainerEntry> table;
  uint32_t position = 0;
  for (const IMetaEntity* container : metaContainerListe(meta)) {
    const std::string* name = metaProperty<std::string>(*container, "Name");
    const std::string text = name ? *name : std::string();
    table.try_emplace(text, ContainerEntry{text, position});
    ++position;
  }
  return table;
}

const IMetaEntity& fieldEntity(const IMetaDatenartVZApp& meta,
                              const VYTIdentifier& id) {
  const IMetaEntity* field = findMetaFeld(meta, lastSegment(id));
  if (field == nullptr) {
    throw std::runtime_error("Metainformationen für Feld \"" + id.getName() +
                             "\" nicht gefunden");
  }
  return *field;
}

// The first component of the field's meta path.
std::string containerName(const IMetaEntity& field) {
  const std::string* path = metaProperty<std::string>(field, "PfadName");
  if (path == nullptr) return std::string();
  const std::size_t start = path->empty() || (*path)[0] != '/' ? 0 : 1;
  const std::size_t end = path->find('/', start);
  return path->substr(start, end == std::string::npos ? end : end - start);
}

std::string formatKennzeichen(const IMetaEntity& field) {
  const std::string* text = metaProperty<std::string>(field, "FormatKennzeichen");
  if (text == nullptr) return "C";
  return text->size() > 1 ? text->substr(0, 1) : *text;
}

std::string usbText(int32_t usb) {
  // The readers keep a given Usb "-2" as kUsbMinusTwo; written as "-2" it
  // reads back as the same instance.
  return usb == kUsbMinusTwo ? "-2" : util::toString(usb);
}

std::string twoDigits(int32_t value) {
  return util::zeroPad(util::toString(value), 2);
}

void writeErstellung(const VYTErklDaten& erkl, XmlStreamWriter& writer) {
  util::KavoDate date;
  const std::string creationDate = erkl.getErstelldatum();
  if (!creationDate.empty() &&
      !util::parseTimestamp(creationDate + erkl.getErstellzeit(), date)) {
    throw std::runtime_error(
        "Erstellzeit ist falsch und kann im ErklSteuerWriter nicht geparst "
        "werden");
  }
  writer.writeTextElement(kNs, erkl::kErstelldatum,
                          util::zeroPad(util::toString(date.getYear()), 4) +
                              twoDigits(date.getMonth()) +
                              twoDigits(date.getDay()));
  writer.writeTextElement(kNs, erkl::kErstellzeit,
                          twoDigits(date.getHour()) +
                              twoDigits(date.getMinute()) +
                              twoDigits(date.getSecond()));
}

void writeRueckuebermittlung(const VYTErklDaten& erkl,
                             XmlStreamWriter& writer) {
  if (erkl.getBescheid().empty() && erkl.getArtRueckuebermittlung().empty() &&
      erkl.getSchluesselRueckuebermittlung().empty() &&
      erkl.getAdresseRueckuebermittlung().empty()) {
    return;
  }
  writer.writeStartElement(kNs, erkl::kRueckuebermittlung);
  writer.writeAttribute(erkl::kAttrBescheid, erkl.getBescheid());
  writer.writeTextElementIfNotEmpty(kNs, erkl::kArtRueckuebermittlung,
                                    erkl.getArtRueckuebermittlung());
  writer.writeTextElementIfNotEmpty(kNs, erkl::kSchluesselRueckuebermittlung,
                                    erkl.getSchluesselRueckuebermittlung());
  writer.writeTextElementIfNotEmpty(kNs, erkl::kAdresseRueckuebermittlung,
                                    erkl.getAdresseRueckuebermittlung());
  writer.writeEndElement();
}

void writeVorsatz(const VYTErklDaten& erkl, XmlStreamWriter& writer) {
  writer.writeStartElement(kNs, erkl::kVorsatz);
  writer.writeAttribute(erkl::kAttrOrdNrArt, erkl.getOrdNrArt());
  writer.writeAttribute(erkl::kAttrUnterfallart, erkl.getUnterfallart());
  writer.writeAttribute(erkl::kAttrVorgang, erkl.getVorgang());
  writer.writeTextElementIfNotEmpty(kNs, erkl::kStNr, erkl.getStNr());
  writer.writeTextElementIfNotEmpty(kNs, erkl::kID, erkl.getID());
  writer.writeTextElementIfNotEmpty(kNs, erkl::kIDEhefrau, erkl.getIDEhefrau());
  writer.writeTextElement(kNs, erkl::kZeitraum, erkl.getZeitraum());
  writeErstellung(erkl, writer);
  writer.writeTextElement(kNs, erkl::kAbsName, erkl.getAbsName());
  writer.writeTextElement(kNs, erkl::kAbsStr, erkl.getAbsStr());
  writer.writeTextElement(kNs, erkl::kAbsPlz, erkl.getAbsPlz());
  writer.writeTextElement(kNs, erkl::kAbsOrt, erkl.getAbsOrt());
  writer.writeTextElement(kNs, erkl::kCopyright, erkl.getCopyright());
  writer.writeTextElement(kNs, erkl::kTeleNummer, erkl.getTeleNummer());
  writeRueckuebermittlung(erkl, writer);
  writer.writeEndElement();
}

void writeFeld(const VYTErklDaten& erkl, const VYTIdentifier& id,
               const IMetaDatenartVZApp& meta, XmlStreamWriter& writer) {
  const IMetaEntity& field = fieldEntity(meta, id);
  const bool* transient = metaProperty<bool>(field, "TransientField");
  if (transient == nullptr) {
    throw std::runtime_error("Nutzdatenfeld-Kennzeichen für Feld \"" +
                             id.getName() + "\" nicht gefunden");
  }
  if (*transient) return;
  const bool withKz = id.getUsb() != kNoUsb;
  if (withKz) {
    writer.writeStartElement(kNs, erkl::kFeld);
  } else {
    writer.writeEmptyElement(kNs, erkl::kFeld);
  }
  std::string index = util::toString(id.getIndices()[1]);
  if (index.size() == 1) index.insert(0, "0");
  writer.writeAttribute(erkl::kAttrFormat, formatKennzeichen(field));
  writer.writeAttribute(erkl::kAttrIndex, index);
  writer.writeAttribute(erkl::kAttrNr, lastSegment(id));
  writer.writeAttribute(erkl::kAttrWert, erkl.getWert(id));
  if (withKz) {
    writer.writeEmptyElement(kNs, erkl::kKz);
    writer.writeAttribute(erkl::kAttrUsb, usbText(id.getUsb()));
    writer.writeEndElement();
  }
}

void writeVordrucke(plugin2::IHostContext* context, const VYTErklDaten& erkl,
                    const IMetaDatenartVZApp& meta,
                    const std::map<std::string, std::string>& vordruckNames,
                    XmlStreamWriter& writer) {
  const std::map<std::string, ContainerEntry> containers = containerTable(meta);
  std::map<VordruckKey, std::vector<const VYTIdentifier*>> groups;
  for (const auto& [id, fieldValue] : erkl.getFields()) {
    if (id.getIndices().size() != 2) {
      throw std::runtime_error("IIdentifier indices Größe != 2!");
    }
    const auto found = containers.find(containerName(fieldEntity(meta, id)));
    const ContainerEntry container =
        found == containers.end() ? ContainerEntry{"", 0} : found->second;
    const auto name = vordruckNames.find(container.name);
    if (name != vordruckNames.end() && name->second.empty()) continue;
    groups[{id.getUsb(), container.name, container.position,
             id.getIndices()[0]}]
        .push_back(&id);
  }

  const auto factory =
      plugin2::hostFactory<plugin2::ProgressFactory>(plugin2::kFacilityProgress);
  const std::unique_ptr<plugin2::IProgress> progress(factory ? factory(context)
                                                             : nullptr);
  const auto total = static_cast<int32_t>(groups.size());
  int32_t written = 0;
  for (const auto& [key, ids] : groups) {
    if (progress) progress->report(plugin2::kProgressWritingNds, written, total);
    writer.writeStartElement(kNs, erkl::kVordruck);
    writer.writeAttribute(erkl::kAttrLfdNr, util::toString(key.lfdNr));
    const auto name = vordruckNames.find(key.container);
    writer.writeAttribute(erkl::kAttrName, name == vordruckNames.end()
                                               ? key.container
                                               : name->second);
    for (const VYTIdentifier* id : ids) writeFeld(erkl, *id, meta, writer);
    writer.writeEndElement();
    ++written;
  }
  if (progress) progress->report(plugin2::kProgressWritingNds, total, total);
}

// The Jahressteuererklaerung: 0, or 610301001 after logging the failure.
int32_t writeErklaerung(plugin2::IHostContext* context,
                        const VYTErklDaten& erkl,
                        const IMetaDatenartVZApp& meta,
                        const std::map<std::string, std::string>& vordruckNames,
                        XmlStreamWriter& writer) {
  try {
    writer.writeStartElement(kNs, erkl::kJahressteuererklaerung);
    // The declaration's own data-set version, so that a written declaration
    // passes the same version check as the one read.
    const std::string& version = erkl.getDatensatzVersion();
    writer.writeAttribute(erkl::kAttrVersion, version.empty() ? "1" : version);
    writeVorsatz(erkl, writer);
    writeVordrucke(context, erkl, meta, vordruckNames, writer);
    writer.writeEndElement();
    return 0;
  } catch (const std::runtime_error& e) {
    logMessage(plugin2::kLogError, "Fehler beim Schreiben der NDS-XML: ",
               e.what());
    return kWriteError;
  }
}

}  // namespace

void ErklSteuerWriter::writeNutzdatenHeader(const VYTDaten& block,
                                            XmlStreamWriter& writer,
                                            const std::string& extra) {
  writer.writeStartElement(kNs, erkl::kNutzdatenHeader);
  writer.writeAttribute(erkl::kAttrVersion, block.getVersion());
  writer.writeTextElement(kNs, erkl::kNutzdatenTicket,
                          block.getNutzdatenTicket());
  writer.writeStartElement(kNs, erkl::kEmpfaenger);
  writer.writeAttribute(erkl::kAttrId, block.getEmpfaengerId());
  writer.writeCharacters(block.getEmpfaenger());
  writer.writeEndElement();
  if (!block.getProduktName().empty() || !block.getProduktVersion().empty()) {
    writer.writeStartElement(kNs, erkl::kHersteller);
    writer.writeTextElementIfNotEmpty(kNs, erkl::kProduktName,
                                      block.getProduktName());
    writer.writeTextElementIfNotEmpty(kNs, erkl::kProduktVersion,
                                      block.getProduktVersion());
    writer.writeEndElement();
  }
  writer.writeTextElementIfNotEmpty(kNs, erkl::kDatenLieferant,
                                    block.getDatenLieferant());
  const std::vector<std::string>& infos = block.getZusatzInfos();
  if (!infos.empty() || !extra.empty()) {
    writer.writeStartElement(kNs, erkl::kZusatz);
    for (const std::string& info : infos) {
      writer.writeTextElement(kNs, erkl::kInfo, info);
    }
    if (!extra.empty() && infos.size() < 10) {
      writer.writeTextElement(kNs, erkl::kInfo, extra);
    }
    writer.writeEndElement();
  }
  writer.writeEndElement();
}

int32_t ErklSteuerWriter::write(
    plugin2::IHostContext* context, plugin2::DataProcessingRequest& request,
    const IMetaDatenartVZApp& meta,
    const std::map<std::string, std::string>& vordruckNames) {
  const auto* blocks = dynamic_cast<VYTNutzdatenListe*>(request.getNutzdaten());
  if (blocks == nullptr) {
    logMessage(plugin2::kLogError,
               "Nutzdatenliste entspricht nicht dem richtigen Typ");
    return kWrongNutzdaten;
  }
  if (blocks->size() != 1) {
    logMessage(plugin2::kLogError,
               "Falsche Anzahl an Nutzdaten Elementen in der Nutzdatenliste");
    return kWrongNutzdaten;
  }
  const VYTErklDaten& erkl = *blocks->at(0);
  std::string text;
  XmlStreamWriter writer(text, "UTF-8", true);
  writer.setDefaultNamespace(erkl::kNamespace);
  writer.setDefaultNamespaceWritten(true);
  writer.writeStartElement(kNs, erkl::kNutzdatenblock);
  writeNutzdatenHeader(erkl, writer, "");
  writer.writeStartElement(kNs, erkl::kNutzdaten);
  const int32_t result =
      writeErklaerung(context, erkl, meta, vordruckNames, writer);
  if (result != 0) return result;
  writer.writeEndDocument();
  request.setResultText(text);
  return 0;
}

}  // namespace kavo::vyt2
