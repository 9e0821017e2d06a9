#ifndef KAVO_PLATFORM_API_TESTING_HOST_FAKES_H_
#define KAVO_PLATFORM_API_TESTING_HOST_FAKES_H_

// Fakes of the host for the tests of the plug-in's code: a host context that
// tells when it is deleted, and the host's factory lookup, here offering
// only a logger that records every line.
//
// A test executable that links this library gets its getFactoryFuncById;
// it must not link the stand-in host as well.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/host_context.h"

namespace kavo::plugin2::testing {

// A host context that sets `*deleted` when it is deleted.
class FlagContext : public IHostContext {
 public:
  explicit FlagContext(bool* deleted) : deleted_(deleted) {}
  ~FlagContext() override { *deleted_ = true; }

 private:
  bool* deleted_;
};

// What the fake host has seen: the number of factory lookups and every line
// its logger was given. With `yieldLogger` false the logger factory yields
// no logger. One process-wide instance; tests reset it as they need.
struct FakeHost {
  int lookups = 0;
  bool yieldLogger = true;
  std::vector<std::pair<int32_t, std::string>> lines;
};

FakeHost& fakeHost();

}  // namespace kavo::plugin2::testing

#endif  // KAVO_PLATFORM_API_TESTING_HOST_FAKES_H_
