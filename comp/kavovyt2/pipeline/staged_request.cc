#include "comp/kavovyt2/pipeline/staged_request.h"

#include <utility>

namespace kavo::vyt2 {

StagedRequest::StagedRequest(plugin2::DataProcessingRequest& request)
    : request_(request), controlData_(request.getControlData()) {
  if (const auto* liste =
          dynamic_cast<const VYTNutzdatenListe*>(request.getNutzdaten())) {
    auto kopie = std::make_unique<VYTNutzdatenListe>();
    for (uint32_t i = 0; i < liste->size(); ++i) {
      kopie->add(std::make_unique<VYTErklDaten>(*liste->at(i)));
    }
    staged_ = std::move(kopie);
  }
}

plugin2::INutzdaten* StagedRequest::getNutzdaten() {
  if (staged_ || replaced_) return staged_.get();
  return request_.getNutzdaten();
}

void StagedRequest::setNutzdaten(std::unique_ptr<plugin2::INutzdaten> list) {
  staged_ = std::move(list);
  replaced_ = true;
}

void StagedRequest::commit() {
  if (staged_ || replaced_) request_.setNutzdaten(std::move(staged_));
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
