#ifndef KAVO_PLATFORM_PRINT_DATA_SET_SERVICE_H_
#define KAVO_PLATFORM_PRINT_DATA_SET_SERVICE_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/api/print_state.h"

namespace kavo::host::print {

// One field instance of the block as the engine found it.
struct FieldInstance {
  std::string path;
  std::vector<int32_t> indices;
  int32_t usb = -2;
  std::string value;
  const plugin2::IPrintIdentifier* identifier = nullptr;

  int32_t copy() const { return indices.empty() ? 1 : indices.front(); }
  int32_t row() const { return indices.size() < 2 ? 1 : indices[1]; }
};

// The field instances of a block by path, each path's instances in the
// order of the block's iterator. The identifiers point into the block,
// which must not change while the index is used.
class FieldIndex {
 public:
  explicit FieldIndex(const print2::IPrintDaten& data);

  // The instances of a path; empty when there are none.
  const std::vector<const FieldInstance*>& instances(const std::string& path) const;
  // The first instance of a field given by path or by name (the last
  // segment of its path), or null.
  const FieldInstance* find(const std::string& fieldId) const;

 private:
  std::vector<FieldInstance> fields_;
  std::map<std::string, std::vector<const FieldInstance*>> byPath_;
  std::map<std::string, const FieldInstance*> byName_;
};

// A field instance handed to the print classes, with its data-item
// properties. `mzi` is its row when it is printed inside a repeated group,
// 0 when not.
print2::ObjectPtr<print2::DataItemDataField> makeDataField(
    const print2::IPrintDaten& data, const FieldInstance& field, int32_t mzi);

// The data-set service of one print: the print data, the current field
// and field lookup by id.
class DataSetService : public print2::DataSetServiceKavoDataImpl {
 public:
  DataSetService(print2::IPrintDaten& data, const FieldIndex& index)
      : data_(data), index_(index) {}

  print2::IPrintDaten* getPrintDaten() const override { return &data_; }
  print2::ObjectPtr<print2::DataField> getCurrentField() const override {
    return current_;
  }
  bool getDataItem(const std::string& fieldId,
                   print2::ObjectPtr<print2::DataField>& item) const override;

  void setCurrentField(print2::ObjectPtr<print2::DataField> field) {
    current_ = std::move(field);
  }

 private:
  print2::IPrintDaten& data_;
  const FieldIndex& index_;
  print2::ObjectPtr<print2::DataField> current_;
};

}  // namespace kavo::host::print

#endif  // KAVO_PLATFORM_PRINT_DATA_SET_SERVICE_H_
