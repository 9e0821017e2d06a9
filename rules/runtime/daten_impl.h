#ifndef KAVO_RULES_RUNTIME_DATEN_IMPL_H_
#define KAVO_RULES_RUNTIME_DATEN_IMPL_H_

#include <map>
#include <memory>
#include <string>

#include "rules/runtime/daten.h"
#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

// An in-memory data block: an ordered map from RtExternalIdentifier (name,
// usb, indices) to the value text, filled through `addWert`. Used for
// checks of single values outside a run.
class DatenImpl : public IDaten {
 public:
  DatenImpl() = default;
  DatenImpl(const DatenImpl&) = delete;
  DatenImpl& operator=(const DatenImpl&) = delete;
  ~DatenImpl() override = default;

  // The stored text of the instance (by name, indices and usb), else "".
  std::string getWert(const IIdentifier& id) const override;
  // "/[usb]" ("/[]" for usb -2), then per segment of the name "/" segment
  // "[" index "]"; indices beyond the name's segments are appended to the
  // last one, segments beyond the indices carry none.
  std::string getPfad(const IIdentifier& id) const override;
  // Walks the map in key order; valid while this object lives unchanged.
  std::unique_ptr<IDatenIterator> createIterator() const override;
  // Stores the value of the instance; an instance already stored keeps its
  // first value.
  void addWert(const IIdentifier& id, const std::string& wert) override;

 private:
  friend class DatenIteratorImpl;
  std::map<RtExternalIdentifier, std::string> werte_;
};

// Iterator of a DatenImpl (not owned) in key order.
class DatenIteratorImpl : public IDatenIterator {
 public:
  explicit DatenIteratorImpl(const DatenImpl& daten);

  bool hasNext() const override;
  void next() override;
  const IIdentifier& getIdentifier() const override;
  // The value of the current entry; past the end std::out_of_range.
  std::string getWert() const override;

 private:
  std::map<RtExternalIdentifier, std::string>::const_iterator pos_;
  std::map<RtExternalIdentifier, std::string>::const_iterator ende_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_DATEN_IMPL_H_
