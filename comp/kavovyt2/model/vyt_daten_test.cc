/*
 * Exercises the data block, its declaration subclass and the list that owns declarations, through
 * their public methods. A test typically fills a block with addWert or tryAddWert, then checks
 * what getWert, the iterators, a copy or the host log show of it. Much of it rests on the identity
 * and order of an identifier: path, then Usb, then indices, so the same path with another Usb or
 * index is another instance. The observer and header tests also cover the way back to earlier
 * values: a refused change leaves the field map as it was, and swapHeader restores all but the
 * field values.
 */
#include "comp/kavovyt2/model/vyt_daten.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "comp/kavovyt2/model/testing/host_test_support.h"
#include "comp/kavovyt2/model/vyt_erkl_daten.h"
#include "comp/kavovyt2/model/vyt_nutzdaten_liste.h"

namespace kavo::vyt2 {
namespace {

using ::testing::ElementsAre;
using ::testing::Throws;
using ::testing::ThrowsMessage;

// Must equal the text thrown by VYTIdentifier::checkIndices, as ThrowsMessage compares the whole
// message.
const char kNoIndex[] = "Es muss immer mindestens ein Index angegeben werden";

// addWert replaces an earlier value while tryAddWert keeps it, so "2" outlives the attempt to
// store "3".
TEST(VYTDatenTest, StoresLooksUpAndKeepsFirstOnTryAdd) {
  VYTDaten daten("");
  const VYTIdentifier id("/a/f", {1, 1});
  EXPECT_EQ(daten.getWert(id), "");
  daten.addWert(id, "1");
  daten.addWert(id, "2");
  EXPECT_EQ(daten.getWert(id), "2");
  EXPECT_FALSE(daten.tryAddWert(id, "3"));
  EXPECT_EQ(daten.getWert(id), "2");
  // Same path and indices as id, but Usb 4 makes it a separate key; neither value may show through
  // the other.
  const VYTIdentifier inUsb("/a/f", {1, 1}, 4);
  EXPECT_TRUE(daten.tryAddWert(inUsb, "4"));
  EXPECT_EQ(daten.getWert(inUsb), "4");
  EXPECT_EQ(daten.getWert(id), "2");

  // The path has no slash, so counting slashes yields no index at all. This constructor does not
  // check for that, which is why the error appears only when the block is asked to use the
  // identifier.
  const VYTIdentifier noIndex("af", true);
  EXPECT_THAT([&] { daten.getWert(noIndex); },
              ThrowsMessage<std::invalid_argument>(kNoIndex));
  EXPECT_THAT([&] { daten.addWert(noIndex, "x"); },
              ThrowsMessage<std::invalid_argument>(kNoIndex));
  // The two entries are id and inUsb; neither failing call left one behind.
  EXPECT_EQ(daten.getFields().size(), 2u);
}

// The hint only tells the map where to look first; the place of an entry and the refusal of a
// duplicate follow from the identifier order alone.
TEST(VYTDatenTest, TryAddWithHintPlacesByOrderWhateverTheHint) {
  VYTDaten daten("");
  const auto add = [&](FieldMap::const_iterator hint, const char* path,
                       int32_t index, std::string value) {
    return daten.tryAddWert(hint, VYTIdentifier(path, {1, index}),
                            std::move(value));
  };
  // Inserting into a std::map leaves its iterators valid, so b can serve as a hint and be compared
  // through the rest of the test.
  const auto [b, bNew] = add(daten.getFields().end(), "/b", 1, "b");
  EXPECT_TRUE(bNew);
  EXPECT_EQ(b->second, "b");
  // A hint that fits, then hints that do not.
  EXPECT_TRUE(add(b, "/a", 1, "a").second);
  // The beginning is "/a" by now, and "/c" does not belong before it.
  EXPECT_TRUE(add(daten.getFields().begin(), "/c", 1, "c").second);
  EXPECT_TRUE(add(b, "/d", 1, "d").second);
  // The entry behind b is "/c" here. "/b" with (1, 2) has the same path and Usb as b, so the
  // indices decide and place it directly after b.
  const auto [b2, b2New] = add(std::next(b), "/b", 2, "b2");
  EXPECT_TRUE(b2New);
  EXPECT_EQ(std::prev(b2), b);

  // A second value for an instance stays out, whether the hint points at
  // the entry or behind it, and the first stays.
  for (const FieldMap::const_iterator hint : {b, std::next(b)}) {
    SCOPED_TRACE(hint == b ? "hint at the entry" : "hint behind it");
    // The temporary identifier and text may be used up even though nothing is inserted, so a
    // caller must not rely on them after the call.
    const auto [entry, inserted] =
        daten.tryAddWert(hint, VYTIdentifier("/b", {1, 1}), "second");
    EXPECT_FALSE(inserted);
    EXPECT_EQ(entry, b);
  }
  std::vector<std::string> values;
  for (const auto& [id, value] : daten.getFields()) values.push_back(value);
  // "b" appears once and unchanged, and "b2" directly follows it.
  EXPECT_THAT(values, ElementsAre("a", "b", "b2", "c", "d"));
}

// The entries are added out of order to show that the walk follows the map and not the order of
// insertion.
TEST(VYTDatenTest, BothIteratorFacesWalkInIdentifierOrder) {
  VYTDaten daten("N");
  // On an empty block hasNext is false from the start, so the loops below need no special case.
  EXPECT_FALSE(daten.createIterator()->hasNext());
  daten.addWert(VYTIdentifier("/b", {1, 1}), "b");
  daten.addWert(VYTIdentifier("/a", {2, 1}), "a21");
  daten.addWert(VYTIdentifier("/a", {1, 3}, 2), "a13@2");
  daten.addWert(VYTIdentifier("/a", {1, 2}), "a12");

  std::vector<std::string> runtime;
  for (auto it = daten.createIterator(); it->hasNext(); it->next()) {
    runtime.push_back(daten.getPfad(it->getIdentifier()) + "=" + it->getWert());
  }
  // The path has one segment, which shows the last index: (1, 2) becomes /a[2] and (2, 1) becomes
  // /a[1]. The entry with Usb 2 comes after both although (1, 3) is less than (2, 1), because Usb
  // is compared before the indices.
  EXPECT_THAT(runtime, ElementsAre("N/a[2]=a12", "N/a[1]=a21", "N/a[3]=a13@2",
                                   "N/b[1]=b"));
  std::vector<std::string> print;
  for (auto it = daten.createPrintIterator(); it->hasNext(); it->next()) {
    print.push_back(it->getIdentifier()->getPfad() + "@" +
                    std::to_string(it->getIdentifier()->getUsb()));
  }
  // The print face reports an instance without Usb as -2.
  EXPECT_THAT(print, ElementsAre("/a@-2", "/a@-2", "/a@2", "/b@-2"));
}

// Each value sits in a different store: the StNr in the field map, the ticket and the extra info
// in the header of the base class, the TeleNummer in the header of the declaration. A copy that
// forgot one of them would fail here.
TEST(VYTDatenTest, CopiesAreDeep) {
  VYTErklDaten erkl;
  erkl.setNutzdatenTicket("T1");
  erkl.setStNr("1");
  erkl.setTeleNummer("tele");
  erkl.addZusatzInfo("info");
  VYTErklDaten copy(erkl);
  erkl.setStNr("2");
  EXPECT_EQ(copy.getStNr(), "1");
  EXPECT_EQ(copy.getNutzdatenTicket(), "T1");
  EXPECT_EQ(copy.getTeleNummer(), "tele");
  EXPECT_THAT(copy.getZusatzInfos(), ElementsAre("info"));
}

// Records what it is told and, when asked, refuses the next change.
class RecordingObserver : public FieldChangeObserver {
 public:
  // Only the path is recorded, so the tests tell instances apart by path and not by index.
  void inserted(const VYTIdentifier& id) override {
    hear("inserted " + id.getPfad());
  }
  void replacing(const VYTIdentifier& id, const std::string& old) override {
    hear("replacing " + id.getPfad() + " " + old);
  }
  void replacingAll(FieldMap& old) override {
    hear("replacing all " + std::to_string(old.size()));
  }

  std::vector<std::string> heard;
  bool refuse = false;

 private:
  // The refusal comes before the recording, so a refused change adds nothing to heard; the final
  // count of the observer test relies on this.
  void hear(const std::string& what) {
    if (refuse) throw std::runtime_error("refused");
    heard.push_back(what);
  }
};

TEST(FieldChangeObserverTest, IsToldOfEveryChangeAndCanStopIt) {
  VYTDaten daten("N");
  const VYTIdentifier a("/S/A", {1, 1});
  // Stored before the observer is attached, so it is missing from the expected list.
  daten.addWert(a, "1");
  RecordingObserver observer;
  daten.setObserver(&observer);
  daten.addWert(a, "2");
  daten.addWert(VYTIdentifier("/S/B", {1, 1}), "b");
  EXPECT_TRUE(daten.tryAddWert(VYTIdentifier("/S/C", {1, 1}), "c"));
  // A rejected value changes nothing, so the observer must not hear of it.
  EXPECT_FALSE(daten.tryAddWert(VYTIdentifier(a), std::string("nicht")));
  daten.tryAddWert(daten.getFields().end(), VYTIdentifier("/S/D", {1, 1}),
                   std::string("d"));
  // The old map holds A, B, C and D at this point, hence "replacing all 4".
  daten.setFields({{VYTIdentifier("/S/Z", {1, 1}), "z"}});
  EXPECT_THAT(observer.heard,
              ElementsAre("replacing /S/A 1", "inserted /S/B",
                          "inserted /S/C", "inserted /S/D", "replacing all 4"));

  // A refused change leaves the values as they were.
  const FieldMap before = daten.getFields();
  // From here on each notification throws. A new instance is already in the map when the observer
  // hears of it and has to be taken out again, whereas replacements are announced before they
  // happen.
  observer.refuse = true;
  EXPECT_THAT([&] { daten.addWert(VYTIdentifier("/S/Y", {1, 1}), "y"); },
              Throws<std::runtime_error>());
  EXPECT_THAT([&] { daten.addWert(VYTIdentifier("/S/Z", {1, 1}), "z2"); },
              Throws<std::runtime_error>());
  EXPECT_THAT([&] { daten.tryAddWert(VYTIdentifier("/S/Y", {1, 1}), "y"); },
              Throws<std::runtime_error>());
  EXPECT_THAT([&] { daten.setFields({}); }, Throws<std::runtime_error>());
  EXPECT_EQ(daten.getFields(), before);

  // A copy starts without the observer; a detached one hears nothing more.
  VYTDaten copied(daten);
  // The observer still refuses, so this call would throw if the copy had taken it over.
  copied.addWert(a, "in der Kopie");
  daten.setObserver(nullptr);
  daten.addWert(a, "ohne Beobachter");
  // The five entries are those heard before the refusals began.
  EXPECT_EQ(observer.heard.size(), 5u);
}

// Takes a header copy, changes header values and swaps the copy back in, the way to undo such
// changes without touching the fields.
TEST(VYTErklDatenTest, HeaderCopyTakesBackTheRest) {
  VYTErklDaten erkl;
  erkl.setNutzdatenTicket("T1");
  erkl.setStNr("1");
  erkl.addPrivateKennnummer(VYTIdentifier("/S/A", {1, 1}), "K");
  const std::unique_ptr<VYTErklDaten> header = erkl.headerCopy();
  EXPECT_TRUE(header->getFields().empty());
  // Private reference numbers are kept outside the field map, so the header copy has them although
  // its fields are empty.
  EXPECT_EQ(header->getPrivateKennnummer(VYTIdentifier("/S/A", {1, 1})), "K");
  erkl.setTeleNummer("tele");
  erkl.setNutzdatenTicket("T2");
  erkl.swapHeader(*header);
  EXPECT_EQ(erkl.getTeleNummer(), "");
  EXPECT_EQ(erkl.getNutzdatenTicket(), "T1");
  // Survives because swapHeader leaves the field map in place; the empty field map of the copy
  // does not come over.
  EXPECT_EQ(erkl.getStNr(), "1");
}

TEST(VYTErklDatenTest, VorsatzValuesAreFieldsUnderTheirPath) {
  VYTErklDaten erkl;
  EXPECT_EQ(erkl.getStNr(), "");
  erkl.setStNr("x");
  EXPECT_EQ(erkl.getStNr(), "x");
  const VYTIdentifier stNr("/Vorsatzdat/Vorsatzdaten/StNr", {1, 1});
  EXPECT_EQ(erkl.getWert(stNr), "x");
  // The declaration overrides getPfad with the short form: last path segment, first index, last
  // index.
  EXPECT_EQ(erkl.getPfad(stNr), "StNr/1.1");
  // Neither entry is the one getID reads, which has indices (1, 1) and no Usb.
  erkl.addWert(VYTIdentifier("/Vorsatzdat/Vorsatzdaten/ID", {1, 2}), "other");
  erkl.addWert(VYTIdentifier("/Vorsatzdat/Vorsatzdaten/ID", {1, 1}, 1), "usb");
  EXPECT_EQ(erkl.getID(), "");
  // The escapes are the two UTF-8 bytes of an o with umlaut; the text has to come back byte for
  // byte.
  erkl.setAbsOrt("K\xC3\xB6ln");
  erkl.setVorgang("01");
  EXPECT_EQ(erkl.getAbsOrt(), "K\xC3\xB6ln");
  EXPECT_EQ(erkl.getVorgang(), "01");
  // StNr, the two ID instances, AbsOrt and vorgang.
  EXPECT_EQ(erkl.getFields().size(), 5u);
}

TEST(VYTErklDatenTest, PrivateKennnummerOncePerInstance) {
  VYTErklDaten erkl;
  const VYTIdentifier id("/a/f", {1, 1});
  erkl.addPrivateKennnummer(id, "k1");
  erkl.addPrivateKennnummer(VYTIdentifier("/a/f", {1, 1}, 3), "k3");
  // The message names only the path, without indices or Usb.
  EXPECT_THAT([&] { erkl.addPrivateKennnummer(id, "k2"); },
              ThrowsMessage<PrivateKennnummerFehler>(
                  "Unter /a/f ist bereits eine private Kennnummer hinterlegt "
                  "worden"));
  EXPECT_EQ(erkl.getPrivateKennnummer(id), "k1");
  EXPECT_EQ(erkl.getPrivateKennnummer(VYTIdentifier("/a/f", {1, 2})), "");

  // Unlike a second private reference number, a second text for the same instance is dropped
  // without an error.
  erkl.addFeldOhneGueltigeUsb(id, "x");
  erkl.addFeldOhneGueltigeUsb(id, "y");
  EXPECT_EQ(erkl.getFelderOhneGueltigeUsb().at(id), "x");
}

TEST(VYTNutzdatenListeTest, OwnsDeclarationsAndChecksIndex) {
  VYTNutzdatenListe list;
  EXPECT_THAT([&] { list.at(0); },
              ThrowsMessage<std::out_of_range>("invalid vector subscript"));
  auto erkl = std::make_unique<VYTErklDaten>();
  // Taken before the move, which hands over ownership but leaves the object at its address.
  VYTErklDaten* raw = erkl.get();
  list.add(std::move(erkl));
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(list.at(0), raw);
  const plugin2::INutzdaten& host = list;
  // The host interface yields the block as its INutzdatenblock base, so the expected pointer is
  // converted to that base before comparing.
  EXPECT_EQ(host.at(0), static_cast<plugin2::INutzdatenblock*>(raw));
}

// The text "secret" must not turn up in any line, since the whole log is compared.
TEST(DumpTest, ListAndBlocksWriteTheirInstancesWithoutValues) {
  testing::RecordingHost host;
  VYTNutzdatenListe list;
  list.dump();
  EXPECT_THAT(host.lines(),
              ElementsAre(testing::LogLine(
                  2, "VYTNutzdatenListe  Nutzdatenliste mit 0 Nutzdatensaetzen:")));
  // Without this the lines of the first dump would still stand before those of the second.
  host.clear();
  auto erkl = std::make_unique<VYTErklDaten>();
  erkl->addWert(VYTIdentifier("/a/f", {1, 12}, 3), "secret");
  list.add(std::move(erkl));
  list.add(std::make_unique<VYTErklDaten>());
  list.dump();
  EXPECT_THAT(
      host.lines(),
      ElementsAre(
          testing::LogLine(
              2, "VYTNutzdatenListe  Nutzdatenliste mit 2 Nutzdatensaetzen:"),
          testing::LogLine(1, "VYTNutzdatenListe  - 1. Nutzdatensatz:"),
          testing::LogLine(2,
                           "VYTErklDaten  Nutzdaten eines "
                           "Erklaerungssteuerfalls inklusive Vorsatzdaten"),
          testing::LogLine(1, "VYTDaten  Nutzdaten mit 1 Feldern."),
          testing::LogLine(1,
                           "VYTDaten  /a/f (1, 12), Usb: 3, Index Lieferung: "
                           "DEFAULT"),
          testing::LogLine(1, "VYTNutzdatenListe  - 2. Nutzdatensatz:"),
          testing::LogLine(2,
                           "VYTErklDaten  Nutzdaten eines "
                           "Erklaerungssteuerfalls inklusive Vorsatzdaten"),
          testing::LogLine(1, "VYTDaten  Nutzdaten mit 0 Feldern.")));
}

}  // namespace
}  // namespace kavo::vyt2
