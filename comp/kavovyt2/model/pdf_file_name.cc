/*
 * Derives a block's PDF file name from the configured one, inserting the cleaned ticket when there
 * are several blocks.
 */
#include "comp/kavovyt2/model/pdf_file_name.h"

#include <cstddef>

#include "util/file_path.h"
#include "util/string_utils.h"

namespace kavo::vyt2 {

std::string makePdfFileName(const std::string& configured,
                            const std::string& ticket, bool severalBlocks) {
  if (configured.empty()) return "";
  if (!severalBlocks) return configured;
  const std::string safe = util::safeFileNamePart(ticket);
  if (safe == "." || safe == "..") return "";
  if (configured.find("%t") != std::string::npos) {
    return util::replaceAll(configured, "%t", safe);
  }
  const std::size_t slash = configured.find_last_of('/');
  const std::size_t dot = configured.find_last_of('.');
  // A dot counts only inside the last path segment and not as its first character: "/tmp/a.b/out"
  // and "/tmp/.out" have no extension, so the ticket goes at the end.
  const bool hasExtension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  if (!hasExtension) return configured + "_" + safe;
  return configured.substr(0, dot) + "_" + safe + configured.substr(dot);
}

}  // namespace kavo::vyt2
