#include "comp/kavovyt2/model/feld_pfad_verzeichnis.h"

#include <memory>
#include <mutex>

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

FeldPfad FeldPfadVerzeichnis::suche(
    const velkarrules_46_0::IMetaDatenartVZApp& meta, const std::string& name) {
  {
    const std::shared_lock lock(mutex_);
    if (meta_ != nullptr && meta_ != &meta) return frageFeldPfad(meta, name);
    if (const auto found = pfade_.find(name); found != pfade_.end()) {
      return {FeldPfad::Befund::kBekannt, found->second};
    }
  }
  FeldPfad antwort = frageFeldPfad(meta, name);
  if (antwort.befund != FeldPfad::Befund::kBekannt) return antwort;
  const std::unique_lock lock(mutex_);
  if (meta_ == nullptr) meta_ = &meta;
  if (meta_ == &meta) {
    // A thread that asked at the same time may have stored it first: all
    // take the one path stored.
    antwort.pfad = pfade_.try_emplace(name, antwort.pfad).first->second;
  }
  return antwort;
}

}  // namespace kavo::vyt2
