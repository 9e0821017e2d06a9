// Tests of the form's pipeline, its Ordnungsmerkmal and the service's
// process operation over a small fake form.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "anlage34a/anlage34a_data_processing_service.h"
#include "anlage34a/anlage34a_ordnungsmerkmal.h"
#include "anlage34a/anlage34a_processing_steps.h"
#include "anlage34a/data_type_properties_34a.h"
#include "comp/kavovyt2/io/testing/io_test_support.h"
#include "comp/kavovyt2/model/testing/host_test_support.h"
#include "comp/kavovyt2/pipeline/testing/pipeline_test_support.h"
#include "platform/api/testing/host_fakes.h"
#include "rules/runtime/ergebnis.h"

namespace kavo::anlage34a {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Throws;
using vyt2::testing::RecordingHost;
using vyt2::testing::TestRequest;

// A validator over the small fake form whose runs do what the test says.
class FormValidator : public velkarrules_46_0::IVQValidator {
 public:
  FormValidator() {
    vyt2::testing::addSmallForm(meta);
    for (const char* name : {"0100070", "0100071", "0100072", "0100073",
                             "0100074", "0100075", "0100076"}) {
      meta.addFeld(std::string("/ESt1A/Allgemeine_Angaben/") + name);
    }
  }
  void checkAll(velkarrules_46_0::IDaten*,
                const std::map<std::string, velkarrules_46_0::IApplikationsBed*>&,
                velkarrules_46_0::IErgebnis* ergebnis,
                const velkarrules_46_0::ValidierungsModus&,
                velkarrules_46_0::ILogger*) override {
    if (run) run(*ergebnis);
  }
  void check(velkarrules_46_0::IDaten* daten,
             const velkarrules_46_0::IdentifierSet&,
             const std::map<std::string, velkarrules_46_0::IApplikationsBed*>& b,
             velkarrules_46_0::IErgebnis* ergebnis,
             const velkarrules_46_0::ValidierungsModus& mode,
             velkarrules_46_0::ILogger* logger) override {
    checkAll(daten, b, ergebnis, mode, logger);
  }
  velkarrules_46_0::IMetaDatenartVZApp* getMeta() override { return &meta; }
  boost::any getWert(const std::string&) override { return {}; }

  vyt2::testing::FakeMetaModel meta;
  std::function<void(velkarrules_46_0::IErgebnis&)> run;
};

// A declaration that passes the Vorsatz and recipient checks.
void fillClean(vyt2::VYTErklDaten& erkl) {
  erkl.setDatensatzVersion("2");
  erkl.setCopyright("Software 1.0");
  erkl.setBescheid("nein");
  erkl.setEmpfaengerId("F");
  erkl.setEmpfaenger("9198");
  erkl.setOrdNrArt("S");
  erkl.setStNr("9198012345678");
  erkl.setZeitraum("2018");
}

class ProcessTest : public ::testing::Test {
 protected:
  int32_t process(TestRequest& request, std::string& resultXml,
                  std::string& text) {
    return service_.process(request, services_, texts_, resultXml, text);
  }

  RecordingHost host_;
  FormValidator validator_;
  vyt2::testing::TestDienste services_;
  vyt2::testing::TestTextDienst texts_;
  bool deleted_ = false;
  Anlage34aDataProcessingService service_{
      new plugin2::testing::FlagContext(&deleted_), kProperties34a, validator_};
};

TEST_F(ProcessTest, CleanDeclarationIsEnrichedAndAnswered) {
  TestRequest request;
  fillClean(request.add("T1"));
  std::string resultXml;
  std::string text = "alt";
  EXPECT_EQ(process(request, resultXml, text), 0);
  EXPECT_EQ(text, "");
  const auto& erkl = *static_cast<vyt2::VYTNutzdatenListe*>(request.getNutzdaten())->at(0);
  EXPECT_EQ(erkl.getTeleNummer().size(), 3u);
  EXPECT_THAT(resultXml, HasSubstr("<Telenummer>" + erkl.getTeleNummer() +
                                   "</Telenummer>"));
  EXPECT_EQ(erkl.getWert(vyt2::VYTIdentifier(
                "/Vorsatzdat/Vorsatzdaten/Bundesfinanzamtsnummer", {1, 1})),
            "9198");
  EXPECT_THAT(request.controlData.recipients, ElementsAre(""));
  EXPECT_THAT(request.controlData.recipientKinds, ElementsAre("L"));
  EXPECT_THAT(host_.at(1), ::testing::Contains("Beginne Verarbeitung von "
                                               "34a-Verarbeitung"));
}

TEST_F(ProcessTest, IncomingEntriesStayBeforeTheNewOnes) {
  TestRequest request;
  fillClean(request.add("T1"));
  validator_.run = [](velkarrules_46_0::IErgebnis& e) {
    const velkarrules_46_0::IdentifierSet none;
    e.addFehler("R", "NEU", vyt2::VYTIdentifier("/A/F", {1, 1}), "t", 1, none,
                none, none);
  };
  std::string resultXml =
      "<KavoBearbeiteVorgang><FehlerRegelpruefung><Nutzdatenticket>ALT"
      "</Nutzdatenticket><FachlicheFehlerId>ALT</FachlicheFehlerId>"
      "</FehlerRegelpruefung></KavoBearbeiteVorgang>";
  std::string text;
  EXPECT_EQ(process(request, resultXml, text), 610001002);
  const vyt2::ProcessingResult back = vyt2::readResultXml(resultXml);
  EXPECT_EQ(vyt2::testing::errorIds(back), (std::vector<std::string>{"ALT", "NEU"}));
}

TEST_F(ProcessTest, FailuresLeaveTextsAndRequestAsTheyWere) {
  const struct {
    std::string name;
    std::string resultXml;
    std::function<void(velkarrules_46_0::IErgebnis&)> run;
    int32_t expected;
  } cases[] = {
      {"hard code of a check", "<in/>", nullptr, 610301006},
      {"exception of a rule run", "<in/>",
       [](auto&) { throw std::runtime_error("kaputt"); }, 610001032},
      {"malformed incoming result", "<KavoBearbeiteVorgang>", nullptr,
       610001032},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRequest request;
    vyt2::VYTErklDaten& erkl = request.add("T1");
    fillClean(erkl);
    if (c.expected == 610301006) erkl.addZusatzInfo("#!");
    validator_.run = c.run;
    std::string resultXml = c.resultXml;
    std::string text = "alt";
    EXPECT_EQ(process(request, resultXml, text), c.expected);
    EXPECT_EQ(resultXml, c.resultXml);
    // The request still holds the declaration as it was read.
    EXPECT_EQ(&erkl, static_cast<vyt2::VYTNutzdatenListe*>(request.getNutzdaten())->at(0));
    EXPECT_EQ(erkl.getTeleNummer(), "");
    EXPECT_EQ(erkl.getFields().size(), 3u);
    EXPECT_TRUE(request.controlData.recipients.empty());
  }
  // A hard code still hands back the result's text.
  TestRequest foreign;
  foreign.setNutzdaten(std::make_unique<vyt2::testing::ForeignList>());
  std::string resultXml = "<in/>";
  std::string text = "alt";
  EXPECT_EQ(process(foreign, resultXml, text), 610001017);
  EXPECT_EQ(resultXml, "<in/>");
  EXPECT_EQ(text, "");
}

TEST(Anlage34aProcessingStepsTest, LastStepsByDataType) {
  RecordingHost host;
  FormValidator validator;
  const vyt2::DataProcessingInfo info(kProperties34a);
  const struct {
    std::string datenart;
    int controlData, empfaenger;
  } cases[] = {{"34a", 0, 1}, {"34aDueQPL", 2, 0}, {"34adueqpl", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.datenart);
    Anlage34aProcessingSteps steps(validator, c.datenart, info);
    EXPECT_EQ(steps.countSteps("kavo::vyt2::AnreichernControlData"),
              c.controlData);
    EXPECT_EQ(steps.countSteps("kavo::vyt2::AnreichernEmpfaenger"), c.empfaenger);
    EXPECT_EQ(steps.countSteps("kavo::vyt2::VytValidator"), 1);
    EXPECT_EQ(steps.countSteps("kavo::vyt2::CheckRueckuebermittlung"), 1);
    EXPECT_EQ(steps.isA("kavo::anlage34a::Anlage34aProcessingSteps"), 1);
  }
  // A form without the tax-office field cannot be assembled.
  class EmptyForm : public FormValidator {
   public:
    velkarrules_46_0::IMetaDatenartVZApp* getMeta() override { return &leer; }
    vyt2::testing::FakeMetaModel leer;
  } emptyForm;
  EXPECT_THAT([&] { Anlage34aProcessingSteps(emptyForm, "34a", info); },
              Throws<std::runtime_error>());

  TestRequest request;
  fillClean(request.add("T1"));
  vyt2::testing::TestCall call;
  Anlage34aProcessingSteps qpl(validator, "34aDueQPL", info);
  EXPECT_EQ(qpl.process(request, call.context, call.result), 0);
  EXPECT_THAT(request.controlData.recipientKinds, ElementsAre("L"));
  EXPECT_THAT(request.controlData.recipients, ElementsAre("OP"));
}

TEST(Anlage34aOrdnungsmerkmalTest, PartsOfTheMerkmal) {
  const struct {
    std::string empfaenger, zeitraum, teleNummer, expected;
    std::size_t errors;
  } cases[] = {
      {"9198", "2018", "X7K", "9198X7KA18X7K", 0},
      {" 9198\t", "2018", "X7K", "9198X7KA18X7K", 0},
      {"9198", "18", "X7K", "", 1},
      {"", "2018", "", "", 2},
      {"", "1", "", "", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    RecordingHost host;
    FormValidator validator;
    vyt2::testing::TestCall call;
    vyt2::testing::TestControlData controlData;
    vyt2::VYTErklDaten erkl;
    erkl.setEmpfaenger(c.empfaenger);
    erkl.setZeitraum(c.zeitraum);
    erkl.setTeleNummer(c.teleNummer);
    EXPECT_EQ(Anlage34aOrdnungsmerkmal(validator.meta)
                  .build(controlData, erkl, call.context),
              c.expected);
    EXPECT_EQ(host.at(4).size(), c.errors);
  }
}

}  // namespace
}  // namespace kavo::anlage34a
