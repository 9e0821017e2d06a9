/*
 * Checks the data store against the form's real meta model, together with the iterations that walk
 * over its instances. Values go in under internal identifiers made of field name, indices and
 * Untersachbereich. From them the store derives highest numbers, container instances and existing
 * paths, and the iterations use such limits to narrow their ranges. Each test starts with an empty
 * store of its own.
 */
#include "rules/runtime/engine/runtime_data_store.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rules/fieldtypes/darstellungs_kontext.h"
#include "rules/generated/34a_2018/meta_kavo_34a_2018.h"
#include "rules/runtime/engine/element_iteration.h"
#include "rules/runtime/engine/validierungs_modus.h"

namespace velkarrules_46_0 {
namespace {

using ::testing::ElementsAre;

const IMetaDataValidierung& formMeta() {
  return kavo_34a_2018::Meta_kavo_34a_2018::instanz()->getMetaDataValidierung();
}

class DataStoreTest : public ::testing::Test {
 protected:
  DataStoreTest()
      : darstellung_(',', DarstellungsInformation(), 2018),
        store_(formMeta(), modus_, darstellung_) {}

  ValidierungsModus modus_;
  DarstellungsKontext darstellung_;
  // Declared last because its constructor receives modus_ and darstellung_, which must exist by
  // then.
  RuntimeDataStore store_;
};

TEST_F(DataStoreTest, UntersachbereicheAreNumberedInTheOrderMet) {
  // One numbering serves different fields: external 7 is met first and becomes 1. External 3 then
  // becomes 2, although it is the first number seen for its field.
  IndexAbbildung& mapping = store_.getIndexAbbildung();
  mapping.registriere(RtInternalIdentifier("2910061", {1, 1}, 7), "1");
  mapping.registriere(RtInternalIdentifier("2920061", {1, 1}, 3), "1");
  mapping.registriere(RtInternalIdentifier("2910071", {1, 1}, 7), "1");
  EXPECT_EQ(mapping.intern(RtInternalIdentifier("2910061", {1, 1}, 7)), 1);
  EXPECT_EQ(mapping.intern(RtInternalIdentifier("2920061", {1, 1}, 3)), 2);
  EXPECT_EQ(mapping.extern_(RtInternalIdentifier("2910061", {1, 1}, 2)), 3);
  EXPECT_EQ(mapping.extern_(RtInternalIdentifier("2910061", {1, 1}, 9)), 1)
      << "unknown internal number";
  EXPECT_EQ(mapping.usbText(1), "7");
  EXPECT_EQ(mapping.usbText(5), "0");
  // Numbers that are not positive denote no counted Untersachbereich and pass unchanged in both
  // directions.
  for (int32_t durch : {0, -2}) {
    SCOPED_TRACE(durch);
    const RtInternalIdentifier id("2910061", {1, 1}, durch);
    EXPECT_EQ(mapping.intern(id), durch);
    EXPECT_EQ(mapping.extern_(id), durch);
  }
  EXPECT_EQ(mapping.intern(RtInternalIdentifier("AbsPlz", {1, 1}, 4)), 4)
      << "a field without Untersachbereich keeps its number";
  EXPECT_FALSE(mapping.isKonflikt());
}

TEST_F(DataStoreTest, BookkeepingOfStoredValues) {
  // The converted value comes before the source value in this call; "K" and "Q" differ so that a
  // swap would show.
  store_.storeWert(RtInternalIdentifier("2910182", {1, 5}, 2), "K", "Q");
  store_.storeWert(RtInternalIdentifier("2920061", {1, 1}, 1), "1", "1");
  EXPECT_EQ(store_.getKonvertiertenWert(RtInternalIdentifier("2910182", {1, 5}, 2)),
            "K");
  EXPECT_EQ(store_.getQuellWert(RtInternalIdentifier("2910182", {1, 5}, 2)), "Q");
  EXPECT_EQ(store_.getQuellWert(RtInternalIdentifier("2910182", {1, 4}, 2)), "");
  // The 5 is the row of the first value. It counts for the highest index but not for level 1,
  // while level 0 is the Untersachbereich with its maximum of 2.
  EXPECT_EQ(store_.getHoechsterIndex(), 5);
  EXPECT_EQ(store_.getMaxIndexEbene(0), 2);
  EXPECT_EQ(store_.getMaxIndexEbene(1), 1) << "the row is not a level";
  EXPECT_EQ(store_.getMaxIndexEbene(2), 1) << "beyond the recorded levels";
  EXPECT_EQ(store_.getMaxIndexEbene(-3), 1);
  EXPECT_EQ(store_.getMaxIndex({"34a_EM"}), 2);
  EXPECT_EQ(store_.getMaxIndex({"34a_EM", "34a_EF"}), 2);
  EXPECT_EQ(store_.getMaxIndex({"ESt1A"}), 0);
  // Untersachbereich 1 is occupied only in 34a_EF, so 34a_EM has one instance under 2 and none
  // under 1.
  EXPECT_EQ(store_.getAnzahlInstanzen("34a_EM", 2), 1);
  EXPECT_EQ(store_.getAnzahlInstanzen("34a_EM", 1), 0);
  EXPECT_TRUE(store_.hatContainer("34a_EF"));
  EXPECT_EQ(store_.getContainerInstanzen("ESt1A"), nullptr);
  // The path lists the Untersachbereich first, then the indices: 2, 1, 5.
  EXPECT_TRUE(store_.getExistenzPruefer().containsPath({2, 1, 5}, -1));
}

TEST_F(DataStoreTest, NumberTextsOfKeys) {
  const RuntimeValueStore& values = store_.getValueStore();
  // Leading zeros and trailing zeros after the comma go, and a zero loses its sign. The zeros of
  // "100" are significant and stay, and an empty text stays empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"007,50", "7,5"}, {"-0,0", "0"}, {"-3,10", "-3,1"},
      {"100", "100"},    {"0", "0"},    {"", ""}};
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(values.normalizeNumberText("2910061", text), expected) << text;
  }
  EXPECT_EQ(values.normalizeNumberText("2910051", "007,50"), "007,50")
      << "a text field";
  EXPECT_EQ(values.lookupRow("/34a_EM", {}, "x"), kRowNotFound);
}

TEST_F(DataStoreTest, ElementIterationIsRestrictedToTheStore) {
  for (int32_t usb : {1, 3}) {
    store_.storeWert(RtInternalIdentifier("2910182", {1, 4}, usb), "a", "a");
  }
  // The unrestricted range has 50 * 1 * 20 = 1000 combinations. The stored values reach
  // Untersachbereich 3 and row 4, which leaves 3 * 1 * 4 = 12.
  ElementIteration iteration(
      SemanticIndexElement("2910182", {1, 50}, {{1, 1}, {1, 20}}, nullptr, true,
                           "", 0, false),
      IterationState());
  EXPECT_EQ(iteration.count(), 1000);
  EXPECT_TRUE(iteration.restrictToStore(store_, RelevanceMask(), 0));
  EXPECT_THAT(iteration.getRange().getUpperBounds(), ElementsAre(3, 1, 4));
  iteration.capToStore(store_);
  EXPECT_EQ(iteration.getRange().getExistenzPruefer(), nullptr)
      << "12 combinations are walked blindly";

  std::vector<int32_t> usbs;
  for (ElementInstanceIterator it = iteration.instances(); it.hasNext();) {
    const RtInternalIdentifier id = it.next();
    // Looking at row 4 alone gives one entry for each Untersachbereich visited. Number 2 appears
    // although nothing is stored there, because no existence check filters the walk.
    if (id.getIndices().back() == 4) usbs.push_back(id.getUsb());
  }
  EXPECT_THAT(usbs, ElementsAre(1, 2, 3));
}

TEST_F(DataStoreTest, LayeredIterationVisitsInnerInstancesPerOuterState) {
  // The inner element has 0 to 0 as its Untersachbereich range and takes the number from the outer
  // state, so its rows 1 and 2 are visited first under 1, then under 2.
  LayeredIteration layers(
      SemanticIndexElement("34a_EM", {1, 2}, {}, nullptr, true, "", 0, false),
      {SemanticIndexElement("2910182", {0, 0}, {{1, 1}, {1, 2}}, nullptr, true,
                            "", 0, false)},
      IterationState());
  EXPECT_EQ(layers.expected(), 2);
  std::vector<std::string> visited;
  // An identifier with an empty name marks the end of the walk.
  for (RtInternalIdentifier id = layers.nextIdentifier(); !id.getName().empty();
       id = layers.nextIdentifier()) {
    visited.push_back(std::to_string(id.getUsb()) + "/" +
                      std::to_string(id.getIndices().back()));
  }
  EXPECT_THAT(visited, ElementsAre("1/1", "1/2", "2/1", "2/2"));
  EXPECT_FALSE(layers.advanceOuter());
}

}  // namespace
}  // namespace velkarrules_46_0
