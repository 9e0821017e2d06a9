#include "comp/kavovyt2/print/formatter.h"

#include <algorithm>

#include "comp/kavovyt2/host_logger.h"
#include "rules/fieldtypes/predefined_type_registry.h"
#include "util/number_text.h"
#include "util/punycode.h"
#include "util/string_utils.h"
#include "util/utf8_text.h"

namespace kavo::print2::businesslogic::formatter {
namespace {

constexpr char kValuePlaceholder[] = "${wert}";

// `n` bytes of `text` from `pos`, as far as the text reaches.
std::string part(const std::string& text, std::size_t pos, std::size_t n) {
  return pos >= text.size() ? std::string() : text.substr(pos, n);
}

// The print text with the value put in, or the value when the text is empty.
std::string withValue(const std::string& text, const std::string& value) {
  return text.empty() ? value
                      : util::replaceAll(text, kValuePlaceholder, value);
}

// A value given in cents with its decimal comma; the sign stays in front.
std::string centRule(const std::string& value) {
  if (value.find(',') != std::string::npos) return value;
  std::string sign;
  std::string digits = value;
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
    sign = digits.substr(0, 1);
    digits.erase(0, 1);
  }
  switch (digits.size()) {
    case 0:
      return sign + "0,00";
    case 1:
      return sign + "0,0" + digits;
    case 2:
      return sign + "0," + digits;
    default:
      return sign + digits.substr(0, digits.size() - 2) + "," +
             digits.substr(digits.size() - 2);
  }
}

void setKennzahl(std::string* kennzahlText, const std::string& text) {
  if (kennzahlText != nullptr) *kennzahlText = text;
}

}  // namespace

std::string FieldContext::variable(FormatState::variable_scope_t scope,
                                   const std::string& name) const {
  FormatStateVariables* store = nullptr;
  std::string value;
  if (formatState_.getVariableStore(store, scope) && store != nullptr) {
    store->getStringVariable(name, value);
  }
  return value;
}

std::string DefaultFormatter::format(const FieldContext& context,
                                     std::string* kennzahlText) const {
  const std::string& value = context.getDataItem().getWert();
  setKennzahl(kennzahlText, value);
  return value;
}

std::string ZahlFormatter::format(const FieldContext& context,
                                  std::string* kennzahlText) const {
  const DataField& item = context.getDataItem();
  const std::string& value = item.getWert();
  const std::string& numberFormat = item.getFormat();
  if (numberFormat == "JJJJ") return value;
  std::string printed;
  if (numberFormat == "ha/a/m") {
    const std::string padded = util::padLeft(value, 5, '0');
    const std::size_t n = padded.size();
    printed = padded.substr(0, n - 4) + "/" + padded.substr(n - 4, 2) + "/" +
              padded.substr(n - 2);
  } else {
    printed = util::replaceAll(value, ".", ",");
    if (item.getAnzahlNachkommastellen() == 2) printed = centRule(printed);
    if (!printed.empty()) printed = util::formatThousands(printed);
  }
  setKennzahl(kennzahlText, printed);
  return printed;
}

std::string JaFormatter::format(const FieldContext& context,
                                std::string* kennzahlText) const {
  const std::string& value = context.getDataItem().getWert();
  setKennzahl(kennzahlText,
              withValue(context.variable(FormatState::kScopeGlobal,
                                         "k_true_kennzahltext"),
                        value));
  return withValue(
      context.variable(FormatState::kScopeGlobal, "k_true_drucktext"), value);
}

std::string JaNeinFormatter::format(const FieldContext& context,
                                    std::string* kennzahlText) const {
  const std::string& value = context.getDataItem().getWert();
  const auto global = [&](const char* name) {
    return context.variable(FormatState::kScopeGlobal, name);
  };
  std::string trueText = global("k_true_drucktext");
  std::string falseText = global("k_false_drucktext");
  if (value == "true" || value == "false") {
    trueText = "Ja";
    falseText = "Nein";
  }
  const bool yes =
      value == context.variable(FormatState::kScopeContext, "jaWert");
  setKennzahl(kennzahlText,
              withValue(global(yes ? "k_true_kennzahltext"
                                   : "k_false_kennzahltext"),
                        value));
  return withValue(yes ? trueText : falseText, value);
}

std::string DatumFormatter::format(const FieldContext& context,
                                   std::string* kennzahlText) const {
  const DataField& item = context.getDataItem();
  const std::string& value = item.getWert();
  const std::string& year = context.getVeranlagungszeitraum();
  const std::string& dateFormat = item.getDatumsformat();
  std::string printed;
  if (dateFormat == "MM") {
    printed = value + "." + year;
    setKennzahl(kennzahlText, printed);
  } else if (dateFormat == "TTMM") {
    printed = part(value, 0, 2) + "." + part(value, 2, 2) + ".";
    setKennzahl(kennzahlText, "");
  } else if (dateFormat == "TT.MM.") {
    printed = value + year;
    setKennzahl(kennzahlText, digitsOnly(value));
  } else if (dateFormat == "JJJJMMTT") {
    printed = part(value, 6, 2) + "." + part(value, 4, 2) + "." +
              part(value, 0, 4);
    setKennzahl(kennzahlText, "");
  } else {
    printed = value;
    setKennzahl(kennzahlText, digitsOnly(value));
  }
  return printed;
}

std::string DatumBereichFormatter::format(const FieldContext& context,
                                          std::string* kennzahlText) const {
  const DataField& item = context.getDataItem();
  const std::string& value = item.getWert();
  if (kennzahlText == nullptr) return value;
  const std::string& id = item.getFeldkennung();
  const std::string tail = id.size() >= 8 ? id.substr(id.size() - 8) : id;
  if (value.size() == 21 &&
      (tail == "/0500703" || tail == "/0501903" || tail == "/0503903")) {
    const std::string digits = digitsOnly(value);
    const std::string& year = context.getVeranlagungszeitraum();
    const std::string startYear = part(digits, 4, 4);
    const std::string endYear = part(digits, 12, 4);
    std::string start = part(digits, 0, 4);
    std::string end = part(digits, 8, 4);
    if ((startYear < year && endYear < year) ||
        (startYear > year && endYear > year)) {
      *kennzahlText = "keinWert";
    } else {
      if (startYear < year) start = "0101";
      if (endYear > year) end = "3112";
      *kennzahlText = start + end;
    }
  } else {
    *kennzahlText = digitsOnly(value);
  }
  return value;
}

std::string VordefiniertFormatter::format(const FieldContext& context,
                                          std::string* kennzahlText) const {
  const DataField& item = context.getDataItem();
  const std::string& value = item.getWert();
  const std::string& type = item.getVordefinierterTyp();
  const std::string& id = item.getFeldkennung();
  IPrintDaten* printDaten = context.getPrintDaten();
  setKennzahl(kennzahlText, value);
  if (type.empty()) {
    vyt2::logMessage(plugin2::kLogError,
                     "Illegales Feldformat für VordefiniertFormatter: ", id);
    setKennzahl(kennzahlText, "");
    return value;
  }
  if (type == "DATUM_MMJJ" || type == "DATUM_TTMMJJ") {
    setKennzahl(kennzahlText, digitsOnly(value));
    return value;
  }
  if (type == "Steuernummer") {
    std::string printed;
    if (printDaten != nullptr &&
        printDaten->getPrintConverter().formatSteuernummer(value, printed) == 0) {
      return printed;
    }
    return value;
  }
  if (type == "EinheitswertAktenzeichen") {
    std::string printed;
    if (printDaten != nullptr &&
        printDaten->getPrintConverter().convertToBescheidEWAz(value, printed) ==
            0) {
      return printed;
    }
    vyt2::logMessage(plugin2::kLogError,
                     "VordefiniertFormatter: convertToBescheidEWAz "
                     "fehlgeschlagen bei Feld ",
                     id);
    return value;
  }
  if (type == "EMail") {
    std::string decoded;
    if (!util::utf8str::emailToUnicode(value, decoded)) {
      vyt2::logMessage(plugin2::kLogError,
                       "VordefiniertFormatter: Dekodierung der E-Mail-Addresse"
                       " in Feld ",
                       id, " fehlgeschlagen.");
      vyt2::logMessage(plugin2::kLogDetail, "VordefiniertFormatter: ", id,
                       ": \"", value, "\"");
      return value;
    }
    if (!util::isInCharacterSet(decoded, true)) {
      vyt2::logMessage(plugin2::kLogWarning,
                       "VordefiniertFormatter: Die E-Mail-Addresse in Feld ",
                       id,
                       " wird nicht dekodiert gedruckt, weil die dekodierte "
                       "Zeichenfolge Zeichen ausserhalb von VDM-ZulZeich "
                       "beinhaltet.");
      vyt2::logMessage(plugin2::kLogDetail, "VordefiniertFormatter: ", id,
                       ": \"", value, "\"");
      return value;
    }
    return decoded;
  }
  return value;
}

std::string EnumerationFormatter::format(const FieldContext& context,
                                         std::string* kennzahlText) const {
  const DataField& item = context.getDataItem();
  const std::string& value = item.getWert();
  setKennzahl(kennzahlText, value);
  FormatStateVariables* local = nullptr;
  IPrintDaten* printDaten = context.getPrintDaten();
  if (printDaten != nullptr &&
      context.getFormatState().getVariableStore(local,
                                                FormatState::kScopeContext) &&
      local != nullptr && local->isDefined("oberflaechenwertDrucken")) {
    return printDaten->getOberflaechenwert(item.getFeldkennung(), value);
  }
  return value;
}

FormatterRegistry::FormatterRegistry() : default_(new StringFormatter()) {
  formatters_["String"] = default_;
  formatters_["Zahl"] = new ZahlFormatter();
  formatters_["Datum"] = new DatumFormatter();
  formatters_["DatumBereich"] = new DatumBereichFormatter();
  formatters_["GeldBetragMitCent"] = new GeldMitCentFormatter();
  formatters_["GeldBetragOhneCent"] = new GeldOhneCentFormatter();
  formatters_["Ja"] = new JaFormatter();
  formatters_["JaNein"] = new JaNeinFormatter();
  const ObjectPtr<Formatter> predefined(new VordefiniertFormatter());
  for (const velkarrules_46_0::PredefinedType& type :
       velkarrules_46_0::predefinedTypes()) {
    formatters_[std::string(type.name)] = predefined;
  }
  formatters_["Länderkürzel"] = predefined;
  // A Bundessteuernummer prints as an enumeration does.
  const ObjectPtr<Formatter> enumeration(new EnumerationFormatter());
  for (const char* name : {"Enumeration", "NichtAbgeschlosseneEnumeration",
                           "Bundessteuernummer"}) {
    formatters_[name] = enumeration;
  }
}

const FormatterRegistry& FormatterRegistry::instance() {
  static const FormatterRegistry registry;
  return registry;
}

const Formatter& FormatterRegistry::get(const std::string& feldformat) const {
  const auto found = formatters_.find(feldformat);
  if (found != formatters_.end()) return *found->second;
  vyt2::logMessage(plugin2::kLogError, "Unbekanntes Feldformat: ", feldformat,
                   ". Es wird das Feldformat 'String' verwendet.");
  return *default_;
}

std::string digitsOnly(const std::string& text) {
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits),
               [](char c) { return c >= '0' && c <= '9'; });
  return digits;
}

}  // namespace kavo::print2::businesslogic::formatter
