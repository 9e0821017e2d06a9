#ifndef KAVO_PLATFORM_HOST_HERSTELLER_H_
#define KAVO_PLATFORM_HOST_HERSTELLER_H_

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/api/host_factory.h"

namespace kavo::host {

// The producers known to the host: producer key to its set of integer
// properties. Immutable once loaded.
class KAVO_HOST_EXPORT ProducerData {
 public:
  ProducerData() = default;

  // Reads lines "key=property,property,..." (the list may be empty); blank
  // lines and lines starting with '#' are skipped, blanks around items are
  // dropped. Throws std::runtime_error naming the file and line when the file
  // cannot be read, a line has no '=' or an empty key, or a property is no
  // decimal integer.
  static ProducerData load(const std::string& path);

  void add(const std::string& key, std::set<int32_t> properties);
  // Properties of `key`, null when the producer is unknown.
  const std::set<int32_t>* find(const std::string& key) const;

 private:
  std::map<std::string, std::set<int32_t>> producers_;
};

// IHersteller over shared producer data: select picks a producer by key (an
// unknown key selects none), hasProperty asks the selected one.
class KAVO_HOST_EXPORT Hersteller : public plugin2::IHersteller {
 public:
  explicit Hersteller(std::shared_ptr<const ProducerData> data);

  void select(const std::string& key) override;
  bool hasProperty(int32_t property) override;

 private:
  std::shared_ptr<const ProducerData> data_;
  const std::set<int32_t>* selected_ = nullptr;
};

}  // namespace kavo::host

#endif  // KAVO_PLATFORM_HOST_HERSTELLER_H_
