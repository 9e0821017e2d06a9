/*
 * Each check fetches the request's block list, stops at the first violation and returns its code,
 * or kErfolg when nothing is wrong. The block count and the tickets are checked through blockList,
 * which refuses a request without blocks; the PDF check fetches the list itself and accepts an
 * empty one. The checks share no state. Only the block count can also leave a message in the
 * ProcessingResult; the others explain themselves through the log.
 */
#include "comp/kavovyt2/pipeline/request_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <set>

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/model/pdf_file_name.h"
#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"
#include "platform/api/host_factory.h"

namespace kavo::vyt2 {
namespace {

// The request's list when it holds blocks; null, after a level-4 line, when
// it holds none (`code` 610001032) or has another type (`code` 610001017).
VYTNutzdatenListe* blockList(plugin2::DataProcessingRequest& request,
                             const char* noBlocksCode, int32_t& code) {
  VYTNutzdatenListe* blocks = nutzdatenListe(request);
  if (blocks == nullptr) {
    code = kInkonsistenterZustand;
    return nullptr;
  }
  if (blocks->size() == 0) {
    // `noBlocksCode` is the text to log, chosen by the caller; the numeric result goes out through
    // `code`.
    logMessage(plugin2::kLogError, noBlocksCode);
    code = kInternerFehler;
    return nullptr;
  }
  return blocks;
}

// Whether the existing file `name` opens for reading and writing.
bool opensForWriting(const std::string& name) {
  // Without O_CREAT and O_TRUNC the probe neither creates a file nor changes the content of an
  // existing one. O_NOFOLLOW makes the open fail when the last part of the path is a symbolic
  // link, so such a file counts as not writable.
  const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

CheckMaxNumSammeldaten::CheckMaxNumSammeldaten(const DataProcessingInfo& info,
                                               int32_t messageCode)
    : maximum_(info.getMaxNutzdaten()), messageCode_(messageCode) {}

int32_t CheckMaxNumSammeldaten::process(plugin2::DataProcessingRequest& request,
                                        ProcessingContext& context,
                                        ProcessingResult& result) {
  int32_t code = kErfolg;
  VYTNutzdatenListe* blocks = blockList(
      request, "Inkonsistenter Zustand: Es sind keine Nutzdaten vorhanden", code);
  if (blocks == nullptr) return code;
  if (blocks->size() <= maximum_) return kErfolg;
  // A maximum of 1 has its own code and takes precedence over `messageCode_`. For larger limits, a
  // `messageCode_` of 0 means that only the return code tells of the excess.
  if (maximum_ == 1) return kZuVieleNutzdatenbloecke;
  if (messageCode_ == 0) return kZuVieleSammeldaten;
  // The message is tied to the first surplus block. With a maximum of 3 and 5 blocks that is
  // at(3), the fourth one; the index is valid because size() is greater than `maximum_` here.
  result.addFehler(blocks->at(maximum_)->getNutzdatenTicket(), messageCode_,
                   context);
  return kFehlerGefunden;
}

int32_t CheckNutzdatenTickets::process(plugin2::DataProcessingRequest& request,
                                       ProcessingContext&, ProcessingResult&) {
  int32_t code = kErfolg;
  VYTNutzdatenListe* blocks = blockList(
      request, "Interner Fehler: Es liegen keine Nutzdaten vor", code);
  if (blocks == nullptr) return code;
  logMessage(plugin2::kLogDetail, "NutzdatenTickets-Checks");
  std::set<std::string> tickets;
  for (uint32_t i = 0; i < blocks->size(); ++i) {
    const std::string& ticket = blocks->at(i)->getNutzdatenTicket();
    // insert reports false when the ticket is already in the set. For tickets A, B, A the third
    // insert fails and the check ends there; two empty tickets would count as duplicates too.
    if (!tickets.insert(ticket).second) {
      logMessage(plugin2::kLogError, "Nutzdatenticket ", ticket,
                 " kommt mehrfach vor");
      return kDoppeltesNutzdatenticket;
    }
  }
  return kErfolg;
}

int32_t CheckPrintWriteAccess::process(plugin2::DataProcessingRequest& request,
                                       ProcessingContext& context,
                                       ProcessingResult&) {
  plugin2::IControlData& controlData = request.getControlData();
  // Without a PDF request neither the block list nor the host's file system is touched.
  if (!controlData.wantsPdf()) return kErfolg;
  VYTNutzdatenListe* blocks = nutzdatenListe(request);
  if (blocks == nullptr) return kInkonsistenterZustand;
  auto factory = plugin2::hostFactory<plugin2::FileSystemFactory>(
      plugin2::kFacilityFileSystem);
  if (factory == nullptr) {
    logMessage(plugin2::kLogError,
               "Factory fuer Dateisystemobjekt kann nicht instanziiert werden");
    return kInternerFehler;
  }
  std::unique_ptr<plugin2::IFileSystemObject> file(
      factory(context.getHostContext()));
  if (!file) {
    logMessage(plugin2::kLogError,
               "Dateisystemobjekt kann nicht instanziiert werden");
    return kInternerFehler;
  }
  // Goes into every file name, so it is settled once from the whole list before the loop.
  const bool several = blocks->size() > 1;
  for (uint32_t i = 0; i < blocks->size(); ++i) {
    const std::string name =
        makePdfFileName(controlData.getPdfFileName(),
                        blocks->at(i)->getNutzdatenTicket(), several);
    if (name.empty()) {
      logMessage(plugin2::kLogError,
                 "Vollstaendiger PDF-Dateiname kann nicht bestimmt werden");
      return kInternerFehler;
    }
    file->setPath(name);
    // An existing file must pass both the host's access test and a real open, since either may
    // refuse it.
    if (file->testAccess(plugin2::kAccessExists)) {
      if (!file->testAccess(plugin2::kAccessWritable) ||
          !opensForWriting(name)) {
        logMessage(plugin2::kLogError,
                   "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: ",
                   name);
        return kPdfNichtBeschreibbar;
      }
    } else {
      // A missing file cannot be probed by opensForWriting, which creates nothing, so it is
      // created here and then removed. The first block that fails ends the check.
      if (!file->createFile()) {
        logMessage(plugin2::kLogError,
                   "PDF-Datei fuer Ausdruck kann nicht angelegt werden: ", name);
        return kPdfNichtBeschreibbar;
      }
      file->removeFile(0);
    }
  }
  return kErfolg;
}

}  // namespace kavo::vyt2
