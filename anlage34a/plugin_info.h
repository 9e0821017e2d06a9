#ifndef KAVO_ANLAGE34A_PLUGIN_INFO_H_
#define KAVO_ANLAGE34A_PLUGIN_INFO_H_

#include "platform/api/registration.h"
#include "rules/runtime/vq_validator.h"

namespace kavo::anlage34a {

// The process-wide validator of the form, created on the first call
// (thread-safe) and destroyed at process exit. Never null.
velkarrules_46_0::IVQValidator* getValidator();

// A new plug-in information map from the static facts of `validator`:
// "Label-Information" (fact "Version"), "Branch-Information" ("BranchUrsprung")
// and "Datenart", each only when the fact is a non-empty text; when
// "VZbasiert" is true, "Veranlagungszeitraum" from "VZ", when it is false,
// "Version" from "AppVersion", when it is no boolean, neither; and always
// ("VYT Runtime-Version", "46_0"). A fact query that throws is not caught.
plugin2::PluginInfoMap buildPluginInfo(velkarrules_46_0::IVQValidator& validator);

}  // namespace kavo::anlage34a

#endif  // KAVO_ANLAGE34A_PLUGIN_INFO_H_
