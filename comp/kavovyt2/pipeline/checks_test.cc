// Tests of the request, Vorsatz, header and recipient checks on their own:
// the paths the host-level tests of kavo check cannot reach with a file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "comp/kavovyt2/data_processing_info.h"
#include "comp/kavovyt2/model/testing/host_test_support.h"
#include "comp/kavovyt2/model/testing/meta_test_support.h"
#include "comp/kavovyt2/pipeline/header_checks.h"
#include "comp/kavovyt2/pipeline/request_checks.h"
#include "comp/kavovyt2/pipeline/testing/pipeline_test_support.h"
#include "comp/kavovyt2/pipeline/vorsatz_checks.h"

namespace kavo::vyt2 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::errorIds;

using PropertyList = plugin2::iface::PropertyList;

// Properties left out of the list are absent for the check, so infoWith({}) runs it without any
// setting.
DataProcessingInfo infoWith(const PropertyList& properties) {
  return DataProcessingInfo(DataTypeProperties(properties));
}

// Without the property one block passes and two fail, so absence acts as a maximum of one. Three
// blocks against a maximum of 2 fail in two ways: message code 0 returns 610301115 and records
// nothing, while 4711 records an error and returns 610001002. An empty list fails even without a
// maximum.
TEST(RequestChecksTest, NumberOfBlocks) {
  const struct {
    std::string maximum;  // empty: property absent
    int blocks;
    int32_t messageCode;
    int32_t expected;
    std::vector<std::string> tickets;  // of the errors recorded
  } cases[] = {
      {"", 1, 0, 0, {}},
      {"", 2, 0, 610301110, {}},
      {"2", 3, 0, 610301115, {}},
      {"2", 3, 4711, 610001002, {"T2"}},
      {"", 0, 0, 610001032, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    testing::RecordingHost host;
    testing::TestCall call;
    testing::TestRequest request;
    request.setNutzdaten(std::make_unique<VYTNutzdatenListe>());
    // Tickets count from T0, so the T2 expected in the table is the third block, the first one
    // beyond a maximum of 2.
    for (int i = 0; i < c.blocks; ++i) request.add("T" + std::to_string(i));
    PropertyList properties;
    if (!c.maximum.empty()) properties.push_back({"allowMultipleData", c.maximum});
    CheckMaxNumSammeldaten check(infoWith(properties), c.messageCode);
    EXPECT_EQ(check.process(request, call.context, call.result), c.expected);
    std::vector<std::string> tickets;
    for (std::size_t i = 0; i < call.result.getAnzahlFehler(); ++i) {
      tickets.push_back(call.result.getFehler(i).nutzdatenticket);
      // The text carries the message code, so it fits only the row with 4711, the one row that
      // expects a recorded error.
      EXPECT_EQ(call.result.getFehler(i).text, "Meldung 4711");
    }
    EXPECT_EQ(tickets, c.tickets);
  }
}

TEST(RequestChecksTest, TicketsAndListsOfTheWrongType) {
  testing::RecordingHost host;
  testing::TestCall call;
  testing::TestRequest request;
  request.add("A");
  request.add("B");
  CheckNutzdatenTickets tickets;
  EXPECT_EQ(tickets.process(request, call.context, call.result), 0);
  // The repeated ticket is separated from its first use by B, so comparing neighbours would not be
  // enough to find it.
  request.add("A");
  EXPECT_EQ(tickets.process(request, call.context, call.result), 610001865);
  // The match allows exactly one line at this level, so the earlier passing call must have logged
  // nothing there.
  EXPECT_THAT(host.at(4), ElementsAre("Nutzdatenticket A kommt mehrfach vor"));

  testing::TestRequest foreign;
  // A list of another type is refused with the same code by each check that looks at it.
  foreign.setNutzdaten(std::make_unique<testing::ForeignList>());
  CheckMaxNumSammeldaten maximum(infoWith({}), 0);
  EXPECT_EQ(maximum.process(foreign, call.context, call.result), 610001017);
  EXPECT_EQ(tickets.process(foreign, call.context, call.result), 610001017);
  CheckPrintWriteAccess pdf;
  // No PDF asked for: nothing is looked at, not even the list.
  EXPECT_EQ(pdf.process(foreign, call.context, call.result), 0);
  foreign.controlData.pdf = true;
  EXPECT_EQ(pdf.process(foreign, call.context, call.result), 610001017);
  // The fake host offers no file system.
  request.controlData.pdf = true;
  request.controlData.pdfFileName = "out.pdf";
  // The list now has the right type, so the check gets past 610001017 and stops at the file
  // system. The ticket A that occurs twice in this request does not matter to it.
  EXPECT_EQ(pdf.process(request, call.context, call.result), 610001032);
}

// A declaration whose Vorsatz passes every check.
VYTErklDaten cleanDeclaration() {
  // The tests below start from these values and alter a few, so a failure can be traced to what
  // they altered.
  VYTErklDaten erkl;
  erkl.setNutzdatenTicket("T");
  erkl.setDatensatzVersion("2");
  erkl.setCopyright("Software 1.0");
  erkl.setBescheid("nein");
  return erkl;
}

TEST(VorsatzChecksTest, SizeBoundAndItsLogLine) {
  testing::RecordingHost host;
  testing::TestCall call;
  testing::TestControlData controlData;
  VYTErklDaten erkl = cleanDeclaration();
  CheckVorsatz vorsatz;
  // Fifty two-byte letters are fifty code points.
  std::string text;
  // The text ends up 100 bytes long, so a bound of 50 counted in bytes would already fail here.
  for (int i = 0; i < 50; ++i) text += "\xC3\xA4";
  erkl.setCopyright(text);
  EXPECT_EQ(vorsatz.process(controlData, erkl, call.context, call.result), 0);
  // One more letter makes 51 code points, just over the bound.
  erkl.setCopyright(text + "a");
  EXPECT_EQ(vorsatz.process(controlData, erkl, call.context, call.result),
            610001002);
  EXPECT_THAT(host.at(4), ElementsAre("Die Laenge von \"Copyright\" ist nicht "
                                      "kleiner als oder gleich50"));
  // Exactly one error is expected although the check ran twice on this result, so the passing run
  // recorded none.
  EXPECT_THAT(errorIds(call.result), ElementsAre("10411"));
  // A relation the check does not know is answered with an exception instead of a return code. It
  // comes from process(), since the constructor runs outside the lambda.
  CheckSize invalid("X", [](const VYTErklDaten&) { return ""; }, 9, 1, 1);
  EXPECT_THAT([&] { invalid.process(controlData, erkl, call.context, call.result); },
              ::testing::ThrowsMessage<std::runtime_error>("Ungueltige Relation"));
  // A plain block is not a declaration, and the check answers that with a code rather than an
  // exception.
  VYTDaten plain("block");
  EXPECT_EQ(vorsatz.process(controlData, plain, call.context, call.result),
            610001032);
}

// Five letters lead to the road that needs producer data and fails without it; six lead to the
// road that only logs that the key cannot be checked, and passes. The second key, three letters in
// five bytes, goes the same way as ABCDE.
TEST(VorsatzChecksTest, KeyRoadsByLengthWithoutHostCheckers) {
  // The fake host offers neither key checker nor producer data.
  const struct {
    // In the second key the literal is split before "a" because a is a hex digit and would
    // otherwise be read as part of the escape \xB6.
    std::string key;
    int32_t expected;
    int32_t logLevel;
    std::string line;
  } cases[] = {
      {"ABCDE", 610001048, 2, "Das Interface 'IHersteller' wird vom vorliegenden "
                              "Kavo-Kern nicht angeboten"},
      {"\xC3\xA4\xC3\xB6" "a", 610001048, 2, "Das Interface 'IHersteller'"},
      {"ABCDEF", 0, 3, "Das Element <SchluesselRueckuebermittlung> kann mit der "
                       "vorliegenden Version des Kavo-Kerns nicht geprueft werden"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    testing::RecordingHost host;
    testing::TestCall call;
    testing::TestControlData controlData;
    VYTErklDaten erkl = cleanDeclaration();
    erkl.setBescheid("ja");
    erkl.setSchluesselRueckuebermittlung(c.key);
    CheckSchluesselRueckuebermittlung check;
    EXPECT_EQ(check.process(controlData, erkl, call.context, call.result),
              c.expected);
    // Exactly one line may appear at the level of the row; the table may give just a part of it.
    EXPECT_THAT(host.at(c.logLevel), ElementsAre(HasSubstr(c.line)));
  }
}

TEST(HeaderChecksTest, ZusatzInfoAndFieldsWithoutUsb) {
  testing::RecordingHost host;
  testing::TestCall call;
  testing::TestControlData controlData;
  CheckNdhZusatzInfo zusatz;
  VYTErklDaten erkl = cleanDeclaration();
  erkl.addZusatzInfo("#");
  EXPECT_EQ(zusatz.process(controlData, erkl, call.context, call.result), 0);
  // The declaration is the same as in the passing call, so the entry added here is what turns the
  // result.
  erkl.addZusatzInfo("#!");
  EXPECT_EQ(zusatz.process(controlData, erkl, call.context, call.result),
            610301006);

  CheckNotParsableUntersachbereiche usb;
  // The third argument is the text that stood in place of a usable usb, and it comes back behind
  // the @ in the message. Indices (1, 3) appear in the error as "3" then "1", last index first,
  // while the message text keeps the order 1.3.
  erkl.addFeldOhneGueltigeUsb(VYTIdentifier("/A/B/2910001", {1, 3}), "x");
  EXPECT_EQ(usb.process(controlData, erkl, call.context, call.result), 610001002);
  EXPECT_EQ(call.result.getFehler(0),
            RuleMessage("T", "2910001", "3", "1", "", {}, "x", "",
                        "formalePruefung", "keinUsbAngegeben",
                        "Für das Feld '$2910001/1.3@x$' wurde kein oder ein "
                        "ungültiger USB angegeben."));
  VYTDaten plain("block");
  EXPECT_EQ(usb.process(controlData, plain, call.context, call.result), 610001032);
}

// The code tells what failed. Under F a wrong recipient id gives 610001869 and an unusable number
// such as 91A8 or 1234 gives 610001038; blanks around a good number do no harm. Under C a wrong id
// and a wrong recipient share 610001869, while under L the unknown recipient XX gives 610001528. X
// and Q accept an empty recipient.
TEST(HeaderChecksTest, RecipientRulesOfEveryLetter) {
  const struct {
    std::string letter, empfaengerId, empfaenger;
    int32_t expected;
  } cases[] = {
      {"F", "F", "9198", 0},
      {"F", "F", " 9198 ", 0},
      {"F", "F", "91A8", 610001038},
      {"F", "F", "1234", 610001038},
      {"F", "L", "9198", 610001869},
      {"", "F", "9198", 0},
      {"C", "L", "CS", 0},
      {"C", "L", "OP", 610001869},
      {"C", "F", "CS", 610001869},
      {"O", "L", "OP", 0},
      {"O", "L", "CS", 610001869},
      {"L", "L", "BY", 0},
      {"L", "L", "XX", 610001528},
      {"L", "F", "BY", 610001869},
      {"X", "F", "", 0},
      {"Q", "F", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    testing::RecordingHost host;
    testing::TestCall call;
    testing::TestControlData controlData;
    PropertyList properties;
    // The row with the empty letter runs without the property, with an id and number that F
    // accepts too.
    if (!c.letter.empty()) properties.push_back({"validReceiver", c.letter});
    CheckEmpfaenger check(infoWith(properties));
    VYTDaten daten("block");
    daten.setEmpfaengerId(c.empfaengerId);
    daten.setEmpfaenger(c.empfaenger);
    EXPECT_EQ(check.process(controlData, daten, call.context, call.result),
              c.expected)
        << c.letter << " " << c.empfaengerId << " " << c.empfaenger;
    // This check answers by return code alone: even the failing rows leave no error in the result.
    EXPECT_EQ(call.result.getAnzahlFehler(), 0u);
  }
}

TEST(HeaderChecksTest, InsertedFlagsUnknownFieldsAndNamelessEntries) {
  // Asked of the meta model every time, and kept from call to call.
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    testing::RecordingHost host;
    testing::TestCall call;
    testing::TestControlData controlData;
    testing::FakeMetaModel meta;
    // J and P both count as a flag, while an empty value counts as none.
    meta.addFeld("/A/J1").properties["EingefuegtKennzeichen"] = std::string("J");
    meta.addFeld("/A/P1").properties["EingefuegtKennzeichen"] = std::string("P");
    meta.addFeld("/A/N1").properties["EingefuegtKennzeichen"] = std::string("");
    // Created anew in each round, so no answer carries over, and declared before the check, which
    // is given its address and must not outlive it.
    MetaAnswers<InsertedFlagAnswer> answers;
    CheckEingefuegtKennzeichen check(meta, keep ? &answers : nullptr);
    VYTDaten daten("block");
    daten.addWert(VYTIdentifier("/A/N1", {1, 1}), "1");
    daten.addWert(VYTIdentifier("/A/Unbekannt", {1, 1}), "1");
    // An unknown field is logged but does not fail the block.
    EXPECT_EQ(check.process(controlData, daten, call.context, call.result), 0);
    EXPECT_THAT(host.at(3),
                ElementsAre(HasSubstr("Unbekanntes Feld \"/A/Unbekannt\"")));
    daten.addWert(VYTIdentifier("/A/J1", {1, 1}), "1");
    daten.addWert(VYTIdentifier("/A/P1", {1, 1}), "1");
    // The same check object sees the block again with two fields more. In the round with kept
    // answers, those for N1 and the unknown field may already be there, and the result must be the
    // same.
    EXPECT_EQ(check.process(controlData, daten, call.context, call.result),
              610301106);
    // Both fields are named after a single call, so the check does not stop at the first flagged
    // one.
    EXPECT_THAT(
        host.at(4),
        ElementsAre(HasSubstr("\"/A/J1\" mit dem Eingefuegt-Kennzeichen"),
                    HasSubstr("\"/A/P1\" mit dem Eingefuegt-Kennzeichen")));
    // An entry without a name is a field the form does not know.
    host.clear();
    // Without the clearing before it, the line about the earlier unknown field would still stand
    // at level 3 and break the match below.
    VYTDaten namenlos("block");
    namenlos.addWert(VYTIdentifier("", {1, 1}), "1");
    EXPECT_EQ(check.process(controlData, namenlos, call.context, call.result),
              0);
    EXPECT_THAT(host.at(3), ElementsAre(HasSubstr("Unbekanntes Feld \"\"")));
  }
}

}  // namespace
}  // namespace kavo::vyt2
