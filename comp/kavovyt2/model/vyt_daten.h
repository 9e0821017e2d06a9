#ifndef KAVO_COMP_KAVOVYT2_MODEL_VYT_DATEN_H_
#define KAVO_COMP_KAVOVYT2_MODEL_VYT_DATEN_H_

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "comp/kavovyt2/model/vyt_identifier.h"
#include "platform/api/nutzdaten.h"
#include "rules/runtime/daten.h"

namespace kavo::vyt2 {

// The field values of a data block, in identifier order.
using FeldMap = std::map<VYTIdentifier, std::string>;

class VYTDaten;

// What a data block's field values were before the changes made while the
// journal was attached to it (VYTDaten::setJournal), so that
// VYTDaten::rollback can restore them. Owned by whoever attaches it; a
// journal serves one block.
class FeldJournal {
 public:
  FeldJournal() = default;
  FeldJournal(const FeldJournal&) = delete;
  FeldJournal& operator=(const FeldJournal&) = delete;

  bool empty() const { return eintraege_.empty(); }

 private:
  friend class VYTDaten;
  // One change: an instance inserted (no old value), an instance's value
  // replaced (its old value), or the whole map replaced (the old map).
  struct Eintrag {
    std::optional<VYTIdentifier> id;
    std::optional<std::string> alterWert;
    std::optional<FeldMap> alteFelder;
  };
  std::vector<Eintrag> eintraege_;
};

// One data block (Nutzdatenblock): the values of its NutzdatenHeader and the
// map from field instance to value text. Owns all its members; copies are
// deep. Lookups and stores with an identifier without index throw
// std::invalid_argument and leave the map unchanged.
class VYTDaten : public velkarrules_46_0::IDaten,
                 public plugin2::INutzdatenblock {
 public:
  // `name` prefixes the texts of getPfad.
  explicit VYTDaten(std::string name);
  VYTDaten(const VYTDaten&) = default;
  VYTDaten& operator=(const VYTDaten&) = delete;
  ~VYTDaten() override;

  // The value of the instance; the empty text when it has none.
  std::string getWert(const velkarrules_46_0::IIdentifier& id) const override;
  // The name followed by indexedPathText of the instance.
  std::string getPfad(const velkarrules_46_0::IIdentifier& id) const override;
  // An iterator from the first entry; the block must outlive it unchanged.
  std::unique_ptr<velkarrules_46_0::IDatenIterator> createIterator()
      const override;
  // Stores the value, replacing an earlier one.
  void addWert(const velkarrules_46_0::IIdentifier& id,
               const std::string& wert) override;
  // The same iterator for the print engine.
  virtual std::unique_ptr<plugin2::IPrintDatenIterator> createPrintIterator()
      const;
  // Writes the number of fields and every field instance (not its value) to
  // the host log at level 1.
  virtual void dump() const;
  virtual const std::vector<std::string>& getZusatzInfos() const {
    return kopf_.zusatzInfos;
  }
  virtual void addZusatzInfo(const std::string& info) {
    kopf_.zusatzInfos.push_back(info);
  }

  const std::string& getNutzdatenTicket() const override {
    return kopf_.nutzdatenTicket;
  }

  // Inserts only when the instance holds no value yet; true when inserted
  // (the first value stays).
  bool tryAddWert(const velkarrules_46_0::IIdentifier& id,
                  const std::string& wert);
  // The same, taking over both when it inserts.
  bool tryAddWert(VYTIdentifier&& id, std::string&& wert);
  // Inserts trying first the place just before `hint` (an iterator of
  // getFelder()), as std::map::emplace_hint does, which takes over both
  // values even when the instance holds one already; the entry of the
  // instance and whether it was inserted.
  std::pair<FeldMap::const_iterator, bool> tryAddWert(
      FeldMap::const_iterator hint, VYTIdentifier&& id, std::string&& wert);

  const FeldMap& getFelder() const { return felder_; }
  // Replaces the whole field map.
  void setFelder(FeldMap felder);

  // Records every later change of the field values in `journal` (null: no
  // longer), which must outlive the attachment. A change whose record
  // cannot be made fails before the value changes. Copies of the block are
  // not attached.
  void setJournal(FeldJournal* journal) { journal_.zeiger = journal; }
  // Takes back the changes `journal` recorded, the last first, and empties
  // it; the journal must have been attached to this block only.
  void rollback(FeldJournal& journal) noexcept;

  void setNutzdatenTicket(const std::string& text) { kopf_.nutzdatenTicket = text; }
  const std::string& getVersion() const { return kopf_.version; }
  void setVersion(const std::string& text) { kopf_.version = text; }
  const std::string& getEmpfaengerId() const { return kopf_.empfaengerId; }
  void setEmpfaengerId(const std::string& text) { kopf_.empfaengerId = text; }
  const std::string& getEmpfaenger() const { return kopf_.empfaenger; }
  void setEmpfaenger(const std::string& text) { kopf_.empfaenger = text; }
  const std::string& getProduktName() const { return kopf_.produktName; }
  void setProduktName(const std::string& text) { kopf_.produktName = text; }
  const std::string& getProduktVersion() const { return kopf_.produktVersion; }
  void setProduktVersion(const std::string& text) { kopf_.produktVersion = text; }
  const std::string& getDatenLieferant() const { return kopf_.datenLieferant; }
  void setDatenLieferant(const std::string& text) { kopf_.datenLieferant = text; }

 protected:
  // Selects the copy constructors that copy all but the field values.
  struct OhneFelder {};
  VYTDaten(const VYTDaten& other, OhneFelder);
  // Exchanges all but the field values and the journal with `other`.
  void swapKopf(VYTDaten& other) noexcept;

 private:
  // Records an inserted instance in the attached journal; when the record
  // fails, takes the insertion back and rethrows.
  void merkeEinfuegung(FeldMap::const_iterator entry, bool inserted);

  // Everything but the field values: copied and exchanged as one.
  struct Kopf {
    std::string name;
    std::string nutzdatenTicket;
    std::string version;
    std::string empfaengerId;
    std::string empfaenger;
    std::string produktName;
    std::string produktVersion;
    std::string datenLieferant;
    std::vector<std::string> zusatzInfos;
  };
  Kopf kopf_;
  FeldMap felder_;
  // A copy of the block starts without a journal.
  struct JournalZeiger {
    JournalZeiger() = default;
    JournalZeiger(const JournalZeiger&) noexcept {}
    JournalZeiger& operator=(const JournalZeiger&) = delete;
    FeldJournal* zeiger = nullptr;
  };
  JournalZeiger journal_;
};

namespace internal {

// The two faces of the field iterator declare getIdentifier with different
// results; these bases give each its own name below them.
class RuntimeIteratorFace : public velkarrules_46_0::IDatenIterator {
 public:
  const velkarrules_46_0::IIdentifier& getIdentifier() const final {
    return currentIdentifier();
  }

 protected:
  virtual const VYTIdentifier& currentIdentifier() const = 0;
};

class PrintIteratorFace : public plugin2::IPrintDatenIterator {
 public:
  const plugin2::IPrintIdentifier* getIdentifier() const final {
    return &currentPrintIdentifier();
  }

 protected:
  virtual const VYTIdentifier& currentPrintIdentifier() const = 0;
};

}  // namespace internal

// Walk over the field map of one block, for the rule runtime and for the
// print engine. Does not own the block, which must outlive it unchanged.
// getIdentifier and getWert must not be called once hasNext is false.
class VYTDatenIterator : public internal::RuntimeIteratorFace,
                         public internal::PrintIteratorFace {
 public:
  VYTDatenIterator(FeldMap::const_iterator begin, FeldMap::const_iterator end)
      : current_(begin), end_(end) {}

  bool hasNext() const override { return current_ != end_; }
  void next() override { ++current_; }
  std::string getWert() const override { return current_->second; }

 protected:
  const VYTIdentifier& currentIdentifier() const override {
    return current_->first;
  }
  const VYTIdentifier& currentPrintIdentifier() const override {
    return current_->first;
  }

 private:
  FeldMap::const_iterator current_;
  FeldMap::const_iterator end_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_MODEL_VYT_DATEN_H_
