/*
 * Chooses the print template, drives the print engine block by block and converts UTF-8 text to
 * Windows-1252. A template from the host settings, given inline or as a local file path, wins if
 * it is well-formed XML; otherwise the embedded zlib data is inflated. Printing gives each block
 * its own view and a PDF name built from its converted ticket, and stops at the first block that
 * fails. Nothing is kept between calls: outcomes travel in return values and output parameters,
 * and problems are reported through the host's log.
 */
#include "comp/kavovyt2/print/print_utils.h"

#include <iconv.h>
#include <zlib.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <system_error>

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/model/pdf_file_name.h"
#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"
#include "comp/kavovyt2/print/print_daten.h"
#include "platform/api/host_factory.h"
#include "platform/api/setting_names.h"
#include "util/file_path.h"
#include "util/utf8_text.h"
#include "util/xml/xml_query.h"
#include "util/xml/xml_reader.h"
#include "util/xml/xml_reader_context.h"

namespace kavo::vyt2 {
namespace {

constexpr char kScope[] = "kavo::vyt2::PrintUtils::getPageDescription";

// Whether `text` is a well-formed XML document nested at most
// kMaxTemplateDepth deep, read by the safe reader (no DTD, no external
// entity). A deeper text is refused at the first element past the limit.
bool isWellFormedXml(const std::string& text) {
  util::xml::XmlReaderContext context;
  // With the limit at 64, a document of 64 nested elements passes and one of 65 is refused.
  context.maxDepth = kMaxTemplateDepth;
  // Only the error state counts here; whatever the reader produced is dropped.
  return !util::xml::readXml(text.data(), text.size(),
                             util::xml::XmlQueryNode(), "", &context, "")
              .hasError();
}

// Reads the external template file `path` through `fileSystem`; empty,
// with a level-3 line, when it is no local regular file within the size
// cap or cannot be read.
std::string readTemplateFile(plugin2::IFileSystemObject& fileSystem,
                             const std::string& setting) {
  fileSystem.setPath(setting);
  // Read back from the object, so that the checks and log lines below use its own form of the path
  // and not the raw setting.
  const std::string path = fileSystem.getPath();
  // The textual tests stand before the status query on purpose: for "//server/share/vorlage.xml"
  // or a text with "://" the condition is already true, and the file system is never asked about a
  // remote place.
  if (path.rfind("//", 0) == 0 || path.rfind("\\\\", 0) == 0 ||
      path.find("://") != std::string::npos ||
      util::FilePath::getFileStatus(util::FilePath(path)) !=
          util::FilePath::kStatusFile) {
    logMessage(plugin2::kLogWarning,
               "Die in den Einstellungen uebergebene Druckvorlage ist keine "
               "lokale Datei - es wird die eingebettete Druckvorlage verwendet");
    return "";
  }
  std::error_code error;
  // The overload with an error code reports a vanished or unreadable file without throwing. A file
  // of exactly 4194304 bytes is still accepted.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxExternalTemplateBytes) {
    logMessage(plugin2::kLogWarning, "Die Druckvorlage \"", path,
               "\" ist zu gross oder nicht lesbar - es wird die eingebettete "
               "Druckvorlage verwendet");
    return "";
  }
  logMessage(plugin2::kLogInfo,
             "Die in den Einstellungen uebergebene Druckvorlage enthaelt keine "
             "XML-Praeambel. Interpretiere sie als Dateipfad.");
  std::string text;
  if (!fileSystem.readFile(text)) {
    logMessage(plugin2::kLogError, "Die Druckvorlage \"", path,
               "\" konnte nicht gelesen werden");
    return "";
  }
  // The file can grow between the size query and the read, so the cap is applied again to what was
  // really read.
  if (text.size() > kMaxExternalTemplateBytes) return "";
  return text;
}

}  // namespace

std::string makeTemplateInfo(const std::string& fileName,
                             const std::string& version) {
  return fileName + "*" + version;
}

// Fetches the settings and the file-system object from the host and leaves the decision to the
// overload below. A facility the host lacks is passed on as null, which costs only the external
// template and not the print.
bool PrintUtils::getPageDescription(plugin2::IHostContext* context,
                                    const unsigned char* embeddedData,
                                    uint32_t compressedSize, uint32_t rawSize,
                                    std::string& templateText) {
  plugin2::HostSettings* settings = nullptr;
  const auto settingsFactory =
      plugin2::hostFactory<plugin2::SettingsFactory>(plugin2::kFacilitySettings);
  if (settingsFactory == nullptr) {
    logMessage(plugin2::kLogError,
               "Factory fuer Kavo-Einstellungen koennen nicht instanziiert "
               "werden");
  } else {
    // Held as a plain pointer and not deleted here, unlike the file-system object, which is owned
    // and moved on.
    settings = settingsFactory(context);
  }
  std::unique_ptr<plugin2::IFileSystemObject> fileSystem;
  const auto fileSystemFactory =
      plugin2::hostFactory<plugin2::FileSystemFactory>(
          plugin2::kFacilityFileSystem);
  // The file-system object serves only to read a path found in the settings, so without settings
  // it is not created.
  if (settings != nullptr && fileSystemFactory != nullptr) {
    fileSystem.reset(fileSystemFactory(context));
  }
  return getPageDescription(settings, std::move(fileSystem), embeddedData,
                            compressedSize, rawSize, templateText);
}

bool PrintUtils::getPageDescription(
    plugin2::HostSettings* settings,
    std::unique_ptr<plugin2::IFileSystemObject> fileSystem,
    const unsigned char* embeddedData, uint32_t compressedSize,
    uint32_t rawSize, std::string& templateText) {
  // From here on a non-empty text means that a usable external template was found, so leftovers of
  // the caller must go first.
  templateText.clear();
  if (settings == nullptr) {
    logMessage(plugin2::kLogError,
               "Kann Objekt fuer Kavo-Einstellungen nicht instanziieren");
  } else {
    std::string setting;
    const int32_t result =
        settings->getTextSetting(plugin2::kSettingDruckvorlage, setting);
    // A setting that is present but empty counts as no template and is not logged.
    if (result == plugin2::HostSettings::kFound && !setting.empty()) {
      // The declaration may stand anywhere in the text. A setting without it is taken for a file
      // path, even if it is XML such as "<kavoprint/>".
      if (setting.find("<?xml") != std::string::npos) {
        templateText = setting;
      } else if (fileSystem == nullptr) {
        logMessage(plugin2::kLogError,
                   "Interner Fehler: Die Klasse 'IFileSystemObject' konnte "
                   "nicht instanziiert werden");
      } else {
        templateText = readTemplateFile(*fileSystem, setting);
      }
      // Inline text and file content go through the same check; clearing a refused text is what
      // leads to the embedded template below.
      if (!templateText.empty() && !isWellFormedXml(templateText)) {
        logMessage(plugin2::kLogWarning,
                   "Die in den Einstellungen uebergebene Druckvorlage ist "
                   "kein wohlgeformtes XML - es wird die eingebettete "
                   "Druckvorlage verwendet");
        templateText.clear();
      }
    } else if (result != plugin2::HostSettings::kFound &&
               result != plugin2::HostSettings::kMissing) {
      // A missing setting is the normal case and stays silent; other result codes mean that
      // reading it failed.
      logMessage(plugin2::kLogError,
                 "Die in den Einstellungen uebergebene Druckvorlage konnte "
                 "nicht ausgelesen werden");
    }
  }
  if (!templateText.empty()) {
    logMessage(plugin2::kLogInfo, kScope, "  Externe Druckvorlage verwendet");
    return true;
  }
  if (embeddedData == nullptr || rawSize == 0) return false;
  templateText.assign(rawSize, '\0');
  // Goes in as the capacity of the buffer and comes back as the number of bytes written.
  uLongf length = rawSize;
  const int result =
      uncompress(reinterpret_cast<Bytef*>(templateText.data()), &length,
                 embeddedData, compressedSize);
  // Both directions are covered: data that inflates to more than rawSize makes zlib return an
  // error, and data that ends early returns Z_OK with a smaller length.
  if (result != Z_OK || length != rawSize) {
    logMessage(plugin2::kLogError, kScope,
               "  Die eingebettete Druckvorlage konnte nicht entpackt werden");
    // The buffer may be partly filled by now, and callers rely on an empty text after false.
    templateText.clear();
    return false;
  }
  return true;
}

int32_t createPdf(plugin2::IHostContext*,
                  plugin2::DataProcessingRequest& request,
                  print2::PrintEngine& engine, print2::ObjectFactory& factory,
                  plugin2::PrintConverter& printConverter,
                  const print2::PrintPropertyList& propertyList,
                  const std::string& templateText,
                  velkarrules_46_0::IVQValidator* validator,
                  bool onlyFirstBlock, int32_t engineFlag) {
  // A request without data and one with another kind of data both give null here and end the same
  // way.
  auto* list = dynamic_cast<VYTNutzdatenListe*>(request.getNutzdaten());
  if (list == nullptr) {
    logMessage(plugin2::kLogError, "Keine Nutzdaten vorhanden");
    return kPdfErstellungFehler;
  }
  // An empty list is no error: the loop is skipped and the result is 0.
  uint32_t n = list->size();
  if (onlyFirstBlock && n > 1) {
    logMessage(plugin2::kLogInfo, "Druck erfolgt nur fuer den ersten von ", n,
               " Nutzdatenbloecken");
    // Lowering n also changes what the engine and the view are told: with three blocks the run
    // then looks like one with a single block, and `several` is false.
    n = 1;
  }
  logMessage(plugin2::kLogInfo, "Beginne PDF-Erstellung von ", n,
             " Nutzdatenbloecken");
  const plugin2::PrintParameters& parameters = request.getPrintParameters();
  for (uint32_t i = 0; i < n; ++i) {
    const VYTErklDaten& block = *list->at(i);
    // Converted before the name is built, so the ticket part of the PDF name is in the host's code
    // page.
    const std::string ticket = toAnsiCodepage(block.getNutzdatenTicket());
    const bool several = n > 1;
    const std::string name =
        makePdfFileName(parameters.getPdfDateiname(), ticket, several);
    PrintDaten printDaten(block, static_cast<int32_t>(i),
                          static_cast<int32_t>(n), validator, parameters, name,
                          printConverter);
    int32_t rc = 0;
    try {
      logMessage(plugin2::kLogDetail, "Beginn PDF-Erstellung des ", i,
                 "-ten Nutzdatenblocks");
      rc = engine.renderPdf(request, printDaten, factory, propertyList,
                            templateText, several, 0, engineFlag);
      // The engine's own failure is named with its code, whatever it is.
      if (rc != 0) {
        logMessage(plugin2::kLogError,
                   "Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = ",
                   rc);
      }
    } catch (const std::exception& e) {
      // The exception text gets its own line, so the line with the engine's code above appears
      // only for a code the engine returned.
      logMessage(plugin2::kLogError,
                 "Es wurde eine Ausnahme beim Druck erzeugt und gefangen: ",
                 e.what());
      rc = kPdfErstellungFehler;
    }
    // If the second of three blocks returns 5, the third is never started and the caller receives
    // 5.
    if (rc != 0) {
      logMessage(plugin2::kLogInfo,
                 "Beende PDF-Erstellung: Fehler sind aufgetreten");
      return rc;
    }
    logMessage(plugin2::kLogDetail, "Beende PDF-Erstellung des ", i,
               "-ten Nutzdatenblocks: Keine Fehler");
  }
  logMessage(plugin2::kLogInfo, "Beende PDF-Erstellung: Keine Fehler");
  return 0;
}

std::string toAnsiCodepage(const std::string& utf8Text) {
  bool ascii = true;
  for (const char c : utf8Text) {
    if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
  }
  // ASCII bytes are the same in both encodings, so no converter is needed.
  if (ascii) return utf8Text;
  // Checked up front because the loop below derives the length of a character from its first byte,
  // which works only in well-formed UTF-8.
  if (!util::isValidUtf8(utf8Text)) {
    logMessage(plugin2::kLogWarning,
               "Konvertierung von UTF-8 in die aktuelle ANSI-Codepage "
               "fehlgeschlagen: Es wird der Originalstring beibehalten");
    return utf8Text;
  }
  // The target name asks for no transliteration, so a character outside the code page is reported
  // as EILSEQ and can be replaced below.
  const iconv_t converter = iconv_open("CP1252", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    logMessage(plugin2::kLogWarning,
               "Konvertierung von UTF-8 in die aktuelle ANSI-Codepage "
               "fehlgeschlagen: Es wird der Originalstring beibehalten");
    return utf8Text;
  }
  std::string converted;
  bool replaced = false;
  // iconv wants a pointer to non-const input, hence the copy.
  std::string input = utf8Text;
  char* in = input.data();
  std::size_t inLeft = input.size();
  while (inLeft > 0) {
    char buffer[256];
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    // Appended before the result is examined, because iconv stops at a bad character after having
    // converted those in front of it. For "a\xE4\xB8\x80" followed by "b", the first pass yields
    // "a", the skip adds "_" and the next pass yields "b".
    converted.append(buffer, static_cast<std::size_t>(out - buffer));
    if (result == static_cast<std::size_t>(-1) && errno == EILSEQ) {
      // A character the code page lacks: skip its UTF-8 sequence.
      std::size_t length = 1;
      // The input pointer rests on the first byte of the refused character. 0xE4 lies between 0xE0
      // and 0xF0, so three bytes are skipped.
      const auto lead = static_cast<unsigned char>(*in);
      if (lead >= 0xF0) {
        length = 4;
      } else if (lead >= 0xE0) {
        length = 3;
      } else if (lead >= 0xC0) {
        length = 2;
      }
      // Keeps the skip within the input, since inLeft is unsigned and would wrap.
      length = std::min(length, inLeft);
      in += length;
      inLeft -= length;
      converted += '_';
      // Only remembered here, so that many replaced characters still give a single log line.
      replaced = true;
    } else if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // E2BIG merely means that the 256 bytes are full, and the next pass continues with an empty
      // buffer. Other errors end the conversion with what has been gathered.
      break;
    }
  }
  iconv_close(converter);
  if (replaced) {
    logMessage(plugin2::kLogWarning,
               "Problem bei der Konvertierung von UTF-8 in die aktuelle "
               "ANSI-Codepage: Mindestens ein Zeichen konnte nicht konvertiert "
               "werden und wurde durch einen Unterstrich ersetzt");
  }
  return converted;
}

}  // namespace kavo::vyt2
