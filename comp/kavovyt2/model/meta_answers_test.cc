/*
 * Checks how answers about names are kept for reuse, with a fake meta model behind them. Most
 * tests pass `answer` a question that counts its calls and a predicate that decides on keeping, so
 * the count tells a kept answer from a repeated question. They go through a question that throws,
 * a second model, an answer refused by the predicate, the name limit and threads asking at once.
 * Where paths are shared, the tests compare pointers, since equal texts would not prove it.
 */
#include "comp/kavovyt2/model/meta_answers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "comp/kavovyt2/model/testing/meta_test_support.h"

namespace kavo::vyt2 {
namespace {

using Finding = FieldPath::Finding;

// Keeps every answer.
bool keepAll(int) { return true; }

// The fake model indexes a field by name when it is added, so erasing "PfadName" afterwards leaves
// "Ohne" findable but without a path.
testing::FakeMetaModel modelWithFields() {
  testing::FakeMetaModel meta;
  meta.addFeld("/Vorsatzdat/Vorsatzdaten/StNr");
  meta.addFeld("/Vorsatzdat/Vorsatzdaten/Ohne").properties.erase("PfadName");
  return meta;
}

TEST(MetaAnswersTest, FieldPathsAreTheMetaModelsAndShared) {
  testing::FakeMetaModel meta = modelWithFields();
  FieldPathDirectory directory;
  struct Case {
    const char* name;
    Finding finding;
    const char* path;
  };
  for (const Case& c : {Case{"StNr", Finding::kKnown,
                             "/Vorsatzdat/Vorsatzdaten/StNr"},
                        Case{"/Vorsatzdat/Vorsatzdaten/StNr", Finding::kKnown,
                             "/Vorsatzdat/Vorsatzdaten/StNr"},
                        Case{"Ohne", Finding::kWithoutPath, nullptr},
                        Case{"Fremd", Finding::kUnknown, nullptr}}) {
    SCOPED_TRACE(c.name);
    // Asked directly, then first and again through the directory.
    for (const FieldPath& answer :
         {askFieldPath(meta, c.name),
          directory.answer(meta, c.name, askFieldPath, isKnown),
          directory.answer(meta, c.name, askFieldPath, isKnown)}) {
      EXPECT_EQ(answer.finding, c.finding);
      // ASSERT rather than EXPECT: a mismatch ends the test here, before the dereference below
      // could meet a null path.
      ASSERT_EQ(answer.path != nullptr, c.path != nullptr);
      if (c.path != nullptr) {
        EXPECT_EQ(*answer.path, c.path);
      }
    }
  }
  // Compares the two pointers, not the texts: both calls must hand out the same string object.
  EXPECT_EQ(directory.answer(meta, "StNr", askFieldPath, isKnown).path,
            directory.answer(meta, "StNr", askFieldPath, isKnown).path);
}

TEST(MetaAnswersTest, AsksOnceKeepsNoFailureAndServesOneModel) {
  testing::FakeMetaModel first;
  testing::FakeMetaModel second;
  MetaAnswers<int> answers;
  int asked = 0;
  bool fail = true;
  const auto ask = [&](const velkarrules_46_0::IMetaDatenartVZApp& meta,
                         const std::string& name) {
    // Counted before the throw, so that a failed question shows in the count too.
    ++asked;
    if (fail) throw std::runtime_error("broken");
    // The result tells the models apart: "abc" gives 3 from `first` and 103 from `second`.
    return static_cast<int>(name.size()) + (&meta == &first ? 0 : 100);
  };
  EXPECT_THAT([&] { answers.answer(first, "abc", ask, keepAll); },
              ::testing::Throws<std::runtime_error>());
  fail = false;
  EXPECT_EQ(answers.answer(first, "abc", ask, keepAll), 3);
  EXPECT_EQ(answers.answer(first, "abc", ask, keepAll), 3);
  // Three calls but two questions: the one that threw and the one that succeeded. The third call
  // got the kept 3.
  EXPECT_EQ(asked, 2);
  // Another model is asked every time.
  EXPECT_EQ(answers.answer(second, "abc", ask, keepAll), 103);
  EXPECT_EQ(answers.answer(second, "abc", ask, keepAll), 103);
  EXPECT_EQ(asked, 4);
  // So is a name whose answer is not to be kept.
  const auto keepNone = [](int) { return false; };
  EXPECT_EQ(answers.answer(first, "xy", ask, keepNone), 2);
  EXPECT_EQ(answers.answer(first, "xy", ask, keepNone), 2);
  // Both calls for "xy" asked again, which takes the count from 4 to 6.
  EXPECT_EQ(asked, 6);
}

TEST(MetaAnswersTest, KeepsNoMoreNamesThanItsLimit) {
  testing::FakeMetaModel meta;
  MetaAnswers<int> answers;
  int asked = 0;
  const auto ask = [&](const velkarrules_46_0::IMetaDatenartVZApp&,
                         const std::string&) { return ++asked; };
  // Fills the directory exactly to its limit with distinct names, so that "0" is among the kept
  // ones and "neu" finds no room.
  for (std::size_t i = 0; i < MetaAnswers<int>::kMaxNames; ++i) {
    answers.answer(meta, std::to_string(i), ask, keepAll);
  }
  const int before = asked;
  answers.answer(meta, "0", ask, keepAll);
  EXPECT_EQ(asked, before) << "kept";
  answers.answer(meta, "neu", ask, keepAll);
  answers.answer(meta, "neu", ask, keepAll);
  EXPECT_EQ(asked, before + 2) << "beyond the limit: asked every time";
}

TEST(MetaAnswersConcurrentTest, ThreadsAskingAtOnceGetOnePath) {
  testing::FakeMetaModel meta = modelWithFields();
  FieldPathDirectory directory;
  // Sized before the threads start: each thread holds a reference to its own element, which a
  // growing vector would invalidate.
  std::vector<VYTIdentifier::SharedPath> paths(8);
  std::vector<std::thread> threads;
  for (auto& path : paths) {
    threads.emplace_back([&directory, &meta, &path] {
      path = directory.answer(meta, "StNr", askFieldPath, isKnown).path;
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& path : paths) EXPECT_EQ(path, paths.front());
}

}  // namespace
}  // namespace kavo::vyt2
