#include "platform/host/tax_number_definitions.h"

#include <fstream>
#include <istream>
#include <stdexcept>
#include <string_view>

#include "platform/host/assignment_file.h"
#include "util/string_utils.h"

namespace kavo::host {
namespace {

constexpr size_t kPositions = 12;
// Digits of district and distinguishing number together.
constexpr int32_t kDistrictAndDistinctionDigits = 7;

// A decimal number of digits only, within 32 bits.
bool parseNumber(std::string_view text, int32_t& value) {
  if (text.empty() ||
      text.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  return parseInt32(text, value);
}

// Reads one definitions file line by line; every fault ends the load with
// the source's name and the line number.
class DefinitionsReader {
 public:
  explicit DefinitionsReader(std::string name) : name_(std::move(name)) {}

  [[noreturn]] void fail(const std::string& problem) const {
    throw std::runtime_error("tax-number definitions file " + name_ + " line " +
                             std::to_string(lineNumber_) + ": " + problem);
  }

  void setLine(uint64_t lineNumber) { lineNumber_ = lineNumber; }

  int32_t landCode(std::string_view text) const {
    int32_t land = 0;
    if (text.size() != 2 || !parseNumber(text, land)) {
      fail("expected a two-digit Land code, got '" + std::string(text) + "'");
    }
    return land;
  }

  int32_t number(std::string_view text, const char* what) const {
    int32_t value = 0;
    if (!parseNumber(text, value)) {
      fail(std::string("expected a number for ") + what + ", got '" +
           std::string(text) + "'");
    }
    return value;
  }

  // Comma-separated numbers; empty text gives an empty list.
  std::vector<int32_t> numbers(std::string_view text, const char* what) const {
    std::vector<int32_t> values;
    if (text.empty()) return values;
    for (const std::string& item : util::split(text, ",")) {
      values.push_back(number(item, what));
    }
    return values;
  }

  int32_t taxOffice(std::string_view text, int32_t land) const {
    int32_t office = 0;
    if (text.size() != 4 || !parseNumber(text, office)) {
      fail("expected a four-digit tax-office number, got '" +
           std::string(text) + "'");
    }
    if (office / 100 != land) {
      fail("tax office " + std::string(text) + " is not of Land " +
           std::to_string(land));
    }
    return office;
  }

 private:
  std::string name_;
  uint64_t lineNumber_ = 0;
};

void expectFields(const DefinitionsReader& reader,
                  const std::vector<std::string>& fields, size_t count) {
  if (fields.size() != count) {
    reader.fail("a " + std::string(fields[0]) + " line has " +
                std::to_string(count) + " fields, got " +
                std::to_string(fields.size()));
  }
}

TaxNumberLayout readLayout(const DefinitionsReader& reader,
                           const std::vector<std::string>& f) {
  TaxNumberLayout layout;
  layout.finanzamtStellen = reader.number(f[2], "the tax-office digits");
  layout.bezirkLaenge = reader.number(f[3], "the district digits");
  layout.unterscheidungLaenge =
      reader.number(f[4], "the distinguishing digits");
  if (layout.finanzamtStellen < 2 || layout.finanzamtStellen > 4 ||
      layout.bezirkLaenge < 1 ||
      layout.bezirkLaenge > kDistrictAndDistinctionDigits ||
      layout.unterscheidungLaenge >
          kDistrictAndDistinctionDigits - layout.bezirkLaenge) {
    reader.fail("the digit counts do not fit a 13-digit tax number");
  }
  layout.textVorFinanzamt = f[5];
  layout.textNachFinanzamt = f[6];
  layout.textNachBezirk = f[7];
  layout.textVorPruefziffer = f[8];
  return layout;
}

CheckDigitMethod readMethod(const DefinitionsReader& reader,
                            const std::vector<std::string>& f) {
  CheckDigitMethod method;
  method.name = f[2];
  if (method.name.empty()) reader.fail("the method has no name");
  method.faktoren = reader.numbers(f[3], "a factor");
  method.summanden = reader.numbers(f[4], "a summand");
  if (method.faktoren.size() != kPositions) {
    reader.fail("expected 12 factors, got " +
                std::to_string(method.faktoren.size()));
  }
  if (!method.summanden.empty() && method.summanden.size() != kPositions) {
    reader.fail("expected no or 12 summands, got " +
                std::to_string(method.summanden.size()));
  }
  return method;
}

void readOffices(const DefinitionsReader& reader, std::string_view list,
                 int32_t land,
                 std::vector<std::pair<int32_t, int32_t>>& ranges) {
  for (const std::string& item : util::split(list, ",")) {
    const auto dash = item.find('-');
    const int32_t from = reader.taxOffice(item.substr(0, dash), land);
    const int32_t to = dash == std::string_view::npos
                           ? from
                           : reader.taxOffice(item.substr(dash + 1), land);
    if (to < from) {
      reader.fail("empty range of tax offices '" + std::string(item) + "'");
    }
    ranges.emplace_back(from, to);
  }
}

bool isBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

TaxNumberDefinitions TaxNumberDefinitions::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read tax-number definitions file " + path);
  }
  return parse(in, path);
}

TaxNumberDefinitions TaxNumberDefinitions::parse(std::istream& in,
                                                 const std::string& name) {
  TaxNumberDefinitions defs;
  DefinitionsReader reader(name);
  // First line of every Land, for the completeness check at the end.
  std::map<int32_t, uint64_t> landLines;
  std::string line;
  uint64_t lineNumber = 0;
  for (LineRead read; (read = readLine(in, line)) != LineRead::kEnd;) {
    reader.setLine(++lineNumber);
    if (read == LineRead::kTooLong) {
      reader.fail("longer than " + std::to_string(kMaxLineBytes) + " bytes");
    }
    std::string_view text =
        lineNumber == 1 ? withoutByteOrderMark(line) : std::string_view(line);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (isBlankLine(text) || text.front() == '#') continue;
    const std::vector<std::string> fields = util::split(text, "|");
    const std::string_view kind = fields[0];
    if (kind == "abbreviation") {
      expectFields(reader, fields, 2);
      if (fields[1].empty()) reader.fail("empty Land abbreviation");
      defs.abbreviations_.emplace(fields[1]);
      continue;
    }
    if (kind != "layout" && kind != "method" && kind != "offices") {
      reader.fail("unknown kind of line '" + std::string(kind) + "'");
    }
    expectFields(reader, fields,
                 kind == "layout"   ? 9
                 : kind == "method" ? 5
                                    : 3);
    const int32_t land = reader.landCode(fields[1]);
    landLines.emplace(land, lineNumber);
    if (kind == "layout") {
      if (!defs.layouts_.emplace(land, readLayout(reader, fields)).second) {
        reader.fail("second layout of Land " + std::string(fields[1]));
      }
    } else if (kind == "method") {
      if (!defs.methods_.emplace(land, readMethod(reader, fields)).second) {
        reader.fail("second method of Land " + std::string(fields[1]));
      }
    } else {
      readOffices(reader, fields[2], land, defs.offices_[land]);
    }
  }
  if (in.bad()) {
    throw std::runtime_error("cannot read tax-number definitions file " + name);
  }
  for (const auto& [land, first] : landLines) {
    const char* missing = defs.layouts_.count(land) == 0   ? "layout"
                          : defs.methods_.count(land) == 0 ? "method"
                          : defs.offices_.count(land) == 0 ? "offices"
                                                           : nullptr;
    if (missing != nullptr) {
      reader.setLine(first);
      reader.fail("Land " + std::to_string(land) + " has no " + missing +
                  " line");
    }
  }
  return defs;
}

const TaxNumberLayout* TaxNumberDefinitions::layout(int32_t land) const {
  const auto it = layouts_.find(land);
  return it == layouts_.end() ? nullptr : &it->second;
}

const CheckDigitMethod* TaxNumberDefinitions::method(int32_t land) const {
  const auto it = methods_.find(land);
  return it == methods_.end() ? nullptr : &it->second;
}

bool TaxNumberDefinitions::isTaxOffice(int32_t number) const {
  if (number < 1000 || number > 9999) return false;
  const auto it = offices_.find(number / 100);
  if (it == offices_.end()) return false;
  for (const auto& [from, to] : it->second) {
    if (from <= number && number <= to) return true;
  }
  return false;
}

bool TaxNumberDefinitions::isAbbreviation(const std::string& code) const {
  return abbreviations_.count(code) > 0;
}

HostFormatierung::HostFormatierung(TaxNumberLayout layout)
    : layout_(std::move(layout)) {}

int32_t HostFormatierung::getBezirkLaenge() const {
  return layout_.bezirkLaenge;
}
int32_t HostFormatierung::getFinanzamtStellen() const {
  return layout_.finanzamtStellen;
}
int32_t HostFormatierung::getDritteZahl() const { return 0; }
int32_t HostFormatierung::getUnterscheidungLaenge() const {
  return layout_.unterscheidungLaenge;
}
std::string HostFormatierung::getTextVorFinanzamt() const {
  return layout_.textVorFinanzamt;
}
std::string HostFormatierung::getTextNachFinanzamt() const {
  return layout_.textNachFinanzamt;
}
std::string HostFormatierung::getTextNachBezirk() const {
  return layout_.textNachBezirk;
}
std::string HostFormatierung::getTextVorPruefziffer() const {
  return layout_.textVorPruefziffer;
}

HostPruefziffernverfahren::HostPruefziffernverfahren(CheckDigitMethod method)
    : method_(std::move(method)) {}

std::string HostPruefziffernverfahren::getName() const { return method_.name; }
std::vector<int32_t> HostPruefziffernverfahren::getFaktoren() const {
  return method_.faktoren;
}
std::vector<int32_t> HostPruefziffernverfahren::getSummanden() const {
  return method_.summanden;
}

StandInVerarbeitungsDienste::StandInVerarbeitungsDienste(
    std::shared_ptr<const TaxNumberDefinitions> definitions,
    std::shared_ptr<const LandTexts> landTexts,
    std::set<std::string> usedTeleNummern)
    : definitions_(definitions
                       ? std::move(definitions)
                       : std::make_shared<const TaxNumberDefinitions>()),
      landTexts_(landTexts ? std::move(landTexts)
                           : std::make_shared<const LandTexts>()),
      usedTeleNummern_(std::move(usedTeleNummern)) {}

bool StandInVerarbeitungsDienste::isFinanzamtsnummerValid(
    int32_t finanzamtsnummer) {
  return definitions_->isTaxOffice(finanzamtsnummer);
}

std::string& StandInVerarbeitungsDienste::getLandText(std::string& text,
                                                      int32_t number) {
  text = landTexts_->find(number);
  return text;
}

std::unique_ptr<plugin2::IHostFormatierung>
StandInVerarbeitungsDienste::getFormatierung(int32_t land) {
  const TaxNumberLayout* layout = definitions_->layout(land);
  if (layout == nullptr) return nullptr;
  return std::make_unique<HostFormatierung>(*layout);
}

std::unique_ptr<plugin2::IHostPruefziffernverfahren>
StandInVerarbeitungsDienste::getPruefziffernverfahren(int32_t land, int32_t,
                                                      int32_t) {
  const CheckDigitMethod* method = definitions_->method(land);
  if (method == nullptr) return nullptr;
  return std::make_unique<HostPruefziffernverfahren>(*method);
}

void StandInVerarbeitungsDienste::getMasken(std::vector<std::string>& masks,
                                            int32_t) {
  masks.clear();
}

bool StandInVerarbeitungsDienste::isLaenderkuerzelValid(
    const std::string& code) {
  return definitions_->isAbbreviation(code);
}

std::set<std::string> StandInVerarbeitungsDienste::getUsedTeleNummern() {
  return usedTeleNummern_;
}

bool StandInVerarbeitungsDienste::getFurtherDefinition(const std::string&,
                                                       std::string&) {
  return false;
}

}  // namespace kavo::host
