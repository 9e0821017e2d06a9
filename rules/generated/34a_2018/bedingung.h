#ifndef KAVO_RULES_GENERATED_34A_2018_BEDINGUNG_H_
#define KAVO_RULES_GENERATED_34A_2018_BEDINGUNG_H_

// The condition of a rule: calls of the controller's built-ins joined by
// the three-valued AND and OR, written once and evaluated in the two passes
// a rule makes over each instance.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "rules/runtime/engine/iteration_state.h"
#include "rules/runtime/engine/main_validator_controller.h"
#include "rules/runtime/engine/runtime_controller.h"
#include "rules/runtime/engine/semantic_index.h"
#include "rules/runtime/valid_type.h"
#include "rules/runtime/vyt_values.h"

namespace kavo_34a_2018 {

// What a condition is evaluated against: the run's controller and the
// instance the rule stands on. Both must outlive the evaluation.
struct Auswertung {
  velkarrules_46_0::MainValidatorController* controller;
  const velkarrules_46_0::IterationState& state;
};

// A condition: operands, each one built-in call answering a ValidType,
// joined by AND and OR. A value type; it holds only constant data, so one
// condition may be evaluated by any number of runs at once. Exceptions of
// an operand pass to the caller.
class Bedingung {
 public:
  using Operand = std::function<velkarrules_46_0::ValidType(const Auswertung&)>;

  explicit Bedingung(Operand operand);

  // All parts must hold, or any part. Without parts: std::invalid_argument.
  friend Bedingung und(std::initializer_list<Bedingung> parts);
  friend Bedingung oder(std::initializer_list<Bedingung> parts);

  // The short pass: operands from left to right; an AND stops at its first
  // FALSCH part, an OR evaluates a part only while every part before it
  // gave FALSCH. True when the condition is not FALSCH.
  bool kannGelten(const Auswertung& a) const;
  // The full pass: every operand in the order written, combined with the
  // three-valued AND and OR.
  velkarrules_46_0::ValidType werte(const Auswertung& a) const;

 private:
  struct Node;
  explicit Bedingung(std::shared_ptr<const Node> node);

  std::shared_ptr<const Node> node_;
};

Bedingung und(std::initializer_list<Bedingung> parts);
Bedingung oder(std::initializer_list<Bedingung> parts);

// Values the comparisons read, evaluated with their comparison.
using Zahl =
    std::function<velkarrules_46_0::VYTRationalNumber(const Auswertung&)>;
using Text = std::function<velkarrules_46_0::VYTString(const Auswertung&)>;
using Datum = std::function<velkarrules_46_0::VYTDate(const Auswertung&)>;

// The built-ins of the controller as operands. A reference list is one
// template of the built-in; an element designates one instance under the
// state.
Bedingung alleGesetzt(velkarrules_46_0::References references);
Bedingung alleLeer(velkarrules_46_0::References references);
Bedingung einesGesetzt(velkarrules_46_0::References references);
Bedingung alleOderKeineGesetzt(velkarrules_46_0::References references);
// Index and Untersachbereich 0 stand for any.
Bedingung containerVorhanden(std::string abschnitt, int32_t index, int32_t usb);
// The section instance in the state's Untersachbereich.
Bedingung containerVorhandenImUsb(std::string abschnitt, int32_t index);
Bedingung containerFehlt(std::string abschnitt, int32_t index, int32_t usb);
// The named application condition for field `feld` at the state.
Bedingung applikationsbedingung(std::string name, std::string feld);
Bedingung vergleiche(int32_t operatorCode, Zahl links, Zahl rechts);
Bedingung vergleiche(int32_t operatorCode, Text links, std::string rechts);

Zahl number(const char* dezimal);
Zahl konstante(velkarrules_46_0::VYTRationalNumber wert);
Zahl zahlWert(velkarrules_46_0::SemanticIndexElement element);
Zahl summe(velkarrules_46_0::References references);
// The code points [von, bis) of field `feld` at the state as a number.
Zahl teilStringAlsZahl(std::string feld, int32_t von, int32_t bis);
Zahl jahr(Datum datum);
Zahl monat(Datum datum);
Zahl tag(Datum datum);
Zahl plus(Zahl links, Zahl rechts);
Text stringWert(velkarrules_46_0::SemanticIndexElement element);
Datum datumWert(velkarrules_46_0::SemanticIndexElement element);
// 1 January of the rule set's year.
Datum vzDatum();

}  // namespace kavo_34a_2018

#endif  // KAVO_RULES_GENERATED_34A_2018_BEDINGUNG_H_
