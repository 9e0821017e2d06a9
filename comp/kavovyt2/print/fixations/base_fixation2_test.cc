#include "comp/kavovyt2/print/fixations/base_fixation2.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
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
using ::testing::IsEmpty;
using ::testing::Pair;

using Entries = std::map<std::string, std::string>;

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
    std::optional<std::string> operatingMode;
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
    if (c.operatingMode) {
      state.global.setStringVariable("kavo.betriebsmodus", *c.operatingMode);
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

// A print state whose data-set service has an item per entry of `values`,
// and fixation variables with the telephone and e-mail prefixes.
struct SenderFixture {
  explicit SenderFixture(const Entries& values) {
    for (const auto& [id, value] : values) {
      state.service->items[id] = testing::dataItem(value);
    }
    fixation.setStringVariable("absender.prefix.telefonnr", "Tel. ");
    fixation.setStringVariable("absender.prefix.email", "E-Mail: ");
  }
  FakeFormatState state;
  SimplyTypedMap fixation;
  SimplyTypedMap exportMap;
};

// exportAbsender with the ids "n1", "n2", "n3", "str", "hnr", "hnrz", "plzA",
// "ort", "ortz", "plzB", "pf", "pfPlz", "pfOrt", "plzC", "tel", "mail".
bool exportAbsender(SenderFixture& f, const std::string& emailId = "mail") {
  return BaseFixation2().exportAbsender(
      f.state, f.fixation, f.exportMap, 2, "Absender", "n1", "n2", "n3", "str",
      "hnr", "hnrz", "plzA", "ort", "ortz", "plzB", "pf", "pfPlz", "pfOrt",
      "plzC", "tel", emailId);
}

TEST(BaseFixation2Test, ExportAbsender) {
  const std::string k = "export.absender.2";
  const struct {
    const char* name;
    Entries fields;
    bool answer;
    Entries published;
  } cases[] = {
      {"all of the ordinary address",
       {{"n1", "Anna"}, {"n2", "Berg"}, {"str", "Lindenweg"}, {"hnr", "007"},
        {"hnrz", "a"}, {"plzA", "12345"}, {"ort", "Musterstadt"},
        {"plzB", "99999"}, {"pf", "11"}, {"tel", "0301234"},
        {"mail", "a@b.de"}},
       true,
       {{k + ".ueberschrift", "Absender"}, {k + ".name", "Anna Berg"},
        {k + ".strasseMitHausNr", "Lindenweg 7 a"},
        {k + ".plzort", "12345 Musterstadt"}, {k + ".telefonnr", "Tel. 0301234"},
        {k + ".email", "E-Mail: a@b.de"}}},
      {"third name joins and is trimmed; town suffix beside postcode B",
       {{"n1", "Anna"}, {"n3", "GmbH "}, {"plzB", "54321"}, {"ort", "Dorf"},
        {"ortz", "OT Mitte"}},
       true,
       {{k + ".ueberschrift", "Absender"}, {k + ".name", "Anna  GmbH"},
        {k + ".plzort", "54321 Dorf OT Mitte"}}},
      {"postcode C takes the post-box town before the town",
       {{"n3", "Verein"}, {"plzC", "10115"}, {"ort", "Dorf"}, {"pfOrt", "Stadt"}},
       true,
       {{k + ".ueberschrift", "Absender"}, {k + ".name", "Verein"},
        {k + ".plzort", "10115 Stadt"}}},
      {"post box replaces the street",
       {{"n1", "Anna"}, {"str", "Lindenweg"}, {"pf", "4711"},
        {"pfPlz", "20000"}, {"ort", "Dorf"}},
       true,
       {{k + ".ueberschrift", "Absender"}, {k + ".name", "Anna "},
        {k + ".strasseMitHausNr", "Postfach 4711"},
        {k + ".plzort", "20000 Dorf"}}},
      {"no address: empty town line",
       {{"n1", "Anna"}},
       true,
       {{k + ".ueberschrift", "Absender"}, {k + ".name", "Anna "},
        {k + ".plzort", ""}}},
      {"neither name 1 nor name 3",
       {{"n2", "Berg"}, {"plzA", "12345"}, {"tel", "0301234"}},
       false,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SenderFixture f(c.fields);
    EXPECT_EQ(exportAbsender(f), c.answer);
    EXPECT_EQ(f.exportMap.entries(), c.published);
  }
}

TEST(BaseFixation2Test, ExportAbsenderWithoutEmailIdOrService) {
  SenderFixture f(Entries{{"n1", "Anna"}, {"mail", "a@b.de"}});
  EXPECT_TRUE(exportAbsender(f, ""));
  EXPECT_FALSE(f.exportMap.entries().count("export.absender.2.email"));

  plugin2::testing::fakeHost().lines.clear();
  SenderFixture none(Entries{{"n1", "Anna"}});
  none.state.hasService = false;
  EXPECT_FALSE(exportAbsender(none));
  EXPECT_THAT(none.exportMap.entries(), IsEmpty());
  EXPECT_THAT(plugin2::testing::fakeHost().lines,
              Contains(Pair(4, "Absender kann nicht exportiert werden, da kein "
                               "Zugriff auf Datenfeldservice!")));
}

TEST(BaseFixation2Test, ExportAbsenderAusfuehrlich) {
  const std::string k = "export.absender.1";
  const BaseFixation2::PersonSuffixes person = {"vn", "einzel", "", "mitte",
                                                "nn",  "",      "", "tel",
                                                "mail"};
  const BaseFixation2::AddressSuffixes address = {"str", "hnr", "zus", "",
                                                  "plz", "ort", "",   ""};
  const BaseFixation2::AddressSuffixes lead = {"aStr", "aHnr", "", "",
                                               "aPlz", "aOrt", "aVor", ""};
  const BaseFixation2::AddressSuffixes box = {"", "", "", "", "pPlz", "pOrt",
                                              "", "pf"};
  const Entries person0 = {{"s.vn", "Anna"}, {"s.mitte", "von"},
                           {"s.nn", "Berg"}, {"s.einzel", "Firma"}};
  const auto with = [](Entries base, const Entries& more) {
    base.insert(more.begin(), more.end());
    return base;
  };
  const struct {
    const char* name;
    int32_t kind;
    Entries fields;
    bool answer;
    Entries published;
  } cases[] = {
      {"kind 0, ordinary address, contact",
       0,
       with(person0, {{"s.str", "Ring"}, {"s.hnr", "3"}, {"s.zus", "b"},
                      {"s.plz", "12345"}, {"s.ort", "Stadt"},
                      {"s.aPlz", "99999"}, {"s.tel", "0301"},
                      {"s.mail", "a@b.de"}}),
       true,
       {{k + ".ueberschrift", "Steuerberater"}, {k + ".name", "Anna von Berg"},
        {k + ".strasseMitHausNr", "Ring 3 b"}, {k + ".plzort", "12345 Stadt"},
        {k + ".telefonnr", "Tel. 0301"}, {k + ".email", "E-Mail: a@b.de"}}},
      {"kind 1, address with a leading part",
       1,
       with(person0, {{"s.aStr", "Weg"}, {"s.aPlz", "54321"},
                      {"s.aOrt", "Dorf"}, {"s.aVor", "D"}}),
       true,
       {{k + ".ueberschrift", "Steuerberater"}, {k + ".name", "Berg"},
        {k + ".strasseMitHausNr", "Weg"}, {k + ".plzort", "D 54321 Dorf"}}},
      {"kind 2, post box",
       2,
       with(person0, {{"s.pf", "4711"}, {"s.pPlz", "20000"}}),
       true,
       {{k + ".ueberschrift", "Steuerberater"}, {k + ".name", "Firma"},
        {k + ".strasseMitHausNr", "Postfach 4711"}, {k + ".plzort", "20000"}}},
      {"kind 3 without address",
       3,
       person0,
       true,
       {{k + ".ueberschrift", "Steuerberater"}, {k + ".name", "Berg"},
        {k + ".plzort", ""}}},
      {"kind 2 without its name",
       2,
       {{"s.nn", "Berg"}},
       false,
       {{k + ".ueberschrift", "Steuerberater"}}},
      {"unknown kind",
       4,
       person0,
       false,
       {{k + ".ueberschrift", "Steuerberater"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SenderFixture f(c.fields);
    EXPECT_EQ(BaseFixation2().exportAbsenderAusfuehrlich(
                  f.state, f.fixation, f.exportMap, 1, "Steuerberater", c.kind,
                  "s.", person, address, lead, box),
              c.answer);
    EXPECT_EQ(f.exportMap.entries(), c.published);
  }
}

TEST(BaseFixation2Test, ExportAbsenderEinfach) {
  const std::string k = "export.absender.3";
  const struct {
    const char* name;
    Entries fields;
    Entries published;
  } cases[] = {
      {"all present",
       {{"name", "Anna Berg"}, {"str", "Ring 3"}, {"plz", "12345"},
        {"ort", "Stadt"}, {"tel", "0301"}, {"mail", "a@b.de"}},
       {{k + ".ueberschrift", "Absender"}, {k + ".name", "Anna Berg"},
        {k + ".strasseMitHausNr", "Ring 3"}, {k + ".plzort", "12345 Stadt"},
        {k + ".telefonnr", "Tel. 0301"}, {k + ".email", "E-Mail: a@b.de"}}},
      {"town without postcode, no contact",
       {{"name", "Anna Berg"}, {"ort", "Stadt"}},
       {{k + ".ueberschrift", "Absender"}, {k + ".name", "Anna Berg"},
        {k + ".strasseMitHausNr", ""}, {k + ".plzort", "Stadt"}}},
      {"nothing found",
       {},
       {{k + ".ueberschrift", "Absender"}, {k + ".name", ""},
        {k + ".strasseMitHausNr", ""}, {k + ".plzort", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SenderFixture f(c.fields);
    BaseFixation2().exportAbsenderEinfach(f.state, f.fixation, f.exportMap, 3,
                                          "Absender", "name", "str", "plz",
                                          "ort", "tel", "mail");
    EXPECT_EQ(f.exportMap.entries(), c.published);
  }
}

}  // namespace
}  // namespace kavo::print2::businesslogic
