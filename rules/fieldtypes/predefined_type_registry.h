#ifndef KAVO_RULES_FIELDTYPES_PREDEFINED_TYPE_REGISTRY_H_
#define KAVO_RULES_FIELDTYPES_PREDEFINED_TYPE_REGISTRY_H_

// The predefined field types ("IDNr", "Steuernummer", "IBAN", ...): the one
// table of them, the registry from type name to verifier, and the binder
// that a predefined format definition holds. The verifier interface is the
// runtime's (rules/runtime/feldtyp_vordefiniert.h).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "rules/runtime/feldtyp_vordefiniert.h"

namespace velkarrules_46_0 {

class DarstellungsKontext;
class FeldPruefKontext;

// One predefined type: its name, its verifier singleton (created on first
// use and alive until process exit), the error key of its formal errors,
// and whether "KonvertiereSteuernummer" converts its values between display
// and transfer form (the tax number types).
struct PredefinedType {
  std::string_view name;
  IFeldtypVordefiniert& (*verifier)();
  std::string_view errorKey;
  bool convertible;
};

// Every predefined type, one row each.
std::span<const PredefinedType> predefinedTypes();

// The row of the type name (exact, case-sensitive); null for any other name.
const PredefinedType* findPredefinedType(std::string_view typName);

// The verifier singleton of the type name (exact, case-sensitive). An
// unknown name raises std::runtime_error "Ungueltiger Vordefinierter Typ".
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
// conversion for display. Immutable after construction; the verifier of the
// type is looked up once then, but an unknown type name raises nothing until
// a verifier or key is asked for.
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
  // The type's verifier; for an unknown type the registry's exception.
  const IFeldtypVordefiniert& verifier() const;
  // A tax number type that "KonvertiereSteuernummer" converts.
  bool konvertierbar() const { return typ_ != nullptr && typ_->convertible; }

  std::string typName_;
  // Null for an unknown type name, as is the verifier.
  const PredefinedType* typ_;
  const IFeldtypVordefiniert* verifier_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_PREDEFINED_TYPE_REGISTRY_H_
