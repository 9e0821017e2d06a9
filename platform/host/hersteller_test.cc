#include "platform/host/hersteller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace kavo::host {
namespace {

std::string testData(const std::string& name) {
  return std::string(std::getenv("KAVO_TEST_DATA")) + "/" + name;
}

TEST(Hersteller, SelectsProducersFromFile) {
  Hersteller hersteller(std::make_shared<const ProducerData>(
      ProducerData::load(testData("producers.txt"))));
  EXPECT_FALSE(hersteller.hasProperty(4)) << "nothing selected yet";
  hersteller.select("12345");
  EXPECT_TRUE(hersteller.hasProperty(4));
  EXPECT_TRUE(hersteller.hasProperty(7));
  EXPECT_FALSE(hersteller.hasProperty(5));
  hersteller.select("99");
  EXPECT_FALSE(hersteller.hasProperty(4));
  hersteller.select("unknown");
  EXPECT_FALSE(hersteller.hasProperty(4)) << "unknown key selects none";
  hersteller.select("200");
  EXPECT_TRUE(hersteller.hasProperty(4));
}

TEST(ProducerData, RejectsMalformedLines) {
  const char* bad[] = {"12345\n", "=4\n", "1=4,x\n", "1=4,\n"};
  const std::string path = ::testing::TempDir() + "/producers-bad.txt";
  for (const char* text : bad) {
    std::ofstream(path) << "# first\n" << text;
    EXPECT_THAT([&] { ProducerData::load(path); },
                ::testing::ThrowsMessage<std::runtime_error>(
                    ::testing::HasSubstr("line 2")))
        << text;
  }
  EXPECT_THAT([&] { ProducerData::load(testData("no-such-file")); },
              ::testing::Throws<std::runtime_error>());
}

}  // namespace
}  // namespace kavo::host
