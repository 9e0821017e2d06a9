/*
 * Checks the formal error texts at two levels. The lookup tests go through the process-wide maps,
 * which the first lookup with a nonzero number fills from the built-in table, and compare the
 * translated texts word for word. The load tests bypass those maps: they hand small JSON tables
 * straight to parseErrorTexts and expect an exception, so a broken table in one case cannot
 * disturb another. Both parameterized suites take the case name as the test name suffix, so names
 * must be unique within a suite and made of letters and digits.
 */
#include "rules/fieldtypes/formal_error_texts.h"

#include <stdexcept>
#include <string>

#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velkarrules_46_0 {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::Throws;

// Counts the table twice: once in the raw JSON, where nothing is checked or merged, and once after
// parsing. A new entry in the built-in table changes the first count, so the number here has to be
// raised with it.
TEST(FormalErrorTextsTest, BuiltInTableHoldsEveryEntry) {
  const std::string json = buildFormalErrorJson();
  boost::property_tree::ptree root;
  std::istringstream in(json);
  boost::property_tree::read_json(in, root);
  // A JSON array becomes a tree node with one unnamed child per element, so size() is the number
  // of entries.
  EXPECT_EQ(root.get_child("formalErrors").size(), 143u);
  EXPECT_EQ(root.get_child("parameters").size(), 24u);
  // Parsing throws unless there are exactly 86 runtime numbers, so a gap in the built-in table
  // shows up here as an exception before the last count is compared.
  const ErrorTextTables tables = parseErrorTexts(json);
  EXPECT_EQ(tables.runtimeTexts.size(), 86u);
}

struct RuntimeTextCase {
  const char* name;
  int32_t number;
  const char* text;
};

class RuntimeTextTest : public ::testing::TestWithParam<RuntimeTextCase> {};

TEST_P(RuntimeTextTest, TranslatedText) {
  EXPECT_EQ(defaultFehlerLookup().getFehlertext(GetParam().number),
            GetParam().text);
}

// Each expected text is the form after placeholder translation, with the runtime's own names in
// angle brackets still to be filled in by the asker. Number 0 has no table entry and gives an
// empty text. Number 86 shows that a name without a translation passes through: '$Feld$' stays as
// it is. Numbers 8 and 37 differ in how zero is written: a plain 0 stays, while the cent amount
// carries <decimalSeparator> between its digits.
INSTANTIATE_TEST_SUITE_P(
    Runtime, RuntimeTextTest,
    ::testing::Values(
        RuntimeTextCase{"Zero", 0, ""},
        RuntimeTextCase{"EnumerationDefault", 86,
                        "Das Feld '$Feld$' enthält einen ungültigen Wert."},
        RuntimeTextCase{"EmptyValue", 74,
                        "Der Wert des Feldes '$<fieldName>$' darf kein "
                        "Leerstring sein."},
        RuntimeTextCase{"FixedDecimals", 2,
                        "Das Feld '$<fieldName>$' muss vom Format "
                        "'0<decimalSeparator><zeros>' mit genau "
                        "<numberOfDecimalPlaces> Nachkommastellen sein. "
                        "Leerzeichen oder <decimalSeparatorInvalid> sind "
                        "nicht zulässig."},
        RuntimeTextCase{"ZeroValue", 8,
                        "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der "
                        "Wert 0 sowie positive Werte müssen ohne Vorzeichen "
                        "eingetragen werden."},
        RuntimeTextCase{"CentAmount", 37,
                        "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der "
                        "Betrag 0<decimalSeparator>00 sowie positive Beträge "
                        "müssen ohne Vorzeichen eingetragen werden."},
        RuntimeTextCase{"YesNo", 49,
                        "'$<fieldName>$': Unzulässiges Zeichen: Es darf nur "
                        "'<trueValue>' (für Ja) oder '<falseValue>' (für "
                        "Nein) eingetragen werden."},
        RuntimeTextCase{"Indices", 80,
                        "Für das Feld '<fieldPathName>' wurden "
                        "<numberOfIndicesSpecified> Indices spezifiziert, "
                        "aber <numberOfIndicesExpected> Indices erwartet."},
        RuntimeTextCase{"SolitaryIndex", 85,
                        "Sie haben angegeben, dass Sie Angaben für "
                        "'$<fieldName>.Value$' machen möchten, haben aber "
                        "außer der Angabe im Feld '$<fieldName>$' keine "
                        "weiteren Angaben getätigt."}),
    [](const auto& info) { return std::string(info.param.name); });

// 87 is the first number past the end of the table, which covers 1 to 86. The whole message is
// compared, including the line break at its end.
TEST(FormalErrorTextsTest, UnknownRuntimeNumberRaises) {
  EXPECT_THAT([&] { defaultFehlerLookup().getFehlertext(87); },
              ::testing::ThrowsMessage<std::runtime_error>(
                  ::testing::StrEq("Unbekannte fehlerId '87'\n")));
}

TEST(FormalErrorTextsTest, KeyTexts) {
  const DefaultFehlerLookup& lookup = defaultFehlerLookup();
  const std::string steuernummer =
      "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";
  // The same text comes back for 1001 and for the arbitrary id 7, because this key stores one text
  // under -1 that serves every id. Id 0 is answered before that rule applies and still gives an
  // empty text.
  EXPECT_EQ(lookup.getFehlertext("ungueltigeSteuernummer", 1001),
            steuernummer);
  EXPECT_EQ(lookup.getFehlertext("ungueltigeSteuernummer", 7), steuernummer);
  EXPECT_EQ(lookup.getFehlertext("ungueltigeSteuernummer", 0), "");
  EXPECT_THAT(lookup.getFehlertext("ungueltigeIBAN", 604),
              HasSubstr("abweichenden Prüfziffer"));
  EXPECT_THAT(lookup.getFehlertext("testIDNummer", 705),
              StartsWith("Feld '$<fieldName>$' ist eine Test-"));
  // This key has texts for single ids, so 604 is found while its neighbour 605 raises instead of
  // falling back to some other text of the key.
  EXPECT_THAT([&] { lookup.getFehlertext("ungueltigeIBAN", 605); },
              ::testing::ThrowsMessage<std::runtime_error>(::testing::StrEq(
                  "Unbekannte Kombination aus errorKey 'ungueltigeIBAN' und "
                  "fehlerId '605'\n")));
  EXPECT_THAT([&] { lookup.getFehlertext("keinKey", 1); },
              Throws<std::runtime_error>());
}

TEST(FormalErrorTextsTest, UtilLookupDropsLeadingFieldPart) {
  const UtilFehlerLookup lookup;
  // The text loses everything up to the colon and the white space after it, so it starts directly
  // with the sentence.
  EXPECT_EQ(lookup.getFehlertext("ungueltigesEinheitswertAktenzeichen", 1601),
            "Sie haben ein ungültiges Aktenzeichen angegeben.");
  // A text without a colon and a text not starting with "Feld" stay.
  EXPECT_EQ(lookup.getFehlertext("testIDNummer", 705),
            defaultFehlerLookup().getFehlertext("testIDNummer", 705));
  // This text does contain a colon, inside the format hint near its end. It stays whole because
  // the cut also requires the text to begin with "Feld".
  EXPECT_EQ(lookup.getFehlertext("ungueltigesDatumMMJJ", 401),
            "Das Datum im Feld '$<fieldName>$' ist nicht gültig. "
            "(Erforderliches Format: MM.JJ).");
  // The lookup by runtime number is inherited unchanged. It is reachable here through the using
  // declaration in UtilFehlerLookup; without that, the override for key texts would hide it and
  // this call would not compile.
  EXPECT_EQ(lookup.getFehlertext(86), defaultFehlerLookup().getFehlertext(86));
}

// A table of `entries` (JSON objects) plus the runtime numbers 1..86 that
// the loader insists on, except those in `without`.
std::string table(const std::string& entries, int without = 0) {
  std::string json = "{\"formalErrors\":[";
  for (int n = 1; n <= 86; ++n) {
    if (n == without) continue;
    json += "{\"runtimeFormalError\":" + std::to_string(n) +
            ",\"errorKey\":\"\",\"errorText\":\"t\"},";
  }
  json += entries + "]}";
  return json;
}

struct LoadErrorCase {
  const char* name;
  // Held as a string of its own because table() returns a temporary; a pointer into it would
  // dangle once the case list is built.
  std::string json;
  // The start of the reason that follows the common prefix. An empty string checks the prefix
  // alone.
  const char* message;
};

class LoadErrorTest : public ::testing::TestWithParam<LoadErrorCase> {};

TEST_P(LoadErrorTest, RaisesWithPrefix) {
  EXPECT_THAT([&] { parseErrorTexts(GetParam().json); },
              ::testing::ThrowsMessage<std::runtime_error>(
                  StartsWith(std::string("Fehler beim Initialisieren der "
                                         "Fehlertexte: ") +
                             GetParam().message)));
}

// Both entries use the key "k", so putting them in one table makes them collide: id 5 for a single
// id against -1 for all ids.
const char kEntryA[] =
    "{\"feldTypVordefiniertFehlerId\":5,\"errorKey\":\"k\",\"errorText\":\"a\"}";
const char kEntryAllIds[] =
    "{\"feldTypVordefiniertFehlerId\":-1,\"errorKey\":\"k\",\"errorText\":"
    "\"b\"}";

// The clash between id 5 and id -1 is tried in both orders, since either entry may be the one
// already stored when the other arrives. The missing number 40 leaves 85 runtime texts instead of
// 86. Number 90 has no errorText and fails on that member. For broken or empty JSON the wording
// comes from the parser, so only the prefix is compared.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadErrorTest,
    ::testing::Values(
        LoadErrorCase{"DuplicateId",
                      table(std::string(kEntryA) + "," + kEntryA),
                      "Mehrmals verwendete feldTypVordefiniertFehlerId 5"},
        LoadErrorCase{"AllIdsAfterId",
                      table(std::string(kEntryA) + "," + kEntryAllIds),
                      "feldTypVordefiniertFehlerId "
                      "ERRORKEY_VERWENDET_KEINE_FEHLERIDS"},
        LoadErrorCase{"IdAfterAllIds",
                      table(std::string(kEntryAllIds) + "," + kEntryA),
                      "feldTypVordefiniertFehlerId "
                      "ERRORKEY_VERWENDET_KEINE_FEHLERIDS"},
        LoadErrorCase{"DuplicateRuntime",
                      table("{\"runtimeFormalError\":3,\"errorKey\":\"\","
                            "\"errorText\":\"x\"}"),
                      "Mehrmals verwendeter runtimeFormalError 3"},
        LoadErrorCase{"MissingRuntime", table(kEntryA, 40),
                      "Nicht für alle RuntimeFormalErrorEnum"},
        LoadErrorCase{"MissingText",
                      table("{\"runtimeFormalError\":90,\"errorKey\":\"\"}"),
                      "No such node"},
        LoadErrorCase{"IdNotInt",
                      table("{\"feldTypVordefiniertFehlerId\":\"x\","
                              "\"errorKey\":\"k\",\"errorText\":\"a\"}"),
                      "conversion of data"},
        LoadErrorCase{"Syntax", "{\"formalErrors\":[", ""},
        LoadErrorCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkarrules_46_0
