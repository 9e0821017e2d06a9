#ifndef KAVO_RULES_FIELDTYPES_TABLE_CACHE_H_
#define KAVO_RULES_FIELDTYPES_TABLE_CACHE_H_

// The tables of a rule set that table enumerations take their values from,
// and the source of the table cache that the format factory asks.

#include <cstddef>
#include <map>
#include <string>

#include "rules/fieldtypes/csv_table.h"

namespace velkarrules_46_0 {

// The rule set's tables by name. The tables live as long as the cache.
class ITableCache {
 public:
  virtual ~ITableCache() = default;
  // The table `name`; null when the cache holds none of that name.
  virtual const CsvTable* getTable(const std::string& name) const = 0;
};

// What the format factory needs of a meta model: its table cache.
class TableCacheSource {
 public:
  virtual ~TableCacheSource() = default;
  // The rule set's table cache; throws std::runtime_error with
  // kKeinTableCache when the rule set has none.
  virtual ITableCache* getTableCache() const = 0;
};

// The message of a table cache asked for that the rule set does not have.
extern const char kKeinTableCache[];

// One table as generated code holds it: its name, its CSV text compressed
// as a zlib stream, the stream's size and the size of the text.
struct CompressedTable {
  const char* name;
  const unsigned char* data;
  std::size_t compressedSize;
  std::size_t rawSize;
};

// A table cache over compressed tables. Every table is inflated and split
// when the cache is built, so that the cache is read-only afterwards and
// any number of threads may read it at once. The constructor throws
// std::runtime_error naming the table for a table given twice, one that
// does not inflate to its size, or one whose text does not split
// (CsvTable).
class CompressedTableCache : public ITableCache {
 public:
  // `tabellen` ends with an entry whose name is null; a null list is empty.
  explicit CompressedTableCache(const CompressedTable* tabellen);

  const CsvTable* getTable(const std::string& name) const override;

 private:
  std::map<std::string, CsvTable, std::less<>> tables_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_TABLE_CACHE_H_
