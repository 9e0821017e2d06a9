#include "anlage34a/anlage34a_data_processing_service.h"

#include <exception>
#include <map>
#include <utility>

#include "anlage34a/anlage34a_processing_steps.h"
#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/io/erkl_steuer_writer.h"
#include "comp/kavovyt2/io/erklaerungssteuer_reader.h"
#include "comp/kavovyt2/pipeline/processing_result.h"
#include "comp/kavovyt2/pipeline/staged_request.h"
#include "comp/kavovyt2/print/expressions/bedingungen.h"
#include "comp/kavovyt2/print/fixations/erkl_vorbereitung.h"
#include "comp/kavovyt2/print/iterator_attendants.h"
#include "comp/kavovyt2/print/print_utils.h"

namespace kavo::anlage34a {
namespace {

// Runs `operation`; an exception it raises is logged and answered with
// kInternerFehler, so that none reaches the host.
template <typename Operation>
int32_t guarded(const char* name, Operation operation) {
  try {
    return operation();
  } catch (const std::exception& e) {
    vyt2::logMessage(plugin2::kLogError, name, ": ", e.what());
  } catch (...) {
    vyt2::logMessage(plugin2::kLogError, name, ": unbekannte Ausnahme");
  }
  return kInternerFehler;
}

}  // namespace

Anlage34aDataProcessingService::Anlage34aDataProcessingService(
    plugin2::IHostContext* context, const vyt2::DataTypeProperties& properties,
    velkarrules_46_0::IVQValidator& validator, EmbeddedTemplate printTemplate)
    : VelkarDataProcessingService(context, properties),
      validator_(validator),
      printTemplate_(printTemplate) {}

Anlage34aDataProcessingService::~Anlage34aDataProcessingService() = default;

int32_t Anlage34aDataProcessingService::readEds(
    plugin2::DataProcessingRequest& request, plugin2::HostArgument*) {
  return guarded("kavo::anlage34a::Anlage34aDataProcessingService::readEds",
                 [&] {
                   vyt2::ErklaerungssteuerReader reader(getHostContext(),
                                                        &fieldPaths_);
                   return reader.readEds(request, *validator_.getMeta());
                 });
}

int32_t Anlage34aDataProcessingService::readNds(
    plugin2::DataProcessingRequest& request, plugin2::HostArgument*) {
  return guarded("kavo::anlage34a::Anlage34aDataProcessingService::readNds",
                 [&] {
                   vyt2::ErklaerungssteuerReader reader(getHostContext(),
                                                        &fieldPaths_);
                   return reader.readNds(request, *validator_.getMeta());
                 });
}

int32_t Anlage34aDataProcessingService::writeNds(
    plugin2::DataProcessingRequest& request, plugin2::HostArgument*,
    plugin2::HostArgument*) {
  return guarded("kavo::anlage34a::Anlage34aDataProcessingService::writeNds",
                 [&] {
                   const std::map<std::string, std::string> vordruckNames = {
                       {"Vorsatzdat", ""}};
                   return vyt2::ErklSteuerWriter::write(
                       getHostContext(), request, *validator_.getMeta(),
                       vordruckNames);
                 });
}

int32_t Anlage34aDataProcessingService::process(
    plugin2::DataProcessingRequest& request,
    plugin2::VerarbeitungsDienste& verarbeitungsDienste,
    plugin2::TextDienst& textDienst, std::string& resultXml,
    std::string& text) {
  return guarded(
      "kavo::anlage34a::Anlage34aDataProcessingService::process", [&] {
        const std::string datenart = request.getControlData().getDatenart();
        Anlage34aProcessingSteps pipeline(validator_, datenart, info(),
                                          &checkAnswers_);
        vyt2::ProcessingContext context(getHostContext(), verarbeitungsDienste,
                                        textDienst);
        vyt2::ProcessingResult result = vyt2::readResultXml(resultXml);
        vyt2::StagedRequest staged(request);
        const int32_t code = pipeline.process(staged, context, result);
        // Everything that can fail is done before the caller's objects
        // change.
        std::string written;
        if (vyt2::isResultWritten(code)) {
          written = vyt2::writeResultXml(
              getHostContext(), request.getControlData(), result);
          staged.commit();
          resultXml = std::move(written);
        }
        text = result.getText();
        return code;
      });
}

int32_t Anlage34aDataProcessingService::print(plugin2::DataProcessingRequest& request,
                                              plugin2::PrintConverter& converter,
                                              print2::PrintEngine& engine) {
  return guarded("kavo::anlage34a::Anlage34aDataProcessingService::print", [&] {
    std::string templateText;
    if (!vyt2::PrintUtils::getPageDescription(
            getHostContext(), printTemplate_.data, printTemplate_.compressedSize,
            printTemplate_.rawSize, templateText)) {
      vyt2::logMessage(plugin2::kLogError,
                       "kavo::anlage34a::Anlage34aDataProcessingService::print:"
                       " Keine Druckvorlage verfuegbar");
      return kInternerFehler;
    }
    print2::ObjectFactory factory;
    registerPrintClasses(factory);
    return vyt2::createPdf(getHostContext(), request, engine, factory, converter,
                           info().getPropertyList(), templateText, &validator_,
                           false, 0);
  });
}

void registerPrintClasses(print2::ObjectFactory& factory) {
  using print2::registerClass;
  registerClass<print2::PropertyPublisherAttendant>(
      factory, "PropertyPublisherAttendant");
  registerClass<print2::ErklIteratorAttendant>(
      factory, "ErklIteratorAttendant");
  registerClass<Anlage34aVorbereitung>(factory, "ErklVorbereitung");
  registerClass<print2::Bedingung_fuerFABestimmt>(
      factory, "Bedingung_fuerFABestimmt");
  registerClass<print2::Bedingung_nichtFuerFABestimmt>(
      factory, "Bedingung_nichtFuerFABestimmt");
  registerClass<print2::Bedingung_istVorschau>(
      factory, "Bedingung_istVorschau");
  registerClass<print2::Bedingung_hatKennzahl_istSachbereichswechsel>(
      factory, "Bedingung_hatKennzahl_istSachbereichswechsel");
  registerClass<print2::Bedingung_hatKennzahl_keinSachbereichswechsel>(
      factory, "Bedingung_hatKennzahl_keinSachbereichswechsel");
  registerClass<print2::Bedingung_hatMZI_1>(factory, "Bedingung_hatMZI_1");
  registerClass<print2::Bedingung_hatMZI_1_istSachbereichswechsel>(
      factory, "Bedingung_hatMZI_1_istSachbereichswechsel");
  registerClass<print2::Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>(
      factory, "Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel");
  registerClass<print2::Bedingung_hatUSB>(factory, "Bedingung_hatUSB");
  registerClass<print2::Bedingung_hatUSB_hatKennzahl>(
      factory, "Bedingung_hatUSB_hatKennzahl");
  registerClass<print2::Bedingung_mitSendAuthVersendet>(
      factory, "Bedingung_mitSendAuthVersendet");
  registerClass<print2::Bedingung_istFZDoderKEeU>(
      factory, "Bedingung_istFZDoderKEeU");
}

}  // namespace kavo::anlage34a
