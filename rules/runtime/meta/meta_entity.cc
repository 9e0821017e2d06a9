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

const boost::any& leererMetaWert() {
  static const boost::any leer;
  return leer;
}

const std::string& MetaEntity::getName() const {
  static const std::string name = "MetaEntity";
  return name;
}

const boost::any& MetaEntity::getWert(const std::string& key) const {
  return getWertFuer(key, this);
}

const boost::any& MetaEntity::getWertFuer(const std::string& key,
                                          const IMetaEntity* owner) const {
  pruefeSchluessel(key, owner);
  const auto gefunden = werte_.find(key);
  return gefunden == werte_.end() ? leererMetaWert() : gefunden->second;
}

void MetaEntity::setWert(const std::string& key, boost::any wert) {
  pruefeSchluessel(key, this);
  werte_.insert_or_assign(key, std::move(wert));
}

void MetaEntity::pruefeSchluessel(const std::string& key,
                                  const IMetaEntity* owner) const {
  if (!schluessel_->contains(key)) {
    throw SchluesselNichtDefiniertException(key, owner);
  }
}

const std::string& annotationsSchluessel(const MetaParameter& parameter) {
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
  const std::string& key = annotationsSchluessel(parameter);
  const boost::any& wert = getWertFuer("Annotation", owner);
  if (wert.empty()) return {};
  const auto& annotationen = boost::any_cast<const MetaAnnotationen&>(wert);
  const auto gefunden = annotationen.find(key);
  if (gefunden == annotationen.end()) return {};
  return gefunden->second;
}

MetaAnnotationen leseAnnotationen(const Annotation* liste) {
  MetaAnnotationen annotationen;
  for (; liste != nullptr && liste->key != nullptr; ++liste) {
    annotationen[liste->key] = liste->value == nullptr ? "" : liste->value;
  }
  return annotationen;
}

}  // namespace velkarrules_46_0
