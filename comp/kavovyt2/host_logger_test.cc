#include "comp/kavovyt2/host_logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/testing/host_fakes.h"

namespace kavo::vyt2 {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using plugin2::testing::fakeHost;

class HostLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakeHost().yieldLogger = true;
    fakeHost().lines.clear();
  }
  void TearDown() override { fakeHost().yieldLogger = true; }
};

TEST_F(HostLoggerTest, FactoryIsLookedUpOnceOnly) {
  getHostLogger();
  const int lookups = fakeHost().lookups;
  EXPECT_EQ(lookups, 1);
  getHostLogger();
  getHostLogger()->log(2, "x");
  EXPECT_EQ(fakeHost().lookups.load(), lookups);
}

TEST_F(HostLoggerTest, TraceLogsEntryAndExitAsOneLineEach) {
  {
    FunctionTrace trace(2, "kavo::vyt2::SelectListService::getSelectList");
    EXPECT_EQ(fakeHost().lines.size(), 1u);
  }
  EXPECT_THAT(
      fakeHost().lines,
      ElementsAre(
          Pair(2, "{{ Einstieg >>kavo::vyt2::SelectListService::getSelectList<<"),
          Pair(2, "}} Ausstieg >>kavo::vyt2::SelectListService::getSelectList<<")));
}

TEST_F(HostLoggerTest, TraceLogsExitWhenLeftByException) {
  try {
    FunctionTrace trace(1, "op");
    throw std::runtime_error("fehlgeschlagen");
  } catch (const std::runtime_error&) {
  }
  EXPECT_THAT(fakeHost().lines,
              ElementsAre(Pair(1, "{{ Einstieg >>op<<"),
                          Pair(1, "}} Ausstieg >>op<<")));
}

TEST_F(HostLoggerTest, MessageIsComposedOnTheClassicLocale) {
  logMessage(4, "Anzahl ", 1234567, ", Anteil ", 0.5, ", Zeichen ", 'x');
  EXPECT_THAT(fakeHost().lines,
              ElementsAre(Pair(4, "Anzahl 1234567, Anteil 0.5, Zeichen x")));
}

TEST_F(HostLoggerTest, HostYieldingNoLoggerDiscardsLines) {
  fakeHost().yieldLogger = false;
  plugin2::IHostLogger* logger = getHostLogger();
  ASSERT_NE(logger, nullptr);
  logger->log(4, "verworfen");
  { FunctionTrace trace(2, "op"); }
  logMessage(2, "auch verworfen");
  EXPECT_TRUE(fakeHost().lines.empty());
}

}  // namespace
}  // namespace kavo::vyt2
