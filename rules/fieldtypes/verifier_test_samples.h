#ifndef KAVO_RULES_FIELDTYPES_VERIFIER_TEST_SAMPLES_H_
#define KAVO_RULES_FIELDTYPES_VERIFIER_TEST_SAMPLES_H_

// Known-good values of the predefined field types for tests: published
// sample numbers where they exist (tax numbers of the Laender's own
// examples, bank and VAT numbers used in the issuers' documentation), and
// for the file reference numbers values built by the published weights.
// Values marked with `withHost` are valid only with the test host of
// verifier_test_host.h. Also the rows of the verifiers' error tables and
// the checks of the known-good values that the verifier tests share.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/fieldtypes/predefined_type_registry.h"

namespace velkarrules_46_0::testing {

struct ValidValues {
  std::string typ;
  bool withHost;
  std::vector<std::string> values;
};

inline const std::vector<ValidValues>& validSamples() {
  static const std::vector<ValidValues> samples = {
      {"IDNr",
       false,
       {"86095742719", "47036892816", "65929970489", "57549285017",
        "25768131411"}},
      {"Steuernummer",
       true,
       {"9181081508155", "5133081508159", "2893081508152", "2202081508156",
        "2613081508153"}},
      {"Bundessteuernummer", true, {"9116081508157"}},
      {"Bundesfinanzamtsnummer", true, {"9181", "5133", "2893"}},
      {"Laenderkuerzel", true, {"BY", "NW", "HH"}},
      {"IBAN",
       false,
       {"DE89370400440532013000", "GB82WEST12345698765432",
        "AT611904300234573201", "CH9300762011623852957",
        "FR1420041010050500013M02606", "NL91ABNA0417164300", "BE68539007547034",
        "ES9121000418450200051332", "IT60X0542811101000000123456",
        "PL61109010140000071219812874", "NO9386011117947",
        "MT84MALT011000012345MTLCAST001S", "LI21088100002324013AA",
        "SM86U0322509800000000270100", "VA59001123000012345678"}},
      {"BIC",
       false,
       {"DEUTDEFF", "DEUTDEFF500", "COBADEFFXXX", "BNPAFRPP", "NWBKGB2L",
        "UBSWCHZH80A"}},
      {"UStIdNr",
       false,
       {"DE136695976",  "ATU13585627",   "BE0428759497",  "BG175074752",
        "BG7523169263", "CY10259033P",   "CZ25123891",    "CZ7103192745",
        "DK13585628",   "EE100931558",   "EL094259216",   "ESA28015865",
        "ESX2482300W",  "FI20774740",    "FR40303265045", "GB980780684",
        "XI980780684",  "HR33392005961", "HU12892312",    "IE6433435F",
        "IE8Z49289F",   "IE6433435OA",   "IT00743110157", "LT119511515",
        "LU26375245",   "LV40003521600", "MT11679112",    "NL004495445B01",
        "PL8567346215", "PT501964843",   "RO18547290",    "SE556188840401",
        "SI50223054",   "SK2022749619"}},
      {"deutscheUStIdNr", false, {"136695976", "811907980"}},
      {"EMail",
       false,
       {"max.mustermann@example.de", "a+b@mail.co.uk", "info@EXAMPLE.COM",
        "x@xn--p1ai", "postmaster@museum"}},
      {"DATUM_MMJJ", false, {"01.00", "12.99", "07.18"}},
      {"DATUM_TTMMJJ", false, {"29.02.00", "29.02.24", "31.05.20", "30.04.18"}},
      {"EinheitswertAktenzeichen",
       true,
       {"9102412345678901233", "3048455508150001200", "2613481508150000015",
        "513351231456787", "2216081508151"}},
  };
  return samples;
}

// The known-good values of one type; a type without any fails the test, so
// that a check over them cannot pass on nothing.
inline const std::vector<std::string>& validValues(const std::string& typ) {
  for (const ValidValues& entry : validSamples()) {
    if (entry.typ == typ && !entry.values.empty()) return entry.values;
  }
  ADD_FAILURE() << "no known-good values of type " << typ;
  static const std::vector<std::string> none;
  return none;
}

// `value` with its last digit replaced by the next one (9 by 0).
inline std::string lastDigitChanged(std::string value) {
  value.back() = static_cast<char>('0' + (value.back() - '0' + 1) % 10);
  return value;
}

// Expects `verifier` to accept every known-good value of `typ` with `host`.
inline void expectSamplesValid(const IFeldtypVordefiniert& verifier,
                               const std::string& typ,
                               IDefdatenSteuernummer* host = nullptr) {
  for (const std::string& value : validValues(typ)) {
    EXPECT_EQ(verifier.pruefe(value, host), 0) << typ << " " << value;
  }
}

// Expects error id `id` from `verifier` for every known-good value of `typ`
// that ends in a digit, with that digit changed (lastDigitChanged).
inline void expectLastDigitWrong(const IFeldtypVordefiniert& verifier,
                                 const std::string& typ, int32_t id,
                                 IDefdatenSteuernummer* host = nullptr) {
  const std::vector<std::string>& values = validValues(typ);
  std::size_t checked = 0;
  for (const std::string& value : values) {
    if (value.back() < '0' || value.back() > '9') continue;
    EXPECT_EQ(verifier.pruefe(lastDigitChanged(value), host), id)
        << typ << " " << value;
    ++checked;
  }
  if (!values.empty()) {
    EXPECT_NE(checked, 0u) << "no known-good value of type " << typ
                           << " ends in a digit";
  }
}

// One row of a verifier's error table: a value and the error id it gives.
struct Case {
  std::string name;
  std::string value;
  int32_t id;
};

// The test name of a row.
inline std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace velkarrules_46_0::testing

#endif  // KAVO_RULES_FIELDTYPES_VERIFIER_TEST_SAMPLES_H_
