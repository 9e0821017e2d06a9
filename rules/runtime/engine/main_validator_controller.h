#ifndef KAVO_RULES_RUNTIME_ENGINE_MAIN_VALIDATOR_CONTROLLER_H_
#define KAVO_RULES_RUNTIME_ENGINE_MAIN_VALIDATOR_CONTROLLER_H_

#include <cstdint>
#include <exception>
#include <set>
#include <string>

#include "rules/runtime/engine/runtime_controller.h"

namespace velkarrules_46_0 {

class CheckCommand;

// The controller of a real rule pass: holds the current rule and reports
// its messages to the run's result with the placeholders of the text
// resolved, evaluates named application conditions and prepares a partial
// run. Created by the validation command after the formal pass; nothing is
// owned. A missing or failing application condition ends the rule pass
// with ValidatorException; every other failure inside a rule is the rule's
// to report as an evaluation error.
class MainValidatorController : public RuntimeController {
 public:
  MainValidatorController(IErgebnis* ergebnis, RuntimeDataStore* datenStore,
                          ValidationLogger* logger,
                          const ValidierungsModus* modus,
                          const IMetaDataValidierung* meta,
                          CheckCommand* command);
  ~MainValidatorController() override;

  // `regelart` 0 error, 1 hint, anything else information. `usbAusReferenz`
  // other than 0: message instances carry the external Untersachbereich
  // number; 0: the state's own number.
  void setAktuelleRegel(const std::string& rulePath, const int32_t* regelart,
                        int32_t usbAusReferenz);
  const std::string& getCurrentRule() const { return aktuelleRegel_; }

  // One message of the current rule for field `fieldName` at the state;
  // kategorie 1 a value error, 0 an omission.
  void fuegeMeldungEin(const std::string& fieldName,
                       const IterationState& state,
                       const std::string& fehlerId, int32_t kategorie,
                       const std::string& text);
  void fuegeWertFehlerEin(const std::string& fieldName,
                          const IterationState& state,
                          const std::string& fehlerId, const std::string& text);
  // The evaluation error "Es trat ein Fehler beim Auswerten der
  // Datenprüfung auf: " + the exception's text, inserted as it stands.
  void fuegeAuswertungsFehlerEin(const std::string& fieldName,
                                 const IterationState& state,
                                 const std::string& fehlerId,
                                 const std::exception& errors);
  // The formal error text `textId` for the instance, "$<feldName>.Value$"
  // replaced by its stored value; the instance is not evaluable afterwards.
  void fuegeFormalenFehlerEin(const std::string& fieldName,
                              const IterationState& state,
                              const std::string& fehlerKey, int32_t textId,
                              int32_t kategorie);

  // WAHR when the named condition holds for the instance, else FALSCH.
  ValidType pruefeApplikationsbedingung(const std::string& name,
                                        const RtInternalIdentifier& id);

  void logRegelNichtAusgewertet(const std::string& grund) override;

  // Fills the relevance mask of a partial run from its relevant
  // identifiers: the levels they leave free stay set.
  void bestimmeFreieEbenen(const std::set<RtInternalIdentifier>& relevant);

  // The text with every placeholder between two '$' resolved against the
  // state. A placeholder that points beyond the state raises
  // std::out_of_range; an unreadable reference raises its parser's error.
  std::string resolvePlaceholders(const std::string& text,
                                  const IterationState& state) const;

 private:
  void registerIn(const std::string& fieldName, const IterationState& state,
                const std::string& fehlerId, int32_t kategorie,
                const std::string& text);
  std::string resolveName(const std::string& part,
                       const IterationState& state) const;
  std::string resolveIndexForm(const std::string& part,
                                const IterationState& state) const;
  RtExternalIdentifier toMessageInstance(const RtInternalIdentifier& id,
                                         const IterationState& state) const;
  [[noreturn]] void throwValidatorException(const std::string& message) const;

  std::string aktuelleRegel_;
  int32_t usbAusReferenz_ = 0;
  int32_t regelart_ = 0;
  CheckCommand* command_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_MAIN_VALIDATOR_CONTROLLER_H_
