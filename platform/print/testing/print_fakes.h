#ifndef KAVO_PLATFORM_PRINT_TESTING_PRINT_FAKES_H_
#define KAVO_PLATFORM_PRINT_TESTING_PRINT_FAKES_H_

// Test doubles of the plug-in side of a print: a data block seen through
// IPrintDaten, print parameters, a request, and small print classes that
// publish what the template prints.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "platform/api/print_classes.h"
#include "platform/api/print_data.h"
#include "platform/api/request.h"
#include "platform/api/testing/host_fakes.h"

namespace kavo::host::print::testing {

struct FakeIdentifier : plugin2::IPrintIdentifier {
  FakeIdentifier(std::string path, std::vector<int32_t> indices, int32_t usb)
      : path(std::move(path)), indices(std::move(indices)), usb(usb) {}
  const std::string& getPfad() const override { return path; }
  const std::vector<int32_t>& getIndices() const override { return indices; }
  int32_t getUsb() const override { return usb; }
  const std::string& getKontext() const override {
    static const std::string kontext = "DEFAULT";
    return kontext;
  }
  bool operator<(const FakeIdentifier& other) const {
    return std::tie(path, usb, indices) <
           std::tie(other.path, other.usb, other.indices);
  }
  std::string path;
  std::vector<int32_t> indices;
  int32_t usb;
};

class FakeParameters : public plugin2::PrintParameters {
 public:
  const std::string& getDatenart() const override { return datenart; }
  const std::string& getUebermittlungszeitpunkt() const override { return empty_; }
  const std::string& getHerstellerId() const override { return empty_; }
  const std::string& getTestmerker() const override { return empty_; }
  const std::string& getHashcode() const override { return empty_; }
  const std::string& getVersandart() const override { return empty_; }
  bool isMitAuthentifizierungVersendet() const override { return false; }
  bool isOhneDokumenttyp() const override { return false; }
  bool isVorschau() const override { return false; }
  bool isErsteSeiteDruck() const override { return false; }
  const std::string& getPdfDateiname() const override { return empty_; }
  const std::string& getFusstext() const override { return empty_; }

  std::string datenart = "34a";

 private:
  std::string empty_;
};

struct FakeBlock : plugin2::INutzdatenblock {
  const std::string& getNutzdatenTicket() const override { return ticket; }
  std::string ticket = "T1";
};

// A data block as a map of field instances; Kennzahl and Feldtyp by path.
class FakePrintDaten : public print2::IPrintDaten {
 public:
  void add(const std::string& path, std::vector<int32_t> indices,
           const std::string& value, int32_t usb = -2) {
    values_[FakeIdentifier(path, std::move(indices), usb)] = value;
  }

  std::string getWert(const plugin2::IPrintIdentifier* id) const override;
  std::unique_ptr<plugin2::IPrintDatenIterator> getIterator() const override;
  std::string getFeldkennung(const plugin2::IPrintIdentifier* id) const override {
    return id == nullptr ? "" : id->getPfad();
  }
  std::string getKennzahl(const plugin2::IPrintIdentifier* id) const override {
    return lookup(kennzahlen, id);
  }
  std::string getFeldtyp(const plugin2::IPrintIdentifier* id) const override {
    const std::string type = lookup(feldtypen, id);
    return type.empty() ? "String" : type;
  }
  std::string getSachbereich(const plugin2::IPrintIdentifier* id) const override {
    return lookup(sachbereiche, id);
  }
  std::string getOberflaechenwert(const std::string&, const std::string& v) const override {
    return v;
  }
  std::string getSonderdruck(const plugin2::IPrintIdentifier*) const override { return ""; }
  std::string getFormat(const plugin2::IPrintIdentifier*) const override { return ""; }
  int32_t getNachkommastellen(const plugin2::IPrintIdentifier*) const override { return -1; }
  bool isErsteSeiteFeld(const plugin2::IPrintIdentifier*) const override { return false; }
  bool isHidden(const plugin2::IPrintIdentifier* id) const override {
    return id != nullptr && hidden.count(id->getPfad()) != 0;
  }
  bool isA12DV() const override { return false; }
  const plugin2::PrintParameters& getPrintParameters() const override { return parameters; }
  plugin2::PrintConverter& getPrintConverter() const override { return converter; }
  const plugin2::INutzdatenblock& getNutzdatenblock() const override { return block; }
  bool findFeld(const std::string&, std::shared_ptr<plugin2::IPrintDatenIterator>&) const override {
    return false;
  }
  bool hasFeld(const std::string&) const override { return false; }
  bool getPfadName(const std::string&, std::string&) const override { return false; }
  int32_t getBlockIndex() const override { return 0; }
  int32_t getBlockAnzahl() const override { return 1; }
  std::string getPdfFileName() const override { return pdfFileName; }
  void setSbKzUnterdrueckt(bool) override {}

  std::map<std::string, std::string> kennzahlen;
  std::map<std::string, std::string> feldtypen;
  std::map<std::string, std::string> sachbereiche;
  std::set<std::string> hidden;
  std::string pdfFileName = "out.pdf";
  FakeParameters parameters;
  mutable plugin2::testing::FakePrintConverter converter;
  FakeBlock block;

 private:
  static std::string lookup(const std::map<std::string, std::string>& map,
                            const plugin2::IPrintIdentifier* id) {
    if (id == nullptr) return "";
    const auto found = map.find(id->getPfad());
    return found == map.end() ? "" : found->second;
  }
  std::map<FakeIdentifier, std::string> values_;
};

class FakeRequest : public plugin2::DataProcessingRequest {
 public:
  const std::string& getXmlText() const override { return xml_; }
  plugin2::IControlData& getControlData() override { throw std::logic_error("unused"); }
  const plugin2::PrintParameters& getPrintParameters() const override { return parameters_; }
  plugin2::INutzdaten* getNutzdaten() override { return nullptr; }
  void setNutzdaten(std::unique_ptr<plugin2::INutzdaten>) override {}
  void setNutzdatenSpan(const char*, std::size_t) override {}
  void setResultText(const std::string&) override {}

 private:
  std::string xml_;
  FakeParameters parameters_;
};

// Everything the fake print classes saw, in call order.
std::vector<std::string>& printEvents();

// Registers the plug-in's fifteen class names: a fixation that exports the
// variables of `exports`, attendants that publish the field cells and log
// their hooks to printEvents(), and conditions that hold for fields with a
// Kennzahl ("Bedingung_hatKennzahl_keinSachbereichswechsel") and never
// otherwise.
void registerFakePrintClasses(print2::ObjectFactory& factory,
                              const std::map<std::string, std::string>& exports);

}  // namespace kavo::host::print::testing

#endif  // KAVO_PLATFORM_PRINT_TESTING_PRINT_FAKES_H_
