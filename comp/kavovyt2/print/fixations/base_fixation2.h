#ifndef KAVO_COMP_KAVOVYT2_PRINT_FIXATIONS_BASE_FIXATION2_H_
#define KAVO_COMP_KAVOVYT2_PRINT_FIXATIONS_BASE_FIXATION2_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/api/print_classes.h"
#include "platform/api/print_data.h"
#include "platform/api/print_state.h"

namespace kavo::print2::businesslogic {

// The general print variables every fixation publishes: signature and
// test-case flags, operating and print mode, program version, hash code,
// transmission time, configured field values, first-page flag; and single
// operations for the tax office, the taxpayers' names, the declaration
// texts and the output name. Holds nothing; lives for one fixation call.
// fixiere throws PrintException without data-set service, print data or
// global store; variables set before stay.
class BaseFixation2 : public FormatFixationExternalClass {
 public:
  void fixiere(FormatState& state, std::vector<std::string> exportVariableNames,
               SimplyTypedMap& fixationVariables,
               SimplyTypedMap& exportMap) override;
  void beendeFixierung(FormatState&) override {}

  virtual bool exportSteuernummer(plugin2::PrintConverter& converter,
                                  const std::string& steuernummer,
                                  const SimplyTypedMap& fixationVariables,
                                  SimplyTypedMap& exportMap,
                                  const std::string& variableName);
  virtual bool exportZeitraumText(SimplyTypedMap& exportMap,
                                  const std::string& variableName,
                                  const std::string& year,
                                  const std::string& code);
  virtual bool istMitAuthentifizierungVersendet(const IPrintDaten* printData);
  virtual void exportBlock103031(bool sentWithAuthentication,
                                 bool returnOfAssessment,
                                 const std::string& lang1031,
                                 const std::string& kurz1031,
                                 const std::string& lang1030,
                                 const std::string& kurz1030,
                                 const std::string& unterschriftlinie,
                                 const SimplyTypedMap& fixationVariables,
                                 SimplyTypedMap& exportMap);
  virtual void exportSteuernamen(DataSetServiceKavoDataImpl& service,
                                 const SimplyTypedMap& fixationVariables,
                                 SimplyTypedMap& exportMap);
  virtual void exportOperatingMode(FormatState& state,
                                   FormatStateVariables& global);
  virtual void exportProgrammversion(const IPrintDaten& printData,
                                     FormatStateVariables& global,
                                     const SimplyTypedMap& fixationVariables,
                                     SimplyTypedMap& exportMap);
  virtual void onClientMode() {}
  virtual void onServerMode() {}
  virtual std::string normalizeVersion(const std::string& text) const;
  virtual std::string stripPluginPrefix(const std::string& name) const;
  virtual void exportHashcode(const std::string& hash, SimplyTypedMap& exportMap);
  virtual void exportDatenuebermittlung(const IPrintDaten* printData,
                                        SimplyTypedMap& exportMap);
  virtual void exportDebugVariables(FormatState& state, SimplyTypedMap& exportMap,
                                    const std::string& baseName);
  virtual void exportSigniert(FormatStateVariables& global,
                              const IPrintDaten* printData);
  virtual void exportTestfall(const IPrintDaten& printData,
                              SimplyTypedMap& exportMap);
  virtual void exportDruckmodus(int32_t mode, SimplyTypedMap& exportMap);
  virtual void exportFeldvariablen(FormatState& state,
                                   const SimplyTypedMap& fixationVariables,
                                   SimplyTypedMap& exportMap,
                                   const std::string& listName, bool optional);

  void exportFinanzamtname(const IPrintDaten* printData, SimplyTypedMap& exportMap);
  void exportUnterfallart(const std::string& value, SimplyTypedMap& exportMap);
  // "kavoprint.output.filename" = zeitraum + Datenart + baseName
  // [+ "_Preview"] + ".pdf", every character outside [A-Za-z0-9._-] of the
  // Vorsatz parts turned into "_".
  void exportOutputFilename(const plugin2::PrintParameters& printParameters,
                            const std::string& zeitraum,
                            const std::string& baseName,
                            SimplyTypedMap& exportMap);
};

// The fixation variable `name`; empty when it is missing.
std::string fixationVariable(const SimplyTypedMap& variables,
                             const std::string& name);

}  // namespace kavo::print2::businesslogic

#endif  // KAVO_COMP_KAVOVYT2_PRINT_FIXATIONS_BASE_FIXATION2_H_
