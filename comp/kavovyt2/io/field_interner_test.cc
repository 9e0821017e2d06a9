#include "comp/kavovyt2/io/field_interner.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace kavo::vyt2 {
namespace {

TEST(FieldInternerTest, EqualIndexPairsShareOneVector) {
  FieldMap fields;
  FieldInterner interner(fields);
  const struct {
    const char* name;
    int32_t lfdNr;
    int32_t index;
  } cases[] = {
      {"small", 1, 2}, {"first slot", 0, 0},  {"large index", 1, 64},
      {"large lfdNr", 4, 1}, {"negative", -1, 3}, {"high halves", 3, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VYTIdentifier::SharedIndices first =
        interner.sharedIndices(c.lfdNr, c.index);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, (std::vector<int32_t>{c.lfdNr, c.index}));
    EXPECT_EQ(interner.sharedIndices(c.lfdNr, c.index), first);
  }
  EXPECT_NE(interner.sharedIndices(3, -7), interner.sharedIndices(-7, 3));
}

TEST(FieldInternerTest, KeepsPathsAndHintsAfterTheLastInstance) {
  FieldMap fields;
  FieldInterner interner(fields);
  EXPECT_EQ(interner.find("1"), nullptr);
  EXPECT_EQ(interner.hint(nullptr), fields.end());

  FieldInterner::KnownField& one = interner.add("1", "/A/1");
  EXPECT_EQ(*one.path, "/A/1");
  EXPECT_EQ(interner.find("1"), &one);
  EXPECT_EQ(interner.find("2"), nullptr);
  EXPECT_EQ(interner.hint(&one), fields.end());

  const auto a = fields.emplace(VYTIdentifier("/A/1", {1, 1}), "a").first;
  interner.stored(&one, a);
  const auto z = fields.emplace(VYTIdentifier("/Z", {1, 1}), "z").first;
  interner.stored(nullptr, z);
  // A field's next instance goes after its own last one; any other after
  // the entry stored last.
  EXPECT_EQ(interner.hint(&one), std::next(a));
  EXPECT_EQ(interner.hint(nullptr), std::next(z));
  EXPECT_EQ(interner.find("1")->path, one.path) << "one text for all";
}

}  // namespace
}  // namespace kavo::vyt2
