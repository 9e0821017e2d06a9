#include "comp/kavovyt2/model/meta_queries.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kavo::vyt2 {
namespace {

TEST(AnswerPerNameRunTest, AsksOncePerRunAndAnewAfterAFailure) {
  std::vector<std::string> gefragt;
  bool scheitern = false;
  const auto frage = [&](const std::string& name) {
    gefragt.push_back(name);
    if (scheitern) throw std::runtime_error("kaputt");
    return static_cast<int>(name.size());
  };
  AnswerPerNameRun<int> antworten;
  for (const char* name : {"/a", "/a", "/bb", "/bb", "/a"}) {
    antworten.answer(name, frage);
  }
  EXPECT_THAT(gefragt, ::testing::ElementsAre("/a", "/bb", "/a"));

  scheitern = true;
  EXPECT_THAT([&] { antworten.answer("/ccc", frage); },
              ::testing::Throws<std::runtime_error>());
  scheitern = false;
  EXPECT_EQ(antworten.answer("/ccc", frage), 4);
  EXPECT_EQ(gefragt.size(), 5u);
}

}  // namespace
}  // namespace kavo::vyt2
