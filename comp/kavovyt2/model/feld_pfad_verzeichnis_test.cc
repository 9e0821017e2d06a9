#include "comp/kavovyt2/model/feld_pfad_verzeichnis.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "comp/kavovyt2/model/meta_test_support.h"

namespace kavo::vyt2 {
namespace {

using Befund = FeldPfad::Befund;

testing::FakeMetaModel modelWithFields() {
  testing::FakeMetaModel meta;
  meta.addFeld("/Vorsatzdat/Vorsatzdaten/StNr");
  meta.addFeld("/Vorsatzdat/Vorsatzdaten/Ohne").properties.erase("PfadName");
  return meta;
}

TEST(FeldPfadVerzeichnisTest, AnswersAsTheMetaModelAndSharesOnePath) {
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
    for (const FeldPfad& antwort :
         {frageFeldPfad(meta, c.name), verzeichnis.suche(meta, c.name)}) {
      EXPECT_EQ(antwort.befund, c.befund);
      ASSERT_EQ(antwort.pfad != nullptr, c.pfad != nullptr);
      if (c.pfad != nullptr) {
        EXPECT_EQ(*antwort.pfad, c.pfad);
      }
    }
  }
  EXPECT_EQ(verzeichnis.suche(meta, "StNr").pfad,
            verzeichnis.suche(meta, "StNr").pfad);
}

TEST(FeldPfadVerzeichnisTest, KeepsTheAnswersOfItsFirstModelOnly) {
  testing::FakeMetaModel erstes = modelWithFields();
  testing::FakeMetaModel zweites;
  zweites.addFeld("/Anders/StNr");
  FeldPfadVerzeichnis verzeichnis;
  ASSERT_EQ(*verzeichnis.suche(erstes, "StNr").pfad,
            "/Vorsatzdat/Vorsatzdaten/StNr");
  // A path the first model no longer gives is still served: the model must
  // not change while the directory lives, and the other one is asked anew.
  EXPECT_EQ(*verzeichnis.suche(zweites, "StNr").pfad, "/Anders/StNr");
  EXPECT_EQ(*verzeichnis.suche(erstes, "StNr").pfad,
            "/Vorsatzdat/Vorsatzdaten/StNr");
}

TEST(FeldPfadVerzeichnisConcurrentTest, ThreadsAskingAtOnceGetOnePath) {
  testing::FakeMetaModel meta = modelWithFields();
  FeldPfadVerzeichnis verzeichnis;
  std::vector<VYTIdentifier::SharedPath> pfade(8);
  std::vector<std::thread> threads;
  for (auto& pfad : pfade) {
    threads.emplace_back([&verzeichnis, &meta, &pfad] {
      pfad = verzeichnis.suche(meta, "StNr").pfad;
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& pfad : pfade) EXPECT_EQ(pfad, pfade.front());
}

}  // namespace
}  // namespace kavo::vyt2
