#include "rules/fieldtypes/predefined_type_registry.h"

#include <stdexcept>

#include "rules/fieldtypes/bank_verifier.h"
#include "rules/fieldtypes/darstellungs_kontext.h"
#include "rules/fieldtypes/email_verifier.h"
#include "rules/fieldtypes/ewaz_verifier.h"
#include "rules/fieldtypes/formal_error_report.h"
#include "rules/fieldtypes/idnr_verifier.h"
#include "rules/fieldtypes/laenderkuerzel_verifier.h"
#include "rules/fieldtypes/short_date_verifier.h"
#include "rules/fieldtypes/steuernummer_verifier.h"
#include "rules/fieldtypes/ustidnr_verifier.h"

namespace velkarrules_46_0 {

namespace {

constexpr int32_t kTestIdNummer = 705;

template <typename Verifier>
IFeldtypVordefiniert& singleton() {
  static Verifier verifier;
  return verifier;
}

// The outcome of a check in which the verifier answered `fehlerId`.
PruefErgebnis verifierGelaufen(int32_t fehlerId) {
  PruefErgebnis ergebnis;
  ergebnis.fehlerId = fehlerId;
  ergebnis.verifierGelaufen = true;
  return ergebnis;
}

bool konvertiereSteuernummer(const DarstellungsKontext* darstellung) {
  return darstellung != nullptr && darstellung->isKonvertiereSteuernummer();
}

}  // namespace

IFeldtypVordefiniert& getFeldtypVerifier(const std::string& typName) {
  if (typName == "IDNr") return singleton<IdNrVerifier>();
  if (typName == "Steuernummer") return singleton<SteuernummerVerifier>();
  if (typName == "Bundesfinanzamtsnummer") {
    return singleton<BundesfinanzamtsnummerVerifier>();
  }
  if (typName == "Laenderkuerzel") return singleton<LaenderkuerzelVerifier>();
  if (typName == "UStIdNr") return singleton<UStIdNrVerifier>();
  if (typName == "Bundessteuernummer") {
    return singleton<BundessteuernummerVerifier>();
  }
  if (typName == "EMail") return singleton<EMailVerifier>();
  if (typName == "IBAN") return singleton<IBANVerifier>();
  if (typName == "BIC") return singleton<BICVerifier>();
  if (typName == "DATUM_MMJJ") return singleton<DatumMMJJVerifier>();
  if (typName == "DATUM_TTMMJJ") return singleton<DatumTTMMJJVerifier>();
  if (typName == "deutscheUStIdNr") return singleton<DeutscheUStIdNrVerifier>();
  if (typName == "EinheitswertAktenzeichen") return singleton<EWAzVerifier>();
  throw std::runtime_error("Ungueltiger Vordefinierter Typ");
}

VordefinierterFeldtyp::VordefinierterFeldtyp(std::string typName)
    : typName_(std::move(typName)),
      fehlerKeys_{
          {"IDNr", "ungueltigeIDNummer"},
          {"Steuernummer", "ungueltigeSteuernummer"},
          {"Bundesfinanzamtsnummer", "ungueltigeBundesfinanzamtsnummer"},
          {"Laenderkuerzel", "ungueltigesLaenderkuerzel"},
          {"UStIdNr", "ungueltigeUStIDNr"},
          {"Bundessteuernummer", "ungueltigeBundessteuernummer"},
          {"EMail", "ungueltigeEmail"},
          {"IBAN", "ungueltigeIBAN"},
          {"BIC", "ungueltigeBIC"},
          {"DATUM_MMJJ", "ungueltigesDatumMMJJ"},
          {"DATUM_TTMMJJ", "ungueltigesDatumTTMMJJ"},
          {"deutscheUStIdNr", "ungueltigeDeutscheUStIDNr"},
          {"EinheitswertAktenzeichen", "ungueltigesEinheitswertAktenzeichen"},
      },
      konvertierbar_(typName_ == "Steuernummer" ||
                     typName_ == "Bundessteuernummer" ||
                     typName_ == "EinheitswertAktenzeichen") {
  try {
    verifier_ = &getFeldtypVerifier(typName_);
  } catch (const std::runtime_error&) {
    // Raised again by the first check that needs the verifier.
  }
}

const IFeldtypVordefiniert& VordefinierterFeldtyp::verifier() const {
  return verifier_ != nullptr ? *verifier_ : getFeldtypVerifier(typName_);
}

std::string VordefinierterFeldtyp::getFehlerKey(int32_t fehlerId) const {
  if (fehlerId == kTestIdNummer) return "testIDNummer";
  auto it = fehlerKeys_.find(typName_);
  if (it == fehlerKeys_.end()) {
    throw std::runtime_error("FeldtypName nicht unterstuetzt!");
  }
  return it->second;
}

PruefErgebnis VordefinierterFeldtyp::pruefe(
    const std::string& wert, IDefdatenSteuernummer* defdaten) const {
  return verifierGelaufen(verifier().pruefe(wert, defdaten));
}

PruefErgebnis VordefinierterFeldtyp::pruefeKontext(
    const FeldPruefKontext& kontext) const {
  const IFeldtypVordefiniert& pruefer = verifier();
  IDefdatenSteuernummer* defdaten = kontext.getDefdatenSteuernummer();
  if (konvertierbar_ &&
      konvertiereSteuernummer(kontext.getDarstellungsKontext())) {
    const Konvertierung transfer =
        pruefer.zuTransferform(kontext.getWert(), defdaten);
    if (!transfer.istErfolgreich()) {
      PruefErgebnis ergebnis;
      ergebnis.ergebnis = meldeFormatFehler(fehlerKeys_.at(typName_),
                                            transfer.fehlertext, kontext);
      return ergebnis;
    }
    return verifierGelaufen(pruefer.pruefe(transfer.wert, defdaten));
  }
  return verifierGelaufen(pruefer.pruefe(kontext.getWert(), defdaten));
}

Konvertierung VordefinierterFeldtyp::konvertiere(
    const std::string& wert, const DarstellungsKontext& darstellung,
    bool zurOberflaeche, IDefdatenSteuernummer* defdaten) const {
  if (wert.empty()) {
    return {wert, "Wert mit der Laenge 0 wird nicht konvertiert."};
  }
  if (konvertierbar_ && darstellung.isKonvertiereSteuernummer()) {
    const IFeldtypVordefiniert& pruefer = verifier();
    return zurOberflaeche ? pruefer.zuOberflaechenform(wert, defdaten)
                          : pruefer.zuTransferform(wert, defdaten);
  }
  return {wert, ""};
}

}  // namespace velkarrules_46_0
