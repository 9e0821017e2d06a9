#include "comp/kavovyt2/data_type_properties.h"

namespace kavo::vyt2 {

namespace {
const char kIsBetaVersion[] = "isBetaVersion";
}  // namespace

DataTypeProperties::DataTypeProperties(
    const plugin2::iface::PropertyList& given) {
  properties_.reserve(given.size() + 1);
  properties_.emplace_back(kIsBetaVersion, "false");
  for (const auto& pair : given) {
    if (pair.first != kIsBetaVersion) properties_.push_back(pair);
  }
}

}  // namespace kavo::vyt2
