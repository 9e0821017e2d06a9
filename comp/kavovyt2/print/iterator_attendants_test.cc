/*
 * Checks the iterator attendants by calling their callbacks directly, in the order a walk over a
 * block would, and reading back what they leave in the local and global variable stores. Log
 * output is checked too, as pairs of level and text recorded by the fake host. That record is
 * shared by the tests, so those that look at it clear it first. Fields, stores and the data-set
 * service are fakes built anew in each test, while the block instance is one constant.
 */
#include "comp/kavovyt2/print/iterator_attendants.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "comp/kavovyt2/print/testing/print_test_support.h"
#include "platform/api/testing/host_fakes.h"

namespace kavo::print2 {
namespace {

using testing::FakeDataField;
using testing::FakeFormatState;
using testing::FakeInstance;
using ::testing::Contains;
using ::testing::Pair;

// The text given here comes back as "vordruck.name" in the context number test.
const FakeInstance kBlock("34a_EM");

// With no Sachbereich set, "feld.sbkey" still gets the text "99", while "feld.sb" and "feld.kz"
// stay undefined rather than empty. Both gaps are logged at level 1 and do not stop the value from
// being published.
TEST(BasicIteratorAttendantTest, FieldWithoutKennzahlAndSachbereich) {
  plugin2::testing::fakeHost().lines.clear();
  FakeFormatState state;
  FakeDataField field;
  field.wert = "abc";
  ErklIteratorAttendant attendant;
  attendant.onFieldStart(state, kBlock, field);
  EXPECT_EQ(state.local.text("feld.sbkey"), "99");
  EXPECT_EQ(state.local.text("feld.wert"), "abc");
  EXPECT_FALSE(state.local.isDefined("feld.kz"));
  EXPECT_FALSE(state.local.isDefined("feld.sb"));
  const auto& lines = plugin2::testing::fakeHost().lines;
  EXPECT_THAT(lines, Contains(Pair(1, "Kein Sachbereich fuer Feld mit ID=" +
                                          field.feldkennung + " gesetzt")));
  EXPECT_THAT(lines, Contains(Pair(1, "Keine Kennzahl fuer Feld mit ID=" +
                                          field.feldkennung + " gesetzt")));
}

// The format "Zahl" groups thousands, so "50000" becomes "50.000" in both the value and the
// Kennzahl value.
TEST(BasicIteratorAttendantTest, FieldWithKennzahlGetsFormattedCells) {
  FakeFormatState state;
  FakeDataField field;
  field.wert = "50000";
  field.feldformat = "Zahl";
  field.kennzahl = "20";
  field.sachbereich = "1";
  ErklIteratorAttendant attendant;
  attendant.onFieldStart(state, kBlock, field);
  EXPECT_EQ(state.local.text("feld.wert"), "50.000");
  EXPECT_EQ(state.local.text("feld.kz"), "20");
  EXPECT_EQ(state.local.text("feld.kzwert"), "50.000");
  EXPECT_EQ(state.local.text("feld.sb"), "1");
  attendant.onFieldEnd(state, kBlock, field);
  EXPECT_EQ(state.global.text(getContext_KEY_LETZTER_SB()), "1");
  // A field without Sachbereich must leave the global entry alone, so the "1" of the previous
  // field is still there afterwards.
  FakeDataField withoutSb;
  attendant.onFieldEnd(state, kBlock, withoutSb);
  EXPECT_EQ(state.global.text(getContext_KEY_LETZTER_SB()), "1");
}

// Runs once with the global layout variable set to "2", which must win, and once without it, when
// the default "5" applies.
TEST(BasicIteratorAttendantTest, OnlyTheFirstFieldOfABlockGetsTheSpacing) {
  for (const bool templateDefinesIt : {true, false}) {
    SCOPED_TRACE(templateDefinesIt ? "set by the template" : "default");
    FakeFormatState state;
    if (templateDefinesIt) {
      state.global.setStringVariable(
          "layout.pdf.zeilenabstand.erstesFeldImBlock", "2");
    }
    BasicIteratorAttendant attendant;
    attendant.onBlockStart(state, kBlock);
    FakeDataField field;
    attendant.onFieldStart(state, kBlock, field);
    EXPECT_EQ(state.local.text("haru.platzDavor"), templateDefinesIt ? "2" : "5");
    // Blanked so that the next check can tell whether the second field writes the spacing again;
    // otherwise the first field's value would still be there.
    state.local.setStringVariable("haru.platzDavor", "");
    attendant.onFieldStart(state, kBlock, field);
    EXPECT_EQ(state.local.text("haru.platzDavor"), "");
    // Starting an MZI group asks for the spacing again, even within the same block. The number is
    // published as given, negative sign included.
    attendant.onMziStart(state, kBlock, -3);
    EXPECT_EQ(state.local.text("mzibereich.aktuellerMZI"), "-3");
    attendant.onFieldStart(state, kBlock, field);
    EXPECT_NE(state.local.text("haru.platzDavor"), "");
  }
}

TEST(BasicIteratorAttendantTest, ContextNumbersAndVordruckName) {
  FakeFormatState state;
  BasicIteratorAttendant attendant;
  attendant.onVordruckStart(state, kBlock, 2);
  attendant.onUntersachbereichStart(state, kBlock, 1);
  EXPECT_EQ(state.local.text("vordrucknr"), "2");
  EXPECT_EQ(state.local.text("vordruck.name"), "34a_EM");
  EXPECT_EQ(state.local.text("untersachbereich.aktuellerUSB"), "1");
  // Without a local scope onBlockStart must return after logging at level 4, without throwing. The
  // log is cleared so that the line found comes from this call.
  state.hasLocal = false;
  plugin2::testing::fakeHost().lines.clear();
  attendant.onBlockStart(state, kBlock);
  EXPECT_THAT(plugin2::testing::fakeHost().lines,
              Contains(Pair(4, "Kein lokaler Gueltigkeitsbereich fuer Variablen "
                               "verfuegbar - Abbruch")));
}

// An unknown legal-form key and a key that is no number, "x", give the same fallback text.
// Religion texts also depend on the year: "06" is known for 2011 but not for 2012, and "24" is
// unknown for 2005, known for 2006 and spelled with a capital letter for 2012.
TEST(BasicIteratorAttendantTest, RechtsformAndReligionTexts) {
  FakeFormatState state;
  BasicIteratorAttendant attendant;
  FakeDataField field;
  const struct {
    const char* wert;
    const char* text;
  } legalForms[] = {
      {"11", "Hausgewerbetreibende oder gleichgestellte Person nach dem "
             "Heimarbeitergesetz"},
      {"17", "Schlüssel unbekannt"},
      {"x", "Schlüssel unbekannt"},
  };
  for (const auto& c : legalForms) {
    field.wert = c.wert;
    EXPECT_EQ(attendant.getRechtsformText(field), c.text) << c.wert;
  }
  const struct {
    const char* key;
    int32_t year;
    const char* text;
  } religions[] = {
      {"06", 2011, "evangelisch-uniert"},
      {"06", 2012, "Schlüssel unbekannt"},
      {"24", 2005, "Schlüssel unbekannt"},
      {"24", 2006, "jüdische Gemeinde Hamburg"},
      {"24", 2012, "Jüdische Gemeinde Hamburg"},
      {"10", 2012, "Freie Gemeinde"},
      {"10", 2011, "Freie Gemeinde"},
  };
  // Key "10" takes its text from this data item, although the field itself ends in 0100402.
  state.service->items["0100422"] = testing::dataItem("Freie Gemeinde");
  field.feldkennung = "/34a_EM/Religion/0100402";
  for (const auto& c : religions) {
    field.wert = c.key;
    EXPECT_EQ(attendant.getReligionText(state, field, c.year), c.text)
        << c.key << " " << c.year;
  }
  // With the service present but the item gone, key "10" falls back to a fixed text for 2011.
  state.service->items.clear();
  field.wert = "10";
  EXPECT_EQ(attendant.getReligionText(state, field, 2011), "sonstige");
}

// The configured word is matched without regard to case, and other or empty text gives
// pass-through. The null case leaves the variable unset, which differs from setting it to "".
TEST(PropertyPublisherAttendantTest, ExportMode) {
  const struct {
    const char* configured;
    int32_t mode;
  } cases[] = {{"mapping", 2}, {"MAPPING", 2}, {"DURCHREICHEN", 1}, {"", 1},
               {nullptr, 1}};
  for (const auto& c : cases) {
    PropertyPublisherAttendant attendant;
    if (c.configured != nullptr) attendant.setConfigVariable("exportModus", c.configured);
    FakeFormatState state;
    attendant.onStart(state, kBlock);
    EXPECT_EQ(attendant.getExportMode(), c.mode)
        << (c.configured == nullptr ? "none" : c.configured);
  }
}

// Text, signed and unsigned values all arrive as text. The name "Index.3" keeps its number in
// "feld.index.3", while a property without a mapped name is logged and not published.
TEST(PropertyPublisherAttendantTest, PublishesMappedPropertiesByType) {
  plugin2::testing::fakeHost().lines.clear();
  PropertyPublisherAttendant attendant;
  // Set directly because onStart, which takes the mode from the configuration, is not called here.
  attendant.setExportMode(PropertyPublisherAttendant::kMapping);
  FakeFormatState state;
  FakeDataField field;
  field.eigenschaften.emplace("x");
  field.eigenschaften->addProperty("Wert", PropertyValue(std::string("7")));
  field.eigenschaften->addProperty("Mzi", PropertyValue(int32_t{2}));
  field.eigenschaften->addProperty("Index.3", PropertyValue(uint32_t{4}));
  field.eigenschaften->addProperty("Unbekannt", PropertyValue(std::string("u")));
  attendant.onFieldStart(state, kBlock, field);
  EXPECT_EQ(state.local.text("feld.wert"), "7");
  EXPECT_EQ(state.local.text("feld.mzi"), "2");
  EXPECT_EQ(state.local.text("feld.index.3"), "4");
  EXPECT_FALSE(state.local.isDefined("Unbekannt"));
  EXPECT_THAT(plugin2::testing::fakeHost().lines,
              Contains(Pair(4, "Fehlende Information, worunter die Property "
                               "[Unbekannt] veroeffentlicht werden soll - wird "
                               "ignoriert")));
}

// A field that carries no property set must leave the local store without a single variable of its
// own.
TEST(PropertyPublisherAttendantTest, FieldWithoutPropertiesIsSkipped) {
  PropertyPublisherAttendant attendant;
  FakeFormatState state;
  testing::PlainDataField field;
  attendant.onFieldStart(state, kBlock, field);
  EXPECT_TRUE(state.local.own().empty());
}

}  // namespace
}  // namespace kavo::print2
