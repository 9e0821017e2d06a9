/*
 * Stores the properties of a meta entity under a fixed set of keys and answers lookups on them.
 * Reads and writes both pass through checkKey first, so the value map holds only keys from the
 * accepted set. A separate owner argument lets an entity that embeds this store name itself in the
 * exception. Annotations are one more property, a map stored under its own key and searched in a
 * second step.
 */
#include "rules/runtime/meta/meta_entity.h"

#include <stdexcept>
#include <utility>

namespace velkarrules_46_0 {

SchluesselNichtDefiniertException::SchluesselNichtDefiniertException(
    const std::string& key, const IMetaEntity* entity)
    : std::runtime_error("Unbekannter Schluessel '" + key +
                         "' beim Zugriff auf die Metadatenschnittstelle."),
      key_(key),
      entity_(entity) {}

// A static object, because the lookups return references and need something that outlives the call
// when a key has no value.
const boost::any& leererMetaWert() {
  static const boost::any leer;
  return leer;
}

const std::string& MetaEntity::getName() const {
  static const std::string name = "MetaEntity";
  return name;
}

const boost::any& MetaEntity::getWert(const std::string& key) const {
  return getValueFor(key, this);
}

const boost::any& MetaEntity::getValueFor(const std::string& key,
                                          const IMetaEntity* owner) const {
  checkKey(key, owner);
  const auto gefunden = werte_.find(key);
  // The reference points into the map, so a later setWert on the same key changes what the caller
  // sees.
  return gefunden == werte_.end() ? leererMetaWert() : gefunden->second;
}

void MetaEntity::setWert(const std::string& key, boost::any wert) {
  checkKey(key, this);
  werte_.insert_or_assign(key, std::move(wert));
}

void MetaEntity::checkKey(const std::string& key,
                                  const IMetaEntity* owner) const {
  if (!metaKeys_->contains(key)) {
    throw SchluesselNichtDefiniertException(key, owner);
  }
}

// The result refers to the string inside `parameter` and is valid only as long as that vector.
const std::string& annotationKey(const MetaParameter& parameter) {
  if (parameter.size() != 1) {
    throw std::runtime_error(
        "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 "
        "sein");
  }
  const auto* key = boost::any_cast<std::string>(&parameter.front());
  if (key == nullptr) {
    throw std::runtime_error(
        "Falscher Datentyp fuer Parameter (erwartet: std::string als "
        "Annotation key).");
  }
  return *key;
}

boost::any MetaEntity::getAnnotation(const MetaParameter& parameter,
                                     const IMetaEntity* owner) const {
  const std::string& key = annotationKey(parameter);
  // Throws if the entity kind does not declare "Annotation"; a declared key without annotations
  // gives an empty answer instead.
  const boost::any& wert = getValueFor("Annotation", owner);
  if (wert.empty()) return {};
  const auto& annotations = boost::any_cast<const MetaAnnotations&>(wert);
  const auto gefunden = annotations.find(key);
  if (gefunden == annotations.end()) return {};
  return gefunden->second;
}

MetaAnnotations readAnnotations(const Annotation* list) {
  MetaAnnotations annotations;
  for (; list != nullptr && list->key != nullptr; ++list) {
    // With a repeated key the last entry wins: a=1, a=2 yields a=2.
    annotations[list->key] = list->value == nullptr ? "" : list->value;
  }
  return annotations;
}

}  // namespace velkarrules_46_0
