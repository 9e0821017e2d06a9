#ifndef KAVO_RULES_RUNTIME_FELDTYP_VORDEFINIERT_H_
#define KAVO_RULES_RUNTIME_FELDTYP_VORDEFINIERT_H_

// The verifier of a predefined field type ("IDNr", "Steuernummer", "IBAN",
// ...) as its callers see it. The verifiers and the registry from type name
// to verifier are the field types' (rules/fieldtypes/).

#include <cstdint>
#include <string>

#include "rules/runtime/defdaten_steuernummer.h"

namespace velkarrules_46_0 {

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

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_FELDTYP_VORDEFINIERT_H_
