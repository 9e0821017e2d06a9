#include "rules/runtime/feldtyp_vordefiniert.h"

namespace velkarrules_46_0 {

Konvertierung IFeldtypVordefiniert::zuTransferform(
    const std::string& wert, IDefdatenSteuernummer* /*defdaten*/) const {
  return {wert, ""};
}

Konvertierung IFeldtypVordefiniert::zuOberflaechenform(
    const std::string& wert, IDefdatenSteuernummer* /*defdaten*/) const {
  return {wert, ""};
}

}  // namespace velkarrules_46_0
