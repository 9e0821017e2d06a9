#ifndef KAVO_RULES_RUNTIME_FELD_PRUEF_KONTEXT_H_
#define KAVO_RULES_RUNTIME_FELD_PRUEF_KONTEXT_H_

// The context of one formal check of a field value: what the check command
// hands to a field's format and the formats hand on to their verifiers.

#include <cstdint>
#include <string>
#include <utility>

namespace velkarrules_46_0 {

class DarstellungsKontext;
class IDaten;
class IDefdatenSteuernummer;
class IErgebnis;
class IIdentifier;
class ValidationLogger;

// Built by the check command for one value and not kept afterwards. Holds
// no ownership: every pointer must outlive the context; any may be null
// (the field types read a null display context as empty settings). A
// value given as an lvalue is referred to, not copied, and must outlive
// the context unchanged; a temporary value is kept in the context.
class FeldPruefKontext {
 public:
  FeldPruefKontext(const std::string& wert, const IIdentifier* identifier,
                   IErgebnis* ergebnis, bool nurPruefen,
                   const DarstellungsKontext* darstellung,
                   IDefdatenSteuernummer* defdatenSteuernummer,
                   ValidationLogger* logger, IDaten* daten)
      : wert_(&wert),
        identifier_(identifier),
        ergebnis_(ergebnis),
        nurPruefen_(nurPruefen),
        darstellung_(darstellung),
        defdatenSteuernummer_(defdatenSteuernummer),
        logger_(logger),
        daten_(daten) {}
  FeldPruefKontext(std::string&& wert, const IIdentifier* identifier,
                   IErgebnis* ergebnis, bool nurPruefen,
                   const DarstellungsKontext* darstellung,
                   IDefdatenSteuernummer* defdatenSteuernummer,
                   ValidationLogger* logger, IDaten* daten)
      // The target keeps only the address of ownValue_, which it builds.
      : FeldPruefKontext(ownValue_, identifier, ergebnis, nurPruefen,
                         darstellung, defdatenSteuernummer, logger, daten) {
    ownValue_ = std::move(wert);
  }
  FeldPruefKontext(const FeldPruefKontext& other) { *this = other; }
  FeldPruefKontext& operator=(const FeldPruefKontext& other);

  const std::string& getWert() const { return *wert_; }
  const IIdentifier* getIdentifier() const { return identifier_; }
  IErgebnis* getErgebnis() const { return ergebnis_; }
  // When set, errors are not reported; only the result value counts.
  bool isNurPruefen() const { return nurPruefen_; }
  const DarstellungsKontext* getDarstellungsKontext() const {
    return darstellung_;
  }
  IDefdatenSteuernummer* getDefdatenSteuernummer() const {
    return defdatenSteuernummer_;
  }
  ValidationLogger* getLogger() const { return logger_; }
  IDaten* getDaten() const { return daten_; }

 private:
  std::string ownValue_;  // the value when it was given as a temporary
  const std::string* wert_;  // &ownValue_ or the caller's value
  const IIdentifier* identifier_;
  IErgebnis* ergebnis_;
  bool nurPruefen_;
  const DarstellungsKontext* darstellung_;
  IDefdatenSteuernummer* defdatenSteuernummer_;
  ValidationLogger* logger_;
  IDaten* daten_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_FELD_PRUEF_KONTEXT_H_
