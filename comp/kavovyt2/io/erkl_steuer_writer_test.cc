#include "comp/kavovyt2/io/erkl_steuer_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comp/kavovyt2/io/erklaerungssteuer_reader.h"
#include "comp/kavovyt2/io/testing/io_test_support.h"
#include "comp/kavovyt2/model/testing/host_test_support.h"
#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"
#include "util/string_utils.h"

namespace kavo::vyt2 {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

const std::map<std::string, std::string> kNoVorsatz = {{"Vorsatzdat", ""}};

class WriterTest : public ::testing::Test {
 public:
  WriterTest() {
    testing::addSmallForm(meta_);
    meta_.addFeld("/34a_EF/Allgemeine_Angaben/2920001", "C", true);
    request_.setNutzdaten(std::make_unique<VYTNutzdatenListe>());
  }

  VYTErklDaten& add() {
    auto erkl = std::make_unique<VYTErklDaten>();
    VYTErklDaten& added = *erkl;
    blocks().add(std::move(erkl));
    return added;
  }
  VYTNutzdatenListe& blocks() {
    return dynamic_cast<VYTNutzdatenListe&>(*request_.getNutzdaten());
  }
  int32_t write() {
    return ErklSteuerWriter::write(nullptr, request_, meta_, kNoVorsatz);
  }

  testing::RecordingHost host_;
  testing::FakeMetaModel meta_;
  plugin2::testing::FakeRequest request_{""};
};

TEST_F(WriterTest, WritesHeaderVorsatzAndVordrucke) {
  VYTErklDaten& erkl = add();
  erkl.setNutzdatenTicket("T1");
  erkl.setVersion("11");
  erkl.setEmpfaengerId("F");
  erkl.setEmpfaenger("2801");
  erkl.setProduktVersion("1.0");
  erkl.addZusatzInfo("i1");
  erkl.setDatensatzVersion("2");
  erkl.setOrdNrArt("S");
  erkl.setZeitraum("2018");
  erkl.setErstelldatum("20190131");
  erkl.setErstellzeit("075959");
  erkl.setAbsName("Müller & Söhne");
  erkl.setBescheid("ja");
  erkl.setAdresseRueckuebermittlung("a@b");
  erkl.setTeleNummer("77");
  erkl.setStNr("");
  erkl.addWert(VYTIdentifier("/34a_EF/Nachversteuerung/2920182", {1, 1}), "ef");
  erkl.addWert(VYTIdentifier("/34a_EM/Nachversteuerung/2910182", {2, 7}, 1),
               "a\tb\"<");
  erkl.addWert(VYTIdentifier("/34a_EM/Nachversteuerung/2910182", {1, 12}), "x");
  erkl.addWert(VYTIdentifier("/34a_EM/Allgemeine_Angaben/0100401", {1, 1}), "5");
  erkl.addWert(VYTIdentifier("/34a_EF/Allgemeine_Angaben/2920001", {3, 1}), "t");
  erkl.addWert(
      VYTIdentifier("/34a_EM/Allgemeine_Angaben/0100401", {1, 1}, kUsbMinusTwo),
      "m");

  ASSERT_EQ(write(), 0) << ::testing::PrintToString(host_.lines());
  EXPECT_EQ(request_.resultText(),
            "<Nutzdatenblock>\r\n"
            "\t<NutzdatenHeader version=\"11\">\r\n"
            "\t\t<NutzdatenTicket>T1</NutzdatenTicket>\r\n"
            "\t\t<Empfaenger id=\"F\">2801</Empfaenger>\r\n"
            "\t\t<Hersteller>\r\n"
            "\t\t\t<ProduktVersion>1.0</ProduktVersion>\r\n"
            "\t\t</Hersteller>\r\n"
            "\t\t<Zusatz>\r\n"
            "\t\t\t<Info>i1</Info>\r\n"
            "\t\t</Zusatz>\r\n"
            "\t</NutzdatenHeader>\r\n"
            "\t<Nutzdaten>\r\n"
            "\t\t<Jahressteuererklaerung version=\"2\">\r\n"
            "\t\t\t<Vorsatz ordNrArt=\"S\" unterfallart=\"\" vorgang=\"\">\r\n"
            "\t\t\t\t<Zeitraum>2018</Zeitraum>\r\n"
            "\t\t\t\t<Erstelldatum>20190131</Erstelldatum>\r\n"
            "\t\t\t\t<Erstellzeit>075959</Erstellzeit>\r\n"
            "\t\t\t\t<AbsName>Müller &amp; Söhne</AbsName>\r\n"
            "\t\t\t\t<AbsStr/>\r\n"
            "\t\t\t\t<AbsPlz/>\r\n"
            "\t\t\t\t<AbsOrt/>\r\n"
            "\t\t\t\t<Copyright/>\r\n"
            "\t\t\t\t<TeleNummer>77</TeleNummer>\r\n"
            "\t\t\t\t<Rueckuebermittlung bescheid=\"ja\">\r\n"
            "\t\t\t\t\t<AdresseRueckuebermittlung>a@b</AdresseRueckuebermittlung>\r\n"
            "\t\t\t\t</Rueckuebermittlung>\r\n"
            "\t\t\t</Vorsatz>\r\n"
            "\t\t\t<Vordruck lfdNr=\"1\" name=\"34a_EM\">\r\n"
            "\t\t\t\t<Feld format=\"N\" index=\"01\" nr=\"0100401\" wert=\"m\">\r\n"
            "\t\t\t\t\t<Kz usb=\"-2\"/>\r\n"
            "\t\t\t\t</Feld>\r\n"
            "\t\t\t</Vordruck>\r\n"
            "\t\t\t<Vordruck lfdNr=\"1\" name=\"34a_EM\">\r\n"
            "\t\t\t\t<Feld format=\"N\" index=\"01\" nr=\"0100401\" wert=\"5\"/>\r\n"
            "\t\t\t\t<Feld format=\"C\" index=\"12\" nr=\"2910182\" wert=\"x\"/>\r\n"
            "\t\t\t</Vordruck>\r\n"
            "\t\t\t<Vordruck lfdNr=\"1\" name=\"34a_EF\">\r\n"
            "\t\t\t\t<Feld format=\"C\" index=\"01\" nr=\"2920182\" wert=\"ef\"/>\r\n"
            "\t\t\t</Vordruck>\r\n"
            "\t\t\t<Vordruck lfdNr=\"3\" name=\"34a_EF\"></Vordruck>\r\n"
            "\t\t\t<Vordruck lfdNr=\"2\" name=\"34a_EM\">\r\n"
            "\t\t\t\t<Feld format=\"C\" index=\"07\" nr=\"2910182\" "
            "wert=\"a&#9;b&quot;&lt;\">\r\n"
            "\t\t\t\t\t<Kz usb=\"1\"/>\r\n"
            "\t\t\t\t</Feld>\r\n"
            "\t\t\t</Vordruck>\r\n"
            "\t\t</Jahressteuererklaerung>\r\n"
            "\t</Nutzdaten>\r\n"
            "</Nutzdatenblock>");
  EXPECT_THAT(host_.progress(),
              ElementsAre(testing::Progress{20, 0, 5},
                          testing::Progress{20, 1, 5},
                          testing::Progress{20, 2, 5},
                          testing::Progress{20, 3, 5},
                          testing::Progress{20, 4, 5},
                          testing::Progress{20, 5, 5}));
}

TEST_F(WriterTest, EmptyDeclarationGetsTheCurrentTimeAndVersionOne) {
  add();
  ASSERT_EQ(write(), 0);
  const std::string& text = request_.resultText();
  EXPECT_NE(text.find("<Jahressteuererklaerung version=\"1\">"),
            std::string::npos);
  EXPECT_THAT(text, ::testing::ContainsRegex(
                        "<Erstelldatum>20[0-9]{6}</Erstelldatum>\r\n\t*"
                        "<Erstellzeit>[0-9]{6}</Erstellzeit>"));
  EXPECT_EQ(text.find("Vordruck"), std::string::npos);
  EXPECT_EQ(text.find("Rueckuebermittlung"), std::string::npos);
  EXPECT_THAT(host_.progress(),
              ElementsAre(testing::Progress{20, 0, 0}));
}

TEST_F(WriterTest, FailuresLeaveTheRequestWithoutText) {
  const struct {
    const char* name;
    std::function<void(WriterTest&)> setUp;
    int32_t code;
    const char* log;
  } cases[] = {
      {"no list",
       [](WriterTest& t) { t.request_.setNutzdaten(nullptr); },
       610001001, "Nutzdatenliste entspricht nicht dem richtigen Typ"},
      {"no declaration", [](WriterTest&) {}, 610001001,
       "Falsche Anzahl an Nutzdaten Elementen in der Nutzdatenliste"},
      {"two declarations",
       [](WriterTest& t) {
         t.add();
         t.add();
       },
       610001001, "Falsche Anzahl an Nutzdaten Elementen in der Nutzdatenliste"},
      {"three indices",
       [](WriterTest& t) {
         t.add().addWert(
             VYTIdentifier("/34a_EM/Nachversteuerung/2910182", {1, 1, 1}), "x");
       },
       610301001,
       "Fehler beim Schreiben der NDS-XML: IIdentifier indices Größe != 2!"},
      {"field unknown to the form",
       [](WriterTest& t) {
         t.add().addWert(VYTIdentifier("9999999", {1, 1}), "x");
       },
       610301001,
       "Fehler beim Schreiben der NDS-XML: Metainformationen für Feld "
       "\"9999999\" nicht gefunden"},
      {"no transient flag",
       [](WriterTest& t) {
         t.meta_.addFeld("/34a_EM/A/0000002").properties.erase("TransientField");
         t.add().addWert(VYTIdentifier("/34a_EM/A/0000002", {1, 1}), "x");
       },
       610301001,
       "Fehler beim Schreiben der NDS-XML: Nutzdatenfeld-Kennzeichen für Feld "
       "\"/34a_EM/A/0000002\" nicht gefunden"},
      {"blank creation time",
       [](WriterTest& t) {
         VYTErklDaten& erkl = t.add();
         erkl.setErstelldatum("  ");
         erkl.setErstellzeit(" ");
       },
       610301001,
       "Fehler beim Schreiben der NDS-XML: Erstellzeit ist falsch und kann im "
       "ErklSteuerWriter nicht geparst werden"},
  };
  for (const auto& c : cases) {
    request_.setNutzdaten(std::make_unique<VYTNutzdatenListe>());
    host_.clear();
    c.setUp(*this);
    EXPECT_EQ(write(), c.code) << c.name;
    EXPECT_THAT(host_.at(4), ElementsAre(c.log)) << c.name;
    EXPECT_EQ(request_.resultText(), "") << c.name;
  }
}

TEST_F(WriterTest, WrittenTextReadsBackAndWritesTheSame) {
  const std::string eds = testing::edsDocument(
      "<Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" wert=\"a&#10;b&#13;c&#9;\"/>"
      "<Usb nr=\"4\"><Feld nr=\"2910182\" index=\"20\" lfdNr=\"1\" "
      "wert=\"&amp;&lt;&gt;&quot;'\"/></Usb>"
      "<Usb nr=\"-2\"><Feld nr=\"2910182\" index=\"1\" lfdNr=\"1\" "
      "wert=\"m\"/></Usb>",
      util::replaceAll(testing::kVorsatzEds, "<AbsName>Müller</AbsName>",
                       "<AbsName>A&#13;B&#13;&#10;C</AbsName>"));
  std::string first;
  for (int round = 0; round < 2; ++round) {
    plugin2::testing::FakeRequest request(round == 0 ? eds : first);
    ErklaerungssteuerReader reader(nullptr);
    ASSERT_EQ(round == 0 ? reader.readEds(request, meta_)
                         : reader.readNds(request, meta_),
              0)
        << round;
    const VYTErklDaten& erkl =
        *dynamic_cast<VYTNutzdatenListe&>(*request.getNutzdaten()).at(0);
    EXPECT_EQ(erkl.getWert(VYTIdentifier("/34a_EM/Allgemeine_Angaben/0100401",
                                         {1, 1})),
              "a\nb\rc\t");
    EXPECT_EQ(erkl.getWert(VYTIdentifier("/34a_EM/Nachversteuerung/2910182",
                                         {1, 1}, kUsbMinusTwo)),
              "m");
    EXPECT_EQ(erkl.getArtRueckuebermittlung(), "portal");
    EXPECT_EQ(erkl.getDatensatzVersion(), "2");
    EXPECT_EQ(erkl.getAbsName(), "A\rB\r\nC");
    ASSERT_EQ(ErklSteuerWriter::write(nullptr, request, meta_, kNoVorsatz), 0);
    if (round == 0) {
      first = request.resultText();
    } else {
      EXPECT_EQ(request.resultText(), first);
    }
  }
}

}  // namespace
}  // namespace kavo::vyt2
