#include "comp/kavovyt2/print/print_utils.h"

#include <gtest/gtest.h>

namespace kavo::vyt2 {
namespace {

TEST(MakeTemplateInfoTest, JoinsNameAndVersionWithStar) {
  EXPECT_EQ(makeTemplateInfo("2018_34a.xml", "3.5"), "2018_34a.xml*3.5");
  EXPECT_EQ(makeTemplateInfo("", ""), "*");
}

}  // namespace
}  // namespace kavo::vyt2
