#include "comp/kavovyt2/pipeline/staged_request.h"

#include <gtest/gtest.h>

#include <string>

#include "comp/kavovyt2/pipeline/testing/pipeline_test_support.h"

namespace kavo::vyt2 {
namespace {

using testing::TestRequest;

// Changes a run may make: a header value, a Vorsatz value, a new field and
// a recipient.
void aendere(StagedRequest& staged) {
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
  erkl.setStNr("1");
  const FeldMap vorher = erkl.getFelder();
  {
    StagedRequest staged(request);
    aendere(staged);
    EXPECT_EQ(erkl.getTeleNummer(), "ABC");
  }
  EXPECT_EQ(erkl.getFelder(), vorher);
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
    aendere(staged);
    staged.commit();
  }
  EXPECT_EQ(erkl.getTeleNummer(), "ABC");
  EXPECT_EQ(erkl.getStNr(), "9198012345678");
  EXPECT_EQ(erkl.getFelder().size(), 2u);
  EXPECT_EQ(request.controlData.recipients.size(), 1u);
}

}  // namespace
}  // namespace kavo::vyt2
