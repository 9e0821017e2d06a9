#include "comp/kavovyt2/model/pdf_file_name.h"

#include <cstddef>

#include "util/file_path.h"
#include "util/string_utils.h"

namespace kavo::vyt2 {

std::string makePdfFileName(const std::string& konfiguriert,
                            const std::string& ticket, bool mehrereBloecke) {
  if (konfiguriert.empty()) return "";
  if (!mehrereBloecke) return konfiguriert;
  const std::string safe = util::safeFileNamePart(ticket);
  if (safe == "." || safe == "..") return "";
  if (konfiguriert.find("%t") != std::string::npos) {
    return util::replaceAll(konfiguriert, "%t", safe);
  }
  const std::size_t slash = konfiguriert.find_last_of('/');
  const std::size_t dot = konfiguriert.find_last_of('.');
  const bool hasExtension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  if (!hasExtension) return konfiguriert + "_" + safe;
  return konfiguriert.substr(0, dot) + "_" + safe + konfiguriert.substr(dot);
}

}  // namespace kavo::vyt2
