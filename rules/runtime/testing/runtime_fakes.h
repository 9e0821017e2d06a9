#ifndef KAVO_RULES_RUNTIME_TESTING_RUNTIME_FAKES_H_
#define KAVO_RULES_RUNTIME_TESTING_RUNTIME_FAKES_H_

// Fakes of the runtime's identifier, data, result and logger interfaces for
// the tests of the rule layers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/runtime/daten.h"
#include "rules/runtime/ergebnis.h"
#include "rules/runtime/identifier.h"
#include "rules/runtime/logger.h"

namespace velkarrules_46_0::testing {

// An instance of field `name` with indices {1, 1} and no Untersachbereich.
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

// Data without values that writes the path of an instance as "/" + its
// name and keeps the interface's addWert.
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

// One error recorded by TestErgebnis.
struct Meldung {
  std::string regel;
  std::string fehlerId;
  std::string feld;
  std::string text;
  int32_t kategorie;
  std::size_t referenziert;  // size of the first reference set
};

// Records the errors; hints and information are dropped. getAnzahl counts
// all errors whatever the kategorie.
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

// Records every line as (level, text), the level as "debug", "info",
// "trace", "warn", "error" or "fatal". Each level answers its switch in
// `enabled` (in that order; all on unless the test turns them off).
class RecordingLogger : public ILogger {
 public:
  enum Level { kDebug, kInfo, kTrace, kWarn, kError, kFatal };

  explicit RecordingLogger(bool allEnabled = true) { enableAll(allEnabled); }

  void enableAll(bool on) { enabled.fill(on); }

  void debug(const std::string& t) override { lines.emplace_back("debug", t); }
  void info(const std::string& t) override { lines.emplace_back("info", t); }
  void trace(const std::string& t) override { lines.emplace_back("trace", t); }
  void warn(const std::string& t) override { lines.emplace_back("warn", t); }
  void error(const std::string& t) override { lines.emplace_back("error", t); }
  void fatal(const std::string& t) override { lines.emplace_back("fatal", t); }
  bool isDebugEnabled() const override { return enabled[kDebug]; }
  bool isInfoEnabled() const override { return enabled[kInfo]; }
  bool isTraceEnabled() const override { return enabled[kTrace]; }
  bool isWarnEnabled() const override { return enabled[kWarn]; }
  bool isErrorEnabled() const override { return enabled[kError]; }
  bool isFatalEnabled() const override { return enabled[kFatal]; }

  std::array<bool, 6> enabled;
  std::vector<std::pair<std::string, std::string>> lines;
};

}  // namespace velkarrules_46_0::testing

#endif  // KAVO_RULES_RUNTIME_TESTING_RUNTIME_FAKES_H_
