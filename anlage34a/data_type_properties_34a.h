#ifndef KAVO_ANLAGE34A_DATA_TYPE_PROPERTIES_34A_H_
#define KAVO_ANLAGE34A_DATA_TYPE_PROPERTIES_34A_H_

#include "comp/kavovyt2/data_type_properties.h"

namespace kavo::anlage34a {

// The property lists of the two data types, built when the library is loaded
// and constant until process exit.
extern const vyt2::DataTypeProperties kProperties34a;
extern const vyt2::DataTypeProperties kProperties34aDueQPL;

}  // namespace kavo::anlage34a

#endif  // KAVO_ANLAGE34A_DATA_TYPE_PROPERTIES_34A_H_
