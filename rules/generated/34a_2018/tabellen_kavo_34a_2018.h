#ifndef KAVO_RULES_GENERATED_34A_2018_TABELLEN_KAVO_34A_2018_H_
#define KAVO_RULES_GENERATED_34A_2018_TABELLEN_KAVO_34A_2018_H_

// The constant tables of the form "34a" 2018.

#include "rules/runtime/meta/additiv_pflichtfeld.h"
#include "rules/runtime/meta/meta_tables.h"
#include "rules/runtime/meta_data_validierung.h"

namespace kavo_34a_2018 {

extern const velkarrules_46_0::DatenartBeschreibung kHeader;
// Null-terminated lists of tables.
extern const velkarrules_46_0::FeldBeschreibung* const kFieldTables[];
extern const velkarrules_46_0::RegelBeschreibung* const kRuleTables[];
extern const velkarrules_46_0::ContainerBeschreibung kContainerTabelle[];

// A new list of the form's additive mandatory-field rows over `meta`.
velkarrules_46_0::AdditivPflichtfelder erzeugeAdditivPflichtfelder(
    const velkarrules_46_0::IMetaDataValidierung* meta);

// The code points allowed in the form's field values.
velkarrules_46_0::ErlaubteZeichen erlaubteZeichen();

}  // namespace kavo_34a_2018

#endif  // KAVO_RULES_GENERATED_34A_2018_TABELLEN_KAVO_34A_2018_H_
