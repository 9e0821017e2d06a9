/*
 * Checks that code and message survive construction, copying, assignment and a catch through the
 * standard base class, and that a null text reads as empty.
 */
#include "util/kavo_exception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kavo::exception {
namespace {

TEST(KavoExceptionTest, NullMessageIsEmpty) {
  // The cast picks the const char* constructor, which turns null into an empty text.
  KavoException e(static_cast<const char*>(nullptr));
  EXPECT_EQ(e.getMessage(), "");
  EXPECT_STREQ(e.what(), "");
  EXPECT_EQ(e.getCode(), 610001001);
  KavoException coded(610001053, static_cast<const char*>(nullptr));
  EXPECT_EQ(coded.getCode(), 610001053);
  EXPECT_STREQ(coded.what(), "");
}

TEST(KavoExceptionTest, MessageAloneHasDefaultCode) {
  KavoException e(std::string("Pfad ungueltig"));
  EXPECT_EQ(e.getCode(), 610001001);
  EXPECT_STREQ(e.what(), "Pfad ungueltig");
}

TEST(KavoExceptionTest, CopyAndAssignCarryBothFields) {
  KavoException a(610001014, std::string("a"));
  KavoException b(a);
  EXPECT_EQ(b.getCode(), 610001014);
  EXPECT_EQ(b.getMessage(), "a");
  KavoException c(610001053, std::string("c"));
  c = a;
  EXPECT_EQ(c.getCode(), 610001014);
  EXPECT_STREQ(c.what(), "a");
}

TEST(KavoExceptionTest, CaughtAsStandardException) {
  // The matcher catches by the base type, so the text arrives through the virtual what().
  EXPECT_THAT([] { throw KavoException(610001053, std::string("x")); },
              ::testing::ThrowsMessage<std::exception>(::testing::StrEq("x")));
}

}  // namespace
}  // namespace kavo::exception
