#include "anlage34a/anlage34a_processing_steps.h"

#include <memory>

#include "anlage34a/anlage34a_ordnungsmerkmal.h"
#include "comp/kavovyt2/pipeline/enrichment.h"
#include "comp/kavovyt2/pipeline/header_checks.h"
#include "comp/kavovyt2/pipeline/request_checks.h"
#include "comp/kavovyt2/pipeline/vorsatz_checks.h"
#include "comp/kavovyt2/pipeline/vyt_validator.h"

namespace kavo::anlage34a {

using namespace vyt2;

Anlage34aProcessingSteps::Anlage34aProcessingSteps(
    velkarrules_46_0::IVQValidator& validator, const std::string& datenart,
    const DataProcessingInfo& info, CheckAnswers* answers)
    : steps_(datenart + "-Verarbeitung") {
  const velkarrules_46_0::IMetaDatenartVZApp& meta = *validator.getMeta();
  steps_.add(std::make_unique<CheckMaxNumSammeldaten>(info, 0));
  steps_.add(std::make_unique<CheckNutzdatenTickets>());
  steps_.add(std::make_unique<CheckPrintWriteAccess>());

  auto block = std::make_unique<NutzdatenProcessingSteps>();
  block->add(std::make_unique<CheckVorsatz>());
  block->add(std::make_unique<CheckNdhZusatzInfo>());
  block->add(std::make_unique<CheckNotParsableUntersachbereiche>());
  auto vorsatz = std::make_unique<ErklProcessingSteps>(
      "Spezielle Vorsatz-Checks fuer die 34a");
  vorsatz->add(std::make_unique<CheckErklEmpfaenger>(info));
  block->add(std::make_unique<ErklProcessingStepAdapter>(std::move(vorsatz)));
  block->add(std::make_unique<CheckEingefuegtKennzeichen>(
      meta, answers != nullptr ? &answers->inserted : nullptr));
  block->add(std::make_unique<AnreichernContent>(
      [](const VYTDaten& daten) { return daten.getEmpfaenger(); },
      VYTIdentifier(getPfadName("Bundesfinanzamtsnummer", meta), false)));
  auto validation = std::make_unique<VytValidator>(validator);
  if (answers != nullptr) validation->setContainerAnswers(&answers->container);
  validation->addApplikationsbedingung("Bescheid_gewuenscht",
                                     std::make_unique<CheckBescheid>());
  block->add(std::move(validation));
  auto enrichment =
      std::make_unique<ErklProcessingSteps>("Anreicherungen für die 34a");
  enrichment->add(std::make_unique<AnreichernTeleNummer>(
      EnrichmentTarget::kDeclaration));
  enrichment->add(std::make_unique<AnreichernErklOrdnungsbegriff>(
      std::make_unique<Anlage34aOrdnungsmerkmal>(meta),
      EnrichmentTarget::kDeclaration));
  enrichment->add(std::make_unique<AnreichernESt1A>(meta));
  block->add(
      std::make_unique<ErklProcessingStepAdapter>(std::move(enrichment)));
  steps_.add(std::make_unique<LoopNutzdaten>(std::move(block)));

  if (datenart == "34aDueQPL") {
    steps_.add(std::make_unique<AnreichernControlData>(
        &plugin2::IControlData::setRecipientKind, "L"));
    steps_.add(std::make_unique<AnreichernControlData>(
        &plugin2::IControlData::setRecipient, "OP"));
  } else {
    steps_.add(std::make_unique<AnreichernEmpfaenger>());
  }
}

}  // namespace kavo::anlage34a
