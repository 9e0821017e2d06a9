// The factory, the reporting shared by all formats, and the small formats
// (yes, yes/no, predefined).
#include "rules/fieldtypes/format_definition.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/fieldtypes/formal_error_report.h"
#include "rules/fieldtypes/format_definition_ja.h"
#include "rules/fieldtypes/format_definition_string.h"
#include "rules/fieldtypes/format_definition_vordefiniert.h"
#include "rules/fieldtypes/format_test_support.h"
#include "rules/fieldtypes/table_cache.h"
#include "rules/fieldtypes/testing/table_cache_test_support.h"

namespace velkarrules_46_0 {
namespace {

using testing::contextWith;
using testing::pruefe;

// The factory receives these records as untyped pointers, so each one has to be paired with the
// code for its own struct.
constexpr FormatSatzZahl kZahl{false, true, false, 12, 0, -1, -1, 1,
                               -1, 13, 1, "", ""};
constexpr FormatSatzString kString{1, 5, 1, 5, "", "", false, false};
constexpr FormatSatzDatum kDatum{"dd.MM.yyyy", false, 0};
constexpr FormatSatzDatumBereich kBereich{"dd.MM.yyyy", false, "-", 0};
constexpr FormatSatzJa kJa{"1"};
constexpr FormatSatzJaNein kJaNein{"1", "2"};
constexpr FormatSatzVordefiniert kIdNr{11, 11, "IDNr"};
const char* const kValues[] = {"a", nullptr};
const FormatSatzEnumeration kEnumeration{"", kValues, nullptr, nullptr,
                                         nullptr, ""};
const FormatSatzOffeneEnumeration kOpen{3, kValues};

// Since row is a void pointer, the compiler cannot check that it fits code. A wrong pairing would
// make the factory read the record as a different struct.
struct FactoryCase {
  const char* name;
  int32_t code;
  const void* row;
  int32_t typ;
  const char* feldtyp;
};

class FactoryTest : public ::testing::TestWithParam<FactoryCase> {};

TEST_P(FactoryTest, BuildsClassOfCode) {
  const FactoryCase& testCase = GetParam();
  // No cache source is passed, as codes 0 to 8 build their definition from the record alone.
  const auto format =
      createFormatDefinition(testCase.code, testCase.row, nullptr);
  // ASSERT_NE ends the test on null, before the lines below dereference the pointer.
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->getTyp(), testCase.typ);
  EXPECT_EQ(boost::any_cast<std::string>(format->getWert("Feldtyp")),
            testCase.feldtyp);
  EXPECT_TRUE(format->getWert("KeinSchluessel").empty());
}

// Codes 7 and 8 share kTypString with code 1, so only Feldtyp tells these three apart. For the
// predefined type, Feldtyp is the name held in the record, here IDNr. Code 9 has its own test
// because it needs a table cache.
INSTANTIATE_TEST_SUITE_P(
    Codes, FactoryTest,
    ::testing::Values(
        FactoryCase{"Zahl", 0, &kZahl, kTypZahl, "GeldBetragOhneCent"},
        FactoryCase{"String", 1, &kString, kTypString, "String"},
        FactoryCase{"Datum", 2, &kDatum, kTypDatum, "Datum"},
        FactoryCase{"DatumBereich", 3, &kBereich, kTypDatumBereich,
                   "DatumBereich"},
        FactoryCase{"Ja", 4, &kJa, kTypJa, "Ja"},
        FactoryCase{"JaNein", 5, &kJaNein, kTypJaNein, "JaNein"},
        FactoryCase{"Vordefiniert", 6, &kIdNr, kTypVordefiniert, "IDNr"},
        FactoryCase{"Enumeration", 7, &kEnumeration, kTypString, "Enumeration"},
        FactoryCase{"OffeneEnumeration", 8, &kOpen, kTypString,
                   "NichtAbgeschlosseneEnumeration"}),
    [](const auto& info) { return std::string(info.param.name); });

// TEST does not use the FactoryTest fixture, and the parameterised cases run under the suite name
// Codes/FactoryTest, so the shared name causes no clash. An unknown code or a null record yields a
// null pointer here, not an exception.
TEST(FactoryTest, UnknownCodeOrRecordGivesNoDefinition) {
  EXPECT_EQ(createFormatDefinition(10, &kZahl, nullptr), nullptr);
  EXPECT_EQ(createFormatDefinition(-1, &kZahl, nullptr), nullptr);
  EXPECT_EQ(createFormatDefinition(1, nullptr, nullptr), nullptr);
}

// A meta model as the factory sees it, with or without a table cache.
class TestTableCacheSource : public TableCacheSource {
 public:
  // The cache is borrowed; it has to outlive this object. Null stands for a model without a cache.
  explicit TestTableCacheSource(ITableCache* cache) : cache_(cache) {}
  ITableCache* getTableCache() const override {
    // Throws instead of returning null, so a caller gets either a usable cache or the error with
    // kKeinTableCache.
    if (cache_ == nullptr) throw std::runtime_error(kKeinTableCache);
    return cache_;
  }

 private:
  ITableCache* cache_;
};

TEST(FactoryTest, TableEnumerationTakesItsTableFromTheModelsCache) {
  // packed, list and cache build on one another and must stay in this order and in scope while the
  // definition is used. The cache gets a raw pointer into list.
  const std::vector<testing::PackedTable> packed = {
      testing::pack("T", "W,K\na,1\nb,2\n")};
  const std::vector<CompressedTable> list = testing::entries(packed);
  CompressedTableCache cache(list.data());
  const char* const categories[] = {"K", nullptr};
  const FormatSatzTabellenEnumeration row{"", "T", "W", categories};
  const TestTableCacheSource withCache(&cache);
  const auto format = createFormatDefinition(9, &row, &withCache);
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->getTyp(), kTypString);
  EXPECT_EQ(boost::any_cast<std::string>(format->getWert("Feldtyp")),
            "Enumeration");
  // The category lookup is called on the concrete class. A cast to a reference throws
  // std::bad_cast if the factory built another class, which fails the test. The row b,2 has
  // category value "2", so only "b" is found.
  EXPECT_THAT(dynamic_cast<const FormatDefinitionString&>(*format)
                  .getWerteFuerKategorien({"2"}),
              ::testing::ElementsAre("b"));
  // With a cache available, a null record gives a null pointer, as with the other codes.
  EXPECT_EQ(createFormatDefinition(9, nullptr, &withCache), nullptr);

  // Without a cache the model's error comes first, even for a null record.
  const TestTableCacheSource withoutCache(nullptr);
  // The casts give both list elements the same type; without them the loop could not deduce one
  // from an object's address and nullptr.
  for (const TableCacheSource* app :
       {static_cast<const TableCacheSource*>(&withoutCache),
        static_cast<const TableCacheSource*>(nullptr)}) {
    SCOPED_TRACE(app == nullptr ? "no model" : "model without cache");
    // Both records and both sources make four combinations with the same error. The null record
    // does not lead to a null pointer here because the cache is fetched before the record is
    // looked at.
    for (const void* record : {static_cast<const void*>(&row),
                               static_cast<const void*>(nullptr)}) {
      EXPECT_THAT([&] { createFormatDefinition(9, record, app); },
                  ::testing::ThrowsMessage<std::runtime_error>(
                      ::testing::StrEq(kKeinTableCache)));
    }
  }
}

TEST(MessageTest, ReportsUnderFormalCheckWithOneReferencedInstance) {
  const FormatDefinitionString format(kString);
  const testing::TestIdentifier identifier("F");
  testing::TestDaten daten;
  testing::TestErgebnis ergebnis;
  const DarstellungsKontext darstellung = contextWith();
  // The literal turns into a temporary string, which the context keeps for itself. With 7
  // characters it exceeds the record's limit of 5.
  const FeldPruefKontext kontext("zu lang", &identifier, &ergebnis, false,
                                 &darstellung, nullptr, nullptr, &daten);
  EXPECT_EQ(format.validate(kontext, nullptr), 1);
  // Stops the test if nothing was reported, since the next line reads element 0.
  ASSERT_EQ(ergebnis.meldungen.size(), 1u);
  const testing::Meldung& message = ergebnis.meldungen[0];
  EXPECT_EQ(message.regel, "formalePruefung");
  EXPECT_EQ(message.fehlerId, "stringZuLang");
  EXPECT_EQ(message.feld, "F");
  EXPECT_EQ(message.kategorie, 1);
  EXPECT_EQ(message.referenziert, 1u);
}

TEST(MessageTest, CheckOnlyReportsNothingButKeepsResult) {
  const FormatDefinitionString format(kString);
  const testing::TestIdentifier identifier("F");
  testing::TestErgebnis ergebnis;
  // With the check-only flag set, the display context and the data may be null, even though the
  // value fails and an error would otherwise be reported.
  const FeldPruefKontext kontext("zu lang", &identifier, &ergebnis, true,
                                 nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(format.validate(kontext, nullptr), 1);
  EXPECT_TRUE(ergebnis.meldungen.empty());
  // The result depends on the error key: testIDNummer gives 2, the other key used here gives 1. It
  // is returned whether or not a message is stored.
  EXPECT_EQ(trageFormalenFehlerEin(&ergebnis, "testIDNummer", &identifier,
                                   "t", true),
            2);
  // A null result object is accepted even with the check-only flag off; the return value stays the
  // same.
  EXPECT_EQ(trageFormalenFehlerEin(nullptr, "x", nullptr, "t", false), 1);
  EXPECT_TRUE(ergebnis.meldungen.empty());
}

TEST(MessageTest, ReplacesFieldPlaceholders) {
  const testing::TestIdentifier identifier("AbsName");
  testing::TestDaten daten;
  const FeldPruefKontext kontext("Wert", &identifier, nullptr, false, nullptr,
                                 nullptr, nullptr, &daten);
  // Each occurrence of $Feld$ is replaced and the path keeps its dollar signs, whereas $Feld.Wert$
  // becomes the bare value.
  EXPECT_EQ(ersetzeFeldPlatzhalter("$Feld$ hat $Feld.Wert$, $Feld$", kontext),
            "$/AbsName$ hat Wert, $/AbsName$");
  // <fieldName> is replaced by the bare path, so dollar signs appear only where the template
  // already has them.
  EXPECT_EQ(ersetzeFeldName("'$<fieldName>$' <fieldName>", kontext),
            "'$/AbsName$' /AbsName");
  const FeldPruefKontext withoutData("Wert", &identifier, nullptr, false,
                                     nullptr, nullptr, nullptr, nullptr);
  // Without data no path can be formed, and the result is empty even though the identifier is set.
  EXPECT_EQ(getFeldPfad(withoutData), "");
}

// The parameters go in first and the field's path last, so that a path is
// never read as a placeholder.
TEST(MessageTest, AssemblesParametersThenFieldName) {
  // The field is named like a parameter to make the order visible. "<fieldName>: <minLength>"
  // first becomes "<fieldName>: 3" and then "/<minLength>: 3"; the other way round it would end as
  // "/3: 3".
  const testing::TestIdentifier identifier("<minLength>");
  testing::TestDaten daten;
  testing::TestErgebnis ergebnis;
  const FeldPruefKontext kontext("x", &identifier, &ergebnis, false, nullptr,
                                 nullptr, nullptr, &daten);
  EXPECT_EQ(meldeFormatFehler("k", "<fieldName>: <minLength>", kontext,
                              {{"<minLength>", "3"}}),
            1);
  ASSERT_EQ(ergebnis.meldungen.size(), 1u);
  EXPECT_EQ(ergebnis.meldungen[0].text, "/<minLength>: 3");
}

// Strings and predefined types check lengths with the same texts.
TEST(MessageTest, LengthErrorsOfStringsAndPredefinedTypesAgree) {
  const DarstellungsKontext darstellung = testing::contextWith();
  // The record is a temporary that is gone after this statement, so the definition must not keep a
  // reference to it. Its pattern and text are null here instead of empty, and no pattern check
  // gets in the way of the length check.
  const FormatDefinitionString string(
      FormatSatzString{10, 11, 10, 11, nullptr, nullptr, false, false});
  const FormatDefinitionVordefiniert email(
      FormatSatzVordefiniert{10, 11, "EMail"});
  // The first value has 6 characters and falls below the minimum of 10, the second has 15 and
  // exceeds the maximum of 11.
  for (const char* wert : {"a@b.de", "abcdef@ghijk.de"}) {
    const testing::CheckOutcome withString =
        testing::pruefe(string, wert, darstellung);
    const testing::CheckOutcome withEmail =
        testing::pruefe(email, wert, darstellung);
    EXPECT_EQ(withString.ergebnis, 1) << wert;
    EXPECT_EQ(withString.key, withEmail.key) << wert;
    EXPECT_EQ(withString.text, withEmail.text) << wert;
    // Equal texts alone would also pass if both formats left the field name unreplaced.
    EXPECT_THAT(withString.text, ::testing::HasSubstr("/F")) << wert;
  }
}

TEST(ContextTest, KeepsTemporaryValueAndRefersToLvalue) {
  std::string wert = "vorher";
  // An lvalue is not copied: the context refers to wert, sees its later change and must not
  // outlive it.
  const FeldPruefKontext reference(wert, nullptr, nullptr, false, nullptr,
                                   nullptr, nullptr, nullptr);
  wert = "nachher";
  EXPECT_EQ(reference.getWert(), "nachher");
  EXPECT_EQ(&reference.getWert(), &wert);

  // A temporary has to be stored in the context itself. Forty characters do not fit the small
  // string buffer of the usual standard libraries, so a dangling reference would point to freed
  // heap memory.
  auto own = std::make_unique<FeldPruefKontext>(
      std::string(40, 'x'), nullptr, nullptr, true, nullptr, nullptr, nullptr,
      nullptr);
  const FeldPruefKontext kopie(*own);
  // This context starts as a reference and is then assigned an owning one, so the assignment also
  // has to switch the kind of storage.
  FeldPruefKontext assigned = reference;
  assigned = *own;
  // Destroying the source shows that both copies hold their own string. A memberwise copy of an
  // internal pointer would dangle from here on.
  own.reset();
  EXPECT_EQ(kopie.getWert(), std::string(40, 'x'));
  EXPECT_EQ(assigned.getWert(), std::string(40, 'x'));
  EXPECT_TRUE(kopie.isNurPruefen());
  const FeldPruefKontext copyOfReference(reference);
  // Copying a referring context keeps the reference; the string is not duplicated.
  EXPECT_EQ(&copyOfReference.getWert(), &wert);
}

struct JaCase {
  const char* name;
  // Chooses between the yes/no format and the one that accepts yes alone.
  bool jaNein;
  std::string wert;
  const char* wertWahr;    // display settings, null: none
  const char* wertFalsch;
  const char* key;
  const char* text;
};

class JaTest : public ::testing::TestWithParam<JaCase> {};

TEST_P(JaTest, ExpectsYesOrNoText) {
  const JaCase& testCase = GetParam();
  DarstellungsInformation information;
  // A setting is entered only if the case has one, because a missing entry makes the transfer
  // value from the record count.
  if (testCase.wertWahr) information.setWert("WertWahr", testCase.wertWahr);
  if (testCase.wertFalsch)
    information.setWert("WertFalsch", testCase.wertFalsch);
  std::unique_ptr<IFormatDefinition> format;
  if (testCase.jaNein) {
    format = std::make_unique<FormatDefinitionJaNein>(kJaNein);
  } else {
    format = std::make_unique<FormatDefinitionJa>(kJa);
  }
  const testing::CheckOutcome pruefung =
      pruefe(*format, testCase.wert, contextWith(information));
  EXPECT_EQ(pruefung.key, testCase.key);
  EXPECT_EQ(pruefung.ergebnis, std::string(testCase.key).empty() ? 0 : 1);
  EXPECT_EQ(pruefung.text, testCase.text);
}

// The quoted character is the currently accepted text, so with the display setting "ja" the
// message says 'ja' in place of '1'.
const char kOnlyOne[] =
    "'$/F$': Unzulässiges Zeichen: Es darf nur '1' (für Ja) eingetragen "
    "werden.";
const char kOneOrTwo[] =
    "'$/F$': Unzulässiges Zeichen: Es darf nur '1' (für Ja) oder '2' (für "
    "Nein) eingetragen werden.";

// The comparison is exact, without trimming: " 1" and "1" followed by a stray byte fail. A display
// setting replaces the transfer value, so once "ja" is set, "1" is refused. The blank and the
// empty string are errors too, not missing input that passes.
INSTANTIATE_TEST_SUITE_P(
    JaAndJaNein, JaTest,
    ::testing::Values(
        JaCase{"Yes", false, "1", nullptr, nullptr, "", ""},
        JaCase{"Other", false, "X", nullptr, nullptr, "feldJaFalsch",
               kOnlyOne},
        JaCase{"Padded", false, " 1", nullptr, nullptr, "feldJaFalsch",
               kOnlyOne},
        JaCase{"Empty", false, "", nullptr, nullptr, "feldJaFalsch", kOnlyOne},
        JaCase{"Blank", false, " ", nullptr, nullptr, "feldJaFalsch",
               kOnlyOne},
        JaCase{"InvalidUtf8", false, "1\xC3", nullptr, nullptr,
               "feldJaFalsch", kOnlyOne},
        JaCase{"DisplayYes", false, "ja", "ja", nullptr, "", ""},
        JaCase{"TransferYesWithDisplay", false, "1", "ja", nullptr,
               "feldJaFalsch",
               "'$/F$': Unzulässiges Zeichen: Es darf nur 'ja' (für Ja) "
               "eingetragen werden."},
        JaCase{"YesNoYes", true, "1", nullptr, nullptr, "", ""},
        JaCase{"YesNoNo", true, "2", nullptr, nullptr, "", ""},
        JaCase{"YesNoOther", true, "3", nullptr, nullptr, "feldJaNeinFalsch",
               kOneOrTwo},
        JaCase{"YesNoLong", true, std::string(999, '1'), nullptr, nullptr,
               "feldJaNeinFalsch", kOneOrTwo},
        JaCase{"YesNoDisplay", true, "nein", "ja", "nein", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JaFormatTest, ConvertsAndOrders) {
  DarstellungsInformation information;
  information.setWert("WertWahr", "ja");
  information.setWert("WertFalsch", "nein");
  const DarstellungsKontext darstellung = contextWith(information);
  const DarstellungsKontext without = contextWith();
  const FormatDefinitionJa ja(kJa);
  // "X" is not the transfer value, yet it is shown as "ja". Only the empty value, checked below,
  // stays empty.
  EXPECT_EQ(ja.konvertiere("X", darstellung, true, nullptr), "ja");
  EXPECT_EQ(ja.konvertiere("ja", darstellung, false, nullptr), "1");
  EXPECT_EQ(ja.konvertiere("", darstellung, true, nullptr), "");
  EXPECT_EQ(ja.konvertiere("1", without, true, nullptr), "1");
  // The yes format does not order its values, so even "1" and the empty string tie.
  EXPECT_EQ(ja.vergleiche("1", ""), 0);
  EXPECT_EQ(boost::any_cast<int32_t>(ja.getWert("MaxLaenge")), 1);

  const FormatDefinitionJaNein jaNein(kJaNein);
  EXPECT_EQ(jaNein.konvertiere("1", darstellung, true, nullptr), "ja");
  EXPECT_EQ(jaNein.konvertiere("2", darstellung, true, nullptr), "nein");
  EXPECT_EQ(jaNein.konvertiere("nein", darstellung, false, nullptr), "2");
  // A text that is neither yes nor no comes back unchanged, unlike in the yes format above.
  EXPECT_EQ(jaNein.konvertiere("3", darstellung, false, nullptr), "3");
  EXPECT_EQ(jaNein.vergleiche("1", "2"), -1);
  EXPECT_EQ(jaNein.vergleiche("2", "1"), 1);
  // Yes orders before no, while a pair with an unknown value such as "3" ties.
  EXPECT_EQ(jaNein.vergleiche("2", "3"), 0);
  EXPECT_EQ(boost::any_cast<std::string>(jaNein.getWert("WertFalsch")), "2");
}

// ergebnis is the outcome of the complete check and pruefeWert that of the verifier alone. They
// differ where length or a test number matters.
struct VordefiniertCase {
  const char* name;
  FormatSatzVordefiniert row;
  std::string wert;
  int32_t ergebnis;
  const char* key;
  const char* text;
  int32_t pruefeWert;  // the verifier alone; no length check
};

class VordefiniertTest : public ::testing::TestWithParam<VordefiniertCase> {};

TEST_P(VordefiniertTest, DelegatesToVerifier) {
  const VordefiniertCase& testCase = GetParam();
  const FormatDefinitionVordefiniert format(testCase.row);
  const testing::CheckOutcome pruefung =
      pruefe(format, testCase.wert, contextWith());
  EXPECT_EQ(pruefung.ergebnis, testCase.ergebnis);
  EXPECT_EQ(pruefung.key, testCase.key);
  EXPECT_EQ(pruefung.text, testCase.text);
  // Calls the verifier directly, without context or length check.
  EXPECT_EQ(format.pruefeWert(testCase.wert, nullptr), testCase.pruefeWert);
}

const char kWrongIdNr[] = "Feld '$/F$': Ungültige Identifikationsnummer.";

// A test number gives 2 in the complete check but 1 from the verifier. The e-mail address has 25
// characters, so it breaks the limits 1 to 10 and 30 to 40 but fits 1 to 40, and the verifier
// accepts it each time. The IDNr with a maximum of 5 passes with 11 digits, as its limits are not
// applied. A trailing blank is not trimmed and makes the number invalid.
INSTANTIATE_TEST_SUITE_P(
    Types, VordefiniertTest,
    ::testing::Values(
        VordefiniertCase{"IdNr", kIdNr, "86095742719", 0, "", "", 0},
        VordefiniertCase{"IdNrCheckDigit", kIdNr, "86095742718", 1,
                         "ungueltigeIDNummer", kWrongIdNr, 1},
        VordefiniertCase{"IdNrEmpty", kIdNr, "", 1, "ungueltigeIDNummer",
                         kWrongIdNr, 1},
        VordefiniertCase{"IdNrBlanks", kIdNr, "86095742719 ", 1,
                         "ungueltigeIDNummer", kWrongIdNr, 1},
        VordefiniertCase{"IdNrInvalidUtf8", kIdNr, "8609574271\xC3", 1,
                         "ungueltigeIDNummer", kWrongIdNr, 1},
        VordefiniertCase{"IdNrTestNumber", kIdNr, "01234567888", 2,
                         "testIDNummer",
                         "Feld '$/F$' ist eine Test-Identifikationsnummer "
                         "und nur für den Testbetrieb zugelassen.",
                         1},
        VordefiniertCase{"EMailTooLong", {1, 10, "EMail"},
                         "max.mustermann@example.de", 1, "stringZuLang",
                         "Das Feld '$/F$' darf maximal 10 Zeichen "
                         "enthalten.",
                         0},
        VordefiniertCase{"EMailTooShort", {30, 40, "EMail"},
                         "max.mustermann@example.de", 1, "stringZuKurz",
                         "Das Feld '$/F$' muss mindestens 30 Zeichen "
                         "enthalten.",
                         0},
        VordefiniertCase{"EMailWithinLimits", {1, 40, "EMail"},
                         "max.mustermann@example.de", 0, "", "", 0},
        VordefiniertCase{"OtherTypeNoLengthCheck", {1, 5, "IDNr"},
                         "86095742719", 0, "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VordefiniertFormatTest, UnknownTypeSurfacesAtFirstCheck) {
  // Construction accepts an unknown type name; the error is raised by the first call that needs a
  // verifier. Properties and comparison still work, and comparison ignores case.
  const FormatDefinitionVordefiniert format(-1, -1, "iban");
  EXPECT_EQ(boost::any_cast<std::string>(format.getWert("Feldtyp")), "iban");
  EXPECT_THAT([&] { pruefe(format, "DE89370400440532013000", contextWith()); },
              ::testing::Throws<std::runtime_error>());
  EXPECT_THAT([&] { format.pruefeWert("x", nullptr); },
              ::testing::Throws<std::runtime_error>());
  EXPECT_EQ(format.vergleiche("de", "DE"), 0);
}

}  // namespace
}  // namespace velkarrules_46_0
