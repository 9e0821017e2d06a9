#include "anlage34a/plugin_info.h"

#include <boost/any.hpp>
#include <string>

#include "rules/generated/34a_2018/vq_validator_kavo_34a_2018.h"

namespace kavo::anlage34a {

namespace {

// Inserts (key, fact) without replacing, when the fact is a non-empty text.
void addText(plugin2::PluginInfoMap& info, const char* key,
             const boost::any& fact) {
  const std::string* text = boost::any_cast<std::string>(&fact);
  if (text != nullptr && !text->empty()) info.emplace(key, *text);
}

}  // namespace

velkarrules_46_0::IVQValidator* getValidator() {
  static kavo_34a_2018::VQValidator_kavo_34a_2018 validator;
  return &validator;
}

plugin2::PluginInfoMap buildPluginInfo(
    velkarrules_46_0::IVQValidator& validator) {
  plugin2::PluginInfoMap info;
  addText(info, "Label-Information", validator.getStaticInfo("Version"));
  addText(info, "Branch-Information", validator.getStaticInfo("BranchUrsprung"));
  addText(info, "Datenart", validator.getStaticInfo("Datenart"));
  const boost::any yearBased = validator.getStaticInfo("VZbasiert");
  if (const bool* flag = boost::any_cast<bool>(&yearBased)) {
    if (*flag) {
      addText(info, "Veranlagungszeitraum", validator.getStaticInfo("VZ"));
    } else {
      addText(info, "Version", validator.getStaticInfo("AppVersion"));
    }
  }
  info.emplace("VYT Runtime-Version", "46_0");
  return info;
}

}  // namespace kavo::anlage34a
