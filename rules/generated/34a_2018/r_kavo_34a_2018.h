#ifndef KAVO_RULES_GENERATED_34A_2018_R_KAVO_34A_2018_H_
#define KAVO_RULES_GENERATED_34A_2018_R_KAVO_34A_2018_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "rules/runtime/engine/main_validator_controller.h"
#include "rules/runtime/engine/validator_intern.h"
#include "rules/runtime/engine/validierungs_modus.h"

namespace kavo_34a_2018 {

class Meta_kavo_34a_2018;

// The rule object of the form "34a" 2018: its 44 rules, all of kind
// "Fehler"; the section runs of a full run and the checkers of a partial
// run. Built once per validator over the form's meta model (not owned; it
// must outlive the object) and only read afterwards, so any number of runs
// may use it at once. Findings go through the run's controller. A rule
// reports an exception inside it as an evaluation error and ends;
// ValidatorException passes and ends the run. An unsupported rule kind
// raises std::runtime_error before any rule has run.
class R_kavo_34a_2018 : public velkarrules_46_0::IValidatorIntern {
 public:
  // The rules in the order of the form's rules table.
  enum Regel : int32_t {
    VordruckVorhanden_Pflicht_2900005,
    Vorsatzdaten_Bescheidabholung_sperren,
    Name_Pflicht_2910001,
    Name_bedingt_Pflicht_2910001,
    Einkunftsart_Pflicht_2910041,
    Betriebsbezeichnung_Pflicht_2910051,
    Summenpruefung_EM,
    Beguenstigungsbetrag_2900100,
    Regel_34a_EM_2015_102100010,
    Nachversteuerung_102100001,
    Nachversteuerung_102100003,
    Nachversteuerung_102100005,
    Beguenstigungsbetrag_2900110,
    Beguenstigungsbetrag_2900120,
    Regel_34a_EM_2015_102100009,
    Regel_34a_EM_2015_102100011,
    Regel_34a_EM_2015_102100012,
    Name_Pflicht_2920001,
    Name_bedingt_Pflicht_2920001,
    Einkunftsart_Pflicht_2920041,
    Betriebsbezeichnung_Pflicht_2920051,
    Summenpruefung_EF,
    Beguenstigungsbetrag_2900105,
    Regel_34a_EF_2015_102150010,
    Nachversteuerung_102100002,
    Nachversteuerung_102100004,
    Nachversteuerung_102100006,
    Beguenstigungsbetrag_2900115,
    Beguenstigungsbetrag_2900125,
    Regel_34a_EF_2015_102150009,
    Regel_34a_EF_2015_102150011,
    Regel_34a_EF_2015_102150012,
    Vorsatzdaten_unterfallart_Pflichtfeld_kavo,
    Vorsatzdaten_AbsName_Pflichtfeld_kavo,
    Vorsatzdaten_AbsStr_Pflichtfeld_kavo,
    Vorsatzdaten_AbsOrt_Pflichtfeld_kavo,
    Vorsatzdaten_ID_nicht_erlaubt_kavo,
    Vorsatzdaten_IDEhefrau_nicht_erlaubt_kavo,
    Vorsatzdaten_vorgang_Pflichtfeld_kavo,
    Vorsatzdaten_Zeitraum_Pflichtfeld,
    Vorsatzdaten_Zeitraum_VZ,
    Vorsatzdaten_ordNrArt_NeuaufnahmeStNr,
    Vorsatzdaten_ordNrArt_Pflichtfeld,
    Vorsatzdaten_ordNrArt_Steuernummer,
    kAnzahlRegeln
  };

  // Takes each rule's path, Fehlercode, message text and error field from
  // the form's rules table; a rule missing there raises std::logic_error.
  explicit R_kavo_34a_2018(const Meta_kavo_34a_2018* meta);
  R_kavo_34a_2018(const R_kavo_34a_2018&) = delete;
  R_kavo_34a_2018& operator=(const R_kavo_34a_2018&) = delete;
  ~R_kavo_34a_2018() override;

  void prepare(velkarrules_46_0::MainValidatorController& controller) override;
  // Rule kind FEHLER and ALLE: every rule, section by section; HINWEIS and
  // INFO: nothing, the form has no rules of these kinds.
  void checkRegelart(velkarrules_46_0::MainValidatorController& controller,
                     const velkarrules_46_0::ValidierungsModus& modus) override;
  // Per relevant field, the rules whose error field it is.
  void checkTeil(velkarrules_46_0::MainValidatorController& controller,
                 const velkarrules_46_0::ValidierungsModus& modus,
                 const velkarrules_46_0::GroupMap& relevant) override;

  // One rule over every instance it speaks about.
  void pruefe(Regel regel,
              velkarrules_46_0::MainValidatorController& controller) const;
  // The same, its duration logged as "mvk_" + its name with the first of
  // `indices`.
  void checkMeasured(Regel regel,
                      velkarrules_46_0::MainValidatorController& controller,
                      const std::vector<int32_t>& indices) const;
  // The rules whose error field has the internal number `fieldNumber`, in
  // table order; none for any other number.
  const std::vector<Regel>& rulesOfField(int32_t fieldNumber) const;
  // Names as the rules table spells them.
  const char* name(Regel regel) const;

 private:
  struct Definition;

  void checkRules(velkarrules_46_0::MainValidatorController& c) const;
  void pruefeAbschnitt_ESt1A(
      velkarrules_46_0::MainValidatorController& c) const;
  void pruefeAbschnitt_34a_EM(
      velkarrules_46_0::MainValidatorController& c) const;
  void pruefeAbschnitt_34a_EF(
      velkarrules_46_0::MainValidatorController& c) const;
  void pruefeAbschnitt_Vorsatzdat(
      velkarrules_46_0::MainValidatorController& c) const;
  // The instances 1 .. the section's maximum instance index that exist.
  void checkSection(velkarrules_46_0::MainValidatorController& c,
                       const char* abschnitt,
                       const std::vector<Regel>& instanceRules) const;

  const Meta_kavo_34a_2018* meta_;
  std::vector<Definition> rules_;
  std::vector<std::vector<Regel>> byErrorField_;
};

// Partial-run checkers, one per rule kind: each runs the rules of its kind
// for one field. They hold the rule object, not owned.
class TVCheckFehler_kavo_34a_2018
    : public velkarrules_46_0::ITeilValidierungChecker {
 public:
  explicit TVCheckFehler_kavo_34a_2018(const R_kavo_34a_2018* regeln)
      : rules_(regeln) {}
  void check(velkarrules_46_0::MainValidatorController& controller,
             int32_t fieldNumber, const std::vector<int32_t>& indices) override;

 private:
  const R_kavo_34a_2018* rules_;
};

// The form has no rules of the kinds Hinweis and Info and none that run
// before the others: these checkers do nothing.
class TVCheckHinweis_kavo_34a_2018
    : public velkarrules_46_0::ITeilValidierungChecker {
 public:
  void check(velkarrules_46_0::MainValidatorController&, int32_t,
             const std::vector<int32_t>&) override {}
};

class TVCheckInfo_kavo_34a_2018
    : public velkarrules_46_0::ITeilValidierungChecker {
 public:
  void check(velkarrules_46_0::MainValidatorController&, int32_t,
             const std::vector<int32_t>&) override {}
};

class TVCheckPreliminary_kavo_34a_2018
    : public velkarrules_46_0::ITeilValidierungChecker {
 public:
  void check(velkarrules_46_0::MainValidatorController&, int32_t,
             const std::vector<int32_t>&) override {}
};

// All kinds: Fehler, then Hinweis, then Info.
class TVCheckAlle_kavo_34a_2018
    : public velkarrules_46_0::ITeilValidierungChecker {
 public:
  explicit TVCheckAlle_kavo_34a_2018(const R_kavo_34a_2018* regeln)
      : errors_(regeln) {}
  void check(velkarrules_46_0::MainValidatorController& controller,
             int32_t fieldNumber, const std::vector<int32_t>& indices) override;

 private:
  TVCheckFehler_kavo_34a_2018 errors_;
  TVCheckHinweis_kavo_34a_2018 hinweis_;
  TVCheckInfo_kavo_34a_2018 info_;
};

}  // namespace kavo_34a_2018

#endif  // KAVO_RULES_GENERATED_34A_2018_R_KAVO_34A_2018_H_
