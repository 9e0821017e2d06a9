#ifndef KAVO_COMP_KAVOVYT2_PRINT_FIXATIONS_BASE_FIXATION2_H_
#define KAVO_COMP_KAVOVYT2_PRINT_FIXATIONS_BASE_FIXATION2_H_

#include <array>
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
// texts, the output name and sender blocks. Holds nothing; lives for one
// fixation call.
// fixiere throws PrintException without data-set service, print data or
// global store; variables set before stay.
class BaseFixation2 : public FormatFixationExternalClass {
 public:
  void fixiere(FormatState& state, std::vector<std::string> exportVariableNames,
               SimplyTypedMap& fixationVariables,
               SimplyTypedMap& exportMap) override;
  void finishFixation(FormatState&) override {}

  virtual bool exportSteuernummer(plugin2::PrintConverter& converter,
                                  const std::string& steuernummer,
                                  const SimplyTypedMap& fixationVariables,
                                  SimplyTypedMap& exportMap,
                                  const std::string& variableName);
  // The sender block n under "export.absender.<n>": heading, name, street
  // line, town line, telephone and e-mail of the fields whose ids a caller
  // gives; a field counts when the data-set service has an item for its id.
  // The person group's positions 1, 2, 4, 5, 8, 9 (first name part, single
  // name, middle and last name part, telephone, e-mail) and each address
  // group's 1, 2, 3, 5, 6, 7, 8 (street, house number, addition, postcode,
  // town, leading part of the town line, post box) are read; every id is
  // idPrefix + suffix, an empty suffix names no field. `kind` picks the
  // name: 0 first, middle and last part, 1 and 3 the last part, 2 the single
  // name. False, with only the heading published, for another kind or an
  // empty name; false without data-set service.
  using PersonSuffixes = std::array<std::string, 9>;
  using AddressSuffixes = std::array<std::string, 8>;
  virtual bool exportAbsenderAusfuehrlich(
      FormatState& state, const SimplyTypedMap& fixationVariables,
      SimplyTypedMap& exportMap, int32_t n, const std::string& heading,
      int32_t kind, const std::string& idPrefix, const PersonSuffixes& person,
      const AddressSuffixes& address, const AddressSuffixes& addressWithLead,
      const AddressSuffixes& postBoxAddress);
  // False, publishing nothing, unless name 1 or name 3 is found, or without
  // data-set service. The town line comes from the first postcode found in
  // the order A, B, C, then from the post box, which also replaces the
  // street line.
  virtual bool exportAbsender(
      FormatState& state, const SimplyTypedMap& fixationVariables,
      SimplyTypedMap& exportMap, int32_t n, const std::string& heading,
      const std::string& name1Id, const std::string& name2Id,
      const std::string& name3Id, const std::string& strasseId,
      const std::string& hausnummerId, const std::string& hausnummerZusatzId,
      const std::string& plzAId, const std::string& ortId,
      const std::string& ortZusatzId, const std::string& plzBId,
      const std::string& postfachId, const std::string& postfachPlzId,
      const std::string& postfachOrtId, const std::string& plzCId,
      const std::string& telefonId, const std::string& emailId);
  virtual bool exportZeitraumText(SimplyTypedMap& exportMap,
                                  const std::string& variableName,
                                  const std::string& year,
                                  const std::string& code);
  virtual bool istMitAuthentifizierungVersendet(const IPrintDaten* printData);
  virtual void exportBlock103031(bool sentWithAuthentication,
                                 bool returnOfAssessment,
                                 const std::string& long1031,
                                 const std::string& short1031,
                                 const std::string& long1030,
                                 const std::string& short1030,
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

  // The six values as they are (empty when not found); the town line is
  // postcode + " " + town, or the town alone without postcode.
  void exportAbsenderEinfach(FormatState& state,
                             const SimplyTypedMap& fixationVariables,
                             SimplyTypedMap& exportMap, int32_t n,
                             const std::string& heading,
                             const std::string& nameId,
                             const std::string& strasseId,
                             const std::string& plzId, const std::string& ortId,
                             const std::string& telefonId,
                             const std::string& emailId);
  void exportFinanzamtname(const IPrintDaten* printData, SimplyTypedMap& exportMap);
  void exportUnterfallart(const std::string& value, SimplyTypedMap& exportMap);
  // "kavoprint.output.filename" = zeitraum + Datenart + baseName
  // [+ "_Preview"] + ".pdf", every character outside [A-Za-z0-9._-] of the
  // Vorsatz parts turned into "_".
  void exportOutputFilename(const plugin2::PrintParameters& printParameters,
                            const std::string& zeitraum,
                            const std::string& baseName,
                            SimplyTypedMap& exportMap);
 private:
  // Telephone and, when its id is given, e-mail of the sender block `key`,
  // each with its prefix of the fixation variables.
  void exportAbsenderKontakt(FormatState& state,
                             const SimplyTypedMap& fixationVariables,
                             SimplyTypedMap& exportMap, const std::string& key,
                             const std::string& telefonId,
                             const std::string& emailId);
};

// The fixation variable `name`; empty when it is missing.
std::string fixationVariable(const SimplyTypedMap& variables,
                             const std::string& name);

}  // namespace kavo::print2::businesslogic

#endif  // KAVO_COMP_KAVOVYT2_PRINT_FIXATIONS_BASE_FIXATION2_H_
