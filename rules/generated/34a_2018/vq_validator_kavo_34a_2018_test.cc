#include "rules/generated/34a_2018/vq_validator_kavo_34a_2018.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kavo_34a_2018 {
namespace {

struct TextFact {
  const char* key;
  const char* value;
};

class TextFactTest : public ::testing::TestWithParam<TextFact> {};

TEST_P(TextFactTest, AnswersText) {
  VQValidator_kavo_34a_2018 validator;
  const boost::any value = validator.getWert(GetParam().key);
  ASSERT_EQ(value.type(), typeid(std::string));
  EXPECT_EQ(boost::any_cast<std::string>(value), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TextFactTest,
    ::testing::Values(TextFact{"Datenart", "34a"}, TextFact{"LangName", "34a"},
                      TextFact{"Version", "3.5"}, TextFact{"Anwendung", "kavo"},
                      TextFact{"BranchUrsprung", ""},
                      TextFact{"VQVersion", "46.0.1"},
                      TextFact{"VQServletname", "generator"},
                      TextFact{"VQHostname", "kavogen"}, TextFact{"VZ", "2018"}),
    [](const auto& info) { return std::string(info.param.key); });

struct BoolFact {
  const char* key;
  bool value;
};

class BoolFactTest : public ::testing::TestWithParam<BoolFact> {};

TEST_P(BoolFactTest, AnswersBoolean) {
  VQValidator_kavo_34a_2018 validator;
  const boost::any value = validator.getWert(GetParam().key);
  ASSERT_EQ(value.type(), typeid(bool));
  EXPECT_EQ(boost::any_cast<bool>(value), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BoolFactTest,
    ::testing::Values(BoolFact{"VZbasiert", true}, BoolFact{"A12DV", false},
                      BoolFact{"MitOberflaeche", true},
                      BoolFact{"Teilgenerierung", false},
                      BoolFact{"Jahressteuer", true}),
    [](const auto& info) { return std::string(info.param.key); });

TEST(VQValidatorTest, OtherTypedFacts) {
  VQValidator_kavo_34a_2018 validator;
  EXPECT_TRUE(validator.getWert("AppVersion").empty());
  const boost::any separator = validator.getWert("Dezimaltrenner");
  ASSERT_EQ(separator.type(), typeid(char));
  EXPECT_EQ(boost::any_cast<char>(separator), ',');
  const boost::any maxUsb = validator.getWert("MaxAnzahlUSB");
  ASSERT_EQ(maxUsb.type(), typeid(int32_t));
  EXPECT_EQ(boost::any_cast<int32_t>(maxUsb), 100);
}

TEST(VQValidatorTest, StaticInfoThroughTheInterfaceAnswersTheSameFacts) {
  VQValidator_kavo_34a_2018 concrete;
  velkarrules_46_0::IVQValidator& validator = concrete;
  EXPECT_EQ(boost::any_cast<std::string>(validator.getStaticInfo("VZ")),
            "2018");
  EXPECT_TRUE(boost::any_cast<bool>(validator.getStaticInfo("VZbasiert")));
}

TEST(VQValidatorTest, UnknownOrMiscasedKeyThrows) {
  VQValidator_kavo_34a_2018 validator;
  for (const char* key : {"Jahr", "", "datenart", "VZ "}) {
    try {
      validator.getWert(key);
      ADD_FAILURE() << "no exception for '" << key << "'";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Der Schlüssel wird nicht unterstützt!");
    }
  }
}

TEST(VQValidatorTest, ValidationIsNotAvailableAndSaysSo) {
  VQValidator_kavo_34a_2018 validator;
  // The mode is only handed through; these calls never look at it.
  alignas(std::max_align_t) unsigned char storage[64] = {};
  const auto& modus =
      reinterpret_cast<const velkarrules_46_0::ValidierungsModus&>(storage);
  const auto expectNotAvailable = [](const auto& call) {
    try {
      call();
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("nicht verfuegbar"),
                std::string::npos)
          << e.what();
    }
  };
  expectNotAvailable(
      [&] { validator.checkAll(nullptr, {}, nullptr, modus, nullptr); });
  expectNotAvailable(
      [&] { validator.check(nullptr, {}, {}, nullptr, modus, nullptr); });
  // Facts are still answered after the failed call.
  EXPECT_EQ(boost::any_cast<std::string>(validator.getWert("Datenart")), "34a");
}

}  // namespace
}  // namespace kavo_34a_2018
