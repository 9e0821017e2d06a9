#include "platform/print/print_template.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace kavo::host::print {
namespace {

using ::testing::HasSubstr;

const std::string kRegistered =
    "<registrierklasse klassenname=\"XMLHaruDruckZeile\" elementname=\"HaruDruckZeile\"/>";

TEST(PrintTemplate, ReadsTheRunDataWithVariablesAndFieldPaths) {
  std::string error;
  const auto templ = PrintTemplate::parse(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><kavoprint>" + kRegistered +
          "<laufdaten><untersachbereich><vordruck name=\"F\"><block name=\"1\">"
          "<statischerinhalt><textvariable varname=\"block.text\">Überschrift</textvariable>"
          "</statischerinhalt><mzi><feld id=\"/F/a/1\" zeilennummer=\"18\" "
          "oberflaechenwertDrucken=\"ja\" vorlageRef=\"v\"><textvariable varname=\"feldtext\">"
          "L</textvariable></feld></mzi></block></vordruck></untersachbereich></laufdaten>"
          "<formatvorlagen><vorlage id=\"v\"><HaruDruckZeile/></vorlage></formatvorlagen>"
          "</kavoprint>",
      error);
  ASSERT_NE(templ, nullptr) << error;
  const RunNode& form = templ->runData().at(0).children.at(0);
  EXPECT_EQ(form.getName(), "F");
  EXPECT_THAT(form.fieldPaths, ::testing::ElementsAre("/F/a/1"));
  const RunNode& block = form.children.at(0);
  EXPECT_EQ(block.children.at(0).variables.at(0).second, "Überschrift");
  const RunNode& field = block.children.at(1).children.at(0);
  EXPECT_THAT(field.variables,
              ::testing::ElementsAre(::testing::Pair("zeilennummer", "18"),
                                     ::testing::Pair("oberflaechenwertDrucken", "ja"),
                                     ::testing::Pair("feldtext", "L")));
}

TEST(PrintTemplate, RejectsUnusableTemplatesWithAMessage) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  std::string nested = "<kavoprint>";
  for (int i = 0; i < 70; ++i) nested += "<a>";
  const Case cases[] = {
      {"malformed", "<kavoprint><laufdaten></kavoprint>", "wohlgeformt"},
      {"document type",
       "<!DOCTYPE kavoprint [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><kavoprint>&x;</kavoprint>",
       "Dokumenttyp"},
      {"other root", "<druck/>", "kavoprint"},
      {"dangling reference",
       "<kavoprint><laufdaten><vordruck name=\"F\" vorlageRef=\"fehlt\"/></laufdaten></kavoprint>",
       "'fehlt' ist nicht definiert"},
      {"unregistered layout",
       "<kavoprint><formatvorlagen><vorlage id=\"v\"><HaruDruckZeile/></vorlage></formatvorlagen></kavoprint>",
       "'HaruDruckZeile' ist nicht registriert"},
      {"alternative without condition",
       "<kavoprint><formatvorlagen><bedingtevorlage id=\"b\"><alternativen><alternative>"
       "<vorlage/></alternative></alternativen></bedingtevorlage></formatvorlagen></kavoprint>",
       "ohne Bedingung"},
      {"field outside a block",
       "<kavoprint><laufdaten><vordruck name=\"F\"><feld id=\"/F/1\"/></vordruck></laufdaten></kavoprint>",
       "Unerwartetes Element 'feld'"},
      {"field without id",
       "<kavoprint><laufdaten><vordruck name=\"F\"><block><feld/></block></vordruck></laufdaten></kavoprint>",
       "'id' fehlt"},
      {"too deep", nested, "zu tief"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(PrintTemplate::parse(c.text, error), nullptr);
    EXPECT_THAT(error, HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace kavo::host::print
