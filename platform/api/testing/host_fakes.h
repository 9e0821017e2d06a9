#ifndef KAVO_PLATFORM_API_TESTING_HOST_FAKES_H_
#define KAVO_PLATFORM_API_TESTING_HOST_FAKES_H_

// Fakes of the host for the tests of the plug-in's code: a host context that
// tells when it is deleted, a request over a fixed text, and the host's
// factory lookup, here offering a logger that records every line and, when
// asked to, a progress object that records every report.
//
// A test executable that links this library gets its getFactoryFuncById;
// it must not link the stand-in host as well.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/host_context.h"
#include "platform/api/request.h"

namespace kavo::plugin2::testing {

// A host context that sets `*deleted` when it is deleted.
class FlagContext : public IHostContext {
 public:
  explicit FlagContext(bool* deleted) : deleted_(deleted) {}
  ~FlagContext() override { *deleted_ = true; }

 private:
  bool* deleted_;
};

// What the fake host has seen: the number of factory lookups, every line its
// logger was given and every progress report (kind, current, total). With
// `yieldLogger` false the logger factory yields no logger; the progress
// factory is offered only while `yieldProgress` is true. One process-wide
// instance; tests reset it as they need.
struct FakeHost {
  std::atomic<int> lookups{0};
  bool yieldLogger = true;
  bool yieldProgress = false;
  std::vector<std::pair<int32_t, std::string>> lines;
  std::vector<std::array<int32_t, 3>> progress;
};

FakeHost& fakeHost();

// Print parameters with settable facts.
struct FakePrintParameters : PrintParameters {
  const std::string& getDatenart() const override { return datenart; }
  const std::string& getUebermittlungszeitpunkt() const override {
    return uebermittlungszeitpunkt;
  }
  const std::string& getHerstellerId() const override { return herstellerId; }
  const std::string& getTestmerker() const override { return testmerker; }
  const std::string& getHashcode() const override { return hashcode; }
  const std::string& getVersandart() const override { return versandart; }
  bool isMitAuthentifizierungVersendet() const override {
    return mitAuthentifizierung;
  }
  bool isOhneDokumenttyp() const override { return ohneDokumenttyp; }
  bool isVorschau() const override { return vorschau; }
  bool isErsteSeiteDruck() const override { return ersteSeiteDruck; }
  const std::string& getPdfDateiname() const override { return pdfDateiname; }
  const std::string& getFusstext() const override { return fusstext; }

  std::string datenart = "34a";
  std::string uebermittlungszeitpunkt;
  std::string herstellerId;
  std::string testmerker;
  std::string hashcode;
  std::string versandart;
  bool mitAuthentifizierung = false;
  bool ohneDokumenttyp = false;
  bool vorschau = false;
  bool ersteSeiteDruck = false;
  std::string pdfDateiname;
  std::string fusstext;
};

// A print converter: tax numbers come back as given, framed by
// `steuernummerRand`; tax offices have the name lines `finanzamtName`
// (none when empty); file numbers cannot be converted.
struct FakePrintConverter : PrintConverter {
  int32_t formatSteuernummer(const std::string& steuernummer,
                             std::string& printed) override {
    printed = steuernummerRand + steuernummer + steuernummerRand;
    return 0;
  }
  int32_t getFinanzamtName(const std::string&, std::string& name1,
                           std::string& name2, std::string&, std::string&,
                           std::string&, int32_t) override {
    if (finanzamtName.first.empty()) return 1;
    name1 = finanzamtName.first;
    name2 = finanzamtName.second;
    return 0;
  }
  int32_t convertToBescheidEWAz(const std::string&, std::string&) override {
    return 1;
  }

  std::string steuernummerRand;
  std::pair<std::string, std::string> finanzamtName;
};

// A request over `xml`. The span must lie inside the text (else
// std::out_of_range); control data are not offered (std::logic_error).
class FakeRequest : public DataProcessingRequest {
 public:
  explicit FakeRequest(std::string xml) : xml_(std::move(xml)) {}

  const std::string& getXmlText() const override { return xml_; }
  IControlData& getControlData() override;
  const PrintParameters& getPrintParameters() const override {
    return printParameters;
  }
  INutzdaten* getNutzdaten() override { return list_.get(); }
  void setNutzdaten(std::unique_ptr<INutzdaten> list) override {
    list_ = std::move(list);
  }
  void setNutzdatenSpan(const char* start, std::size_t length) override;
  void setResultText(const std::string& ndsXml) override { result_ = ndsXml; }

  // The text of the span (empty before one is set) and the written text.
  std::string spanText() const { return xml_.substr(spanStart_, spanLength_); }
  const std::string& resultText() const { return result_; }

  FakePrintParameters printParameters;

 private:
  std::string xml_;
  std::unique_ptr<INutzdaten> list_;
  std::size_t spanStart_ = 0;
  std::size_t spanLength_ = 0;
  std::string result_;
};

}  // namespace kavo::plugin2::testing

#endif  // KAVO_PLATFORM_API_TESTING_HOST_FAKES_H_
