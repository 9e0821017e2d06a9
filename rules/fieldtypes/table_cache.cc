#include "rules/fieldtypes/table_cache.h"

#include <zlib.h>

#include <stdexcept>

namespace velkarrules_46_0 {

const char kKeinTableCache[] =
    "MetaDatenartVZApp::getTableCache() has been called although the "
    "generated code has not provided any ITableCache. This should not "
    "happen.";

namespace {

std::string unpacked(const CompressedTable& table) {
  std::string text(table.rawSize, '\0');
  uLongf laenge = static_cast<uLongf>(table.rawSize);
  const int status = uncompress(reinterpret_cast<Bytef*>(text.data()),
                                &laenge, table.data,
                                static_cast<uLong>(table.compressedSize));
  if (status != Z_OK || laenge != table.rawSize) {
    throw std::runtime_error("Tabelle " + std::string(table.name) +
                             " laesst sich nicht auf ihre " +
                             std::to_string(table.rawSize) +
                             " Bytes entpacken");
  }
  return text;
}

}  // namespace

CompressedTableCache::CompressedTableCache(const CompressedTable* tables) {
  for (const CompressedTable* t = tables; t != nullptr && t->name != nullptr;
       ++t) {
    if (tables_.contains(t->name)) {
      throw std::runtime_error("Tabelle " + std::string(t->name) +
                               " ist doppelt");
    }
    tables_.emplace(t->name, CsvTable(t->name, unpacked(*t)));
  }
}

const CsvTable* CompressedTableCache::getTable(const std::string& name) const {
  const auto gefunden = tables_.find(name);
  return gefunden == tables_.end() ? nullptr : &gefunden->second;
}

}  // namespace velkarrules_46_0
