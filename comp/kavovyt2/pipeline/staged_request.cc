#include "comp/kavovyt2/pipeline/staged_request.h"

#include <utility>

namespace kavo::vyt2 {

StagedRequest::StagedRequest(plugin2::DataProcessingRequest& request)
    : request_(request), controlData_(request.getControlData()) {
  if (const auto* liste =
          dynamic_cast<const VYTNutzdatenListe*>(request.getNutzdaten())) {
    staende_.reserve(liste->size());
    for (uint32_t i = 0; i < liste->size(); ++i) {
      VYTErklDaten* erkl = liste->at(i);
      staende_.push_back(
          {erkl, erkl->kopfKopie(), std::make_unique<FeldJournal>()});
    }
    for (const Stand& stand : staende_) {
      stand.erkl->setJournal(stand.journal.get());
    }
  }
}

StagedRequest::~StagedRequest() { beende(true); }

void StagedRequest::beende(bool zurueck) noexcept {
  for (Stand& stand : staende_) {
    stand.erkl->setJournal(nullptr);
    if (zurueck) {
      stand.erkl->rollback(*stand.journal);
      stand.erkl->swapKopf(*stand.kopf);
    }
  }
  staende_.clear();
}

plugin2::INutzdaten* StagedRequest::getNutzdaten() {
  if (replaced_) return staged_.get();
  return request_.getNutzdaten();
}

void StagedRequest::setNutzdaten(std::unique_ptr<plugin2::INutzdaten> list) {
  staged_ = std::move(list);
  replaced_ = true;
}

void StagedRequest::commit() {
  beende(false);
  if (replaced_) request_.setNutzdaten(std::move(staged_));
  replaced_ = false;
  controlData_.commit();
}

void StagedRequest::StagedControlData::commit() {
  for (const Setter& setter : setters_) {
    if (setter.kind) {
      host_.setRecipientKind(setter.text);
    } else {
      host_.setRecipient(setter.text);
    }
  }
  setters_.clear();
}

}  // namespace kavo::vyt2
