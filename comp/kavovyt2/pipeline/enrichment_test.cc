/*
 * Drives the enrichment steps and the UTF-8 cutter with fakes of the host, the meta model and the
 * control data. Each step test calls process directly and then reads back what the step left in
 * the block's fields, in the control data or in the ProcessingResult. The fake control data keeps
 * each value its setters receive, so running a step twice shows both calls in order. The tables
 * give a row per case and name the failing row by its index.
 */
#include "comp/kavovyt2/pipeline/enrichment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "comp/kavovyt2/model/testing/host_test_support.h"
#include "comp/kavovyt2/model/testing/meta_test_support.h"
#include "comp/kavovyt2/pipeline/testing/pipeline_test_support.h"
#include "util/random_text.h"

namespace kavo::vyt2 {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::Throws;

// The form's return-delivery fields.
void addEnrichmentFields(testing::FakeMetaModel& meta) {
  for (const char* name : {"0100070", "0100071", "0100072", "0100073",
                           "0100074", "0100075", "0100076"}) {
    // AnreichernESt1A throws for a field that the meta model does not know, so all seven have to
    // be registered before it runs.
    meta.addFeld(std::string("/ESt1A/Allgemeine_Angaben/") + name);
  }
}

// Reads the instance (1, 1), the index pair the steps store under. A field that is absent also
// reads as empty text, so a test that must tell absent from empty asks getFields as well.
std::string feld(const VYTErklDaten& erkl, const char* name) {
  return erkl.getWert(
      VYTIdentifier(std::string("/ESt1A/Allgemeine_Angaben/") + name, {1, 1}));
}

TEST(Utf8PiecesTest, CutsAtCharacterBoundaries) {
  // One letter in two bytes, the lead byte C3 and the continuation byte A4, which a piece must not
  // separate.
  const std::string umlaut = "\xC3\xA4";
  const struct {
    std::string text;
    // The expected piece lengths in bytes, in order; an empty text gives no piece at all.
    std::vector<std::size_t> sizes;
  } cases[] = {
      {"", {}},
      {std::string(999, 'k'), {999}},
      {std::string(1000, 'k'), {999, 1}},
      {std::string(1999, 'k'), {999, 999, 1}},
      // The two bytes of the letter would straddle byte 999.
      {std::string(998, 'k') + umlaut, {998, 2}},
      {std::string(997, 'k') + umlaut + "k", {999, 1}},
      // Continuation bytes without a lead byte are no text: cut where due.
      {std::string(1000, '\x80'), {999, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    std::vector<std::size_t> sizes;
    std::string joined;
    for (const std::string& piece : utf8Pieces(c.text, 999)) {
      sizes.push_back(piece.size());
      joined += piece;
    }
    EXPECT_EQ(sizes, c.sizes);
    // The sizes alone would not show a lost or swapped byte, so the joined pieces must give the
    // input again.
    EXPECT_EQ(joined, c.text);
  }
}

TEST(AnreichernESt1ATest, ReturnDeliveryDataBecomeFields) {
  testing::RecordingHost host;
  testing::TestCall call;
  testing::TestControlData controlData;
  testing::FakeMetaModel meta;
  addEnrichmentFields(meta);
  AnreichernESt1A step(meta);
  VYTErklDaten erkl;
  erkl.setDatensatzVersion("2");
  erkl.setBescheid("ja");
  erkl.setArtRueckuebermittlung("INTERNET");
  // 998 + 2 + 1500 = 2500 bytes. A first cut at 999 would split the letter, so that piece ends at
  // 998; the letter and 997 z fill the second piece, and 1500 - 997 = 503 z are left for the
  // third.
  erkl.setSchluesselRueckuebermittlung(std::string(998, 'k') + "\xC3\xA4" +
                                       std::string(1500, 'z'));
  EXPECT_EQ(step.process(controlData, erkl, call.context, call.result), 0);
  // No TeleNummer was set, yet 0100070 must exist with an empty value, while 0100072 must not
  // exist. getWert gives the same answer for both, hence the lookups in getFields.
  EXPECT_EQ(feld(erkl, "0100070"), "");
  EXPECT_TRUE(erkl.getFields().count(VYTIdentifier(
      "/ESt1A/Allgemeine_Angaben/0100070", {1, 1})));
  EXPECT_EQ(feld(erkl, "0100071"), "INTERNET");
  EXPECT_FALSE(erkl.getFields().count(VYTIdentifier(
      "/ESt1A/Allgemeine_Angaben/0100072", {1, 1})));
  EXPECT_EQ(feld(erkl, "0100073"), std::string(998, 'k'));
  EXPECT_EQ(feld(erkl, "0100074"), "\xC3\xA4" + std::string(997, 'z'));
  EXPECT_EQ(feld(erkl, "0100075"), std::string(503, 'z'));
  EXPECT_EQ(feld(erkl, "0100076"), "1");
  // A second run on the same declaration has to replace the earlier "1" in 0100076.
  erkl.setBescheid("nein");
  step.process(controlData, erkl, call.context, call.result);
  EXPECT_EQ(feld(erkl, "0100076"), "2");

  // A model without any field: the step must throw rather than drop the data silently.
  testing::FakeMetaModel leer;
  AnreichernESt1A ohneFelder(leer);
  EXPECT_THAT(
      [&] { ohneFelder.process(controlData, erkl, call.context, call.result); },
      Throws<std::runtime_error>());
}

TEST(AnreichernTest, TeleNummerAvoidsUsedNumbers) {
  testing::RecordingHost host;
  testing::TestCall call;
  testing::TestControlData controlData;
  // A number holding any of the used texts is not given out: with every
  // character but Z used, ZZZ is the only number left.
  for (char c : util::RandomGenerator::kAlphabet) {
    if (c != 'Z') call.services.used.insert(std::string(1, c));
  }
  VYTErklDaten erkl;
  // The ticket is the key under which the result records the number.
  erkl.setNutzdatenTicket("T");
  AnreichernTeleNummer step(EnrichmentTarget::kVorsatzField);
  EXPECT_EQ(step.process(controlData, erkl, call.context, call.result), 0);
  // The one number drawn has to arrive in three places: the declaration, the result and the
  // Vorsatz field.
  EXPECT_EQ(erkl.getTeleNummer(), "ZZZ");
  EXPECT_THAT(call.result.getTelenummern(), ElementsAre(Pair("T", "ZZZ")));
  EXPECT_EQ(erkl.getWert(VYTIdentifier("/Vorsatz/TeleNummer", {1, 1})), "ZZZ");
}

// Answers a fixed Ordnungsbegriff.
class FixedOrdnungsbegriff : public IErklOrdnungsbegriff {
 public:
  explicit FixedOrdnungsbegriff(std::string text) : text_(std::move(text)) {}
  std::string build(const plugin2::IControlData&, const VYTErklDaten&,
                    const ProcessingContext&) const override {
    return text_;
  }

 private:
  std::string text_;
};

// The rows in turn: stored as StNr, stored as a field, held back by an earlier error, held back by
// ordNrArt "S", and refused because "9198" has 4 characters instead of 13.
TEST(AnreichernTest, OrdnungsbegriffOfANewCaseOnly) {
  const struct {
    std::string ordNrArt;
    bool errorsBefore;
    EnrichmentTarget target;
    std::string built;
    int32_t expected;
    // For `recorded`, an empty text means that the ticket has an entry without an Ordnungsbegriff,
    // and "-" that it has no entry. A step held back gives the first, a refused length the second.
    std::string recorded, stNr, field;
  } cases[] = {
      {"O", false, EnrichmentTarget::kDeclaration, "9198ABCA18ABC", 0,
       "9198ABCA18ABC", "9198ABCA18ABC", ""},
      {"O", false, EnrichmentTarget::kVorsatzField, "9198ABCA18ABC", 0,
       "9198ABCA18ABC", "2801", "9198ABCA18ABC"},
      {"O", true, EnrichmentTarget::kDeclaration, "9198ABCA18ABC", 0, "",
       "2801", ""},
      {"S", false, EnrichmentTarget::kDeclaration, "9198ABCA18ABC", 0, "",
       "2801", ""},
      {"O", false, EnrichmentTarget::kDeclaration, "9198", 610001032, "-",
       "2801", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    testing::RecordingHost host;
    testing::TestCall call;
    testing::TestControlData controlData;
    if (c.errorsBefore) call.result.addFehler("T", 1, "x");
    VYTErklDaten erkl;
    erkl.setNutzdatenTicket("T");
    erkl.setOrdNrArt(c.ordNrArt);
    // The old value that must survive in each row but the first.
    erkl.setStNr("2801");
    AnreichernErklOrdnungsbegriff step(
        std::make_unique<FixedOrdnungsbegriff>(c.built), c.target);
    EXPECT_EQ(step.process(controlData, erkl, call.context, call.result),
              c.expected);
    const auto& recorded = call.result.getOrdnungsbegriffe();
    EXPECT_EQ(recorded.count("T") ? recorded.at("T") : "-", c.recorded);
    EXPECT_EQ(erkl.getStNr(), c.stNr);
    EXPECT_EQ(erkl.getWert(VYTIdentifier("/Vorsatz/Ordnungsbegriff", {1, 1})),
              c.field);
  }
}

TEST(AnreichernTest, RecipientOfTheControlData) {
  testing::RecordingHost host;
  testing::TestCall call;
  testing::TestRequest request;
  // The reference is used again after another block is added, so add must not invalidate it.
  VYTErklDaten& first = request.add("T");
  first.setEmpfaengerId("F");
  first.setEmpfaenger("2801");
  // A different recipient in the second block shows up if the step reads any block but the first.
  request.add("U").setEmpfaenger("9198");
  AnreichernEmpfaenger empfaenger;
  EXPECT_EQ(empfaenger.process(request, call.context, call.result), 0);
  // With kind "F" the host's Land text was taken for 2801; with "L" the recipient is passed on as
  // it is.
  first.setEmpfaengerId("L");
  first.setEmpfaenger("BY");
  empfaenger.process(request, call.context, call.result);
  EXPECT_THAT(request.controlData.recipients,
              ElementsAre("Baden-Wuerttemberg", "BY"));
  EXPECT_THAT(request.controlData.recipientKinds, ElementsAre("L", "L"));

  AnreichernControlData kind(&plugin2::IControlData::setRecipientKind, "L");
  AnreichernControlData op(&plugin2::IControlData::setRecipient, "OP");
  testing::TestRequest qpl;
  kind.process(qpl, call.context, call.result);
  op.process(qpl, call.context, call.result);
  EXPECT_THAT(qpl.controlData.recipientKinds, ElementsAre("L"));
  EXPECT_THAT(qpl.controlData.recipients, ElementsAre("OP"));

  testing::TestRequest none;
  EXPECT_EQ(empfaenger.process(none, call.context, call.result), 610001017);

  AnreichernContent content(
      [](const VYTDaten& daten) { return daten.getEmpfaenger(); },
      VYTIdentifier("/A/Bundesfinanzamtsnummer", false));
  VYTDaten block("block");
  // White space trims to nothing, and then not even an empty field may appear.
  block.setEmpfaenger(" \t ");
  testing::TestControlData controlData;
  content.process(controlData, block, call.context, call.result);
  EXPECT_TRUE(block.getFields().empty());
  block.setEmpfaenger(" 9198 ");
  content.process(controlData, block, call.context, call.result);
  EXPECT_EQ(block.getWert(VYTIdentifier("/A/Bundesfinanzamtsnummer", {1, 1})),
            "9198");
}

}  // namespace
}  // namespace kavo::vyt2
