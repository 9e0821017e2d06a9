#ifndef KAVO_PLATFORM_PRINT_HOST_CONDITIONS_H_
#define KAVO_PLATFORM_PRINT_HOST_CONDITIONS_H_

#include "platform/api/object_factory.h"

namespace kavo::host::print {

// Registers the engine's own conditions:
// "Bedingung_istWahr" always holds;
// "Bedingung_variablenWert" (`varname`, `varstringwert`, `negiert`="ja"):
//   the printed text of the variable equals the value (or not);
// "Bedingung_istGesetzt" (`varname`): the variable is defined;
// "Bedingung_einmaligWahr" (`sperrVariable`): holds the first time only in
//   a print; the global lock variable remembers it;
// "Bedingung_arithmetisch" (`wert1`, `operation`, `wert2`): compares two
//   integers after expanding "${name}" references; operations "groesser",
//   "kleiner", "gleich", "ungleich", "groesserGleich", "kleinerGleich";
//   false when a side is no integer.
// They work on the engine's own print state only.
void registerHostConditions(print2::ObjectFactory& factory);

}  // namespace kavo::host::print

#endif  // KAVO_PLATFORM_PRINT_HOST_CONDITIONS_H_
