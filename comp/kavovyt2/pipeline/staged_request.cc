/*
 * Lets a run write straight into the host's declarations and undoes those writes unless they are
 * committed. The constructor copies each header and attaches a journal, endStaging detaches the
 * journals and keeps or reverts the changes, and the destructor reverts what commit has not
 * settled. Recipient values and a replaced list wait here until commit.
 */
#include "comp/kavovyt2/pipeline/staged_request.h"

#include <utility>

namespace kavo::vyt2 {

StagedRequest::StagedRequest(plugin2::DataProcessingRequest& request)
    : request_(request), controlData_(request.getControlData()) {
  if (const auto* declarations =
          dynamic_cast<const VYTNutzdatenListe*>(request.getNutzdaten())) {
    originals_.reserve(declarations->size());
    for (uint32_t i = 0; i < declarations->size(); ++i) {
      VYTErklDaten* erkl = declarations->at(i);
      originals_.push_back(
          {erkl, erkl->headerCopy(), std::make_unique<FieldJournal>()});
    }
    // Attached only once every copy and journal exists: a throwing constructor runs no destructor,
    // so no observer could be detached again.
    for (const Original& original : originals_) {
      original.erkl->setObserver(original.journal.get());
    }
  }
}

StagedRequest::~StagedRequest() { endStaging(Changes::kTakeBack); }

void StagedRequest::endStaging(Changes changes) noexcept {
  for (Original& original : originals_) {
    // Detached first, so that the rollback's own writes are not journaled.
    original.erkl->setObserver(nullptr);
    if (changes == Changes::kTakeBack) {
      original.journal->rollback(*original.erkl);
      original.erkl->swapHeader(*original.header);
    }
  }
  // Leaves nothing for the destructor's call after a commit.
  originals_.clear();
}

plugin2::INutzdaten* StagedRequest::getNutzdaten() {
  // A flag and not a null test, so that a null list also counts as set.
  if (replaced_) return staged_.get();
  return request_.getNutzdaten();
}

void StagedRequest::setNutzdaten(std::unique_ptr<plugin2::INutzdaten> list) {
  staged_ = std::move(list);
  replaced_ = true;
}

void StagedRequest::commit() {
  // Must precede the hand-over, which may destroy the declarations that the journals observe.
  endStaging(Changes::kKeep);
  if (replaced_) request_.setNutzdaten(std::move(staged_));
  replaced_ = false;
  controlData_.commit();
}

void StagedRequest::StagedControlData::commit() {
  // Replays the calls in the order in which they were made; clearing afterwards keeps a second
  // commit from repeating them.
  for (const Setter& setter : setters_) {
    if (setter.value == Recipient::kKind) {
      host_.setRecipientKind(setter.text);
    } else {
      host_.setRecipient(setter.text);
    }
  }
  setters_.clear();
}

}  // namespace kavo::vyt2
