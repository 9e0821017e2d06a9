#ifndef KAVO_COMP_KAVOVYT2_PRINT_EXPRESSIONS_BEDINGUNGEN_H_
#define KAVO_COMP_KAVOVYT2_PRINT_EXPRESSIONS_BEDINGUNGEN_H_

// The print conditions of the plug-in that the template names in its
// `bedingung` elements. Mode conditions read the print variables of the
// fixation and the host; field conditions look at the field being printed.
// Missing information makes a condition false, with a log line; only the
// Untersachbereich conditions throw, for a field of the wrong kind. No
// state is kept between calls.

#include <string>

#include "platform/api/print_classes.h"
#include "platform/api/print_state.h"

namespace kavo::print2 {

// Raised by a condition that is handed a data field of the wrong kind.
class IllegalStateException : public PrintException {
 public:
  using PrintException::PrintException;
};

// The checks the conditions share.
class Basic_Bedingung : public FormatConditionalAssignmentPredicate {
 protected:
  static bool getVariables(FormatState& state,
                           FormatState::variable_scope_t scope,
                           FormatStateVariables*& store);
  static bool getDataSetService(FormatState& state,
                                ObjectPtr<DataSetServiceKavoDataImpl>& service);
  // The data-set service, then the global store; false (logged) when
  // either is missing.
  static bool getServiceAndGlobals(FormatState& state,
                                   ObjectPtr<DataSetServiceKavoDataImpl>& service,
                                   FormatStateVariables*& global);
  static bool hatKennzahl(const DataField* field);
  static bool hatMZI_1(const DataField* field);
  static bool hatUSB(const DataField* field, FormatState& state);
  static bool istSachbereichswechsel(FormatState& state);
  // The operating-mode check of the mode conditions: false for "server"
  // or a missing store or service; `unknown` tells whether the mode was
  // missing or "unbekannt".
  static bool modeChecks(FormatState& state, FormatStateVariables*& global,
                         bool& unknown);
  // The current field as DataItemDataField; throws IllegalStateException
  // (with `line`) for another kind.
  static const DataItemDataField* asDataItem(const DataField* field,
                                             int32_t line);
};

#define KAVO_BEDINGUNG(name)                                             \
  class name : public Basic_Bedingung {                                  \
   public:                                                               \
    bool evaluate(FormatState& state,                                    \
                  const FormatTemplateInstanceAbstract* instance) override; \
  }

// The printout is meant for the tax office.
KAVO_BEDINGUNG(Bedingung_fuerFABestimmt);
// The printout is only for the user's records.
KAVO_BEDINGUNG(Bedingung_nichtFuerFABestimmt);
// A preview print.
KAVO_BEDINGUNG(Bedingung_istVorschau);
KAVO_BEDINGUNG(Bedingung_hatKennzahl_istSachbereichswechsel);
KAVO_BEDINGUNG(Bedingung_hatKennzahl_keinSachbereichswechsel);
KAVO_BEDINGUNG(Bedingung_hatMZI_1);
KAVO_BEDINGUNG(Bedingung_hatMZI_1_istSachbereichswechsel);
KAVO_BEDINGUNG(Bedingung_hatUSB);
KAVO_BEDINGUNG(Bedingung_hatUSB_hatKennzahl);
KAVO_BEDINGUNG(Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel);
// Sent with authentication.
KAVO_BEDINGUNG(Bedingung_mitSendAuthVersendet);
// The document type is "FZD", "FZDoMStB" or "KEeU" (negated by the
// parameter "negiert" = "ja").
KAVO_BEDINGUNG(Bedingung_istFZDoderKEeU);

#undef KAVO_BEDINGUNG

}  // namespace kavo::print2

#endif  // KAVO_COMP_KAVOVYT2_PRINT_EXPRESSIONS_BEDINGUNGEN_H_
