// Loads the form's plug-in with dlopen through the stand-in host, as the host
// library would, and checks what it registers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/api/host_api.h"
#include "platform/host/host_objects.h"
#include "platform/host/plugin_library.h"
#include "platform/host/stand_in_host.h"
#include "platform/host/stream_logger.h"
#include "platform/host/testing/stand_in_host_test_base.h"

namespace kavo::host {
namespace {

using namespace kavo::plugin2;

const PluginInfoMap kFirstMap = {
    {"Datenart", "34a"},
    {"Label-Information", "3.5"},
    {"VYT Runtime-Version", "46_0"},
    {"Veranlagungszeitraum", "2018"},
};

const PluginInfoMap kSecondMap = {
    {"Datenart", "34aDueQPL"},
    {"Label-Information", "3.5"},
    {"VYT Runtime-Version", "46_0"},
    {"Veranlagungszeitraum", "2018"},
};

PluginInfoMap withTemplate(PluginInfoMap map) {
  map["Druckvorlage-Information"] = "2018_34a.xml*3.5";
  return map;
}

const std::vector<std::string> kGetters = {
    "kavo_plugin_get_selectlistservice_34a",
    "kavo_plugin_get_processinginformation_service_34a",
    "kavo_plugin_get_processinginformation_service_34adueqpl",
    "kavo_plugin_get_schema_resolver_service_34a",
    "kavo_plugin_get_dataprocessing_service_34a",
    "kavo_plugin_get_dataprocessing_service_34adueqpl",
};

void expectRegistration(const Registration& actual, int32_t type,
                        const std::string& getter, const std::string& key,
                        const PluginInfoMap& info, int number) {
  SCOPED_TRACE("registration " + std::to_string(number));
  EXPECT_EQ(actual.serviceType, type);
  EXPECT_EQ(actual.getterName, getter);
  EXPECT_EQ(actual.dataTypeKey, key);
  EXPECT_EQ(actual.info, info);
}

// Loads the plug-in, initialises it, creates (and deletes) a service through
// every getter and asks the ones that exist a question each. Returns whether
// every host context handle was deleted again.
bool exercisePlugin(const std::string& path) {
  const int64_t handles = HostContext::liveCount();
  {
    PluginLibrary plugin(path);
    RegistrationRecorder registration;
    if (!plugin.initialize(registration)) return false;
    TypeList types;
    plugin.getTypes(types);
    plugin.createService<iface::ISelectListService>(kGetters[0]).reset();
    plugin.createService<iface::IProcessingInfoService>(kGetters[1]).reset();
    plugin.createService<iface::IProcessingInfoService>(kGetters[2]).reset();
    plugin.createService<iface::ISchemaResolverService>(kGetters[3]).reset();
    plugin.createService<iface::IVelkarDataProcessingService>(kGetters[4])
        .reset();
    plugin.createService<iface::IVelkarDataProcessingService>(kGetters[5])
        .reset();
    std::string value;
    auto info = plugin.createService<iface::IProcessingInfoService>(
        "kavo_plugin_get_processinginformation_service_34a");
    if (info) info->get("datenArt", value);
    auto schema = plugin.createService<iface::ISchemaResolverService>(
        "kavo_plugin_get_schema_resolver_service_34a");
    if (schema) schema->getRootSchemaName(value);
  }
  return HostContext::liveCount() == handles;
}

using PluginRegistrationTest = testing::StandInHostTest;

TEST_F(PluginRegistrationTest, RegistersEightServicesInOrder) {
  PluginLibrary plugin(KAVO_PLUGIN);
  RegistrationRecorder registration;
  ASSERT_TRUE(plugin.initialize(registration));
  EXPECT_EQ(registration.announceCount(), 1);
  EXPECT_EQ(registration.productVersion(), "38, 3, 8, 0");
  EXPECT_EQ(registration.fileVersion(), "2023, 38, 3, 8");
  EXPECT_EQ(registration.versionText(), "38.0.0.0");

  const auto& r = registration.registrations();
  ASSERT_EQ(r.size(), 8u);
  expectRegistration(r[0], 1, kGetters[0], "34a_2018", kFirstMap, 1);
  expectRegistration(r[1], 4, kGetters[1], "34a_2018", kFirstMap, 2);
  expectRegistration(r[2], 7, kGetters[3], "34a_2018", kFirstMap, 3);
  expectRegistration(r[3], 1, kGetters[0], "34aDueQPL_2018", kSecondMap, 4);
  expectRegistration(r[4], 4, kGetters[2], "34aDueQPL_2018", kSecondMap, 5);
  expectRegistration(r[5], 7, kGetters[3], "34aDueQPL_2018", kSecondMap, 6);
  expectRegistration(r[6], 2, kGetters[5], "34aDueQPL_2018", kSecondMap, 7);
  expectRegistration(r[7], 2, kGetters[4], "34a_2018", withTemplate(kFirstMap),
                     8);

  TypeList types;
  plugin.getTypes(types);
  EXPECT_EQ(types.types(), std::vector<int32_t>{kPluginTypeServices});

  for (const std::string& getter : kGetters) {
    EXPECT_NE(plugin.findExport(getter), nullptr) << getter;
  }
}

TEST_F(PluginRegistrationTest, ServicesAnswerThroughTheHostInterfaces) {
  PluginLibrary plugin(KAVO_PLUGIN);
  const int64_t handles = HostContext::liveCount();
  {
    auto info34a =
        plugin.createService<iface::IProcessingInfoService>(kGetters[1]);
    auto infoQpl =
        plugin.createService<iface::IProcessingInfoService>(kGetters[2]);
    ASSERT_NE(info34a, nullptr);
    ASSERT_NE(infoQpl, nullptr);
    EXPECT_NE(dynamic_cast<HostContext*>(info34a->getHostContext()), nullptr);
    std::string value;
    EXPECT_TRUE(info34a->get("verfahren", value));
    EXPECT_EQ(value, "VelkarErklaerung");
    EXPECT_TRUE(infoQpl->get("verfahren", value));
    EXPECT_EQ(value, "VelkarDatenuebernahmeQPL");
    EXPECT_TRUE(infoQpl->get("isBetaVersion", value));
    EXPECT_EQ(value, "false");

    auto schema =
        plugin.createService<iface::ISchemaResolverService>(kGetters[3]);
    ASSERT_NE(schema, nullptr);
    std::string name;
    EXPECT_TRUE(schema->getRootSchemaName(name));
    EXPECT_EQ(name, "velkar11_eds_000002_extern.xsd");
    EXPECT_FALSE(schema->getSecondSchemaName(name));
    EXPECT_EQ(schema->getSchemaVersion(), "000002");
  }
  EXPECT_EQ(HostContext::liveCount(), handles)
      << "every service deletes its host context handle";
}

TEST_F(PluginRegistrationTest, EveryGetterHandsBackItsContext) {
  EXPECT_TRUE(exercisePlugin(KAVO_PLUGIN));
}

// The plug-in fetches the logger factory once per process, so each host
// without a logger runs in a fresh process.
TEST(PluginWithoutLoggerDeathTest, RunsWhenTheHostOffersNoLogger) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        StandInHost::instance().setOffered(kFacilityLogger, false);
        std::exit(exercisePlugin(KAVO_PLUGIN) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        StandInHost::instance().setLogger(nullptr);
        std::exit(exercisePlugin(KAVO_PLUGIN) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kavo::host
