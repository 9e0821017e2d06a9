#include "comp/kavovyt2/print/fixations/base_fixation2.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "comp/kavovyt2/model/vyt_erkl_daten.h"
#include "comp/kavovyt2/print/print_daten.h"
#include "comp/kavovyt2/print/testing/print_test_support.h"
#include "platform/api/testing/host_fakes.h"

namespace kavo::print2::businesslogic {
namespace {

using testing::FakeFormatState;
using ::testing::Contains;
using ::testing::Pair;

std::string exported(const SimplyTypedMap& map, const std::string& name) {
  std::string value = "<unset>";
  map.getStringVariable(name, value);
  return value;
}

TEST(BaseFixation2Test, Testmerker) {
  const struct {
    const char* testmerker;
    const char* testfall;
  } cases[] = {{"000000000", "nein"}, {"0", "nein"}, {"1", "ja"}, {"", "nein"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    vyt2::VYTErklDaten block;
    plugin2::testing::FakePrintParameters parameters;
    parameters.testmerker = c.testmerker;
    plugin2::testing::FakePrintConverter converter;
    vyt2::PrintDaten data(block, 0, 1, nullptr, parameters, "", converter);
    SimplyTypedMap exportMap;
    BaseFixation2().exportTestfall(data, exportMap);
    EXPECT_EQ(exported(exportMap, "export.steuerfall.istTestfall"), c.testfall)
        << c.testmerker;
    EXPECT_EQ(exported(exportMap, "datensatz.testmerker"), c.testmerker);
  }
}

TEST(BaseFixation2Test, OperatingMode) {
  const struct {
    std::optional<std::string> betriebsmodus;
    const char* published;
    int32_t level;
    const char* log;
  } cases[] = {
      {"1", "server", -1, ""},
      {"2", "client", -1, ""},
      {"3", "unbekannt", 4, "Unbekannter Betriebsmodus von kavoprint: 3"},
      {"x", "unbekannt", 4, "Unbekannter Betriebsmodus von kavoprint: 0"},
      {std::nullopt, "client", 3,
       "Betriebsmodus per Variable kavo.betriebsmodus NICHT angegeben - "
       "Annahme: Client - Betrieb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    plugin2::testing::fakeHost().lines.clear();
    FakeFormatState state;
    if (c.betriebsmodus) {
      state.global.setStringVariable("kavo.betriebsmodus", *c.betriebsmodus);
    }
    BaseFixation2().exportOperatingMode(state, state.global);
    EXPECT_EQ(state.global.text("export.kavoprint.betriebsmodus"), c.published);
    if (c.level >= 0) {
      EXPECT_THAT(plugin2::testing::fakeHost().lines,
                  Contains(Pair(c.level, c.log)));
    }
  }
}

TEST(BaseFixation2Test, AuthenticatedTextSplitIntoSentencesForFzd) {
  SimplyTypedMap fixation;
  fixation.setStringVariable("1031_kurz", "Erster Satz. Zweiter Satz. Rest");
  for (const char* typ : {"FZD", ""}) {
    SCOPED_TRACE(typ);
    SimplyTypedMap exportMap;
    exportMap.setStringVariable("export.dokument.typ", typ);
    BaseFixation2().exportBlock103031(true, false, "1031_lang", "1031_kurz",
                                      "1030_lang", "1030_kurz",
                                      "1030_unterschriftlinie", fixation,
                                      exportMap);
    if (std::string(typ) == "FZD") {
      EXPECT_EQ(exported(exportMap, "export.block103031.beschreibung"), "-");
      EXPECT_EQ(exported(exportMap, "export.block103031.beschreibung.1"),
                "Erster Satz.");
      EXPECT_EQ(exported(exportMap, "export.block103031.beschreibung.2"),
                "Zweiter Satz.");
      EXPECT_EQ(exported(exportMap, "export.block103031.beschreibung.3"), "Rest");
    } else {
      EXPECT_EQ(exported(exportMap, "export.block103031.beschreibung"),
                "Erster Satz. Zweiter Satz. Rest");
    }
  }
}

TEST(BaseFixation2Test, VersionsAndPrintModes) {
  BaseFixation2 fixation;
  EXPECT_EQ(fixation.normalizeVersion("38, 3, 8, 0"), "38.3.8");
  EXPECT_EQ(fixation.normalizeVersion("1 0"), "10");
  const struct {
    int32_t mode;
    const char* name;
  } modes[] = {{0, "UNKNOWN"}, {1, "PREVIEW"}, {2, "LIVE"}, {3, "DEBUG"},
               {7, "UNGUELTIG"}};
  for (const auto& m : modes) {
    SimplyTypedMap exportMap;
    fixation.exportDruckmodus(m.mode, exportMap);
    EXPECT_EQ(exported(exportMap, "export.druckmodus"), m.name) << m.mode;
  }
}

}  // namespace
}  // namespace kavo::print2::businesslogic
