#ifndef KAVO_PLATFORM_HOST_REQUEST_H_
#define KAVO_PLATFORM_HOST_REQUEST_H_

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "platform/api/host_factory.h"
#include "platform/api/request.h"

namespace kavo::host {

// Control data as plain values: the host sets them before the request is
// processed, the plug-in reads them and sets the recipient fields.
class KAVO_HOST_EXPORT ControlData : public plugin2::IControlData {
 public:
  struct Values {
    std::string datenart;
    std::string producerKey;
    std::string vorgang;
    std::string recipientKind;
    std::string recipient;
    bool wantsErrors = true;
    bool wantsPdf = false;
    bool wantsSuccessDetailA = false;
    bool wantsSuccessDetailB = false;
    bool wantsHints = true;
    bool firstPageOnly = false;
    std::string pdfFileName;
    bool testCase = false;
  };

  ControlData() = default;
  explicit ControlData(Values values) : values_(std::move(values)) {}

  const Values& values() const { return values_; }
  Values& values() { return values_; }

  std::string getDatenart() const override { return values_.datenart; }
  std::string getProducerKey() const override { return values_.producerKey; }
  std::string getVorgang() const override { return values_.vorgang; }
  void setRecipientKind(const std::string& kind) override;
  void setRecipient(const std::string& recipient) override;
  bool wantsErrors() const override { return values_.wantsErrors; }
  bool wantsPdf() const override { return values_.wantsPdf; }
  bool wantsSuccessDetailA() const override {
    return values_.wantsSuccessDetailA;
  }
  bool wantsSuccessDetailB() const override {
    return values_.wantsSuccessDetailB;
  }
  bool wantsHints() const override { return values_.wantsHints; }
  bool isFirstPageOnly() const override { return values_.firstPageOnly; }
  std::string getPdfFileName() const override { return values_.pdfFileName; }
  bool isTestCase() const override { return values_.testCase; }

 private:
  Values values_;
};

// Print parameters as plain values, set by the host before it prints.
class KAVO_HOST_EXPORT PrintParameterValues : public plugin2::PrintParameters {
 public:
  struct Values {
    std::string datenart;
    std::string uebermittlungszeitpunkt;
    std::string herstellerId;
    std::string testmerker;
    std::string hashcode;
    std::string versandart;
    bool mitAuthentifizierungVersendet = false;
    bool ohneDokumenttyp = false;
    bool vorschau = false;
    bool ersteSeiteDruck = false;
    std::string pdfDateiname;
    std::string fusstext;
  };

  PrintParameterValues() = default;
  explicit PrintParameterValues(Values values) : values_(std::move(values)) {}

  Values& values() { return values_; }

  const std::string& getDatenart() const override { return values_.datenart; }
  const std::string& getUebermittlungszeitpunkt() const override {
    return values_.uebermittlungszeitpunkt;
  }
  const std::string& getHerstellerId() const override {
    return values_.herstellerId;
  }
  const std::string& getTestmerker() const override {
    return values_.testmerker;
  }
  const std::string& getHashcode() const override { return values_.hashcode; }
  const std::string& getVersandart() const override {
    return values_.versandart;
  }
  bool isMitAuthentifizierungVersendet() const override {
    return values_.mitAuthentifizierungVersendet;
  }
  bool isOhneDokumenttyp() const override { return values_.ohneDokumenttyp; }
  bool isVorschau() const override { return values_.vorschau; }
  bool isErsteSeiteDruck() const override { return values_.ersteSeiteDruck; }
  const std::string& getPdfDateiname() const override {
    return values_.pdfDateiname;
  }
  const std::string& getFusstext() const override { return values_.fusstext; }

 private:
  Values values_;
};

// The Vorgang of an authenticated sending, and every Vorgang that starts
// with it.
inline constexpr char kVorgangAuthentifiziert[] = "send-Auth";
// The Testmerker of the print parameters for a test case and for any other
// request.
inline constexpr char kTestmerkerTestfall[] = "1";
inline constexpr char kTestmerkerKeinTestfall[] = "0";

// A processing request over one XML text. The text never changes after
// construction, so spans handed back point into it for the request's
// lifetime. Owns its control data, its print parameters and the tax-case
// list it is given. The print parameters take from the control data what
// it knows: the data type, the PDF name, the Vorgang as Versandart, whether
// that is an authenticated sending, and the Testmerker of a test case.
class KAVO_HOST_EXPORT Request : public plugin2::DataProcessingRequest {
 public:
  Request(std::string xmlText, ControlData::Values controlData);
  ~Request() override = default;
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  const std::string& getXmlText() const override { return xmlText_; }
  plugin2::IControlData& getControlData() override { return controlData_; }
  const plugin2::PrintParameters& getPrintParameters() const override {
    return printParameters_;
  }
  plugin2::INutzdaten* getNutzdaten() override { return nutzdaten_.get(); }
  void setNutzdaten(std::unique_ptr<plugin2::INutzdaten> list) override;
  // Throws std::out_of_range when the span does not lie inside the XML text.
  void setNutzdatenSpan(const char* start, std::size_t length) override;
  void setResultText(const std::string& ndsXml) override;

  ControlData& controlData() { return controlData_; }
  PrintParameterValues& printParameters() { return printParameters_; }
  // The data block's text as set by setNutzdatenSpan (empty before).
  std::string nutzdatenText() const;
  const std::string& resultText() const { return resultText_; }

 private:
  const std::string xmlText_;
  ControlData controlData_;
  PrintParameterValues printParameters_;
  std::unique_ptr<plugin2::INutzdaten> nutzdaten_;
  std::size_t spanOffset_ = 0;
  std::size_t spanLength_ = 0;
  std::string resultText_;
};

}  // namespace kavo::host

#endif  // KAVO_PLATFORM_HOST_REQUEST_H_
