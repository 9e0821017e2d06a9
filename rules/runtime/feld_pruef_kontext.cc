#include "rules/runtime/feld_pruef_kontext.h"

namespace velkarrules_46_0 {

FeldPruefKontext& FeldPruefKontext::operator=(const FeldPruefKontext& other) {
  if (this == &other) return *this;
  const bool ownOne = other.wert_ == &other.ownValue_;
  ownValue_ = other.ownValue_;
  wert_ = ownOne ? &ownValue_ : other.wert_;
  identifier_ = other.identifier_;
  ergebnis_ = other.ergebnis_;
  nurPruefen_ = other.nurPruefen_;
  darstellung_ = other.darstellung_;
  defdatenSteuernummer_ = other.defdatenSteuernummer_;
  logger_ = other.logger_;
  daten_ = other.daten_;
  return *this;
}

}  // namespace velkarrules_46_0
