#ifndef KAVO_COMP_KAVOVYT2_MODEL_VYT_DATEN_H_
#define KAVO_COMP_KAVOVYT2_MODEL_VYT_DATEN_H_

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comp/kavovyt2/model/vyt_identifier.h"
#include "platform/api/nutzdaten.h"
#include "rules/runtime/daten.h"

namespace kavo::vyt2 {

// The field values of a data block, in identifier order.
using FieldMap = std::map<VYTIdentifier, std::string>;

// Is told of every change of a data block's field values while it is
// attached to the block (VYTDaten::setObserver), so that it can record what
// the values were. An exception from it ends the change with the values as
// they were before.
class FieldChangeObserver {
 public:
  virtual ~FieldChangeObserver() = default;
  // The instance `id` has just been inserted.
  virtual void inserted(const VYTIdentifier& id) = 0;
  // The value `old` of the instance `id` is about to be replaced.
  virtual void replacing(const VYTIdentifier& id, const std::string& old) = 0;
  // The whole map is about to be replaced; the observer may take `old`
  // over (move from it).
  virtual void replacingAll(FieldMap& old) = 0;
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
               const std::string& value) override;
  // The same iterator for the print engine.
  virtual std::unique_ptr<plugin2::IPrintDatenIterator> createPrintIterator()
      const;
  // Writes the number of fields and every field instance (not its value) to
  // the host log at level 1.
  virtual void dump() const;
  virtual const std::vector<std::string>& getZusatzInfos() const {
    return header_.zusatzInfos;
  }
  virtual void addZusatzInfo(const std::string& info) {
    header_.zusatzInfos.push_back(info);
  }

  const std::string& getNutzdatenTicket() const override {
    return header_.nutzdatenTicket;
  }

  // Inserts only when the instance holds no value yet; true when inserted
  // (the first value stays).
  bool tryAddWert(const velkarrules_46_0::IIdentifier& id,
                  const std::string& value);
  // The same, taking over both when it inserts.
  bool tryAddWert(VYTIdentifier&& id, std::string&& value);
  // Inserts trying first the place just before `hint` (an iterator of
  // getFields()), as std::map::emplace_hint does, which takes over both
  // values even when the instance holds one already; the entry of the
  // instance and whether it was inserted.
  std::pair<FieldMap::const_iterator, bool> tryAddWert(
      FieldMap::const_iterator hint, VYTIdentifier&& id, std::string&& value);

  const FieldMap& getFields() const { return fields_; }
  // Replaces the whole field map.
  void setFields(FieldMap fields);

  // Tells `observer` (null: no one) of every later change of the field
  // values; it must outlive the attachment. Copies of the block start
  // without an observer.
  void setObserver(FieldChangeObserver* observer) {
    observer_.pointer = observer;
  }
  // Exchanges the field map with `other`, unseen by the observer: for
  // whoever restores values it recorded.
  void swapFields(FieldMap& other) noexcept { fields_.swap(other); }

  void setNutzdatenTicket(const std::string& text) { header_.nutzdatenTicket = text; }
  const std::string& getVersion() const { return header_.version; }
  void setVersion(const std::string& text) { header_.version = text; }
  const std::string& getEmpfaengerId() const { return header_.empfaengerId; }
  void setEmpfaengerId(const std::string& text) { header_.empfaengerId = text; }
  const std::string& getEmpfaenger() const { return header_.empfaenger; }
  void setEmpfaenger(const std::string& text) { header_.empfaenger = text; }
  const std::string& getProduktName() const { return header_.produktName; }
  void setProduktName(const std::string& text) { header_.produktName = text; }
  const std::string& getProduktVersion() const { return header_.produktVersion; }
  void setProduktVersion(const std::string& text) { header_.produktVersion = text; }
  const std::string& getDatenLieferant() const { return header_.datenLieferant; }
  void setDatenLieferant(const std::string& text) { header_.datenLieferant = text; }

 protected:
  // Selects the copy constructors that copy all but the field values.
  struct WithoutFields {};
  VYTDaten(const VYTDaten& other, WithoutFields);
  // Exchanges all but the field values and the observer with `other`.
  void swapHeader(VYTDaten& other) noexcept;

 private:
  // Tells the observer of an inserted instance; when that fails, takes the
  // insertion back and rethrows.
  void notifyInserted(FieldMap::const_iterator entry, bool inserted);

  // Everything but the field values: copied and exchanged as one.
  struct Header {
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
  Header header_;
  FieldMap fields_;
  // A copy of the block starts without an observer.
  struct ObserverPointer {
    ObserverPointer() = default;
    ObserverPointer(const ObserverPointer&) noexcept {}
    ObserverPointer& operator=(const ObserverPointer&) = delete;
    FieldChangeObserver* pointer = nullptr;
  };
  ObserverPointer observer_;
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
  VYTDatenIterator(FieldMap::const_iterator begin, FieldMap::const_iterator end)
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
  FieldMap::const_iterator current_;
  FieldMap::const_iterator end_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_MODEL_VYT_DATEN_H_
