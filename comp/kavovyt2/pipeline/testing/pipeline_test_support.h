#ifndef KAVO_COMP_KAVOVYT2_PIPELINE_TESTING_PIPELINE_TEST_SUPPORT_H_
#define KAVO_COMP_KAVOVYT2_PIPELINE_TESTING_PIPELINE_TEST_SUPPORT_H_

// Host objects of one process call for the tests of the processing steps:
// control data as plain values, a request over a tax-case list, processing
// services that know the tax offices they are given and a text service that
// names the code.

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"
#include "comp/kavovyt2/pipeline/processing_result.h"
#include "platform/api/processing_services.h"
#include "platform/api/request.h"

namespace kavo::vyt2::testing {

struct TestControlData : plugin2::IControlData {
  std::string datenart = "34a";
  std::string producerKey;
  std::string vorgang = "send-Auth";
  std::vector<std::string> recipientKinds;
  std::vector<std::string> recipients;
  bool errors = true;
  bool pdf = false;
  bool detailA = true;
  bool detailB = false;
  bool hints = true;
  bool firstPageOnly = false;
  std::string pdfFileName;
  bool testCase = false;

  std::string getDatenart() const override { return datenart; }
  std::string getProducerKey() const override { return producerKey; }
  std::string getVorgang() const override { return vorgang; }
  void setRecipientKind(const std::string& kind) override {
    recipientKinds.push_back(kind);
  }
  void setRecipient(const std::string& recipient) override {
    recipients.push_back(recipient);
  }
  bool wantsErrors() const override { return errors; }
  bool wantsPdf() const override { return pdf; }
  bool wantsSuccessDetailA() const override { return detailA; }
  bool wantsSuccessDetailB() const override { return detailB; }
  bool wantsHints() const override { return hints; }
  bool isFirstPageOnly() const override { return firstPageOnly; }
  std::string getPdfFileName() const override { return pdfFileName; }
  bool isTestCase() const override { return testCase; }
};

// A request whose list is set by the test (any INutzdaten).
class TestRequest : public plugin2::DataProcessingRequest {
 public:
  const std::string& getXmlText() const override { return xml_; }
  plugin2::IControlData& getControlData() override { return controlData; }
  // The processing steps never ask.
  const plugin2::PrintParameters& getPrintParameters() const override {
    throw std::logic_error("the test request has no print parameters");
  }
  plugin2::INutzdaten* getNutzdaten() override { return list_.get(); }
  void setNutzdaten(std::unique_ptr<plugin2::INutzdaten> list) override {
    list_ = std::move(list);
  }
  void setNutzdatenSpan(const char*, std::size_t) override {}
  void setResultText(const std::string&) override {}

  // Adds a declaration with `ticket` to the request's VYTNutzdatenListe
  // (made on first use) and returns it.
  VYTErklDaten& add(const std::string& ticket) {
    if (!list_) list_ = std::make_unique<VYTNutzdatenListe>();
    auto erkl = std::make_unique<VYTErklDaten>();
    erkl->setNutzdatenTicket(ticket);
    VYTErklDaten& added = *erkl;
    static_cast<VYTNutzdatenListe&>(*list_).add(std::move(erkl));
    return added;
  }

  TestControlData controlData;

 private:
  std::string xml_;
  std::unique_ptr<plugin2::INutzdaten> list_;
};

// A tax-case list of another type.
struct ForeignList : plugin2::INutzdaten {
  void dump() override {}
  uint32_t size() const override { return 0; }
  plugin2::INutzdatenblock* at(uint32_t) const override { return nullptr; }
};

struct TestDienste : plugin2::VerarbeitungsDienste {
  std::set<int32_t> finanzaemter = {9198, 2801};
  std::set<std::string> laenderkuerzel = {"BY"};
  std::set<std::string> used;
  std::map<int32_t, std::string> landTexte = {{28, "Baden-Wuerttemberg"}};

  bool isFinanzamtsnummerValid(int32_t nummer) override {
    return finanzaemter.count(nummer) > 0;
  }
  std::string& getLandText(std::string& text, int32_t number) override {
    text = landTexte.count(number) ? landTexte[number] : "";
    return text;
  }
  std::unique_ptr<plugin2::IHostFormatierung> getFormatierung(int32_t) override {
    return nullptr;
  }
  std::unique_ptr<plugin2::IHostPruefziffernverfahren> getPruefziffernverfahren(
      int32_t, int32_t, int32_t) override {
    return nullptr;
  }
  void getMasken(std::vector<std::string>& masks, int32_t land) override {
    masks = {"mask" + std::to_string(land)};
  }
  bool isLaenderkuerzelValid(const std::string& code) override {
    return laenderkuerzel.count(code) > 0;
  }
  std::set<std::string> getUsedTeleNummern() override { return used; }
  bool getFurtherDefinition(const std::string&, std::string&) override {
    return false;
  }
};

// "Meldung <code>" for every code.
struct TestTextDienst : plugin2::TextDienst {
  std::string getText(int32_t code) override {
    return "Meldung " + std::to_string(code);
  }
};

// The host objects of one call and a context over them.
struct TestCall {
  TestDienste services;
  TestTextDienst texte;
  ProcessingContext context{nullptr, services, texte};
  ProcessingResult result;
};

// The ids of the result's errors, in order.
inline std::vector<std::string> errorIds(const ProcessingResult& result) {
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < result.getAnzahlFehler(); ++i) {
    ids.push_back(result.getFehler(i).fachlicheId);
  }
  return ids;
}

}  // namespace kavo::vyt2::testing

#endif  // KAVO_COMP_KAVOVYT2_PIPELINE_TESTING_PIPELINE_TEST_SUPPORT_H_
