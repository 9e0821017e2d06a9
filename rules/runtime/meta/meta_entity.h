#ifndef KAVO_RULES_RUNTIME_META_META_ENTITY_H_
#define KAVO_RULES_RUNTIME_META_META_ENTITY_H_

// The common property store of all meta entities of a data type: fields,
// containers, rules and the data type itself. Properties are held as
// boost::any under fixed text keys; each entity kind accepts only its own
// declared keys.

#include <boost/any.hpp>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace velkarrules_46_0 {

// Key texts compared whole and case-sensitive.
using MetaSchluessel = std::set<std::string, std::less<>>;
// The property values of one entity by key.
using MetaEigenschaften = std::map<std::string, boost::any, std::less<>>;
// Annotations of an entity: key text to value text.
using MetaAnnotations = std::map<std::string, std::string>;
// Parameters of a query with parameters.
using MetaParameter = std::vector<boost::any>;

// An entity of the meta model. Every query is const: the model is read-only
// once built and may be read from several threads at once.
class IMetaEntity {
 public:
  virtual ~IMetaEntity() = default;
  // The keys this entity accepts.
  virtual const MetaSchluessel& getSchluessel() const = 0;
  // The stored properties (what getWert answers for most keys).
  virtual const MetaEigenschaften& getProperties() const = 0;
  // A text naming the entity.
  virtual const std::string& getName() const = 0;
  // The value under `key`: an empty any for an accepted key without value;
  // an undeclared key throws SchluesselNichtDefiniertException. The
  // reference stays valid as long as the entity.
  virtual const boost::any& getWert(const std::string& key) const = 0;
};

// Raised for a key an entity does not accept. Carries the key and the
// entity asked (not owned; it may be gone when the exception is caught).
class SchluesselNichtDefiniertException : public std::runtime_error {
 public:
  SchluesselNichtDefiniertException(const std::string& key,
                                    const IMetaEntity* entity);
  const std::string& getSchluessel() const { return key_; }
  const IMetaEntity* getEntity() const { return entity_; }

 private:
  std::string key_;
  const IMetaEntity* entity_;
};

// The process-wide empty value answered for keys without value.
const boost::any& leererMetaWert();

// Property holder embedded in every meta entity. The accepted keys are a
// set shared by all entities of one kind and must outlive the holder.
class MetaEntity : public IMetaEntity {
 public:
  explicit MetaEntity(const MetaSchluessel& schluessel)
      : metaKeys_(&schluessel) {}

  const MetaSchluessel& getSchluessel() const override { return *metaKeys_; }
  const MetaEigenschaften& getProperties() const override { return werte_; }
  // "MetaEntity".
  const std::string& getName() const override;
  const boost::any& getWert(const std::string& key) const override;
  // getWert with `owner` as the entity named in the exception.
  const boost::any& getValueFor(const std::string& key,
                                const IMetaEntity* owner) const;
  // Replaces the value under `key`; an undeclared key throws as getWert.
  void setWert(const std::string& key, boost::any wert);
  // The annotation lookup behind the key "Annotation": exactly one text
  // parameter, the annotation key; the answer holds its value text or is
  // empty. A wrong count or type throws std::runtime_error; an
  // "Annotation" value that is not a MetaAnnotations throws
  // boost::bad_any_cast. `owner` is the entity named in exceptions.
  boost::any getAnnotation(const MetaParameter& parameter,
                           const IMetaEntity* owner) const;
  // Throws SchluesselNichtDefiniertException naming `owner` unless `key`
  // is accepted.
  void checkKey(const std::string& key, const IMetaEntity* owner) const;

 private:
  const MetaSchluessel* metaKeys_;
  MetaEigenschaften werte_;
};

// The annotation key of a query's parameters: exactly one std::string, else
// std::runtime_error.
const std::string& annotationKey(const MetaParameter& parameter);

// The annotation map of a table's null-key-terminated list (a null value
// counts as empty); empty for a null list.
struct Annotation {
  const char* key;
  const char* value;
};
MetaAnnotations readAnnotations(const Annotation* list);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_META_META_ENTITY_H_
