#include "platform/host/stand_in_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/host/host_objects.h"
#include "platform/host/stream_logger.h"

namespace kavo::host {
namespace {

using namespace kavo::plugin2;

class StandInHostTest : public ::testing::Test {
 protected:
  void SetUp() override { StandInHost::instance().reset(); }
  void TearDown() override { StandInHost::instance().reset(); }
  HostContext context_;
};

TEST_F(StandInHostTest, EveryFacilityYieldsAWorkingObject) {
  StandInHost& host = StandInHost::instance();
  host.settings().set("limit", "3");
  ProducerData producers;
  producers.add("200", {4});
  host.setProducerData(std::move(producers));
  std::ostringstream log;
  host.setLogger(std::make_unique<StreamLogger>(log, kLogDetail));

  HostSettings* settings =
      hostFactory<SettingsFactory>(kFacilitySettings)(&context_);
  int32_t limit = 0;
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->getIntSetting("limit", limit), 0);
  EXPECT_EQ(limit, 3);

  std::unique_ptr<IFileSystemObject> file(
      hostFactory<FileSystemFactory>(kFacilityFileSystem)(&context_));
  ASSERT_NE(file, nullptr);
  file->setPath("/");
  EXPECT_TRUE(file->testAccess(kAccessExists));

  std::unique_ptr<IPublicKeyChecker> checker(
      hostFactory<PublicKeyCheckerFactory>(kFacilityPublicKeyChecker)(
          &context_));
  ASSERT_NE(checker, nullptr);
  EXPECT_NE(checker->checkKey("no key"), 0);

  std::unique_ptr<IHersteller> hersteller(
      hostFactory<HerstellerFactory>(kFacilityHersteller)(&context_));
  ASSERT_NE(hersteller, nullptr);
  hersteller->select("200");
  EXPECT_TRUE(hersteller->hasProperty(4));

  std::unique_ptr<IProgress> progress(
      hostFactory<ProgressFactory>(kFacilityProgress)(&context_));
  ASSERT_NE(progress, nullptr);
  progress->report(kProgressReadingXml, 1, 2);
  progress->report(kProgressDataBlocks, 2, 2);
  EXPECT_EQ(host.progressReports(),
            (std::vector<ProgressReport>{{10, 1, 2}, {30, 2, 2}}));

  IHostLogger* logger = hostFactory<LoggerFactory>(kFacilityLogger)();
  ASSERT_NE(logger, nullptr);
  logger->log(kLogError, "kaputt");
  EXPECT_EQ(log.str(),
            "[DETAIL] progress 10: 1/2\n[DETAIL] progress 30: 2/2\n"
            "[ERROR] kaputt\n");
}

TEST_F(StandInHostTest, FacilitiesCanBeWithdrawn) {
  StandInHost& host = StandInHost::instance();
  for (int32_t id : {0, 2, 5, 9, -1}) {
    EXPECT_EQ(getFactoryFuncById(id), nullptr) << id;
  }
  for (int32_t id : {1, 3, 4, 6, 7, 8}) {
    EXPECT_NE(getFactoryFuncById(id), nullptr) << id;
    host.setOffered(id, false);
    EXPECT_EQ(getFactoryFuncById(id), nullptr) << id;
    host.setOffered(id, true);
    EXPECT_NE(getFactoryFuncById(id), nullptr) << id;
  }
}

TEST_F(StandInHostTest, LoggerFactoryYieldsNullWithoutLogger) {
  StandInHost::instance().setLogger(nullptr);
  LoggerFactory factory = hostFactory<LoggerFactory>(kFacilityLogger);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory(), nullptr);
  std::unique_ptr<IProgress> progress(
      hostFactory<ProgressFactory>(kFacilityProgress)(&context_));
  progress->report(kProgressWritingNds, 0, 1);  // no logger: still recorded
  EXPECT_EQ(StandInHost::instance().progressReports().size(), 1u);
}

}  // namespace
}  // namespace kavo::host
