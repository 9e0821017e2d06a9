#ifndef KAVO_PLATFORM_HOST_TESTING_STAND_IN_HOST_TEST_BASE_H_
#define KAVO_PLATFORM_HOST_TESTING_STAND_IN_HOST_TEST_BASE_H_

// A fixture for the tests that load plug-ins into the stand-in host.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "platform/host/stand_in_host.h"
#include "platform/host/stream_logger.h"

namespace kavo::host::testing {

// Resets the stand-in host before and after each test and gathers its log,
// at every level, in `log_`.
class StandInHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StandInHost::instance().reset();
    StandInHost::instance().setLogger(
        std::make_unique<StreamLogger>(log_, plugin2::kLogTrace));
  }
  void TearDown() override { StandInHost::instance().reset(); }

  std::ostringstream log_;
};

}  // namespace kavo::host::testing

#endif  // KAVO_PLATFORM_HOST_TESTING_STAND_IN_HOST_TEST_BASE_H_
