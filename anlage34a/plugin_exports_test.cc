#include "anlage34a/plugin_exports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/api/testing/host_fakes.h"

namespace kavo::anlage34a {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Map = plugin2::PluginInfoMap;
using plugin2::testing::fakeHost;
using plugin2::testing::FlagContext;

struct Registration {
  int32_t type;
  std::string getter;
  std::string dataType;
  Map info;

  bool operator==(const Registration&) const = default;
};

void PrintTo(const Registration& r, std::ostream* os) {
  *os << "{" << r.type << ", " << r.getter << ", " << r.dataType << ", {";
  for (const auto& [k, v] : r.info) *os << k << "=" << v << ";";
  *os << "}}";
}

class RecordingRegistration : public plugin2::IPluginRegistration {
 public:
  bool announceVersions(const std::string& product, const std::string& file,
                        const std::string& text) override {
    versions.push_back({product, file, text});
    return false;  // results are not examined
  }
  bool registerService(int32_t type, const std::string& getter,
                       const std::string& dataType, const Map& info) override {
    registrations.push_back({type, getter, dataType, info});
    return false;
  }

  std::vector<std::vector<std::string>> versions;
  std::vector<Registration> registrations;
};

TEST(PluginInitializeTest, AnnouncesVersionsAndRegistersEightServicesInOrder) {
  RecordingRegistration registration;
  EXPECT_TRUE(kavo_plugin2_initialize(&registration));

  ASSERT_EQ(registration.versions.size(), 1u);
  EXPECT_THAT(registration.versions[0],
              ElementsAre("38, 3, 8, 0", "2023, 38, 3, 8", "38.0.0.0"));

  const Map first = {{"Datenart", "34a"},
                     {"Label-Information", "3.5"},
                     {"VYT Runtime-Version", "46_0"},
                     {"Veranlagungszeitraum", "2018"}};
  Map second = first;
  second["Datenart"] = "34aDueQPL";
  Map firstWithTemplate = first;
  firstWithTemplate["Druckvorlage-Information"] = "2018_34a.xml*3.5";

  EXPECT_THAT(
      registration.registrations,
      ElementsAre(
          Registration{1, "kavo_plugin_get_selectlistservice_34a", "34a_2018",
                       first},
          Registration{4, "kavo_plugin_get_processinginformation_service_34a",
                       "34a_2018", first},
          Registration{7, "kavo_plugin_get_schema_resolver_service_34a",
                       "34a_2018", first},
          Registration{1, "kavo_plugin_get_selectlistservice_34a",
                       "34aDueQPL_2018", second},
          Registration{4,
                       "kavo_plugin_get_processinginformation_service_34adueqpl",
                       "34aDueQPL_2018", second},
          Registration{7, "kavo_plugin_get_schema_resolver_service_34a",
                       "34aDueQPL_2018", second},
          Registration{2, "kavo_plugin_get_dataprocessing_service_34adueqpl",
                       "34aDueQPL_2018", second},
          Registration{2, "kavo_plugin_get_dataprocessing_service_34a",
                       "34a_2018", firstWithTemplate}));
}

TEST(PluginInitializeTest, NullRegistrationIsHarmless) {
  EXPECT_TRUE(kavo_plugin2_initialize(nullptr));
}

class RecordingTypeList : public plugin2::IPluginTypeList {
 public:
  void append(int32_t type) override { types.push_back(type); }
  std::vector<int32_t> types{5, 7};
};

TEST(PluginGetTypesTest, AppendsTypeTwoAtTheEnd) {
  RecordingTypeList list;
  kavo_plugin_get_types(&list);
  EXPECT_THAT(list.types, ElementsAre(5, 7, 2));
  kavo_plugin_get_types(nullptr);
}

struct ProcessingInfoCase {
  const char* name;
  plugin2::iface::IProcessingInfoService* (*getter)(plugin2::IHostContext*);
  std::vector<std::pair<std::string, std::string>> expected;
};

class ProcessingInfoGetterTest
    : public ::testing::TestWithParam<ProcessingInfoCase> {};

TEST_P(ProcessingInfoGetterTest, ServiceIsFilledWithTheDataTypesList) {
  bool deleted = false;
  auto* context = new FlagContext(&deleted);
  std::unique_ptr<plugin2::iface::IProcessingInfoService> service(
      GetParam().getter(context));
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->getHostContext(), context);
  for (const auto& [key, value] : GetParam().expected) {
    std::string answer;
    EXPECT_TRUE(service->get(key, answer)) << key;
    EXPECT_EQ(answer, value) << key;
  }
  std::string untouched = "x";
  EXPECT_FALSE(service->get("allowMultipleData", untouched));
  EXPECT_EQ(untouched, "x");
  service.reset();
  EXPECT_TRUE(deleted);
}

INSTANTIATE_TEST_SUITE_P(
    Getters, ProcessingInfoGetterTest,
    ::testing::Values(
        ProcessingInfoCase{
            "Form34a",
            &kavo_plugin_get_processinginformation_service_34a,
            {{"isBetaVersion", "false"},
             {"verfahren", "VelkarErklaerung"},
             {"datenArt", "34a"},
             {"transformNutzdaten", "true"},
             {"allowNonAuthenticatedTransmission", "false"},
             {"allowPrinting", "true"},
             {"allowTransportSchluessel", "false"}}},
        ProcessingInfoCase{
            "Form34aDueQPL",
            &kavo_plugin_get_processinginformation_service_34adueqpl,
            {{"isBetaVersion", "false"},
             {"verfahren", "VelkarDatenuebernahmeQPL"},
             {"datenArt", "34aDueQPL"},
             {"allowNonAuthenticatedTransmission", "false"},
             {"allowAuthenticatedTransmission", "true"},
             {"allowPrinting", "false"},
             {"allowFirstPagePrinting", "false"},
             {"transformNutzdaten", "true"},
             {"allowTransportSchluessel", "false"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessingInfoGetterTest, TwoCallsGiveTwoServices) {
  std::unique_ptr<plugin2::iface::IProcessingInfoService> a(
      kavo_plugin_get_processinginformation_service_34a(nullptr));
  std::unique_ptr<plugin2::iface::IProcessingInfoService> b(
      kavo_plugin_get_processinginformation_service_34a(nullptr));
  EXPECT_NE(a, b);
  a->set("neu", "1");
  std::string value;
  EXPECT_FALSE(b->get("neu", value));
}

TEST(SchemaResolverGetterTest, HandsOutBothEmbeddedSchemas) {
  std::unique_ptr<plugin2::iface::ISchemaResolverService> service(
      kavo_plugin_get_schema_resolver_service_34a(nullptr));
  ASSERT_NE(service, nullptr);
  std::string name;
  EXPECT_TRUE(service->getRootSchemaName(name));
  EXPECT_EQ(name, "velkar11_eds_000002_extern.xsd");
  EXPECT_FALSE(service->getSecondSchemaName(name));
  EXPECT_EQ(service->getSchemaVersion(), "000002");
  EXPECT_EQ(service->getDescription(), "");

  for (const char* schema :
       {"velkar11_eds_000002_extern.xsd", "eds_000002_11.xsd"}) {
    SCOPED_TRACE(schema);
    const unsigned char* data = nullptr;
    uint32_t raw = 0, compressed = 0;
    ASSERT_TRUE(service->getSchema(schema, data, raw, compressed));
    std::string text(raw, '\0');
    uLongf size = raw;
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(text.data()), &size, data,
                         compressed),
              Z_OK);
    EXPECT_EQ(size, raw);
    EXPECT_THAT(text, HasSubstr("<xs:schema"));
  }
  const unsigned char* data = nullptr;
  uint32_t raw = 5, compressed = 0;
  EXPECT_FALSE(service->getSchema("EDS_000002_11.xsd", data, raw, compressed));
  EXPECT_EQ(raw, 0u);
}

TEST(SelectListGetterTest, ServesTheFormsSelectListsAndOwnsItsContext) {
  bool deleted = false;
  auto* context = new FlagContext(&deleted);
  std::unique_ptr<plugin2::iface::ISelectListService> service(
      kavo_plugin_get_selectlistservice_34a(context));
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->getHostContext(), context);
  std::string xml;
  // The form has no open enumeration.
  EXPECT_EQ(service->getSelectList("", xml), 610001008);
  EXPECT_EQ(service->getSelectList("2910041", xml), 610001008);
  EXPECT_EQ(xml, "");
  service.reset();
  EXPECT_TRUE(deleted);
}

}  // namespace
}  // namespace kavo::anlage34a
