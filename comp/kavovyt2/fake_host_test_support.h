#ifndef KAVO_COMP_KAVOVYT2_FAKE_HOST_TEST_SUPPORT_H_
#define KAVO_COMP_KAVOVYT2_FAKE_HOST_TEST_SUPPORT_H_

// Host side of the tests of this folder: the test executable's
// getFactoryFuncById (host_logger_test.cc) offers a logger factory whose
// logger records every line; the factory can be told to yield no logger.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/facilities.h"

namespace kavo::vyt2::test_host {

struct FakeHost {
  int lookups = 0;
  bool yieldLogger = true;
  std::vector<std::pair<int32_t, std::string>> lines;
};

inline FakeHost& fakeHost() {
  static FakeHost host;
  return host;
}

class RecordingLogger : public plugin2::IHostLogger {
 public:
  void log(int32_t level, const std::string& text) override {
    fakeHost().lines.emplace_back(level, text);
  }
};

inline plugin2::IHostLogger* loggerFactory() {
  static RecordingLogger logger;
  return fakeHost().yieldLogger ? &logger : nullptr;
}

}  // namespace kavo::vyt2::test_host

#endif  // KAVO_COMP_KAVOVYT2_FAKE_HOST_TEST_SUPPORT_H_
