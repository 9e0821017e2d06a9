#ifndef KAVO_COMP_KAVOVYT2_IO_TESTING_IO_TEST_SUPPORT_H_
#define KAVO_COMP_KAVOVYT2_IO_TESTING_IO_TEST_SUPPORT_H_

// Declaration documents and a small form for the reader and writer tests.

#include <string>

#include "comp/kavovyt2/io/erkl_vocabulary.h"
#include "comp/kavovyt2/model/testing/meta_test_support.h"

namespace kavo::vyt2::testing {

inline const std::string kVorsatzEds =
    "<Vorsatz unterfallart=\"10\" ordNrArt=\"S\" vorgang=\"01\">"
    "<StNr>9198012345678</StNr><Zeitraum>2018</Zeitraum>"
    "<Erstelldatum>20190131</Erstelldatum><Erstellzeit>235959</Erstellzeit>"
    "<AbsName>Müller</AbsName><AbsStr>Hauptstraße 1</AbsStr>"
    "<AbsOrt>Köln</AbsOrt><Copyright>Beispiel</Copyright>"
    "<Rueckuebermittlung bescheid=\"ja\">"
    "<ArtRueckuebermittlung>portal</ArtRueckuebermittlung>"
    "</Rueckuebermittlung></Vorsatz>";

// An EDS document around `fields` (the content of the
// Jahressteuererklaerung after `vorsatz`).
inline std::string edsDocument(const std::string& fields,
                               const std::string& vorsatz = kVorsatzEds) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Velkar "
                     "xmlns=\"") +
         erkl::kNamespace +
         "\"><TransferHeader><Verfahren>VelkarErklaerung</Verfahren>"
         "</TransferHeader><DatenTeil><Nutzdatenblock><NutzdatenHeader "
         "version=\"11\"><NutzdatenTicket>T1</NutzdatenTicket><Empfaenger "
         "id=\"F\">2801</Empfaenger><Hersteller><ProduktName>P</ProduktName>"
         "<ProduktVersion>1.0</ProduktVersion></Hersteller></NutzdatenHeader>"
         "<Nutzdaten><Jahressteuererklaerung version=\"2\">" +
         vorsatz + fields +
         "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock></DatenTeil>"
         "</Velkar>";
}

// An NDS document around `vordruckXml`.
inline std::string ndsDocument(const std::string& vordruckXml,
                               const std::string& vorsatz = kVorsatzEds) {
  return std::string("<Nutzdatenblock xmlns=\"") + erkl::kNamespace +
         "\"><NutzdatenHeader version=\"11\"><NutzdatenTicket>T1"
         "</NutzdatenTicket><Empfaenger id=\"F\">2801</Empfaenger>"
         "</NutzdatenHeader><Nutzdaten><Jahressteuererklaerung version=\"2\">" +
         vorsatz + vordruckXml +
         "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>";
}

// Containers Vorsatzdat, 34a_EM, 34a_EF in this order; the Vorsatz fields,
// 0100401, 2910182 (34a_EM), 2920182 (34a_EF) and the transient
// Bundesfinanzamtsnummer.
inline void addSmallForm(FakeMetaModel& meta) {
  meta.addContainer("Vorsatzdat");
  meta.addContainer("34a_EM");
  meta.addContainer("34a_EF");
  for (const char* name :
       {"unterfallart", "ordNrArt", "vorgang", "StNr", "ID", "IDEhefrau",
        "Zeitraum", "Erstelldatum", "Erstellzeit", "AbsName", "AbsStr",
        "AbsPlz", "AbsOrt"}) {
    meta.addFeld(std::string("/Vorsatzdat/Vorsatzdaten/") + name, "O");
  }
  meta.addFeld("/Vorsatzdat/Vorsatzdaten/Bundesfinanzamtsnummer", "C", true);
  meta.addFeld("/34a_EM/Allgemeine_Angaben/0100401", "N");
  meta.addFeld("/34a_EM/Nachversteuerung/2910182", "Cxy");
  meta.addFeld("/34a_EF/Nachversteuerung/2920182");
}

}  // namespace kavo::vyt2::testing

#endif  // KAVO_COMP_KAVOVYT2_IO_TESTING_IO_TEST_SUPPORT_H_
