/*
 * Pins the printed text and the Kennzahl text that the formatters produce for given field values.
 * A table of cases runs through the registry, so each row covers both the choice by Feldformat and
 * the formatting itself, with the tax year fixed at 2018. Separate tests check the registry's
 * fallback and its predefined types, and build the yes/no and Punycode formatters directly.
 * Fields, print state and host log are fakes, so no real data set is needed.
 */
#include "comp/kavovyt2/print/formatter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "comp/kavovyt2/print/testing/print_test_support.h"
#include "platform/api/testing/host_fakes.h"

namespace kavo::print2::businesslogic::formatter {
namespace {

using print2::testing::FakeDataField;
using print2::testing::FakeFormatState;
using ::testing::Contains;
using ::testing::Pair;

// One row: the field's properties as input, then the two expected texts. A `kennzahl` of
// "unchanged" means the formatter must not write that text at all, while "" means it must clear
// it.
struct Case {
  const char* name;
  const char* feldformat;
  const char* wert;
  const char* format;
  int32_t nachkommastellen;
  const char* datumsformat;
  const char* printed;
  const char* kennzahl;
};

class FormatterTest : public ::testing::TestWithParam<Case> {};

// The Kennzahl text starts as "unchanged" so that a formatter that leaves it alone can be told
// from one that writes an empty text.
TEST_P(FormatterTest, PrintsValueAndKennzahlText) {
  const Case& c = GetParam();
  FakeFormatState state;
  state.global.setStringVariable("k_true_drucktext", "");
  FakeDataField field;
  // The same field id serves every row; the range rows expect their Kennzahl text cut to the tax
  // year for it.
  field.feldkennung = "/34a_EM/Abschnitt/0501903";
  field.wert = c.wert;
  field.format = c.format;
  field.nachkommastellen = c.nachkommastellen;
  field.datumsformat = c.datumsformat;
  FieldContext context(field, state);
  context.setVeranlagungszeitraum("2018");
  std::string kennzahl = "unchanged";
  EXPECT_EQ(FormatterRegistry::instance().get(c.feldformat).format(context, &kennzahl),
            c.printed);
  EXPECT_EQ(kennzahl, c.kennzahl);
}

// Values with two decimals are given in cents, so "5" prints as "0,05" and "123456" as "1.234,56".
// The range 01.03.2017-30.06.2018 overlaps 2018 from 01.01. to 30.06., hence "01013006"; a range
// wholly in 2017 gives "keinWert". The row name becomes part of the test name, so it must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatterTest,
    ::testing::Values(
        Case{"ZahlGroupsThousands", "Zahl", "1234567.5", "", 0, "", "1.234.567,5", "1.234.567,5"},
        Case{"CentsGetDecimalComma", "GeldBetragMitCent", "123456", "", 2, "", "1.234,56", "1.234,56"},
        Case{"EmptyCents", "Zahl", "", "", 2, "", "0,00", "0,00"},
        Case{"OneDigitCents", "Zahl", "5", "", 2, "", "0,05", "0,05"},
        Case{"NegativeCentsKeepTheirSign", "Zahl", "-5", "", 2, "", "-0,05", "-0,05"},
        Case{"NegativeAmountInCents", "Zahl", "-123456", "", 2, "", "-1.234,56", "-1.234,56"},
        Case{"EmptyNumberWithoutCents", "GeldBetragOhneCent", "", "", 0, "", "", ""},
        Case{"HectaresAresMetres", "Zahl", "123", "ha/a/m", 0, "", "0/01/23", "0/01/23"},
        Case{"YearLeavesKennzahl", "Zahl", "2018", "JJJJ", 0, "", "2018", "unchanged"},
        Case{"DayMonth", "Datum", "3112", "", 0, "TTMM", "31.12.", ""},
        Case{"DayMonthTooShort", "Datum", "3", "", 0, "TTMM", "3..", ""},
        Case{"DayMonthWithDots", "Datum", "31.12.", "", 0, "TT.MM.", "31.12.2018", "3112"},
        Case{"FullDate", "Datum", "20180315", "", 0, "JJJJMMTT", "15.03.2018", ""},
        Case{"FullDateTooShort", "Datum", "2018", "", 0, "JJJJMMTT", "..2018", ""},
        Case{"MonthGetsYear", "Datum", "03", "", 0, "MM", "03.2018", "03.2018"},
        Case{"RangeInsideYear", "DatumBereich", "01.03.2017-30.06.2018", "", 0, "", "01.03.2017-30.06.2018", "01013006"},
        Case{"RangeBeforeYear", "DatumBereich", "01.01.2017-31.12.2017", "", 0, "", "01.01.2017-31.12.2017", "keinWert"},
        Case{"UnknownFormatIsString", "Freitext", "abc", "", 0, "", "abc", "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatterRegistryTest, UnknownFeldformatLogsOncePerCall) {
  // The fake host keeps its lines between tests, so they are emptied before the call under test.
  plugin2::testing::fakeHost().lines.clear();
  FormatterRegistry::instance().get("Freitext");
  EXPECT_THAT(plugin2::testing::fakeHost().lines,
              Contains(Pair(4, "Unbekanntes Feldformat: Freitext. Es wird das "
                               "Feldformat 'String' verwendet.")));
}

TEST(FormatterRegistryTest, PredefinedTypesPrintWithTheirFormatter) {
  const FormatterRegistry& registry = FormatterRegistry::instance();
  for (const char* typ :
       {"IDNr", "Steuernummer", "Bundesfinanzamtsnummer", "Laenderkuerzel",
        "Länderkürzel", "UStIdNr", "deutscheUStIdNr", "EMail", "IBAN", "BIC",
        "DATUM_MMJJ", "DATUM_TTMMJJ", "EinheitswertAktenzeichen"}) {
    SCOPED_TRACE(typ);
    // A pointer cast yields null for a different formatter class, so a wrong mapping fails the
    // expectation instead of throwing.
    EXPECT_NE(dynamic_cast<const VordefiniertFormatter*>(&registry.get(typ)),
              nullptr);
  }
  EXPECT_NE(dynamic_cast<const EnumerationFormatter*>(
                &registry.get("Bundessteuernummer")),
            nullptr);
}

// An empty "k_true_drucktext" falls back to "Ja"; otherwise the template is used and "${wert}" is
// filled in, so "X (${wert})" with value 1 prints "X (1)". Passing nullptr also covers the call
// without a Kennzahl text.
TEST(JaNeinFormatterTest, ChoosesTextByJaWert) {
  const struct {
    const char* wert;
    const char* jaWert;
    const char* trueText;
    const char* printed;
  } cases[] = {
      {"true", "true", "", "Ja"},
      {"false", "true", "", "Nein"},
      {"1", "1", "X (${wert})", "X (1)"},
  };
  for (const auto& c : cases) {
    FakeFormatState state;
    state.local.setStringVariable("jaWert", c.jaWert);
    state.global.setStringVariable("k_true_drucktext", c.trueText);
    FakeDataField field;
    field.wert = c.wert;
    FieldContext context(field, state);
    EXPECT_EQ(JaNeinFormatter().format(context, nullptr), c.printed) << c.wert;
  }
}

// Only the domain is encoded: "xn--mller-kva" stands for "müller", and the part before the "@"
// must come through as it is.
TEST(VordefiniertFormatterTest, DecodesPunycodeDomains) {
  FakeFormatState state;
  FakeDataField field;
  field.typ = "EMail";
  field.wert = "info@xn--mller-kva.de";
  FieldContext context(field, state);
  EXPECT_EQ(VordefiniertFormatter().format(context, nullptr), "info@müller.de");
}

}  // namespace
}  // namespace kavo::print2::businesslogic::formatter
