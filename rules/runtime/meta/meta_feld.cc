/*
 * Answers metadata queries about one field and uses the same metadata to check and format its
 * values. The constructor turns a table row into a property store, some cached values and a format
 * object; setMaxIndices then adds the index limits and the SbKz table, and linkSbKzIndexField the
 * link to another field. getWert chooses between cached values, format and store, and
 * getWertParams adds the keys that take parameters. Checks run the format with temporary result
 * objects that are dropped afterwards. The SbKz lookups need setMaxIndices to have run, since they
 * compare against its limits.
 */
#include "rules/runtime/meta/meta_feld.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "rules/fieldtypes/darstellungs_information.h"
#include "rules/fieldtypes/darstellungs_kontext.h"
#include "rules/runtime/feld_pruef_kontext.h"
#include "rules/fieldtypes/format_definition.h"
#include "rules/fieldtypes/format_definition_datum.h"
#include "rules/fieldtypes/format_definition_string.h"
#include "rules/runtime/daten_impl.h"
#include "rules/runtime/ergebnis_facade.h"
#include "rules/runtime/formal_ungueltig_exception.h"
#include "rules/runtime/logger_impl.h"
#include "rules/runtime/meta/meta_data_validierung_intern.h"
#include "rules/runtime/meta/meta_datenart_vz_app.h"
#include "rules/runtime/rt_identifiers.h"
#include "rules/runtime/string_helpers.h"
#include "rules/runtime/valid_type.h"
#include "rules/runtime/validation_logger.h"
#include "util/utf8_text.h"

namespace velkarrules_46_0 {

namespace {

// Built once and shared by all fields. The store keeps a pointer to this set, so it has to be
// static. Keys that also appear in formatKey are listed here as accepted, but getWert takes their
// values from the format side.
const MetaSchluessel& fieldKey() {
  static const MetaSchluessel schluessel = {"Name",
                                            "PfadName",
                                            "MaxZeile",
                                            "MaxLaenge",
                                            "MinLaenge",
                                            "Feldtyp",
                                            "Muster",
                                            "Fehlertext",
                                            "Zeilenumbruch",
                                            "Vorzeichen",
                                            "Nachkommastellen",
                                            "MaxNachkommastellen",
                                            "Vorkommastellen",
                                            "NullErlaubt",
                                            "FuehrendeNullen",
                                            "Format",
                                            "WertWahr",
                                            "WertFalsch",
                                            "EnumerationWerte",
                                            "DezimalTrenner",
                                            "FormatKennzeichen",
                                            "UniqueName",
                                            "Sonderdruck",
                                            "EingefuegtKennzeichen",
                                            "ErsteSeiteFeld",
                                            "Pflichtfeld",
                                            "VordruckPflichtfeld",
                                            "EnumerationFreitextBezeichnung",
                                            "VordruckZeilennummer",
                                            "MaxIndices",
                                            "EnumerationOberflaechenwerte",
                                            "DruckText",
                                            "OberflaechenText",
                                            "TeilBekanntArt",
                                            "SValue",
                                            "ExplicitlyMandatory",
                                            "EnumerationCategoryValues",
                                            "NoValueValidation",
                                            "InterneNr",
                                            "Validierung",
                                            "GlobalesFeld",
                                            "TransientField",
                                            "SbKzRepetition1",
                                            "SbKz",
                                            "IndexFieldRequired4SbKzQuery",
                                            "IndexField",
                                            "HierarchyLevel4UsbMapping",
                                            "Annotation"};
  return schluessel;
}

// The keys answered by the field's format.
const MetaSchluessel& formatKey() {
  // getWert tests this set before it asks the store, so a key listed here is never checked against
  // fieldKey. "Zusatzpruefung" stands only in this set.
  static const MetaSchluessel schluessel = {"MinLaenge",
                                            "MaxLaenge",
                                            "Feldtyp",
                                            "Muster",
                                            "Fehlertext",
                                            "Zeilenumbruch",
                                            "Nachkommastellen",
                                            "MaxNachkommastellen",
                                            "Vorzeichen",
                                            "Vorkommastellen",
                                            "NullErlaubt",
                                            "FuehrendeNullen",
                                            "Format",
                                            "Zusatzpruefung",
                                            "WertWahr",
                                            "WertFalsch",
                                            "EnumerationWerte",
                                            "EnumerationOberflaechenwerte",
                                            "TeilBekanntArt",
                                            "EnumerationCategoryValues",
                                            "NoValueValidation",
                                            "SValue"};
  return schluessel;
}

// Table cells may be null, and building a std::string from a null pointer is undefined behaviour;
// null becomes the empty text.
std::string text(const char* wert) { return wert == nullptr ? "" : wert; }

// Copies the table's array into a vector. A count of zero or less, or a null array, gives an empty
// vector, so callers need no check of their own.
std::vector<int32_t> list(int32_t count, const int32_t* werte) {
  if (count <= 0 || werte == nullptr) return {};
  return std::vector<int32_t>(werte, werte + count);
}

// Reduces a row list to one flag: {0, 4} gives true, {1, 3} and an empty list give false.
bool containsZero(const std::vector<int32_t>& rows) {
  return std::find(rows.begin(), rows.end(), 0) != rows.end();
}

// Lengths go through utf8Length because size() would count bytes, and an umlaut takes two of them
// in UTF-8.
int32_t laenge(const std::string& wert) {
  return static_cast<int32_t>(kavo::util::utf8Length(wert));
}

// The pointer form of any_cast yields null for an empty any or another type, where the reference
// form would throw.
const std::string* textValue(const boost::any& wert) {
  return boost::any_cast<std::string>(&wert);
}

// The field types whose check needs the host's tax-number definitions.
bool needsDefinitions(const std::string& feldtyp) {
  return feldtyp == "Steuernummer" || feldtyp == "Laenderkuerzel" ||
         feldtyp == "Bundesfinanzamtsnummer" || feldtyp == "Bundessteuernummer";
}

// sbKzEntry returns references, so its "nothing found" answer must be an object that outlives the
// call.
const std::pair<std::string, std::string>& emptyPair() {
  static const std::pair<std::string, std::string> leer;
  return leer;
}

}  // namespace

// Members are initialized in the order the class declares them, so the row lists must be declared
// before the flags computed from them, and the flags before the values that wrap them. The null
// for sbKzIndexFieldValue_ is cast so that the any holds a field pointer type; a bare nullptr
// would be stored as std::nullptr_t and an any_cast to the pointer type would fail.
MetaFeld::MetaFeld(MetaDatenartVZApp& app, const FeldBeschreibung& row,
                   MetaAnnotations annotations)
    : app_(app),
      row_(row),
      entity_(fieldKey()),
      path_(text(row.PfadName)),
      uniqueName_(text(row.UniqueName)),
      mandatoryRows_(list(row.anzahlPflichtfeld, row.Pflichtfeld)),
      formMandatoryRows_(
          list(row.anzahlVordruckPflichtfeld, row.VordruckPflichtfeld)),
      mandatoryField_(containsZero(mandatoryRows_)),
      formMandatoryField_(containsZero(formMandatoryRows_)),
      sbKzRepetition_(
          list(row.anzahlSbKzRepetition1, row.SbKzRepetition1)),
      sbKzIndexFieldValue_(static_cast<const IMetaFeld*>(nullptr)),
      mandatoryFieldValue_(mandatoryField_),
      formMandatoryFieldValue_(formMandatoryField_),
      dezimalTrenner_(app.getDecimalSeparatorChar()) {
  // The name is the last path segment: for "/Kopf/Datum" the last slash is at 5 and the name is
  // "Datum". A path without a slash is used whole.
  const auto intersection = path_.rfind('/');
  name_ = intersection == std::string::npos ? path_ : path_.substr(intersection + 1);
  entity_.setWert("Name", name_);
  entity_.setWert("UniqueName", uniqueName_);
  entity_.setWert("PfadName", path_);
  entity_.setWert("MaxZeile", row.MaxZeile);
  // The store keeps the row lists, which getProperties shows; getWert answers this key and the
  // next with the flag computed from the list.
  entity_.setWert("Pflichtfeld", mandatoryRows_);
  entity_.setWert("VordruckPflichtfeld", formMandatoryRows_);
  entity_.setWert("Validierung", row.Validierung);
  entity_.setWert("FormatKennzeichen", text(row.FormatKennzeichen));
  entity_.setWert("EingefuegtKennzeichen", text(row.EingefuegtKennzeichen));
  entity_.setWert("Sonderdruck", text(row.Sonderdruck));
  entity_.setWert("ErsteSeiteFeld", row.ErsteSeiteFeld);
  entity_.setWert("VordruckZeilennummer", text(row.VordruckZeilennummer));
  entity_.setWert("DruckText", text(row.DruckText));
  entity_.setWert("OberflaechenText", text(row.OberflaechenText));
  entity_.setWert("GlobalesFeld", row.GlobalesFeld);
  entity_.setWert("TransientField", row.TransientField);
  entity_.setWert("ExplicitlyMandatory", row.ExplicitlyMandatory);
  // Stored as the path text. getWert answers this key with the linked field pointer instead, so
  // the text is visible only through getProperties.
  entity_.setWert("IndexFieldRequired4SbKzQuery",
                  text(row.IndexFieldRequired4SbKzQuery));
  entity_.setWert("IndexField", row.IndexField);
  entity_.setWert("HierarchyLevel4UsbMapping", row.HierarchyLevel4UsbMapping);
  // Set only when the table has positions; otherwise the key answers an empty any, not an empty
  // vector.
  if (row.anzahlSbKzRepetition1 > 0 && row.SbKzRepetition1 != nullptr) {
    entity_.setWert("SbKzRepetition1", sbKzRepetition_);
  }
  // Without annotations the property stays unset, which getAnnotation reads as "no annotation".
  // The map is moved away here, so it must not be used afterwards.
  if (!annotations.empty()) {
    entity_.setWert("Annotation", std::move(annotations));
  }

  format_ = createFormatDefinition(row.formatTyp, row.format, &app);
  // A field may have no format. Its format keys then answer an empty any, and checking and
  // formatting let values through unchanged.
  if (format_ == nullptr) return;
  if (const std::string* typ = textValue(format_->getWert("Feldtyp"))) {
    feldtyp_ = *typ;
  }
  // Null when the format is of another class, hence the tests before each use below.
  const auto* string =
      dynamic_cast<const FormatDefinitionString*>(format_.get());
  if (feldtyp_ == "Enumeration") {
    // Entries in formatValues_ take precedence over the format's own answer, because getWert
    // searches them first.
    formatValues_["EnumerationCategoryValues"] =
        format_->getWert("EnumerationCategoryValues");
    if (string != nullptr) formatValues_["Fehlertext"] = string->getFehlertext();
    // An enumeration's length limits come from its values: "A", "ABC", "AB" give MinLaenge 1 and
    // MaxLaenge 3. With no values nothing is entered, and the format itself answers both keys.
    if (const auto* werte = boost::any_cast<std::vector<std::string>>(
            &format_->getWert("EnumerationWerte"));
        werte != nullptr && !werte->empty()) {
      int32_t shortest = laenge(werte->front());
      int32_t longest = shortest;
      for (const std::string& wert : *werte) {
        shortest = std::min(shortest, laenge(wert));
        longest = std::max(longest, laenge(wert));
      }
      formatValues_["MinLaenge"] = shortest;
      formatValues_["MaxLaenge"] = longest;
    }
  } else {
    // Fields of other types answer this key with the list common to FormatDefinitionString, not
    // with a value of their own format.
    formatValues_["EnumerationCategoryValues"] =
        FormatDefinitionString::KategorieWerte();
    if (feldtyp_ == "String" && string != nullptr) {
      formatValues_["MinLaenge"] = string->getMinLaenge();
      formatValues_["MaxLaenge"] = string->getMaxLaenge();
    }
  }
}

MetaFeld::~MetaFeld() = default;

const MetaSchluessel& MetaFeld::getSchluessel() const {
  return entity_.getSchluessel();
}

const MetaEigenschaften& MetaFeld::getProperties() const {
  return entity_.getProperties();
}

const boost::any& MetaFeld::getWert(const std::string& key) const {
  // These four keys come first because the store holds something else for them, or nothing: the
  // row lists, the path text and no decimal separator.
  if (key == "DezimalTrenner") return dezimalTrenner_;
  if (key == "IndexFieldRequired4SbKzQuery") return sbKzIndexFieldValue_;
  if (key == "Pflichtfeld") return mandatoryFieldValue_;
  if (key == "VordruckPflichtfeld") return formMandatoryFieldValue_;
  if (formatKey().contains(key)) {
    // Cached values win over the format; without either, the key is accepted but empty.
    const auto own = formatValues_.find(key);
    if (own != formatValues_.end()) return own->second;
    return format_ == nullptr ? leererMetaWert() : format_->getWert(key);
  }
  // Passing `this` makes the exception for an undeclared key name the field and not the embedded
  // store.
  return entity_.getValueFor(key, this);
}

boost::any MetaFeld::getWertParams(const std::string& key,
                                   const MetaParameter& parameter) const {
  // With parameters this key runs a check of the given value; getWert on the same key returns the
  // table's setting.
  if (key == "Validierung") return pruefeWert(parameter);
  if (key == "MaxLaenge" || key == "MinLaenge") {
    if (parameter.size() > 1) {
      throw std::runtime_error(
          "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf "
          "hoechstens 1 sein");
    }
    // The prefixes cover "Datum" with its longer variants, "Ja" and "JaNein", whose length depends
    // on how the value is displayed. feldtyp_ is assigned only after a format was created, so
    // displayLength can use format_ without a null test.
    if (parameter.size() == 1 &&
        (startsWith(feldtyp_, "Datum") || startsWith(feldtyp_, "Ja"))) {
      const DarstellungsInformation* darstellung = nullptr;
      // any_cast matches the exact type, and pointers to const and non-const are different types,
      // so both are tried.
      if (const auto* p = boost::any_cast<const DarstellungsInformation*>(
              &parameter.front())) {
        darstellung = *p;
      } else if (const auto* q = boost::any_cast<DarstellungsInformation*>(
                     &parameter.front())) {
        darstellung = *q;
      }
      // A null pointer or a parameter of another type falls through to the plain length from
      // getWert.
      if (darstellung != nullptr) return displayLength(key, *darstellung);
    }
  }
  if (key == "Annotation") return entity_.getAnnotation(parameter, this);
  return getWert(key);
}

// Takes the value text first and, optionally, the tax-number definitions second. The outcome is
// either WAHR or an exception; no result stands for "invalid".
boost::any MetaFeld::pruefeWert(const MetaParameter& parameter) const {
  if (parameter.empty()) {
    throw std::runtime_error(
        "Unerwarteter Fehler beim Aufruf des internen Schluessels "
        "MetaFeld::KEY_Validierung.");
  }
  const auto* wert = boost::any_cast<std::string>(&parameter.front());
  if (wert == nullptr) {
    throw std::runtime_error(
        "Falscher Datentyp fuer Parameter (erwartet: std::string als Wert).");
  }
  // Both pointer types are accepted as above. A null pointer of either type counts as no
  // definitions, whereas a second parameter of any other type throws.
  const IDefdatenSteuernummer* definitions = nullptr;
  if (parameter.size() > 1) {
    if (const auto* p =
            boost::any_cast<const IDefdatenSteuernummer*>(&parameter[1])) {
      definitions = *p;
    } else if (const auto* q =
                   boost::any_cast<IDefdatenSteuernummer*>(&parameter[1])) {
      definitions = *q;
    } else {
      throw std::runtime_error(
          "Falscher Datentyp fuer Parameter (erwartet: "
          "DarstellungsInformation).");
    }
  }
  // Here WAHR means "not checked": there is no format to ask, or the field type needs definitions
  // the caller did not supply.
  if (format_ == nullptr ||
      (definitions == nullptr && needsDefinitions(feldtyp_))) {
    return ValidType::WAHR;
  }
  const RtExternalIdentifier identifier(path_, 1, 1, 1);
  const DarstellungsKontext darstellung(app_.getDecimalSeparatorChar(),
                                        DarstellungsInformation(),
                                        app_.getVzYearOrDefault());
  // These objects live for this one check, so messages and data from it do not reach later calls.
  LoggerImpl logger;
  ValidationLogger validationLogger(&logger);
  DatenImpl daten;
  ErgebnisFacade ergebnis;
  // The formats only read the definitions.
  const FeldPruefKontext context(
      *wert, &identifier, &ergebnis, false, &darstellung,
      const_cast<IDefdatenSteuernummer*>(definitions), &validationLogger,
      &daten);
  // validate answers 1 for a refused value. The messages it collected are dropped; the exception
  // names only value and path.
  if (format_->validate(context, &app_.getMetaDataValidierung()) == 1) {
    throw std::runtime_error("Der Wert '" + *wert + "' ist fuer das Feld '" +
                             path_ + "' nicht gueltig.");
  }
  return ValidType::WAHR;
}

// Length of the longest or shortest displayed form of a value, for the given display settings.
// Needs a format.
int32_t MetaFeld::displayLength(
    const std::string& key, const DarstellungsInformation& information) const {
  // Any key other than "MaxLaenge" is treated as the minimum; getWertParams passes only the two
  // length keys.
  const bool maximum = key == "MaxLaenge";
  const DarstellungsKontext darstellung(app_.getDecimalSeparatorChar(),
                                        information,
                                        app_.getVzYearOrDefault());
  const auto formatText = [this](const char* schluessel) {
    const std::string* wert = textValue(format_->getWert(schluessel));
    return wert == nullptr ? std::string() : *wert;
  };
  if (feldtyp_ == "JaNein") {
    // Each text is chosen by itself: the one from the display settings if given, otherwise the
    // format's. "Ja" and "Nein" give a maximum of 4 and a minimum of 2.
    const std::string truthy = istGegeben(darstellung.getWertWahr())
                                 ? darstellung.getWertWahr()
                                 : formatText("WertWahr");
    const std::string falsch = istGegeben(darstellung.getWertFalsch())
                                   ? darstellung.getWertFalsch()
                                   : formatText("WertFalsch");
    return maximum ? std::max(laenge(truthy), laenge(falsch))
                   : std::min(laenge(truthy), laenge(falsch));
  }
  if (feldtyp_ == "Ja") {
    // Only one text can be shown, so its length is both minimum and maximum. Without it the
    // format's own limit for `key` counts, or 0 if that is not an int32_t.
    if (istGegeben(darstellung.getWertWahr())) {
      return laenge(darstellung.getWertWahr());
    }
    const auto* own = boost::any_cast<int32_t>(&format_->getWert(key));
    return own == nullptr ? 0 : *own;
  }
  // Tested before the single date, so a format that satisfies both casts is measured as a range,
  // including its separator.
  if (const auto* range =
          dynamic_cast<const FormatDefinitionDatumBereich*>(format_.get())) {
    return maximum ? darstellung.getMaxLaengeDatumBereich(range->getFormat(),
                                                          range->getTrenner())
                   : darstellung.getMinLaengeDatumBereich(
                         range->getFormat(), range->getTrenner());
  }
  if (const auto* datum =
          dynamic_cast<const FormatDefinitionDatum*>(format_.get())) {
    return maximum ? darstellung.getMaxLaengeDatum(datum->getFormat())
                   : darstellung.getMinLaengeDatum(datum->getFormat());
  }
  // Reached for a type that matches a prefix in getWertParams but none of the cases above.
  return 0;
}

// Checks a value and returns it in display form, or throws FormalUngueltigException with the
// check's message. Which comes first, check or conversion, depends on the field type.
std::string MetaFeld::formatiereWert(const std::string& wert,
                                     const DarstellungsInformation* information,
                                     bool withoutDisplay,
                                     IDefdatenSteuernummer* defdaten) const {
  if (format_ == nullptr) return wert;
  const auto* string =
      dynamic_cast<const FormatDefinitionString*>(format_.get());
  // Returned before the line breaks are changed, so such a field gives back exactly the text it
  // received.
  if (string != nullptr && string->isNoValueValidation()) return wert;
  const DarstellungsInformation keine;
  const DarstellungsKontext darstellung(
      app_.getDecimalSeparatorChar(),
      information == nullptr ? keine : *information,
      app_.getVzYearOrDefault());
  // Check and conversion both see one character per line break: "a\r\nb" becomes "a\nb", 3
  // characters instead of 4. The exception below still quotes the original text.
  const std::string inputText =
      wert.empty() ? wert : replaceAll(wert, "\r\n", "\n");
  std::string konvertiert;
  std::string message;
  // The check ignores the caller's display settings here and uses default ones, while the final
  // conversion gets the caller's settings together with the flag.
  if (withoutDisplay) {
    const DarstellungsKontext ohne(app_.getDecimalSeparatorChar(), keine,
                                   app_.getVzYearOrDefault());
    message = checkMessage(inputText, ohne, defdaten);
  } else if (feldtyp_ == "Steuernummer") {
    // The number is checked before any conversion; konvertiere runs only at the end, once the
    // check has passed.
    message = checkMessage(inputText, darstellung, defdaten);
  } else {
    // Other types convert first. If konvertiere throws, that exception reaches the caller and the
    // check does not run; otherwise the result is held back until the check has passed.
    konvertiert = format_->konvertiere(inputText, darstellung, false, defdaten);
    message = checkMessage(inputText, darstellung, defdaten);
  }
  if (!message.empty()) {
    throw FormalUngueltigException(
        "Der Wert '" + wert +
        "' ist mit der gegebenen Darstellungsinformation formal ungueltig: " +
        message);
  }
  // An empty result counts as not converted yet. The branches that only checked therefore convert
  // below, and a conversion that gave an empty text is repeated.
  if (!konvertiert.empty()) return konvertiert;
  return format_->konvertiere(inputText, darstellung, withoutDisplay, defdaten);
}

// Runs the format's check and returns the text of the first message, or an empty text if the value
// was not refused. Needs a format, which formatiereWert makes sure of.
std::string MetaFeld::checkMessage(const std::string& wert,
                                   const DarstellungsKontext& darstellung,
                                   IDefdatenSteuernummer* defdaten) const {
  const RtExternalIdentifier identifier(name_, 1, 1, kKeinUsb);
  LoggerImpl logger;
  ValidationLogger validationLogger(&logger);
  DatenImpl daten;
  ErgebnisFacade ergebnis;
  const FeldPruefKontext context(wert, &identifier, &ergebnis, false,
                                 &darstellung, defdaten, &validationLogger,
                                 &daten);
  if (format_->validate(context, &app_.getMetaDataValidierung()) != 1) {
    return "";
  }
  // Further entries are ignored; the caller puts a single message into its exception.
  const auto entries = ergebnis.getEintraege();
  return entries.empty() ? "" : entries.front().text;
}

// Stores the highest index of each level and builds the SbKz table, whose keys have one index per
// level. Must run before the code lookups.
void MetaFeld::setMaxIndices(std::vector<int32_t> maxIndices) {
  maxIndices_ = std::move(maxIndices);
  entity_.setWert("MaxIndices", maxIndices_);
  const std::size_t levels = maxIndices_.size();
  for (const int32_t position : sbKzRepetition_) {
    // Positions count from 0: with two levels, 0 and 1 pass and 2 throws. sbKzEntry later uses
    // them as vector indexes without testing again.
    if (position < 0 || static_cast<std::size_t>(position) >= levels) {
      throw std::runtime_error("SbKzRepetition1 des Feldes <" + uniqueName_ +
                               "> nennt die Ebene " + std::to_string(position) +
                               ", die das Feld nicht hat");
    }
  }
  // A positive count promises entries, and the loop below would read through the null pointer.
  // With a count of 0 the pointer does not matter.
  if (row_.anzahlSbKz > 0 && row_.sbKz == nullptr) {
    throw std::runtime_error("Die SbKz-Eintraege des Feldes <" + uniqueName_ +
                             "> fehlen");
  }
  // Taken from the array's own size, so the test in the loop follows if the table type changes.
  constexpr std::size_t kPositions = std::size(SbKzEintrag{}.indices);
  for (int32_t i = 0; i < row_.anzahlSbKz; ++i) {
    const SbKzEintrag& entry = row_.sbKz[i];
    // The table lists indices only for levels that repeat; the others keep 1 and use up no
    // position. With limits {1, 3, 1, 2} and entry indices 2, 1 the key becomes {1, 2, 1, 1}.
    std::vector<int32_t> schluessel(levels, 1);
    std::size_t nextOne = 0;
    for (std::size_t level = 0; level < levels; ++level) {
      if (maxIndices_[level] < 2) continue;
      // More repeating levels than the entry has positions; reading on would run past the end of
      // the array.
      if (nextOne == kPositions) {
        throw std::runtime_error("Der SbKz-Eintrag des Feldes <" + uniqueName_ +
                                 "> hat zu wenige Positionen");
      }
      schluessel[level] = entry.indices[nextOne++];
    }
    // Two entries with the same key do not clash: the later one replaces the earlier.
    sbKz_.insert_or_assign(
        std::move(schluessel),
        std::make_pair(text(entry.sachbereich), text(entry.kennzahl)));
  }
  // The store receives a copy, so it is set only after the table is complete.
  entity_.setWert("SbKz", sbKz_);
}

// Until this has run, getWert("IndexFieldRequired4SbKzQuery") answers a null pointer. A field
// without a path in that column keeps it.
void MetaFeld::linkSbKzIndexField() {
  const std::string path = text(row_.IndexFieldRequired4SbKzQuery);
  if (path.empty()) return;
  sbKzIndexField_ = app_.getFeld(path);
  sbKzIndexFieldValue_ = sbKzIndexField_;
}

// Finds the code pair for one index per level, counted from 1. Every mismatch gives the empty
// pair, not an exception, so callers cannot tell a bad index from a missing entry.
const std::pair<std::string, std::string>& MetaFeld::sbKzEntry(
    const std::vector<int32_t>& indices, const std::string& wert) const {
  if (indices.size() != maxIndices_.size()) return emptyPair();
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // Tested on the caller's indices, before any is replaced below, so a level later reset to 1
    // must still be in range.
    if (indices[i] < 1 || indices[i] > maxIndices_[i]) return emptyPair();
  }
  std::vector<int32_t> schluessel = indices;
  if (sbKzIndexField_ != nullptr) {
    // With an index field, `wert` selects the index of one level: its place in that field's
    // enumeration, counted from 1. No list, or a value not in it, ends the search.
    const auto* werte = boost::any_cast<std::vector<std::string>>(
        &sbKzIndexField_->getWert("EnumerationWerte"));
    if (werte == nullptr) return emptyPair();
    const auto gefunden = std::find(werte->begin(), werte->end(), wert);
    if (gefunden == werte->end()) return emptyPair();
    // The index field's depth tells which level to replace: "/A/B/C" has three slashes, so element
    // is 2 and the second index is overwritten. The third enumeration value would put 3 there.
    const int32_t element = countChar(sbKzIndexField_->getPfadName(), '/') - 1;
    // The other field's path may be too short or deeper than this field has levels; the test keeps
    // the write inside the vector.
    if (element < 1 || static_cast<std::size_t>(element) > schluessel.size()) {
      return emptyPair();
    }
    schluessel[static_cast<std::size_t>(element) - 1] =
        static_cast<int32_t>(gefunden - werte->begin()) + 1;
  } else if (!wert.empty()) {
    // Without an index field there is nothing to compare `wert` with, so callers must pass an
    // empty text to get an entry.
    return emptyPair();
  }
  // Repetitions on these levels share the entry of index 1: {2, 3} with position 0 is looked up as
  // {1, 3}. This comes last and so also overrides an index taken from `wert`.
  for (const int32_t position : sbKzRepetition_) {
    schluessel[static_cast<std::size_t>(position)] = 1;
  }
  const auto entry = sbKz_.find(schluessel);
  return entry == sbKz_.end() ? emptyPair() : entry->second;
}

// The reference points into the table or to the shared empty pair, so it must not be kept beyond
// the field's life. No match gives an empty text.
const std::string& MetaFeld::getSbKzErsterCode(
    const std::vector<int32_t>& indices, const std::string& wert) const {
  return sbKzEntry(indices, wert).first;
}

// Makes the same lookup again, so equal arguments give both codes from the same entry.
const std::string& MetaFeld::getSbKzZweiterCode(
    const std::vector<int32_t>& indices, const std::string& wert) const {
  return sbKzEntry(indices, wert).second;
}

}  // namespace velkarrules_46_0
