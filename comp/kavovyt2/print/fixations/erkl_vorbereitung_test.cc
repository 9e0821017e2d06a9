#include "comp/kavovyt2/print/fixations/erkl_vorbereitung.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "comp/kavovyt2/model/vyt_erkl_daten.h"
#include "comp/kavovyt2/print/print_daten.h"
#include "comp/kavovyt2/print/testing/print_test_support.h"
#include "platform/api/testing/host_fakes.h"

namespace kavo::anlage34a {
namespace {

using print2::testing::FakeFormatState;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class FixationTest : public ::testing::Test {
 protected:
  FixationTest() {
    converter_.steuernummerRand = " ";
    block_.setOrdNrArt("O");
    block_.setStNr("2801012345678");
    block_.setZeitraum("2018");
    block_.setIDEhefrau("86095742719");
    block_.setEmpfaengerId("L");
    block_.setEmpfaenger("Landesamt");
    block_.setCopyright("Beispiel");
    fixationVariables_.setStringVariable("prefix.ordnungsbegriff", "Ordnungsbegriff ");
    fixationVariables_.setStringVariable("prefix.steuernummer", "Steuernummer ");
    fixationVariables_.setStringVariable("1030_kurz", "Versicherung.");
    parameters_.uebermittlungszeitpunkt = "20190405101500";
    parameters_.vorschau = true;
    state_.global.setIntVariable(print2::getKAVOPRINT2_CONTEXT_PRINT_MODE(), 2);
    state_.service->printDaten = &printDaten_;
  }

  std::string exported(const std::string& name) const {
    std::string value = "<unset>";
    exportMap_.getStringVariable(name, value);
    return value;
  }

  void fixiere() {
    Anlage34aVorbereitung().fixiere(state_, {}, fixationVariables_, exportMap_);
  }

  vyt2::VYTErklDaten block_;
  plugin2::testing::FakePrintParameters parameters_;
  plugin2::testing::FakePrintConverter converter_;
  vyt2::PrintDaten printDaten_{block_, 0, 1, nullptr, parameters_, "a.pdf",
                               converter_};
  FakeFormatState state_;
  print2::SimplyTypedMap fixationVariables_;
  print2::SimplyTypedMap exportMap_;
};

TEST_F(FixationTest, PublishesTheVariablesOfTheDeclaration) {
  fixiere();
  EXPECT_EQ(state_.global.text("kavo.print.PluginName"), "moravet");
  EXPECT_EQ(exported("export.meta.veranlagungszeitraum"), "2018");
  EXPECT_EQ(exported("export.meta.veranlagungszeitraum.kurzform"), "18");
  EXPECT_EQ(exported("steuernummer_oder_ordnungsbegriff_seite1"),
            "Ordnungsbegriff 2801012345678");
  EXPECT_EQ(exported("steuernummer_oder_ordnungsbegriff_seite1_sb"), " ");
  EXPECT_EQ(exported("steuernummer_oder_ordnungsbegriff_seite2ff"),
            "Ordnungsbegriff 2801012345678");
  EXPECT_EQ(exported("export.meta.datenuebermittlung.datum"), "05.04.2019");
  EXPECT_EQ(exported("export.meta.datenuebermittlung.zeit"), "10:15:00");
  EXPECT_EQ(exported("export.meta.ausfertigungsdatum"), "05.04.2019");
  EXPECT_EQ(exported("export.meta.finanzamtname"), "Landesamt");
  EXPECT_EQ(exported("export.block103031.beschreibung"), "Versicherung.");
  EXPECT_EQ(exported("export.druckmodus"), "LIVE");
  EXPECT_EQ(exported("export.druckmodus.hinweis"), " ");
  EXPECT_EQ(exported("export.meta.copyright"), "Beispiel");
  EXPECT_EQ(exported("export.steuerfall.istTestfall"), "nein");
  EXPECT_EQ(exported("kavoprint.output.filename"),
            "201834a2801012345678_86095742719_Preview.pdf");
  EXPECT_EQ(exported("export.meta.programmversion"),
            "gedruckt mit Kavo-Print /moravet 38.3.8");
  EXPECT_EQ(state_.global.text("export.kavoprint.betriebsmodus"), "client");
}

TEST_F(FixationTest, SteuernummerLineIsTrimmedAndRepeated) {
  block_.setOrdNrArt("S");
  fixiere();
  for (const char* name : {"steuernummer_oder_ordnungsbegriff_seite1",
                           "steuernummer_oder_ordnungsbegriff_seite1_sb",
                           "steuernummer_oder_ordnungsbegriff_seite2ff"}) {
    EXPECT_EQ(exported(name), "Steuernummer 2801012345678") << name;
  }
}

TEST_F(FixationTest, ShortZeitraumGivesEmptyShortForm) {
  block_.setZeitraum("8");
  fixiere();
  EXPECT_EQ(exported("export.meta.veranlagungszeitraum.kurzform"), "");
}

TEST_F(FixationTest, OutputNameFromVorsatzValuesStaysAFileName) {
  block_.setStNr("../../etc/x");
  fixiere();
  EXPECT_EQ(exported("kavoprint.output.filename"),
            "201834a.._.._etc_x_86095742719_Preview.pdf");
}

TEST_F(FixationTest, WithoutGlobalStoreTheGeneralFixationThrows) {
  state_.hasGlobal = false;
  EXPECT_THAT([&] { fixiere(); },
              ThrowsMessage<print2::PrintException>(
                  HasSubstr("Keine globalen Variablen gefunden")));
}

TEST_F(FixationTest, WithoutServiceNothingIsPublished) {
  state_.hasService = false;
  fixiere();
  EXPECT_TRUE(exportMap_.entries().empty());
}

}  // namespace
}  // namespace kavo::anlage34a
