#ifndef KAVO_BENCH_FULL_DECLARATION_H_
#define KAVO_BENCH_FULL_DECLARATION_H_

// A full EDS declaration of the annex 34a 2018: every field of the form
// (the Vorsatz fields as Vorsatz elements), both persons with `usbCount`
// Untersachbereiche each, and 20 rows of every multi-row field. Every value
// is one its field's format accepts, so that the formal checks run their
// passing paths; a few rules still find their combinations wrong, so that
// process ends with findings (610001002).

#include <string>
#include <utility>
#include <vector>

namespace kavo::bench {

struct FormField {
  std::string id;
  std::string container;  // path of its section
  int maxZeile;
  std::string value;  // empty for a text field: valueOf() names the row
};

// The value of `field` in row `index`, unescaped.
inline std::string valueOf(const FormField& field, int index) {
  if (!field.value.empty()) return field.value;
  return "Wert " + std::to_string(index) + " für Müller & Söhne";
}

// The Vorsatz values of the declaration, under their element or attribute
// names.
inline const std::vector<std::pair<std::string, std::string>>&
vorsatzValues() {
  static const std::vector<std::pair<std::string, std::string>> values = {
      {"unterfallart", "13"},   {"ordNrArt", "S"},
      {"vorgang", "01"},        {"StNr", "2801012345678"},
      {"ID", "86095742719"},    {"IDEhefrau", "47158293613"},
      {"Zeitraum", "2018"},     {"Erstelldatum", "20190415"},
      {"Erstellzeit", "093012"}, {"AbsName", "Jürgen Müller"},
      {"AbsStr", "Hauptstraße 12"}, {"AbsPlz", "79098"},
      {"AbsOrt", "Freiburg"}};
  return values;
}

// The fields of the form outside the Vorsatz, in table order.
inline const std::vector<FormField>& formFields() {
  static const std::vector<FormField> fields = [] {
    std::vector<FormField> all;
    for (const char* id :
         {"0100070", "0100071", "0100072", "0100073", "0100074", "0100075"}) {
      all.push_back({id, "/ESt1A/Allgemeine_Angaben", 1, ""});
    }
    all.push_back({"0100076", "/ESt1A/Allgemeine_Angaben", 1, "1"});
    const std::pair<const char*, const char*> persons[] = {{"291", "/34a_EM"},
                                                           {"292", "/34a_EF"}};
    // Suffix, section, rows and value of each field of a person.
    struct PersonField {
      const char* suffix;
      const char* section;
      int maxZeile;
      const char* value;
    };
    static const PersonField kPersonFields[] = {
        {"0001", "Allgemeine_Angaben", 1, ""},
        {"0002", "Allgemeine_Angaben", 1, ""},
        {"0041", "Allgemeine_Angaben", 1, "2"},
        {"0051", "Allgemeine_Angaben", 1, ""},
        {"0061", "Beguenstigungsbetrag", 1, "185000"},
        {"0071", "Beguenstigungsbetrag", 1, "1500"},
        {"0081", "Beguenstigungsbetrag", 1, "1500"},
        {"0091", "Beguenstigungsbetrag", 1, "1500"},
        {"0101", "Beguenstigungsbetrag", 1, "20000"},
        {"0111", "Beguenstigungsbetrag", 1, "5000"},
        {"0121", "Beguenstigungsbetrag", 1, "80000"},
        {"0131", "Beguenstigungsbetrag", 1, "190000"},
        {"0141", "Nachversteuerung", 1, "1500"},
        {"0151", "Nachversteuerung", 1, "1500"},
        {"0161", "Nachversteuerung", 1, ""},
        {"0171", "Nachversteuerung", 1, "1"},
        {"0172", "Nachversteuerung", 1, "01.02.2018"},
        {"0191", "Nachversteuerung", 1, "1"},
        {"0201", "Nachversteuerung", 1, "1"},
        {"0211", "Nachversteuerung", 1, "1"},
        {"0221", "Nachversteuerung", 1, "1500"},
        {"2201", "Nachversteuerung", 1, "1"},
        {"2401", "Nachversteuerung", 1, "1500"},
        {"0182", "Nachversteuerung", 20, ""},
        {"0192", "Nachversteuerung", 20, "86095742719"},
        {"0241", "Uebernahme_eines_nachversteuerungspflichtigen_Betrags", 1,
         "1500"},
        {"0251", "Uebernahme_eines_nachversteuerungspflichtigen_Betrags", 1,
         "1500"},
    };
    for (const auto& [prefix, person] : persons) {
      for (const PersonField& f : kPersonFields) {
        all.push_back({std::string(prefix) + f.suffix,
                       std::string(person) + "/" + f.section, f.maxZeile,
                       f.value});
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
      "          <Vorsatz";
  const auto& vorsatz = vorsatzValues();
  for (std::size_t i = 0; i < 3; ++i) {
    xml += " " + vorsatz[i].first + "=\"" + vorsatz[i].second + "\"";
  }
  xml += ">";
  for (std::size_t i = 3; i < vorsatz.size(); ++i) {
    xml += "<" + vorsatz[i].first + ">" + vorsatz[i].second + "</" +
           vorsatz[i].first + ">";
  }
  xml +=
      "<Copyright>Bench</Copyright><Rueckuebermittlung bescheid=\"nein\"/>"
      "</Vorsatz>\n";
  auto addField = [&](const FormField& f, int index) {
    xml += "            <Feld nr=\"";
    xml += f.id;
    xml += "\" index=\"" + std::to_string(index) + "\" lfdNr=\"1\" wert=\"";
    for (const char c : valueOf(f, index)) {
      if (c == '&') {
        xml += "&amp;";
      } else {
        xml += c;
      }
    }
    xml += "\"/>\n";
  };
  for (const FormField& f : formFields()) {
    if (f.container.starts_with("/ESt1A")) addField(f, 1);
  }
  for (const char* person : {"/34a_EM", "/34a_EF"}) {
    for (int usb = 1; usb <= usbCount; ++usb) {
      xml += "          <Usb nr=\"" + std::to_string(usb) + "\">\n";
      for (const FormField& f : formFields()) {
        if (!f.container.starts_with(person)) continue;
        for (int index = 1; index <= f.maxZeile; ++index) addField(f, index);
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
