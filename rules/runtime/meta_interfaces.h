#ifndef KAVO_RULES_RUNTIME_META_INTERFACES_H_
#define KAVO_RULES_RUNTIME_META_INTERFACES_H_

#include <boost/any.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velkarrules_46_0 {

using MetaSchluessel = std::set<std::string, std::less<>>;
using MetaEigenschaften = std::map<std::string, boost::any, std::less<>>;
using MetaParameter = std::vector<boost::any>;

// A meta entity of a data type: properties held as type-erased values under
// fixed text keys. Owned by the meta model; read-only for its users.
class IMetaEntity {
 public:
  virtual ~IMetaEntity() = default;
  virtual const MetaSchluessel& getSchluessel() const = 0;
  virtual const MetaEigenschaften& getProperties() const = 0;
  virtual const std::string& getName() const = 0;
  // The value under `key`; an empty any when a declared key holds none.
  virtual const boost::any& getWert(const std::string& key) const = 0;
};

// The meta data of one field ("PfadName", "TransientField",
// "FormatKennzeichen", ...).
class IMetaFeld : public IMetaEntity {};

// The meta data of one container ("Name", ...).
class IMetaContainer : public IMetaEntity {};

// The held type of the meta model's "ContainerListe".
using MetaContainerListe = std::vector<const IMetaContainer*>;

// The meta model of one data type. getWertParams("MetaFeld", {path or unique
// name as std::string}) answers a const IMetaFeld* (null when unknown).
class IMetaDatenartVZApp : public IMetaEntity {
 public:
  virtual boost::any getWertParams(const std::string& key,
                                   const MetaParameter& parameter) const = 0;
  virtual bool isGenerated() const = 0;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_META_INTERFACES_H_
