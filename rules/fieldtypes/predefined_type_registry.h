#ifndef KAVO_RULES_FIELDTYPES_PREDEFINED_TYPE_REGISTRY_H_
#define KAVO_RULES_FIELDTYPES_PREDEFINED_TYPE_REGISTRY_H_

// The predefined field types ("IDNr", "Steuernummer", "IBAN", ...): the
// verifier interface, the registry from type name to verifier, and the binder
// that a predefined format definition holds.

#include <cstdint>
#include <map>
#include <string>

#include "rules/fieldtypes/predefined_tax_definitions.h"

namespace velkarrules_46_0 {

class DarstellungsKontext;
class FeldPruefKontext;

// Result of a conversion between display form and transfer form. An empty
// `fehlertext` or one equal to "null" means success; otherwise `wert` is the
// unconverted input and `fehlertext` says why.
struct Konvertierung {
  std::string wert;
  std::string fehlertext;

  bool istErfolgreich() const {
    return fehlertext.empty() || fehlertext == "null";
  }
};

// Verifier of one predefined field type. Implementations are process-wide
// singletons without per-call state, safe to call from several threads.
// Formal findings are answered as error ids (0 = valid; the ids of every
// type are listed with its verifier), never raised.
class IFeldtypVordefiniert {
 public:
  virtual ~IFeldtypVordefiniert() = default;
  // Error id of `wert` (UTF-8); 0 when valid. `defdaten` may be null.
  virtual int32_t pruefe(const std::string& wert,
                         IDefdatenSteuernummer* defdaten) const = 0;
  // Display form to transfer form. Types without conversion return the
  // value unchanged with an empty error text.
  virtual Konvertierung zuTransferform(const std::string& wert,
                                       IDefdatenSteuernummer* defdaten) const;
  // Transfer form to display form, likewise.
  virtual Konvertierung zuOberflaechenform(
      const std::string& wert, IDefdatenSteuernummer* defdaten) const;
};

// The verifier singleton of the type name (exact, case-sensitive), created
// on first use and alive until process exit. An unknown name raises
// std::runtime_error "Ungueltiger Vordefinierter Typ".
IFeldtypVordefiniert& getFeldtypVerifier(const std::string& typName);

// Outcome of the binder's checks.
struct PruefErgebnis {
  // The verifier's error id when it ran, else 0.
  int32_t fehlerId = 0;
  // 1 when the verifier ran; otherwise the result of the error report that
  // stopped the check (1 or 2), to be handed back unchanged.
  int32_t ergebnis = 1;
  bool verifierGelaufen = false;
};

// Binds a format definition to its predefined type: type name, error keys,
// the formal check with optional display-to-transfer conversion, and the
// conversion for display. Immutable after construction; the type name is not
// checked until a verifier or key is asked for.
class VordefinierterFeldtyp {
 public:
  explicit VordefinierterFeldtyp(std::string typName);

  const std::string& getTypName() const { return typName_; }

  // "testIDNummer" for id 705 whatever the type, else the type's error key.
  // A type name without key raises std::runtime_error
  // "FeldtypName nicht unterstuetzt!".
  std::string getFehlerKey(int32_t fehlerId) const;

  // Runs the verifier on `wert` as it stands; no conversion.
  PruefErgebnis pruefe(const std::string& wert,
                       IDefdatenSteuernummer* defdaten) const;

  // The check of the formal pass: with "KonvertiereSteuernummer" on, a tax
  // number or file reference number is first converted from display form; a
  // failed conversion is reported through the context and the verifier does
  // not run.
  PruefErgebnis pruefeKontext(const FeldPruefKontext& kontext) const;

  // Converts toward display (`zurOberflaeche`) or toward transfer form. Only
  // the convertible types with "KonvertiereSteuernummer" on are converted;
  // any other value comes back unchanged. An empty value is never converted.
  Konvertierung konvertiere(const std::string& wert,
                            const DarstellungsKontext& darstellung,
                            bool zurOberflaeche,
                            IDefdatenSteuernummer* defdaten) const;

 private:
  bool istKonvertierbar() const;

  std::string typName_;
  std::map<std::string, std::string> fehlerKeys_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_PREDEFINED_TYPE_REGISTRY_H_
