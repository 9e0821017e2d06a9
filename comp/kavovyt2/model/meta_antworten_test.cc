/*
 * Exercises MetaAntworten through its one entry point, `fuer`, using questions that count their
 * calls. Since `fuer` asks outside its locks and stores only afterwards, the tests look at what
 * can happen in between: the question throws, the predicate refuses the answer, the model is not
 * the one being served, the map is full, or another thread stores first. The field path question
 * runs both directly and through the directory, and must give the same findings either way.
 */
#include "comp/kavovyt2/model/meta_antworten.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "comp/kavovyt2/model/testing/meta_test_support.h"

namespace kavo::vyt2 {
namespace {

using Befund = FeldPfad::Befund;

// Keeps every answer.
bool alle(int) { return true; }

// "Ohne" loses its "PfadName" only after it was indexed, so frageFeldPfad finds the entity but no
// path and answers kOhnePfad.
testing::FakeMetaModel modelWithFields() {
  testing::FakeMetaModel meta;
  meta.addFeld("/Vorsatzdat/Vorsatzdaten/StNr");
  meta.addFeld("/Vorsatzdat/Vorsatzdaten/Ohne").properties.erase("PfadName");
  return meta;
}

TEST(MetaAntwortenTest, FieldPathsAreTheMetaModelsAndShared) {
  testing::FakeMetaModel meta = modelWithFields();
  FeldPfadVerzeichnis verzeichnis;
  struct Case {
    const char* name;
    Befund befund;
    const char* pfad;
  };
  for (const Case& c : {Case{"StNr", Befund::kBekannt,
                             "/Vorsatzdat/Vorsatzdaten/StNr"},
                        Case{"/Vorsatzdat/Vorsatzdaten/StNr", Befund::kBekannt,
                             "/Vorsatzdat/Vorsatzdaten/StNr"},
                        Case{"Ohne", Befund::kOhnePfad, nullptr},
                        Case{"Fremd", Befund::kUnbekannt, nullptr}}) {
    SCOPED_TRACE(c.name);
    // Asked directly, then first and again through the directory.
    for (const FeldPfad& antwort :
         {frageFeldPfad(meta, c.name),
          verzeichnis.fuer(meta, c.name, frageFeldPfad, istBekannt),
          verzeichnis.fuer(meta, c.name, frageFeldPfad, istBekannt)}) {
      EXPECT_EQ(antwort.befund, c.befund);
      // Ends the test on a mismatch, so the path dereferenced below is not null.
      ASSERT_EQ(antwort.pfad != nullptr, c.pfad != nullptr);
      if (c.pfad != nullptr) {
        EXPECT_EQ(*antwort.pfad, c.pfad);
      }
    }
  }
  // Pointer equality: a directory that asked again would return a new string with the same text.
  EXPECT_EQ(verzeichnis.fuer(meta, "StNr", frageFeldPfad, istBekannt).pfad,
            verzeichnis.fuer(meta, "StNr", frageFeldPfad, istBekannt).pfad);
}

TEST(MetaAntwortenTest, AsksOnceKeepsNoFailureAndServesOneModel) {
  testing::FakeMetaModel erstes;
  testing::FakeMetaModel zweites;
  MetaAntworten<int> antworten;
  int gefragt = 0;
  bool scheitern = true;
  const auto frage = [&](const velkarrules_46_0::IMetaDatenartVZApp& meta,
                         const std::string& name) {
    ++gefragt;
    if (scheitern) throw std::runtime_error("kaputt");
    return static_cast<int>(name.size()) + (&meta == &erstes ? 0 : 100);
  };
  // The exception leaves `fuer` before it binds a model or stores a name, so the next call starts
  // from an empty directory.
  EXPECT_THAT([&] { antworten.fuer(erstes, "abc", frage, alle); },
              ::testing::Throws<std::runtime_error>());
  scheitern = false;
  // The first answer kept, which binds the directory to `erstes`.
  EXPECT_EQ(antworten.fuer(erstes, "abc", frage, alle), 3);
  EXPECT_EQ(antworten.fuer(erstes, "abc", frage, alle), 3);
  EXPECT_EQ(gefragt, 2);
  // Another model is asked every time.
  EXPECT_EQ(antworten.fuer(zweites, "abc", frage, alle), 103);
  // With `erstes` bound, `fuer` skips the lookup for `zweites`; otherwise this would return the 3
  // kept for "abc" instead of 103.
  EXPECT_EQ(antworten.fuer(zweites, "abc", frage, alle), 103);
  EXPECT_EQ(gefragt, 4);
  // So is a name whose answer is not to be kept.
  const auto keine = [](int) { return false; };
  EXPECT_EQ(antworten.fuer(erstes, "xy", frage, keine), 2);
  EXPECT_EQ(antworten.fuer(erstes, "xy", frage, keine), 2);
  EXPECT_EQ(gefragt, 6);
}

TEST(MetaAntwortenTest, KeepsNoMoreNamesThanItsLimit) {
  testing::FakeMetaModel meta;
  MetaAntworten<int> antworten;
  int gefragt = 0;
  const auto frage = [&](const velkarrules_46_0::IMetaDatenartVZApp&,
                         const std::string&) { return ++gefragt; };
  // Stores "0" to "1023", which brings the map to kMaxNamen entries.
  for (std::size_t i = 0; i < MetaAntworten<int>::kMaxNamen; ++i) {
    antworten.fuer(meta, std::to_string(i), frage, alle);
  }
  const int vorher = gefragt;
  // A full map still serves the names it holds; the limit only stops new ones.
  antworten.fuer(meta, "0", frage, alle);
  EXPECT_EQ(gefragt, vorher) << "kept";
  antworten.fuer(meta, "neu", frage, alle);
  antworten.fuer(meta, "neu", frage, alle);
  EXPECT_EQ(gefragt, vorher + 2) << "beyond the limit: asked every time";
}

TEST(MetaAntwortenConcurrentTest, ThreadsAskingAtOnceGetOnePath) {
  testing::FakeMetaModel meta = modelWithFields();
  FeldPfadVerzeichnis verzeichnis;
  // One slot per thread, allocated up front, so the threads write to separate elements without a
  // lock and the references stay valid.
  std::vector<VYTIdentifier::SharedPath> pfade(8);
  std::vector<std::thread> threads;
  for (auto& pfad : pfade) {
    threads.emplace_back([&verzeichnis, &meta, &pfad] {
      pfad = verzeichnis.fuer(meta, "StNr", frageFeldPfad, istBekannt).pfad;
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Several threads may have asked and built a path each, but try_emplace keeps the first and
  // returns it to the later ones.
  for (const auto& pfad : pfade) EXPECT_EQ(pfad, pfade.front());
}

}  // namespace
}  // namespace kavo::vyt2
