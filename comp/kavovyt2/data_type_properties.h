#ifndef KAVO_COMP_KAVOVYT2_DATA_TYPE_PROPERTIES_H_
#define KAVO_COMP_KAVOVYT2_DATA_TYPE_PROPERTIES_H_

#include <string>
#include <utility>

#include "platform/api/services.h"

namespace kavo::vyt2 {

// The properties of one data type: an ordered list of (key, value) texts. The
// first entry is always ("isBetaVersion", "false"), followed by the given
// pairs in their order with any given "isBetaVersion" pair dropped. Immutable
// after construction.
class DataTypeProperties {
 public:
  explicit DataTypeProperties(const plugin2::iface::PropertyList& given);

  const plugin2::iface::PropertyList& getProperties() const {
    return properties_;
  }

 private:
  plugin2::iface::PropertyList properties_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_DATA_TYPE_PROPERTIES_H_
