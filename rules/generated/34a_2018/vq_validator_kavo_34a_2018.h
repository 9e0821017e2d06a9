#ifndef KAVO_RULES_GENERATED_34A_2018_VQ_VALIDATOR_KAVO_34A_2018_H_
#define KAVO_RULES_GENERATED_34A_2018_VQ_VALIDATOR_KAVO_34A_2018_H_

#include <boost/any.hpp>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "rules/generated/34a_2018/meta_kavo_34a_2018.h"
#include "rules/generated/34a_2018/r_kavo_34a_2018.h"
#include "rules/runtime/vq_validator.h"

namespace kavo_34a_2018 {

// The validator of the data type "34a" for the tax year 2018. The plug-in
// keeps one instance per process. getWert answers the fixed facts of the data
// type without building anything; the first checkAll, check or getMeta
// fetches the form's meta model and builds the rule object, once per
// validator (thread-safe; a build that throws is tried again by the next
// call). Runs keep no state in the validator, so any number of them may run
// at once. An exception of a run is logged at error level and passed on.
class VQValidator_kavo_34a_2018 : public velkarrules_46_0::IVQValidator {
 public:
  // Where the meta model comes from; by default the process-wide model of
  // the form. The source must answer a Meta_kavo_34a_2018.
  using MetaSource = std::function<velkarrules_46_0::IMetaDatenartVZApp*()>;

  VQValidator_kavo_34a_2018();
  explicit VQValidator_kavo_34a_2018(MetaSource source);
  VQValidator_kavo_34a_2018(const VQValidator_kavo_34a_2018&) = delete;
  VQValidator_kavo_34a_2018& operator=(const VQValidator_kavo_34a_2018&) =
      delete;
  ~VQValidator_kavo_34a_2018() override;

  // The formal pass and the rules the mode selects; with debug logging on,
  // the call is also written to the logger as one test case.
  void checkAll(
      velkarrules_46_0::IDaten* daten,
      const std::map<std::string, velkarrules_46_0::IApplikationsBed*>&
          bedingungen,
      velkarrules_46_0::IErgebnis* ergebnis,
      const velkarrules_46_0::ValidierungsModus& modus,
      velkarrules_46_0::ILogger* logger) override;

  // The same for the relevant field instances only.
  void check(velkarrules_46_0::IDaten* daten,
             const velkarrules_46_0::IdentifierSet& relevant,
             const std::map<std::string, velkarrules_46_0::IApplikationsBed*>&
                 bedingungen,
             velkarrules_46_0::IErgebnis* ergebnis,
             const velkarrules_46_0::ValidierungsModus& modus,
             velkarrules_46_0::ILogger* logger) override;

  velkarrules_46_0::IMetaDatenartVZApp* getMeta() override;

  // Keys and the types they answer: "Datenart", "LangName", "Version",
  // "Anwendung", "BranchUrsprung", "VQVersion", "VQServletname",
  // "VQHostname", "VZ" (std::string); "AppVersion" (empty: the form has
  // none); "Dezimaltrenner" (char); "MaxAnzahlUSB" (long); "VZbasiert",
  // "A12DV", "MitOberflaeche", "Teilgenerierung", "Jahressteuer" (bool).
  // Any other key throws std::runtime_error "Der Schlüssel wird nicht
  // unterstützt!".
  boost::any getWert(const std::string& key) override;

 private:
  void initialisiere();

  MetaSource source_;
  std::once_flag einmal_;
  Meta_kavo_34a_2018* meta_ = nullptr;
  velkarrules_46_0::IMetaDataValidierung* facade_ = nullptr;
  std::unique_ptr<R_kavo_34a_2018> rules_;
};

}  // namespace kavo_34a_2018

#endif  // KAVO_RULES_GENERATED_34A_2018_VQ_VALIDATOR_KAVO_34A_2018_H_
