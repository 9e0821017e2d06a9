#include "rules/runtime/daten_impl.h"

#include <stdexcept>
#include <vector>

#include "rules/runtime/string_helpers.h"

namespace velkarrules_46_0 {

std::string DatenImpl::getWert(const IIdentifier& id) const {
  const auto it = werte_.find(RtExternalIdentifier(id));
  return it == werte_.end() ? std::string() : it->second;
}

std::string DatenImpl::getPfad(const IIdentifier& id) const {
  std::string path = "/[";
  if (id.getUsb() != kKeinUsb) path += std::to_string(id.getUsb());
  path += "]";
  std::vector<std::string> segments;
  split(id.getName(), '/', segments);
  std::erase(segments, std::string());
  const std::vector<int32_t>& indices = id.getIndices();
  std::size_t i = 0;
  for (const std::string& segment : segments) {
    path += "/" + segment;
    if (i < indices.size()) path += "[" + std::to_string(indices[i++]) + "]";
  }
  // Indices beyond the segments belong to the last segment.
  if (!segments.empty()) {
    for (; i < indices.size(); ++i) {
      path += "[" + std::to_string(indices[i]) + "]";
    }
  }
  return path;
}

std::unique_ptr<IDatenIterator> DatenImpl::createIterator() const {
  return std::make_unique<DatenIteratorImpl>(*this);
}

void DatenImpl::addWert(const IIdentifier& id, const std::string& wert) {
  werte_.emplace(RtExternalIdentifier(id), wert);
}

DatenIteratorImpl::DatenIteratorImpl(const DatenImpl& daten)
    : pos_(daten.werte_.begin()), ende_(daten.werte_.end()) {}

bool DatenIteratorImpl::hasNext() const { return pos_ != ende_; }

void DatenIteratorImpl::next() {
  if (pos_ != ende_) ++pos_;
}

const IIdentifier& DatenIteratorImpl::getIdentifier() const {
  if (pos_ == ende_) {
    throw std::out_of_range("DatenIteratorImpl: kein aktueller Eintrag");
  }
  return pos_->first;
}

std::string DatenIteratorImpl::getWert() const {
  getIdentifier();  // raises past the end
  return pos_->second;
}

}  // namespace velkarrules_46_0
