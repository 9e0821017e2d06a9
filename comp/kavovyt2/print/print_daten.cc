/*
 * Answers the print engine's questions about one data block: values, identifiers, Sachbereich and
 * Kennzahl, and field properties looked up by path in the validator's meta data. On construction
 * it walks the meta containers and maps the values of their index fields to running numbers, then
 * builds a copy of the block whose indices and Untersachbereich follow from them. block_ then
 * points to that copy, so later queries and iterators see the new numbers. Without validator, meta
 * data or mappings it stays on the caller's block, which must then outlive this object. A null
 * identifier gives an empty or default result.
 */
#include "comp/kavovyt2/print/print_daten.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "comp/kavovyt2/host_logger.h"
#include "comp/kavovyt2/model/meta_queries.h"
#include "comp/kavovyt2/model/vyt_erkl_daten.h"
#include "rules/runtime/formal_ungueltig_exception.h"
#include "rules/runtime/meta/meta_container.h"
#include "rules/runtime/meta/meta_datenart_vz_app.h"
#include "rules/runtime/meta/meta_feld.h"
#include "util/number_text.h"

namespace kavo::vyt2 {
namespace {

using velkarrules_46_0::IMetaEntity;
using velkarrules_46_0::IMetaFeld;

// The field of `text`: a path (it starts with "/") or a field name as
// given, the name of an identifier text ("2910171/1.1@1", as getFeldkennung
// writes it) without its indices and Untersachbereich.
std::string fieldNameOf(const std::string& text) {
  if (text.empty() || text.front() == '/') return text;
  // "2910171/1.1@1" gives "2910171". Without a slash, find returns npos and substr keeps the whole
  // text.
  return text.substr(0, text.find('/'));
}

// The count gives the depth of a path, "/A/B/C" being 3, and is used below to work out how many
// indices belong to it.
std::size_t slashes(const std::string& path) {
  return static_cast<std::size_t>(std::count(path.begin(), path.end(), '/'));
}

// The value of `key`, or an empty any when the entity does not know the key.
const boost::any& property(const IMetaEntity& entity, const std::string& key) {
  try {
    return entity.getWert(key);
  } catch (const velkarrules_46_0::SchluesselNichtDefiniertException&) {
    return velkarrules_46_0::leererMetaWert();
  }
}

// A text property; numbers and flags as their text, empty when unset.
std::string textProperty(const IMetaEntity& entity, const std::string& key) {
  // The pointer form of any_cast gives null on another type instead of throwing, so the types can
  // be tried in turn. A type not tried here ends as empty text.
  const boost::any& value = property(entity, key);
  if (const auto* text = boost::any_cast<std::string>(&value)) return *text;
  if (const auto* number = boost::any_cast<int32_t>(&value)) {
    return util::toString(*number);
  }
  if (const auto* flag = boost::any_cast<bool>(&value)) {
    return *flag ? "true" : "false";
  }
  if (const auto* c = boost::any_cast<char>(&value)) return std::string(1, *c);
  return "";
}

// An empty result keeps "not set" or "not a number" apart from a real 0, so that callers can
// choose their own default.
std::optional<int32_t> intProperty(const IMetaEntity& entity,
                                   const std::string& key) {
  const boost::any& value = property(entity, key);
  if (const auto* number = boost::any_cast<int32_t>(&value)) return *number;
  if (const auto* text = boost::any_cast<std::string>(&value)) {
    if (util::isInteger(*text)) return util::toInt(*text, 0);
  }
  return std::nullopt;
}

// The accepted words are compared with exact case, so "J" or "True" count as false, as does an
// unset property.
bool boolProperty(const IMetaEntity& entity, const std::string& key) {
  const boost::any& value = property(entity, key);
  if (const auto* flag = boost::any_cast<bool>(&value)) return *flag;
  if (const auto* text = boost::any_cast<std::string>(&value)) {
    return *text == "true" || *text == "1" || *text == "j" || *text == "ja";
  }
  return false;
}

// The runtime identifier of a host identifier; none for one without index.
std::optional<VYTIdentifier> toIdentifier(
    const plugin2::IPrintIdentifier* identifier) {
  if (identifier == nullptr || identifier->getIndices().empty()) {
    return std::nullopt;
  }
  return VYTIdentifier(identifier->getPfad(), identifier->getIndices(),
                       identifier->getUsb());
}

}  // namespace

PrintDaten::PrintDaten(const VYTDaten& block, int32_t blockIndex,
                       int32_t blockCount,
                       velkarrules_46_0::IVQValidator* validator,
                       const plugin2::PrintParameters& printParameters,
                       std::string pdfFileName,
                       plugin2::PrintConverter& printConverter)
    : block_(&block),
      blockIndex_(blockIndex),
      blockCount_(blockCount),
      validator_(validator),
      printParameters_(printParameters),
      printConverter_(printConverter),
      pdfFileName_(std::move(pdfFileName)) {
  darstellung_.setWert("KonvertiereEnumerationen", "j");
  if (validator_ == nullptr) return;
  meta_ = validator_->getMeta();
  if (meta_ == nullptr) return;
  // The mappings take their numbers from the values in the caller's block, so they must be
  // complete before renumber() moves block_ to the copy.
  buildUsbMappings();
  if (!usbMappings_.empty()) renumber();
}

PrintDaten::~PrintDaten() = default;

const IMetaFeld* PrintDaten::metaField(const std::string& path) const {
  if (meta_ == nullptr) return nullptr;
  // The cast also gives null when the path leads to an entity that is not a field.
  return dynamic_cast<const IMetaFeld*>(findMetaFeld(*meta_, path));
}

// Paths whose first name begins with an underscore, such as "/_x", are looked up without a
// warning; the result is null for them as well when nothing is found.
const IMetaFeld* PrintDaten::metaFieldLogged(const std::string& path) const {
  const IMetaFeld* fieldMeta = metaField(path);
  if (fieldMeta == nullptr && !(path.size() > 1 && path[1] == '_')) {
    logMessage(plugin2::kLogWarning, "Meta-Informationen zum Feld ", path,
               " nicht gefunden");
  }
  return fieldMeta;
}

std::string PrintDaten::getWert(const plugin2::IPrintIdentifier* identifier) const {
  const auto id = toIdentifier(identifier);
  return id ? block_->getWert(*id) : std::string();
}

std::unique_ptr<plugin2::IPrintDatenIterator> PrintDaten::getIterator() const {
  return block_->createPrintIterator();
}

std::string PrintDaten::getFeldkennung(
    const plugin2::IPrintIdentifier* identifier) const {
  const auto id = toIdentifier(identifier);
  return id ? block_->getPfad(*id) : std::string();
}

// Returns the Sachbereich first and the Kennzahl second. The meta field picks both codes from the
// indices and, where it names another field as index field, from that field's value in the block.
// Suppressed output, a null identifier and an unknown field all give two empty texts.
std::pair<std::string, std::string> PrintDaten::sbKz(
    const plugin2::IPrintIdentifier* identifier) const {
  if (sbKzUnterdrueckt_ || identifier == nullptr) return {};
  const IMetaFeld* fieldMeta = metaFieldLogged(getPfad(*identifier));
  if (fieldMeta == nullptr) return {};
  const std::vector<int32_t>& indices = identifier->getIndices();
  std::string value;
  const boost::any& indexField =
      property(*fieldMeta, "IndexFieldRequired4SbKzQuery");
  // The property may hold a null pointer, so both the type and the pointer itself are checked.
  if (const auto* f = boost::any_cast<const IMetaFeld*>(&indexField);
      f != nullptr && *f != nullptr) {
    const std::string path = textProperty(**f, "PfadName");
    const std::size_t k = slashes(path);
    // Keeps the identifier's leading indices up to the level above the index field and adds 1 for
    // the field itself. With path "/A/B/C" (k = 3), indices 4, 2, 7 give 4, 2, 1. The min keeps a
    // shorter index list from being read past its end, and k = 0 avoids the unsigned underflow of
    // k - 1.
    std::vector<int32_t> keyIndices(
        indices.begin(),
        indices.begin() + std::min(indices.size(), k == 0 ? 0 : k - 1));
    keyIndices.push_back(1);
    value = block_->getWert(VYTIdentifier(path, keyIndices));
  }
  return {fieldMeta->getSbKzErsterCode(indices, value),
          fieldMeta->getSbKzZweiterCode(indices, value)};
}

std::string PrintDaten::getKennzahl(const plugin2::IPrintIdentifier* identifier) const {
  return sbKz(identifier).second;
}

std::string PrintDaten::getSachbereich(
    const plugin2::IPrintIdentifier* identifier) const {
  return sbKz(identifier).first;
}

std::string PrintDaten::getFeldtyp(const plugin2::IPrintIdentifier* identifier) const {
  if (identifier == nullptr) return "";
  const IMetaFeld* fieldMeta = metaFieldLogged(getPfad(*identifier));
  return fieldMeta == nullptr ? "" : textProperty(*fieldMeta, "Feldtyp");
}

std::string PrintDaten::getSonderdruck(
    const plugin2::IPrintIdentifier* identifier) const {
  if (identifier == nullptr) return "";
  const IMetaFeld* fieldMeta = metaFieldLogged(getPfad(*identifier));
  return fieldMeta == nullptr ? "" : textProperty(*fieldMeta, "Sonderdruck");
}

std::string PrintDaten::getFormat(const plugin2::IPrintIdentifier* identifier) const {
  if (identifier == nullptr) return "";
  const IMetaFeld* fieldMeta = metaFieldLogged(getPfad(*identifier));
  return fieldMeta == nullptr ? "" : textProperty(*fieldMeta, "Format");
}

// Tells two cases apart: 0 for a null identifier or unknown field, -1 for a known field whose
// property is unset or not a whole number.
int32_t PrintDaten::getNachkommastellen(
    const plugin2::IPrintIdentifier* identifier) const {
  if (identifier == nullptr) return 0;
  const IMetaFeld* fieldMeta = metaFieldLogged(getPfad(*identifier));
  if (fieldMeta == nullptr) return 0;
  return intProperty(*fieldMeta, "Nachkommastellen").value_or(-1);
}

bool PrintDaten::isErsteSeiteFeld(const plugin2::IPrintIdentifier* identifier) const {
  if (identifier == nullptr) return false;
  const IMetaFeld* fieldMeta = metaFieldLogged(getPfad(*identifier));
  return fieldMeta != nullptr && boolProperty(*fieldMeta, "ErsteSeiteFeld");
}

bool PrintDaten::isHidden(const plugin2::IPrintIdentifier*) const {
  return false;
}

// Decides how many indices feldIdentifier() builds and switches getPfadName() off.
bool PrintDaten::isA12DV() const {
  return meta_ != nullptr && boolProperty(*meta_, "A12DV");
}

// Turns an enumeration key into its display text. In every other case, be it an unknown field,
// another field type or a key the enumeration does not have, the caller gets the value back
// unchanged, so the result can be printed without a check.
std::string PrintDaten::getOberflaechenwert(const std::string& field,
                                            const std::string& value) const {
  const std::string fieldName = fieldNameOf(field);
  const IMetaFeld* fieldMeta = metaFieldLogged(fieldName);
  if (fieldMeta == nullptr) return value;
  if (textProperty(*fieldMeta, "Feldtyp") != "Enumeration") {
    logMessage(plugin2::kLogInfo,
               "Oberflaechenwert konnte nicht bestimmt werden, Feldname: ",
               fieldName);
    return value;
  }
  try {
    return fieldMeta->formatiereWert(value, &darstellung_, true, nullptr);
  } catch (const velkarrules_46_0::FormalUngueltigException&) {
    logMessage(plugin2::kLogWarning, "Schluesselwert ist fuer ", fieldName,
               " nicht definiert");
    // The key itself appears in this detail message, not in the warning above it.
    logMessage(plugin2::kLogDetail, "Schluesselwert '", value, "' ist fuer ",
               fieldName, " nicht definiert");
    return value;
  }
}

// Builds the identifier of the first instance, with 1 for every index. For A12DV there is one
// index per slash and at least one, so "/A/B/C" gives 1, 1, 1; otherwise there are two, whatever
// the depth of the path.
VYTIdentifier PrintDaten::feldIdentifier(const std::string& path) const {
  return VYTIdentifier(path, std::vector<int32_t>(isA12DV() ? std::max<std::size_t>(
                                                                  slashes(path), 1)
                                                            : 2,
                                                  1));
}

// Looks for the exact identifier of the first instance, so a field present solely under other
// indices counts as missing.
bool PrintDaten::hasFeld(const std::string& path) const {
  return block_->getFields().count(feldIdentifier(path)) != 0;
}

// The iterator starts at the field found but runs on to the end of the block, so a caller that
// wants one field must stop by itself. When the field is missing, `iterator` is left as it was.
bool PrintDaten::findFeld(
    const std::string& path,
    std::shared_ptr<plugin2::IPrintDatenIterator>& iterator) const {
  const FieldMap& fields = block_->getFields();
  const auto found = fields.find(feldIdentifier(path));
  if (found == fields.end()) return false;
  iterator = std::make_shared<VYTDatenIterator>(found, fields.end());
  return true;
}

bool PrintDaten::getPfadName(const std::string& fieldName, std::string& path) const {
  if (meta_ == nullptr || isA12DV()) return false;
  try {
    // The namespace is needed because the member of the same name hides the free function. Its
    // runtime_error for a failed lookup becomes false, and `path` then keeps its old content.
    path = vyt2::getPfadName(fieldName, *meta_);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

// A null container is logged and skipped, so that the remaining ones still get their mappings.
void PrintDaten::buildUsbMappings() {
  const auto containers = metaContainerListe(*meta_);
  for (std::size_t i = 0; i < containers.size(); ++i) {
    if (containers[i] == nullptr) {
      logMessage(plugin2::kLogError, "Unerwarteter Fehler: MetaContainer[", i,
                 "] ist NULL.");
      continue;
    }
    addUsbMapping(*containers[i]);
  }
}

// Records, under the container's path, how the values of its first index field turn into numbers,
// then does the same for its sub-containers. A container without a usable index field gets no
// mapping, but its sub-containers are still visited. If the container cannot be found by its path,
// the whole branch is skipped.
void PrintDaten::addUsbMapping(const IMetaEntity& entry) {
  const std::string path = textProperty(entry, "PfadName");
  // Held by value because `container` points into it and is used until the end of the method.
  const boost::any found =
      meta_->getWertParams("MetaContainer", {boost::any(path)});
  const auto* const* container =
      boost::any_cast<const velkarrules_46_0::IMetaContainer*>(&found);
  if (container == nullptr || *container == nullptr) {
    logMessage(plugin2::kLogError,
               "Unerwarteter Fehler: MetaContainer für Kontext ", path,
               " ist NULL.");
    return;
  }
  const velkarrules_46_0::MetaFeldListe& indexFields =
      (*container)->getIndexFelder();
  if (!indexFields.empty() && indexFields.front() != nullptr) {
    const IMetaFeld& indexField = *indexFields.front();
    UsbMapping mapping;
    mapping.indexFieldPath = textProperty(indexField, "PfadName");
    mapping.indexSlashes = slashes(mapping.indexFieldPath);
    mapping.containerSlashes = slashes(path);
    mapping.defaultValue = textProperty(indexField, "SValue");
    const std::string fieldType = textProperty(indexField, "Feldtyp");
    bool numbered = true;
    // Enumeration values are numbered by their place in the meta data, whether or not the block
    // uses them. A repeated value is not inserted and leaves the size alone, so A, B, A, C gives
    // 1, 2 and 3 for A, B and C.
    if (fieldType == "Enumeration") {
      const auto* enumValues = boost::any_cast<std::vector<std::string>>(
          &property(indexField, "EnumerationWerte"));
      numbered = enumValues != nullptr;
      if (numbered) {
        for (const std::string& enumValue : *enumValues) {
          mapping.numbers.emplace(enumValue,
                                  static_cast<int32_t>(mapping.numbers.size()) + 1);
        }
      }
    } else {
      std::vector<std::string> values;
      for (const auto& [id, value] : block_->getFields()) {
        if (id.getPfad() == mapping.indexFieldPath) values.push_back(value);
      }
      // Numbers need their own order: compared as text, "10" would come before "9".
      if (fieldType == "Zahl") {
        std::stable_sort(values.begin(), values.end(),
                         [](const std::string& a, const std::string& b) {
                           return util::toLong(a) < util::toLong(b);
                         });
      } else {
        std::stable_sort(values.begin(), values.end());
      }
      // The number is the position in the sorted list, and emplace keeps the first one for a
      // repeated value: 5, 5, 7 gives 1 for 5 and 3 for 7.
      for (std::size_t p = 0; p < values.size(); ++p) {
        mapping.numbers.emplace(values[p], static_cast<int32_t>(p) + 1);
      }
    }
    // An enumeration without a value list is left out. A mapping without numbers is still stored,
    // as renumber() also uses its default value and its key.
    if (numbered) usbMappings_[path] = std::move(mapping);
  }
  for (const auto* sub : (*container)->getUnterContainer()) {
    if (sub != nullptr) addUsbMapping(*sub);
  }
}

// Finds the index field that belongs to the same container instance as `instance`. It takes the
// indices down to the container's level and fills up with 1 to the depth of the index field: for
// container "/A/B" and index field "/A/B/K", indices 2, 4, 7 give 2, 4, 1. There is at least one
// index in the result.
VYTIdentifier PrintDaten::indexFieldIdentifier(const UsbMapping& mapping,
                                               const VYTIdentifier& instance) const {
  const std::vector<int32_t>& indices = instance.getIndices();
  std::vector<int32_t> keyIndices(
      indices.begin(),
      indices.begin() + std::min(indices.size(), mapping.containerSlashes));
  keyIndices.resize(std::max<std::size_t>(mapping.indexSlashes, 1), 1);
  return VYTIdentifier(mapping.indexFieldPath, keyIndices);
}

// Works in two passes over a copy, leaving the caller's block untouched: first it adds default
// values for empty index fields, then it builds a new field map with the mapped indices. The
// defaults must come first, because the second pass looks up the keys they supply.
void PrintDaten::renumber() {
  // The mappings that apply to a path, shortest prefix first.
  const auto mappingsOf = [this](const std::string& path) {
    std::vector<const UsbMapping*> found;
    // Starts at 1 to pass over the leading slash. For "/A/B/F" it tries "/A" and "/A/B", not the
    // full path.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
      const auto mapping = usbMappings_.find(path.substr(0, slash));
      if (mapping != usbMappings_.end()) found.push_back(&mapping->second);
    }
    return found;
  };
  // The copy must keep the derived type; copying a VYTErklDaten as plain VYTDaten would cut off
  // its own part.
  auto copy = dynamic_cast<const VYTErklDaten*>(block_) != nullptr
                  ? std::unique_ptr<VYTDaten>(std::make_unique<VYTErklDaten>(
                        static_cast<const VYTErklDaten&>(*block_)))
                  : std::make_unique<VYTDaten>(*block_);
  // Gathered here and added after the loop, so that the fields do not change while they are being
  // walked.
  std::vector<std::pair<VYTIdentifier, std::string>> defaults;
  for (const auto& [id, value] : copy->getFields()) {
    for (const UsbMapping* mapping : mappingsOf(id.getPfad())) {
      const VYTIdentifier key = indexFieldIdentifier(*mapping, id);
      if (copy->getWert(key).empty() && !mapping->defaultValue.empty()) {
        defaults.emplace_back(key, mapping->defaultValue);
      }
    }
  }
  for (const auto& [key, value] : defaults) copy->tryAddWert(key, value);

  FieldMap renumbered;
  for (const auto& [id, value] : copy->getFields()) {
    std::vector<int32_t> indices = id.getIndices();
    std::string lastKey;
    // Each mapping replaces the index at its own container's level: with containerSlashes 2 and
    // number 3, indices 1, 5, 1 become 1, 3, 1. Keys are looked up with the original `id`, since
    // the copy still holds the old indices. A key without a number leaves its index as it was.
    // After the loop `lastKey` belongs to the deepest mapped container, even when that key is
    // empty.
    for (const UsbMapping* mapping : mappingsOf(id.getPfad())) {
      lastKey = copy->getWert(indexFieldIdentifier(*mapping, id));
      const auto number = mapping->numbers.find(lastKey);
      if (number != mapping->numbers.end() && mapping->containerSlashes >= 1 &&
          mapping->containerSlashes <= indices.size()) {
        indices[mapping->containerSlashes - 1] = number->second;
      }
    }
    int32_t usb = kNoUsb;
    const IMetaFeld* fieldMeta = metaField(id.getPfad());
    // The Untersachbereich is set for fields whose meta data gives a level of 0 or more. A key
    // that is a whole number is used as it stands, so "4" gives 4, and other text gives kNoUsb.
    // Without a key, the original index at that zero-based level counts: level 1 with indices 1, 5
    // gives 5.
    if (const auto level =
            fieldMeta == nullptr
                ? std::nullopt
                : intProperty(*fieldMeta, "HierarchyLevel4UsbMapping");
        level && *level >= 0) {
      if (!lastKey.empty()) {
        usb = util::isInteger(lastKey) ? util::toInt(lastKey, kNoUsb)
                                       : kNoUsb;
      } else if (static_cast<std::size_t>(*level) < id.getIndices().size()) {
        usb = id.getIndices()[static_cast<std::size_t>(*level)];
      }
    }
    renumbered.emplace(VYTIdentifier(id.getPfad(), indices, usb), value);
  }
  // Swapped in after the loop, because the key lookups above need the old identifiers for every
  // field.
  copy->setFields(std::move(renumbered));
  renumbered_ = std::move(copy);
  // renumbered_ owns the copy and block_ merely points to it, so the two must change together.
  block_ = renumbered_.get();
}

}  // namespace kavo::vyt2
