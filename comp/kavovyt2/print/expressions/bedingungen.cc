#include "comp/kavovyt2/print/expressions/bedingungen.h"

#include "comp/kavovyt2/host_logger.h"
#include "util/utf8_text.h"

namespace kavo::print2 {
namespace {

constexpr char kOperatingMode[] = "export.kavoprint.betriebsmodus";
constexpr char kIsSigned[] = "export.steuerfall.istSigniert";
constexpr char kDocumentType[] = "export.dokument.typ";
constexpr char kNoData[] = "keine Daten vorhanden";

std::string text(const FormatStateVariables& store, const std::string& name) {
  std::string value;
  store.getStringVariable(name, value);
  return value;
}

bool isSigned(const FormatStateVariables& store) {
  return text(store, kIsSigned) == "ja";
}

// Whether the print mode can be read, into `mode`.
bool printMode(const FormatStateVariables& store, int32_t& mode) {
  return store.getIntVariable(getKAVOPRINT2_CONTEXT_PRINT_MODE(), mode);
}

// "export.dokument.typ" is defined and one of the types without
// Untersachbereich column.
bool isFzdOrKeeu(const FormatStateVariables& store) {
  if (!store.isDefined(kDocumentType)) return false;
  std::string type;
  if (!store.getStringVariable(kDocumentType, type)) return false;
  return type == "FZD" || type == "FZDoMStB" || type == "KEeU";
}

ObjectPtr<DataField> currentField(FormatState& state) {
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  if (!FormatFixationExternalClass::getDataSetService(state, service)) {
    vyt2::logMessage(plugin2::kLogError, "Kann Service ",
                     DataSetServiceKavoDataImpl::getDataSetServiceName(),
                     " zum Zugriff auf KavoData nicht auffinden - Bedingung "
                     "wird ignoriert");
    return nullptr;
  }
  return service->getCurrentField();
}

}  // namespace

bool Basic_Bedingung::getVariables(FormatState& state,
                                   FormatState::variable_scope_t scope,
                                   FormatStateVariables*& store) {
  if (state.getVariableStore(store, scope) && store != nullptr) return true;
  vyt2::logMessage(plugin2::kLogError,
                   "Kann auf den Variablenspeciher mit Gueltigkeitsbereich ",
                   static_cast<int32_t>(scope),
                   " nicht zugreifen - Bedingung wird ignoriert!");
  return false;
}

bool Basic_Bedingung::getDataSetService(
    FormatState& state, ObjectPtr<DataSetServiceKavoDataImpl>& service) {
  if (FormatFixationExternalClass::getDataSetService(state, service)) {
    return true;
  }
  vyt2::logMessage(plugin2::kLogError, "Kann Service ",
                   DataSetServiceKavoDataImpl::getDataSetServiceName(),
                   " zum Zugriff auf KavoData nicht auffinden - Bedingung wird "
                   "ignoriert");
  return false;
}

bool Basic_Bedingung::getServiceAndGlobals(
    FormatState& state, ObjectPtr<DataSetServiceKavoDataImpl>& service,
    FormatStateVariables*& global) {
  return getDataSetService(state, service) &&
         getVariables(state, FormatState::kScopeGlobal, global);
}

bool Basic_Bedingung::hatKennzahl(const DataField* field) {
  if (field == nullptr) {
    vyt2::logMessage(plugin2::kLogDetail, kNoData);
    return false;
  }
  if (!field->hatKennzahl()) return false;
  vyt2::logMessage(plugin2::kLogDetail, "eine kennzahl vorhanden ");
  return true;
}

bool Basic_Bedingung::hatMZI_1(const DataField* field) {
  if (field == nullptr) {
    vyt2::logMessage(plugin2::kLogDetail, kNoData);
    return false;
  }
  if (!field->hatMzi()) {
    vyt2::logMessage(plugin2::kLogDetail, "kein Mzi");
    return false;
  }
  if (field->getMzi() != 1) return false;
  vyt2::logMessage(plugin2::kLogDetail, "Mzi ist 1");
  return true;
}

bool Basic_Bedingung::hatUSB(const DataField* field, FormatState& state) {
  if (field == nullptr) {
    vyt2::logMessage(plugin2::kLogDetail, kNoData);
    return false;
  }
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  FormatStateVariables* global = nullptr;
  if (!getServiceAndGlobals(state, service, global)) return false;
  if (isFzdOrKeeu(*global)) return false;
  if (field->hatUntersachbereich()) {
    vyt2::logMessage(plugin2::kLogDetail, "hat USB");
    return true;
  }
  vyt2::logMessage(plugin2::kLogDetail, "hat kein USB");
  return false;
}

bool Basic_Bedingung::istSachbereichswechsel(FormatState& state) {
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  FormatStateVariables* global = nullptr;
  if (!getServiceAndGlobals(state, service, global)) return false;
  const ObjectPtr<DataField> field = service->getCurrentField();
  if (!field) {
    vyt2::logMessage(plugin2::kLogDetail, kNoData);
    return false;
  }
  if (!field->hatSachbereich()) {
    vyt2::logMessage(plugin2::kLogDetail, "Kein aktueller Sachbereich");
    return false;
  }
  std::string last;
  if (!global->getStringVariable(getContext_KEY_LETZTER_SB(), last)) {
    vyt2::logMessage(plugin2::kLogDetail, "Kein vorangangener Sachbereich");
    return true;
  }
  vyt2::logMessage(plugin2::kLogDetail, "Letzter Sachbereich ist=", last);
  if (field->getSachbereich() == last) return false;
  vyt2::logMessage(plugin2::kLogDetail, "Aktueller Sachbereich ist=",
                   field->getSachbereich());
  return true;
}

bool Basic_Bedingung::modeChecks(FormatState& state,
                                 FormatStateVariables*& global, bool& unknown) {
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  if (!getVariables(state, FormatState::kScopeGlobal, global) ||
      !getDataSetService(state, service)) {
    return false;
  }
  std::string mode;
  const bool found = global->getStringVariable(kOperatingMode, mode);
  if (found && mode == "server") return false;
  unknown = !found || mode == "unbekannt";
  if (unknown) {
    vyt2::logMessage(plugin2::kLogError,
                     "Es liegt keine Information ueber den Betriebsmodus vor - "
                     "wird ignoriert bzw. es wird davon ausgegangen, dass fuer "
                     "FA bestimmt ist");
  }
  return true;
}

const DataItemDataField* Basic_Bedingung::asDataItem(const DataField* field,
                                                     int32_t line) {
  if (field == nullptr) return nullptr;
  const auto* item = dynamic_cast<const DataItemDataField*>(field);
  if (item == nullptr) {
    throw IllegalStateException(
        "DataField scheint nicht vom Typ DataItemDataField zu sein!", __FILE__,
        line);
  }
  return item;
}

bool Bedingung_fuerFABestimmt::evaluate(FormatState& state,
                                        const FormatTemplateInstanceAbstract*) {
  FormatStateVariables* global = nullptr;
  bool unknown = false;
  if (!modeChecks(state, global, unknown)) return false;
  bool answer = unknown;
  int32_t mode = 0;
  if (printMode(*global, mode) && global->isDefined(kIsSigned)) {
    if (mode == 2 && !isSigned(*global)) answer = true;
  } else {
    vyt2::logMessage(plugin2::kLogError, ">",
                     getKAVOPRINT2_CONTEXT_PRINT_MODE(), "< oder >",
                     kIsSigned, "< ist nicht gesetzt");
  }
  return answer;
}

bool Bedingung_nichtFuerFABestimmt::evaluate(
    FormatState& state, const FormatTemplateInstanceAbstract*) {
  FormatStateVariables* global = nullptr;
  bool unknown = false;
  if (!modeChecks(state, global, unknown)) return false;
  if (text(*global, kDocumentType) == "FZD") return false;
  int32_t mode = 0;
  if (printMode(*global, mode) && mode != 2) return false;
  if (!global->isDefined(kIsSigned)) {
    vyt2::logMessage(plugin2::kLogError,
                     "Es liegt keine Information vor, ob der Steuerfall "
                     "signiert ist - wird ignoriert bzw. es wird davon "
                     "ausgegangen, dass fuer FA bestimmt ist");
    return false;
  }
  return isSigned(*global);
}

bool Bedingung_istVorschau::evaluate(FormatState& state,
                                     const FormatTemplateInstanceAbstract*) {
  FormatStateVariables* global = nullptr;
  bool unknown = false;
  if (!modeChecks(state, global, unknown)) return false;
  if (text(*global, kDocumentType) == "FZD") return false;
  int32_t mode = 0;
  return printMode(*global, mode) && mode != 2;
}

bool Bedingung_hatMZI_1::evaluate(FormatState& state,
                                  const FormatTemplateInstanceAbstract*) {
  return hatMZI_1(currentField(state).get());
}

bool Bedingung_hatMZI_1_istSachbereichswechsel::evaluate(
    FormatState& state, const FormatTemplateInstanceAbstract*) {
  return hatMZI_1(currentField(state).get()) && istSachbereichswechsel(state);
}

bool Bedingung_hatKennzahl_istSachbereichswechsel::evaluate(
    FormatState& state, const FormatTemplateInstanceAbstract*) {
  return hatKennzahl(currentField(state).get()) &&
         istSachbereichswechsel(state);
}

bool Bedingung_hatKennzahl_keinSachbereichswechsel::evaluate(
    FormatState& state, const FormatTemplateInstanceAbstract*) {
  return hatKennzahl(currentField(state).get()) &&
         !istSachbereichswechsel(state);
}

bool Bedingung_hatUSB::evaluate(FormatState& state,
                                const FormatTemplateInstanceAbstract*) {
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  FormatStateVariables* global = nullptr;
  if (!getServiceAndGlobals(state, service, global)) return false;
  if (isFzdOrKeeu(*global)) return false;
  const ObjectPtr<DataField> field = service->getCurrentField();
  return hatUSB(asDataItem(field.get(), 56), state);
}

bool Bedingung_hatUSB_hatKennzahl::evaluate(
    FormatState& state, const FormatTemplateInstanceAbstract*) {
  const ObjectPtr<DataField> field = currentField(state);
  const DataItemDataField* item = asDataItem(field.get(), 52);
  return hatKennzahl(item) && hatUSB(item, state);
}

bool Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel::evaluate(
    FormatState& state, const FormatTemplateInstanceAbstract*) {
  const ObjectPtr<DataField> field = currentField(state);
  const DataItemDataField* item = asDataItem(field.get(), 52);
  return hatMZI_1(item) && istSachbereichswechsel(state) && hatUSB(item, state);
}

bool Bedingung_mitSendAuthVersendet::evaluate(
    FormatState& state, const FormatTemplateInstanceAbstract*) {
  FormatStateVariables* global = nullptr;
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  if (!getVariables(state, FormatState::kScopeGlobal, global) ||
      !getDataSetService(state, service)) {
    return false;
  }
  return global->isDefined("export.meta.datenuebermittlung.datum") &&
         isSigned(*global);
}

bool Bedingung_istFZDoderKEeU::evaluate(FormatState& state,
                                        const FormatTemplateInstanceAbstract*) {
  FormatStateVariables* global = nullptr;
  if (!getVariables(state, FormatState::kScopeGlobal, global)) return false;
  const bool d = isFzdOrKeeu(*global);
  std::string negated;
  if (getParameter("negiert", negated) &&
      util::toUpper(negated) == util::toUpper("ja")) {
    return !d;
  }
  return d;
}

}  // namespace kavo::print2
