#ifndef KAVO_RULES_GENERATED_34A_2018_META_KAVO_34A_2018_H_
#define KAVO_RULES_GENERATED_34A_2018_META_KAVO_34A_2018_H_

#include <string>

#include "rules/runtime/meta/meta_data_validierung_intern.h"
#include "rules/runtime/meta/meta_datenart_vz_app.h"

namespace kavo_34a_2018 {

// The meta model of the form "34a" 2018: the form's tables, its additive
// mandatory-field rows, its legal characters and the runtime's standard
// sorter in a MetaDatenartVZApp.
// One instance per process (instanz); queries are forwarded to the embedded
// model.
class Meta_kavo_34a_2018 : public velkarrules_46_0::IMetaDatenartVZApp {
 public:
  // Builds the model; a table fault raises the model's error.
  Meta_kavo_34a_2018();
  Meta_kavo_34a_2018(const Meta_kavo_34a_2018&) = delete;
  Meta_kavo_34a_2018& operator=(const Meta_kavo_34a_2018&) = delete;
  ~Meta_kavo_34a_2018() override = default;

  // The process-wide model, built on the first call (thread-safe) and
  // destroyed at process exit. A build that throws leaves nothing behind;
  // the next call builds again.
  static Meta_kavo_34a_2018* instanz();

  const velkarrules_46_0::MetaSchluessel& getSchluessel() const override {
    return app_.getSchluessel();
  }
  const velkarrules_46_0::MetaEigenschaften& getProperties() const override {
    return app_.getProperties();
  }
  const std::string& getName() const override { return app_.getName(); }
  const boost::any& getWert(const std::string& key) const override {
    return app_.getWert(key);
  }
  boost::any getWertParams(
      const std::string& key,
      const velkarrules_46_0::MetaParameter& parameter) const override {
    return app_.getWertParams(key, parameter);
  }
  bool isGenerated() const override { return true; }

  const velkarrules_46_0::MetaDatenartVZApp& getApp() const { return app_; }
  const velkarrules_46_0::IMetaDataValidierung& getMetaDataValidierung() const {
    return app_.getMetaDataValidierung();
  }

 private:
  velkarrules_46_0::MetaDatenartVZApp app_;
};

}  // namespace kavo_34a_2018

#endif  // KAVO_RULES_GENERATED_34A_2018_META_KAVO_34A_2018_H_
