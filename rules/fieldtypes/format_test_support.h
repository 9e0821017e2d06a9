#ifndef VELKAR_RULES_FIELDTYPES_FORMAT_TEST_SUPPORT_H_
#define VELKAR_RULES_FIELDTYPES_FORMAT_TEST_SUPPORT_H_

// Fakes of the runtime's result, data and identifier interfaces for the
// tests of the formal checks, and a check of one value that records what a
// format reported.

#include <memory>
#include <string>
#include <vector>

#include "rules/fieldtypes/darstellungs_kontext.h"
#include "rules/fieldtypes/feld_pruef_kontext.h"
#include "rules/fieldtypes/format_definition.h"
#include "rules/runtime/daten.h"
#include "rules/runtime/ergebnis.h"
#include "rules/runtime/identifier.h"
#include "rules/runtime/logger.h"

namespace velkarrules_46_0::testing {

class TestIdentifier : public IIdentifier {
 public:
  explicit TestIdentifier(std::string name) : name_(std::move(name)) {}
  const std::string& getName() const override { return name_; }
  const std::vector<int32_t>& getIndices() const override { return indices_; }
  int32_t getUsb() const override { return -2; }
  std::unique_ptr<IIdentifier> clone() const override {
    return std::make_unique<TestIdentifier>(*this);
  }

 private:
  std::string name_;
  std::vector<int32_t> indices_{1, 1};
};

// Writes the path of an instance as "/" + its name.
class TestDaten : public IDaten {
 public:
  std::string getWert(const IIdentifier&) const override { return ""; }
  std::string getPfad(const IIdentifier& id) const override {
    return "/" + id.getName();
  }
  std::unique_ptr<IDatenIterator> createIterator() const override {
    return nullptr;
  }
};

struct Meldung {
  std::string regel;
  std::string fehlerId;
  std::string feld;
  std::string text;
  int32_t kategorie;
  std::size_t referenziert;
};

class TestErgebnis : public IErgebnis {
 public:
  void addInfo(const std::string&, const std::string&, const IIdentifier&,
               const std::string&, int32_t, const IdentifierSet&,
               const IdentifierSet&, const IdentifierSet&) override {}
  void addHinweis(const std::string&, const std::string&, const IIdentifier&,
                  const std::string&, int32_t, const IdentifierSet&,
                  const IdentifierSet&, const IdentifierSet&) override {}
  void addFehler(const std::string& regel, const std::string& fehlerId,
                 const IIdentifier& feld, const std::string& text,
                 int32_t kategorie, const IdentifierSet& ids1,
                 const IdentifierSet&, const IdentifierSet&) override {
    meldungen.push_back(
        {regel, fehlerId, feld.getName(), text, kategorie, ids1.size()});
  }
  int32_t getAnzahl(int32_t) const override {
    return static_cast<int32_t>(meldungen.size());
  }

  std::vector<Meldung> meldungen;
};

// Records every line; each level is on unless switched off.
class TestLogger : public ILogger {
 public:
  void debug(const std::string& text) override { zeilen.push_back("D " + text); }
  void info(const std::string& text) override { zeilen.push_back("I " + text); }
  void trace(const std::string& text) override { zeilen.push_back("T " + text); }
  void warn(const std::string& text) override { zeilen.push_back("W " + text); }
  void error(const std::string& text) override { zeilen.push_back("E " + text); }
  void fatal(const std::string& text) override { zeilen.push_back("F " + text); }
  bool isDebugEnabled() const override { return an; }
  bool isInfoEnabled() const override { return an; }
  bool isTraceEnabled() const override { return an; }
  bool isWarnEnabled() const override { return an; }
  bool isErrorEnabled() const override { return an; }
  bool isFatalEnabled() const override { return an; }

  bool an = true;
  std::vector<std::string> zeilen;
};

// What one check of a value gave.
struct Pruefung {
  int32_t ergebnis;
  std::string key;   // "" when nothing was reported
  std::string text;
};

// Checks `wert` against `format` for field "F" (path "/F") with the given
// display context, the way the check command does.
inline Pruefung pruefe(const IFormatDefinition& format, const std::string& wert,
                       const DarstellungsKontext& darstellung) {
  static const TestIdentifier identifier("F");
  TestDaten daten;
  TestErgebnis ergebnis;
  const FeldPruefKontext kontext(wert, &identifier, &ergebnis, false,
                                 &darstellung, nullptr, nullptr, &daten);
  Pruefung pruefung{format.validate(kontext, nullptr), "", ""};
  if (!ergebnis.meldungen.empty()) {
    pruefung.key = ergebnis.meldungen.front().fehlerId;
    pruefung.text = ergebnis.meldungen.front().text;
  }
  return pruefung;
}

// A display context with transfer separator ',', year 2018 and `information`.
inline DarstellungsKontext kontextMit(
    const DarstellungsInformation& information = DarstellungsInformation()) {
  return DarstellungsKontext(',', information, 2018);
}

}  // namespace velkarrules_46_0::testing

#endif  // VELKAR_RULES_FIELDTYPES_FORMAT_TEST_SUPPORT_H_
