// The formal check of typical field values against a bare PCRE2 match of
// the same compiled pattern on the same text: an amount against the number
// syntax, a date against the pattern of its format, a name against the
// field's pattern. The bare match reuses one match data block and does
// nothing else; the formal check builds its check context and runs every
// test of its format.

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>

#include <benchmark/benchmark.h>

#include "rules/fieldtypes/darstellungs_kontext.h"
#include "rules/fieldtypes/format_definition_datum.h"
#include "rules/fieldtypes/format_definition_string.h"
#include "rules/fieldtypes/format_definition_zahl.h"
#include "rules/fieldtypes/regex_pattern.h"
#include "rules/runtime/feld_pruef_kontext.h"
#include "rules/runtime/testing/runtime_fakes.h"

namespace {

using namespace velkarrules_46_0;

const char kBetrag[] = "12345";
const char kDatum[] = "15.06.2018";
const char kName[] = "Mustermann-Schmidt";
const char kNamePattern[] = "[A-Za-z][A-Za-z -]{0,44}";

void formalePruefung(benchmark::State& state, const IFormatDefinition& format,
                     const std::string& value) {
  const testing::TestIdentifier identifier("F");
  const DarstellungsKontext display(',', DarstellungsInformation(), 2018);
  for (auto _ : state) {
    const FeldPruefKontext context(value, &identifier, nullptr, false,
                                   &display, nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(format.validate(context, nullptr));
  }
}

void bareMatch(benchmark::State& state, const std::string& patternText,
               const std::string& value) {
  const RegexPattern pattern(patternText);
  pcre2_match_data* matchData =
      pcre2_match_data_create_from_pattern(pattern.code(), nullptr);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        pcre2_match(pattern.code(), reinterpret_cast<PCRE2_SPTR>(value.data()),
                    value.size(), 0, 0, matchData, nullptr));
  }
  pcre2_match_data_free(matchData);
}

void BM_Betrag_FormalCheck(benchmark::State& state) {
  const FormatSatzZahl row{false, true, false, 12, 0, -1, -1, 1,
                            -1, 13, 1, "", ""};
  formalePruefung(state, FormatDefinitionZahl(row), kBetrag);
}
BENCHMARK(BM_Betrag_FormalCheck);

void BM_Betrag_BareMatch(benchmark::State& state) {
  bareMatch(state, "[-]?[0-9]+(,[0-9]+)?", kBetrag);
}
BENCHMARK(BM_Betrag_BareMatch);

void BM_Datum_FormalCheck(benchmark::State& state) {
  const FormatSatzDatum row{"dd.MM.yyyy", false, 0};
  formalePruefung(state, FormatDefinitionDatum(row), kDatum);
}
BENCHMARK(BM_Datum_FormalCheck);

void BM_Datum_BareMatch(benchmark::State& state) {
  bareMatch(state, "([0-3][0-9])(.)([0-1][0-9])(.)([0-9]{4})", kDatum);
}
BENCHMARK(BM_Datum_BareMatch);

void BM_Name_FormalCheck(benchmark::State& state) {
  const FormatSatzString row{1, 45, 1, 45, kNamePattern, "", false, false};
  formalePruefung(state, FormatDefinitionString(row), kName);
}
BENCHMARK(BM_Name_FormalCheck);

void BM_Name_BareMatch(benchmark::State& state) {
  bareMatch(state, kNamePattern, kName);
}
BENCHMARK(BM_Name_BareMatch);

}  // namespace
