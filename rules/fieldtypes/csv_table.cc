#include "rules/fieldtypes/csv_table.h"

#include <stdexcept>
#include <utility>

#include <boost/tokenizer.hpp>

namespace velkarrules_46_0 {
namespace {

using Felder = std::vector<std::string>;

// The lines of `csv` without their line ends; a last empty line (the text
// ends with a line end) is no line.
std::vector<std::string_view> rowsOf(std::string_view csv) {
  std::vector<std::string_view> zeilen;
  while (!csv.empty()) {
    const std::size_t ende = csv.find('\n');
    std::string_view zeile = csv.substr(0, ende);
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    zeilen.push_back(zeile);
    if (ende == std::string_view::npos) break;
    csv.remove_prefix(ende + 1);
  }
  return zeilen;
}

Felder fieldsOf(std::string_view zeile, const std::string& tabelle,
                 std::size_t nummer) {
  const std::string text(zeile);
  const boost::escaped_list_separator<char> trenner('\\', ',', '"');
  try {
    const boost::tokenizer<boost::escaped_list_separator<char>> felder(
        text, trenner);
    return Felder(felder.begin(), felder.end());
  } catch (const boost::escaped_list_error& e) {
    throw std::runtime_error("Tabelle " + tabelle + ", Zeile " +
                             std::to_string(nummer) + ": " + e.what());
  }
}

}  // namespace

CsvTable::CsvTable(const std::string& name, std::string_view csv)
    : name_(name) {
  const std::vector<std::string_view> zeilen = rowsOf(csv);
  if (zeilen.empty()) {
    throw std::runtime_error("Tabelle " + name_ + " hat keine Kopfzeile");
  }
  namen_ = fieldsOf(zeilen.front(), name_, 1);
  for (const std::string& spalte : namen_) {
    if (!columns_.emplace(spalte, Felder()).second) {
      throw std::runtime_error("Tabelle " + name_ + ": Spalte " + spalte +
                               " ist doppelt");
    }
  }
  std::vector<Felder*> inOrder;
  for (const std::string& spalte : namen_) {
    inOrder.push_back(&columns_.find(spalte)->second);
  }
  for (std::size_t i = 1; i < zeilen.size(); ++i) {
    Felder felder = fieldsOf(zeilen[i], name_, i + 1);
    if (felder.size() != namen_.size()) {
      throw std::runtime_error(
          "Tabelle " + name_ + ", Zeile " + std::to_string(i + 1) + ": " +
          std::to_string(felder.size()) + " statt " +
          std::to_string(namen_.size()) + " Felder");
    }
    for (std::size_t j = 0; j < felder.size(); ++j) {
      inOrder[j]->push_back(std::move(felder[j]));
    }
  }
  zeilen_ = zeilen.size() - 1;
}

const std::vector<std::string>* CsvTable::column(
    const std::string& name) const {
  const auto gefunden = columns_.find(name);
  return gefunden == columns_.end() ? nullptr : &gefunden->second;
}

}  // namespace velkarrules_46_0
