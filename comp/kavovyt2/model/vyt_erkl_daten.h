#ifndef KAVO_COMP_KAVOVYT2_MODEL_VYT_ERKL_DATEN_H_
#define KAVO_COMP_KAVOVYT2_MODEL_VYT_ERKL_DATEN_H_

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "comp/kavovyt2/model/vyt_daten.h"

namespace kavo::vyt2 {

// A second private reference number for one field instance.
class PrivateKennnummerFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The Vorsatz values kept as ordinary field values: each under
// kVorsatzPath + its element name, with indices (1, 1) and no Usb.
inline constexpr char kVorsatzPath[] = "/Vorsatzdat/Vorsatzdaten/";

// One declaration: a data block with the Vorsatz attributes that are no
// field values, its TeleNummer and data-set version, the private reference
// numbers of single fields and the fields whose Untersachbereich could not be
// read. The plain Vorsatz values live in the field map (see kVorsatzPath),
// and their accessors go through getWert and addWert. Copies are deep.
class VYTErklDaten : public VYTDaten {
 public:
  VYTErklDaten();
  VYTErklDaten(const VYTErklDaten&) = default;
  ~VYTErklDaten() override;

  // compactFieldText of the instance, e.g. StNr/1.1.
  std::string getPfad(const velkarrules_46_0::IIdentifier& id) const override;
  void dump() const override;

  virtual std::string getUnterfallart() const;
  virtual std::string getOrdNrArt() const;
  virtual std::string getVorgang() const;
  virtual std::string getStNr() const;
  virtual std::string getID() const;
  virtual std::string getIDEhefrau() const;
  virtual std::string getZeitraum() const;
  virtual std::string getErstelldatum() const;
  virtual std::string getErstellzeit() const;
  virtual std::string getAbsName() const;
  virtual std::string getAbsStr() const;
  virtual std::string getAbsPlz() const;
  virtual std::string getAbsOrt() const;
  virtual void setUnterfallart(const std::string& text);
  virtual void setOrdNrArt(const std::string& text);
  virtual void setVorgang(const std::string& text);
  virtual void setStNr(const std::string& text);
  virtual void setID(const std::string& text);
  virtual void setIDEhefrau(const std::string& text);
  virtual void setZeitraum(const std::string& text);
  virtual void setErstelldatum(const std::string& text);
  virtual void setErstellzeit(const std::string& text);
  virtual void setAbsName(const std::string& text);
  virtual void setAbsStr(const std::string& text);
  virtual void setAbsPlz(const std::string& text);
  virtual void setAbsOrt(const std::string& text);
  // The private reference number of the instance, or the empty text.
  virtual std::string getPrivateKennnummer(
      const velkarrules_46_0::IIdentifier& id) const;

  // Throws PrivateKennnummerFehler when the instance has one already (the
  // first stays).
  void addPrivateKennnummer(const velkarrules_46_0::IIdentifier& id,
                            const std::string& text);
  // Records an instance whose Usb text could not be read; an instance
  // recorded before keeps its first text.
  void addFeldOhneGueltigeUsb(const velkarrules_46_0::IIdentifier& id,
                              const std::string& usbText);
  const std::map<VYTIdentifier, std::string>& getFelderOhneGueltigeUsb()
      const {
    return declarationHeader_.felderOhneGueltigeUsb;
  }

  const std::string& getCopyright() const { return declarationHeader_.copyright; }
  void setCopyright(const std::string& text) { declarationHeader_.copyright = text; }
  const std::string& getBescheid() const { return declarationHeader_.bescheid; }
  void setBescheid(const std::string& text) { declarationHeader_.bescheid = text; }
  const std::string& getArtRueckuebermittlung() const {
    return declarationHeader_.artRueckuebermittlung;
  }
  void setArtRueckuebermittlung(const std::string& text) {
    declarationHeader_.artRueckuebermittlung = text;
  }
  const std::string& getSchluesselRueckuebermittlung() const {
    return declarationHeader_.schluesselRueckuebermittlung;
  }
  void setSchluesselRueckuebermittlung(const std::string& text) {
    declarationHeader_.schluesselRueckuebermittlung = text;
  }
  const std::string& getAdresseRueckuebermittlung() const {
    return declarationHeader_.adresseRueckuebermittlung;
  }
  void setAdresseRueckuebermittlung(const std::string& text) {
    declarationHeader_.adresseRueckuebermittlung = text;
  }
  const std::string& getTeleNummer() const { return declarationHeader_.teleNummer; }
  void setTeleNummer(const std::string& text) { declarationHeader_.teleNummer = text; }
  const std::string& getDatensatzVersion() const { return declarationHeader_.datensatzVersion; }
  void setDatensatzVersion(const std::string& text) {
    declarationHeader_.datensatzVersion = text;
  }

  // A copy of all but the field values (the Vorsatz values among them).
  std::unique_ptr<VYTErklDaten> headerCopy() const;
  // Exchanges all but the field values and the observer with `other`.
  void swapHeader(VYTErklDaten& other) noexcept;

 protected:
  // Copies all but the field values (the Vorsatz values among them).
  VYTErklDaten(const VYTErklDaten& other, WithoutFields);

 private:
  std::string vorsatzValue(const char* name) const;
  void setVorsatzWert(const char* name, const std::string& text);

  // Everything of the declaration's own but the field values: copied and
  // exchanged as one.
  struct DeclarationHeader {
    std::string copyright;
    std::string bescheid;
    std::string artRueckuebermittlung;
    std::string schluesselRueckuebermittlung;
    std::string adresseRueckuebermittlung;
    std::string teleNummer;
    std::string datensatzVersion;
    std::map<VYTIdentifier, std::string> privateKennnummern;
    std::map<VYTIdentifier, std::string> felderOhneGueltigeUsb;
  };
  DeclarationHeader declarationHeader_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_MODEL_VYT_ERKL_DATEN_H_
