#ifndef KAVO_COMP_KAVOVYT2_MODEL_HOST_TEST_SUPPORT_H_
#define KAVO_COMP_KAVOVYT2_MODEL_HOST_TEST_SUPPORT_H_

// Tests of the plug-in framework run against the stand-in host; this fixture
// records the plug-in's log lines there and restores the defaults after.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/facilities.h"
#include "platform/stand_in_host.h"

namespace kavo::vyt2::testing {

using LogLine = std::pair<int32_t, std::string>;

class RecordingHost {
 public:
  RecordingHost() {
    host::StandInHost::instance().reset();
    host::StandInHost::instance().setLogger(std::make_unique<Recorder>(lines_));
  }
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;
  ~RecordingHost() { host::StandInHost::instance().reset(); }

  const std::vector<LogLine>& lines() const { return *lines_; }
  // The texts of the lines logged at `level`.
  std::vector<std::string> at(int32_t level) const {
    std::vector<std::string> texts;
    for (const auto& [lineLevel, text] : *lines_) {
      if (lineLevel == level) texts.push_back(text);
    }
    return texts;
  }
  void clear() { lines_->clear(); }

 private:
  class Recorder : public plugin2::IHostLogger {
   public:
    explicit Recorder(std::shared_ptr<std::vector<LogLine>> lines)
        : lines_(std::move(lines)) {}
    void log(int32_t level, const std::string& text) override {
      lines_->emplace_back(level, text);
    }

   private:
    std::shared_ptr<std::vector<LogLine>> lines_;
  };

  std::shared_ptr<std::vector<LogLine>> lines_ =
      std::make_shared<std::vector<LogLine>>();
};

}  // namespace kavo::vyt2::testing

#endif  // KAVO_COMP_KAVOVYT2_MODEL_HOST_TEST_SUPPORT_H_
