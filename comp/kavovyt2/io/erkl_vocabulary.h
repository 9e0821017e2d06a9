#ifndef KAVO_COMP_KAVOVYT2_IO_ERKL_VOCABULARY_H_
#define KAVO_COMP_KAVOVYT2_IO_ERKL_VOCABULARY_H_

// Element and attribute names of the two declaration formats (EDS and NDS),
// shared by their readers and the NDS writer.

namespace kavo::vyt2::erkl {

// The namespace of both formats; the readers ignore element namespaces.
inline constexpr char kNamespace[] =
    "http://www.kavo.example/velkarxml/schema/v11";
// Attributes in this namespace are never reported as unknown.
inline constexpr char kSchemaInstanceNamespace[] =
    "http://www.w3.org/2001/XMLSchema-instance";

inline constexpr char kDatenTeil[] = "DatenTeil";
inline constexpr char kNutzdatenblock[] = "Nutzdatenblock";
inline constexpr char kNutzdatenHeader[] = "NutzdatenHeader";
inline constexpr char kNutzdaten[] = "Nutzdaten";
inline constexpr char kJahressteuererklaerung[] = "Jahressteuererklaerung";

inline constexpr char kNutzdatenTicket[] = "NutzdatenTicket";
inline constexpr char kEmpfaenger[] = "Empfaenger";
inline constexpr char kHersteller[] = "Hersteller";
inline constexpr char kProduktName[] = "ProduktName";
inline constexpr char kProduktVersion[] = "ProduktVersion";
inline constexpr char kDatenLieferant[] = "DatenLieferant";
inline constexpr char kRC[] = "RC";
inline constexpr char kZusatz[] = "Zusatz";
inline constexpr char kInfo[] = "Info";
inline constexpr char kSigUser[] = "SigUser";

inline constexpr char kVorsatz[] = "Vorsatz";
inline constexpr char kStNr[] = "StNr";
inline constexpr char kID[] = "ID";
inline constexpr char kIDEhefrau[] = "IDEhefrau";
inline constexpr char kZeitraum[] = "Zeitraum";
inline constexpr char kErstelldatum[] = "Erstelldatum";
inline constexpr char kErstellzeit[] = "Erstellzeit";
inline constexpr char kAbsName[] = "AbsName";
inline constexpr char kAbsStr[] = "AbsStr";
inline constexpr char kAbsPlz[] = "AbsPlz";
inline constexpr char kAbsOrt[] = "AbsOrt";
inline constexpr char kCopyright[] = "Copyright";
inline constexpr char kTeleNummer[] = "TeleNummer";
inline constexpr char kRueckuebermittlung[] = "Rueckuebermittlung";
inline constexpr char kArtRueckuebermittlung[] = "ArtRueckuebermittlung";
inline constexpr char kSchluesselRueckuebermittlung[] =
    "SchluesselRueckuebermittlung";
inline constexpr char kAdresseRueckuebermittlung[] =
    "AdresseRueckuebermittlung";

inline constexpr char kUsb[] = "Usb";
inline constexpr char kFeld[] = "Feld";
inline constexpr char kVordruck[] = "Vordruck";
inline constexpr char kKz[] = "Kz";

inline constexpr char kAttrId[] = "id";
inline constexpr char kAttrVersion[] = "version";
inline constexpr char kAttrUnterfallart[] = "unterfallart";
inline constexpr char kAttrOrdNrArt[] = "ordNrArt";
inline constexpr char kAttrVorgang[] = "vorgang";
inline constexpr char kAttrBescheid[] = "bescheid";
inline constexpr char kAttrNr[] = "nr";
inline constexpr char kAttrIndex[] = "index";
inline constexpr char kAttrLfdNr[] = "lfdNr";
inline constexpr char kAttrWert[] = "wert";
inline constexpr char kAttrAlias[] = "alias";
inline constexpr char kAttrFormat[] = "format";
inline constexpr char kAttrName[] = "name";
inline constexpr char kAttrSb[] = "sb";
inline constexpr char kAttrUsb[] = "usb";

inline constexpr char kUnbekanntesAttribut[] = "Unbekanntes Attribut ";
inline constexpr char kInElement[] = " in Element ";

}  // namespace kavo::vyt2::erkl

#endif  // KAVO_COMP_KAVOVYT2_IO_ERKL_VOCABULARY_H_
