#include "comp/kavovyt2/print/print_utils.h"

namespace kavo::vyt2 {

std::string makeTemplateInfo(const std::string& fileName,
                             const std::string& version) {
  return fileName + "*" + version;
}

}  // namespace kavo::vyt2
