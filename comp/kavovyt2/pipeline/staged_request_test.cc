/*
 * Checks that a staged run either leaves the host request as it was or carries its changes over,
 * using a TestRequest that owns the list and collects the recipients. Where the destructor's
 * effect matters, the staged request lives in an inner scope, so that it has ended before the
 * expectations read the host's data. References to the host's declarations can be compared before
 * and after, because a run changes the declarations in place.
 */
#include "comp/kavovyt2/pipeline/staged_request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "comp/kavovyt2/pipeline/testing/pipeline_test_support.h"

namespace kavo::vyt2 {
namespace {

using ::testing::Throws;
using testing::TestRequest;

// Changes a run may make: a header value, a Vorsatz value, a new field and
// a recipient.
void changeFirstDeclaration(StagedRequest& staged) {
  // Needs a VYTNutzdatenListe with at least one declaration; the static_cast itself verifies
  // neither.
  auto& erkl = *static_cast<VYTNutzdatenListe*>(staged.getNutzdaten())->at(0);
  erkl.setTeleNummer("ABC");
  erkl.setStNr("9198012345678");
  erkl.addWert(VYTIdentifier("/ESt1A/Allgemeine_Angaben/0100070", {1, 1}),
               "neu");
  staged.getControlData().setRecipient("9198");
}

TEST(StagedRequestTest, WithoutCommitTheHostRequestStaysAsItWas) {
  TestRequest request;
  VYTErklDaten& erkl = request.add("T1");
  // Gives the field a value beforehand, so that the rollback has to put "1" back and not merely
  // remove what the run added.
  erkl.setStNr("1");
  const FieldMap before = erkl.getFields();
  {
    StagedRequest staged(request);
    changeFirstDeclaration(staged);
    // The change shows on the host's own declaration while the staging is still open; only the
    // recipient is held back.
    EXPECT_EQ(erkl.getTeleNummer(), "ABC");
  }
  EXPECT_EQ(erkl.getFields(), before);
  EXPECT_EQ(erkl.getTeleNummer(), "");
  EXPECT_EQ(erkl.getNutzdatenTicket(), "T1");
  EXPECT_TRUE(request.controlData.recipients.empty());
}

// The changes stay also when the staged request ends after its commit.
TEST(StagedRequestTest, CommitKeepsTheChanges) {
  TestRequest request;
  VYTErklDaten& erkl = request.add("T1");
  {
    StagedRequest staged(request);
    changeFirstDeclaration(staged);
    staged.commit();
  }
  EXPECT_EQ(erkl.getTeleNummer(), "ABC");
  EXPECT_EQ(erkl.getStNr(), "9198012345678");
  // The number from setStNr and the added field make two; the ticket and the TeleNummer do not
  // count as fields.
  EXPECT_EQ(erkl.getFields().size(), 2u);
  EXPECT_EQ(request.controlData.recipients.size(), 1u);
}

TEST(StagedRequestTest, ReplacedListWithoutCommitLeavesTheHostsList) {
  TestRequest request;
  VYTErklDaten& erkl = request.add("T1");
  plugin2::INutzdaten* const hostList = request.getNutzdaten();
  {
    StagedRequest staged(request);
    auto replacement = std::make_unique<VYTNutzdatenListe>();
    replacement->add(std::make_unique<VYTErklDaten>());
    // Taken before the move, which leaves `replacement` null.
    plugin2::INutzdaten* const stagedList = replacement.get();
    staged.setNutzdaten(std::move(replacement));
    EXPECT_EQ(staged.getNutzdaten(), stagedList);
    EXPECT_EQ(request.getNutzdaten(), hostList);
  }
  // The uncommitted replacement was destroyed with the staged request, and the host still owns its
  // first list.
  EXPECT_EQ(request.getNutzdaten(), hostList);
  EXPECT_EQ(&*static_cast<VYTNutzdatenListe*>(hostList)->at(0), &erkl);
  EXPECT_EQ(erkl.getNutzdatenTicket(), "T1");
}

TEST(StagedRequestTest, CommitHandsTheReplacedListOver) {
  TestRequest request;
  request.add("T1");
  StagedRequest staged(request);
  auto replacement = std::make_unique<VYTNutzdatenListe>();
  plugin2::INutzdaten* const stagedList = replacement.get();
  staged.setNutzdaten(std::move(replacement));
  staged.commit();
  // The staged request is still alive here, so the list got to the host through commit and not
  // through the destructor.
  EXPECT_EQ(request.getNutzdaten(), stagedList);
}

// A run that fails midway leaves what it changed up to there behind.
TEST(StagedRequestTest, ExceptionInTheMiddleOfARunTakesItsChangesBack) {
  TestRequest request;
  VYTErklDaten& erkl = request.add("T1");
  erkl.setStNr("1");
  erkl.addWert(VYTIdentifier("/A/F", {1, 1}), "alt");
  const FieldMap before = erkl.getFields();
  const auto run = [&] {
    StagedRequest staged(request);
    changeFirstDeclaration(staged);
    // Overwrites "alt" and then drops all fields, so that the rollback has to undo several changes
    // to the same field, back to "alt".
    erkl.addWert(VYTIdentifier("/A/F", {1, 1}), "neu");
    erkl.setFields({});
    throw std::runtime_error("midway");
  };
  // The matcher calls `run`; unwinding destroys the staged request inside it, so the changes are
  // already taken back when the next lines compare.
  EXPECT_THAT(run, Throws<std::runtime_error>());
  EXPECT_EQ(erkl.getFields(), before);
  EXPECT_EQ(erkl.getTeleNummer(), "");
  EXPECT_TRUE(request.controlData.recipients.empty());
  // The journal that observed the declaration is gone: a later change must
  // not reach it (a sanitizer run would see that).
  erkl.setStNr("2");
  EXPECT_EQ(erkl.getStNr(), "2");
}

TEST(StagedRequestTest, SeveralDeclarationsAreStagedEachOnItsOwn) {
  // Each outcome gets its own request, so the second pass does not see the first one's changes.
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "commit" : "no commit");
    TestRequest request;
    VYTErklDaten& first = request.add("T1");
    VYTErklDaten& second = request.add("T2");
    first.addWert(VYTIdentifier("/A/F", {1, 1}), "1");
    second.addWert(VYTIdentifier("/A/F", {1, 1}), "2");
    const FieldMap firstBefore = first.getFields();
    const FieldMap secondBefore = second.getFields();
    {
      StagedRequest staged(request);
      // Changed through the host's references and not through `staged`: the journals hang on the
      // declarations, so these writes are recorded too.
      first.addWert(VYTIdentifier("/A/F", {1, 1}), "1 neu");
      // A second path beside /A/F, hence two fields with commit and one without.
      second.addWert(VYTIdentifier("/A/G", {1, 1}), "2 dazu");
      second.setTeleNummer("XYZ");
      if (commit) staged.commit();
    }
    EXPECT_EQ(first.getWert(VYTIdentifier("/A/F", {1, 1})),
              commit ? "1 neu" : "1");
    EXPECT_EQ(second.getFields().size(), commit ? 2u : 1u);
    EXPECT_EQ(second.getTeleNummer(), commit ? "XYZ" : "");
    if (!commit) {
      EXPECT_EQ(first.getFields(), firstBefore);
      EXPECT_EQ(second.getFields(), secondBefore);
    }
    EXPECT_EQ(first.getNutzdatenTicket(), "T1");
    EXPECT_EQ(second.getNutzdatenTicket(), "T2");
  }
}

}  // namespace
}  // namespace kavo::vyt2
