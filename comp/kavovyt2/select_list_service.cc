#include "comp/kavovyt2/select_list_service.h"

#include <boost/any.hpp>

#include "comp/kavovyt2/auswahl_listen_writer.h"
#include "comp/kavovyt2/host_logger.h"
#include "rules/runtime/meta/meta_feld.h"

namespace kavo::vyt2 {

namespace {

using velkarrules_46_0::IMetaFeld;

constexpr char kOffeneEnumeration[] = "NichtAbgeschlosseneEnumeration";

// Adds the values of `feld` under `feldkennung` when it is an open
// enumeration.
void addFieldList(const IMetaFeld& feld, const std::string& feldkennung,
                  AuswahlListenWriter& writer) {
  const boost::any& typ = feld.getWert("Feldtyp");
  if (typ.empty() ||
      boost::any_cast<const std::string&>(typ) != kOffeneEnumeration) {
    return;
  }
  writer.addList(feldkennung, boost::any_cast<const std::vector<std::string>&>(
                                  feld.getWert("EnumerationWerte")));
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
    const boost::any antwort = meta_->getWertParams("MetaFeld", {fieldKey});
    const IMetaFeld* feld =
        antwort.empty() ? nullptr : boost::any_cast<const IMetaFeld*>(antwort);
    if (feld == nullptr) {
      logMessage(plugin2::kLogDetail, "Keine Informationen zu Feld ", fieldKey,
                 " gefunden.");
      return kSelectListKeineDaten;
    }
    addFieldList(*feld, fieldKey, writer);
  } else {
    const boost::any& a12dv = meta_->getWert("A12DV");
    const char* schluessel =
        !a12dv.empty() && boost::any_cast<bool>(a12dv) ? "PfadName" : "Name";
    for (const velkarrules_46_0::IMetaContainer* container :
         boost::any_cast<const velkarrules_46_0::MetaContainerListe&>(
             meta_->getWert("ContainerListe"))) {
      velkarrules_46_0::MetaFeldListe felder;
      collectMetaFelder(*container, felder);
      for (const IMetaFeld* feld : felder) {
        const boost::any& kennung = feld->getWert(schluessel);
        if (kennung.empty()) {
          logMessage(plugin2::kLogError,
                     "Keine Informationen zu Feld Feldkennung gefunden.");
          writer.schreibe();
          return kSelectListInternerFehler;
        }
        addFieldList(*feld, boost::any_cast<const std::string&>(kennung),
                     writer);
      }
    }
  }
  // Success is what this call wrote, whatever the target held before.
  if (!writer.schreibe()) {
    logMessage(plugin2::kLogInfo,
               "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version "
               "vorhanden.");
    return kSelectListKeineDaten;
  }
  return 0;
}

void collectMetaFelder(const velkarrules_46_0::IMetaContainer& container,
                       velkarrules_46_0::MetaFeldListe& felder) {
  for (const velkarrules_46_0::IMetaFeld* feld :
       boost::any_cast<const velkarrules_46_0::MetaFeldListe&>(
           container.getWert("FelderListe"))) {
    felder.push_back(feld);
  }
  for (const velkarrules_46_0::IMetaContainer* kind :
       boost::any_cast<const velkarrules_46_0::MetaContainerListe&>(
           container.getWert("ContainerListe"))) {
    collectMetaFelder(*kind, felder);
  }
}

}  // namespace kavo::vyt2
