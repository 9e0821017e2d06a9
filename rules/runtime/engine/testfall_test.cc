/*
 * Checks the key format of field instances and the XML line that one validation call leaves in the
 * log. The fixture's report feeds messages through an ErgebnisWrapper, which records them and
 * passes them on to a second result. schreibeTestfall, or a TestfallProtokoll when it is
 * destroyed, turns the recorded entries and the call's inputs into one row of the MerkLogger, and
 * the assertions read that row. The wrapper, the identifiers and the logger live on the stack or
 * in the fixture, as the trace code owns none of them.
 */
#include "rules/runtime/engine/testfall.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "rules/runtime/engine/ergebnis_wrapper.h"
#include "rules/runtime/engine/testing/regelwerk_test_support.h"

namespace velkarrules_46_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Throws;
using namespace testing_regelwerk;

// One key case. The name becomes the suffix of the generated test, so it must be unique and hold
// letters, digits or underscores.
struct Schluessel {
  const char* name;
  RtExternalIdentifier id;
  const char* expected;
};

class FeldSchluesselTest : public ::testing::TestWithParam<Schluessel> {};

TEST_P(FeldSchluesselTest, Writes) {
  EXPECT_EQ(fieldKey(GetParam().id), GetParam().expected);
}

// With indices {1, 3} for the three segments of "/A/B/C", the first index goes to A, the last to
// C, and B keeps empty brackets. The usb 2 fills the leading bracket, while -2 leaves it empty. A
// name without a slash yields no segment names, so its indices follow as bare "/[1]/[2]".
INSTANTIATE_TEST_SUITE_P(
    Forms, FeldSchluesselTest,
    ::testing::Values(Schluessel{"JederTeilMitIndex",
                                 RtExternalIdentifier("/A/B/C", {1, 1, 1}, -2),
                                 "/[]/A[1]/B[1]/C[1]"},
                      Schluessel{"ZweiIndicesLangerPfad",
                                 RtExternalIdentifier("/A/B/C", {1, 3}, 2),
                                 "/[2]/A[1]/B[]/C[3]"},
                      Schluessel{"EinIndex",
                                 RtExternalIdentifier("/A/B", {4}, -2),
                                 "/[]/A[4]/B[]"},
                      Schluessel{"OhnePfad",
                                 RtExternalIdentifier("Feld", {1, 2}, 1),
                                 "/[1]/[1]/[2]"}),
    [](const auto& info) { return std::string(info.param.name); });

// A result that fails on its second message.
class ThrowingResult : public ErgebnisFacade {
 public:
  void addFehler(const std::string& regel, const std::string& fehlerId,
                 const IIdentifier& feld, const std::string& text,
                 int32_t kategorie, const IdentifierSet& a,
                 const IdentifierSet& b, const IdentifierSet& c) override {
    // The first error finds the list empty and is stored. The second one throws before it reaches
    // the base class, so this result holds a single entry.
    if (!getEintraege().empty()) throw std::runtime_error("voll");
    ErgebnisFacade::addFehler(regel, fehlerId, feld, text, kategorie, a, b, c);
  }
};

class TestfallTest : public ::testing::Test {
 protected:
  // Reports to one fixed field instance: art 0 adds an error with category 1, art 1 a hint with
  // category 0. Another value reports nothing.
  void report(IErgebnis& ergebnis, const char* id, int32_t art,
             const std::string& text = "T") {
    const RtExternalIdentifier feld("/S/A/Name", {1, 1}, 7);
    const IdentifierSet keine;
    if (art == 0)
      ergebnis.addFehler("/S/A/<R>", id, feld, text, 1, keine, keine, keine);
    if (art == 1)
      ergebnis.addHinweis("/S/A/R", id, feld, text, 0, keine, keine, keine);
  }

  std::unique_ptr<MetaDatenartVZApp> meta_ = erzeugeMeta();
  ValidierungsModus modus_;
  DatenImpl daten_;
  ErgebnisFacade target_;
  // Debug output must be on here, or schreibeTestfall writes no row at all.
  MerkLogger logger_{true};
};

TEST_F(TestfallTest, WrapperRecordsAndPassesOnInArrivalOrder) {
  ErgebnisWrapper wrapper(&target_);
  report(wrapper, "1", 0);
  report(wrapper, "2", 0);
  report(wrapper, "3", 1);
  std::vector<int32_t> kinds;
  for (const auto& e : wrapper.getEintraege()) kinds.push_back(e.art);
  EXPECT_THAT(kinds, ElementsAre(0, 0, 1));
  EXPECT_EQ(target_.getEintraege().size(), 3u);
  // The two errors count under 1; the hint does not.
  EXPECT_EQ(wrapper.getAnzahl(1), 2);
}

TEST_F(TestfallTest, WritesOneTestCaseElement) {
  fuelle(daten_,
         {s("Name", 7, "M"), Wert{"/V/D/Zeitraum", -2, {1, 1}, "2018"}});
  // The date is pinned so that the expected "05.03.2019" does not depend on the day of the run.
  modus_.setAktuellesDatumFuerTest(
      boost::posix_time::ptime(boost::gregorian::date(2019, 3, 5)));
  DarstellungsInformation darstellung;
  darstellung.setWert("DezimalTrenner", ",");
  modus_.setDarstellungsInformation(darstellung);
  ErgebnisWrapper wrapper(&target_);
  report(wrapper, "100", 0, "a < b");
  // The set holds addresses, so the identifier needs a name and a lifetime beyond the call.
  const RtExternalIdentifier relevant("/S/A/Name", {1, 1}, 7);
  schreibeTestfall(&daten_, IdentifierSet{&relevant}, {{"Bescheid", nullptr}},
                   wrapper, modus_, &logger_, false,
                   meta_->getMetaDataValidierung());
  // Compares the complete row, so a change to the order of elements or attributes, to the escaping
  // of the message text or to the header values of the meta model shows up here.
  EXPECT_THAT(
      logger_.rows,
      ElementsAre(
          "D Validierungsergebnis (kavo_T_2018 1.0): "
          "<Testfall aktiv=\"ja\" nr=\"0\" beschreibung=\"\" "
          "methodName=\"check\"><Feld name=\"/[7]/S[1]/A[]/Name[1]\"/>"
          "<ApplBed appl=\"Bescheid\"/><DarstellungsInfo DezimalTrenner=\",\" "
          "/>"
          "<Modus pruefungsart=\"gesamtPruefung\" regelart=\"ALLE\" "
          "aktuellesDatumFuerTest=\"05.03.2019\"/><Daten>"
          "<Feld name=\"/[7]/S[1]/A[]/Name[1]\"/>"
          "<Feld name=\"/[]/V[1]/D[]/Zeitraum[1]\"/></Daten><Ergebnis>"
          "<Fehler name=\"/[7]/S[1]/A[]/Name[1]\" meldungsart=\"Fehler\" "
          "id=\"100\" regel=\"/S/A/<R>\" kategory=\"WERT_FEHLER\" "
          "fehlerText=\"a &lt; b\"/></Ergebnis></Testfall>"));
}

TEST_F(TestfallTest, RelevantFieldsComeInTheOrderOfTheirNames) {
  ErgebnisWrapper wrapper(&target_);
  // The ids stand in the reverse of the expected order, both in the list and by address. The trace
  // must therefore sort by name first and then by usb: Name in 1, Name in 2, Zeilen in 1.
  std::vector<RtExternalIdentifier> ids = {
      RtExternalIdentifier("/S/A/Zeilen", {1, 2}, 1),
      RtExternalIdentifier("/S/A/Name", {1, 1}, 2),
      RtExternalIdentifier("/S/A/Name", {1, 1}, 1)};
  const IdentifierSet relevant{&ids[0], &ids[1], &ids[2]};
  schreibeTestfall(&daten_, relevant, {}, wrapper, modus_, &logger_, false,
                   meta_->getMetaDataValidierung());
  ASSERT_EQ(logger_.rows.size(), 1u);
  EXPECT_THAT(logger_.rows[0],
              ::testing::HasSubstr("<Feld name=\"/[1]/S[1]/A[]/Name[1]\"/>"
                                   "<Feld name=\"/[2]/S[1]/A[]/Name[1]\"/>"
                                   "<Feld name=\"/[1]/S[1]/A[]/Zeilen[2]\"/>"));
}

TEST_F(TestfallTest, FullCheckListsNoRelevantFieldsAndDebugOffWritesNothing) {
  ErgebnisWrapper wrapper(&target_);
  const RtExternalIdentifier relevant("/S/A/Name", {1, 1}, 7);
  schreibeTestfall(&daten_, IdentifierSet{&relevant}, {}, wrapper, modus_,
                   &logger_, true, meta_->getMetaDataValidierung());
  ASSERT_EQ(logger_.rows.size(), 1u);
  // The data section uses the same element name, so this holds only while daten_ stays empty in
  // this test.
  EXPECT_THAT(logger_.rows[0], ::testing::Not(::testing::HasSubstr("<Feld")));
  EXPECT_THAT(logger_.rows[0],
              ::testing::HasSubstr("methodName=\"checkAll\""));
  // Built without an argument, this logger has debug switched off. It would still store a line
  // sent to it, so an empty list shows that the writer asked isDebugEnabled first.
  MerkLogger aus;
  schreibeTestfall(&daten_, {}, {}, wrapper, modus_, &aus, true,
                   meta_->getMetaDataValidierung());
  EXPECT_THAT(aus.rows, IsEmpty());
}

TEST_F(TestfallTest, ProtocolWritesTheEntriesRecordedBeforeAnException) {
  ThrowingResult target;
  ErgebnisWrapper wrapper(&target);
  const IdentifierSet relevant;
  EXPECT_THAT(
      [&] {
        // The record lives inside the lambda, so the exception of the second report destroys it
        // and thereby writes the row before the matcher sees the exception.
        TestfallProtokoll record(&daten_, &wrapper, relevant, {}, modus_,
                                    &logger_, &meta_->getMetaDataValidierung(),
                                    true);
        report(wrapper, "1", 0);
        report(wrapper, "2", 0);
      },
      Throws<std::runtime_error>());
  ASSERT_EQ(logger_.rows.size(), 1u);
  EXPECT_THAT(logger_.rows[0], ::testing::HasSubstr("id=\"1\""));
  // The second message is in the trace although the target threw on it, so the wrapper must record
  // an entry before passing it on.
  EXPECT_THAT(logger_.rows[0], ::testing::HasSubstr("id=\"2\""));
  // The record's destructor has discarded the entries after writing them.
  EXPECT_THAT(wrapper.getEintraege(), IsEmpty());
}

}  // namespace
}  // namespace velkarrules_46_0
