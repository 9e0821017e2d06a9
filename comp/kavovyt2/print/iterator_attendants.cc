/*
 * Fills the variable stores of a print state while an iterator walks through blocks, forms and
 * fields. The start callbacks write numbers and names into the context scope; at each field the
 * value is run through the formatter for its Feldformat, and the results are stored there too.
 * Block and MZI starts raise a spacing flag that the next field consumes, so the callbacks depend
 * on their order. The Erkl attendant records the last Sachbereich in the global scope, and the
 * property publisher copies a data item's raw properties under names set by the export mode that
 * onStart reads. The lookup tables are read-only.
 */
#include "comp/kavovyt2/print/iterator_attendants.h"

#include <map>

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/print/formatter.h"
#include "util/number_text.h"
#include "util/utf8_text.h"

namespace kavo::print2 {
namespace {

using businesslogic::formatter::FieldContext;
using businesslogic::formatter::FormatterRegistry;

// Integer variable in the context scope: 1 while the next field still has to receive the leading
// space, 0 once it has. onBlockStart and onMziStart set it, onFieldStart clears it.
constexpr char kSpacingFlag[] = "setzeAbstandVorErstemFeld";
constexpr char kSpacingVariable[] = "layout.pdf.zeilenabstand.erstesFeldImBlock";
constexpr char kNoLocalScope[] =
    "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch";
// Returned as ordinary text, not as an error signal, so callers of the legal form and religion
// lookups cannot tell it from a real entry except by comparing.
constexpr char kUnknownKey[] = "Schlüssel unbekannt";
constexpr char kNotADataItem[] =
    "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator "
    "kann nur mit dem neuen Data API benutzt werden!";

// Gives null both when the scope cannot be reached and when it is reached without a store, so
// callers need just one test. It does not log; each caller decides whether that is worth a
// message.
FormatStateVariables* localStore(FormatState& state) {
  FormatStateVariables* store = nullptr;
  if (!state.getVariableStore(store, FormatState::kScopeContext)) return nullptr;
  return store;
}

// Keyed by number, with gaps: 17, 18 or 30 have no row and end as the unknown-key text in
// getRechtsformText. The map is built on the first call, and C++ guarantees that concurrent first
// calls build it once.
const std::map<int32_t, const char*>& legalForms() {
  static const std::map<int32_t, const char*> texts = {
      {11, "Hausgewerbetreibende oder gleichgestellte Person nach dem "
           "Heimarbeitergesetz"},
      {12, "Sonstige(r) Einzelgewerbetreibende(r) (außer Hausgewerbetreibende "
           "oder gleichgestellte Person nach dem Heimarbeitergesetz)"},
      {13, "Land- oder Forstwirt"},
      {14, "Angehörige(r) der freien Berufe"},
      {15, "Sonstige selbstständig tätige Person"},
      {16, "Person mit Beteiligungen an gewerbl. Personengesellschaften"},
      {19, "Sonstige natürliche Person"},
      {20, "Atypische stille Gesellschaft"},
      {21, "Offene Handelsgesellschaft"},
      {22, "Kommanditgesellschaft"},
      {23, "GmbH u. Co. KG"},
      {24, "GmbH u. Co. OHG"},
      {25, "Aktiengesellschaft u. Co. KG"},
      {26, "Aktiengesellschaft u. Co. OHG"},
      {27, "Gesellschaft des bürgerlichen Rechts"},
      {28, "Europäische wirtschaftliche Interessenvereinigung"},
      {29, "Sonstige Personengesellschaft (z.B. Grundstücksgemeinschaft o.Ä.)"},
      {31, "Aktiengesellschaft"},
      {32, "Kommanditgesellschaft auf Aktien"},
      {33, "Kolonialgesellschaft"},
      {34, "Bergrechtliche Gewerkschaft"},
      {35, "Gesellschaft mit beschränkter Haftung"},
      {36, "Europäische Aktiengesellschaft"},
      {37, "Unternehmergesellschaft (haftungsbeschränkt)"},
      {39, "Sonstige Kapitalgesellschaft"},
      {41, "Kreditgenossenschaft, die Kredite ausschließlich an ihre Mitglieder "
           "gewährt"},
      {42, "Zentralkasse, die Kredite ausschließlich an ihre Mitglieder gewährt "
           "und sich auf genossenschaftl. Aufgaben beschränkt"},
      {43, "Landwirtschaftl. Nutzungs- oder Verwaltungsgenossenschaft"},
      {44, "Realgemeinde"},
      {45, "SCE Europäische Genossenschaft"},
      {49, "Andere Erwerbs- oder Wirtschaftsgenossenschaft"},
      {51, "Versicherungsverein auf Gegenseitigkeit"},
      {59, "Sonstige juristische Person des privaten Rechts"},
      {61, "Nichtrechtsfähiger Verein, Anstalt, Stiftung oder anderes "
           "Zweckvermögen"},
      {71, "Staatsbank"},
      {72, "Öffentliche oder unter Staatsaufsicht stehende Sparkasse"},
      {73, "Sonstige Kreditanstalt des öffentlichen Rechts"},
      {74, "Öffentl.-rechtl. Versorgungs-, Verkehrs- oder Hafenbetrieb"},
      {79, "Sonstiger Betrieb gewerblicher Art von jur. Personen des "
           "öffentlichen Rechts"},
      {81, "Gebietskörperschaft"},
      {82, "Öffentl.-rechtl. Religionsgemeinschaft"},
      {83, "Sonstige juristische Personen des öffentlichen Rechts"},
      {91, "Ausländische Körperschaft"},
      {92, "Ausländische Personengesellschaft"},
      {99, "Sonstige ausländische Rechtsform"},
  };
  return texts;
}

// The religion texts of one key: before 2012 (from `since` on, null when
// none) and from 2012 (null when none).
struct ReligionTexts {
  const char* before2012;
  const char* from2012;
  // First year in which the older text applies; the default 0 sets no lower limit. It has no
  // effect from 2012 on, where from2012 alone decides.
  int32_t since = 0;
};

// Keys are strings and keep their leading zero, so "01" is found and "1" is not. "10" has no row
// because getReligionText answers it before the lookup; a row added here for it would never be
// read.
const std::map<std::string, ReligionTexts>& religions() {
  static const std::map<std::string, ReligionTexts> texts = {
      {"01", {"evangelisch-lutherisch", "Evangelisch-lutherisch"}},
      {"02", {"evangelisch", "Evangelisch"}},
      {"03", {"römisch-katholisch", "Römisch-katholisch"}},
      {"04", {"altkatholisch", "Altkatholisch"}},
      {"05", {"evangelisch-reformiert", "Evangelisch-reformiert"}},
      {"06", {"evangelisch-uniert", nullptr}},
      {"07", {"franz. reformiert", "Französisch-reformiert"}},
      {"08", {"israelitisch", nullptr}},
      {"09", {"jüdisch", nullptr}},
      {"11", {"keine Religion", "nicht kirchensteuerpflichtig"}},
      {"12", {"israelitisch-württembergisch",
              "Israelitische Religionsgemeinschaft Württemberg"}},
      {"13", {"freireligiös - badisch", "Freireligiöse Landesgemeinde Baden"}},
      {"14", {"freireligiös - Pfalz", "Freireligiöse Landesgemeinde Pfalz"}},
      {"15", {"freireligiös - Mainz", "Freireligiöse Gemeinde Mainz"}},
      {"16", {"freie Religionsgemeinschaft Alzey",
              "Freie Religionsgemeinschaft Alzey"}},
      {"17", {"freireligiöse Gemeinde Offenbach",
              "Freireligiöse Gemeinde Offenbach"}},
      {"18", {"israelitische Kultussteuer Frankfurt",
              "Jüdische Gemeinde Frankfurt (Hessen)"}},
      {"19", {"israelitische Kultussteuer Land Hessen",
              "Jüdische Gemeinden im Landesverband Hessen"}},
      {"20", {"evangelisch-reformierte Kirche Bückeburg",
              "Evangelisch-reformierte Kirche Bückeburg", 2000}},
      {"21", {"evangelisch-reformierte Kirche Stadthagen",
              "Evangelisch-reformierte Kirche Stadthagen", 2000}},
      {"22", {"evangelisch-reformierte Gemeinde Göttingen",
              "Evangelisch-reformierte Gemeinde Göttingen", 2000}},
      {"23", {"jüdische Gemeinde Hannover", "Jüdische Gemeinde Hannover", 2000}},
      {"24", {"jüdische Gemeinde Hamburg", "Jüdische Gemeinde Hamburg", 2006}},
      {"25", {nullptr, "Israelitische Religionsgemeinschaft Baden"}},
      {"26", {nullptr,
              "Landesverband der israelitischen Kultusgemeinden in Bayern"}},
      {"27", {nullptr, "Jüdische Kultusgemeinden Bad Kreuznach und Koblenz"}},
      {"28", {nullptr, "Israelitisch (Saarland)"}},
      {"29", {nullptr, "Nordrhein-Westfalen: Israelitisch (jüdisch)"}},
  };
  return texts;
}

// The field that holds the free religion name for the religion field `id`:
// 0100402 and 0101002 have one each, 0100410 to 0100421 and 0101010 to
// 0101021 theirs twenty numbers on.
std::string freeReligionField(const std::string& id) {
  // These two also lie twenty apart from their free-text field, but outside the number ranges
  // tested below, so they are matched by name.
  if (id == "0100402") return "0100422";
  if (id == "0101002") return "0101022";
  // Exactly seven characters with a leading zero are accepted, which keeps the number small and
  // lets a single "0" restore the id afterwards. An empty result means that the field has no free
  // religion name.
  if (id.size() != 7 || id[0] != '0' || !util::isInteger(id)) return "";
  const int32_t number = util::toInt(id, -1);
  // Both ends belong to the ranges: "0100410" becomes 100410, then 100430, and is returned as
  // "0100430"; "0100422" is outside and gives an empty text.
  if ((number >= 100410 && number <= 100421) ||
      (number >= 101010 && number <= 101021)) {
    return "0" + util::toString(number + 20);
  }
  return "";
}

// The published names of the data-item properties in mapping mode.
const std::map<std::string, std::string>& propertyExportNames() {
  // The keys come from the property getters rather than from literals, so they follow the data
  // set's own naming. The index entry ends in a dot because getExportName appends the rest of the
  // property name to it.
  static const std::map<std::string, std::string> names = [] {
    using Set = DataItemSetKavoData2;
    return std::map<std::string, std::string>{
        {Set::getPropertyFeldkennung(), "feld.kennung"},
        {Set::getPropertyKennzahl(), "feld.kennzahl"},
        {Set::getPropertyKennzahl_ignoriert(), "feld.kennzahlIgnoriert"},
        {Set::getPropertyLfdnr_vordruck(), "feld.lfdnrvordruck"},
        {Set::getPropertyMzi(), "feld.mzi"},
        {Set::getPropertySachbereich(), "feld.sachbereich"},
        {Set::getPropertySonderdruck(), "feld.sonderdruck"},
        {Set::getPropertyUntersachbereich(), "feld.untersachbereich"},
        {Set::getPropertyWert(), "feld.wert"},
        {Set::getPropertyWertlaenge(), "feld.wert.laenge"},
        {Set::getPropertyFormat(), "feld.format"},
        {Set::getPropertyAnzahlnachkommastellen(), "feld.anzahlNachkommastellen"},
        {Set::getPropertyIndex(), "feld.index."},
        {Set::getPropertyFeldformat(), "feld.feldformat.wird.nicht.exportiert"},
        {Set::getPropertyErste_seite_feld(),
         "feld.ersteSeiteFeld.wird.nicht.exportiert"},
    };
  }();
  return names;
}

}  // namespace

// Succeeds only when the state reports the scope and the store is not null, so after true the
// caller may use `store` without a further test. After false it must not touch `store`; the
// failure is already logged here.
bool BasicIteratorAttendant::getScopeVariables(
    FormatState& state, FormatState::variable_scope_t scope,
    FormatStateVariables*& store) {
  if (state.getVariableStore(store, scope) && store != nullptr) return true;
  vyt2::logMessage(plugin2::kLogError,
                   "Kann auf den Variablenspeicher mit Gueltigkeitsbereich ",
                   static_cast<int32_t>(scope),
                   " nicht zugreifen - wird ignoriert!");
  return false;
}

// Logs a missing service but leaves the consequence to the caller: formatFieldValue goes on
// without print data, while getReligionText gives up with an empty text.
bool BasicIteratorAttendant::findDataSetService(
    FormatState& state, ObjectPtr<DataSetServiceKavoDataImpl>& service) {
  if (FormatFixationExternalClass::getDataSetService(state, service)) {
    return true;
  }
  vyt2::logMessage(plugin2::kLogError, "Kann Service ",
                   DataSetServiceKavoDataImpl::getDataSetServiceName(),
                   " zum Zugriff auf KavoData nicht auffinden - wird ignoriert");
  return false;
}

// Returns an empty text when the context scope is missing, and does so silently, since a missing
// year does not stop a field from being formatted.
std::string BasicIteratorAttendant::getVeranlagungszeitraum(FormatState& state) {
  std::string year;
  if (FormatStateVariables* local = localStore(state)) {
    local->getStringVariable("export.meta.veranlagungszeitraum", year);
  }
  return year;
}

// Writes no spacing itself, it merely marks it as due. The first onFieldStart afterwards turns the
// mark into "haru.platzDavor".
void BasicIteratorAttendant::onBlockStart(FormatState& state, const Instance&) {
  FormatStateVariables* local = localStore(state);
  if (local == nullptr) {
    vyt2::logMessage(plugin2::kLogError, kNoLocalScope);
    return;
  }
  local->setIntVariable(kSpacingFlag, 1);
}

// Numbers are published as text here. The spacing flag is raised again, so the first field of an
// MZI area gets its space even when the block's own first field has already used up the flag.
void BasicIteratorAttendant::onMziStart(FormatState& state, const Instance&,
                                        int32_t mzi) {
  FormatStateVariables* local = nullptr;
  if (!getScopeVariables(state, FormatState::kScopeContext, local)) return;
  local->setStringVariable("mzibereich.aktuellerMZI", util::toString(mzi));
  local->setIntVariable(kSpacingFlag, 1);
}

// In contrast to onMziStart this leaves the spacing flag alone, so a new Untersachbereich alone
// brings no extra space.
void BasicIteratorAttendant::onUntersachbereichStart(FormatState& state,
                                                     const Instance&,
                                                     int32_t untersachbereich) {
  FormatStateVariables* local = nullptr;
  if (!getScopeVariables(state, FormatState::kScopeContext, local)) return;
  local->setStringVariable("untersachbereich.aktuellerUSB",
                           util::toString(untersachbereich));
}

void BasicIteratorAttendant::onVordruckStart(FormatState& state,
                                             const Instance& instance,
                                             int32_t vordruckNumber) {
  FormatStateVariables* local = nullptr;
  if (!getScopeVariables(state, FormatState::kScopeContext, local)) return;
  local->setStringVariable("vordrucknr", util::toString(vordruckNumber));
  local->setStringVariable("vordruck.name", instance.getTemplate().getName());
}

// Without a context scope nothing is formatted or stored for the field. Otherwise the steps are:
// consume the spacing flag, publish the Sachbereich, format the value, then publish it together
// with the Kennzahl data.
void BasicIteratorAttendant::onFieldStart(FormatState& state, const Instance&,
                                          DataField& field) {
  FormatStateVariables* local = localStore(state);
  if (local == nullptr) {
    vyt2::logMessage(plugin2::kLogError, kNoLocalScope);
    return;
  }
  const std::string& id = field.getFeldkennung();
  vyt2::logMessage(plugin2::kLogDetail,
                   "Befuellung des Contexts mit Context-ID=",
                   local->getContextId(), "mit Werten aus Feld mit Kennung = ",
                   id);
  int32_t flag = 0;
  if (local->getIntVariable(kSpacingFlag, flag) && flag == 1) {
    // The default must be in place before the lookup, because a page description without the
    // variable leaves "5" to be used and logged.
    std::string spacing = "5";
    if (!local->getStringVariable(kSpacingVariable, spacing)) {
      vyt2::logMessage(plugin2::kLogDetail, "Abstandswert nicht als Variable '",
                       kSpacingVariable,
                       "' in der Seitenbeschreibung definiert - ignoriere und "
                       "benutze Default: ",
                       spacing);
    }
    local->setStringVariable("haru.platzDavor", spacing);
    // Clearing the flag limits the spacing to one field; the following fields skip this branch
    // until a block or MZI area starts.
    local->setIntVariable(kSpacingFlag, 0);
  }
  // Written for every field, whether or not it has a Sachbereich of its own.
  local->setStringVariable(getPrintOutput_VAR_FIELD_SBKEY(), "99");
  if (field.hatSachbereich()) {
    local->setStringVariable(getPrintOutput_VAR_FIELD_SB(),
                             field.getSachbereich());
    vyt2::logMessage(plugin2::kLogDetail, "\t", getPrintOutput_VAR_FIELD_SB(),
                     "\t:\t", field.getSachbereich());
  } else {
    vyt2::logMessage(plugin2::kLogDetail, "Kein Sachbereich fuer Feld mit ID=",
                     id, " gesetzt");
  }
  // Both start empty because some formatters leave the Kennzahl text as it was. A number field
  // with format "JJJJ" and value 2018 thus gives the value "2018" and an empty Kennzahl text.
  std::string value;
  std::string kzValue;
  formatFieldValue(state, field, value, kzValue);
  local->setStringVariable(getPrintOutput_VAR_FIELD_VALUE(), value);
  // The formatter has computed both texts by now, but the Kennzahl text is stored only for fields
  // that have a Kennzahl; the value above is stored in either case.
  if (field.hatKennzahl()) {
    local->setStringVariable(getPrintOutput_VAR_FIELD_KZ(), field.getKennzahl());
    vyt2::logMessage(plugin2::kLogDetail, "\t", getPrintOutput_VAR_FIELD_KZ(),
                     "\t:\t", field.getKennzahl());
    local->setStringVariable(getPrintOutput_VAR_FIELD_KZVALUE(), kzValue);
  } else {
    vyt2::logMessage(plugin2::kLogDetail, "Keine Kennzahl fuer Feld mit ID=",
                     id, " gesetzt");
  }
}

// Collects what a formatter may need into a context and leaves the formatting to the registry's
// choice. The context refers to `field` and `state`, so both must outlive the call. A missing
// service is not fatal: the formatter then sees null print data.
void BasicIteratorAttendant::formatFieldValue(FormatState& state,
                                              const DataField& field,
                                              std::string& value,
                                              std::string& kzValue) {
  // The registry owns the formatter and lives as long as the process, so holding a reference is
  // enough. An unknown Feldformat still yields a usable formatter, the one for "String".
  const auto& formatter = FormatterRegistry::instance().get(field.getFeldformat());
  FieldContext context(field, state);
  context.setVeranlagungszeitraum(getVeranlagungszeitraum(state));
  // Declared outside the condition so that it is still in scope when format() uses the raw print
  // data pointer taken from it.
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  if (findDataSetService(state, service)) {
    context.setPrintDaten(service->getPrintDaten());
  } else {
    vyt2::logMessage(plugin2::kLogError,
                     "DataSetService nicht gefunden - wird ignoriert");
  }
  value = formatter.format(context, &kzValue);
}

// Looks the value up as a number: "35" gives "Gesellschaft mit beschränkter Haftung", while "30",
// which has no row, and "abc", which is no integer, both give the unknown-key text.
std::string BasicIteratorAttendant::getRechtsformText(const DataField& field) {
  const std::string& value = field.getWert();
  if (!util::isInteger(value)) return kUnknownKey;
  const auto found = legalForms().find(util::toInt(value, 0));
  return found == legalForms().end() ? kUnknownKey : found->second;
}

// Turns a religion key into the text valid for the assessment year, where 2012 is the dividing
// line: "01" gives "evangelisch-lutherisch" for 2011 and "Evangelisch-lutherisch" for 2012. The
// service is fetched first, so without it even keys from the table give an empty text.
std::string BasicIteratorAttendant::getReligionText(FormatState& state,
                                                    const DataField& field,
                                                    int32_t assessmentYear) {
  ObjectPtr<DataSetServiceKavoDataImpl> service;
  if (!findDataSetService(state, service)) return "";
  const std::string& key = field.getWert();
  const std::string& identifier = field.getFeldkennung();
  // Only the last path segment identifies the field, so "/a/b/0100402" is reduced to "0100402"; an
  // identifier without a slash is taken whole.
  const std::size_t slash = identifier.rfind('/');
  const std::string id =
      slash == std::string::npos ? identifier : identifier.substr(slash + 1);
  vyt2::logMessage(plugin2::kLogDetail,
                   "Veranlagerungszeitraum fuer Religion: ", assessmentYear);
  const std::string freeId = freeReligionField(id);
  vyt2::logMessage(plugin2::kLogDetail, "Religionskey wird ersetzt");
  // Key "10" stands for a religion entered as free text in a companion field: for field 0100410
  // the text is read from 0100430. If that item exists its value is returned even when empty; the
  // general word is used only when there is no item.
  if (key == "10") {
    vyt2::logMessage(plugin2::kLogDetail, "freieReligionField gelesen.");
    ObjectPtr<DataField> item;
    if (service->getDataItem(freeId, item) && item) return item->getWert();
    return assessmentYear >= 2012 ? "Sonstige" : "sonstige";
  }
  const auto found = religions().find(key);
  if (found == religions().end()) return kUnknownKey;
  const ReligionTexts& texts = found->second;
  // From 2012 on `since` is not consulted. Key "20" shows all three outcomes: 1999 lies before its
  // first year 2000 and gives null, 2005 gives the older text, 2012 the newer one. Key "25" has no
  // older text, so 2010 gives null as well.
  const char* text = assessmentYear >= 2012 ? texts.from2012
                     : assessmentYear >= texts.since ? texts.before2012
                                                     : nullptr;
  // The null test has to come before the conversion, since building a std::string from a null
  // pointer is undefined.
  return text == nullptr ? kUnknownKey : text;
}

// Uses the global scope, so the value is not tied to the context of the field that set it. Fields
// without a Sachbereich return early and leave the last recorded one in place.
void ErklIteratorAttendant::onFieldEnd(FormatState& state, const Instance&,
                                       DataField& field) {
  if (!field.hatSachbereich()) return;
  FormatStateVariables* global = nullptr;
  if (!getScopeVariables(state, FormatState::kScopeGlobal, global)) return;
  global->setStringVariable(getContext_KEY_LETZTER_SB(), field.getSachbereich());
  vyt2::logMessage(plugin2::kLogDetail, "Setze >", getContext_KEY_LETZTER_SB(),
                   "< auf >", field.getSachbereich(), "<");
}

// Reads the mode anew at each start. "MAPPING" in upper or lower case selects the published names;
// a missing variable or any other text means that properties keep their own names.
void PropertyPublisherAttendant::onStart(FormatState&, const Instance&) {
  std::string mode;
  exportMode_ = getConfigVariable("exportModus", mode) &&
                         util::toUpper(mode) == "MAPPING"
                     ? kMapping
                     : kPassThrough;
}

// Publishes every property of the field's data item into the context scope. A property that has no
// export name or an unsupported type is logged and skipped, and the rest are still published.
void PropertyPublisherAttendant::onFieldStart(FormatState& state,
                                              const Instance&,
                                              DataField& field) {
  FormatStateVariables* local = localStore(state);
  if (local == nullptr) return;
  // The pointer cast gives null for other kinds of DataField. That case and a data item without
  // properties are then handled by the same test and message.
  const auto* item = dynamic_cast<const DataItemDataField*>(&field);
  const DataItemSetKavoData2* properties =
      item == nullptr ? nullptr : item->getEigenschaften();
  if (properties == nullptr) {
    vyt2::logMessage(plugin2::kLogError, kNotADataItem);
    return;
  }
  for (const auto& [name, value] : properties->getProperties()) {
    std::string published;
    if (!getExportName(name, published)) {
      vyt2::logMessage(plugin2::kLogError,
                       "Fehlende Information, worunter die Property [", name,
                       "] veroeffentlicht werden soll - wird ignoriert");
      continue;
    }
    // Each value is stored with the setter of its own type, so an integer property has to be read
    // back as an integer variable and not as text.
    switch (value.getType()) {
      case PropertyValue::kString:
        local->setStringVariable(published, value.getString());
        break;
      case PropertyValue::kInt:
        local->setIntVariable(published, value.getInt());
        break;
      case PropertyValue::kUnsigned:
        local->setUnsignedVariable(published, value.getUnsigned());
        break;
      default:
        vyt2::logMessage(plugin2::kLogWarning, "Property nicht exportiert: ",
                         name);
    }
  }
}

// Decides under which name a property is published. False means that it must not be published, and
// `publishedName` is then not set.
bool PropertyPublisherAttendant::getExportName(const std::string& propertyName,
                                               std::string& publishedName) const {
  if (exportMode_ == kPassThrough) {
    publishedName = propertyName;
    return true;
  }
  // onStart sets one of two modes; this branch catches any other value, so that such a mode
  // publishes nothing instead of falling through to the mapping.
  if (exportMode_ != kMapping) {
    vyt2::logMessage(plugin2::kLogError, "Unbekannter Exportmodus: ",
                     exportMode_);
    return false;
  }
  const auto& names = propertyExportNames();
  const std::string& index = DataItemSetKavoData2::getPropertyIndex();
  // Index properties carry a suffix after the common name, so an exact lookup would miss them and
  // they are matched by prefix first. The suffix is kept: the index name followed by "3" is
  // published as "feld.index.3".
  if (propertyName.compare(0, index.size(), index) == 0) {
    const std::string suffix = propertyName.substr(index.size());
    const auto found = names.find(index);
    publishedName = found == names.end() ? suffix : found->second + suffix;
    return true;
  }
  const auto found = names.find(propertyName);
  // An empty name in the table counts like a missing entry, so no variable is ever stored under an
  // empty mapped name.
  if (found == names.end() || found->second.empty()) return false;
  publishedName = found->second;
  return true;
}

}  // namespace kavo::print2
