#include "comp/kavovyt2/host_logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/host_factory.h"

namespace {

// Host side of these tests: getFactoryFuncById offers a logger factory whose
// logger records every line; the factory can be told to yield no logger.
struct FakeHost {
  int lookups = 0;
  bool yieldLogger = true;
  std::vector<std::pair<int32_t, std::string>> lines;
};

FakeHost& fakeHost() {
  static FakeHost host;
  return host;
}

class RecordingLogger : public kavo::plugin2::IHostLogger {
 public:
  void log(int32_t level, const std::string& text) override {
    fakeHost().lines.emplace_back(level, text);
  }
};

kavo::plugin2::IHostLogger* loggerFactory() {
  static RecordingLogger logger;
  return fakeHost().yieldLogger ? &logger : nullptr;
}

}  // namespace

extern "C" KavoFactoryFunc getFactoryFuncById(int32_t id) {
  ++fakeHost().lookups;
  if (id != kavo::plugin2::kFacilityLogger) return nullptr;
  return reinterpret_cast<KavoFactoryFunc>(&loggerFactory);
}

namespace kavo::vyt2 {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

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
  EXPECT_EQ(fakeHost().lookups, lookups);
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
