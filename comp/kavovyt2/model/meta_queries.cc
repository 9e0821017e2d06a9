/*
 * Puts named queries to the meta model and unpacks the boost::any answers into typed pointers. An
 * empty answer becomes null, or an empty list for the containers, while one of an unexpected type
 * throws from the cast.
 */
#include "comp/kavovyt2/model/meta_queries.h"

namespace kavo::vyt2 {

using velkarrules_46_0::IMetaEntity;

namespace {

// The answer of the meta model to `key` with the one parameter `name`.
boost::any askByName(const velkarrules_46_0::IMetaDatenartVZApp& meta,
                         const std::string& key, const std::string& name) {
  velkarrules_46_0::MetaParameter parameter;
  parameter.reserve(1);
  parameter.emplace_back(name);
  return meta.getWertParams(key, parameter);
}

}  // namespace

const IMetaEntity* findMetaFeld(
    const velkarrules_46_0::IMetaDatenartVZApp& meta, const std::string& name) {
  static const std::string kKey = "MetaFeld";
  const boost::any answer = askByName(meta, kKey, name);
  if (answer.empty()) return nullptr;
  // boost::any_cast matches the stored type exactly, so the cast names IMetaFeld and only the
  // returned pointer converts to IMetaEntity.
  return boost::any_cast<const velkarrules_46_0::IMetaFeld*>(answer);
}

const velkarrules_46_0::IMetaContainer* findMetaContainer(
    const velkarrules_46_0::IMetaDatenartVZApp& meta, const std::string& name) {
  static const std::string kKey = "MetaContainer";
  const boost::any answer = askByName(meta, kKey, name);
  if (answer.empty()) return nullptr;
  return boost::any_cast<const velkarrules_46_0::IMetaContainer*>(answer);
}

std::vector<const IMetaEntity*> metaContainerListe(
    const velkarrules_46_0::IMetaDatenartVZApp& meta) {
  std::vector<const IMetaEntity*> containers;
  const auto* list =
      metaProperty<velkarrules_46_0::MetaContainerListe>(meta, "ContainerListe");
  if (list == nullptr) return containers;
  // Copies pointers, not containers, converting each to its base type, which the list itself could
  // not do as a whole.
  containers.assign(list->begin(), list->end());
  return containers;
}

}  // namespace kavo::vyt2
