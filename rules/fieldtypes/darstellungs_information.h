#ifndef KAVO_RULES_FIELDTYPES_DARSTELLUNGS_INFORMATION_H_
#define KAVO_RULES_FIELDTYPES_DARSTELLUNGS_INFORMATION_H_

// The display settings of a caller: named settings, optionally per field,
// that say how field values are shown to the user (decimal separator, yes
// and no texts, date layout, conversions). A setting that is absent reads
// as the text "null".

#include <map>
#include <string>
#include <utility>

namespace velkarrules_46_0 {

// The text an absent setting reads as.
const std::string& nullText();

// Whether a setting read from the display settings is given (not "null").
inline bool istGegeben(const std::string& wert) { return wert != nullText(); }

// A copyable map from (setting, field name) to value text; the empty field
// name stands for every field.
class DarstellungsInformation {
 public:
  using Schluessel = std::pair<std::string, std::string>;

  DarstellungsInformation() = default;

  // Stores `wert` under (schluessel, feldName), replacing an earlier entry.
  // An empty `schluessel` raises std::runtime_error and changes nothing.
  void setWert(const std::string& schluessel, const std::string& feldName,
               const std::string& wert);
  void setWert(const std::string& schluessel, const std::string& wert);

  // The stored text, or nullText() when the pair is absent. The reference
  // is valid until the next setWert.
  const std::string& getWert(const std::string& schluessel,
                             const std::string& feldName) const;
  const std::string& getWert(const std::string& schluessel) const;

  // Whether an entry for (schluessel, "") is stored, even one holding
  // "null".
  bool hatEintrag(const std::string& schluessel) const;
  bool istLeer() const { return werte_.empty(); }
  // Every entry in key order.
  const std::map<Schluessel, std::string>& getEintraege() const {
    return werte_;
  }

 private:
  std::map<Schluessel, std::string> werte_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_DARSTELLUNGS_INFORMATION_H_
