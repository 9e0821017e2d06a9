/*
 * Tests the meta model of the 2018 form through its real singleton: counts, lookups by path and
 * unique name, property answers, value checks and the exact texts of its errors. Small helpers
 * fetch the model, its query facade or one field, so the tests share one instance and depend on
 * the generated tables behind it. The facade queries form one parameterised suite in which a case
 * turns its answer into text and compares it with a literal. The last two tests give a validator a
 * counting source instead of the singleton's own accessor, to see when the model is built and how
 * often.
 */
#include "rules/generated/34a_2018/meta_kavo_34a_2018.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "rules/fieldtypes/darstellungs_information.h"
#include "rules/fieldtypes/format_definition.h"
#include "rules/generated/34a_2018/tabellen_kavo_34a_2018.h"
#include "rules/generated/34a_2018/vq_validator_kavo_34a_2018.h"
#include "rules/runtime/formal_ungueltig_exception.h"
#include "rules/runtime/meta/meta_data_validierung_intern.h"
#include "rules/runtime/rt_identifiers.h"
#include "rules/runtime/valid_type.h"

namespace kavo_34a_2018 {
namespace {

using ::testing::HasSubstr;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using velkarrules_46_0::IMetaContainer;
using velkarrules_46_0::IMetaDataValidierung;
using velkarrules_46_0::IMetaDatenartVZApp;
using velkarrules_46_0::IMetaFeld;
using velkarrules_46_0::IMetaRegel;
using velkarrules_46_0::MetaDatenartVZApp;
using velkarrules_46_0::MetaParameter;
using velkarrules_46_0::MandatoryFieldInstances;
using velkarrules_46_0::RtExternalIdentifier;

// Returns the concrete model class, because the counts, the additive rows and the table cache are
// asked of it here. ModelAnswersPropertiesAndLookups goes through the interface IMetaDatenartVZApp
// instead.
const MetaDatenartVZApp& app() {
  return Meta_kavo_34a_2018::instanz()->getApp();
}
const IMetaDataValidierung& facade() {
  return Meta_kavo_34a_2018::instanz()->getMetaDataValidierung();
}

// Looks a field up by path or by unique name through the generic parameter query. An unknown name
// gives a null pointer inside a filled answer, so the cast still works; getMetaFeld of the facade
// throws for the same input. Callers that dereference the result must therefore use a name of the
// form.
const IMetaFeld* feld(const std::string& name) {
  return boost::any_cast<const IMetaFeld*>(
      Meta_kavo_34a_2018::instanz()->getWertParams("MetaFeld", {name}));
}

// Joins numbers with commas for comparison with a literal: {1, 20} becomes 1,20.
std::string text(const std::vector<int32_t>& values) {
  std::ostringstream out;
  for (std::size_t i = 0; i < values.size(); ++i)
    out << (i ? "," : "") << values[i];
  return out.str();
}

// Joins a list of strings in the same way. The separator is a character pointer, so adding an
// int32_t to it would move the pointer instead of making text; number lists need the overload
// above, which the compiler prefers for them.
template <typename List>
std::string text(const List& values) {
  std::string out;
  for (const auto& value : values) out += (out.empty() ? "" : ",") + value;
  return out;
}

// Ties the model to its generated table: a field's number, its place in the model and its row in
// the first field table must be the same. Rule checks find fields by this number, so a shift here
// would send them to the wrong field.
TEST(MetaKavo34a2018Test, HoldsTheFormsTablesWithTheirInternalNumbers) {
  const MetaDatenartVZApp& model = app();
  EXPECT_EQ(model.getContainerCount(), 14u);
  EXPECT_EQ(model.getAnzahlFelder(), 75u);
  EXPECT_EQ(model.getRuleCount(), 44u);
  // Collects distinct value lists, not fields. Two enumeration fields with the same values count
  // once.
  std::set<std::vector<std::string>> enumerations;
  for (int32_t num = 0; num < 75; ++num) {
    const velkarrules_46_0::MetaFeld* f = model.getFeldNachNummer(num);
    ASSERT_NE(f, nullptr) << num;
    EXPECT_EQ(f->getNummer(), num);
    // Compares addresses, so the field must refer to the table row itself and not to an equal copy
    // of it.
    EXPECT_EQ(&f->getZeile(), &kFieldTables[0][num]);
    // Both kinds of name must lead back to the same object, which also rules out two fields
    // sharing a name.
    EXPECT_EQ(feld(f->getPfadName()), f) << f->getPfadName();
    EXPECT_EQ(feld(f->getUniqueName()), f) << f->getUniqueName();
    if (boost::any_cast<std::string>(f->getWert("Feldtyp")) == "Enumeration") {
      enumerations.insert(boost::any_cast<std::vector<std::string>>(
          f->getWert("EnumerationWerte")));
    }
  }
  EXPECT_EQ(enumerations.size(), 3u);
  // Samples from the start and end of the table. With 75 fields counted from 0, number 74 is the
  // last one.
  EXPECT_EQ(feld("2910002")->getNummer(), 8);
  EXPECT_EQ(feld("AbsPlz")->getNummer(), 72);
  EXPECT_EQ(feld("Bundesfinanzamtsnummer")->getNummer(), 74);
  // A known container with an unknown last part finds nothing; the lookup does not fall back to
  // the container.
  EXPECT_EQ(feld("/34a_EM/Nachversteuerung/4711"), nullptr);
  EXPECT_EQ(model.getName(), "kavo_34a_2018_46.0.1");
  EXPECT_EQ(model.getTopContainer().size(), 4u);
}

// The order of the rows is part of the expectation, since ElementsAre compares position by
// position.
TEST(MetaKavo34a2018Test, HoldsTheAdditiveRowsInOrder) {
  const auto& rows = app().getAdditivPflichtfelder();
  ASSERT_EQ(rows.size(), 8u);
  std::vector<std::string> erste;
  for (const auto& row : rows) {
    // Reduces a row to its first condition and first result. front() needs both lists to be
    // filled, and in the expected pairs the two names are equal.
    erste.push_back(row.getConditions().front().name + ">" +
                    row.getResults().front().name);
  }
  EXPECT_THAT(erste,
              ::testing::ElementsAre("2920001>2920001", "2920061>2920061",
                                     "2920101>2920101", "2910001>2910001",
                                     "2910061>2910061", "2910101>2910101",
                                     "2920171>2920171", "2910171>2910171"));
  // The last row is looked at in full because it has a third condition on a field with several
  // rows, addressed by the indices 1,0 and not by a row number.
  const auto& lastOne = rows.back();
  ASSERT_EQ(lastOne.getConditions().size(), 3u);
  EXPECT_EQ(lastOne.getConditions()[2].name, "2910182");
  EXPECT_EQ(text(lastOne.getConditions()[2].indices), "1,0");
  EXPECT_EQ(lastOne.getConditions()[2].usb, -1);
  EXPECT_EQ(lastOne.getResults().size(), 2u);
  // Each build gets a list of its own: a retried build cannot double it.
  EXPECT_EQ(erzeugeAdditivPflichtfelder(&facade()).size(), 8u);
  // A list shared between calls would grow by eight rows each time, so two calls in a row could
  // not both give 8.
  EXPECT_EQ(erzeugeAdditivPflichtfelder(&facade()).size(), 8u);
}

// Probes the edges of the allowed ranges: 0x7E is in and 0x7F out, 0xFF is in and 0x0100 out, 0xA5
// is in and its neighbour 0xA4 out. The euro sign is expected at its Unicode position 0x20AC.
// Being in this table does not mean that a field accepts the character: 0x0A and 0x0D are in it,
// yet a text field refuses a line break in FieldChecksAndFormatsSingleValues.
TEST(MetaKavo34a2018Test, AllowsTheFormsCharacters) {
  const auto& table = facade().getTabelle();
  EXPECT_EQ(table.size(), 188u);
  for (const uint16_t inner : {0x0A, 0x0D, 0x20, 0x7E, 0xA5, 0xFF, 0x20AC}) {
    EXPECT_TRUE(table.contains(inner)) << inner;
  }
  for (const uint16_t outer : {0x09, 0x7F, 0xA4, 0xB4, 0x0100}) {
    EXPECT_FALSE(table.contains(outer)) << outer;
  }
}

// Every query of the facade against real fields, containers and rules.
struct FacadeQuery {
  // Becomes the last part of the test's name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* name;
  // Returns text whatever the query returns, so that queries with different result types fit into
  // one table.
  std::function<std::string(const IMetaDataValidierung&)> frage;
  const char* answer;
};

class FacadeQueryTest : public ::testing::TestWithParam<FacadeQuery> {};

// The left side is a std::string, so the comparison is between texts and not between pointers.
TEST_P(FacadeQueryTest, Answers) {
  EXPECT_EQ(GetParam().frage(facade()), GetParam().answer);
}

// The path form of the field 2910182. The cases use it next to the unique name, because some
// queries take both forms and others take one.
const char kPfad2910182[] = "/34a_EM/Nachversteuerung/2910182";

// Flags are printed as digits, and a case may join several answers: 110 means yes, yes, no. The
// lambdas take auto&, which becomes a reference to the const facade, so a case can call const
// queries only.
INSTANTIATE_TEST_SUITE_P(
    RealFields, FacadeQueryTest,
    ::testing::Values(
        FacadeQuery{"UsbIndexFeldNamen",
                    [](auto& m) { return text(m.getUsbIndexFeldNamen()); }, ""},
        FacadeQuery{"ReferenzDatum",
                    [](auto& m) {
                      return boost::posix_time::to_simple_string(
                          m.getReferenzDatum());
                    },
                    "2018-Jan-01 00:00:00"},
        FacadeQuery{"Anwendung", [](auto& m) { return m.getAnwendung(); },
                    "kavo"},
        FacadeQuery{"Datenart", [](auto& m) { return m.getDatenart(); }, "34a"},
        FacadeQuery{"VZbasiert",
                    [](auto& m) { return std::to_string(m.isVZbasiert()); },
                    "1"},
        FacadeQuery{"VZ", [](auto& m) { return m.getVZ(); }, "2018"},
        FacadeQuery{"AppVersion", [](auto& m) { return m.getAppVersion(); },
                    ""},
        FacadeQuery{"Version", [](auto& m) { return m.getVersion(); }, "3.5"},
        FacadeQuery{
            "Dezimaltrenner",
            [](auto& m) { return std::string(1, m.getDezimaltrenner()); }, ","},
        FacadeQuery{"VZJahr",
                    [](auto& m) { return std::to_string(m.getVZJahr()); },
                    "2018"},
        FacadeQuery{"PfadNameOfField",
                    [](auto& m) { return m.getPfadName("2910182"); },
                    kPfad2910182},
        FacadeQuery{"PfadNameOfContainer",
                    [](auto& m) { return m.getPfadName("34a_EM"); }, "/34a_EM"},
        FacadeQuery{"UniqueNameOfPath",
                    [](auto& m) { return m.getUniqueName(kPfad2910182); },
                    "2910182"},
        FacadeQuery{"UniqueNameOfContainer",
                    [](auto& m) { return m.getUniqueName("34a_EF"); },
                    "34a_EF"},
        FacadeQuery{"IsFeld",
                    [](auto& m) {
                      // Path and unique name both count as a field; the container name at the end
                      // does not.
                      return std::to_string(m.isFeld(kPfad2910182)) +
                             std::to_string(m.isFeld("AbsPlz")) +
                             std::to_string(m.isFeld("34a_EM"));
                    },
                    "110"},
        FacadeQuery{"IsContainer",
                    [](auto& m) {
                      // A container is recognised by its bare name as well as by its path, while a
                      // field gives 0.
                      return std::to_string(m.isContainer("Vorsatzdat")) +
                             std::to_string(
                                 m.isContainer("/34a_EM/Nachversteuerung")) +
                             std::to_string(m.isContainer("AbsPlz"));
                    },
                    "110"},
        FacadeQuery{
            "MaxIndicesOfEntity",
            [](auto& m) { return text(m.getMaxIndices(*feld("2910182"))); },
            "1,20"},
        FacadeQuery{"MaxIndicesFeld",
                    [](auto& m) { return text(m.getMaxIndicesFeld("AbsPlz")); },
                    "1,1"},
        FacadeQuery{"MaxIndicesContainer",
                    [](auto& m) {
                      // The container answers 1,0 although its field 2910182 has 1,20, so the 20
                      // rows belong to the field. The first entry of such a list is what
                      // checkSection of the rule class takes as the highest instance.
                      return text(
                          m.getMaxIndicesContainer("/34a_EM/Nachversteuerung"));
                    },
                    "1,0"},
        FacadeQuery{
            "Validierung",
            [](auto& m) { return std::to_string(m.getValidierung("AbsPlz")); },
            "72"},
        FacadeQuery{"IsFeldEindeutig",
                    [](auto& m) {
                      // The path gives 0 even though the field behind it exists: the query wants
                      // the unique name.
                      return std::to_string(m.isFeldEindeutig("2910061")) +
                             std::to_string(m.isFeldEindeutig(kPfad2910182));
                    },
                    "10"},
        FacadeQuery{"IsNichtA12DV",
                    [](auto& m) { return std::to_string(m.isNichtA12DV()); },
                    "1"},
        FacadeQuery{"IndexFelder",
                    [](auto& m) {
                      return std::to_string(m.getIndexFelder("34a_EM").size());
                    },
                    "0"},
        FacadeQuery{
            "IsIndexFeld",
            [](auto& m) { return std::to_string(m.isIndexFeld("2910061")); },
            "0"},
        FacadeQuery{"HatIndexFelder",
                    [](auto& m) { return std::to_string(m.hatIndexFelder()); },
                    "0"},
        FacadeQuery{"ReferenzierteIdentifier",
                    [](auto& m) {
                      // Prints a referenced field as name, indices in brackets and
                      // Untersachbereich, followed by a blank. The value -1 is what the rule
                      // conditions use for the Untersachbereich of the current state.
                      std::string out;
                      for (const auto* id :
                           m.getReferenzierteIdentifier("Summenpruefung_EM")) {
                        out += id->getName() + "[" + text(id->getIndices()) +
                               "]" + std::to_string(id->getUsb()) + " ";
                      }
                      // The final 0 is the number of fields for Regel, a name that no rule of the
                      // form has. It gives an empty list and no exception.
                      return out +
                             std::to_string(
                                 m.getReferenzierteIdentifier("Regel").size());
                    },
                    "2910061[1,1]-1 2910081[1,1]-1 2910121[1,1]-1 0"},
        FacadeQuery{"IsExplicitlyMandatory",
                    [](auto& m) {
                      // The answer is 0 although the same field says yes to isPflichtfeld in a
                      // later test, so the two queries must not be exchanged.
                      return std::to_string(
                          m.isExplicitlyMandatory("ordNrArt"));
                    },
                    "0"},
        FacadeQuery{
            "MetaFeld",
            [](auto& m) { return m.getMetaFeld("2910192")->getPfadName(); },
            "/34a_EM/Nachversteuerung/2910192"},
        FacadeQuery{"NamenUnterContainer",
                    [](auto& m) {
                      return text(m.getNamenUnterContainer("/Vorsatzdat"));
                    },
                    "/Vorsatzdat/Vorsatzdaten"},
        FacadeQuery{
            "UnterContainerPfade",
            [](auto& m) { return text(m.getUnterContainerPfade("34a_EF")); },
            "/34a_EF/Allgemeine_Angaben,/34a_EF/Beguenstigungsbetrag,"
            "/34a_EF/Nachversteuerung,"
            "/34a_EF/Uebernahme_eines_nachversteuerungspflichtigen_"
            "Betrags"},
        FacadeQuery{"FeldNamen",
                    [](auto& m) {
                      // The bar separates the two answers and shows that an unknown container
                      // gives an empty list and no exception.
                      return text(
                                 m.getFeldNamen("/34a_EM/Allgemeine_Angaben")) +
                             "|" + text(m.getFeldNamen("Unbekannt"));
                    },
                    "2910001,2910002,2910041,2910051|"},
        FacadeQuery{"MaxUsb",
                    [](auto& m) {
                      // AbsPlz and the unknown name 4711 both give -2. A caller cannot tell from
                      // this value whether the field exists.
                      return std::to_string(m.getMaxUsb("2920061")) + " " +
                             std::to_string(m.getMaxUsb("AbsPlz")) + " " +
                             std::to_string(m.getMaxUsb("4711"));
                    },
                    "100 -2 -2"},
        FacadeQuery{
            "FormatDefinition",
            [](auto& m) {
              // The trailing 1 belongs to the second question: an unknown name gives a null
              // pointer here, so the result must be checked before use.
              return boost::any_cast<std::string>(
                         m.getFormatDefinition("2910061")->getWert("Feldtyp")) +
                     std::to_string(m.getFormatDefinition("4711") == nullptr);
            },
            "GeldBetragOhneCent1"},
        FacadeQuery{"FeldAttribut",
                    [](auto& m) {
                      // An unknown field gives 0 and no exception.
                      return std::to_string(m.getFeldAttribut("2920182")) +
                             " " + std::to_string(m.getFeldAttribut("4711"));
                    },
                    "20 0"},
        FacadeQuery{
            "SortInfo",
            [](auto& m) { return std::to_string(m.getSortInfo().size()); },
            "0"},
        FacadeQuery{"MaxUsbOfPath",
                    [](auto& m) {
                      return std::to_string(velkarrules_46_0::maxUsbOfField(
                          m, "/34a_EM/Beguenstigungsbetrag/2910061"));
                    },
                    "100"},
        FacadeQuery{"IsNumberField",
                    [](auto& m) {
                      // 2910061 is an amount and 2910001 a name, hence 1 followed by 0.
                      return std::to_string(velkarrules_46_0::isNumberField(
                                 m, "2910061")) +
                             std::to_string(
                                 velkarrules_46_0::isNumberField(m, "2910001"));
                    },
                    "10"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the lenient queries above, these calls throw for a name they do not know. Most texts are
// compared in full, so a changed wording fails the test.
TEST(MetaKavo34a2018Test, FacadeNamesWhatIsMissing) {
  const IMetaDataValidierung& m = facade();
  // This call takes fields and containers, and a name that is neither is reported as a container.
  EXPECT_THAT([&] { m.getPfadName("4711"); },
              ThrowsMessage<std::invalid_argument>(
                  StrEq("Container <4711> in Regelmenge nicht definiert")));
  EXPECT_THAT([&] { m.getUniqueName("4711"); },
              ThrowsMessage<std::invalid_argument>(
                  StrEq("Feld <4711> in Regelmenge nicht definiert")));
  // The field exists, but this query takes unique names and refuses its path. The message must at
  // least quote the path.
  EXPECT_THAT([&] { m.getMaxIndicesFeld(kPfad2910182); },
              ThrowsMessage<std::invalid_argument>(HasSubstr(kPfad2910182)));
  EXPECT_THAT([&] { m.getMetaFeld("4711"); },
              ThrowsMessage<std::invalid_argument>(
                  StrEq("The set of fields does not contain <4711>.")));
}

// boost::any_cast needs the exact stored type, so these lines fix the type of a property as well
// as its value. Code that casts to another integer type would fail at run time and not when it is
// compiled.
TEST(MetaKavo34a2018Test, FieldAnswersItsPropertiesWithTheirTypes) {
  const IMetaFeld& rows = *feld("2910182");
  EXPECT_EQ(boost::any_cast<std::string>(rows.getWert("Name")), "2910182");
  EXPECT_EQ(rows.getName(), "2910182");
  EXPECT_EQ(
      text(boost::any_cast<std::vector<int32_t>>(rows.getWert("MaxIndices"))),
      "1,20");
  // Equals the last entry of MaxIndices, 1,20.
  EXPECT_EQ(boost::any_cast<int32_t>(rows.getWert("MaxZeile")), 20);
  EXPECT_EQ(boost::any_cast<char>(rows.getWert("DezimalTrenner")), ',');
  // Here the answer holds a null pointer of the right type and can be cast.
  EXPECT_EQ(boost::any_cast<const IMetaFeld*>(
                rows.getWert("IndexFieldRequired4SbKzQuery")),
            nullptr);
  // Here the answer itself is empty. A cast would throw, so callers must ask empty() first for
  // keys of this kind.
  EXPECT_TRUE(rows.getWert("InterneNr").empty());
  EXPECT_EQ(boost::any_cast<int32_t>(rows.getWert("MaxLaenge")), 33);
  // The codes depend on the arguments. The calls below start from the indices 1,1, which give 40,
  // and then change the second index, the number of indices and the last argument one at a time.
  EXPECT_EQ(rows.getSbKzErsterCode({1, 1}, ""), "20");
  EXPECT_EQ(rows.getSbKzZweiterCode({1, 1}, ""), "40");
  EXPECT_EQ(rows.getSbKzZweiterCode({1, 2}, ""), "");
  EXPECT_EQ(rows.getSbKzZweiterCode({1, 1, 1}, ""), "");
  EXPECT_EQ(rows.getSbKzZweiterCode({1, 1}, "x"), "");
  EXPECT_EQ(feld("2920041")->getSbKzZweiterCode({1, 1}, ""), "11");

  const IMetaFeld& art = *feld("2910041");
  // Equal minimum and maximum mean exactly one character.
  EXPECT_EQ(boost::any_cast<int32_t>(art.getWert("MinLaenge")), 1);
  EXPECT_EQ(boost::any_cast<int32_t>(art.getWert("MaxLaenge")), 1);
  // The text comes back as stored, with the placeholder $Feld$ still in it.
  EXPECT_EQ(boost::any_cast<std::string>(art.getWert("Fehlertext")),
            "Das Feld '$Feld$' enthält einen ungültigen Wert.");
  // The two kinds of mandatory field are separate answers: this field is mandatory in the form's
  // sense and still says no to isPflichtfeld.
  EXPECT_TRUE(art.isVordruckPflichtfeld());
  EXPECT_FALSE(art.isPflichtfeld());

  const IMetaFeld& ordNrArt = *feld("ordNrArt");
  // The same key has two shapes. getWert answers with a bool, while the raw property map holds a
  // list of numbers, so the cast depends on the way the value was fetched.
  EXPECT_TRUE(boost::any_cast<bool>(ordNrArt.getWert("Pflichtfeld")));
  EXPECT_EQ(text(boost::any_cast<std::vector<int32_t>>(
                ordNrArt.getProperties().at("Pflichtfeld"))),
            "0");
  EXPECT_TRUE(ordNrArt.isPflichtfeld());
  EXPECT_EQ(
      boost::any_cast<std::string>(ordNrArt.getWert("EingefuegtKennzeichen")),
      "E");
  // Containers answer this key, fields do not. A key that a field does not know throws, in
  // contrast to InterneNr above, which is known but empty.
  EXPECT_THAT(
      [&] { ordNrArt.getWert("RegelListe"); },
      ThrowsMessage<velkarrules_46_0::SchluesselNichtDefiniertException>(
          HasSubstr("'RegelListe'")));
}

TEST(MetaKavo34a2018Test, FieldChecksAndFormatsSingleValues) {
  // The validation query returns WAHR or throws. A value that is not valid is never expected as a
  // returned FALSCH, so callers have to catch.
  const IMetaFeld& profit = *feld("2910061");
  EXPECT_EQ(boost::any_cast<velkarrules_46_0::ValidType>(
                profit.getWertParams("Validierung", {std::string("1000")})),
            velkarrules_46_0::WAHR);
  EXPECT_THAT(
      [&] { profit.getWertParams("Validierung", {std::string("abc")}); },
      ThrowsMessage<std::runtime_error>(
          StrEq("Der Wert 'abc' ist fuer das Feld "
                "'/34a_EM/Beguenstigungsbetrag/2910061' nicht gueltig.")));
  // Without the value to check, the query fails and names its key.
  EXPECT_THAT([&] { profit.getWertParams("Validierung", {}); },
              ThrowsMessage<std::runtime_error>(HasSubstr("KEY_Validierung")));
  // Tax numbers are not checked without the host's definitions.
  EXPECT_EQ(boost::any_cast<velkarrules_46_0::ValidType>(
                feld("StNr")->getWertParams("Validierung", {std::string("x")})),
            velkarrules_46_0::WAHR);

  // It is const, so the answer list receives a pointer to const, and the query has to accept
  // exactly that pointer type.
  const velkarrules_46_0::DarstellungsInformation keine;
  EXPECT_EQ(boost::any_cast<int32_t>(
                feld("2910172")->getWertParams("MaxLaenge", {&keine})),
            10);
  EXPECT_THAT(
      [&] {
        // One display parameter is allowed; the second makes the call fail before a length is
        // returned.
        profit.getWertParams("MinLaenge", {&keine, &keine});
      },
      ThrowsMessage<std::runtime_error>(HasSubstr("hoechstens 1")));
  // A text field without display information: the umlaut must come back unchanged.
  const IMetaFeld& label = *feld("2910161");
  EXPECT_EQ(label.formatiereWert("Müller", nullptr, false, nullptr),
            "Müller");
  // The form allows no line breaks; the message quotes the value as given.
  EXPECT_THAT(
      [&] { label.formatiereWert("a\r\nb", nullptr, false, nullptr); },
      ThrowsMessage<velkarrules_46_0::FormalUngueltigException>(HasSubstr(
          "Der Wert 'a\r\nb' ist mit der gegebenen Darstellungsinformation "
          "formal ungueltig: ")));
}

TEST(MetaKavo34a2018Test, ModelAnswersPropertiesAndLookups) {
  // Uses the interface so that the generic key queries are tested in the way a caller without the
  // concrete class sees them.
  const IMetaDatenartVZApp& meta = *Meta_kavo_34a_2018::instanz();
  EXPECT_TRUE(meta.isGenerated());
  EXPECT_EQ(boost::any_cast<std::string>(meta.getWert("Datenart")), "34a");
  EXPECT_EQ(boost::any_cast<std::string>(meta.getWert("VZ")), "2018");
  EXPECT_EQ(boost::any_cast<std::string>(meta.getWert("BaseYear")), "2018");
  EXPECT_TRUE(meta.getWert("AppVersion").empty());
  // Stored as long and not as int32_t like the lengths of the fields, so the cast must name long.
  EXPECT_EQ(boost::any_cast<long>(meta.getWert("MaxAnzahlUSB")), 100);
  // The same four containers that getTopContainer counts, not all 14.
  EXPECT_EQ(boost::any_cast<velkarrules_46_0::MetaContainerListe>(
                meta.getWert("ContainerListe"))
                .size(),
            4u);
  EXPECT_THAT(
      [&] { meta.getWert("Jahr"); },
      ThrowsMessage<velkarrules_46_0::SchluesselNichtDefiniertException>(
          StrEq("Unbekannter Schluessel 'Jahr' beim Zugriff auf die "
                "Metadatenschnittstelle.")));
  // A key that needs a name is refused when it is asked without parameters.
  EXPECT_THAT([&] { meta.getWert("MetaRegel"); },
              ThrowsMessage<std::runtime_error>(HasSubstr("'KEY_MetaRegel'")));
  EXPECT_THAT(
      [&] {
        meta.getWertParams("MetaContainer",
                           {std::string("/34a_EM"), std::string("/34a_EF")});
      },
      ThrowsMessage<std::runtime_error>(
          StrEq("Anzahl der Parameter muss 1 sein")));
  // The parameter must be a string. The number 42 is rejected with a message and not turned into
  // text.
  EXPECT_THAT([&] { meta.getWertParams("MetaFeld", {42}); },
              ThrowsMessage<std::runtime_error>(HasSubstr("als Feldpfad")));
  // This model has no table cache; asking for it throws, so there is no null pointer to test for.
  EXPECT_THAT([&] { app().getTableCache(); },
              ThrowsMessage<std::runtime_error>(HasSubstr("ITableCache")));

  const auto* regel = boost::any_cast<const IMetaRegel*>(meta.getWertParams(
      "MetaRegel", {std::string("Vorsatzdaten_ordNrArt_Steuernummer")}));
  ASSERT_NE(regel, nullptr);
  // Compares pointers: the rule must lead to the very field object that a lookup by name finds.
  EXPECT_EQ(boost::any_cast<const IMetaFeld*>(regel->getWert("Fehlerfeld")),
            feld("StNr"));
  EXPECT_TRUE(regel->getWert("RefVordrucke").empty());
  const auto* container =
      boost::any_cast<const IMetaContainer*>(meta.getWertParams(
          "MetaContainer", {std::string("/34a_EM/Beguenstigungsbetrag")}));
  ASSERT_NE(container, nullptr);
  // The container was found by its path, but its name is just the last part of it.
  EXPECT_EQ(container->getName(), "Beguenstigungsbetrag");
  // The container has no value of its own here, although its field 2910061 answers 100.
  EXPECT_TRUE(container->getWert("MaxUSB").empty());
  EXPECT_EQ(boost::any_cast<velkarrules_46_0::MetaRegelListe>(
                container->getWert("RegelListe"))
                .size(),
            3u);
}

// Turns the query for mandatory fields into readable text: name, Untersachbereich in brackets,
// indices in brackets. No answer and an empty answer both come out as an empty list, so tests
// built on it cannot tell them apart.
std::vector<std::string> pflichtFelder(
    const std::vector<RtExternalIdentifier>& given) {
  velkarrules_46_0::IdentifierSet ids;
  // The set holds pointers to the caller's elements. The loop variable must stay a reference,
  // since a copy would be gone after its pass and leave a dangling pointer.
  for (const auto& id : given) ids.insert(&id);
  const boost::any answer =
      Meta_kavo_34a_2018::instanz()->getWertParams("PflichtFelder", {ids});
  std::vector<std::string> out;
  // Casting an empty answer would throw, so it is sorted out first.
  if (answer.empty()) return out;
  // The cast gives a reference into answer, which therefore has to live until the loop has ended.
  for (const auto& id : boost::any_cast<const MandatoryFieldInstances&>(answer)) {
    out.push_back(id.getName() + "[" + std::to_string(id.getUsb()) + "][" +
                  text(id.getIndices()) + "]");
  }
  return out;
}

TEST(MetaKavo34a2018Test, AnswersMandatoryFieldsOfGivenInstances) {
  // 2920001 appears twice because its indices differ, 1,0 and 1,1; these count as two instances.
  // The results take over Untersachbereich 1 of the given field.
  EXPECT_THAT(
      pflichtFelder({RtExternalIdentifier("2920002", 1, 1, 1)}),
      ::testing::ElementsAre("/34a_EF/Allgemeine_Angaben/2920001[1][1,0]",
                             "/34a_EF/Allgemeine_Angaben/2920001[1][1,1]",
                             "/34a_EF/Allgemeine_Angaben/2920041[1][1,0]",
                             "/34a_EF/Allgemeine_Angaben/2920051[1][1,0]"));
  // A third field of the section keeps row 1 from applying.
  EXPECT_THAT(pflichtFelder({RtExternalIdentifier("2920002", 1, 1, 1),
                             RtExternalIdentifier("2920141", 1, 1, 1)}),
              ::testing::Not(::testing::Contains(
                  "/34a_EF/Allgemeine_Angaben/2920001[1][1,1]")));
  // Two Untersachbereiche: no answer; -2 gives way to the other.
  EXPECT_TRUE(pflichtFelder({RtExternalIdentifier("2920002", 1, 1, 1),
                             RtExternalIdentifier("2910002", 1, 1, 2)})
                  .empty());
  // The result carries Untersachbereich 3, taken from the second field.
  EXPECT_THAT(
      pflichtFelder({RtExternalIdentifier("2920002", 1, 1, -2),
                     RtExternalIdentifier("2920001", 1, 1, 3)}),
      ::testing::Contains("/34a_EF/Allgemeine_Angaben/2920041[3][1,0]"));
  // Nothing given: the mandatory fields of the Vorsatz and every row.
  const auto alle = pflichtFelder({});
  // Fields of the Vorsatz are among them with Untersachbereich -2 and the indices 0,0.
  EXPECT_EQ(alle.size(), 17u);
  EXPECT_THAT(alle,
              ::testing::Contains("/Vorsatzdat/Vorsatzdaten/AbsOrt[-2][0,0]"));
  // An unknown name is not the same as nothing given, which would bring the 17 fields above.
  EXPECT_TRUE(pflichtFelder({RtExternalIdentifier("4711", 1, 1, 1)}).empty());
}

// A meta model source that counts its builds and can fail the first.
class CountingSource {
 public:
  explicit CountingSource(bool firstFails)
      : fails_(firstFails) {}
  // Counts before it can fail, so a failed build is included in calls().
  IMetaDatenartVZApp* operator()() {
    ++calls_;
    // Keeps the first build busy long enough for the second thread to arrive meanwhile. Without
    // the pause the calls might run one after the other and the test would prove nothing about
    // overlap.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Reads the flag and clears it in one step, so exactly one call throws even if two threads
    // arrive together.
    if (fails_.exchange(false))
      throw std::runtime_error("Aufbau gescheitert");
    return Meta_kavo_34a_2018::instanz();
  }
  int calls() const { return calls_; }

 private:
  // Both members are atomic because a validator that built twice would call the source from two
  // threads at once.
  std::atomic<bool> fails_;
  std::atomic<int> calls_{0};
};

TEST(VQValidatorMetaTest, BuildsTheModelOnceForConcurrentFirstCalls) {
  CountingSource source(false);
  // The lambda refers to the source and does not copy it: its atomic members cannot be copied, and
  // the test has to read the same counter afterwards.
  VQValidator_kavo_34a_2018 validator([&] { return source(); });
  IMetaDatenartVZApp* first = nullptr;
  IMetaDatenartVZApp* second = nullptr;
  // The threads write to separate variables, which are read after both joins, so the test itself
  // has no data race.
  std::thread a([&] { first = validator.getMeta(); });
  std::thread b([&] { second = validator.getMeta(); });
  a.join();
  b.join();
  EXPECT_EQ(source.calls(), 1);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  // Without a source of its own, a validator hands out the singleton.
  EXPECT_EQ(VQValidator_kavo_34a_2018().getMeta(),
            Meta_kavo_34a_2018::instanz());
}

TEST(VQValidatorMetaTest, FailedBuildIsTriedAgainAndFactsNeverBuild) {
  CountingSource source(true);
  VQValidator_kavo_34a_2018 validator([&] { return source(); });
  // The year is answered while the count stays at 0, so plain facts do not need the model.
  EXPECT_EQ(boost::any_cast<std::string>(validator.getWert("VZ")), "2018");
  EXPECT_EQ(source.calls(), 0);
  // The source's exception reaches the caller with its own text.
  EXPECT_THAT([&] { validator.getMeta(); },
              ThrowsMessage<std::runtime_error>(StrEq("Aufbau gescheitert")));
  EXPECT_EQ(validator.getMeta(), Meta_kavo_34a_2018::instanz());
  EXPECT_EQ(validator.getMeta(), Meta_kavo_34a_2018::instanz());
  // One failed build and one successful build; the third call to getMeta is served from the kept
  // result.
  EXPECT_EQ(source.calls(), 2);
}

}  // namespace
}  // namespace kavo_34a_2018
