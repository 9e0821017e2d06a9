#ifndef KAVO_COMP_KAVOVYT2_PIPELINE_STAGED_REQUEST_H_
#define KAVO_COMP_KAVOVYT2_PIPELINE_STAGED_REQUEST_H_

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"
#include "comp/kavovyt2/pipeline/field_journal.h"
#include "platform/api/request.h"

namespace kavo::vyt2 {

// A request that a processing run works on in place of the host's: its
// control data answer the host's values and keep what is set; its tax-case
// list is the host request's, whose declarations (when it is a
// VYTNutzdatenListe) record every change of their field values in a
// FieldJournal and keep a copy of the rest. commit keeps the changes and
// hands a replaced list and the set recipient values to the host request;
// without commit, the destructor takes every change back, so that the host
// request stays as it was.
class StagedRequest : public plugin2::DataProcessingRequest {
 public:
  explicit StagedRequest(plugin2::DataProcessingRequest& request);
  StagedRequest(const StagedRequest&) = delete;
  StagedRequest& operator=(const StagedRequest&) = delete;
  ~StagedRequest() override;

  const std::string& getXmlText() const override {
    return request_.getXmlText();
  }
  plugin2::IControlData& getControlData() override { return controlData_; }
  const plugin2::PrintParameters& getPrintParameters() const override {
    return request_.getPrintParameters();
  }
  // The list set on this request, else the host request's.
  plugin2::INutzdaten* getNutzdaten() override;
  void setNutzdaten(std::unique_ptr<plugin2::INutzdaten> list) override;
  void setNutzdatenSpan(const char* start, std::size_t length) override {
    request_.setNutzdatenSpan(start, length);
  }
  void setResultText(const std::string& ndsXml) override {
    request_.setResultText(ndsXml);
  }

  // Hands the staged list and recipient values to the host request.
  void commit();

 private:
  class StagedControlData : public plugin2::IControlData {
   public:
    explicit StagedControlData(plugin2::IControlData& host) : host_(host) {}
    std::string getDatenart() const override { return host_.getDatenart(); }
    std::string getProducerKey() const override {
      return host_.getProducerKey();
    }
    std::string getVorgang() const override { return host_.getVorgang(); }
    void setRecipientKind(const std::string& kind) override {
      setters_.push_back({Recipient::kKind, kind});
    }
    void setRecipient(const std::string& recipient) override {
      setters_.push_back({Recipient::kRecipient, recipient});
    }
    bool wantsErrors() const override { return host_.wantsErrors(); }
    bool wantsPdf() const override { return host_.wantsPdf(); }
    bool wantsSuccessDetailA() const override {
      return host_.wantsSuccessDetailA();
    }
    bool wantsSuccessDetailB() const override {
      return host_.wantsSuccessDetailB();
    }
    bool wantsHints() const override { return host_.wantsHints(); }
    bool isFirstPageOnly() const override { return host_.isFirstPageOnly(); }
    std::string getPdfFileName() const override {
      return host_.getPdfFileName();
    }
    bool isTestCase() const override { return host_.isTestCase(); }

    void commit();

   private:
    // Which of the two recipient values a call set.
    enum class Recipient { kKind, kRecipient };
    struct Setter {
      Recipient value;
      std::string text;
    };
    plugin2::IControlData& host_;
    std::vector<Setter> setters_;
  };

  // One declaration of the host's list while the run may change it: its
  // journal and everything but its field values as they were.
  struct Original {
    VYTErklDaten* erkl;
    std::unique_ptr<VYTErklDaten> header;
    std::unique_ptr<FieldJournal> journal;
  };
  // What ending the staging does to the declarations' changes.
  enum class Changes { kKeep, kTakeBack };
  // Detaches the journals, with kTakeBack after taking the changes back.
  void endStaging(Changes changes) noexcept;

  plugin2::DataProcessingRequest& request_;
  StagedControlData controlData_;
  std::vector<Original> originals_;
  std::unique_ptr<plugin2::INutzdaten> staged_;
  bool replaced_ = false;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_PIPELINE_STAGED_REQUEST_H_
