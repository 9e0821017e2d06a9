/*
 * Turns the lookup of a field name into one of three findings, and copies a known path into a
 * shared string that all holders of the answer then point to.
 */
#include "comp/kavovyt2/model/meta_antworten.h"

#include <memory>

#include "comp/kavovyt2/model/meta_queries.h"

namespace kavo::vyt2 {

FeldPfad frageFeldPfad(const velkarrules_46_0::IMetaDatenartVZApp& meta,
                       const std::string& name) {
  const velkarrules_46_0::IMetaEntity* feld = findMetaFeld(meta, name);
  if (feld == nullptr) return {};
  const auto* pfad = metaProperty<std::string>(*feld, "PfadName");
  if (pfad == nullptr) return {FeldPfad::Befund::kOhnePfad, nullptr};
  return {FeldPfad::Befund::kBekannt, std::make_shared<const std::string>(*pfad)};
}

}  // namespace kavo::vyt2
