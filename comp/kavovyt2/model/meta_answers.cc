#include "comp/kavovyt2/model/meta_answers.h"

#include <memory>

#include "comp/kavovyt2/model/meta_queries.h"

namespace kavo::vyt2 {

FieldPath askFieldPath(const velkarrules_46_0::IMetaDatenartVZApp& meta,
                       const std::string& name) {
  const velkarrules_46_0::IMetaEntity* field = findMetaFeld(meta, name);
  if (field == nullptr) return {};
  const auto* path = metaProperty<std::string>(*field, "PfadName");
  if (path == nullptr) return {FieldPath::Finding::kWithoutPath, nullptr};
  return {FieldPath::Finding::kKnown, std::make_shared<const std::string>(*path)};
}

}  // namespace kavo::vyt2
