/*
 * Implements free texts and enumerations in one class whose behaviour depends on which members a
 * constructor has filled. The public constructors first delegate to a private one that sets kind,
 * checked lengths and pattern, then add their lists, maps or table pointers. Validation,
 * conversion and comparison then choose their path by testing whether the pattern, value set or
 * display map is empty. The table variant keeps pointers into the cached table, while the others
 * hold their own copies.
 */
#include "rules/fieldtypes/format_definition_string.h"

#include <algorithm>
#include <stdexcept>

#include "rules/fieldtypes/darstellungs_kontext.h"
#include "rules/fieldtypes/formal_error_report.h"
#include "rules/fieldtypes/format_hilfen.h"
#include "util/string_utils.h"

namespace velkarrules_46_0 {
namespace {

// Record and table enumerations share this kind text, so it is `tabelle_` that tells them apart.
constexpr char kEnumeration[] = "Enumeration";
constexpr char kOffeneEnumeration[] = "NichtAbgeschlosseneEnumeration";

const std::vector<std::string>& columnOf(const CsvTable& tabelle,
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
                                               int32_t minChecked,
                                               int32_t maxChecked,
                                               const char* muster)
    : art_(art),
      minChecked_(minChecked),
      maxChecked_(maxChecked),
      muster_(rowText(muster)) {
  // A minimum of -1 means unchecked; it is published as 1, while `minChecked_` keeps -1 so that
  // validation skips the test.
  setProperty("MinLaenge", minChecked == -1 ? 1 : minChecked);
  setProperty("MaxLaenge", maxChecked);
  setProperty("Feldtyp", std::string(art));
  setProperty("NoValueValidation", false);
  if (!muster_.text().empty()) setProperty("Muster", muster_.text());
}

FormatDefinitionString::FormatDefinitionString(const FormatSatzString& satz)
    : FormatDefinitionString("String", satz.minLengthChecked,
                             satz.maxLengthChecked, satz.Muster) {
  // Two pairs of limits exist side by side: the checked ones drive validation and the length
  // properties, these are handed out by the getters. A change to one pair does not reach the
  // other.
  reportedMin_ = satz.MinLaenge;
  reportedMax_ = satz.MaxLaenge;
  fehlertext_ = rowText(satz.Fehlertext);
  if (!fehlertext_.empty()) setProperty("Fehlertext", fehlertext_);
  zeilenumbruch_ = satz.Zeilenumbruch;
  setProperty("Zeilenumbruch", zeilenumbruch_);
  // Stored and published for callers; the checks in validate run the same whatever it says.
  noValueValidation_ = satz.NoValueValidation;
  setProperty("NoValueValidation", noValueValidation_);
}

FormatDefinitionString::FormatDefinitionString(
    const FormatSatzEnumeration& satz)
    : FormatDefinitionString(kEnumeration, -1, -1, nullptr) {
  fehlertext_ = rowText(satz.Fehlertext);
  setProperty("Fehlertext", fehlertext_);
  werte_ = rowList(satz.werte);
  setProperty("EnumerationWerte", werte_);
  // The vector keeps the record's order, which comparison needs; the set serves the membership
  // test in validate.
  wertMenge_.insert(werte_.begin(), werte_.end());
  if (satz.anzeigeTexte != nullptr) {
    anzeigeTexte_ = rowList(satz.anzeigeTexte);
    setProperty("EnumerationOberflaechenwerte", anzeigeTexte_);
    // Values and display texts pair up by position. If the lists differ in length, the surplus
    // entries stay without a partner and conversion leaves them as they are.
    const std::size_t paare = std::min(werte_.size(), anzeigeTexte_.size());
    for (std::size_t i = 0; i < paare; ++i) {
      // For a repeated entry the last pair wins here, unlike in the table constructor, where the
      // first one does.
      wertZuAnzeige_[werte_[i]] = anzeigeTexte_[i];
      anzeigeZuWert_[anzeigeTexte_[i]] = werte_[i];
    }
  }
  kategorieNamen_ = rowList(satz.kategorieNamen);
  const std::vector<std::string> kategorieTexte =
      rowList(satz.kategorieWerte);
  if (!kategorieNamen_.empty()) {
    for (std::size_t i = 0; i < werte_.size(); ++i) {
      for (std::size_t j = 0; j < kategorieNamen_.size(); ++j) {
        // The category texts form one flat list, value by value. With 2 categories, the second
        // text of the fourth value is at 3 * 2 + 1 = 7.
        const std::size_t pos = i * kategorieNamen_.size() + j;
        if (pos >= kategorieTexte.size()) break;
        kategorieWerte_[werte_[i]][kategorieNamen_[j]] = kategorieTexte[pos];
      }
    }
  }
  setProperty("EnumerationCategoryValues", kategorieWerte_);
  const std::string sValue = rowText(satz.SValue);
  if (!sValue.empty()) setProperty("SValue", sValue);
}

FormatDefinitionString::FormatDefinitionString(
    const FormatSatzOffeneEnumeration& satz)
    : FormatDefinitionString(kOffeneEnumeration, -1, satz.maxLaenge, nullptr) {
  // `wertMenge_` stays empty for this kind, so the proposals never restrict the input; just the
  // maximum length and line breaks are checked.
  reportedMax_ = satz.maxLaenge;
  werte_ = rowList(satz.werte);
  setProperty("EnumerationWerte", werte_);
}

FormatDefinitionString::FormatDefinitionString(
    const FormatSatzTabellenEnumeration& satz, const ITableCache& cache)
    : FormatDefinitionString(kEnumeration, 1, -1, nullptr) {
  fehlertext_ = rowText(satz.Fehlertext);
  setProperty("Fehlertext", fehlertext_);
  const std::string name = rowText(satz.tabelle);
  tabelle_ = cache.getTable(name);
  if (tabelle_ == nullptr) {
    throw std::runtime_error("Die Tabelle " + name +
                             " ist nicht im Tabellen-Cache");
  }
  wertSpalte_ = rowText(satz.wertSpalte);
  wertTexte_ = &columnOf(*tabelle_, wertSpalte_);
  for (std::size_t zeile = 0; zeile < wertTexte_->size(); ++zeile) {
    const std::string& wert = (*wertTexte_)[zeile];
    // The emplace succeeds for the first occurrence of a value only. A column A, B, A gives the
    // values A, B with first rows 0 and 1.
    if (firstLine_.emplace(wert, zeile).second) werte_.push_back(wert);
  }
  setProperty("EnumerationWerte", werte_);
  wertMenge_.insert(werte_.begin(), werte_.end());
  // The display column is optional, so it is looked up directly instead of through the helper that
  // throws.
  if (const std::vector<std::string>* anzeige =
          tabelle_->column(wertSpalte_ + "_Display")) {
    for (std::size_t zeile = 0; zeile < anzeige->size(); ++zeile) {
      // emplace keeps the first pair, so a repeated value shows the display text of the same row
      // that `firstLine_` records.
      wertZuAnzeige_.emplace((*wertTexte_)[zeile], (*anzeige)[zeile]);
      anzeigeZuWert_.emplace((*anzeige)[zeile], (*wertTexte_)[zeile]);
    }
    for (const std::string& wert : werte_) {
      anzeigeTexte_.push_back(wertZuAnzeige_[wert]);
    }
    setProperty("EnumerationOberflaechenwerte", anzeigeTexte_);
  }
  kategorieNamen_ = rowList(satz.kategorieSpalten);
  std::vector<const std::vector<std::string>*> kategorien;
  for (const std::string& spalte : kategorieNamen_) {
    kategorien.push_back(&columnOf(*tabelle_, spalte));
  }
  for (std::size_t zeile = 0; zeile < tabelle_->rowCount(); ++zeile) {
    std::vector<std::string> entry;
    for (const std::vector<std::string>* spalte : kategorien) {
      entry.push_back((*spalte)[zeile]);
    }
    // Rows with equal category texts gather under one key. Without category columns the key is the
    // empty tuple, which then holds all rows.
    rowsByCategory_[std::move(entry)].push_back(zeile);
  }
  setProperty("EnumerationCategoryValues", kategorieWerte_);
}

bool FormatDefinitionString::istOffen() const {
  return art_ == kOffeneEnumeration;
}

int32_t FormatDefinitionString::validate(const FeldPruefKontext& kontext,
                                         const IMetaDataValidierung*) const {
  const std::string& wert = kontext.getWert();
  // The first failing check ends the validation, so at most one error is reported. A pattern takes
  // the place of the value list; line breaks and lengths are checked after either.
  if (!muster_.text().empty()) {
    if (!muster_.passt(wert)) {
      return meldeFormatFehler(
          "stringFalschesMuster",
          ersetzeFeldPlatzhalter(getFehlertext(), kontext), kontext);
    }
  } else if (!wertMenge_.empty() && !istOffen()) {
    const DarstellungsKontext& darstellung = formatKontext(kontext);
    bool bekannt;
    // With conversion switched on, the value arrives in display form and must be looked up among
    // the display texts; the transfer value would be rejected unless both are the same.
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
  const int32_t laenge = valueLength(wert);
  // A limit of 0 or below switches its check off, for the minimum as well as the maximum.
  if (minChecked_ > 0 && laenge < minChecked_) {
    return meldeFormatFehler("stringZuKurz", 46, kontext,
                             {{"<minLength>", std::to_string(minChecked_)}});
  }
  if (maxChecked_ >= 1 && laenge > maxChecked_) {
    return meldeFormatFehler("stringZuLang", 47, kontext,
                             {{"<maxLength>", std::to_string(maxChecked_)}});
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
  // An unknown text is returned unchanged, so validate still sees what was entered.
  return gefunden == karte.end() ? wert : gefunden->second;
}

int32_t FormatDefinitionString::positionOf(const std::string& wert) const {
  const auto it = std::find(werte_.begin(), werte_.end(), wert);
  // An unknown value gets the position one past the end. It therefore orders after all listed
  // values, and two unknown ones are equal.
  return static_cast<int32_t>(it - werte_.begin());
}

int32_t FormatDefinitionString::vergleiche(const std::string& a,
                                           const std::string& b) const {
  if (art_ == kEnumeration && !werte_.empty()) {
    const int32_t difference = positionOf(a) - positionOf(b);
    // Reduces the distance to its sign: positions 0 and 2 give -2 and thus -1.
    return (difference > 0) - (difference < 0);
  }
  return equalsIgnoringCase(a, b);
}

std::string FormatDefinitionString::getFehlertext() const {
  return fehlertext_.empty() ? getFormalFehlertext(86) : fehlertext_;
}

std::string FormatDefinitionString::getSpaltenwert(
    const std::string& wert, const std::string& spalte) const {
  if (tabelle_ != nullptr) {
    const auto zeile = firstLine_.find(wert);
    const std::vector<std::string>* texte =
        tabelle_->column(wertSpalte_ + "." + spalte);
    // A missing value and a missing column both give "", so a caller cannot tell them from an
    // empty cell.
    if (zeile == firstLine_.end() || texte == nullptr) return "";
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
  // The tuple must match in number and order of its texts. The rows found may repeat a value,
  // which the returned set merges and sorts.
  const auto gruppe = rowsByCategory_.find(kategorien);
  if (gruppe == rowsByCategory_.end()) return werte;
  for (const std::size_t zeile : gruppe->second) {
    werte.insert((*wertTexte_)[zeile]);
  }
  return werte;
}

}  // namespace velkarrules_46_0
