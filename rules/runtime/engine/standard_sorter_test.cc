/*
 * Runs the sorter over small sets of instances of group R and compares the outcome as short
 * strings with one entry per instance. The fixture builds a meta model whose header carries the
 * wanted sort order, hands the data over and flattens the result. Data that is not sorted is
 * recognised by the identity of the returned object. The last test takes the route through the
 * meta model instead of calling the sorter directly.
 */
#include "rules/runtime/engine/standard_sorter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/runtime/engine/testing/regelwerk_test_support.h"

namespace velkarrules_46_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::Throws;
using namespace testing_regelwerk;

// A null name ends the list. The number beside the name is the direction: 0 for ascending, 1 for
// descending.
const SortField kAscending[] = {{"RWert", 0}, {nullptr, 0}};
const SortField kDescending[] = {{"RWert", 1}, {nullptr, 0}};
const SortInfoEntry kSortAscending[] = {{"/R", kAscending},
                                        {nullptr, nullptr}};
const SortInfoEntry kSortDescending[] = {{"/R", kDescending}, {nullptr, nullptr}};

// The header stores just the pointer to the sort order, so the array must outlive it; the
// constants above do.
DatenartBeschreibung headerWith(const SortInfoEntry* sortOrder) {
  DatenartBeschreibung header = kHeader;
  header.SortInfo = sortOrder;
  return header;
}

// "index:RText:RWert" per instance of R.
std::vector<std::string> groups(const IDaten& daten) {
  // The map orders the entries by instance number, so the position in the result reflects the new
  // numbering.
  std::map<int32_t, std::string> values;
  for (auto it = daten.createIterator(); it->hasNext(); it->next()) {
    const IIdentifier& id = it->getIdentifier();
    values[id.getIndices()[0]] += ":" + it->getWert();
  }
  std::vector<std::string> ergebnis;
  for (const auto& [index, text] : values) {
    ergebnis.push_back(std::to_string(index) + text);
  }
  return ergebnis;
}

class StandardSorterTest : public ::testing::Test {
 protected:
  std::unique_ptr<DatenImpl> daten(
      const std::vector<std::pair<const char*, const char*>>& instances) {
    auto d = std::make_unique<DatenImpl>();
    int32_t index = 0;
    for (const auto& [value, text] : instances) {
      ++index;
      // A null value leaves the sort field out of the instance, which still exists through its
      // RText.
      if (value != nullptr) {
        d->addWert(RtExternalIdentifier("/R/RWert", {index, 1}, -2), value);
      }
      d->addWert(RtExternalIdentifier("/R/RText", {index, 1}, -2), text);
    }
    return d;
  }

  std::vector<std::string> sortiere(const SortInfoEntry* sortOrder,
                                    std::unique_ptr<DatenImpl> d) {
    header_ = headerWith(sortOrder);
    // The sorter does not own the meta data, so the model is held in the fixture and outlives it.
    meta_ = erzeugeMeta(header_);
    StandardSorter sorter(&meta_->getMetaDataValidierung());
    return groups(*sorter.sortiere(std::move(d), &ergebnis_, nullptr));
  }

  // Members are destroyed in reverse order, so the model goes before the header it was built from.
  DatenartBeschreibung header_;
  std::unique_ptr<MetaDatenartVZApp> meta_;
  ErgebnisFacade ergebnis_;
};

TEST_F(StandardSorterTest, SortsAscendingAndDescendingAndRenumbers) {
  const std::vector<std::pair<const char*, const char*>> values = {
      {"30", "c"}, {"10", "a"}, {"20", "b"}};
  // sortiere() consumes its data, which is why a fresh set is made for both directions.
  EXPECT_THAT(sortiere(kSortAscending, daten(values)),
              ElementsAre("1:a:10", "2:b:20", "3:c:30"));
  EXPECT_THAT(sortiere(kSortDescending, daten(values)),
              ElementsAre("1:c:30", "2:b:20", "3:a:10"));
}

TEST_F(StandardSorterTest, InstancesWithoutSortFieldComeLastInTheirOrder) {
  // Instances 1 and 3 both lack RWert and tie, so their old numbers decide: x becomes 2 and y
  // becomes 3.
  EXPECT_THAT(sortiere(kSortAscending,
                       daten({{nullptr, "x"}, {"20", "b"}, {nullptr, "y"}})),
              ElementsAre("1:b:20", "2:x", "3:y"));
}

TEST_F(StandardSorterTest, FormallyFaultyOrUnsortedDataComesBackUnchanged) {
  header_ = headerWith(kSortAscending);
  meta_ = erzeugeMeta(header_);
  StandardSorter sorter(&meta_->getMetaDataValidierung());
  // The "x" in RWert fails the formal check with one message of kategorie 1, which is enough to
  // stop the sorting.
  auto faultyId = daten({{"30", "c"}, {"x", "a"}});
  // The address is taken before the move, so the comparison shows that the very same object came
  // back and not an equal copy.
  const DatenImpl* before = faultyId.get();
  EXPECT_EQ(sorter.sortiere(std::move(faultyId), &ergebnis_, nullptr).get(),
            before);
  EXPECT_EQ(ergebnis_.getAnzahl(1), 1);

  meta_ = erzeugeMeta();
  StandardSorter withoutSorting(&meta_->getMetaDataValidierung());
  auto unsorted = daten({{"30", "c"}, {"10", "a"}});
  before = unsorted.get();
  EXPECT_EQ(
      withoutSorting.sortiere(std::move(unsorted), &ergebnis_, nullptr).get(),
      before);
}

TEST_F(StandardSorterTest, RowsOfAMultiRowFieldAreKept) {
  header_ = headerWith(kSortAscending);
  meta_ = erzeugeMeta(header_);
  StandardSorter sorter(&meta_->getMetaDataValidierung());
  auto d = daten({{"30", "c"}, {"10", "a"}});
  // The first index is the instance and the second the row. Instance 1 has the larger RWert and
  // moves to 2, so {1, 2} is found again as {2, 2} with its row unchanged.
  d->addWert(RtExternalIdentifier("/R/RZeilen", {1, 1}, -2), "c1");
  d->addWert(RtExternalIdentifier("/R/RZeilen", {1, 2}, -2), "c2");
  const auto sorted = sorter.sortiere(std::move(d), &ergebnis_, nullptr);
  EXPECT_EQ(sorted->getWert(RtExternalIdentifier("/R/RWert", {1, 1}, -2)),
            "10");
  EXPECT_EQ(sorted->getWert(RtExternalIdentifier("/R/RZeilen", {2, 1}, -2)),
            "c1");
  EXPECT_EQ(sorted->getWert(RtExternalIdentifier("/R/RZeilen", {2, 2}, -2)),
            "c2");
}

// The meta model answers "SortedData" through the sorter it was handed.
TEST_F(StandardSorterTest, MetaModelSortsWithTheSorterItWasGiven) {
  header_ = headerWith(kSortAscending);
  meta_ = erzeugeMeta(header_);
  const IMetaDatenartVZApp& modell = *meta_;
  auto d = daten({{"30", "c"}, {"10", "a"}, {"20", "b"}});
  d->addWert(RtExternalIdentifier("/R/RZeilen", {1, 1}, -2), "c1");
  d->addWert(RtExternalIdentifier("/R/RZeilen", {1, 2}, -2), "c2");
  // Ownership is given up here because the parameters carry plain pointers.
  IDaten* given = d.release();
  const MetaParameter parameter = {given,
                                   static_cast<IErgebnis*>(&ergebnis_)};
  // No sorter has been set yet. The failed call must leave the data alone, since the same
  // parameters are used again below.
  EXPECT_THAT([&] { modell.getWertParams("SortedData", parameter); },
              Throws<std::logic_error>());

  // The sorter needs the model's validation data, so it can be created only once the model exists.
  meta_->setSorter(
      std::make_unique<StandardSorter>(&meta_->getMetaDataValidierung()));
  // The result comes back as a plain pointer under the interface type, and the caller takes
  // ownership of it.
  const std::unique_ptr<IDaten> sorted(boost::any_cast<IDaten*>(
      modell.getWertParams("SortedData", parameter)));
  EXPECT_THAT(groups(*sorted),
              ElementsAre("1:a:10", "2:b:20", "3:c:30:c1:c2"));
  EXPECT_EQ(sorted->getWert(RtExternalIdentifier("/R/RZeilen", {3, 2}, -2)),
            "c2");
}

}  // namespace
}  // namespace velkarrules_46_0
