#include "anlage34a/plugin_info.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "anlage34a/data_type_properties_34a.h"

namespace kavo::anlage34a {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// A validator that answers the facts it is given and nothing else.
class FactValidator : public velkarrules_46_0::IVQValidator {
 public:
  explicit FactValidator(std::map<std::string, boost::any> facts)
      : facts_(std::move(facts)) {}

  void checkAll(velkarrules_46_0::IDaten*,
                const std::map<std::string, velkarrules_46_0::IApplikationsBed*>&,
                velkarrules_46_0::IErgebnis*,
                const velkarrules_46_0::ValidierungsModus&,
                velkarrules_46_0::ILogger*) override {
    throw std::logic_error("not used");
  }
  void check(velkarrules_46_0::IDaten*,
             const velkarrules_46_0::IdentifierSet&,
             const std::map<std::string, velkarrules_46_0::IApplikationsBed*>&,
             velkarrules_46_0::IErgebnis*,
             const velkarrules_46_0::ValidierungsModus&,
             velkarrules_46_0::ILogger*) override {
    throw std::logic_error("not used");
  }
  velkarrules_46_0::IMetaDatenartVZApp* getMeta() override {
    throw std::logic_error("not used");
  }
  boost::any getWert(const std::string& key) override {
    const auto it = facts_.find(key);
    if (it == facts_.end()) throw std::runtime_error("unsupported " + key);
    return it->second;
  }

 private:
  std::map<std::string, boost::any> facts_;
};

const boost::any kNothing;

TEST(BuildPluginInfoTest, FormValidatorGivesTheRegisteredMap) {
  EXPECT_THAT(buildPluginInfo(*getValidator()),
              ElementsAre(Pair("Datenart", "34a"),
                          Pair("Label-Information", "3.5"),
                          Pair("VYT Runtime-Version", "46_0"),
                          Pair("Veranlagungszeitraum", "2018")));
}

TEST(BuildPluginInfoTest, NotYearBasedTakesAppVersion) {
  FactValidator validator({{"Version", std::string("1.0")},
                           {"BranchUrsprung", std::string("Zweig")},
                           {"Datenart", std::string("X")},
                           {"VZbasiert", false},
                           {"AppVersion", std::string("7")}});
  EXPECT_THAT(buildPluginInfo(validator),
              ElementsAre(Pair("Branch-Information", "Zweig"),
                          Pair("Datenart", "X"),
                          Pair("Label-Information", "1.0"),
                          Pair("VYT Runtime-Version", "46_0"),
                          Pair("Version", "7")));
}

TEST(BuildPluginInfoTest, EmptyOrNonTextFactsAndNonBooleanFlagAddNothing) {
  FactValidator validator({{"Version", std::string()},
                           {"BranchUrsprung", kNothing},
                           {"Datenart", 34},
                           {"VZbasiert", std::string("true")}});
  EXPECT_THAT(buildPluginInfo(validator),
              ElementsAre(Pair("VYT Runtime-Version", "46_0")));
}

TEST(BuildPluginInfoTest, YearBasedWithoutYearTextAddsNoYear) {
  FactValidator validator({{"Version", kNothing},
                           {"BranchUrsprung", kNothing},
                           {"Datenart", kNothing},
                           {"VZbasiert", true},
                           {"VZ", 2018}});
  EXPECT_THAT(buildPluginInfo(validator),
              ElementsAre(Pair("VYT Runtime-Version", "46_0")));
}

TEST(GetValidatorTest, OneValidatorPerProcess) {
  EXPECT_NE(getValidator(), nullptr);
  EXPECT_EQ(getValidator(), getValidator());
}

TEST(DataTypePropertiesTest, ListsOfBothDataTypesInOrder) {
  EXPECT_THAT(
      kProperties34a.getProperties(),
      ElementsAre(Pair("isBetaVersion", "false"),
                  Pair("verfahren", "VelkarErklaerung"), Pair("datenArt", "34a"),
                  Pair("transformNutzdaten", "true"),
                  Pair("allowNonAuthenticatedTransmission", "false"),
                  Pair("allowPrinting", "true"),
                  Pair("allowTransportSchluessel", "false")));
  EXPECT_THAT(kProperties34aDueQPL.getProperties(),
              ElementsAre(Pair("isBetaVersion", "false"),
                          Pair("verfahren", "VelkarDatenuebernahmeQPL"),
                          Pair("datenArt", "34aDueQPL"),
                          Pair("allowNonAuthenticatedTransmission", "false"),
                          Pair("allowAuthenticatedTransmission", "true"),
                          Pair("allowPrinting", "false"),
                          Pair("allowFirstPagePrinting", "false"),
                          Pair("transformNutzdaten", "true"),
                          Pair("allowTransportSchluessel", "false")));
}

}  // namespace
}  // namespace kavo::anlage34a
