/*
 * Writes a validation run to the debug log as one XML test case: the fields asked for, the
 * conditions, the mode, the fields present and the messages found. The protocol object triggers
 * this at most once. It passes its stored inputs to the writer, which checks the logger, builds a
 * prefix from the meta data and appends the XML. Failures while building the text are logged in
 * its place, and failures of the logging itself end in the protocol object, so the trace cannot
 * abort the run it describes.
 */
#include "rules/runtime/engine/testfall.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "rules/fieldtypes/darstellungs_information.h"
#include "rules/fieldtypes/escape_xml.h"
#include "rules/runtime/daten.h"
#include "rules/runtime/engine/ergebnis_wrapper.h"
#include "rules/runtime/engine/validierungs_modus.h"
#include "rules/runtime/logger.h"
#include "rules/runtime/meta_data_validierung.h"
#include "rules/runtime/string_helpers.h"

namespace velkarrules_46_0 {
namespace {

constexpr const char* kCreationError =
    "Beim Erstellen der Debug-Ausgabe fliegt folgende Exception: ";

const char* checkKindName(int32_t art) {
  switch (art) {
    case 0:
      return "nurFormalOhnePflichtFeldPruefung";
    case 1:
      return "gesamtPruefungMitAbbruchBeiFormalenFehlern";
    case 2:
      return "gesamtPruefung";
    default:
      return "";
  }
}

const char* ruleKindName(int32_t art) {
  switch (art) {
    case 0:
      return "FEHLER";
    case 1:
      return "HINWEIS";
    case 2:
      return "INFO";
    case 3:
      return "ALLE";
    default:
      return "";
  }
}

// Messages have three kinds; the fourth rule kind, ALLE, has no counterpart here.
const char* messageKindName(int32_t art) {
  switch (art) {
    case 0:
      return "Fehler";
    case 1:
      return "Hinweis";
    case 2:
      return "Info";
    default:
      return "";
  }
}

std::string dateText(const boost::posix_time::ptime& zeit) {
  // Special values such as not_a_date_time have no day, month or year to read, so they must be
  // sorted out before the date is taken apart.
  if (zeit.is_special()) return "";
  const boost::gregorian::date tag = zeit.date();
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d",
                static_cast<int>(tag.day()), static_cast<int>(tag.month()),
                static_cast<int>(tag.year()));
  return text;
}

// The value is appended as it stands, so escaping has to happen before the call, as is done for
// fehlerText.
void attributeName(std::string& xml, const char* name, const std::string& wert) {
  xml += ' ';
  xml += name;
  xml += "=\"";
  xml += wert;
  xml += '"';
}

std::string buildTestCase(const IDaten* daten, const IdentifierSet& relevant,
                         const ApplikationsBedingungen& bedingungen,
                         const ErgebnisWrapper& ergebnis,
                         const ValidierungsModus& modus, ILogger* logger,
                         bool gesamtPruefung) {
  std::string xml = "<Testfall";
  attributeName(xml, "aktiv", "ja");
  attributeName(xml, "nr", "0");
  attributeName(xml, "beschreibung", "");
  attributeName(xml, "methodName", gesamtPruefung ? "checkAll" : "check");
  xml += '>';
  // The list of relevant fields is written for a partial check only; a full check is marked by its
  // method name checkAll.
  if (!gesamtPruefung) {
    for (const IIdentifier* id : relevant) {
      xml += "<Feld";
      attributeName(xml, "name", fieldKey(*id));
      xml += "/>";
    }
  }
  for (const auto& [name, bedingung] : bedingungen) {
    xml += "<ApplBed";
    attributeName(xml, "appl", name);
    xml += "/>";
  }
  const auto& darstellung = modus.getDarstellungsInformation().getEintraege();
  if (!darstellung.empty()) {
    xml += "<DarstellungsInfo";
    for (const auto& [key, wert] : darstellung) {
      // An entry meant for a single field is still written under its plain key, and the field name
      // appears in the warning alone. The warning reaches the log before the test case, which is
      // still being assembled.
      attributeName(xml, key.first.c_str(), wert);
      if (!key.second.empty()) {
        logger->warn("Die DarstellungsInformation '" + key.first +
                     "' wurde fuer das Feld '" + key.second +
                     "' definiert. Es wird nicht erwartet, dass eine "
                     "Darstellungsinformation fuer nur ein Feld definiert "
                     "ist.");
      }
    }
    xml += " />";
  }
  xml += "<Modus";
  attributeName(xml, "pruefungsart", checkKindName(modus.getPruefungsart()));
  attributeName(xml, "regelart", ruleKindName(modus.getRegelart()));
  attributeName(xml, "aktuellesDatumFuerTest",
           dateText(modus.getCurrentDateForTest()));
  xml += "/><Daten>";
  // Without data the Daten element stays empty. With data it lists the field keys, not their
  // values.
  if (daten != nullptr) {
    for (std::unique_ptr<IDatenIterator> it = daten->createIterator();
         it->hasNext(); it->next()) {
      xml += "<Feld";
      attributeName(xml, "name", fieldKey(it->getIdentifier()));
      xml += "/>";
    }
  }
  xml += "</Daten><Ergebnis>";
  for (const ErgebnisWrapper::Eintrag& entry : ergebnis.getEintraege()) {
    xml += "<Fehler";
    attributeName(xml, "name", fieldKey(entry.instanz));
    attributeName(xml, "meldungsart", messageKindName(entry.art));
    attributeName(xml, "id", entry.fehlerId);
    attributeName(xml, "regel", entry.regel);
    // Kategorie 1 is a value error; other numbers are reported as an omission.
    attributeName(xml, "kategory",
             entry.kategorie == 1 ? "WERT_FEHLER" : "AUSLASSUNGS_FEHLER");
    attributeName(xml, "fehlerText", escapeXml(entry.text));
    xml += "/>";
  }
  xml += "</Ergebnis></Testfall>";
  return xml;
}

}  // namespace

// Renders an identifier as a path with an index in brackets after each segment, led by the usb.
// How indices are spread over segments depends on their counts, and three layouts result.
std::string fieldKey(const IIdentifier& id) {
  std::vector<std::string> parts;
  split(id.getName(), '/', parts);
  // The name starts with a slash, so splitting "/R/RWert" gives an empty part in front of R and
  // RWert, which is dropped.
  parts.erase(parts.begin());
  const std::vector<int32_t>& indices = id.getIndices();
  const std::size_t n = indices.size();
  const std::size_t m = parts.size();
  const auto index = [&](std::size_t i) {
    return "[" + std::to_string(indices[i]) + "]";
  };
  std::string key = "/[";
  // A usb of -2 leaves the brackets empty: "/[]", as against "/[3]" for usb 3.
  if (id.getUsb() != -2) key += std::to_string(id.getUsb());
  key += ']';
  // Counts that fit neither regular layout are paired from the left, and the shorter side is
  // padded. "/A/B" with {1, 2, 3} gives "/[]/A[1]/B[2]/[3]", so no index is lost.
  if (id.getName().empty() || n < 2 || m < 2 || (n > 2 && n != m)) {
    for (std::size_t i = 0; i < std::max(n, m); ++i) {
      key += '/';
      if (i < m) key += parts[i];
      key += i < n ? index(i) : "[]";
    }
  } else if (n == m) {
    for (std::size_t i = 0; i < m; ++i) {
      key += '/' + parts[i] + index(i);
    }
  } else {
    // Two indices on a longer path belong to the first and last segments, and those between get
    // empty brackets: "/A/B/C" with {1, 2} gives "/[]/A[1]/B[]/C[2]".
    key += '/' + parts.front() + index(0);
    for (std::size_t i = 1; i + 1 < m; ++i) key += '/' + parts[i] + "[]";
    key += '/' + parts.back() + index(1);
  }
  return key;
}

void schreibeTestfall(const IDaten* daten, const IdentifierSet& relevant,
                      const ApplikationsBedingungen& bedingungen,
                      const ErgebnisWrapper& ergebnis,
                      const ValidierungsModus& modus, ILogger* logger,
                      bool gesamtPruefung, const IMetaDataValidierung& meta) {
  // Leaving early spares the cost of building the XML when debug output is off, and guarantees a
  // logger to the code below, which uses it unchecked.
  if (logger == nullptr || !logger->isDebugEnabled()) return;
  // Declared outside the try block so that the handlers can use it. It is still empty if reading
  // the meta data fails, and complete if building the XML fails.
  std::string prefix;
  try {
    prefix = "Validierungsergebnis (" + meta.getAnwendung() + "_" +
              meta.getDatenart() + "_" +
              (meta.isVZbasiert() ? meta.getVZ() : meta.getAppVersion()) + " " +
              meta.getVersion() + "): ";
    logger->debug(prefix + buildTestCase(daten, relevant, bedingungen, ergebnis,
                                         modus, logger, gesamtPruefung));
  } catch (const std::exception& e) {
    // This call can throw as well; such an exception leaves the function and is caught in
    // TestfallProtokoll::schreibe().
    logger->debug(prefix + kCreationError + e.what());
  } catch (...) {
    logger->debug(prefix + kCreationError);
  }
}

void TestfallProtokoll::schreibe() noexcept {
  if (geschrieben_) return;
  // Set before the work starts, so a failed attempt is not repeated by a later call.
  geschrieben_ = true;
  try {
    if (meta_ != nullptr) {
      schreibeTestfall(daten_, relevant_, bedingungen_, *ergebnis_, modus_,
                       logger_, gesamtPruefung_, *meta_);
    }
    // The trace reads the entries of ergebnis_, so discard() has to come after it. It is also
    // reached when there is no meta data and therefore no trace.
    ergebnis_->discard();
  } catch (...) {
    // Writing the trace must never end a run; a logger that fails while
    // the failure is reported has nowhere left to report to.
  }
}

}  // namespace velkarrules_46_0
