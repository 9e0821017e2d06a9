#ifndef KAVO_COMP_KAVOVYT2_MODEL_TESTING_HOST_TEST_SUPPORT_H_
#define KAVO_COMP_KAVOVYT2_MODEL_TESTING_HOST_TEST_SUPPORT_H_

// Tests of the plug-in framework run against the fake host; this fixture
// clears what it has recorded, offers its progress object and restores its
// defaults afterwards.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/testing/host_fakes.h"

namespace kavo::vyt2::testing {

using LogLine = std::pair<int32_t, std::string>;
using Progress = std::array<int32_t, 3>;

class RecordingHost {
 public:
  RecordingHost() {
    reset();
    plugin2::testing::fakeHost().yieldProgress = true;
  }
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;
  ~RecordingHost() { reset(); }

  const std::vector<LogLine>& lines() const {
    return plugin2::testing::fakeHost().lines;
  }
  // The texts of the lines logged at `level`.
  std::vector<std::string> at(int32_t level) const {
    std::vector<std::string> texts;
    for (const auto& [lineLevel, text] : lines()) {
      if (lineLevel == level) texts.push_back(text);
    }
    return texts;
  }
  const std::vector<Progress>& progress() const {
    return plugin2::testing::fakeHost().progress;
  }
  void clear() {
    plugin2::testing::fakeHost().lines.clear();
    plugin2::testing::fakeHost().progress.clear();
  }

 private:
  static void reset() {
    plugin2::testing::FakeHost& host = plugin2::testing::fakeHost();
    host.lines.clear();
    host.progress.clear();
    host.yieldLogger = true;
    host.yieldProgress = false;
  }
};

}  // namespace kavo::vyt2::testing

#endif  // KAVO_COMP_KAVOVYT2_MODEL_TESTING_HOST_TEST_SUPPORT_H_
