/*
 * Runs whole documents through the reader and compares what comes out: the result code, the
 * declaration, the data-block span, the log lines and the progress reports. The documents come
 * from helpers that wrap fields in an EDS or NDS frame, or are written out by hand where the frame
 * itself is tested. The fixture builds a new request and a new reader for each read, but the
 * parser belongs to the thread and passes from one read to the next. A test must therefore look at
 * the results of one read before it starts another, and clear the recorded log when it counts
 * lines.
 */
#include "comp/kavovyt2/io/erklaerungssteuer_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "comp/kavovyt2/io/testing/io_test_support.h"
#include "comp/kavovyt2/model/testing/host_test_support.h"
#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"

namespace kavo::vyt2 {
namespace {

using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::edsDocument;
using testing::ndsDocument;

// Holds what one read leaves behind. A declaration is reached through request_, so a reference
// from erkl() must not be used after the next read() has replaced that request.
class ReaderTest : public ::testing::Test {
 protected:
  // The expected paths under /34a_EM depend on this form: 0100401 resolves to Allgemeine_Angaben
  // and 2910182 to Nachversteuerung, while 9999999 is unknown to it and stays a bare number.
  ReaderTest() { testing::addSmallForm(meta_); }

  // Returns the reader's result code and keeps the request for later checks. The reader itself
  // dies at the end of the call, so nothing but the thread's parser and a given `fieldPaths` can
  // carry over to the next read.
  int32_t read(const std::string& xml, bool nds = false,
               FieldPathDirectory* fieldPaths = nullptr) {
    request_ = std::make_unique<plugin2::testing::FakeRequest>(xml);
    ErklaerungssteuerReader reader(nullptr, fieldPaths);
    return nds ? reader.readNds(*request_, meta_)
               : reader.readEds(*request_, meta_);
  }
  // Call this after a read that returned 0: a failed read hands over no list, and the pointer
  // dereferenced here is then null.
  const VYTErklDaten& erkl() const {
    return *dynamic_cast<VYTNutzdatenListe&>(*request_->getNutzdaten()).at(0);
  }
  // The identifier takes lfdNr before index, the reverse of their order in the Feld elements
  // above. An absent field also gives an empty string, so a test that must prove an empty field
  // was stored has to look into getFields() as well.
  std::string valueAt(const std::string& path, int32_t lfdNr, int32_t index,
                   int32_t usb = kNoUsb) const {
    return erkl().getWert(VYTIdentifier(path, {lfdNr, index}, usb));
  }

  // Log lines are picked by level: at(4) gives those logged with kLogError, at(3) the warnings.
  testing::RecordingHost host_;
  testing::FakeMetaModel meta_;
  std::unique_ptr<plugin2::testing::FakeRequest> request_;
};

TEST_F(ReaderTest, ReadsAnEdsDeclaration) {
  // The fields share numbers on purpose, to show what tells them apart. One has a signed lfdNr,
  // "+1", which must be read as 1; one sits in a Usb whose nr is no number; one is unknown to the
  // form. The line feed is written as a character reference because a literal one in an attribute
  // would be normalized to a blank.
  const std::string xml = edsDocument(
      "<Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" wert=\"5\"/>"
      "<Usb nr=\"2\"><Feld nr=\"2910182\" index=\"3\" lfdNr=\"+1\" "
      "wert=\"a&#10;b &amp;&lt;&gt;&quot;\" alias=\"k1\"/></Usb>"
      "<Usb nr=\"-2\"><Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" "
      "wert=\"m2\"/></Usb>"
      "<Usb nr=\"x\"><Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" "
      "wert=\"lost\"/></Usb>"
      "<Feld nr=\"9999999\" index=\"1\" lfdNr=\"1\" wert=\"\"/>");
  // Stops the test on failure, since erkl() has nothing to return then, and prints the log to show
  // the reason.
  ASSERT_EQ(read(xml), 0) << ::testing::PrintToString(host_.lines());

  const VYTErklDaten& e = erkl();
  // These values stand in the frame that edsDocument puts around the fields, not in the text
  // above.
  EXPECT_EQ(e.getNutzdatenTicket(), "T1");
  EXPECT_EQ(e.getVersion(), "11");
  EXPECT_EQ(e.getEmpfaengerId(), "F");
  EXPECT_EQ(e.getEmpfaenger(), "2801");
  EXPECT_EQ(e.getProduktName(), "P");
  EXPECT_EQ(e.getProduktVersion(), "1.0");
  EXPECT_EQ(e.getDatensatzVersion(), "2");
  EXPECT_EQ(e.getOrdNrArt(), "S");
  EXPECT_EQ(e.getUnterfallart(), "10");
  EXPECT_EQ(e.getStNr(), "9198012345678");
  EXPECT_EQ(e.getAbsName(), "Müller");
  EXPECT_EQ(e.getErstellzeit(), "235959");
  EXPECT_EQ(e.getCopyright(), "Beispiel");
  EXPECT_EQ(e.getBescheid(), "ja");
  EXPECT_EQ(e.getArtRueckuebermittlung(), "portal");

  // Path, lfdNr and index are the same for both values; the Usb alone separates "5" from "m2".
  EXPECT_EQ(valueAt("/34a_EM/Allgemeine_Angaben/0100401", 1, 1), "5");
  EXPECT_EQ(valueAt("/34a_EM/Allgemeine_Angaben/0100401", 1, 1, kUsbMinusTwo),
            "m2");
  // lfdNr 1 and index 3 of the field in Usb 2. Its alias is found under the same identifier as its
  // value.
  const VYTIdentifier named("/34a_EM/Nachversteuerung/2910182", {1, 3}, 2);
  EXPECT_EQ(e.getWert(named), "a\nb &<>\"");
  EXPECT_EQ(e.getPrivateKennnummer(named), "k1");
  // An unknown field is kept under its number instead of a path. The value is empty, so the count
  // in the next check is what proves it was stored.
  EXPECT_EQ(valueAt("9999999", 1, 1), "");
  EXPECT_EQ(e.getFields().count(VYTIdentifier("9999999", {1, 1})), 1u);
  // The field in Usb "x" is filed apart, with the unusable nr as its entry. Its identifier has no
  // Usb and so equals that of the first field, whose value "5" it must not replace.
  EXPECT_EQ(e.getFelderOhneGueltigeUsb().at(VYTIdentifier(
                "/34a_EM/Allgemeine_Angaben/0100401", {1, 1})),
            "x");
  // The four are 0100401 without Usb, 2910182 in Usb 2, 0100401 in Usb -2 and 9999999; the one in
  // Usb "x" is not among them.
  EXPECT_EQ(e.getFields().size(), 14u) << "10 Vorsatz values and 4 fields";
  EXPECT_THAT(host_.at(3), ElementsAre(ContainsRegex(
                               "^Zeile 2 \\(Spalte [0-9]+\\): Feld 9999999 "
                               "unbekannt$")));

  // The span ends where the end tag of DatenTeil begins, so anything between the block and that
  // tag belongs to it.
  const std::size_t start = xml.find("<Nutzdatenblock>");
  EXPECT_EQ(request_->spanText(),
            xml.substr(start, xml.find("</DatenTeil>") - start));
}

TEST_F(ReaderTest, ReadsThroughASharedFieldPathDirectoryAsWithout) {
  // 0100401 occurs outside and inside a Usb, so one path has to serve two different identifiers.
  const std::string xml = edsDocument(
      "<Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" wert=\"5\"/>"
      "<Feld nr=\"9999999\" index=\"1\" lfdNr=\"1\" wert=\"\"/>"
      "<Usb nr=\"2\"><Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" "
      "wert=\"6\"/></Usb>");
  ASSERT_EQ(read(xml), 0);
  // Copies, because the next read replaces the declaration they are compared with.
  const FieldMap fieldsBefore = erkl().getFields();
  const auto linesBefore = host_.lines();
  // Empty at first and declared outside the loop, since it has to outlive the readers that use it.
  FieldPathDirectory fieldPaths;
  // The second read takes the paths the first one left in the directory;
  // the unknown field is reported every time.
  for (int i = 0; i < 2; ++i) {
    host_.clear();
    ASSERT_EQ(read(xml, false, &fieldPaths), 0);
    EXPECT_EQ(erkl().getFields(), fieldsBefore);
    EXPECT_EQ(host_.lines(), linesBefore);
  }
}

TEST_F(ReaderTest, ReadsAnNdsDeclaration) {
  // TeleNummer is taken over in this format, whereas an EDS document gets a warning for it and the
  // value is dropped.
  const std::string vorsatz =
      "<Vorsatz ordNrArt=\"S\" unterfallart=\"10\" vorgang=\"01\">"
      "<TeleNummer>77</TeleNummer></Vorsatz>";
  // In NDS the lfdNr comes from the Vordruck and the Usb from the Kz inside the Feld. The first
  // field thus becomes lfdNr 2, index 1, Usb 3, and the second, without a Kz, has no Usb.
  ASSERT_EQ(read(ndsDocument("<Vordruck name=\"34a\" lfdNr=\"2\">"
                             "<Feld nr=\"0100401\" index=\"01\" wert=\"5\" "
                             "format=\"x\"><Kz usb=\"3\" nr=\"1\" sb=\"2\" "
                             "wert=\"3\"/></Feld>"
                             "<Feld nr=\"2910182\" index=\"02\" wert=\"w\"/>"
                             "</Vordruck>",
                             vorsatz),
                 true),
            0);
  EXPECT_EQ(valueAt("/34a_EM/Allgemeine_Angaben/0100401", 2, 1, 3), "5");
  EXPECT_EQ(valueAt("/34a_EM/Nachversteuerung/2910182", 2, 2), "w");
  EXPECT_EQ(erkl().getTeleNummer(), "77");
  // The format attribute and the nr, sb and wert of the Kz have no effect on the value, but they
  // are known and give no warning.
  EXPECT_THAT(host_.at(3), IsEmpty());
  // An empty span is no failure: read() raises an end that lies before the start to the start,
  // which makes the length 0.
  EXPECT_EQ(request_->spanText(), "");
}

TEST_F(ReaderTest, TextKeepsEveryCharacter) {
  // Two, three and four bytes in UTF-8, and texts longer than the
  // conversion works through at once, with a character cut at its edge;
  // ASCII runs around the length of an attribute value copied in one pass.
  const std::string umlauts = "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F";
  const std::string euro = "\xE2\x82\xAC";
  const std::string emoji = "\xF0\x9F\x98\x80";
  // Counted in bytes, 251 + 4 puts the last character before "b" at 255, 252 + 4 ends at 256, and
  // 253 + 3 ends at 256 with one more to follow. 63 + 4 crosses 64, and the runs of 64 and 65 lie
  // on and just past it.
  const std::string values[] = {
      umlauts + euro + emoji,
      std::string(251, 'a') + emoji + "b",
      std::string(252, 'a') + emoji,
      std::string(253, 'a') + euro + "b",
      std::string(600, 'x') + umlauts + std::string(300, 'y'),
      std::string(63, 'a') + emoji,
      std::string(64, 'a'),
      std::string(64, 'a') + umlauts,
      std::string(65, 'a') + euro + "b",
      "a" + euro,
      "",
  };
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    // The same text goes in once as an attribute value and once as element content, because the
    // two reach the handler by different callbacks.
    ASSERT_EQ(read(edsDocument("<Feld nr=\"0100401\" index=\"1\" "
                               "lfdNr=\"1\" wert=\"" + value + "\"/>",
                               "<Vorsatz><AbsName>" + value +
                                   "</AbsName></Vorsatz>")),
              0);
    EXPECT_EQ(valueAt("/34a_EM/Allgemeine_Angaben/0100401", 1, 1), value);
    EXPECT_EQ(erkl().getAbsName(), value);
  }
}

TEST_F(ReaderTest, DataBlockSpan) {
  // In the first case the parser counts 19 bytes before the block, 8 for Velkar and 11 for
  // DatenTeil. With the 3 bytes of the mark it starts at 22 and is 35 bytes long, the umlaut
  // taking two. Without that correction the span would begin with the last three characters of the
  // DatenTeil tag.
  const struct {
    const char* name;
    std::string xml;
    std::string span;
  } cases[] = {
      {"after a byte order mark",
       "\xEF\xBB\xBF<Velkar><DatenTeil><Nutzdatenblock>ä</Nutzdatenblock>"
       "</DatenTeil></Velkar>",
       "<Nutzdatenblock>ä</Nutzdatenblock>"},
      {"block not first and no DatenTeil",
       "<W><Nutzdatenblock><Nutzdaten/></Nutzdatenblock></W>", ""},
      {"DatenTeil ending before the block",
       "<W><DatenTeil/><Nutzdatenblock/></W>", ""},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(read(c.xml, true), 0) << c.name;
    // The declaration is handed over even when the span is empty and the document holds no field.
    EXPECT_NE(request_->getNutzdaten(), nullptr) << c.name;
    EXPECT_EQ(request_->spanText(), c.span) << c.name;
  }
}

// Closes what it opens, so the text is well-formed and its depth is the sole reason to refuse it.
std::string deeplyNested(int levels) {
  std::string xml;
  for (int i = 0; i < levels; ++i) xml += "<a>";
  for (int i = 0; i < levels; ++i) xml += "</a>";
  return xml;
}

TEST_F(ReaderTest, MalformedInputFailsWithoutLeavingADeclaration) {
  const std::string field = "<Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" wert=\"5\"/>";
  // Entity a has 10 characters and each of the seven after it repeats the one before ten times, so
  // h would expand to 100 million characters from a few hundred bytes.
  const std::string bomb =
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
      "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
      "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
      "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
      "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]><r>&h;</r>";
  // Cases with their own XML declaration cut 38 characters from the document, the length of a
  // declaration with version 1.0 and encoding UTF-8, and put another in that place; a change to
  // the helper's declaration must be followed here. The NUL case passes the length 16 explicitly,
  // because a string built from the bare literal would end at the NUL.
  const struct {
    const char* name;
    std::string xml;
    bool nds;
    // Two cases have a code of their own, a second Nutzdatenblock with 610301110 and a second
    // Nutzdaten with 610301109; the others share 610301006.
    int32_t code;
    // A regular expression searched for within the line, so a pattern without ^ leaves the start
    // open, which mostly skips the position.
    const char* log;
  } cases[] = {
      {"mismatched end tag", "<a><b></a>", false, 610301006,
       "^XML Reader: Zeile 1 \\(Spalte [0-9]+\\) : "},
      {"empty text", "", false, 610301006, "^XML Reader: "},
      {"no XML", "Steuererklaerung 2018", false, 610301006, "^XML Reader: "},
      {"truncated", edsDocument(field).substr(0, 400), false, 610301006,
       "^XML Reader: Zeile"},
      {"NUL byte", edsDocument(std::string("<Feld nr=\"0\0\" />", 16)), false,
       610301006, "^XML Reader: NUL-Byte an Offset [0-9]+$"},
      {"invalid UTF-8", edsDocument("<Feld wert=\"\xC3\x28\"/>"), false,
       610301006, "^XML Reader: "},
      {"unknown encoding",
       "<?xml version=\"1.0\" encoding=\"x-none\"?>" + edsDocument(field).substr(38),
       false, 610301006, "^XML Reader: "},
      {"lying encoding",
       "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + edsDocument(field).substr(38),
       false, 610301006, "^XML Reader: "},
      {"ASCII declared, umlaut given",
       "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>" +
           edsDocument(field).substr(38),
       false, 610301006, "^XML Reader: "},
      {"entity bomb", bomb, false, 610301006, "^XML Reader: "},
      {"deep nesting", deeplyNested(100000), false, 610301006,
       "Element a liegt tiefer als 32 Ebenen$"},
      {"second Nutzdatenblock",
       "<DatenTeil><Nutzdatenblock/><Nutzdatenblock a=\"1\"/></DatenTeil>", false,
       610301110,
       "^XML Reader: Zeile 1 \\(Spalte [0-9]+\\): Mehr als ein Nutzdatenblock "
       "gefunden. Sammeldaten sind bei dieser Datenart nicht erlaubt.$"},
      {"second Nutzdaten",
       "<Nutzdatenblock><Nutzdaten/><Nutzdaten/></Nutzdatenblock>", true,
       610301109, "\\): Zu Viele Nutzdaten Elemente gefunden$"},
      {"nested Nutzdatenblock",
       "<Nutzdatenblock><Nutzdatenblock/></Nutzdatenblock>", true, 610301006,
       "\\): Element Nutzdatenblock darf nicht verschachtelt werden$"},
      {"second NutzdatenHeader",
       "<Nutzdatenblock><NutzdatenHeader/><NutzdatenHeader/></Nutzdatenblock>",
       true, 610301006, "\\): Zu Viele NutzdatenHeader Elemente gefunden$"},
      {"second Vorsatz", edsDocument("<Vorsatz/>"), false, 610301006,
       "\\): Zu Viele Vorsatz Elemente gefunden$"},
      {"nested Usb", edsDocument("<Usb nr=\"1\"><Usb nr=\"2\"/></Usb>"), false,
       610301006, "\\): Element Usb darf nicht verschachtelt werden$"},
      {"nested Feld", edsDocument("<Feld nr=\"1\" index=\"1\" lfdNr=\"1\" "
                                  "wert=\"1\"><Feld/></Feld>"),
       false, 610301006, "\\): Element Feld darf nicht verschachtelt werden$"},
      {"nested Vordruck",
       ndsDocument("<Vordruck lfdNr=\"1\"><Vordruck/></Vordruck>"), true,
       610301006, "\\): Element Vordruck darf nicht verschachtelt werden$"},
      {"first Feld without attributes", edsDocument("<Feld/>"), false,
       610301006, "\\): Feld  hat kein Attribut index.$"},
      {"Feld without wert",
       edsDocument("<Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\"/>"), false,
       610301006, "\\): Feld 0100401 hat kein Attribut wert.$"},
      {"Feld without lfdNr",
       edsDocument("<Feld nr=\"0100401\" index=\"1\" wert=\"1\"/>"), false,
       610301006, "\\): Feld 0100401 hat kein Attribut lfdNr.$"},
      {"Feld without nr", edsDocument("<Feld index=\"1\" lfdNr=\"1\"/>"), false,
       610301006, "\\): Feld hat kein Attribut nr.$"},
      {"NDS Feld with index only",
       ndsDocument("<Vordruck lfdNr=\"1\"><Feld index=\"1\"/></Vordruck>"), true,
       610301006, "\\): Feld hat kein Attribut nr.$"},
      {"NDS Feld without wert",
       ndsDocument("<Vordruck lfdNr=\"1\"><Feld index=\"1\" nr=\"0100401\"/>"
                   "</Vordruck>"),
       true, 610301006, "\\): Feld 0100401 hat kein Attribut wert.$"},
      {"lfdNr with a blank",
       edsDocument("<Feld nr=\"0100401\" index=\"1\" lfdNr=\" 1\" wert=\"1\"/>"),
       false, 610301006, "\\): lfdNr in Feld 0100401 nicht numerisch$"},
      {"blank index",
       edsDocument("<Feld nr=\"0100401\" index=\"\" lfdNr=\"1\" wert=\"1\"/>"),
       false, 610301006, "\\): Index in Feld 0100401 nicht numerisch$"},
      {"index out of range",
       edsDocument("<Feld nr=\"0100401\" index=\"99999999999\" lfdNr=\"1\" "
                   "wert=\"1\"/>"),
       false, 610301006, "\\): Index in Feld 0100401 nicht numerisch$"},
      {"duplicate field", edsDocument(field + field), false, 610301006,
       "\\): Feld 0100401 lfdNr 1 Index 1 doppelt vorhanden$"},
      {"duplicate in a Usb, index 1 and 01",
       edsDocument("<Usb nr=\"3\">" + field +
                   "<Feld nr=\"0100401\" index=\"01\" lfdNr=\"1\" wert=\"6\"/>"
                   "</Usb>"),
       false, 610301006,
       "\\): Feld 0100401Usb 3 lfdNr 1 Index 01 doppelt vorhanden$"},
      {"duplicate private reference number",
       edsDocument("<Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" wert=\"5\" "
                   "alias=\"a\"/><Usb nr=\"x\"><Feld nr=\"0100401\" "
                   "index=\"1\" lfdNr=\"1\" wert=\"6\" alias=\"b\"/></Usb>"),
       false, 610301006,
       "^XML Reader: Unter /34a_EM/Allgemeine_Angaben/0100401 ist bereits "
       "eine private Kennnummer hinterlegt worden$"},
      {"Feld directly in Nutzdaten",
       "<Nutzdatenblock><Nutzdaten><Feld nr=\"1\"/></Nutzdaten>"
       "</Nutzdatenblock>",
       false, 610301006, "\\): lfdNr in Feld  nicht numerisch$"},
      {"Feld in Nutzdaten after a read field",
       [] {
         // Puts a bare Feld behind a field already read. The message then names 0100401, the
         // number left from that earlier field; in the case before this one no field was read and
         // the number is blank.
         std::string xml = edsDocument(
             "<Usb nr=\"2\"><Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" "
             "wert=\"5\"/></Usb>");
         // Depends on the helper writing an end tag of Nutzdaten: if find() came back
         // empty-handed, insert() would throw std::out_of_range.
         return xml.insert(xml.find("</Nutzdaten>"), "<Feld/>");
       }(),
       false, 610301006, "\\): lfdNr in Feld 0100401 nicht numerisch$"},
      {"NDS Feld outside Vordruck",
       ndsDocument("<Feld nr=\"0100401\" index=\"1\" wert=\"1\"/>"), true,
       610301006, "\\): lfdNr in Feld  nicht numerisch$"},
      {"EDS document read as NDS", edsDocument(field), true, 610301006,
       "\\): lfdNr in Feld  nicht numerisch$"},
      {"two Kz in one Feld",
       ndsDocument("<Vordruck lfdNr=\"1\"><Feld nr=\"0100401\" index=\"1\" "
                   "wert=\"1\"><Kz usb=\"1\"/><Kz usb=\"2\"/></Feld>"
                   "</Vordruck>"),
       true, 610301006, "\\): Zu Viele Kz Elemente gefunden$"},
  };
  for (const auto& c : cases) {
    // Without this the error lines of earlier cases would add up, and the check for exactly one
    // line would fail.
    host_.clear();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(read(c.xml, c.nds), c.code) << c.name;
    // The limit matters for the entity bomb and the 100000 levels: they have to be refused early,
    // not after the work has been done.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
        << c.name;
    EXPECT_THAT(host_.at(4), ElementsAre(ContainsRegex(c.log))) << c.name;
    // read() sets the declaration and the span only after a result of 0, so a failure at any point
    // leaves the request as it was.
    EXPECT_EQ(request_->getNutzdaten(), nullptr) << c.name;
    EXPECT_EQ(request_->spanText(), "") << c.name;
  }
}

// XML allows no NUL, wherever it stands: after the root element the parser
// would never look at it.
TEST_F(ReaderTest, NulByteAnywhereIsRefusedNamingItsOffset) {
  using namespace std::string_literals;
  const std::string field =
      "<Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" wert=\"5\"/>";
  // The s suffix hands the literal's full length to the string, so the NUL and the text after it
  // are kept; a plain literal would stop there.
  const struct {
    const char* name;
    std::string xml;
    bool nds;
  } cases[] = {
      {"after the root element",
       edsDocument(field) + "\0<junk attr=x>&&&</notclosed>"s, false},
      {"in a value", edsDocument("<Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" "
                                 "wert=\"a\0b\"/>"s),
       false},
      {"first byte", "\0"s + edsDocument(field), false},
      {"NDS, last byte",
       ndsDocument("<Vordruck lfdNr=\"1\"><Feld nr=\"0100401\" index=\"1\" "
                   "wert=\"1\"/></Vordruck>") + "\0"s,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_.clear();
    EXPECT_EQ(read(c.xml, c.nds), 610301006);
    // The offset counts bytes from 0, so the case with the NUL in front logs 0. A single line also
    // shows that the parser added no error of its own.
    EXPECT_THAT(host_.at(4),
                ElementsAre("XML Reader: NUL-Byte an Offset " +
                            std::to_string(c.xml.find('\0'))));
    EXPECT_EQ(request_->getNutzdaten(), nullptr);
  }
}

// The cost of a start tag grows with its attributes, not with their square.
TEST_F(ReaderTest, ElementWithManyAttributesIsRead) {
  // Comparing every pair of names would take about five billion steps. The number is also far
  // above kMostAttributesKept, the limit of 64 beyond which the thread's parser is dropped after
  // the read.
  constexpr int kAttributes = 100000;
  // Left open here: the loop appends the attributes, and the tag is closed where the document is
  // built. Their names are numbered because a repeated attribute name is not well-formed.
  std::string field = "<Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" wert=\"5\"";
  for (int i = 0; i < kAttributes; ++i) {
    field += " a" + std::to_string(i) + "=\"1\"";
  }
  ASSERT_EQ(read(edsDocument(field + "/>")), 0);
  EXPECT_EQ(valueAt("/34a_EM/Allgemeine_Angaben/0100401", 1, 1), "5");
  const std::vector<std::string> warnings = host_.at(3);
  // Has to stop the test if it fails, since back() on an empty vector is undefined.
  ASSERT_EQ(warnings.size(), static_cast<std::size_t>(kAttributes));
  EXPECT_THAT(warnings.back(),
              HasSubstr("Unbekanntes Feldattribut a99999  wird ignoriert"));
}

TEST_F(ReaderTest, SecondKzInAnotherFeldIsAccepted) {
  // One Feld may hold one Kz, and the count starts again with the next Feld. Both fields have the
  // same number, lfdNr and index, but Usb 1 and Usb 2 keep them from being duplicates.
  EXPECT_EQ(read(ndsDocument("<Vordruck lfdNr=\"1\"><Feld nr=\"0100401\" "
                             "index=\"1\" wert=\"1\"><Kz usb=\"1\"/></Feld>"
                             "<Feld nr=\"0100401\" index=\"1\" wert=\"2\">"
                             "<Kz usb=\"2\"/></Feld></Vordruck>"),
                 true),
            0);
  EXPECT_EQ(valueAt("/34a_EM/Allgemeine_Angaben/0100401", 1, 1, 2), "2");
}

TEST_F(ReaderTest, WarningsLeaveTheValueOut) {
  const struct {
    const char* name;
    std::string xml;
    bool nds;
    // The complete list, in the order of logging. One element can cause two lines: TeleNummer is
    // first reported as unknown in Vorsatz and then again with its value.
    std::vector<std::string> warnings;
  } cases[] = {
      {"RC and Zusatz in the header",
       "<Nutzdatenblock><NutzdatenHeader><RC>1</RC><Zusatz><Info>i</Info>"
       "</Zusatz></NutzdatenHeader></Nutzdatenblock>",
       true,
       {"Element RC soll nicht gesetzt werden - wird ignoriert",
        "Element Zusatz wird ignoriert",
        "Unbekanntes Element Info Nutzdatenheader wird ignoriert"}},
      {"TeleNummer in EDS",
       edsDocument("", "<Vorsatz><TeleNummer>99</TeleNummer></Vorsatz>"),
       false,
       {"Unbekanntes Element TeleNummer in Vorsatz wird ignoriert",
        "Element TeleNummer wird von Kavo gebildet und darf nicht übergeben "
        "werden. Wert 99 wird nicht verwendet."}},
      {"attributes of Nutzdatenblock",
       "<Nutzdatenblock xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
       "xsi:schemaLocation=\"x\" foo=\"1\"/>",
       true,
       {"Unbekanntes Attribut foo in Nutzdatenblock wird ignoriert"}},
      {"unknown Feld attribute",
       edsDocument("<Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" wert=\"1\" "
                   "farbe=\"rot\"/>"),
       false,
       {"Unbekanntes Feldattribut farbe  wird ignoriert"}},
      {"unknown elements in Jahressteuererklaerung and Rueckuebermittlung",
       edsDocument("<Anlage/>", "<Vorsatz><Rueckuebermittlung><X/>"
                                "</Rueckuebermittlung></Vorsatz>"),
       false,
       {"Unbekanntes Element X in Rückübermittlung wird ignoriert",
        "Unbekanntes Element Anlage wird ignoriert"}},
      {"unknown element directly in Nutzdaten",
       "<Nutzdatenblock><Nutzdaten><X/></Nutzdaten></Nutzdatenblock>", false,
       {"Unbekanntes Element : X wird ignoriert",
        "Unbekanntes Element X in Nutzdaten wird ignoriert"}},
  };
  for (const auto& c : cases) {
    host_.clear();
    ASSERT_EQ(read(c.xml, c.nds), 0) << c.name;
    std::vector<std::string> warnings = host_.at(3);
    // Cuts off the position up to and including "): ". This needs a message that has one:
    // otherwise npos + 3 wraps around to 2 and the text loses its first two characters.
    for (std::string& w : warnings) w = w.substr(w.find("): ") + 3);
    EXPECT_EQ(warnings, c.warnings) << c.name;
  }
  // request_ still holds the last case of the table, a document without any Feld.
  EXPECT_EQ(valueAt("/34a_EM/Allgemeine_Angaben/0100401", 1, 1), "");
}

TEST_F(ReaderTest, NdsAttributeWarningsCarryNoPosition) {
  ASSERT_EQ(read(ndsDocument("<Vordruck lfdNr=\"1\" x=\"1\"><Feld nr=\"0100401\" "
                             "index=\"1\" wert=\"1\" y=\"2\"><Kz usb=\"1\" "
                             "z=\"3\"/></Feld></Vordruck>"),
                 true),
            0);
  // The full texts are compared, so a line and column in front of them would fail the test.
  EXPECT_THAT(host_.at(3),
              ElementsAre("Unbekanntes Attribut x in Vordruck wird ignoriert",
                          "Unbekanntes Feldattribut y wird ignoriert",
                          "Unbekanntes Attribut z in Kennzahl wird ignoriert"));
  EXPECT_EQ(valueAt("/34a_EM/Allgemeine_Angaben/0100401", 1, 1, 1), "1");
}

TEST_F(ReaderTest, ReportsProgressEvery128Fields) {
  std::string fields;
  // 257 is two full groups of 128 and one field more. The running lfdNr keeps the otherwise equal
  // fields from being refused as duplicates.
  for (int i = 1; i <= 257; ++i) {
    fields += "<Feld nr=\"2910182\" index=\"1\" lfdNr=\"" + std::to_string(i) +
              "\" wert=\"x\"/>";
  }
  const std::string xml = edsDocument(fields);
  ASSERT_EQ(read(xml), 0);
  const std::vector<testing::Progress> reports = host_.progress();
  const auto total = static_cast<int32_t>(xml.size());
  // readErklXmlDaten makes the first report, at 0, and the last, at the full length; the other
  // three come during the parse.
  ASSERT_EQ(reports.size(), 5u);
  // The three numbers are the arguments of report(): the value of kProgressReadingXml, the
  // position and the total in bytes.
  EXPECT_EQ(reports.front(), (testing::Progress{10, 0, total}));
  EXPECT_EQ(reports.back(), (testing::Progress{10, total, total}));
  EXPECT_LT(reports[1][1], reports[2][1]);
  EXPECT_LT(reports[2][1], reports[3][1]);
  EXPECT_EQ(reports[3][2], total);

  // A read has to work without a progress object too. The list is not cleared in between, so a
  // size still at 5 means that the second read reported nothing.
  plugin2::testing::fakeHost().yieldProgress = false;
  EXPECT_EQ(read(xml), 0);
  EXPECT_EQ(host_.progress().size(), 5u);
}

// The reads of one thread share a parser: each document starts afresh,
// after a failed one too.
TEST_F(ReaderTest, EveryReadOfAThreadStartsAfresh) {
  // Fifteen expansions: under the limit of one document, over that of two.
  std::string stNr;
  for (int i = 0; i < 15; ++i) stNr += "&z;";
  // The helper's own XML declaration is cut off, because the DOCTYPE has to stand between the
  // declaration and the root element.
  const std::string withEntities =
      "<?xml version=\"1.0\"?><!DOCTYPE Velkar [<!ENTITY z \"7\">]>" +
      edsDocument("", "<Vorsatz><StNr>" + stNr + "</StNr></Vorsatz>").substr(38);
  const std::string field =
      "<Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" wert=\"5\"/>";
  // Repeating the sequence lets the document with entities follow other reads as well; over three
  // rounds its expansions come to 45, which a count carried over would not allow.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(read(withEntities), 0);
    EXPECT_EQ(erkl().getStNr(), std::string(15, '7'));
    // Two kinds of failure, one found by the parser and one by the handler in the middle of a
    // parse. Neither drops the parser, so the next document gets the same one.
    EXPECT_EQ(read("<a><b></a>"), 610301006);
    EXPECT_EQ(read(edsDocument(field + field)), 610301006);
    ASSERT_EQ(read(ndsDocument("<Vordruck lfdNr=\"1\"><Feld index=\"1\" "
                               "nr=\"0100401\" wert=\"5\"/></Vordruck>"),
                   true),
              0);
    // The same field as in the refused document before: a duplicate check that remembered it would
    // fail here.
    EXPECT_EQ(read(edsDocument(field)), 0);
    EXPECT_EQ(valueAt("/34a_EM/Allgemeine_Angaben/0100401", 1, 1), "5");
  }
}

// `text` (UTF-8) converted into `encoding` by iconv.
std::string inEncoding(const std::string& text, const char* encoding) {
  const iconv_t conversion = iconv_open(encoding, "UTF-8");
  // iconv_open reports failure as -1 cast to its handle type, not as null.
  if (conversion == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "no conversion to " << encoding;
    return text;
  }
  std::string in = text;
  // Four bytes for each input byte are enough for the characters of the text even in UTF-32, since
  // a character takes at least one byte in UTF-8.
  std::string out(4 * text.size(), '\0');
  char* from = in.data();
  char* to = out.data();
  std::size_t left = in.size();
  std::size_t room = out.size();
  EXPECT_NE(iconv(conversion, &from, &left, &to, &room),
            static_cast<std::size_t>(-1));
  iconv_close(conversion);
  // iconv counts `room` down as it writes. 100 ASCII characters turned into a single-byte encoding
  // leave 300 of 400 bytes, so 100 remain.
  out.resize(out.size() - room);
  return out;
}

// A DOCTYPE is read as XML defines it, also in an encoding outside the
// ASCII family.
TEST_F(ReaderTest, DoctypeIsReadAsXmlDefinesIt) {
  const auto field = [](const char* valueAt) {
    return "<Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" wert=\"" +
           std::string(valueAt) + "\"/>";
  };
  // A reader that skipped the DOCTYPE to its first ']' would take the
  // document in the entity's value for the one to read.
  const std::string doctype =
      "<?xml version=\"1.0\"?><!DOCTYPE Velkar [<!ENTITY e ']>" +
      edsDocument(field("falsch")).substr(38) + "<?x '>]>" +
      edsDocument(field("richtig")).substr(38) + "<?y ?>";
  ASSERT_EQ(read(doctype), 0);
  EXPECT_EQ(valueAt("/34a_EM/Allgemeine_Angaben/0100401", 1, 1), "richtig");

  // 21 characters are the length of the declaration without an encoding. The new one stays in
  // ASCII bytes and the rest is converted, so the parser has to change over to IBM037 right after
  // it.
  const std::string ebcdic = "<?xml version=\"1.0\" encoding=\"IBM037\"?>" +
                             inEncoding(doctype.substr(21), "IBM037");
  ASSERT_EQ(read(ebcdic), 0);
  EXPECT_EQ(valueAt("/34a_EM/Allgemeine_Angaben/0100401", 1, 1), "richtig");
}

TEST_F(ReaderTest, ExternalEntityIsNeverOpened) {
  const std::string path = ::testing::TempDir() + "/kavo-secret.txt";
  // The temporary stream closes the file at the end of this statement, before the watch exists, so
  // the test's own access is not recorded.
  std::ofstream(path) << "geheim";
  // Non-blocking, because the expected outcome is an empty queue, on which a blocking read would
  // wait forever.
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, path.c_str(), IN_OPEN | IN_ACCESS), 0);
  const std::string doctype =
      "<?xml version=\"1.0\"?><!DOCTYPE Velkar [<!ENTITY s SYSTEM \"file://" +
      path + "\"><!ENTITY u SYSTEM \"http://127.0.0.1:9/x\">]>";
  for (const std::string& xml :
       {doctype + edsDocument("", "<Vorsatz><StNr>&s;</StNr></Vorsatz>")
                      .substr(38),
        doctype + edsDocument("", "<Vorsatz><StNr>&u;</StNr></Vorsatz>")
                      .substr(38)}) {
    // Both outcomes are accepted, a refusal or a read in which the entity contributes nothing to
    // the value.
    const int32_t code = read(xml);
    if (code == 0) {
      EXPECT_EQ(erkl().getStNr(), "");
    }
    char events[4096];
    // The :: is needed because the fixture's read() hides the system call. With no event queued
    // the call returns -1, while a recorded open would give a positive number of bytes.
    EXPECT_LT(::read(watch, events, sizeof events), 1) << "the file was opened";
  }
  close(watch);
}

}  // namespace
}  // namespace kavo::vyt2
