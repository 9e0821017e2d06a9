#include "platform/api/testing/host_fakes.h"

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

}  // namespace

FakeHost& fakeHost() {
  static FakeHost host;
  return host;
}

}  // namespace kavo::plugin2::testing

extern "C" KavoFactoryFunc getFactoryFuncById(int32_t id) {
  using kavo::plugin2::testing::fakeHost;
  ++fakeHost().lookups;
  if (id != kavo::plugin2::kFacilityLogger) return nullptr;
  return reinterpret_cast<KavoFactoryFunc>(
      &kavo::plugin2::testing::loggerFactory);
}
