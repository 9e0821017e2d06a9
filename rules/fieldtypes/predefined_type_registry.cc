#include "rules/fieldtypes/predefined_type_registry.h"

#include <stdexcept>
#include <utility>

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

std::span<const PredefinedType> predefinedTypes() {
  static constexpr PredefinedType kTypes[] = {
      {"IDNr", singleton<IdNrVerifier>, "ungueltigeIDNummer", false},
      {"Steuernummer", singleton<SteuernummerVerifier>,
       "ungueltigeSteuernummer", true},
      {"Bundesfinanzamtsnummer", singleton<BundesfinanzamtsnummerVerifier>,
       "ungueltigeBundesfinanzamtsnummer", false},
      {"Laenderkuerzel", singleton<LaenderkuerzelVerifier>,
       "ungueltigesLaenderkuerzel", false},
      {"UStIdNr", singleton<UStIdNrVerifier>, "ungueltigeUStIDNr", false},
      {"Bundessteuernummer", singleton<BundessteuernummerVerifier>,
       "ungueltigeBundessteuernummer", true},
      {"EMail", singleton<EMailVerifier>, "ungueltigeEmail", false},
      {"IBAN", singleton<IBANVerifier>, "ungueltigeIBAN", false},
      {"BIC", singleton<BICVerifier>, "ungueltigeBIC", false},
      {"DATUM_MMJJ", singleton<DatumMMJJVerifier>, "ungueltigesDatumMMJJ",
       false},
      {"DATUM_TTMMJJ", singleton<DatumTTMMJJVerifier>,
       "ungueltigesDatumTTMMJJ", false},
      {"deutscheUStIdNr", singleton<DeutscheUStIdNrVerifier>,
       "ungueltigeDeutscheUStIDNr", false},
      {"EinheitswertAktenzeichen", singleton<EWAzVerifier>,
       "ungueltigesEinheitswertAktenzeichen", true},
  };
  return kTypes;
}

const PredefinedType* findPredefinedType(std::string_view typName) {
  for (const PredefinedType& typ : predefinedTypes()) {
    if (typ.name == typName) return &typ;
  }
  return nullptr;
}

IFeldtypVordefiniert& getFeldtypVerifier(const std::string& typName) {
  const PredefinedType* typ = findPredefinedType(typName);
  if (typ == nullptr) throw std::runtime_error("Ungueltiger Vordefinierter Typ");
  return typ->verifier();
}

VordefinierterFeldtyp::VordefinierterFeldtyp(std::string typName)
    : typName_(std::move(typName)),
      typ_(findPredefinedType(typName_)),
      verifier_(typ_ != nullptr ? &typ_->verifier() : nullptr) {}

const IFeldtypVordefiniert& VordefinierterFeldtyp::verifier() const {
  return verifier_ != nullptr ? *verifier_ : getFeldtypVerifier(typName_);
}

std::string VordefinierterFeldtyp::getFehlerKey(int32_t fehlerId) const {
  if (fehlerId == kTestIdNummer) return "testIDNummer";
  if (typ_ == nullptr) {
    throw std::runtime_error("FeldtypName nicht unterstuetzt!");
  }
  return std::string(typ_->errorKey);
}

PruefErgebnis VordefinierterFeldtyp::pruefe(
    const std::string& wert, IDefdatenSteuernummer* defdaten) const {
  return verifierGelaufen(verifier().pruefe(wert, defdaten));
}

PruefErgebnis VordefinierterFeldtyp::pruefeKontext(
    const FeldPruefKontext& kontext) const {
  const IFeldtypVordefiniert& pruefer = verifier();
  IDefdatenSteuernummer* defdaten = kontext.getDefdatenSteuernummer();
  if (konvertierbar() &&
      konvertiereSteuernummer(kontext.getDarstellungsKontext())) {
    const Konvertierung transfer =
        pruefer.zuTransferform(kontext.getWert(), defdaten);
    if (!transfer.istErfolgreich()) {
      PruefErgebnis ergebnis;
      ergebnis.ergebnis = meldeFormatFehler(std::string(typ_->errorKey),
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
  if (konvertierbar() && darstellung.isKonvertiereSteuernummer()) {
    const IFeldtypVordefiniert& pruefer = verifier();
    return zurOberflaeche ? pruefer.zuOberflaechenform(wert, defdaten)
                          : pruefer.zuTransferform(wert, defdaten);
  }
  return {wert, ""};
}

}  // namespace velkarrules_46_0
