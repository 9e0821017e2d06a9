#ifndef KAVO_RULES_RUNTIME_ENGINE_INDEX_ABBILDUNG_H_
#define KAVO_RULES_RUNTIME_ENGINE_INDEX_ABBILDUNG_H_

// The mapping between the Untersachbereich numbers of the input data and
// the consecutive internal numbers the rules work with.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rules/runtime/rt_identifiers.h"

namespace velkarrules_46_0 {

class IMetaDataValidierung;
struct FieldRunInfo;

// Internal numbers are handed out from 1 in the order the external numbers
// are met and never reused. Without Untersachbereich index fields in the
// form the external number is the instance's Untersachbereich; with them it
// is the value of the index field, kept per section and first index. The
// meta data is not owned and must outlive the mapping. Lives in one data
// store for one run.
class IndexAbbildung {
 public:
  explicit IndexAbbildung(const IMetaDataValidierung& meta);

  // A newly accepted value `konvertiert` of a field with Untersachbereich.
  // Here and in intern, `feld`, when given, is the record of the field of
  // id's name and saves looking it up.
  void registriere(const RtInternalIdentifier& id,
                   const std::string& konvertiert,
                   const FieldRunInfo* feld = nullptr);
  // The internal number of an instance; 0, -2 and fields without
  // Untersachbereich pass unchanged. An unknown number gets a new one (and
  // sets the conflict flag when the form has index fields).
  int32_t intern(const RtInternalIdentifier& id,
                 const FieldRunInfo* feld = nullptr);
  // The external number of an internal instance; 0 and -2 pass unchanged;
  // 1 when the number is unknown.
  int32_t extern_(const RtInternalIdentifier& id) const;
  // The external number of internal number `num` as decimal text; "0"
  // when unknown.
  std::string usbText(int32_t num) const;
  // Inserts into `aus` a copy of every identifier with its usb made
  // internal.
  void internAlle(const std::set<RtInternalIdentifier>& ein,
                  std::set<RtInternalIdentifier>& aus);

  bool isKonflikt() const { return konflikt_; }
  const std::map<int32_t, int32_t>& getToExternal() const {
    return nachExtern_;
  }
  const std::map<int32_t, int32_t>& getToInternal() const {
    return nachIntern_;
  }

 private:
  using Numbers = std::map<int32_t, int32_t>;
  // The two per-key maps of one key.
  struct Maps {
    Numbers* nachExtern;
    Numbers* nachIntern;
  };
  // Per field name: its section (the key without first index), its "MaxUSB"
  // and, without index fields, the maps of its key; asked once.
  struct NameInfo {
    std::string abschnitt;
    int32_t maxUsb = kKeinUsb;
    Maps maps{nullptr, nullptr};
    bool known = false;
  };

  const NameInfo& nameInfo(const std::string& name,
                               const FieldRunInfo* feld);
  NameInfo& fieldInfo(const FieldRunInfo& feld);
  void learn(NameInfo& info);
  std::string key(const NameInfo& info, int32_t firstIndex) const;
  Maps maps(const NameInfo& info, int32_t firstIndex);
  void registriereNummer(Maps maps, int32_t usb, int32_t num);

  std::map<std::string, Numbers> proSchluesselNachExtern_;
  std::map<std::string, Numbers> proSchluesselNachIntern_;
  Numbers nachExtern_;
  Numbers nachIntern_;
  int32_t letzteNummer_ = 0;
  bool mitIndexFeldern_;
  bool konflikt_ = false;
  const IMetaDataValidierung& meta_;
  // Fields by their record's index; containers by name.
  std::vector<NameInfo> fields_;
  std::map<std::string, NameInfo> names_;
  const std::string* lastName_ = nullptr;
  NameInfo* lastInfo_ = nullptr;
  // The section that learn met last (a key of the maps) and its maps.
  const std::string* lastSection_ = nullptr;
  Maps lastMaps_{nullptr, nullptr};
  // The last registriereNummer, to skip its repetition: repeating it changes
  // nothing unless another change came in between.
  struct Registration {
    Numbers* nachExtern;
    int32_t usb;
    int32_t num;
  };
  std::optional<Registration> lastRegistration_;
  // The last intern that changed nothing, with its result; valid until the
  // next change.
  struct Query {
    const NameInfo* info;
    int32_t firstIndex;
    int32_t usb;
    int32_t num;
  };
  std::optional<Query> lastQuery_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_INDEX_ABBILDUNG_H_
