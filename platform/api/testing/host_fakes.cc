#include "platform/api/testing/host_fakes.h"

#include <functional>
#include <stdexcept>

#include "platform/api/facilities.h"
#include "platform/api/host_factory.h"

namespace kavo::plugin2::testing {
namespace {

class RecordingLogger : public IHostLogger {
 public:
  void log(int32_t level, const std::string& text) override {
    fakeHost().lines.emplace_back(level, text);
  }
};

IHostLogger* loggerFactory() {
  static RecordingLogger logger;
  return fakeHost().yieldLogger ? &logger : nullptr;
}

class RecordingProgress : public IProgress {
 public:
  void report(int32_t kind, int32_t current, int32_t total) override {
    fakeHost().progress.push_back({kind, current, total});
  }
};

IProgress* progressFactory(IHostContext*) { return new RecordingProgress(); }

}  // namespace

FakeHost& fakeHost() {
  static FakeHost host;
  return host;
}

IControlData& FakeRequest::getControlData() {
  throw std::logic_error("the fake request has no control data");
}

void FakeRequest::setNutzdatenSpan(const char* start, std::size_t length) {
  const std::less_equal<const char*> le;
  const char* begin = xml_.data();
  const char* end = begin + xml_.size();
  if (start == nullptr || !le(begin, start) || !le(start, end) ||
      length > static_cast<std::size_t>(end - start)) {
    throw std::out_of_range("data block span lies outside the request text");
  }
  spanStart_ = static_cast<std::size_t>(start - begin);
  spanLength_ = length;
}

}  // namespace kavo::plugin2::testing

extern "C" KavoFactoryFunc getFactoryFuncById(int32_t id) {
  using kavo::plugin2::testing::fakeHost;
  ++fakeHost().lookups;
  if (id == kavo::plugin2::kFacilityProgress && fakeHost().yieldProgress) {
    return reinterpret_cast<KavoFactoryFunc>(
        &kavo::plugin2::testing::progressFactory);
  }
  if (id != kavo::plugin2::kFacilityLogger) return nullptr;
  return reinterpret_cast<KavoFactoryFunc>(
      &kavo::plugin2::testing::loggerFactory);
}
