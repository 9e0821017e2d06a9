#include "comp/kavovyt2/model/meta_queries.h"

namespace kavo::vyt2 {

using velkarrules_46_0::IMetaEntity;

const IMetaEntity* findMetaFeld(
    const velkarrules_46_0::IMetaDatenartVZApp& meta, const std::string& name) {
  const boost::any answer =
      meta.getWertParams("MetaFeld", {boost::any(name)});
  if (answer.empty()) return nullptr;
  return boost::any_cast<const velkarrules_46_0::IMetaFeld*>(answer);
}

std::vector<const IMetaEntity*> metaContainerListe(
    const velkarrules_46_0::IMetaDatenartVZApp& meta) {
  std::vector<const IMetaEntity*> containers;
  const auto* list =
      metaProperty<velkarrules_46_0::MetaContainerListe>(meta, "ContainerListe");
  if (list == nullptr) return containers;
  containers.assign(list->begin(), list->end());
  return containers;
}

}  // namespace kavo::vyt2
