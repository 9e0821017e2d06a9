#include <gtest/gtest.h>

#include <string>

#include "comp/kavovyt2/base_resolver_service.h"
#include "comp/kavovyt2/processing_info_service.h"
#include "platform/api/testing/host_fakes.h"

namespace kavo::vyt2 {
namespace {

using plugin2::testing::FlagContext;

TEST(ProcessingInfoServiceTest, GetOfUnknownKeyLeavesValue) {
  ProcessingInfoService service(nullptr);
  std::string value = "vorher";
  EXPECT_FALSE(service.get("allowPrinting", value));
  EXPECT_EQ(value, "vorher");
}

TEST(ProcessingInfoServiceTest, FirstValueSetForAKeyStays) {
  ProcessingInfoService service(nullptr);
  service.set("allowPrinting", "true");
  service.set("allowPrinting", "false");
  service.set("", "leer");
  std::string value;
  EXPECT_TRUE(service.get("allowPrinting", value));
  EXPECT_EQ(value, "true");
  EXPECT_TRUE(service.get("", value));
  EXPECT_EQ(value, "leer");
  EXPECT_FALSE(service.get("AllowPrinting", value));
}

TEST(ProcessingInfoServiceTest, OwnsAndReturnsItsHostContext) {
  bool deleted = false;
  auto* context = new FlagContext(&deleted);
  {
    plugin2::iface::IProcessingInfoService* service =
        new ProcessingInfoService(context);
    EXPECT_EQ(service->getHostContext(), context);
    EXPECT_EQ(static_cast<const plugin2::iface::IProcessingInfoService*>(service)
                  ->getHostContext(),
              context);
    EXPECT_FALSE(deleted);
    delete service;  // the host deletes through the interface
  }
  EXPECT_TRUE(deleted);
}

const unsigned char kFirst[] = {1, 2, 3};
const unsigned char kSecond[] = {4, 5};
const unsigned char kRepeated[] = {6};
const char* const kNames[] = {"a.xsd", "b.xsd", "a.xsd", "after.xsd", nullptr};
const unsigned char* const kData[] = {kFirst, kSecond, kRepeated, nullptr,
                                      kFirst};
const uint32_t kCompressed[] = {3, 2, 1, 9, 0};
const uint32_t kRaw[] = {30, 20, 10, 90, 0};

class BaseResolverServiceTest : public ::testing::Test {
 protected:
  BaseResolverService service_{nullptr, "a.xsd",  nullptr,    "000002",
                               kNames,  kData,    kCompressed, kRaw};
};

TEST_F(BaseResolverServiceTest, SchemaByExactName) {
  const unsigned char* data = nullptr;
  uint32_t raw = 99, compressed = 99;
  ASSERT_TRUE(service_.getSchema("b.xsd", data, raw, compressed));
  EXPECT_EQ(data, kSecond);
  EXPECT_EQ(raw, 20u);
  EXPECT_EQ(compressed, 2u);
}

TEST_F(BaseResolverServiceTest, RepeatedNameKeepsFirstEntry) {
  const unsigned char* data = nullptr;
  uint32_t raw = 0, compressed = 0;
  ASSERT_TRUE(service_.getSchema("a.xsd", data, raw, compressed));
  EXPECT_EQ(data, kFirst);
  EXPECT_EQ(raw, 30u);
  EXPECT_EQ(compressed, 3u);
}

TEST_F(BaseResolverServiceTest, UnknownNameClearsOnlyRawSize) {
  for (const char* name : {"A.xsd", "after.xsd", "", "a.xsd "}) {
    SCOPED_TRACE(name);
    const unsigned char* data = kRepeated;
    uint32_t raw = 99, compressed = 99;
    EXPECT_FALSE(service_.getSchema(name, data, raw, compressed)) << name;
    EXPECT_EQ(raw, 0u);
    EXPECT_EQ(compressed, 99u);
    EXPECT_EQ(data, kRepeated);
  }
}

TEST_F(BaseResolverServiceTest, NamesVersionAndDescription) {
  std::string name = "unberuehrt";
  EXPECT_FALSE(service_.getSecondSchemaName(name));
  EXPECT_EQ(name, "unberuehrt");
  EXPECT_TRUE(service_.getRootSchemaName(name));
  EXPECT_EQ(name, "a.xsd");
  EXPECT_EQ(service_.getSchemaVersion(), "000002");
  EXPECT_EQ(service_.getDescription(), "");
}

TEST(BaseResolverServiceUnsetTest, WithoutNamesOrVersion) {
  const char* const names[] = {nullptr};
  const unsigned char* const data[] = {nullptr};
  const uint32_t sizes[] = {0};
  BaseResolverService service(nullptr, nullptr, nullptr, nullptr, names, data,
                              sizes, sizes);
  std::string name = "x";
  EXPECT_FALSE(service.getRootSchemaName(name));
  EXPECT_EQ(name, "x");
  EXPECT_EQ(service.getSchemaVersion(), "NN");
  const unsigned char* out = nullptr;
  uint32_t raw = 1, compressed = 1;
  EXPECT_FALSE(service.getSchema("a.xsd", out, raw, compressed));
}

}  // namespace
}  // namespace kavo::vyt2
