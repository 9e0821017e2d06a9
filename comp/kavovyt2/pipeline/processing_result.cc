/*
 * Holds what processing found as lists of errors and hints, and converts them from and to the
 * result XML. readResultXml runs two queries over a text and turns each match into a RuleMessage;
 * writeResultXml writes the lists back, each cut at a limit from the host settings, or an Erfolg
 * element when no entry was written. The TeleNummern and Ordnungsbegriffe per ticket are written
 * there but not read back. combineResult merges the codes of successive steps into one.
 */
#include "comp/kavovyt2/pipeline/processing_result.h"

#include <algorithm>
#include <cstddef>

#include "comp/kavovyt2/host_logger.h"
#include "platform/api/host_factory.h"
#include "platform/api/setting_names.h"
#include "util/number_text.h"
#include "util/xml/xml_query.h"
#include "util/xml/xml_reader.h"
#include "util/xml/xml_reader_context.h"
#include "util/xml/xml_result_set.h"
#include "util/xml/xml_stream_writer.h"

namespace kavo::vyt2 {
namespace {

using util::xml::XmlQueryNode;
using util::xml::XmlResultSet;
using util::xml::XmlStreamWriter;

// Applies to errors and hints separately, whenever the host gives no usable limit.
constexpr int32_t kStandardLimit = 20;
// The result XML is a few levels deep; a text nested deeper than a
// declaration may be is refused at once.
constexpr std::size_t kMaxResultXmlDepth = 32;
constexpr char kResultReadError[] =
    "Fehler beim Einlesen des Ergebnis-XML-Dokuments";
// The text the thrown XmlError carries; the log gets kResultReadError instead.
constexpr char kXmlReadError[] = "Fehler beim Einlesen des XML-Dokuments";

// Child queries of an entry, in this order; the id query differs.
enum Feld : std::size_t {
  // The values are positions in the child list of entryQuery. A child added or moved in one place
  // only would shift the values that follow into the wrong members.
  kTicket,
  kFeldidentifikator,
  kMehrfachzeilenindex,
  kLfdNrVordruck,
  kVordruckZeilennummer,
  kSemIndexName,
  kSemIndexWert,
  kUntersachbereich,
  kPrivateKennnummer,
  kRegelName,
  kFachlicheId,
  kText,
};

// Errors and hints have the same children except for the id element, so one enum and one readEntry
// serve both.
XmlQueryNode entryQuery(const char* path, const char* idElement) {
  XmlQueryNode node(path, -1);
  for (const char* child :
       {"Nutzdatenticket", "Feldidentifikator", "Mehrfachzeilenindex",
        "LfdNrVordruck", "VordruckZeilennummer", "SemantischerIndex/@name",
        "SemantischerIndex", "Untersachbereich", "PrivateKennnummer",
        "RegelName", idElement, "Text"}) {
    node.addChild(XmlQueryNode(child, -1));
  }
  return node;
}

RuleMessage readEntry(const XmlResultSet& entry) {
  RuleMessage message;
  message.nutzdatenticket = entry.getValue(kTicket);
  message.feldidentifikator = entry.getValue(kFeldidentifikator);
  message.mehrfachzeilenindex = entry.getValue(kMehrfachzeilenindex);
  message.lfdNrVordruck = entry.getValue(kLfdNrVordruck);
  message.vordruckZeilennummer = entry.getValue(kVordruckZeilennummer);
  // Names come from the attribute and values from the element text, as two separate lists paired
  // by position. Two names with one value could not be matched up, so the message then gets no
  // SemantischerIndex at all, while its other members are still read.
  const std::vector<std::string> names = entry.getValues(kSemIndexName);
  const std::vector<std::string> values = entry.getValues(kSemIndexWert);
  if (!names.empty() && names.size() == values.size()) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      message.semantischerIndex.emplace_back(names[i], values[i]);
    }
  }
  message.untersachbereich = entry.getValue(kUntersachbereich);
  message.privateKennnummer = entry.getValue(kPrivateKennnummer);
  message.regelName = entry.getValue(kRegelName);
  message.fachlicheId = entry.getValue(kFachlicheId);
  message.text = entry.getValue(kText);
  return message;
}

// The integer setting `name` when the host knows it and it is not negative,
// else `standard`.
int32_t limitSetting(plugin2::HostSettings* settings, const char* name,
                     int32_t standard) {
  if (settings == nullptr) return standard;
  int32_t value = 0;
  // A negative value must not get through: the caller casts the limit to size_t, where -1 would
  // become a huge number. 0 is kept as a limit.
  if (settings->getIntSetting(name, value) != plugin2::HostSettings::kFound ||
      value < 0) {
    return standard;
  }
  return value;
}

// Which list of the result an entry belongs to.
enum class EntryKind { kError, kHint };

// Both kinds share one layout. They differ in the element name, in the id element and in the
// ticket: an error always carries a Nutzdatenticket, "-" if it has none, while a hint leaves the
// element out.
void writeEntry(XmlStreamWriter& writer, const RuleMessage& message,
                EntryKind kind) {
  const bool isError = kind == EntryKind::kError;
  writer.writeStartElement(isError ? "FehlerRegelpruefung" : "Hinweis");
  if (isError) {
    writer.writeTextElement("Nutzdatenticket", message.nutzdatenticket.empty()
                                                   ? "-"
                                                   : message.nutzdatenticket);
  } else {
    writer.writeTextElementIfNotEmpty("Nutzdatenticket",
                                      message.nutzdatenticket);
  }
  writer.writeTextElementIfNotEmpty("Feldidentifikator",
                                    message.feldidentifikator);
  writer.writeTextElementIfNotEmpty("Mehrfachzeilenindex",
                                    message.mehrfachzeilenindex);
  writer.writeTextElementIfNotEmpty("LfdNrVordruck", message.lfdNrVordruck);
  writer.writeTextElementIfNotEmpty("VordruckZeilennummer",
                                    message.vordruckZeilennummer);
  for (const auto& [name, indexValue] : message.semantischerIndex) {
    writer.writeStartElement("SemantischerIndex");
    writer.writeAttribute("name", name);
    // Written even when the value is empty, so that the name is not lost.
    writer.writeCharacters(indexValue);
    writer.writeEndElement();
  }
  writer.writeTextElementIfNotEmpty("Untersachbereich",
                                    message.untersachbereich);
  writer.writeTextElementIfNotEmpty("PrivateKennnummer",
                                    message.privateKennnummer);
  writer.writeTextElementIfNotEmpty("RegelName", message.regelName);
  writer.writeTextElementIfNotEmpty(
      isError ? "FachlicheFehlerId" : "FachlicheHinweisId",
      message.fachlicheId);
  writer.writeTextElementIfNotEmpty("Text", message.text);
  writer.writeEndElement();
}

// Tickets are needed only to tell several blocks apart. With at most one entry in each map the
// bare values are written; as soon as either map has two, the entries of both carry their ticket.
// Two TeleNummern and one Ordnungsbegriff thus give three elements with the attribute
// nutzdatenticket.
void writeErfolg(XmlStreamWriter& writer,
                 const std::map<std::string, std::string>& teleNummern,
                 const std::map<std::string, std::string>& ordnungsbegriffe) {
  if (teleNummern.empty() && ordnungsbegriffe.empty()) {
    writer.writeEmptyElement("Erfolg");
    return;
  }
  writer.writeStartElement("Erfolg");
  if (teleNummern.size() > 1 || ordnungsbegriffe.size() > 1) {
    for (const auto& [ticket, teleNummer] : teleNummern) {
      writer.writeStartElement("Telenummer");
      writer.writeAttribute("nutzdatenticket", ticket);
      writer.writeCharacters(teleNummer);
      writer.writeEndElement();
    }
    for (const auto& [ticket, ordnungsbegriff] : ordnungsbegriffe) {
      // A ticket can be recorded with an empty Ordnungsbegriff. It counts for the size test above
      // but gets no element of its own.
      if (ordnungsbegriff.empty()) continue;
      writer.writeStartElement("Ordnungsbegriff");
      writer.writeAttribute("nutzdatenticket", ticket);
      writer.writeCharacters(ordnungsbegriff);
      writer.writeEndElement();
    }
  } else {
    if (!teleNummern.empty()) {
      writer.writeTextElementIfNotEmpty("Telenummer",
                                        teleNummern.begin()->second);
    }
    if (!ordnungsbegriffe.empty()) {
      writer.writeTextElementIfNotEmpty("Ordnungsbegriff",
                                        ordnungsbegriffe.begin()->second);
    }
  }
  writer.writeEndElement();
}

}  // namespace

// In each initialiser the name in parentheses is the parameter, which hides the member of the same
// name, so the texts are moved from parameter to member.
RuleMessage::RuleMessage(std::string nutzdatenticket,
                         std::string feldidentifikator,
                         std::string mehrfachzeilenindex,
                         std::string lfdNrVordruck,
                         std::string vordruckZeilennummer,
                         SemantischerIndex semantischerIndex,
                         std::string untersachbereich,
                         std::string privateKennnummer, std::string regelName,
                         std::string fachlicheId, std::string text)
    : nutzdatenticket(std::move(nutzdatenticket)),
      feldidentifikator(std::move(feldidentifikator)),
      mehrfachzeilenindex(std::move(mehrfachzeilenindex)),
      lfdNrVordruck(std::move(lfdNrVordruck)),
      vordruckZeilennummer(std::move(vordruckZeilennummer)),
      semantischerIndex(std::move(semantischerIndex)),
      untersachbereich(std::move(untersachbereich)),
      privateKennnummer(std::move(privateKennnummer)),
      regelName(std::move(regelName)),
      fachlicheId(std::move(fachlicheId)),
      text(std::move(text)) {}

// The code becomes decimal text in fachlicheId, the member that holds a textual id such as
// "keinUsbAngegeben" for other errors.
void ProcessingResult::addFehler(const std::string& ticket, int32_t code,
                                 const std::string& text) {
  RuleMessage message;
  message.nutzdatenticket = ticket;
  message.fachlicheId = util::toString(code);
  message.text = text;
  fehler_.push_back(std::move(message));
}

// Looks up the text for the code in the context's text service, then records through the overload
// above.
void ProcessingResult::addFehler(const std::string& ticket, int32_t code,
                                 const ProcessingContext& context) {
  addFehler(ticket, code, context.getTextDienst().getText(code));
}

// Valid indices are 0 to size - 1; an empty list throws for any index.
const RuleMessage& ProcessingResult::getFehler(std::size_t index) const {
  if (index >= fehler_.size()) throw std::out_of_range("invalid vector subscript");
  return fehler_[index];
}

const RuleMessage& ProcessingResult::getHinweis(std::size_t index) const {
  if (index >= hinweise_.size()) {
    throw std::out_of_range("invalid vector subscript");
  }
  return hinweise_[index];
}

// Keeps the graver of two codes, in the order kErfolg, kHinweiseGefunden, kFehlerGefunden, any
// other code. Among the other codes the first one stays: kFehlerGefunden followed by 610301006
// gives 610301006, and a later 610301106 changes nothing.
int32_t combineResult(int32_t previous, int32_t next) {
  switch (previous) {
    case kErfolg:
      return next;
    case kHinweiseGefunden:
      return next != kErfolg ? next : previous;
    case kFehlerGefunden:
      return next == kErfolg || next == kHinweiseGefunden ? previous : next;
    default:
      return previous;
  }
}

// True for the three codes that combineResult lets a later code replace; any other code is a hard
// result.
bool isResultWritten(int32_t code) {
  return code == kErfolg || code == kFehlerGefunden ||
         code == kHinweiseGefunden;
}

ProcessingResult readResultXml(const std::string& text) {
  ProcessingResult result;
  // An empty text is no error: it stands for a result without entries and is not parsed.
  if (text.empty()) return result;
  XmlQueryNode root;
  // addChild answers the position of the query, under which getResults finds its matches below.
  // Both queries hang under one root so that a single pass over the text fills both lists.
  const std::size_t errorQuery = root.addChild(entryQuery(
      "/KavoBearbeiteVorgang[1]/FehlerRegelpruefung", "FachlicheFehlerId"));
  const std::size_t hintQuery = root.addChild(
      entryQuery("/KavoBearbeiteVorgang[1]/Hinweis", "FachlicheHinweisId"));
  util::xml::XmlReaderContext context;
  context.maxDepth = kMaxResultXmlDepth;
  const XmlResultSet set =
      util::xml::readXml(text.data(), text.size(), root, "", &context, "UTF-8");
  if (set.hasError()) {
    logMessage(plugin2::kLogError, kResultReadError);
    throw XmlError(kXmlReadError);
  }
  try {
    for (const XmlResultSet& entry : set.getResults(errorQuery)) {
      result.addFehler(readEntry(entry));
    }
    for (const XmlResultSet& entry : set.getResults(hintQuery)) {
      result.addHinweis(readEntry(entry));
    }
  } catch (const XmlResultSet::ParseException& e) {
    // Reading the matches can still fail after a successful parse. The exception is turned into
    // the same XmlError as above, so callers handle one type, and the partly filled result is
    // discarded.
    logMessage(plugin2::kLogError, kResultReadError, e.what(), e.getPath());
    throw XmlError(kXmlReadError);
  }
  return result;
}

std::string writeResultXml(plugin2::IHostContext* hostContext,
                           const plugin2::IControlData& controlData,
                           const ProcessingResult& result) {
  // Stays null when the host offers no settings factory; limitSetting then answers kStandardLimit
  // for both lists.
  plugin2::HostSettings* settings = nullptr;
  if (auto factory = plugin2::hostFactory<plugin2::SettingsFactory>(
          plugin2::kFacilitySettings)) {
    settings = factory(hostContext);
  }
  const int32_t maxErrors =
      limitSetting(settings, plugin2::kSettingMaxFehler, kStandardLimit);
  const int32_t maxHints =
      limitSetting(settings, plugin2::kSettingMaxHinweise, kStandardLimit);

  std::string xml;
  // The writer fills xml, which is therefore declared first and outlives it.
  XmlStreamWriter writer(xml, "UTF-8", true);
  writer.setDefaultNamespace(kBearbeiteVorgangNamespace);
  writer.writeStartDocument();
  writer.writeStartElement("KavoBearbeiteVorgang");
  std::size_t errorsWritten = 0;
  if (controlData.wantsErrors()) {
    // limitSetting answers no negative value here, so the cast keeps the number. With 25 errors
    // and a limit of 20 the first 20 are written, in the order they were added.
    errorsWritten = std::min<std::size_t>(result.getAnzahlFehler(),
                                          static_cast<std::size_t>(maxErrors));
    for (std::size_t i = 0; i < errorsWritten; ++i) {
      writeEntry(writer, result.getFehler(i), EntryKind::kError);
    }
  }
  std::size_t hintsWritten = 0;
  if (controlData.wantsHints()) {
    // Hints have their own limit; the errors already written do not reduce it.
    hintsWritten = std::min<std::size_t>(result.getAnzahlHinweise(),
                                         static_cast<std::size_t>(maxHints));
    for (std::size_t i = 0; i < hintsWritten; ++i) {
      writeEntry(writer, result.getHinweis(i), EntryKind::kHint);
    }
  }
  if (errorsWritten == 0 && hintsWritten == 0) {
    // The recorded numbers are given out only when the request asks for one of the two details.
    // Otherwise the empty maps make writeErfolg emit the plain empty element.
    if (controlData.wantsSuccessDetailA() || controlData.wantsSuccessDetailB()) {
      writeErfolg(writer, result.getTelenummern(), result.getOrdnungsbegriffe());
    } else {
      writeErfolg(writer, {}, {});
    }
  }
  writer.writeEndElement();
  writer.writeEndDocument();
  return xml;
}

}  // namespace kavo::vyt2
