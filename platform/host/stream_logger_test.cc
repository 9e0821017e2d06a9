#include "platform/host/stream_logger.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>
#include <vector>

namespace kavo::host {
namespace {

TEST(StreamLogger, WritesPrefixedLinesFromThreshold) {
  std::ostringstream out;
  StreamLogger logger(out, plugin2::kLogInfo);
  logger.log(plugin2::kLogTrace, "trace");
  logger.log(plugin2::kLogDetail, "detail");
  logger.log(plugin2::kLogInfo, "info");
  logger.log(plugin2::kLogWarning, "warning");
  logger.log(plugin2::kLogError, "Ausstieg >>\xc3\xa4<<");
  logger.log(9, "odd");
  EXPECT_EQ(out.str(),
            "[INFO] info\n[WARN] warning\n[ERROR] Ausstieg >>\xc3\xa4<<\n"
            "[LEVEL 9] odd\n");
}

TEST(StreamLogger, ConcurrentLinesStayWhole) {
  std::ostringstream out;
  StreamLogger logger(out, plugin2::kLogTrace);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&logger] {
      for (int i = 0; i < 200; ++i) logger.log(plugin2::kLogInfo, "abcdef");
    });
  }
  for (auto& thread : threads) thread.join();
  std::istringstream lines(out.str());
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ASSERT_EQ(line, "[INFO] abcdef");
    ++count;
  }
  EXPECT_EQ(count, 800);
}

}  // namespace
}  // namespace kavo::host
