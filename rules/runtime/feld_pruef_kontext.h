#ifndef VELKAR_RULES_FIELDTYPES_FELD_PRUEF_KONTEXT_H_
#define VELKAR_RULES_FIELDTYPES_FELD_PRUEF_KONTEXT_H_

// The context of one formal check of a field value, and the reporting of
// formal errors that all formats share.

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
// (a null display context reads as empty settings, see formatKontext). A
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
      // The target keeps only the address of eigenerWert_, which it builds.
      : FeldPruefKontext(eigenerWert_, identifier, ergebnis, nurPruefen,
                         darstellung, defdatenSteuernummer, logger, daten) {
    eigenerWert_ = std::move(wert);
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
  std::string eigenerWert_;  // the value when it was given as a temporary
  const std::string* wert_;  // &eigenerWert_ or the caller's value
  const IIdentifier* identifier_;
  IErgebnis* ergebnis_;
  bool nurPruefen_;
  const DarstellungsKontext* darstellung_;
  IDefdatenSteuernummer* defdatenSteuernummer_;
  ValidationLogger* logger_;
  IDaten* daten_;
};

// The display context of `kontext`, or a process-wide context without
// settings (transfer decimal separator ',', year 2000) when it has none.
const DarstellungsKontext& formatKontext(const FeldPruefKontext& kontext);

// Reports a formal error: unless `nurPruefen`, adds it to `ergebnis` under
// rule "formalePruefung" with `fehlerKey` as error id, kategorie 1 and a
// reference set holding only `identifier` (nothing is added when `ergebnis`
// or `identifier` is null). Returns 2 for the key "testIDNummer", else 1,
// whether reported or not.
int32_t trageFormalenFehlerEin(IErgebnis* ergebnis,
                               const std::string& fehlerKey,
                               const IIdentifier* identifier,
                               const std::string& text, bool nurPruefen);

// Replaces "<fieldName>" in `text` by the field path and reports it with the
// context's result, identifier and nurPruefen flag.
int32_t meldeFormatFehler(const std::string& fehlerKey,
                          const std::string& text,
                          const FeldPruefKontext& kontext);

// The path text of the context's identifier as its input data writes it; ""
// without data or identifier.
std::string getFeldPfad(const FeldPruefKontext& kontext);

// Every "<fieldName>" replaced by getFeldPfad.
std::string ersetzeFeldName(const std::string& text,
                            const FeldPruefKontext& kontext);

// Every "$Feld.Wert$" replaced by the value, then every "$Feld$" by "$" +
// getFeldPfad + "$" (the placeholders of a field's own error text).
std::string ersetzeFeldPlatzhalter(const std::string& text,
                                   const FeldPruefKontext& kontext);

// The text of a runtime formal error number (0: ""); unknown numbers raise
// the lookup error of the formal error table.
std::string getFormalFehlertext(int32_t nummer);

// The text of a predefined type's error (id 0: "").
std::string getFehlertextZuFehlerId(const std::string& fehlerKey,
                                    int32_t fehlerId);

}  // namespace velkarrules_46_0

#endif  // VELKAR_RULES_FIELDTYPES_FELD_PRUEF_KONTEXT_H_
