/*
 * Runs inserts, replacements, a refused insert and a whole-map exchange on an observed block, then
 * checks that one rollback restores the starting map.
 */
#include "comp/kavovyt2/pipeline/field_journal.h"

#include <gtest/gtest.h>

#include <string>

namespace kavo::vyt2 {
namespace {

TEST(FieldJournalTest, RollbackTakesBackEveryKindOfChange) {
  VYTDaten block("N");
  const VYTIdentifier a("/S/A", {1, 1});
  const VYTIdentifier b("/S/B", {1, 1});
  block.addWert(a, "1");
  block.addWert(b, "2");
  const FieldMap before = block.getFields();
  FieldJournal journal;
  block.setObserver(&journal);
  block.addWert(a, "neu");
  block.addWert(VYTIdentifier("/S/C", {1, 1}), "c");
  EXPECT_TRUE(block.tryAddWert(VYTIdentifier("/S/D", {1, 1}), "d"));
  // Refused because "/S/B" already has a value, which stays as it was.
  EXPECT_FALSE(block.tryAddWert(VYTIdentifier(b), std::string("nicht")));
  block.tryAddWert(block.getFields().end(), VYTIdentifier("/S/E", {1, 1}),
                   std::string("e"));
  // This drops "/S/B", so the first addWert on it below is an insert and the second a replacement.
  block.setFields({{VYTIdentifier("/S/Z", {1, 1}), "z"}});
  block.addWert(VYTIdentifier("/S/Z", {1, 1}), "z2");
  block.addWert(b, "nach dem Ersetzen");
  block.addWert(b, "zweimal ersetzt");
  EXPECT_FALSE(journal.empty());

  block.setObserver(nullptr);
  journal.rollback(block);
  EXPECT_EQ(block.getFields(), before);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace kavo::vyt2
