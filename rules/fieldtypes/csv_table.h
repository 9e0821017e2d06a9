#ifndef KAVO_RULES_FIELDTYPES_CSV_TABLE_H_
#define KAVO_RULES_FIELDTYPES_CSV_TABLE_H_

// A table of texts in named columns, split from CSV text.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velkarrules_46_0 {

// Splits CSV text once and answers its columns by name; read-only
// afterwards. The first line names the columns, each further line is one
// row; lines end with LF or CR LF, fields are separated by ",", a field in
// double quotes may hold ",", and a backslash escapes a quote, a backslash
// or "n" (a line feed). The constructor throws std::runtime_error naming
// the table for text that does not split: no header, a column name given
// twice, a row with another number of fields than the header, a backslash
// before any other character.
class CsvTable {
 public:
  CsvTable(const std::string& name, std::string_view csv);

  const std::string& name() const { return name_; }
  // The column names in the order of the header.
  const std::vector<std::string>& columnNames() const { return names_; }
  std::size_t rowCount() const { return rowCount_; }
  // The texts of column `name`, one a row; null when there is no such
  // column.
  const std::vector<std::string>* column(const std::string& name) const;

 private:
  std::string name_;
  std::vector<std::string> names_;
  std::map<std::string, std::vector<std::string>, std::less<>> columns_;
  std::size_t rowCount_ = 0;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_CSV_TABLE_H_
