#ifndef KAVO_RULES_GENERATED_34A_2018_TESTING_DEKLARATION_TEST_SUPPORT_H_
#define KAVO_RULES_GENERATED_34A_2018_TESTING_DEKLARATION_TEST_SUPPORT_H_

// Declarations of the form in memory for the tests and benchmarks of the
// validator: a baseline for which no rule fires, changes of it, a fixed
// application condition, and messages written as short texts.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rules/generated/34a_2018/meta_kavo_34a_2018.h"
#include "rules/generated/34a_2018/vq_validator_kavo_34a_2018.h"
#include "rules/runtime/applikations_bed.h"
#include "rules/runtime/daten_impl.h"
#include "rules/runtime/engine/testing/regelwerk_test_support.h"
#include "rules/runtime/engine/validierungs_modus.h"
#include "rules/runtime/ergebnis_facade.h"
#include "rules/runtime/rt_identifiers.h"

namespace kavo_34a_2018::testing {

// One change of a declaration: a value set, or (`entfernen`) every value of
// the field in the Untersachbereich removed.
struct Change {
  std::string feld;
  std::string value;
  int32_t usb = 1;
  int32_t row = 1;
  bool entfernen = false;
};

inline Change setze(std::string feld, std::string value, int32_t usb = 1,
                       int32_t row = 1) {
  return Change{std::move(feld), std::move(value), usb, row, false};
}

inline Change remove(std::string feld, int32_t usb = 1) {
  return Change{std::move(feld), "", usb, 1, true};
}

// Field values by (field id, Untersachbereich, row). Fields of the Vorsatz
// (ids that do not start with a digit) have no Untersachbereich.
class Declaration {
 public:
  Declaration& change(const Change& a) {
    const int32_t usb = isHeaderField(a.feld) ? -2 : a.usb;
    if (!a.entfernen) {
      werte_[{a.feld, usb, a.row}] = a.value;
      return *this;
    }
    for (auto it = werte_.begin(); it != werte_.end();) {
      if (std::get<0>(it->first) == a.feld && std::get<1>(it->first) == usb) {
        it = werte_.erase(it);
      } else {
        ++it;
      }
    }
    return *this;
  }
  Declaration& change(const std::vector<Change>& changes) {
    for (const Change& a : changes) change(a);
    return *this;
  }
  // Every field of one section (prefix "291" or "292") in `usb` removed.
  Declaration& withoutSection(const std::string& prefix, int32_t usb = 1) {
    for (auto it = werte_.begin(); it != werte_.end();) {
      if (std::get<0>(it->first).rfind(prefix, 0) == 0 &&
          std::get<1>(it->first) == usb) {
        it = werte_.erase(it);
      } else {
        ++it;
      }
    }
    return *this;
  }

  // The values under the fields' paths, each row in its second index.
  void fuelle(velkarrules_46_0::DatenImpl& daten) const {
    const velkarrules_46_0::IMetaDataValidierung& meta =
        Meta_kavo_34a_2018::instanz()->getMetaDataValidierung();
    for (const auto& [key, value] : werte_) {
      const auto& [feld, usb, row] = key;
      daten.addWert(velkarrules_46_0::RtExternalIdentifier(
                        meta.getPfadName(feld), {1, row}, usb),
                    value);
    }
  }

  static bool isHeaderField(const std::string& feld) {
    return feld.empty() || feld[0] < '0' || feld[0] > '9';
  }

 private:
  std::map<std::tuple<std::string, int32_t, int32_t>, std::string> werte_;
};

// The Vorsatz of every declaration.
inline std::vector<Change> vorsatz() {
  return {setze("unterfallart", "13"),
          setze("vorgang", "01"),
          setze("Zeitraum", "2018"),
          setze("ordNrArt", "O"),
          setze("AbsName", "Steuerbuero Muster"),
          setze("AbsStr", "Hauptstrasse 1"),
          setze("AbsPlz", "10115"),
          setze("AbsOrt", "Berlin")};
}

// The smallest complete section of one person (prefix "291" or "292").
inline std::vector<Change> abschnitt(const std::string& prefix,
                                        int32_t usb = 1) {
  return {setze(prefix + "0001", "Mustermann", usb),
          setze(prefix + "0041", "2", usb),
          setze(prefix + "0051", "Baeckerei am Markt", usb),
          setze(prefix + "0061", "50000", usb),
          setze(prefix + "0121", "20000", usb),
          setze(prefix + "0131", "30000", usb)};
}

// The baseline: Vorsatz and one section 34a_EM in Untersachbereich 1.
inline Declaration basis() {
  Declaration d;
  d.change(vorsatz()).change(abschnitt("291"));
  return d;
}

// An application condition with a fixed answer.
class FesteBedingung : public velkarrules_46_0::IApplikationsBed {
 public:
  explicit FesteBedingung(bool answer) : antwort_(answer) {}
  bool evaluate(const velkarrules_46_0::IDaten*,
                const velkarrules_46_0::IIdentifier&,
                const velkarrules_46_0::IdentifierSet&,
                const velkarrules_46_0::IdentifierSet&,
                velkarrules_46_0::ILogger*) override {
    return antwort_;
  }

 private:
  bool antwort_;
};

// "<rule> <code> <field>@<Untersachbereich> W|A" per message in reporting
// order: the rule and the field by the last part of their paths, W a value
// error, A an omission; "formal" in place of the rule for formal errors.
inline std::vector<std::string> kurzform(
    const velkarrules_46_0::ErgebnisFacade& ergebnis) {
  const auto lastPart = [](const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
  };
  std::vector<std::string> texts;
  for (const auto& e : ergebnis.getEintraege()) {
    const std::string regel =
        e.regel == "formalePruefung" ? "formal" : lastPart(e.regel);
    texts.push_back(regel + " " + e.fehlerId + " " +
                    lastPart(e.instanz.getName()) + "@" +
                    std::to_string(e.instanz.getUsb()) +
                    (e.kategorie == 1 ? " W" : " A"));
  }
  return texts;
}

// A validator and the inputs of its runs: check kind 2, rule kind FEHLER,
// "Bescheid_gewuenscht" answering `nein`, and a logger that keeps its lines
// (every level off).
class ValidatorRun {
 public:
  ValidatorRun() {
    modus.setPruefungsart(2);
    modus.setRegelart(velkarrules_46_0::ValidierungsModus::FEHLER);
  }

  std::vector<std::string> checkAllRules(const Declaration& d) {
    velkarrules_46_0::DatenImpl daten;
    d.fuelle(daten);
    velkarrules_46_0::ErgebnisFacade ergebnis;
    validator.checkAll(&daten, bedingungen, &ergebnis, modus, &logger);
    return kurzform(ergebnis);
  }

  // Partial run over the fields (id, Untersachbereich) of `relevant`, row
  // 1; fields of the Vorsatz without Untersachbereich.
  std::vector<std::string> checkPartOf(
      const Declaration& d,
      const std::vector<std::pair<std::string, int32_t>>& relevant) {
    velkarrules_46_0::DatenImpl daten;
    d.fuelle(daten);
    const auto& meta = Meta_kavo_34a_2018::instanz()->getMetaDataValidierung();
    std::vector<velkarrules_46_0::RtExternalIdentifier> ids;
    for (const auto& [feld, usb] : relevant) {
      ids.emplace_back(meta.getPfadName(feld), std::vector<int32_t>{1, 1},
                       Declaration::isHeaderField(feld) ? -2 : usb);
    }
    velkarrules_46_0::IdentifierSet set;
    for (const auto& id : ids) set.insert(&id);
    velkarrules_46_0::ErgebnisFacade ergebnis;
    validator.check(&daten, set, bedingungen, &ergebnis, modus, &logger);
    return kurzform(ergebnis);
  }

  // The log lines that begin with `start`.
  std::vector<std::string> rowsWith(const std::string& start) const {
    std::vector<std::string> hits;
    for (const std::string& z : logger.rows) {
      if (z.rfind(start, 0) == 0) hits.push_back(z);
    }
    return hits;
  }

  VQValidator_kavo_34a_2018 validator;
  velkarrules_46_0::ValidierungsModus modus;
  FesteBedingung nein{false};
  FesteBedingung ja{true};
  std::map<std::string, velkarrules_46_0::IApplikationsBed*> bedingungen{
      {"Bescheid_gewuenscht", &nein}};
  velkarrules_46_0::testing_regelwerk::MerkLogger logger;
};

}  // namespace kavo_34a_2018::testing

#endif  // KAVO_RULES_GENERATED_34A_2018_TESTING_DEKLARATION_TEST_SUPPORT_H_
