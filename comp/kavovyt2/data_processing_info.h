#ifndef KAVO_COMP_KAVOVYT2_DATA_PROCESSING_INFO_H_
#define KAVO_COMP_KAVOVYT2_DATA_PROCESSING_INFO_H_

#include <cstdint>

#include "comp/kavovyt2/data_type_properties.h"
#include "platform/api/services.h"

namespace kavo::vyt2 {

// The data-type properties a data-processing service carries: a copy of a
// DataTypeProperties list, never changed, with the queries the processing
// steps ask. Searches run front to back; the first matching key wins.
class DataProcessingInfo : public plugin2::iface::IDataProcessingInfo {
 public:
  explicit DataProcessingInfo(const DataTypeProperties& properties);

  const plugin2::iface::PropertyList& getPropertyList() const override {
    return properties_;
  }
  const plugin2::iface::PropertyList& getSearchList() const override {
    return properties_;
  }

  // The maximum number of data blocks of one request: the value of
  // "allowMultipleData" read by util::toUInt, or 1 when the key is absent. A
  // value that is not a decimal number in range throws the conversion's
  // exception (boost::bad_lexical_cast).
  uint32_t getMaxNutzdaten() const;

  // The first character of "validReceiver", or 'F' when the key is absent or
  // its value is empty.
  char getValidReceiver() const;

 private:
  const std::string* find(const char* key) const;

  plugin2::iface::PropertyList properties_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_DATA_PROCESSING_INFO_H_
