#include "platform/host/plugin_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/host/stand_in_host.h"
#include "platform/host/stream_logger.h"
#include "platform/host/testing/stand_in_host_test_base.h"

namespace kavo::host {
namespace {

using namespace kavo::plugin2;

using PluginLibraryTest = testing::StandInHostTest;

TEST_F(PluginLibraryTest, InitializesAndCreatesServices) {
  PluginLibrary plugin(KAVO_FAKE_PLUGIN);
  RegistrationRecorder registration;
  EXPECT_TRUE(plugin.initialize(registration));
  EXPECT_EQ(registration.productVersion(), "1, 2, 3, 4");
  EXPECT_EQ(registration.fileVersion(), "2020, 1, 2, 3");
  EXPECT_EQ(registration.versionText(), "1.0.0.0");
  ASSERT_EQ(registration.registrations().size(), 3u);
  const Registration& first = registration.registrations()[0];
  EXPECT_EQ(first.serviceType, kServiceProcessingInfo);
  EXPECT_EQ(first.getterName, "fake_get_info");
  EXPECT_EQ(first.dataTypeKey, "fake_1");
  EXPECT_EQ(first.info, (PluginInfoMap{{"Datenart", "fake"}}));
  EXPECT_EQ(log_.str(), "[INFO] fake plug-in initialised\n");

  TypeList types;
  types.append(7);
  plugin.getTypes(types);
  EXPECT_EQ(types.types(), (std::vector<int32_t>{7, 2}));

  const int64_t handles = HostContext::liveCount();
  {
    auto service =
        plugin.createService<iface::IProcessingInfoService>("fake_get_info");
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(HostContext::liveCount(), handles + 1);
    EXPECT_NE(dynamic_cast<HostContext*>(service->getHostContext()), nullptr);
    std::string value;
    EXPECT_TRUE(service->get("datenArt", value));
    EXPECT_EQ(value, "fake");
  }
  EXPECT_EQ(HostContext::liveCount(), handles) << "the service deletes it";
  EXPECT_EQ(
      plugin.createService<iface::ISelectListService>("fake_get_selectlist"),
      nullptr);
  EXPECT_EQ(HostContext::liveCount(), handles);
}

TEST_F(PluginLibraryTest, MissingLibraryOrExportIsAnError) {
  EXPECT_THAT([&] { PluginLibrary("/nonexistent/libnothing.so"); },
              ::testing::Throws<std::runtime_error>());
  PluginLibrary plugin(KAVO_FAKE_PLUGIN);
  EXPECT_EQ(plugin.findExport("no_such_export"), nullptr);
  EXPECT_THAT(
      [&] {
        plugin.createService<iface::ISchemaResolverService>("no_such_export");
      },
      ::testing::ThrowsMessage<std::runtime_error>(
          ::testing::HasSubstr("no_such_export")));
}

}  // namespace
}  // namespace kavo::host
