/*
 * Checks the format for text fields in its four kinds: strings with pattern and length limits,
 * closed enumerations, open enumerations, and enumerations whose values come from a cached table.
 * Parameterised cases run from a StringCase through build to a definition and on through pruefe,
 * whose error key, result and text are compared. The other tests call comparison, conversion,
 * properties and category lookup directly. Table definitions share one cache, built on first use
 * and kept for the rest of the run. A wrong table or column name surfaces at construction, a wrong
 * pattern only when a value is checked.
 */
#include "rules/fieldtypes/format_definition_string.h"

#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rules/fieldtypes/format_test_support.h"
#include "rules/fieldtypes/testing/table_cache_test_support.h"

namespace velkarrules_46_0 {
namespace {

using testing::contextWith;
using testing::pruefe;

// Pattern and both limits are set, so this one record can produce the pattern, the too short and
// the too long error.
constexpr FormatSatzString kName{2, 5, 2, 5, "[A-Z]+", "", false, false};
// The record's own text replaces the standard pattern message. $Feld.Wert$ becomes the value and
// $Feld$ the path between dollar signs, so "abc" gives "Wert abc in $/F$ falsch".
constexpr FormatSatzString kOwnText{
    -1, -1, 1, 10, "[A-Z]+", "Wert $Feld.Wert$ in $Feld$ falsch", false,
    false};
constexpr FormatSatzString kFree{-1, 20, 0, 20, "", "", false, false};
// Limits of zero switch the length check off: 100000 characters pass with this record.
constexpr FormatSatzString kMitUmbruch{0, 0, 0, 0, "", "", true, true};
// The alternation shows that the whole value has to match one branch. Plain anchors, as in ^S|O$,
// would also find a hit in "SO".
constexpr FormatSatzString kChoice{-1, -1, 0, 0, "S|O", "", false, false};
constexpr FormatSatzString kLang{-1, 999, 0, 999, "", "", false, false};

// The order 2, 1, 3 is deliberately not sorted, so that comparison by list position differs from
// comparison by text. The null pointer ends the list.
const char* const kValues[] = {"2", "1", "3", nullptr};
// Entry i belongs to kValues[i], and the same holds for kCategoryValues: "1" at index 1 has the
// text "eins" and the category value "u". A new value needs an entry at the same index in both
// arrays.
const char* const kDisplay[] = {"zwei", "eins", "drei", nullptr};
const char* const kCategories[] = {"Gruppe", nullptr};
const char* const kCategoryValues[] = {"g", "u", "u", nullptr};
const FormatSatzEnumeration kEnumeration{"", kValues, kDisplay, kCategories,
                                         kCategoryValues, "S"};
// The limit of 5 restricts the input, the values do not: "xyz" passes although it is not listed.
const FormatSatzOffeneEnumeration kOpen{5, kValues};

// A table of the table cache: Germany is listed twice, under two currencies.
const char kLaender[] =
    "Land,Land_Display,Land.Kuerzel,Kontinent,Waehrung\n"
    "DE,Deutschland,D,Europa,EUR\n"
    "AT,Oesterreich,A,Europa,EUR\n"
    "CH,Schweiz,CH,Europa,CHF\n"
    "US,\"Vereinigte Staaten, USA\",USA,Amerika,USD\n"
    "DE,Deutschland,D,Europa,DEM\n";

// Each static is built from the one before it, so their order is fixed. The cache is given a raw
// pointer into list, hence list has to stay alive and unchanged as long as the cache is used;
// static storage ensures that. Inside this namespace testing:: means the project's own helpers,
// which is why GoogleTest is written ::testing.
const ITableCache& laenderTableCache() {
  static const std::vector<testing::PackedTable> packed = {
      testing::pack("Laender", kLaender)};
  static const std::vector<CompressedTable> list =
      testing::entries(packed);
  static const CompressedTableCache cache(list.data());
  return cache;
}

const char* const kCategoryColumns[] = {"Kontinent", "Waehrung", nullptr};
// The record names only the value column. The display texts come from the header Land_Display, and
// Waehrung has no such partner column.
const FormatSatzTabellenEnumeration kLand{"", "Laender", "Land",
                                          kCategoryColumns};
// A value column without display column.
const FormatSatzTabellenEnumeration kWaehrung{
    "$Feld.Wert$ ist keine Waehrung in $Feld$", "Laender", "Waehrung",
    nullptr};

// The field in these cases is F, its path is /F, and the dollar signs of the placeholder stay in
// the message.
const char kInvalid[] = "Das Feld '$/F$' enthält einen ungültigen Wert.";
const char kTooLong5[] = "Das Feld '$/F$' darf maximal 5 Zeichen enthalten.";
const char kTooLong20[] = "Das Feld '$/F$' darf maximal 20 Zeichen enthalten.";
const char kLineBreak[] =
    "Das Feld '$/F$' darf keine Zeilenumbrüche enthalten.";

// Selects both the record and the constructor used in build.
enum class Art { kString, kEnumeration, kOpen, kLand, kWaehrung };

// For Art::kString row must not be null, since build dereferences it. The other kinds ignore it
// and pass nullptr.
struct StringCase {
  const char* name;
  Art art;
  const FormatSatzString* row;
  std::string value;
  bool konvertiereEnumerationen;
  const char* key;  // "" accepted
  const char* text;
};

std::unique_ptr<FormatDefinitionString> build(const StringCase& testCase) {
  switch (testCase.art) {
    case Art::kEnumeration:
      return std::make_unique<FormatDefinitionString>(kEnumeration);
    case Art::kOpen:
      return std::make_unique<FormatDefinitionString>(kOpen);
    case Art::kLand:
      return std::make_unique<FormatDefinitionString>(kLand,
                                                      laenderTableCache());
    case Art::kWaehrung:
      return std::make_unique<FormatDefinitionString>(kWaehrung,
                                                      laenderTableCache());
    default:
      return std::make_unique<FormatDefinitionString>(*testCase.row);
  }
}

class StringTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringTest, ChecksPatternValuesLineBreaksAndLengths) {
  const StringCase& testCase = GetParam();
  DarstellungsInformation information;
  if (testCase.konvertiereEnumerationen) {
    // Without this entry the information stays empty, which leaves conversion off.
    information.setWert("KonvertiereEnumerationen", "j");
  }
  // The definition is a temporary that lives until pruefe has returned, so the outcome must not be
  // used to reach back into it.
  const testing::CheckOutcome pruefung =
      pruefe(*build(testCase), testCase.value, contextWith(information));
  EXPECT_EQ(pruefung.key, testCase.key);
  // An expected key stands for result 1 and an empty key for result 0, so the table needs no
  // column for the result.
  EXPECT_EQ(pruefung.ergebnis, std::string(testCase.key).empty() ? 0 : 1);
  EXPECT_EQ(pruefung.text, testCase.text);
}

// Repeats one character count times, so the byte length is a multiple of count: 20 copies of a
// two-byte character make 40 bytes.
std::string zeichen(const char* utf8, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += utf8;
  return text;
}

// The pattern is checked before the length: the empty string is below the minimum of 2 but reports
// the pattern error, while "A" matches and is then too short. Length is not plain bytes: 20
// two-byte characters (40 bytes) fit a limit of 20, and so do 7 copies of U+FFFF (21 bytes).
// Four-byte characters count with all their bytes, so 6 of them make 24 and are too long. A
// carriage return alone already counts as a line break.
INSTANTIATE_TEST_SUITE_P(
    String, StringTest,
    ::testing::Values(
        StringCase{"PatternMatches", Art::kString, &kName, "ABC", false, "",
                   ""},
        StringCase{"PatternFails", Art::kString, &kName, "abc", false,
                   "stringFalschesMuster", kInvalid},
        StringCase{"OwnText", Art::kString, &kOwnText, "abc", false,
                   "stringFalschesMuster", "Wert abc in $/F$ falsch"},
        StringCase{"TooShort", Art::kString, &kName, "A", false,
                   "stringZuKurz",
                   "Das Feld '$/F$' muss mindestens 2 Zeichen enthalten."},
        StringCase{"TooLong", Art::kString, &kName, "ABCDEF", false,
                   "stringZuLang", kTooLong5},
        StringCase{"Empty", Art::kString, &kName, "", false,
                   "stringFalschesMuster", kInvalid},
        StringCase{"Blank", Art::kString, &kName, " ", false,
                   "stringFalschesMuster", kInvalid},
        StringCase{"LeadingBlank", Art::kString, &kName, " AB", false,
                   "stringFalschesMuster", kInvalid},
        StringCase{"InvalidUtf8", Art::kString, &kName, "AB\xC3", false,
                   "stringFalschesMuster", kInvalid},
        StringCase{"AlternativeWhole", Art::kString, &kChoice, "O", false,
                   "", ""},
        StringCase{"AlternativesJoined", Art::kString, &kChoice, "SO", false,
                   "stringFalschesMuster", kInvalid},
        StringCase{"CarriageReturn", Art::kString, &kFree, "a\rb", false,
                   "stringMitNewline", kLineBreak},
        StringCase{"LineFeedAllowed", Art::kString, &kMitUmbruch, "a\nb",
                   false, "", ""},
        StringCase{"TwoByteCharactersCountOnce", Art::kString, &kFree,
                   zeichen("\xC3\xA4", 20), false, "", ""},
        StringCase{"TwoByteCharactersTooMany", Art::kString, &kFree,
                   zeichen("\xC3\xA4", 21), false, "stringZuLang", kTooLong20},
        StringCase{"FourByteCharacterCountsBytes", Art::kString, &kFree,
                   zeichen("\xF0\x9F\x98\x80", 6), false, "stringZuLang",
                   kTooLong20},
        StringCase{"ThreeByteFfffCountsOnce", Art::kString, &kFree,
                   zeichen("\xEF\xBF\xBF", 7), false, "", ""},
        StringCase{"LimitsZeroDisabled", Art::kString, &kMitUmbruch,
                   std::string(100000, 'x'), false, "", ""},
        StringCase{"Chars999", Art::kString, &kLang, std::string(999, 'x'),
                   false, "", ""},
        StringCase{"Chars100000", Art::kString, &kLang,
                   std::string(100000, 'x'), false, "stringZuLang",
                   "Das Feld '$/F$' darf maximal 999 Zeichen enthalten."}),
    [](const auto& info) { return std::string(info.param.name); });

// Conversion swaps what is accepted: with it on, "eins" is valid and the stored value "1" is not;
// with it off, the reverse. Values are not trimmed, so " 1" is unknown.
INSTANTIATE_TEST_SUITE_P(
    Enumeration, StringTest,
    ::testing::Values(
        StringCase{"Value", Art::kEnumeration, nullptr, "1", false, "", ""},
        StringCase{"Unknown", Art::kEnumeration, nullptr, "4", false,
                   "stringFalschesMuster", kInvalid},
        StringCase{"DisplayTextWithoutConversion", Art::kEnumeration, nullptr,
                   "eins", false, "stringFalschesMuster", kInvalid},
        StringCase{"DisplayTextWithConversion", Art::kEnumeration, nullptr,
                   "eins", true, "", ""},
        StringCase{"ValueWithConversion", Art::kEnumeration, nullptr, "1",
                   true, "stringFalschesMuster", kInvalid},
        StringCase{"Empty", Art::kEnumeration, nullptr, "", false,
                   "stringFalschesMuster", kInvalid},
        StringCase{"PaddedValue", Art::kEnumeration, nullptr, " 1", false,
                   "stringFalschesMuster", kInvalid},
        StringCase{"OpenAnyValue", Art::kOpen, nullptr, "xyz", false, "",
                   ""},
        StringCase{"OpenTooLong", Art::kOpen, nullptr, "abcdef", false,
                   "stringZuLang", kTooLong5},
        StringCase{"OpenLineBreak", Art::kOpen, nullptr, "a\nb", false,
                   "stringMitNewline", kLineBreak}),
    [](const auto& info) { return std::string(info.param.name); });

// With conversion on, kLand accepts only the display text, whereas kWaehrung has no display texts
// and still accepts the value "CHF".
INSTANTIATE_TEST_SUITE_P(
    TableEnumeration, StringTest,
    ::testing::Values(
        StringCase{"Value", Art::kLand, nullptr, "CH", false, "", ""},
        StringCase{"ValueOfTwoRows", Art::kLand, nullptr, "DE", false, "",
                   ""},
        StringCase{"Unknown", Art::kLand, nullptr, "FR", false,
                   "stringFalschesMuster", kInvalid},
        StringCase{"CategoryTextIsNoValue", Art::kLand, nullptr, "Europa",
                   false, "stringFalschesMuster", kInvalid},
        StringCase{"DisplayTextWithoutConversion", Art::kLand, nullptr,
                   "Schweiz", false, "stringFalschesMuster", kInvalid},
        StringCase{"DisplayTextWithConversion", Art::kLand, nullptr,
                   "Vereinigte Staaten, USA", true, "", ""},
        StringCase{"ValueWithConversion", Art::kLand, nullptr, "CH", true,
                   "stringFalschesMuster", kInvalid},
        StringCase{"WithoutDisplayColumnValue", Art::kWaehrung, nullptr,
                   "CHF", true, "", ""},
        StringCase{"WithoutDisplayColumnOwnText", Art::kWaehrung, nullptr,
                   "CH", false, "stringFalschesMuster",
                   "CH ist keine Waehrung in $/F$"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StringFormatTest, InvalidPatternRaisesFromValidate) {
  const FormatSatzString row{-1, -1, 0, 0, "(", "", false, false};
  // Construction has to succeed here, because it is outside the lambda; the broken pattern may
  // raise only once pruefe runs.
  const FormatDefinitionString format(row);
  EXPECT_THAT([&] { pruefe(format, "x", contextWith()); },
              ::testing::ThrowsMessage<std::runtime_error>(
                  ::testing::StrEq("Pattern ( nicht valide")));
}

TEST(StringFormatTest, ComparesByListPositionOrCaseInsensitively) {
  const FormatDefinitionString enumeration(kEnumeration);
  EXPECT_EQ(enumeration.vergleiche("3", "1"), 1);
  // "2" stands at index 0 and "1" at index 1, so "2" orders first, against the order of the texts.
  EXPECT_EQ(enumeration.vergleiche("2", "1"), -1);
  EXPECT_EQ(enumeration.vergleiche("x", "3"), 1);  // unknown orders last
  // Two unlisted values tie, even though their texts differ.
  EXPECT_EQ(enumeration.vergleiche("x", "y"), 0);
  const FormatDefinitionString freeText(kFree);
  EXPECT_EQ(freeText.vergleiche("abc", "ABC"), 0);
  EXPECT_EQ(freeText.vergleiche("ab", "abc"), -1);
  EXPECT_EQ(freeText.vergleiche("b", "A"), 1);
  // Proposed values do not order.
  EXPECT_EQ(FormatDefinitionString(kOpen).vergleiche("2", "1"), 1);
}

TEST(StringFormatTest, ConvertsEnumerationsOnlyWhenSwitchedOn) {
  const FormatDefinitionString enumeration(kEnumeration);
  DarstellungsInformation an;
  an.setWert("KonvertiereEnumerationen", "j");
  DarstellungsInformation large;
  // The switch is case-sensitive: "J" does not turn conversion on.
  large.setWert("KonvertiereEnumerationen", "J");
  // The third argument gives the direction: true turns the value into its display text, false
  // turns the text back into the value.
  EXPECT_EQ(enumeration.konvertiere("1", contextWith(an), true, nullptr),
            "eins");
  EXPECT_EQ(enumeration.konvertiere("drei", contextWith(an), false, nullptr),
            "3");
  EXPECT_EQ(enumeration.konvertiere("1", contextWith(large), true, nullptr),
            "1");
  // A value without a display text comes back unchanged rather than empty.
  EXPECT_EQ(enumeration.konvertiere("9", contextWith(an), true, nullptr), "9");
}

TEST(StringFormatTest, MetaPropertiesAndCategories) {
  const FormatDefinitionString enumeration(kEnumeration);
  // any_cast throws unless the type matches exactly, so these checks also fix the type of each
  // property. An empty any means the format has no such property.
  EXPECT_EQ(boost::any_cast<std::string>(enumeration.getWert("Feldtyp")),
            "Enumeration");
  EXPECT_EQ(boost::any_cast<std::vector<std::string>>(
                enumeration.getWert("EnumerationWerte")),
            (std::vector<std::string>{"2", "1", "3"}));
  EXPECT_EQ(boost::any_cast<std::string>(enumeration.getWert("SValue")), "S");
  // An enumeration reports an empty error text as an empty string, whereas a string format such as
  // kName reports no property at all.
  EXPECT_EQ(boost::any_cast<std::string>(enumeration.getWert("Fehlertext")),
            "");
  EXPECT_TRUE(enumeration.getWert("Zeilenumbruch").empty());
  EXPECT_EQ(enumeration.getSpaltenwert("1", "Gruppe"), "u");
  EXPECT_EQ(enumeration.getSpaltenwert("1", "Farbe"), "");
  EXPECT_EQ(enumeration.getFehlertext(),
            "Das Feld '$Feld$' enthält einen ungültigen Wert.");

  const FormatDefinitionString name(kName);
  EXPECT_EQ(boost::any_cast<std::string>(name.getWert("Muster")), "[A-Z]+");
  EXPECT_TRUE(name.getWert("Fehlertext").empty());
  EXPECT_TRUE(name.getWert("SValue").empty());
  EXPECT_EQ(boost::any_cast<int32_t>(name.getWert("MinLaenge")), 2);
  // The record holds -1 and 0 as minimum, yet the property gives 1.
  EXPECT_EQ(boost::any_cast<int32_t>(
                FormatDefinitionString(kFree).getWert("MinLaenge")),
            1);
  EXPECT_EQ(name.getMaxLaenge(), 5);
  EXPECT_TRUE(FormatDefinitionString(kMitUmbruch).isNoValueValidation());
  EXPECT_EQ(boost::any_cast<int32_t>(
                FormatDefinitionString(kOpen).getWert("MaxLaenge")),
            5);
}

TEST(TableEnumerationTest, TakesValuesDisplayTextsAndGroupsFromItsTable) {
  const FormatDefinitionString land(kLand, laenderTableCache());
  EXPECT_EQ(boost::any_cast<std::string>(land.getWert("Feldtyp")),
            "Enumeration");
  EXPECT_EQ(land.getTyp(), kTypString);
  // The table has five rows but DE occurs twice, leaving four values in the order of their first
  // row.
  EXPECT_EQ(boost::any_cast<std::vector<std::string>>(
                land.getWert("EnumerationWerte")),
            (std::vector<std::string>{"DE", "AT", "CH", "US"}));
  EXPECT_EQ(boost::any_cast<std::vector<std::string>>(
                land.getWert("EnumerationOberflaechenwerte")),
            (std::vector<std::string>{"Deutschland", "Oesterreich", "Schweiz",
                                      "Vereinigte Staaten, USA"}));
  EXPECT_EQ(boost::any_cast<int32_t>(land.getWert("MinLaenge")), 1);
  EXPECT_EQ(boost::any_cast<int32_t>(land.getWert("MaxLaenge")), -1);
  // The getter returns -1 while the property of the same name gives 1.
  EXPECT_EQ(land.getMinLaenge(), -1);
  EXPECT_TRUE(land.getWert("Zeilenumbruch").empty());
  EXPECT_EQ(land.getFehlertext(),
            "Das Feld '$Feld$' enthält einen ungültigen Wert.");

  // A category lookup returns sorted values, not table order, where DE precedes AT. DE appears
  // under EUR and under DEM because both of its rows count.
  EXPECT_THAT(land.getWerteFuerKategorien({"Europa", "EUR"}),
              ::testing::ElementsAre("AT", "DE"));
  EXPECT_THAT(land.getWerteFuerKategorien({"Europa", "DEM"}),
              ::testing::ElementsAre("DE"));
  EXPECT_THAT(land.getWerteFuerKategorien({"Amerika", "USD"}),
              ::testing::ElementsAre("US"));
  // The lookup needs one value per category column, in the order of kCategoryColumns; a shorter or
  // swapped list finds nothing.
  EXPECT_TRUE(land.getWerteFuerKategorien({"Europa"}).empty());
  EXPECT_TRUE(land.getWerteFuerKategorien({"EUR", "Europa"}).empty());

  // The column is Land.Kuerzel in the header and is asked for without the prefix. Kontinent has no
  // such prefix, and asking for it below gives an empty string.
  EXPECT_EQ(land.getSpaltenwert("US", "Kuerzel"), "USA");
  EXPECT_EQ(land.getSpaltenwert("FR", "Kuerzel"), "");
  EXPECT_EQ(land.getSpaltenwert("DE", "Kontinent"), "");

  DarstellungsInformation an;
  an.setWert("KonvertiereEnumerationen", "j");
  EXPECT_EQ(land.konvertiere("AT", contextWith(an), true, nullptr),
            "Oesterreich");
  EXPECT_EQ(land.konvertiere("Schweiz", contextWith(an), false, nullptr),
            "CH");
  EXPECT_EQ(land.konvertiere("AT", contextWith(), true, nullptr), "AT");
  // Table order, not the order of the texts.
  EXPECT_EQ(land.vergleiche("DE", "AT"), -1);
  // FR is not in the table and orders behind US, the last value.
  EXPECT_EQ(land.vergleiche("FR", "US"), 1);

  // Without display and category columns: no display texts, one group.
  const FormatDefinitionString waehrung(kWaehrung, laenderTableCache());
  EXPECT_TRUE(waehrung.getWert("EnumerationOberflaechenwerte").empty());
  EXPECT_EQ(waehrung.konvertiere("EUR", contextWith(an), true, nullptr),
            "EUR");
  EXPECT_THAT(waehrung.getWerteFuerKategorien({}),
              ::testing::ElementsAre("CHF", "DEM", "EUR", "USD"));
  // Enumerations from a record group no rows.
  EXPECT_TRUE(FormatDefinitionString(kEnumeration)
                  .getWerteFuerKategorien({"g"})
                  .empty());
}

TEST(TableEnumerationTest, UnknownTableOrColumnIsRaised) {
  // The first column exists and the second does not, so checking only the first entry would miss
  // the error.
  const char* const kUnbekannt[] = {"Kontinent", "Zone", nullptr};
  const struct {
    const char* name;
    FormatSatzTabellenEnumeration row;
    const char* message;
  } cases[] = {
      {"Table", {"", "Staaten", "Land", nullptr}, "Staaten"},
      {"ValueColumn", {"", "Laender", "Staat", nullptr}, "Spalte Staat"},
      {"CategoryColumn", {"", "Laender", "Land", kUnbekannt}, "Spalte Zone"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // The constructor itself has to throw, as no value is checked here.
    EXPECT_THAT(
        [&] { FormatDefinitionString(testCase.row, laenderTableCache()); },
        ::testing::ThrowsMessage<std::runtime_error>(
            ::testing::HasSubstr(testCase.message)));
  }
}

}  // namespace
}  // namespace velkarrules_46_0
