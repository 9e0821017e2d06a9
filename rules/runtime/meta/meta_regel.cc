#include "rules/runtime/meta/meta_regel.h"

#include <boost/lexical_cast.hpp>
#include <map>
#include <utility>

#include "rules/runtime/meta/meta_datenart_vz_app.h"
#include "rules/runtime/rt_identifiers.h"
#include "rules/runtime/string_helpers.h"

namespace velkarrules_46_0 {

namespace {

const MetaSchluessel& ruleKey() {
  static const MetaSchluessel schluessel = {
      "Container",     "Name",
      "PfadName",      "Fehlercode",
      "Fehlertext",    "Regelart",
      "RefVordrucke",  "RefFelder",
      "RefIdentifier", "ReferenzierteFeldIdentifierIntern",
      "Fehlerfeld",    "Annotation"};
  return schluessel;
}

std::string text(const char* wert) { return wert == nullptr ? "" : wert; }

// The indices of a list text; pieces that are no integers are skipped.
std::vector<int32_t> indicesFrom(const char* list) {
  std::vector<std::string> parts;
  split(text(list), ',', parts);
  std::vector<int32_t> indices;
  for (const std::string& part : parts) {
    int32_t index = 0;
    if (boost::conversion::try_lexical_convert(part, index)) {
      indices.push_back(index);
    }
  }
  return indices;
}

// The identifier a rule reads for `reference` of `feld`.
RtInternalIdentifier feldIdentifier(const MetaDatenartVZApp& app,
                                    const MetaFeld& feld,
                                    const RegelFeldReferenz& reference) {
  SemanticIndexSpec spec;
  const std::string semanticIds = text(reference.semantischerIndex);
  if (!semanticIds.empty()) {
    spec = SemanticIndexSpec(semanticIds);
  } else if (reference.further != nullptr) {
    if (const MetaFeld* furtherOne =
            app.getFeldNachNummer(reference.further->fieldNumber)) {
      spec =
          SemanticIndexSpec(feldIdentifier(app, *furtherOne, *reference.further));
    }
  }
  return RtInternalIdentifier(feld.getUniqueName(),
                              indicesFrom(reference.indices), reference.usb,
                              feld.getPfadName(), std::move(spec));
}

}  // namespace

MetaRegel::MetaRegel(const MetaDatenartVZApp& app,
                     const RegelBeschreibung& row,
                     MetaAnnotations annotations)
    : entity_(ruleKey()),
      name_(text(row.Name)),
      errorField_(app.getFeld(text(row.Fehlerfeld))) {
  entity_.setWert("Name", name_);
  entity_.setWert("PfadName", text(row.PfadName));
  entity_.setWert("Fehlercode", text(row.Fehlercode));
  entity_.setWert("Fehlertext", text(row.Fehlertext));
  entity_.setWert("Regelart", text(row.Regelart));
  MetaFeldListe fields;
  for (int32_t i = 0; i < row.refFieldCount; ++i) {
    const RegelFeldReferenz& reference = row.RefFelder[i];
    const MetaFeld* feld = app.getFeldNachNummer(reference.fieldNumber);
    if (feld == nullptr) continue;
    eigene_.push_back(std::make_unique<RtInternalIdentifier>(
        feldIdentifier(app, *feld, reference)));
    identifier_.insert(eigene_.back().get());
    fields.push_back(feld);
  }
  entity_.setWert("RefFelder", std::map<std::string, MetaFeldListe>{
                                   {"", std::move(fields)}});
  entity_.setWert("ReferenzierteFeldIdentifierIntern", identifier_);
  entity_.setWert("Fehlerfeld", static_cast<const IMetaFeld*>(errorField_));
  if (!annotations.empty()) {
    entity_.setWert("Annotation", std::move(annotations));
  }
}

MetaRegel::~MetaRegel() = default;

const MetaSchluessel& MetaRegel::getSchluessel() const {
  return entity_.getSchluessel();
}

const MetaEigenschaften& MetaRegel::getProperties() const {
  return entity_.getProperties();
}

const boost::any& MetaRegel::getWert(const std::string& key) const {
  return entity_.getValueFor(key, this);
}

boost::any MetaRegel::getWertParams(const std::string& key,
                                    const MetaParameter& parameter) const {
  if (key == "Annotation") return entity_.getAnnotation(parameter, this);
  return getWert(key);
}

}  // namespace velkarrules_46_0
