#include "rules/fieldtypes/csv_table.h"

#include <stdexcept>
#include <utility>

#include <boost/tokenizer.hpp>

namespace velkarrules_46_0 {
namespace {

using Fields = std::vector<std::string>;

// The lines of `csv` without their line ends; a last empty line (the text
// ends with a line end) is no line.
std::vector<std::string_view> rowsOf(std::string_view csv) {
  std::vector<std::string_view> lines;
  while (!csv.empty()) {
    const std::size_t end = csv.find('\n');
    std::string_view line = csv.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    csv.remove_prefix(end + 1);
  }
  return lines;
}

Fields fieldsOf(std::string_view line, const std::string& table,
                 std::size_t number) {
  // The tokenizer gives no field for an empty line; it is one empty field.
  if (line.empty()) return Fields(1);
  const std::string text(line);
  const boost::escaped_list_separator<char> separator('\\', ',', '"');
  try {
    const boost::tokenizer<boost::escaped_list_separator<char>> fields(
        text, separator);
    return Fields(fields.begin(), fields.end());
  } catch (const boost::escaped_list_error& e) {
    throw std::runtime_error("Tabelle " + table + ", Zeile " +
                             std::to_string(number) + ": " + e.what());
  }
}

}  // namespace

CsvTable::CsvTable(const std::string& name, std::string_view csv)
    : name_(name) {
  const std::vector<std::string_view> lines = rowsOf(csv);
  if (lines.empty()) {
    throw std::runtime_error("Tabelle " + name_ + " hat keine Kopfzeile");
  }
  names_ = fieldsOf(lines.front(), name_, 1);
  for (const std::string& column : names_) {
    if (!columns_.emplace(column, Fields()).second) {
      throw std::runtime_error("Tabelle " + name_ + ": Spalte " + column +
                               " ist doppelt");
    }
  }
  std::vector<Fields*> inOrder;
  for (const std::string& column : names_) {
    inOrder.push_back(&columns_.find(column)->second);
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    Fields fields = fieldsOf(lines[i], name_, i + 1);
    if (fields.size() != names_.size()) {
      throw std::runtime_error(
          "Tabelle " + name_ + ", Zeile " + std::to_string(i + 1) + ": " +
          std::to_string(fields.size()) + " statt " +
          std::to_string(names_.size()) + " Felder");
    }
    for (std::size_t j = 0; j < fields.size(); ++j) {
      inOrder[j]->push_back(std::move(fields[j]));
    }
  }
  rowCount_ = lines.size() - 1;
}

const std::vector<std::string>* CsvTable::column(
    const std::string& name) const {
  const auto gefunden = columns_.find(name);
  return gefunden == columns_.end() ? nullptr : &gefunden->second;
}

}  // namespace velkarrules_46_0
