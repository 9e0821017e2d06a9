#include "comp/kavovyt2/pipeline/field_journal.h"

#include <gtest/gtest.h>

#include <string>

namespace kavo::vyt2 {
namespace {

TEST(FieldJournalTest, RollbackTakesBackEveryKindOfChange) {
  VYTDaten daten("N");
  const VYTIdentifier a("/S/A", {1, 1});
  const VYTIdentifier b("/S/B", {1, 1});
  daten.addWert(a, "1");
  daten.addWert(b, "2");
  const FieldMap vorher = daten.getFields();
  FieldJournal journal;
  daten.setObserver(&journal);
  daten.addWert(a, "neu");
  daten.addWert(VYTIdentifier("/S/C", {1, 1}), "c");
  EXPECT_TRUE(daten.tryAddWert(VYTIdentifier("/S/D", {1, 1}), "d"));
  EXPECT_FALSE(daten.tryAddWert(VYTIdentifier(b), std::string("nicht")));
  daten.tryAddWert(daten.getFields().end(), VYTIdentifier("/S/E", {1, 1}),
                   std::string("e"));
  daten.setFields({{VYTIdentifier("/S/Z", {1, 1}), "z"}});
  daten.addWert(VYTIdentifier("/S/Z", {1, 1}), "z2");
  daten.addWert(b, "nach dem Ersetzen");
  daten.addWert(b, "zweimal ersetzt");
  EXPECT_FALSE(journal.empty());

  daten.setObserver(nullptr);
  journal.rollback(daten);
  EXPECT_EQ(daten.getFields(), vorher);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace kavo::vyt2
