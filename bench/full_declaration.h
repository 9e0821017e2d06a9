#ifndef KAVO_BENCH_FULL_DECLARATION_H_
#define KAVO_BENCH_FULL_DECLARATION_H_

// A full EDS declaration of the annex 34a 2018: every field of the form
// (the Vorsatz fields as Vorsatz elements), both persons with `usbCount`
// Untersachbereiche each, and 20 rows of every multi-row field.

#include <string>
#include <utility>
#include <vector>

namespace kavo::bench {

struct FormField {
  std::string id;
  std::string container;  // path of its section
  int maxZeile;
};

// The fields of the form outside the Vorsatz, in table order.
inline const std::vector<FormField>& formFields() {
  static const std::vector<FormField> fields = [] {
    std::vector<FormField> all;
    for (const char* id : {"0100070", "0100071", "0100072", "0100073",
                           "0100074", "0100075", "0100076"}) {
      all.push_back({id, "/ESt1A/Allgemeine_Angaben", 1});
    }
    const std::pair<const char*, const char*> persons[] = {{"291", "/34a_EM"},
                                                           {"292", "/34a_EF"}};
    for (const auto& [prefix, person] : persons) {
      auto add = [&](const char* id, const char* section, int maxZeile) {
        all.push_back({std::string(prefix) + id,
                       std::string(person) + "/" + section, maxZeile});
      };
      for (const char* id : {"0001", "0002", "0041", "0051"}) {
        add(id, "Allgemeine_Angaben", 1);
      }
      for (const char* id :
           {"0061", "0071", "0081", "0091", "0101", "0111", "0121", "0131"}) {
        add(id, "Beguenstigungsbetrag", 1);
      }
      for (const char* id : {"0141", "0151", "0161", "0171", "0172", "0191",
                             "0201", "0211", "0221", "2201", "2401"}) {
        add(id, "Nachversteuerung", 1);
      }
      add("0182", "Nachversteuerung", 20);
      add("0192", "Nachversteuerung", 20);
      for (const char* id : {"0241", "0251"}) {
        add(id, "Uebernahme_eines_nachversteuerungspflichtigen_Betrags", 1);
      }
    }
    return all;
  }();
  return fields;
}

inline std::string fullDeclaration(int usbCount) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Velkar xmlns=\"http://www.kavo.example/velkarxml/schema/v11\">\n"
      "  <TransferHeader><Verfahren>VelkarErklaerung</Verfahren>"
      "<DatenArt>34a</DatenArt></TransferHeader>\n"
      "  <DatenTeil>\n    <Nutzdatenblock>\n"
      "      <NutzdatenHeader version=\"11\"><NutzdatenTicket>B1"
      "</NutzdatenTicket><Empfaenger id=\"F\">2801</Empfaenger>"
      "<Hersteller><ProduktName>Bench</ProduktName><ProduktVersion>1"
      "</ProduktVersion></Hersteller></NutzdatenHeader>\n"
      "      <Nutzdaten>\n        <Jahressteuererklaerung version=\"2\">\n"
      "          <Vorsatz unterfallart=\"10\" ordNrArt=\"S\" vorgang=\"01\">"
      "<StNr>2801012345678</StNr><ID>04452397687</ID>"
      "<IDEhefrau>02476291358</IDEhefrau><Zeitraum>2018</Zeitraum>"
      "<Erstelldatum>20190415</Erstelldatum><Erstellzeit>093012"
      "</Erstellzeit><AbsName>Jürgen Müller</AbsName><AbsStr>Hauptstraße 12"
      "</AbsStr><AbsPlz>79098</AbsPlz><AbsOrt>Freiburg</AbsOrt><Copyright>"
      "Bench</Copyright><Rueckuebermittlung bescheid=\"nein\"/></Vorsatz>\n";
  auto feld = [&](const FormField& f, int index) {
    xml += "            <Feld nr=\"";
    xml += f.id;
    xml += "\" index=\"" + std::to_string(index) +
           "\" lfdNr=\"1\" wert=\"Wert " + std::to_string(index) +
           " für Müller &amp; Söhne\"/>\n";
  };
  for (const FormField& f : formFields()) {
    if (f.container.starts_with("/ESt1A")) feld(f, 1);
  }
  for (const char* person : {"/34a_EM", "/34a_EF"}) {
    for (int usb = 1; usb <= usbCount; ++usb) {
      xml += "          <Usb nr=\"" + std::to_string(usb) + "\">\n";
      for (const FormField& f : formFields()) {
        if (!f.container.starts_with(person)) continue;
        for (int index = 1; index <= f.maxZeile; ++index) feld(f, index);
      }
      xml += "          </Usb>\n";
    }
  }
  xml +=
      "        </Jahressteuererklaerung>\n      </Nutzdaten>\n"
      "    </Nutzdatenblock>\n  </DatenTeil>\n</Velkar>\n";
  return xml;
}

}  // namespace kavo::bench

#endif  // KAVO_BENCH_FULL_DECLARATION_H_
