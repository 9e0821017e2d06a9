#ifndef KAVO_RULES_FIELDTYPES_TESTING_TABLE_CACHE_TEST_SUPPORT_H_
#define KAVO_RULES_FIELDTYPES_TESTING_TABLE_CACHE_TEST_SUPPORT_H_

// Tables compressed the way generated code holds them, for the tests of the
// table cache and of table enumerations.

#include <zlib.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rules/fieldtypes/table_cache.h"

namespace velkarrules_46_0::testing {

// A CSV text compressed with zlib, with the size of the text.
struct PackedTable {
  std::string name;
  std::vector<unsigned char> data;
  std::size_t rawSize;

  CompressedTable entry() const {
    return {name.c_str(), data.data(), data.size(), rawSize};
  }
};

inline PackedTable pack(std::string name, const std::string& csv) {
  uLongf size = compressBound(static_cast<uLong>(csv.size()));
  std::vector<unsigned char> data(size);
  if (compress(data.data(), &size,
               reinterpret_cast<const Bytef*>(csv.data()),
               static_cast<uLong>(csv.size())) != Z_OK) {
    throw std::runtime_error("compress failed");
  }
  data.resize(size);
  return {std::move(name), std::move(data), csv.size()};
}

// The entries of `tables`, ended by the null entry; valid while
// `tables` lives.
inline std::vector<CompressedTable> entries(
    const std::vector<PackedTable>& tables) {
  std::vector<CompressedTable> list;
  for (const PackedTable& table : tables) list.push_back(table.entry());
  list.push_back({nullptr, nullptr, 0, 0});
  return list;
}

}  // namespace velkarrules_46_0::testing

#endif  // KAVO_RULES_FIELDTYPES_TESTING_TABLE_CACHE_TEST_SUPPORT_H_
