/*
 * Builds a field format from a numeric type code and an untyped record, and stores the meta
 * properties that formats answer by key. The factory picks the record type from the code alone, so
 * code and record must belong together. Formats fill their properties while they are constructed
 * and afterwards only read them.
 */
#include "rules/fieldtypes/format_definition.h"

#include <stdexcept>
#include <utility>

#include "rules/fieldtypes/format_definition_datum.h"
#include "rules/fieldtypes/format_definition_ja.h"
#include "rules/fieldtypes/format_definition_string.h"
#include "rules/fieldtypes/format_definition_vordefiniert.h"
#include "rules/fieldtypes/format_definition_zahl.h"
#include "rules/fieldtypes/table_cache.h"

namespace velkarrules_46_0 {

const boost::any& FormatDefinitionWithProperties::getWert(
    const std::string& key) const {
  // Looks the key up without inserting it, so a query leaves the map unchanged. The reference
  // stays valid until the property is replaced or the format is destroyed.
  const auto gefunden = eigenschaften_.find(key);
  return gefunden == eigenschaften_.end() ? leererWert() : gefunden->second;
}

void FormatDefinitionWithProperties::setProperty(const std::string& key,
                                                        boost::any wert) {
  // The value keeps the exact type it was passed with, and a reader must ask for that type.
  // Callers therefore wrap literals in std::string.
  eigenschaften_[key] = std::move(wert);
}

std::unique_ptr<IFormatDefinition> createFormatDefinition(
    int32_t code, const void* satz, const TableCacheSource* app) {
  const ITableCache* cache = nullptr;
  // Runs before the record check, so code 9 without a table cache throws even when the record is
  // null.
  if (code == 9) {
    cache = app != nullptr ? app->getTableCache() : nullptr;
    if (cache == nullptr) throw std::runtime_error(kKeinTableCache);
  }
  if (satz == nullptr) return nullptr;
  switch (code) {
    case 0:
      return std::make_unique<FormatDefinitionZahl>(
          *static_cast<const FormatSatzZahl*>(satz));
    case 1:
      return std::make_unique<FormatDefinitionString>(
          *static_cast<const FormatSatzString*>(satz));
    case 2:
      return std::make_unique<FormatDefinitionDatum>(
          *static_cast<const FormatSatzDatum*>(satz));
    case 3:
      return std::make_unique<FormatDefinitionDatumBereich>(
          *static_cast<const FormatSatzDatumBereich*>(satz));
    case 4:
      return std::make_unique<FormatDefinitionJa>(
          *static_cast<const FormatSatzJa*>(satz));
    case 5:
      return std::make_unique<FormatDefinitionJaNein>(
          *static_cast<const FormatSatzJaNein*>(satz));
    case 6:
      return std::make_unique<FormatDefinitionVordefiniert>(
          *static_cast<const FormatSatzVordefiniert*>(satz));
    case 7:
      // Codes 1, 7, 8 and 9 build the same class; the record type in the cast selects the
      // constructor.
      return std::make_unique<FormatDefinitionString>(
          *static_cast<const FormatSatzEnumeration*>(satz));
    case 8:
      return std::make_unique<FormatDefinitionString>(
          *static_cast<const FormatSatzOffeneEnumeration*>(satz));
    case 9:
      return std::make_unique<FormatDefinitionString>(
          *static_cast<const FormatSatzTabellenEnumeration*>(satz), *cache);
    default:
      return nullptr;
  }
}

}  // namespace velkarrules_46_0
