#include "rules/fieldtypes/format_definition_string.h"

#include <algorithm>
#include <stdexcept>

#include "rules/fieldtypes/darstellungs_kontext.h"
#include "rules/fieldtypes/formal_error_report.h"
#include "rules/fieldtypes/format_hilfen.h"
#include "util/string_utils.h"

namespace velkarrules_46_0 {
namespace {

constexpr char kEnumeration[] = "Enumeration";
constexpr char kOffeneEnumeration[] = "NichtAbgeschlosseneEnumeration";

const std::vector<std::string>& spalteVon(const CsvTable& tabelle,
                                          const std::string& name) {
  const std::vector<std::string>* spalte = tabelle.column(name);
  if (spalte == nullptr) {
    throw std::runtime_error("Die Tabelle " + tabelle.name() +
                             " hat keine Spalte " + name);
  }
  return *spalte;
}

}  // namespace

FormatDefinitionString::FormatDefinitionString(const char* art,
                                               int32_t minGeprueft,
                                               int32_t maxGeprueft,
                                               const char* muster)
    : art_(art),
      minGeprueft_(minGeprueft),
      maxGeprueft_(maxGeprueft),
      muster_(satzText(muster)) {
  setzeEigenschaft("MinLaenge", minGeprueft == -1 ? 1 : minGeprueft);
  setzeEigenschaft("MaxLaenge", maxGeprueft);
  setzeEigenschaft("Feldtyp", std::string(art));
  setzeEigenschaft("NoValueValidation", false);
  if (!muster_.text().empty()) setzeEigenschaft("Muster", muster_.text());
}

FormatDefinitionString::FormatDefinitionString(const FormatSatzString& satz)
    : FormatDefinitionString("String", satz.minLaengeGeprueft,
                             satz.maxLaengeGeprueft, satz.Muster) {
  berichtetMin_ = satz.MinLaenge;
  berichtetMax_ = satz.MaxLaenge;
  fehlertext_ = satzText(satz.Fehlertext);
  if (!fehlertext_.empty()) setzeEigenschaft("Fehlertext", fehlertext_);
  zeilenumbruch_ = satz.Zeilenumbruch;
  setzeEigenschaft("Zeilenumbruch", zeilenumbruch_);
  noValueValidation_ = satz.NoValueValidation;
  setzeEigenschaft("NoValueValidation", noValueValidation_);
}

FormatDefinitionString::FormatDefinitionString(
    const FormatSatzEnumeration& satz)
    : FormatDefinitionString(kEnumeration, -1, -1, nullptr) {
  fehlertext_ = satzText(satz.Fehlertext);
  setzeEigenschaft("Fehlertext", fehlertext_);
  werte_ = satzListe(satz.werte);
  setzeEigenschaft("EnumerationWerte", werte_);
  wertMenge_.insert(werte_.begin(), werte_.end());
  if (satz.anzeigeTexte != nullptr) {
    anzeigeTexte_ = satzListe(satz.anzeigeTexte);
    setzeEigenschaft("EnumerationOberflaechenwerte", anzeigeTexte_);
    const std::size_t paare = std::min(werte_.size(), anzeigeTexte_.size());
    for (std::size_t i = 0; i < paare; ++i) {
      wertZuAnzeige_[werte_[i]] = anzeigeTexte_[i];
      anzeigeZuWert_[anzeigeTexte_[i]] = werte_[i];
    }
  }
  kategorieNamen_ = satzListe(satz.kategorieNamen);
  const std::vector<std::string> kategorieTexte =
      satzListe(satz.kategorieWerte);
  if (!kategorieNamen_.empty()) {
    for (std::size_t i = 0; i < werte_.size(); ++i) {
      for (std::size_t j = 0; j < kategorieNamen_.size(); ++j) {
        const std::size_t pos = i * kategorieNamen_.size() + j;
        if (pos >= kategorieTexte.size()) break;
        kategorieWerte_[werte_[i]][kategorieNamen_[j]] = kategorieTexte[pos];
      }
    }
  }
  setzeEigenschaft("EnumerationCategoryValues", kategorieWerte_);
  const std::string sValue = satzText(satz.SValue);
  if (!sValue.empty()) setzeEigenschaft("SValue", sValue);
}

FormatDefinitionString::FormatDefinitionString(
    const FormatSatzOffeneEnumeration& satz)
    : FormatDefinitionString(kOffeneEnumeration, -1, satz.maxLaenge, nullptr) {
  berichtetMax_ = satz.maxLaenge;
  werte_ = satzListe(satz.werte);
  setzeEigenschaft("EnumerationWerte", werte_);
}

FormatDefinitionString::FormatDefinitionString(
    const FormatSatzTabellenEnumeration& satz, const ITableCache& cache)
    : FormatDefinitionString(kEnumeration, 1, -1, nullptr) {
  fehlertext_ = satzText(satz.Fehlertext);
  setzeEigenschaft("Fehlertext", fehlertext_);
  const std::string name = satzText(satz.tabelle);
  tabelle_ = cache.getTable(name);
  if (tabelle_ == nullptr) {
    throw std::runtime_error("Die Tabelle " + name +
                             " ist nicht im Tabellen-Cache");
  }
  wertSpalte_ = satzText(satz.wertSpalte);
  wertTexte_ = &spalteVon(*tabelle_, wertSpalte_);
  for (std::size_t zeile = 0; zeile < wertTexte_->size(); ++zeile) {
    const std::string& wert = (*wertTexte_)[zeile];
    if (ersteZeile_.emplace(wert, zeile).second) werte_.push_back(wert);
  }
  setzeEigenschaft("EnumerationWerte", werte_);
  wertMenge_.insert(werte_.begin(), werte_.end());
  if (const std::vector<std::string>* anzeige =
          tabelle_->column(wertSpalte_ + "_Display")) {
    for (std::size_t zeile = 0; zeile < anzeige->size(); ++zeile) {
      wertZuAnzeige_.emplace((*wertTexte_)[zeile], (*anzeige)[zeile]);
      anzeigeZuWert_.emplace((*anzeige)[zeile], (*wertTexte_)[zeile]);
    }
    for (const std::string& wert : werte_) {
      anzeigeTexte_.push_back(wertZuAnzeige_[wert]);
    }
    setzeEigenschaft("EnumerationOberflaechenwerte", anzeigeTexte_);
  }
  kategorieNamen_ = satzListe(satz.kategorieSpalten);
  std::vector<const std::vector<std::string>*> kategorien;
  for (const std::string& spalte : kategorieNamen_) {
    kategorien.push_back(&spalteVon(*tabelle_, spalte));
  }
  for (std::size_t zeile = 0; zeile < tabelle_->rowCount(); ++zeile) {
    std::vector<std::string> tupel;
    for (const std::vector<std::string>* spalte : kategorien) {
      tupel.push_back((*spalte)[zeile]);
    }
    zeilenNachKategorien_[std::move(tupel)].push_back(zeile);
  }
  setzeEigenschaft("EnumerationCategoryValues", kategorieWerte_);
}

bool FormatDefinitionString::istOffen() const {
  return art_ == kOffeneEnumeration;
}

int32_t FormatDefinitionString::validate(const FeldPruefKontext& kontext,
                                         const IMetaDataValidierung*) const {
  const std::string& wert = kontext.getWert();
  if (!muster_.text().empty()) {
    if (!muster_.passt(wert)) {
      return meldeFormatFehler(
          "stringFalschesMuster",
          ersetzeFeldPlatzhalter(getFehlertext(), kontext), kontext);
    }
  } else if (!wertMenge_.empty() && !istOffen()) {
    const DarstellungsKontext& darstellung = formatKontext(kontext);
    bool bekannt;
    if (darstellung.isKonvertiereEnumerationen() && !wertZuAnzeige_.empty()) {
      bekannt = std::find(anzeigeTexte_.begin(), anzeigeTexte_.end(), wert) !=
                anzeigeTexte_.end();
    } else {
      bekannt = wertMenge_.count(wert) != 0;
    }
    if (!bekannt) {
      return meldeFormatFehler(
          "stringFalschesMuster",
          ersetzeFeldPlatzhalter(getFehlertext(), kontext), kontext);
    }
  }
  if (!zeilenumbruch_ &&
      std::any_of(wert.begin(), wert.end(),
                  [](char c) { return c == '\n' || c == '\r'; })) {
    return meldeFormatFehler("stringMitNewline", 48, kontext);
  }
  const int32_t laenge = wertLaenge(wert);
  if (minGeprueft_ > 0 && laenge < minGeprueft_) {
    return meldeFormatFehler("stringZuKurz", 46, kontext,
                             {{"<minLength>", std::to_string(minGeprueft_)}});
  }
  if (maxGeprueft_ >= 1 && laenge > maxGeprueft_) {
    return meldeFormatFehler("stringZuLang", 47, kontext,
                             {{"<maxLength>", std::to_string(maxGeprueft_)}});
  }
  return 0;
}

std::string FormatDefinitionString::konvertiere(
    const std::string& wert, const DarstellungsKontext& darstellung,
    bool zurDarstellung, IDefdatenSteuernummer*) const {
  if (wertZuAnzeige_.empty() || !darstellung.isKonvertiereEnumerationen()) {
    return wert;
  }
  const auto& karte = zurDarstellung ? wertZuAnzeige_ : anzeigeZuWert_;
  const auto gefunden = karte.find(wert);
  return gefunden == karte.end() ? wert : gefunden->second;
}

int32_t FormatDefinitionString::positionVon(const std::string& wert) const {
  const auto it = std::find(werte_.begin(), werte_.end(), wert);
  return static_cast<int32_t>(it - werte_.begin());
}

int32_t FormatDefinitionString::vergleiche(const std::string& a,
                                           const std::string& b) const {
  if (art_ == kEnumeration && !werte_.empty()) {
    const int32_t differenz = positionVon(a) - positionVon(b);
    return (differenz > 0) - (differenz < 0);
  }
  return vergleicheOhneGrossKlein(a, b);
}

std::string FormatDefinitionString::getFehlertext() const {
  return fehlertext_.empty() ? getFormalFehlertext(86) : fehlertext_;
}

std::string FormatDefinitionString::getSpaltenwert(
    const std::string& wert, const std::string& spalte) const {
  if (tabelle_ != nullptr) {
    const auto zeile = ersteZeile_.find(wert);
    const std::vector<std::string>* texte =
        tabelle_->column(wertSpalte_ + "." + spalte);
    if (zeile == ersteZeile_.end() || texte == nullptr) return "";
    return (*texte)[zeile->second];
  }
  const auto zeile = kategorieWerte_.find(wert);
  if (zeile == kategorieWerte_.end()) return "";
  const auto text = zeile->second.find(spalte);
  return text == zeile->second.end() ? "" : text->second;
}

std::set<std::string> FormatDefinitionString::getWerteFuerKategorien(
    const std::vector<std::string>& kategorien) const {
  std::set<std::string> werte;
  const auto gruppe = zeilenNachKategorien_.find(kategorien);
  if (gruppe == zeilenNachKategorien_.end()) return werte;
  for (const std::size_t zeile : gruppe->second) {
    werte.insert((*wertTexte_)[zeile]);
  }
  return werte;
}

}  // namespace velkarrules_46_0
