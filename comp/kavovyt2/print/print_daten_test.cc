/*
 * Puts a print view over small data blocks and compares its answers and log lines with fixed
 * expectations. Most lookups run against the generated form validator; the renumbering runs
 * against a hand-built model with one repeated container, so that its index field can be chosen
 * freely. The fake host that collects the log lines is shared, which is why the fixture empties it
 * before a test body starts. A view keeps references to its block, validator, parameters and
 * converter, so these are declared ahead of it.
 */
#include "comp/kavovyt2/print/print_daten.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/kavovyt2/model/testing/meta_test_support.h"
#include "comp/kavovyt2/model/vyt_erkl_daten.h"
#include "platform/api/testing/host_fakes.h"
#include "rules/generated/34a_2018/vq_validator_kavo_34a_2018.h"

namespace kavo::vyt2 {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;

constexpr char kName[] = "/34a_EM/Allgemeine_Angaben/2910001";
constexpr char kEinkunftsart[] = "/34a_EM/Allgemeine_Angaben/2910041";

velkarrules_46_0::IVQValidator& formValidator() {
  // Built on first use and kept until the program ends, so the views that point to it never
  // outlive it.
  static kavo_34a_2018::VQValidator_kavo_34a_2018 validator;
  return validator;
}

class PrintDatenTest : public ::testing::Test {
 protected:
  PrintDatenTest() {
    // The name has two rows, {1, 1} and {1, 2}, while the Einkunftsart has a value in the first
    // row only.
    block_.addWert(VYTIdentifier(kName, {1, 1}), "Müller");
    block_.addWert(VYTIdentifier(kName, {1, 2}), "Meier");
    block_.addWert(VYTIdentifier(kEinkunftsart, {1, 1}), "2");
    // Lines left by an earlier test would break the checks that expect an empty log.
    plugin2::testing::fakeHost().lines.clear();
  }

  VYTErklDaten block_;
  plugin2::testing::FakePrintParameters parameters_;
  plugin2::testing::FakePrintConverter converter_;
};

TEST_F(PrintDatenTest, MetaQueriesOfTheForm) {
  PrintDaten view(block_, 0, 1, &formValidator(), parameters_, "a.pdf", converter_);
  const VYTIdentifier name(kName, {1, 1});
  const VYTIdentifier art(kEinkunftsart, {1, 1});
  EXPECT_EQ(view.getWert(&name), "Müller");
  // The text is the last path segment, a slash and the indexes joined by dots: {1, 1} gives
  // "2910001/1.1".
  EXPECT_EQ(view.getFeldkennung(&name), "2910001/1.1");
  EXPECT_EQ(view.getKennzahl(&art), "11");
  EXPECT_EQ(view.getSachbereich(&art), "20");
  EXPECT_EQ(view.getKennzahl(&name), "");
  // A field with a meta entry but no decimals answers -1, whereas a path without any entry answers
  // 0, as a later test shows.
  EXPECT_EQ(view.getNachkommastellen(&name), -1);
  EXPECT_TRUE(view.hasFeld(kName));
  // The switch is looked up at query time, so the same view changes its answers after
  // construction.
  view.setSbKzUnterdrueckt(true);
  EXPECT_EQ(view.getKennzahl(&art), "");
  EXPECT_EQ(view.getSachbereich(&art), "");
}

TEST_F(PrintDatenTest, OberflaechenwertOfAnIdentifierTextPathOrName) {
  PrintDaten view(block_, 0, 1, &formValidator(), parameters_, "a.pdf", converter_);
  // The rows "2910171/1.1@1", "2910171/3.2" and "2910171" name the same field, so the indexes must
  // not influence the lookup. The value 9 is not in the enumeration and has to come back
  // unchanged.
  const struct {
    const char* field;
    const char* value;
    const char* shown;
  } cases[] = {
      {"2910171/1.1@1", "1", "§ 6 Absatz 3 EStG"},
      {"2920171/1.1@1", "2", "§ 24 UmwStG"},
      {"2910171/3.2", "2", "§ 24 UmwStG"},
      {"2910171", "1", "§ 6 Absatz 3 EStG"},
      {kEinkunftsart, "2", "Gewerbebetrieb"},
      {"2910171/1.1@1", "9", "9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.value);
    EXPECT_EQ(view.getOberflaechenwert(c.field, c.value), c.shown);
  }
  // Right texts are not enough: a lookup that first tried the identifier text as a path would
  // leave a level-3 line here.
  EXPECT_THAT(plugin2::testing::fakeHost().lines,
              Not(Contains(Pair(3, HasSubstr("nicht gefunden")))));
}

TEST_F(PrintDatenTest, HasFeldLooksAtTheFirstRowOnly) {
  VYTErklDaten second;
  // The only value sits in row 2, so a search that accepted any row would find it.
  second.addWert(VYTIdentifier(kName, {1, 2}), "Meier");
  PrintDaten view(second, 0, 1, &formValidator(), parameters_, "a.pdf", converter_);
  EXPECT_FALSE(view.hasFeld(kName));
  std::shared_ptr<plugin2::IPrintDatenIterator> iterator;
  EXPECT_FALSE(view.findFeld(kName, iterator));
  // An unsuccessful search must leave the caller's pointer null.
  EXPECT_EQ(iterator, nullptr);
}

TEST_F(PrintDatenTest, MissingMetaEntriesAnswerNeutrally) {
  PrintDaten view(block_, 0, 1, &formValidator(), parameters_, "a.pdf", converter_);
  const VYTIdentifier hidden("/_intern/x", {1, 1});
  EXPECT_EQ(view.getFeldtyp(&hidden), "");
  // This check has to precede the next query: a path under "/_intern/" is answered silently, while
  // the unknown path below logs a line.
  EXPECT_THAT(plugin2::testing::fakeHost().lines, IsEmpty());
  const VYTIdentifier unknown("/34a_EM/x", {1, 1});
  EXPECT_EQ(view.getNachkommastellen(&unknown), 0);
  EXPECT_THAT(plugin2::testing::fakeHost().lines,
              Contains(Pair(3, "Meta-Informationen zum Feld /34a_EM/x nicht gefunden")));
  // The name has a meta entry but no enumeration, so the value is handed back and a level-2 line
  // names the field.
  EXPECT_EQ(view.getOberflaechenwert(kName, "Müller"), "Müller");
  EXPECT_THAT(plugin2::testing::fakeHost().lines,
              Contains(Pair(2, "Oberflaechenwert konnte nicht bestimmt werden, "
                               "Feldname: " + std::string(kName))));
  EXPECT_EQ(view.getKennzahl(nullptr), "");
}

// A form with one repeated container keyed by a number field.
class IndexContainer : public testing::FakeMetaContainer {
 public:
  const velkarrules_46_0::MetaFeldListe& getIndexFelder() const override {
    return indexFields;
  }
  const velkarrules_46_0::MetaContainerListe& getUnterContainer() const override {
    return none;
  }
  velkarrules_46_0::MetaFeldListe indexFields;
  velkarrules_46_0::MetaContainerListe none;
};

class IndexedModel : public testing::FakeMetaModel {
 public:
  // Answers the container request with the one container, whatever the parameters say. The cast to
  // the interface pointer matters because boost::any hands a value back only under the exact type
  // it was stored with.
  boost::any getWertParams(const std::string& key,
                           const velkarrules_46_0::MetaParameter& params) const override {
    if (key == "MetaContainer") {
      return static_cast<const velkarrules_46_0::IMetaContainer*>(&container);
    }
    return FakeMetaModel::getWertParams(key, params);
  }
  IndexContainer container;
};

// Its checks do nothing; the meta model behind getMeta() is what the test needs from it.
class IndexedValidator : public velkarrules_46_0::IVQValidator {
 public:
  void checkAll(velkarrules_46_0::IDaten*,
                const std::map<std::string, velkarrules_46_0::IApplikationsBed*>&,
                velkarrules_46_0::IErgebnis*, const velkarrules_46_0::ValidierungsModus&,
                velkarrules_46_0::ILogger*) override {}
  void check(velkarrules_46_0::IDaten*, const velkarrules_46_0::IdentifierSet&,
             const std::map<std::string, velkarrules_46_0::IApplikationsBed*>&,
             velkarrules_46_0::IErgebnis*, const velkarrules_46_0::ValidierungsModus&,
             velkarrules_46_0::ILogger*) override {}
  velkarrules_46_0::IMetaDatenartVZApp* getMeta() override { return &meta; }
  boost::any getWert(const std::string&) override { return {}; }
  IndexedModel meta;
};

TEST_F(PrintDatenTest, RepeatedGroupIsRenumberedOnACopyByItsNumberField) {
  IndexedValidator validator;
  auto& nr = validator.meta.addFeld("/34a_EM/Rep/Nr");
  // The type makes the index values compare as numbers. As texts, "10" and "100" would come before
  // "9".
  nr.properties["Feldtyp"] = std::string("Zahl");
  validator.meta.addFeld("/34a_EM/Rep/Wert");
  validator.meta.container.properties["PfadName"] = std::string("/34a_EM/Rep");
  validator.meta.container.indexFields.push_back(&nr);
  validator.meta.properties["ContainerListe"] =
      velkarrules_46_0::MetaContainerListe{&validator.meta.container};
  VYTErklDaten block;
  const char* numbers[] = {"10", "9", "100"};
  for (int32_t row = 1; row <= 3; ++row) {
    // The number field carries one index more than the value field; the row is the second index in
    // both and ties a number to its value.
    block.addWert(VYTIdentifier("/34a_EM/Rep/Nr", {1, row, 1}), numbers[row - 1]);
    block.addWert(VYTIdentifier("/34a_EM/Rep/Wert", {1, row}),
                  std::string("w") + numbers[row - 1]);
  }
  // Taken before the view exists, so that the comparison at the end shows the source block
  // untouched.
  const FieldMap before = block.getFields();
  PrintDaten view(block, 0, 1, &validator, parameters_, "a.pdf", converter_);
  std::vector<std::string> order;
  for (auto it = view.getIterator(); it->hasNext(); it->next()) {
    // The number rows are passed over; the values were stored as w10, w9, w100 and must come out
    // in ascending order of their numbers.
    if (it->getIdentifier()->getPfad() == "/34a_EM/Rep/Wert") {
      order.push_back(it->getWert());
    }
  }
  EXPECT_THAT(order, ::testing::ElementsAre("w9", "w10", "w100"));
  EXPECT_EQ(block.getFields(), before);
  // The view knows the block only as VYTDaten, so its copy has to preserve the dynamic type.
  EXPECT_NE(dynamic_cast<const VYTErklDaten*>(&view.getNutzdatenblock()), nullptr);
}

}  // namespace
}  // namespace kavo::vyt2
