#ifndef KAVO_COMP_KAVOVYT2_IO_ERKL_VOCABULARY_H_
#define KAVO_COMP_KAVOVYT2_IO_ERKL_VOCABULARY_H_

// Element and attribute names of the two declaration formats (EDS and NDS),
// shared by their readers and the NDS writer.

#include <string_view>

namespace kavo::vyt2::erkl {

// The namespace of both formats; the readers ignore element namespaces.
inline constexpr char kNamespace[] =
    "http://www.kavo.example/velkarxml/schema/v11";
// Attributes in this namespace are never reported as unknown.
inline constexpr char kSchemaInstanceNamespace[] =
    "http://www.w3.org/2001/XMLSchema-instance";

inline constexpr std::string_view kDatenTeil = "DatenTeil";
inline constexpr std::string_view kNutzdatenblock = "Nutzdatenblock";
inline constexpr std::string_view kNutzdatenHeader = "NutzdatenHeader";
inline constexpr std::string_view kNutzdaten = "Nutzdaten";
inline constexpr std::string_view kJahressteuererklaerung = "Jahressteuererklaerung";

inline constexpr std::string_view kNutzdatenTicket = "NutzdatenTicket";
inline constexpr std::string_view kEmpfaenger = "Empfaenger";
inline constexpr std::string_view kHersteller = "Hersteller";
inline constexpr std::string_view kProduktName = "ProduktName";
inline constexpr std::string_view kProduktVersion = "ProduktVersion";
inline constexpr std::string_view kDatenLieferant = "DatenLieferant";
inline constexpr std::string_view kRC = "RC";
inline constexpr std::string_view kZusatz = "Zusatz";
inline constexpr std::string_view kInfo = "Info";
inline constexpr std::string_view kSigUser = "SigUser";

inline constexpr std::string_view kVorsatz = "Vorsatz";
inline constexpr std::string_view kStNr = "StNr";
inline constexpr std::string_view kID = "ID";
inline constexpr std::string_view kIDEhefrau = "IDEhefrau";
inline constexpr std::string_view kZeitraum = "Zeitraum";
inline constexpr std::string_view kErstelldatum = "Erstelldatum";
inline constexpr std::string_view kErstellzeit = "Erstellzeit";
inline constexpr std::string_view kAbsName = "AbsName";
inline constexpr std::string_view kAbsStr = "AbsStr";
inline constexpr std::string_view kAbsPlz = "AbsPlz";
inline constexpr std::string_view kAbsOrt = "AbsOrt";
inline constexpr std::string_view kCopyright = "Copyright";
inline constexpr std::string_view kTeleNummer = "TeleNummer";
inline constexpr std::string_view kRueckuebermittlung = "Rueckuebermittlung";
inline constexpr std::string_view kArtRueckuebermittlung = "ArtRueckuebermittlung";
inline constexpr std::string_view kSchluesselRueckuebermittlung =
    "SchluesselRueckuebermittlung";
inline constexpr std::string_view kAdresseRueckuebermittlung =
    "AdresseRueckuebermittlung";

inline constexpr std::string_view kUsb = "Usb";
inline constexpr std::string_view kFeld = "Feld";
inline constexpr std::string_view kVordruck = "Vordruck";
inline constexpr std::string_view kKz = "Kz";

inline constexpr std::string_view kAttrId = "id";
inline constexpr std::string_view kAttrVersion = "version";
inline constexpr std::string_view kAttrUnterfallart = "unterfallart";
inline constexpr std::string_view kAttrOrdNrArt = "ordNrArt";
inline constexpr std::string_view kAttrVorgang = "vorgang";
inline constexpr std::string_view kAttrBescheid = "bescheid";
inline constexpr std::string_view kAttrNr = "nr";
inline constexpr std::string_view kAttrIndex = "index";
inline constexpr std::string_view kAttrLfdNr = "lfdNr";
inline constexpr std::string_view kAttrWert = "wert";
inline constexpr std::string_view kAttrAlias = "alias";
inline constexpr std::string_view kAttrFormat = "format";
inline constexpr std::string_view kAttrName = "name";
inline constexpr std::string_view kAttrSb = "sb";
inline constexpr std::string_view kAttrUsb = "usb";

inline constexpr char kUnbekanntesAttribut[] = "Unbekanntes Attribut ";
inline constexpr char kInElement[] = " in Element ";

}  // namespace kavo::vyt2::erkl

#endif  // KAVO_COMP_KAVOVYT2_IO_ERKL_VOCABULARY_H_
