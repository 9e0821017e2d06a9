/*
 * Checks that AnswerPerNameRun asks once for a run of equal names and asks again after a question
 * that threw.
 */
#include "comp/kavovyt2/model/meta_queries.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kavo::vyt2 {
namespace {

TEST(AnswerPerNameRunTest, AsksOncePerRunAndAnewAfterAFailure) {
  std::vector<std::string> asked;
  bool fail = false;
  const auto ask = [&](const std::string& name) {
    asked.push_back(name);
    if (fail) throw std::runtime_error("broken");
    return static_cast<int>(name.size());
  };
  AnswerPerNameRun<int> answers;
  for (const char* name : {"/a", "/a", "/bb", "/bb", "/a"}) {
    answers.answer(name, ask);
  }
  // The last "/a" is asked again because only the latest name is remembered, not all earlier ones.
  EXPECT_THAT(asked, ::testing::ElementsAre("/a", "/bb", "/a"));

  fail = true;
  EXPECT_THAT([&] { answers.answer("/ccc", ask); },
              ::testing::Throws<std::runtime_error>());
  fail = false;
  EXPECT_EQ(answers.answer("/ccc", ask), 4);
  EXPECT_EQ(asked.size(), 5u);
}

}  // namespace
}  // namespace kavo::vyt2
