#ifndef KAVO_COMP_KAVOVYT2_PRINT_FIXATIONS_ERKL_VORBEREITUNG_H_
#define KAVO_COMP_KAVOVYT2_PRINT_FIXATIONS_ERKL_VORBEREITUNG_H_

#include <string>
#include <vector>

#include "comp/kavovyt2/model/vyt_erkl_daten.h"
#include "platform/api/print_classes.h"
#include "platform/api/print_data.h"
#include "platform/api/print_state.h"

namespace kavo::print2 {

// The fixation of declarations: runs the general fixation, then publishes
// the tax office, names, dates, declaration texts, Steuernummer or
// Ordnungsbegriff line, period, telephone number of the Mitwirkung,
// copyright and output name of the block. Holds nothing. Without data-set
// service it publishes nothing; a PrintException of the general fixation
// leaves fixiere.
class ErklVorbereitung : public FormatFixationExternalClass {
 public:
  void fixiere(FormatState& state, std::vector<std::string> exportVariableNames,
               SimplyTypedMap& fixationVariables,
               SimplyTypedMap& exportMap) override;
  void finishFixation(FormatState&) override {}

  bool readFieldValue(FormatState& state, const std::string& fieldId,
                      std::string& value);
  bool exportSteuernummerOderOrdnungsbegriff(
      DataSetServiceKavoDataImpl& service, IPrintDaten& printData,
      const SimplyTypedMap& fixationVariables, SimplyTypedMap& exportMap);
  // "export.meta.veranlagungszeitraum" and its two-digit short form (the
  // characters from the third on, empty for a shorter Zeitraum).
  void exportVeranlagungszeitraum(const std::string& zeitraum,
                                  SimplyTypedMap& exportMap);
  void exportMitwirkungTelefon(DataSetServiceKavoDataImpl& service,
                               const SimplyTypedMap& fixationVariables,
                               SimplyTypedMap& exportMap);
  void exportOutputFilename(const plugin2::PrintParameters& printParameters,
                            const vyt2::VYTErklDaten& declaration,
                            SimplyTypedMap& exportMap);
  std::string exportDokumenttyp(const std::string& fieldId, int32_t year,
                                DataSetServiceKavoDataImpl& service,
                                const SimplyTypedMap& fixationVariables,
                                SimplyTypedMap& exportMap);
};

}  // namespace kavo::print2

namespace kavo::anlage34a {

// The fixation of the form: publishes the plug-in's name and version in the
// global store, then runs the declaration fixation.
class Anlage34aVorbereitung : public print2::ErklVorbereitung {
 public:
  void fixiere(print2::FormatState& state,
               std::vector<std::string> exportVariableNames,
               print2::SimplyTypedMap& fixationVariables,
               print2::SimplyTypedMap& exportMap) override;
};

}  // namespace kavo::anlage34a

#endif  // KAVO_COMP_KAVOVYT2_PRINT_FIXATIONS_ERKL_VORBEREITUNG_H_
