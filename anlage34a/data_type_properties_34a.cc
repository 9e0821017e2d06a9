#include "anlage34a/data_type_properties_34a.h"

namespace kavo::anlage34a {

namespace {
// Booleans as the classic locale writes them in alphabetic form.
const char kTrue[] = "true";
const char kFalse[] = "false";
}  // namespace

const vyt2::DataTypeProperties kProperties34a({
    {"verfahren", "VelkarErklaerung"},
    {"datenArt", "34a"},
    {"transformNutzdaten", kTrue},
    {"allowNonAuthenticatedTransmission", kFalse},
    {"allowPrinting", kTrue},
    {"allowTransportSchluessel", kFalse},
});

const vyt2::DataTypeProperties kProperties34aDueQPL({
    {"verfahren", "VelkarDatenuebernahmeQPL"},
    {"datenArt", "34aDueQPL"},
    {"allowNonAuthenticatedTransmission", kFalse},
    {"allowAuthenticatedTransmission", kTrue},
    {"allowPrinting", kFalse},
    {"allowFirstPagePrinting", kFalse},
    {"transformNutzdaten", kTrue},
    {"allowTransportSchluessel", kFalse},
});

}  // namespace kavo::anlage34a
