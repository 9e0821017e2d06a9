/*
 * Implements a declaration as a data block whose Vorsatz values are ordinary fields under a fixed
 * path, while its other attributes and two maps keyed by identifier sit in a header struct beside
 * the field map. The named accessors all pass through vorsatzValue and setVorsatzWert, which build
 * the same key and use getWert and addWert of the base class; an attached observer therefore hears
 * of Vorsatz changes too. headerCopy and swapHeader work as a pair: the first saves all but the
 * fields, the second puts it back.
 */
#include "comp/kavovyt2/model/vyt_erkl_daten.h"

#include "comp/kavovyt2/host_logger.h"
#include "platform/api/facilities.h"

namespace kavo::vyt2 {

// The name would only prefix the paths of the base class, and getPfad is overridden here without
// using it.
VYTErklDaten::VYTErklDaten() : VYTDaten("") {}

// The tag leads to the base constructor that leaves out the field values, so the Vorsatz values
// are not copied either.
VYTErklDaten::VYTErklDaten(const VYTErklDaten& other, WithoutFields tag)
    : VYTDaten(other, tag), declarationHeader_(other.declarationHeader_) {}

std::unique_ptr<VYTErklDaten> VYTErklDaten::headerCopy() const {
  // The tagged constructor is protected, so std::make_unique could not call it.
  return std::unique_ptr<VYTErklDaten>(
      new VYTErklDaten(*this, WithoutFields()));
}

// Both halves have to change places together, or a declaration would end up with the base header
// of one state and its own attributes of another.
void VYTErklDaten::swapHeader(VYTErklDaten& other) noexcept {
  VYTDaten::swapHeader(other);
  std::swap(declarationHeader_, other.declarationHeader_);
}

VYTErklDaten::~VYTErklDaten() = default;

std::string VYTErklDaten::getPfad(
    const velkarrules_46_0::IIdentifier& id) const {
  // An instance with a Usb gets it appended, e.g. StNr/1.1@3.
  return compactFieldText(id);
}

void VYTErklDaten::dump() const {
  logMessage(plugin2::kLogInfo,
             "VYTErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive "
             "Vorsatzdaten");
  // The base class adds the number of fields and the instances below this heading.
  VYTDaten::dump();
}

std::string VYTErklDaten::vorsatzValue(const char* name) const {
  // With false the identifier gets exactly the indices (1, 1). Counting the slashes of
  // "/Vorsatzdat/Vorsatzdaten/StNr" would give three indices and so a key that setVorsatzWert
  // never writes.
  return getWert(VYTIdentifier(std::string(kVorsatzPath) + name, false));
}

void VYTErklDaten::setVorsatzWert(const char* name, const std::string& text) {
  // Has to build the same key as vorsatzValue, or a stored value would not be found again.
  addWert(VYTIdentifier(std::string(kVorsatzPath) + name, false), text);
}

// The element names are compared with case, so each getter must spell its name exactly as the
// matching setter does, including the lower-case "unterfallart", "ordNrArt" and "vorgang". A value
// that was never set reads as the empty text.
std::string VYTErklDaten::getUnterfallart() const {
  return vorsatzValue("unterfallart");
}
std::string VYTErklDaten::getOrdNrArt() const { return vorsatzValue("ordNrArt"); }
std::string VYTErklDaten::getVorgang() const { return vorsatzValue("vorgang"); }
std::string VYTErklDaten::getStNr() const { return vorsatzValue("StNr"); }
std::string VYTErklDaten::getID() const { return vorsatzValue("ID"); }
std::string VYTErklDaten::getIDEhefrau() const {
  return vorsatzValue("IDEhefrau");
}
std::string VYTErklDaten::getZeitraum() const { return vorsatzValue("Zeitraum"); }
std::string VYTErklDaten::getErstelldatum() const {
  return vorsatzValue("Erstelldatum");
}
std::string VYTErklDaten::getErstellzeit() const {
  return vorsatzValue("Erstellzeit");
}
std::string VYTErklDaten::getAbsName() const { return vorsatzValue("AbsName"); }
std::string VYTErklDaten::getAbsStr() const { return vorsatzValue("AbsStr"); }
std::string VYTErklDaten::getAbsPlz() const { return vorsatzValue("AbsPlz"); }
std::string VYTErklDaten::getAbsOrt() const { return vorsatzValue("AbsOrt"); }

void VYTErklDaten::setUnterfallart(const std::string& text) {
  setVorsatzWert("unterfallart", text);
}
void VYTErklDaten::setOrdNrArt(const std::string& text) {
  setVorsatzWert("ordNrArt", text);
}
void VYTErklDaten::setVorgang(const std::string& text) {
  setVorsatzWert("vorgang", text);
}
void VYTErklDaten::setStNr(const std::string& text) {
  setVorsatzWert("StNr", text);
}
void VYTErklDaten::setID(const std::string& text) { setVorsatzWert("ID", text); }
void VYTErklDaten::setIDEhefrau(const std::string& text) {
  setVorsatzWert("IDEhefrau", text);
}
void VYTErklDaten::setZeitraum(const std::string& text) {
  setVorsatzWert("Zeitraum", text);
}
void VYTErklDaten::setErstelldatum(const std::string& text) {
  setVorsatzWert("Erstelldatum", text);
}
void VYTErklDaten::setErstellzeit(const std::string& text) {
  setVorsatzWert("Erstellzeit", text);
}
void VYTErklDaten::setAbsName(const std::string& text) {
  setVorsatzWert("AbsName", text);
}
void VYTErklDaten::setAbsStr(const std::string& text) {
  setVorsatzWert("AbsStr", text);
}
void VYTErklDaten::setAbsPlz(const std::string& text) {
  setVorsatzWert("AbsPlz", text);
}
void VYTErklDaten::setAbsOrt(const std::string& text) {
  setVorsatzWert("AbsOrt", text);
}

std::string VYTErklDaten::getPrivateKennnummer(
    const velkarrules_46_0::IIdentifier& id) const {
  // Converting the identifier copies it and throws std::invalid_argument when it has no index.
  const auto found = declarationHeader_.privateKennnummern.find(VYTIdentifier(id));
  return found == declarationHeader_.privateKennnummern.end() ? std::string() : found->second;
}

void VYTErklDaten::addPrivateKennnummer(
    const velkarrules_46_0::IIdentifier& id, const std::string& text) {
  VYTIdentifier key(id);
  // emplace alone would keep the first number but drop the second silently; the check turns that
  // into an error. It also comes before the key is moved from, as the message still needs its
  // name.
  if (declarationHeader_.privateKennnummern.contains(key)) {
    throw PrivateKennnummerFehler(
        "Unter " + key.getName() +
        " ist bereits eine private Kennnummer hinterlegt worden");
  }
  declarationHeader_.privateKennnummern.emplace(std::move(key), text);
}

void VYTErklDaten::addFeldOhneGueltigeUsb(
    const velkarrules_46_0::IIdentifier& id, const std::string& usbText) {
  // try_emplace leaves an existing entry alone, so the first unreadable text of an instance is the
  // one kept.
  declarationHeader_.felderOhneGueltigeUsb.try_emplace(VYTIdentifier(id), usbText);
}

}  // namespace kavo::vyt2
