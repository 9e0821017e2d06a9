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
bool alle(int) { return true; }

testing::FakeMetaModel modelWithFields() {
  testing::FakeMetaModel meta;
  meta.addFeld("/Vorsatzdat/Vorsatzdaten/StNr");
  meta.addFeld("/Vorsatzdat/Vorsatzdaten/Ohne").properties.erase("PfadName");
  return meta;
}

TEST(MetaAnswersTest, FieldPathsAreTheMetaModelsAndShared) {
  testing::FakeMetaModel meta = modelWithFields();
  FieldPathDirectory verzeichnis;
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
    for (const FieldPath& antwort :
         {askFieldPath(meta, c.name),
          verzeichnis.answer(meta, c.name, askFieldPath, isKnown),
          verzeichnis.answer(meta, c.name, askFieldPath, isKnown)}) {
      EXPECT_EQ(antwort.finding, c.finding);
      ASSERT_EQ(antwort.path != nullptr, c.path != nullptr);
      if (c.path != nullptr) {
        EXPECT_EQ(*antwort.path, c.path);
      }
    }
  }
  EXPECT_EQ(verzeichnis.answer(meta, "StNr", askFieldPath, isKnown).path,
            verzeichnis.answer(meta, "StNr", askFieldPath, isKnown).path);
}

TEST(MetaAnswersTest, AsksOnceKeepsNoFailureAndServesOneModel) {
  testing::FakeMetaModel erstes;
  testing::FakeMetaModel zweites;
  MetaAnswers<int> antworten;
  int gefragt = 0;
  bool scheitern = true;
  const auto frage = [&](const velkarrules_46_0::IMetaDatenartVZApp& meta,
                         const std::string& name) {
    ++gefragt;
    if (scheitern) throw std::runtime_error("kaputt");
    return static_cast<int>(name.size()) + (&meta == &erstes ? 0 : 100);
  };
  EXPECT_THAT([&] { antworten.answer(erstes, "abc", frage, alle); },
              ::testing::Throws<std::runtime_error>());
  scheitern = false;
  EXPECT_EQ(antworten.answer(erstes, "abc", frage, alle), 3);
  EXPECT_EQ(antworten.answer(erstes, "abc", frage, alle), 3);
  EXPECT_EQ(gefragt, 2);
  // Another model is asked every time.
  EXPECT_EQ(antworten.answer(zweites, "abc", frage, alle), 103);
  EXPECT_EQ(antworten.answer(zweites, "abc", frage, alle), 103);
  EXPECT_EQ(gefragt, 4);
  // So is a name whose answer is not to be kept.
  const auto keine = [](int) { return false; };
  EXPECT_EQ(antworten.answer(erstes, "xy", frage, keine), 2);
  EXPECT_EQ(antworten.answer(erstes, "xy", frage, keine), 2);
  EXPECT_EQ(gefragt, 6);
}

TEST(MetaAnswersTest, KeepsNoMoreNamesThanItsLimit) {
  testing::FakeMetaModel meta;
  MetaAnswers<int> antworten;
  int gefragt = 0;
  const auto frage = [&](const velkarrules_46_0::IMetaDatenartVZApp&,
                         const std::string&) { return ++gefragt; };
  for (std::size_t i = 0; i < MetaAnswers<int>::kMaxNames; ++i) {
    antworten.answer(meta, std::to_string(i), frage, alle);
  }
  const int vorher = gefragt;
  antworten.answer(meta, "0", frage, alle);
  EXPECT_EQ(gefragt, vorher) << "kept";
  antworten.answer(meta, "neu", frage, alle);
  antworten.answer(meta, "neu", frage, alle);
  EXPECT_EQ(gefragt, vorher + 2) << "beyond the limit: asked every time";
}

TEST(MetaAnswersConcurrentTest, ThreadsAskingAtOnceGetOnePath) {
  testing::FakeMetaModel meta = modelWithFields();
  FieldPathDirectory verzeichnis;
  std::vector<VYTIdentifier::SharedPath> pfade(8);
  std::vector<std::thread> threads;
  for (auto& pfad : pfade) {
    threads.emplace_back([&verzeichnis, &meta, &pfad] {
      pfad = verzeichnis.answer(meta, "StNr", askFieldPath, isKnown).path;
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& pfad : pfade) EXPECT_EQ(pfad, pfade.front());
}

}  // namespace
}  // namespace kavo::vyt2
