/*
 * Tests the field key in construction, ordering, equality and copying, then the texts derived from
 * it and the lookup of a field's path in the meta model. The ordering tests run tables of pairs
 * whose first operand must be the smaller; each pair is checked in both directions and for
 * inequality, because a map needs an order that agrees with equality. Keys that own their text or
 * indices are paired with keys that share them, since sharing must not show in any comparison.
 */
#include "comp/kavovyt2/model/vyt_identifier.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/kavovyt2/model/testing/meta_test_support.h"

namespace kavo::vyt2 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

TEST(VYTIdentifierTest, ConstructorsSetIndicesAndUsb) {
  // Three slashes give three ones; without counting there are two, whatever the path.
  EXPECT_THAT(VYTIdentifier("/A/B/C", true).getIndices(), ElementsAre(1, 1, 1));
  EXPECT_THAT(VYTIdentifier("/A/B/C", false).getIndices(), ElementsAre(1, 1));
  EXPECT_EQ(VYTIdentifier("/A/B/C", true).getUsb(), kNoUsb);
  EXPECT_EQ(VYTIdentifier("/a", {1, 2}).getUsb(), kNoUsb);
  // The cast picks the constructor that reads an identifier through its interface; without it the
  // temporary would simply become the copy.
  const VYTIdentifier copy(static_cast<const velkarrules_46_0::IIdentifier&>(
      VYTIdentifier("/a", {3, 4}, 7)));
  EXPECT_EQ(copy, VYTIdentifier("/a", {3, 4}, 7));
}

TEST(VYTIdentifierTest, EmptyIndicesAreRefused) {
  const char* message = "Es muss immer mindestens ein Index angegeben werden";
  EXPECT_THAT([] { VYTIdentifier("/a", std::vector<int32_t>{}); },
              ThrowsMessage<std::invalid_argument>(message));
  EXPECT_THAT([] { VYTIdentifier("/a", std::vector<int32_t>{}, 3); },
              ThrowsMessage<std::invalid_argument>(message));
  // A path without a slash gets zero indices here and construction still succeeds; reading the
  // result through the interface constructor then meets the index check.
  const VYTIdentifier unchecked("noSlash", true);
  EXPECT_THAT([&] { VYTIdentifier{static_cast<const velkarrules_46_0::IIdentifier&>(unchecked)}; },
              ThrowsMessage<std::invalid_argument>(message));
}

TEST(VYTIdentifierTest, OrderByPathThenUsbThenIndices) {
  // Rows isolate the deciding part: /x precedes /y although its usb 50 and indices 9 are larger,
  // (1, 2) precedes (1, 10) as numbers, a prefix precedes the longer list, and byte 0xC3 sorts
  // after 'a' as unsigned. One-element lists are spelled as vectors because a bare {1} would
  // prefer the bool parameter of the two-argument constructor.
  const struct {
    VYTIdentifier a;
    VYTIdentifier b;
  } ascending[] = {
      {{"/x", {9, 9}, 50}, {"/y", std::vector<int32_t>{1}, -2}},
      {{"/x", {1, 1}, -2}, {"/x", {1, 1}, 1}},
      {{"/x", {1, 1}, INT32_MIN}, {"/x", {1, 1}, -2}},
      {{"/x", {1, 2}}, {"/x", {1, 10}}},
      {{"/x", {1, 10}}, {"/x", std::vector<int32_t>{2}}},
      {{"/x", std::vector<int32_t>{1}}, {"/x", {1, 1}}},
      {{"/x", {-1, 1}}, {"/x", {1, 1}}},
      {{"/a", {1, 1}}, {"/\xC3\xA4", {1, 1}}},
  };
  for (const auto& c : ascending) {
    // The loop variable refers into the table, so the pointer difference is the row index; a
    // copied element would break it.
    SCOPED_TRACE(::testing::Message() << "case " << &c - ascending);
    EXPECT_TRUE(c.a < c.b) << c.a.getName() << " " << c.b.getName();
    EXPECT_FALSE(c.b < c.a) << c.a.getName() << " " << c.b.getName();
    EXPECT_FALSE(c.a == c.b);
  }
  const VYTIdentifier same("/x", {1, 1}, 3);
  // Neither of two equal keys may be smaller, or a map would store the same field twice.
  EXPECT_FALSE(same < VYTIdentifier("/x", {1, 1}, 3));
  EXPECT_TRUE(same == VYTIdentifier("/x", {1, 1}, 3));
}

TEST(VYTIdentifierTest, SharedPathOrdersAndComparesAsItsText) {
  const auto x = std::make_shared<const std::string>("/x");
  // Equal text in a second object: the pointer shortcut of operator< cannot apply and the texts
  // have to be compared.
  const auto otherX = std::make_shared<const std::string>("/x");
  const struct {
    VYTIdentifier a;
    VYTIdentifier b;
  } ascending[] = {
      {{x, {1, 1}, 1}, {x, {1, 1}, 2}},
      {{x, {1, 1}, 1}, {x, {1, 2}, 1}},
      {{x, {1, 1}, 1}, {otherX, {1, 2}, 1}},
      {{x, {1, 1}, 1}, {"/x", {1, 2}, 1}},
      {{"/w", {9, 9}, 9}, {x, {1, 1}, 1}},
      {{x, {9, 9}, 9}, {"/y", {1, 1}, 1}},
  };
  for (const auto& c : ascending) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - ascending);
    EXPECT_TRUE(c.a < c.b) << c.a.getName() << " " << c.b.getName();
    EXPECT_FALSE(c.b < c.a) << c.a.getName() << " " << c.b.getName();
    EXPECT_FALSE(c.a == c.b);
  }
  const VYTIdentifier shared(x, {1, 2}, 3);
  EXPECT_TRUE(shared == VYTIdentifier("/x", {1, 2}, 3));
  EXPECT_TRUE(VYTIdentifier("/x", {1, 2}, 3) == shared);
  EXPECT_FALSE(shared < VYTIdentifier(otherX, {1, 2}, 3));
  // Equal addresses prove that the getter returns the shared string itself, not a copy.
  EXPECT_EQ(&shared.getPfad(), x.get());
  EXPECT_EQ(VYTIdentifier(shared).getName(), "/x");
  EXPECT_THAT([&] { VYTIdentifier(x, std::vector<int32_t>{}, 3); },
              ThrowsMessage<std::invalid_argument>(
                  "Es muss immer mindestens ein Index angegeben werden"));
}

TEST(VYTIdentifierTest, SharedIndicesOrderAndCompareAsTheirValues) {
  const auto x = std::make_shared<const std::string>("/x");
  const auto one = std::make_shared<const std::vector<int32_t>>(
      std::vector<int32_t>{1, 1});
  const auto two = std::make_shared<const std::vector<int32_t>>(
      std::vector<int32_t>{1, 2});
  // In the third row (1, 2) with usb 1 stands before (1, 1) with usb 2, as usb decides before the
  // indices.
  const struct {
    VYTIdentifier a;
    VYTIdentifier b;
  } ascending[] = {
      {{x, one, 1}, {x, two, 1}},
      {{x, one, 1}, {x, one, 2}},
      {{x, two, 1}, {x, one, 2}},
      {{x, one, 1}, {"/x", {1, 2}, 1}},
      {{"/x", {1, 1}, 1}, {x, two, 1}},
      {{x, two, 1}, {"/y", {1, 1}, 1}},
  };
  for (const auto& c : ascending) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - ascending);
    EXPECT_TRUE(c.a < c.b) << c.a.getName() << " " << c.b.getName();
    EXPECT_FALSE(c.b < c.a) << c.a.getName() << " " << c.b.getName();
    EXPECT_FALSE(c.a == c.b);
  }
  const VYTIdentifier shared(x, two, 3);
  EXPECT_THAT(shared.getIndices(), ElementsAre(1, 2));
  // With path and indices both shared, the comparison ends at pointer equality; the two checks
  // after it must reach the same answer by comparing values.
  EXPECT_FALSE(shared < VYTIdentifier(x, two, 3));
  EXPECT_FALSE(shared < VYTIdentifier("/x", {1, 2}, 3));
  EXPECT_FALSE(VYTIdentifier("/x", {1, 2}, 3) < shared);
  EXPECT_TRUE(shared == VYTIdentifier("/x", {1, 2}, 3));
  // The temporary copy shares ownership of the vector, so the address it returns is that of two.
  EXPECT_EQ(&VYTIdentifier(shared).getIndices(), two.get());
  EXPECT_THAT(VYTIdentifier(static_cast<const velkarrules_46_0::IIdentifier&>(
                                shared))
                  .getIndices(),
              ElementsAre(1, 2));
  EXPECT_THAT(
      [&] {
        // The pointer is set but its vector is empty, which the index check must refuse as well.
        VYTIdentifier(x, std::make_shared<const std::vector<int32_t>>(), 3);
      },
      ThrowsMessage<std::invalid_argument>(
          "Es muss immer mindestens ein Index angegeben werden"));
}

TEST(VYTIdentifierTest, PrintFaceAndCloneAreIndependentCopies) {
  auto source = std::make_unique<VYTIdentifier>("/a/b", std::vector{2, 5}, 3);
  const plugin2::IPrintIdentifier& print = *source;
  EXPECT_EQ(print.getPfad(), "/a/b");
  // Unrelated identifiers return the same string object, so the context text is not kept per
  // identifier.
  EXPECT_EQ(&print.getKontext(), &VYTIdentifier("/z", true).getKontext());
  EXPECT_EQ(print.getKontext(), "DEFAULT");
  const std::unique_ptr<velkarrules_46_0::IIdentifier> clone = source->clone();
  // Destroying the source first shows that the clone does not depend on it.
  source.reset();
  EXPECT_EQ(clone->getName(), "/a/b");
  EXPECT_THAT(clone->getIndices(), ElementsAre(2, 5));
  EXPECT_EQ(clone->getUsb(), 3);
}

// In the first row, two indices meet three segments: only segment 0 lies below size - 1 = 1, so
// the middle one gets "*". A path without a slash has no segment to index and gives an empty
// indexed text, yet it is its own field name. The compact form keeps -5 where the indexed one
// writes 0.
TEST(VYTIdentifierTest, TextForms) {
  const struct {
    VYTIdentifier id;
    const char* last;
    const char* indexed;
    const char* compact;
  } cases[] = {
      {{"/Vorsatzdat/Vorsatzdaten/AbsName", {1, 1}},
       "AbsName",
       "/Vorsatzdat[1]/Vorsatzdaten[*]/AbsName[1]",
       "AbsName/1.1"},
      {{"/a/b", {3, 7}}, "b", "/a[3]/b[7]", "b/3.7"},
      {{"/a/b/c", {-5, 2, -5}, 3}, "c", "/a[0]/b[2]/c[0]", "c/-5.-5@3"},
      {{"/StNr", {2, 5}, INT32_MIN}, "StNr", "/StNr[5]", "StNr/2.5@-2"},
      {{"plain", {1, 1}}, "plain", "", "plain/1.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    EXPECT_EQ(lastSegment(c.id), c.last);
    EXPECT_EQ(indexedPathText(c.id), c.indexed);
    EXPECT_EQ(compactFieldText(c.id), c.compact);
  }
}

TEST(GetPfadNameTest, AnswersThePathOrExplainsTheFailure) {
  testing::FakeMetaModel meta;
  meta.addFeld("/34a_EM/Nachversteuerung/2910182");
  // An integer where text is expected: the field is found, so the lookup fails on the type and not
  // on the name.
  meta.addFeld("/Bad/0000001").properties["PfadName"] = 42;
  EXPECT_EQ(getPfadName("2910182", meta), "/34a_EM/Nachversteuerung/2910182");
  EXPECT_THAT(
      [&] { getPfadName("9999999", meta); },
      ThrowsMessage<std::runtime_error>(
          "Es liegen keine entsprechenden Meta-Informationen zum Feld "
          "\"9999999\" vor: Meta-Informationen zum Feld \"9999999\" koennen "
          "nicht geladen werden"));
  EXPECT_THAT([&] { getPfadName("0000001", meta); },
              ThrowsMessage<std::runtime_error>(
                  HasSubstr("Meta-Informationen zum Feld \"0000001\" liegen "
                            "nicht im richtigen Format vor: ")));
}

}  // namespace
}  // namespace kavo::vyt2
