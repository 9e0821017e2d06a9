#ifndef KAVO_COMP_KAVOVYT2_SELECT_LIST_SERVICE_H_
#define KAVO_COMP_KAVOVYT2_SELECT_LIST_SERVICE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "comp/kavovyt2/base_plugin_service.h"
#include "platform/api/services.h"
#include "rules/runtime/meta/meta_container.h"
#include "rules/runtime/meta/meta_datenart_vz_app.h"
#include "rules/runtime/vq_validator.h"

namespace kavo::vyt2 {

// Result codes of getSelectList.
inline constexpr int32_t kSelectListKeineDaten = 610001008;
inline constexpr int32_t kSelectListInternerFehler = 610001032;

// Serves the allowed values of the open enumeration fields
// ("NichtAbgeschlosseneEnumeration") of a form as select-list XML. Keeps the
// validator's meta model (not owned; it lives until process exit), fetched
// once at construction, which raises what building the model raises.
class SelectListService
    : public BasePluginService<plugin2::iface::ISelectListService> {
 public:
  SelectListService(velkarrules_46_0::IVQValidator& validator,
                    plugin2::IHostContext* context);

  // The lists of field `fieldKey` (a path or unique name), or of every field
  // when it is empty, appended to `target`: 0 when this call wrote lists;
  // 610001008 when the field is unknown or there is nothing to write;
  // 610001032 when a field lacks its key property (the lists found before
  // are written). A property of an unexpected type raises
  // boost::bad_any_cast after writing what was found.
  int32_t getSelectList(const std::string& fieldKey,
                        std::string& target) override;

 private:
  const velkarrules_46_0::IMetaDatenartVZApp* meta_;
};

// Appends the fields of `container` ("FelderListe") to `fields`, then those
// of each of its sub-containers ("ContainerListe"), depth first.
void collectMetaFelder(const velkarrules_46_0::IMetaContainer& container,
                       velkarrules_46_0::MetaFeldListe& fields);

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_SELECT_LIST_SERVICE_H_
