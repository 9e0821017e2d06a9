#ifndef KAVO_RULES_RUNTIME_ENGINE_VALIDIERUNGS_MODUS_H_
#define KAVO_RULES_RUNTIME_ENGINE_VALIDIERUNGS_MODUS_H_

// The mode of a validation run.

#include <cstdint>

#include <boost/date_time/posix_time/ptime.hpp>

#include "rules/fieldtypes/darstellungs_information.h"

namespace velkarrules_46_0 {

class IDefdatenSteuernummer;

// What a run checks and reports, and the day its rules take as today.
// Copyable, and a base for modes of callers of their own; the tax-number
// definitions are not owned and must outlive
// every copy.
class ValidierungsModus {
 public:
  enum CheckKind : int32_t {
    nurFormalOhnePflichtFeldPruefung = 0,
    gesamtPruefungMitAbbruchBeiFormalenFehlern = 1,
    gesamtPruefung = 2,
  };
  enum Regelart : int32_t { FEHLER = 0, HINWEIS = 1, INFO = 2, ALLE = 3 };

  // gesamtPruefung, ALLE, empty display settings, no tax-number
  // definitions, the current German local time.
  ValidierungsModus();
  virtual ~ValidierungsModus() = default;
  ValidierungsModus(const ValidierungsModus&) = default;
  ValidierungsModus& operator=(const ValidierungsModus&) = default;

  IDefdatenSteuernummer* getDefdatenSteuernummer() const { return defdaten_; }
  void setDefdatenSteuernummer(IDefdatenSteuernummer* d) { defdaten_ = d; }
  const DarstellungsInformation& getDarstellungsInformation() const {
    return darstellung_;
  }
  void setDarstellungsInformation(const DarstellungsInformation& d) {
    darstellung_ = d;
  }
  int32_t getPruefungsart() const { return pruefungsart_; }
  void setPruefungsart(int32_t art) { pruefungsart_ = art; }
  int32_t getRegelart() const { return regelart_; }
  void setRegelart(int32_t art) { regelart_ = art; }
  const boost::posix_time::ptime& getCurrentDateForTest() const {
    return aktuellesDatum_;
  }
  void setAktuellesDatumFuerTest(const boost::posix_time::ptime& datum) {
    aktuellesDatum_ = datum;
  }

 private:
  IDefdatenSteuernummer* defdaten_ = nullptr;
  DarstellungsInformation darstellung_;
  int32_t pruefungsart_ = gesamtPruefung;
  int32_t regelart_ = ALLE;
  boost::posix_time::ptime aktuellesDatum_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_VALIDIERUNGS_MODUS_H_
