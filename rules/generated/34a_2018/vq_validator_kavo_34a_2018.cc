/*
 * Validates data against one form's rules and answers fixed facts about the form by key. The
 * checking calls first pass through initialisiere, which obtains the meta model and builds the
 * rule object behind a once flag; afterwards they read those shared members and create a
 * ValidationCommand of their own for the run. With debug logging on, the caller's result object is
 * wrapped and a TestfallProtokoll spans the run. getMeta needs the same initialisation, while
 * getWert answers from constants.
 */
#include "rules/generated/34a_2018/vq_validator_kavo_34a_2018.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "rules/runtime/engine/ergebnis_wrapper.h"
#include "rules/runtime/engine/testfall.h"
#include "rules/runtime/engine/validation_command.h"
#include "rules/runtime/logger.h"

namespace kavo_34a_2018 {

using velkarrules_46_0::ErgebnisWrapper;
using velkarrules_46_0::IApplikationsBed;
using velkarrules_46_0::IDaten;
using velkarrules_46_0::IdentifierSet;
using velkarrules_46_0::IErgebnis;
using velkarrules_46_0::ILogger;
using velkarrules_46_0::TestfallProtokoll;
using velkarrules_46_0::ValidationCommand;
using velkarrules_46_0::ValidierungsModus;

namespace {

// Facts of the form's generated header.
const char kDatenart[] = "34a";
const char kLangName[] = "34a";
const char kVersion[] = "3.5";
const char kAnwendung[] = "kavo";
const char kBranchUrsprung[] = "";
const char kVQVersion[] = "46.0.1";
const char kDezimaltrenner = ',';
const bool kVZbasiert = true;
// boost::any_cast does not convert between number types, so with int here a caller's
// any_cast<long> would throw.
const long kMaxAnzahlUSB = 100;  // callers read it as long
const char kVQServletname[] = "generator";
const char kVQHostname[] = "kavogen";
const bool kA12DV = false;
const bool kMitOberflaeche = true;
const bool kTeilgenerierung = false;
const bool kJahressteuer = true;
const char kVZ[] = "2018";

// Runs `run`; an exception is logged with the operation's name and passed
// on.
template <typename Lauf>
void withErrorLog(const char* operation, ILogger* logger, Lauf run) {
  const bool logging = logger != nullptr;
  try {
    run();
  } catch (const std::exception& e) {
    if (logging && logger->isErrorEnabled()) {
      logger->error(std::string("Unerwarteter Fehler in "
                                "Validator_kavo_34a_2018::") +
                    operation + "(): " + e.what());
    }
    // The bare throw passes on the original object with its derived type, so a caller can still
    // catch ValidatorException; throwing `e` would slice it to std::exception.
    throw;
  } catch (...) {
    if (logging && logger->isErrorEnabled()) {
      logger->error(std::string("Unbekannte exception in "
                                "Validator_kavo_34a_2018::") +
                    operation + "().");
    }
    throw;
  }
}

// A null logger counts as debug off and leads to the direct path without a test case.
bool withTestCase(const ILogger* logger) {
  return logger != nullptr && logger->isDebugEnabled();
}

}  // namespace

// The lambda is stored, not called, so constructing a validator does not fetch the model yet.
VQValidator_kavo_34a_2018::VQValidator_kavo_34a_2018()
    : source_([] { return Meta_kavo_34a_2018::instanz(); }) {}

VQValidator_kavo_34a_2018::VQValidator_kavo_34a_2018(MetaSource source)
    : source_(std::move(source)) {}

VQValidator_kavo_34a_2018::~VQValidator_kavo_34a_2018() = default;

void VQValidator_kavo_34a_2018::initialisiere() {
  std::call_once(einmal_, [this] {
    // The cast yields null for a null pointer as well as for a model of another type, so one test
    // covers both.
    auto* meta = dynamic_cast<Meta_kavo_34a_2018*>(source_());
    if (meta == nullptr) {
      throw std::logic_error(
          "Validator_kavo_34a_2018: kein Metamodell des Formulars 34a");
    }
    // Held in a local until the members are set: if this constructor throws, the members stay
    // null, and call_once leaves the flag open for the next call.
    auto regeln = std::make_unique<R_kavo_34a_2018>(meta);
    meta_ = meta;
    // The validation command only reads the facade, which the model keeps
    // constant once built.
    facade_ = const_cast<velkarrules_46_0::IMetaDataValidierung*>(
        &meta->getMetaDataValidierung());
    rules_ = std::move(regeln);
  });
}

void VQValidator_kavo_34a_2018::checkAll(
    IDaten* daten, const std::map<std::string, IApplikationsBed*>& bedingungen,
    IErgebnis* ergebnis, const ValidierungsModus& modus, ILogger* logger) {
  // Stands outside withErrorLog, so a failure to build reaches the caller without a log line from
  // here.
  initialisiere();
  const auto pruefe = [&](IErgebnis* target) {
    withErrorLog("checkAll", logger, [&] {
      ValidationCommand command(rules_.get(), modus, facade_, logger);
      command.checkAll(daten, bedingungen, target);
    });
  };
  if (!withTestCase(logger)) {
    pruefe(ergebnis);
    return;
  }
  ErgebnisWrapper wrapper(ergebnis);
  const IdentifierSet keine;
  // Locals are destroyed in reverse order, also when pruefe throws: `record` goes first, while
  // `wrapper` and `keine`, which it was given, still exist.
  const TestfallProtokoll record(daten, &wrapper, keine, bedingungen, modus,
                                    logger, facade_, true);
  pruefe(&wrapper);
}

void VQValidator_kavo_34a_2018::check(
    IDaten* daten, const IdentifierSet& relevant,
    const std::map<std::string, IApplikationsBed*>& bedingungen,
    IErgebnis* ergebnis, const ValidierungsModus& modus, ILogger* logger) {
  initialisiere();
  const auto pruefe = [&](IErgebnis* target) {
    withErrorLog("check", logger, [&] {
      ValidationCommand command(rules_.get(), modus, facade_, logger);
      command.check(daten, relevant, bedingungen, target);
    });
  };
  if (!withTestCase(logger)) {
    pruefe(ergebnis);
    return;
  }
  ErgebnisWrapper wrapper(ergebnis);
  const TestfallProtokoll record(daten, &wrapper, relevant, bedingungen,
                                    modus, logger, facade_, false);
  pruefe(&wrapper);
}

// The pointer stays owned by whoever supplies the model; the validator does not delete it.
velkarrules_46_0::IMetaDatenartVZApp* VQValidator_kavo_34a_2018::getMeta() {
  initialisiere();
  return meta_;
}

boost::any VQValidator_kavo_34a_2018::getWert(const std::string& key) {
  if (key == "Datenart") return std::string(kDatenart);
  if (key == "LangName") return std::string(kLangName);
  if (key == "AppVersion") return boost::any();  // the form has none
  if (key == "Version") return std::string(kVersion);
  if (key == "Anwendung") return std::string(kAnwendung);
  if (key == "BranchUrsprung") return std::string(kBranchUrsprung);
  if (key == "VQVersion") return std::string(kVQVersion);
  if (key == "Dezimaltrenner") return kDezimaltrenner;
  if (key == "VZbasiert") return kVZbasiert;
  if (key == "MaxAnzahlUSB") return kMaxAnzahlUSB;
  if (key == "VQServletname") return std::string(kVQServletname);
  if (key == "VQHostname") return std::string(kVQHostname);
  if (key == "A12DV") return kA12DV;
  if (key == "MitOberflaeche") return kMitOberflaeche;
  if (key == "Teilgenerierung") return kTeilgenerierung;
  if (key == "Jahressteuer") return kJahressteuer;
  if (key == "VZ") return std::string(kVZ);
  // Keys are compared exactly, so "datenart" or "VZ " ends up here.
  throw std::runtime_error("Der Schlüssel wird nicht unterstützt!");
}

}  // namespace kavo_34a_2018
