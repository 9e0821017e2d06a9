#ifndef KAVO_RULES_GENERATED_34A_2018_VQ_VALIDATOR_KAVO_34A_2018_H_
#define KAVO_RULES_GENERATED_34A_2018_VQ_VALIDATOR_KAVO_34A_2018_H_

#include <boost/any.hpp>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "rules/runtime/vq_validator.h"

namespace kavo_34a_2018 {

// The validator of the data type "34a" for the tax year 2018. The plug-in
// keeps one instance per process. getWert answers the fixed facts of the data
// type without building anything; getMeta fetches the form's meta model once
// per validator (thread-safe; a fetch that throws is tried again by the next
// call). Validation runs are not available in this build: checkAll and check
// throw std::runtime_error and report nothing.
class VQValidator_kavo_34a_2018 : public velkarrules_46_0::IVQValidator {
 public:
  // Where the meta model comes from; by default the process-wide model of
  // the form.
  using MetaQuelle = std::function<velkarrules_46_0::IMetaDatenartVZApp*()>;

  VQValidator_kavo_34a_2018();
  explicit VQValidator_kavo_34a_2018(MetaQuelle quelle);
  VQValidator_kavo_34a_2018(const VQValidator_kavo_34a_2018&) = delete;
  VQValidator_kavo_34a_2018& operator=(const VQValidator_kavo_34a_2018&) =
      delete;
  ~VQValidator_kavo_34a_2018() override = default;

  void checkAll(velkarrules_46_0::IDaten* daten,
                const std::map<std::string, velkarrules_46_0::IApplikationsBed*>&
                    bedingungen,
                velkarrules_46_0::IErgebnis* ergebnis,
                const velkarrules_46_0::ValidierungsModus& modus,
                velkarrules_46_0::ILogger* logger) override;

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
  // none); "Dezimaltrenner" (char); "MaxAnzahlUSB" (int32_t); "VZbasiert",
  // "A12DV", "MitOberflaeche", "Teilgenerierung", "Jahressteuer" (bool).
  // Any other key throws std::runtime_error "Der Schlüssel wird nicht
  // unterstützt!".
  boost::any getWert(const std::string& key) override;

 private:
  MetaQuelle quelle_;
  std::once_flag einmal_;
  velkarrules_46_0::IMetaDatenartVZApp* meta_ = nullptr;
};

}  // namespace kavo_34a_2018

#endif  // KAVO_RULES_GENERATED_34A_2018_VQ_VALIDATOR_KAVO_34A_2018_H_
