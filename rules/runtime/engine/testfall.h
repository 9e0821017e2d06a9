#ifndef KAVO_RULES_RUNTIME_ENGINE_TESTFALL_H_
#define KAVO_RULES_RUNTIME_ENGINE_TESTFALL_H_

// The test-case trace: with debug logging on, one validation call is
// written to the caller's logger as one `Testfall` XML element holding the
// call's inputs and its messages, so that the run can be replayed.

#include <map>
#include <string>

#include "rules/runtime/identifier.h"

namespace velkarrules_46_0 {

class ErgebnisWrapper;
class IApplikationsBed;
class IDaten;
class ILogger;
class IMetaDataValidierung;
class ValidierungsModus;

using ApplikationsBedingungen = std::map<std::string, IApplikationsBed*>;

// The key of a field instance in the trace: "/[usb]" followed by the name's
// path segments, each with its index ("/[]/A[1]/B[1]/C[1]"; with two
// indices for a longer path the middle segments carry empty brackets).
std::string fieldKey(const IIdentifier& id);

// Writes the trace of one call at debug level when the logger's debug
// output is on; does nothing otherwise. Never throws: a failure while the
// text is built is logged in its place.
void schreibeTestfall(const IDaten* daten, const IdentifierSet& relevant,
                      const ApplikationsBedingungen& bedingungen,
                      const ErgebnisWrapper& ergebnis,
                      const ValidierungsModus& modus, ILogger* logger,
                      bool gesamtPruefung, const IMetaDataValidierung& meta);

// The inputs of one validator call (none owned; all must outlive the
// record). Writes the test case when it is destroyed (unless schreibe has
// written it), after a normal run as after an exception, and then discards
// the wrapper's entries.
class TestfallProtokoll {
 public:
  TestfallProtokoll(const IDaten* daten, ErgebnisWrapper* ergebnis,
                    const IdentifierSet& relevant,
                    const ApplikationsBedingungen& bedingungen,
                    const ValidierungsModus& modus, ILogger* logger,
                    const IMetaDataValidierung* meta, bool gesamtPruefung)
      : daten_(daten),
        ergebnis_(ergebnis),
        relevant_(relevant),
        bedingungen_(bedingungen),
        modus_(modus),
        logger_(logger),
        meta_(meta),
        gesamtPruefung_(gesamtPruefung) {}
  TestfallProtokoll(const TestfallProtokoll&) = delete;
  TestfallProtokoll& operator=(const TestfallProtokoll&) = delete;
  ~TestfallProtokoll() { schreibe(); }

  // Writes the test case once; lets no exception pass.
  void schreibe() noexcept;

 private:
  const IDaten* daten_;
  ErgebnisWrapper* ergebnis_;
  const IdentifierSet& relevant_;
  const ApplikationsBedingungen& bedingungen_;
  const ValidierungsModus& modus_;
  ILogger* logger_;
  const IMetaDataValidierung* meta_;
  bool gesamtPruefung_;
  bool geschrieben_ = false;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_ENGINE_TESTFALL_H_
