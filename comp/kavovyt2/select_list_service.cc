/*
 * Turns the open enumerations of a meta model into select-list XML. getSelectList either looks up
 * one field or walks the whole container tree through collectMetaFelder; both ways pass each field
 * to addFieldList, which filters by type and hands the values to the writer. Nothing counts as
 * success until the writer reports that it wrote something.
 */
#include "comp/kavovyt2/select_list_service.h"

#include <boost/any.hpp>

#include "comp/kavovyt2/auswahl_listen_writer.h"
#include "comp/kavovyt2/host_logger.h"
#include "rules/runtime/meta/meta_feld.h"

namespace kavo::vyt2 {

namespace {

using velkarrules_46_0::IMetaFeld;

constexpr char kOpenEnumeration[] = "NichtAbgeschlosseneEnumeration";

// Adds the values of `field` under `listKey` when it is an open
// enumeration.
void addFieldList(const IMetaFeld& field, const std::string& listKey,
                  AuswahlListenWriter& writer) {
  // A field without a type is skipped like one of another type. The casts need the exact stored
  // type and throw boost::bad_any_cast otherwise.
  const boost::any& type = field.getWert("Feldtyp");
  if (type.empty() ||
      boost::any_cast<const std::string&>(type) != kOpenEnumeration) {
    return;
  }
  writer.addList(listKey, boost::any_cast<const std::vector<std::string>&>(
                              field.getWert("EnumerationWerte")));
}

}  // namespace

SelectListService::SelectListService(velkarrules_46_0::IVQValidator& validator,
                                     plugin2::IHostContext* context)
    : BasePluginService(context), meta_(validator.getMeta()) {}

int32_t SelectListService::getSelectList(const std::string& fieldKey,
                                         std::string& target) {
  FunctionTrace trace(plugin2::kLogInfo,
                      "kavo::vyt2::SelectListService::getSelectList");
  AuswahlListenWriter writer(target);
  if (!fieldKey.empty()) {
    // An empty answer and a stored null pointer both mean an unknown field. The return comes
    // before any write, so the target stays as it was.
    const boost::any answer = meta_->getWertParams("MetaFeld", {fieldKey});
    const IMetaFeld* field =
        answer.empty() ? nullptr : boost::any_cast<const IMetaFeld*>(answer);
    if (field == nullptr) {
      logMessage(plugin2::kLogDetail, "Keine Informationen zu Feld ", fieldKey,
                 " gefunden.");
      return kSelectListKeineDaten;
    }
    addFieldList(*field, fieldKey, writer);
  } else {
    // A missing flag counts as false, which keys the lists by the short name; only a true flag
    // selects the path.
    const boost::any& a12dv = meta_->getWert("A12DV");
    const char* nameKey =
        !a12dv.empty() && boost::any_cast<bool>(a12dv) ? "PfadName" : "Name";
    for (const velkarrules_46_0::IMetaContainer* container :
         boost::any_cast<const velkarrules_46_0::MetaContainerListe&>(
             meta_->getWert("ContainerListe"))) {
      // Fresh for each container, because collectMetaFelder only appends; a shared list would
      // bring the earlier fields round again.
      velkarrules_46_0::MetaFeldListe fields;
      collectMetaFelder(*container, fields);
      for (const IMetaFeld* field : fields) {
        const boost::any& key = field->getWert(nameKey);
        // Checked before the field's type is known, so even a field that would add no list ends
        // the run here.
        if (key.empty()) {
          logMessage(plugin2::kLogError,
                     "Keine Informationen zu Feld Feldkennung gefunden.");
          writer.write();
          return kSelectListInternerFehler;
        }
        addFieldList(*field, boost::any_cast<const std::string&>(key),
                     writer);
      }
    }
  }
  // Success is what this call wrote, whatever the target held before.
  if (!writer.write()) {
    logMessage(plugin2::kLogInfo,
               "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version "
               "vorhanden.");
    return kSelectListKeineDaten;
  }
  return 0;
}

// For a section /A with field Zeta and a subsection /A/B with Alpha, the order is Zeta, then
// Alpha. A container without one of the two lists raises boost::bad_any_cast, as an empty value
// cannot be cast.
void collectMetaFelder(const velkarrules_46_0::IMetaContainer& container,
                       velkarrules_46_0::MetaFeldListe& fields) {
  for (const velkarrules_46_0::IMetaFeld* field :
       boost::any_cast<const velkarrules_46_0::MetaFeldListe&>(
           container.getWert("FelderListe"))) {
    fields.push_back(field);
  }
  for (const velkarrules_46_0::IMetaContainer* kind :
       boost::any_cast<const velkarrules_46_0::MetaContainerListe&>(
           container.getWert("ContainerListe"))) {
    collectMetaFelder(*kind, fields);
  }
}

}  // namespace kavo::vyt2
