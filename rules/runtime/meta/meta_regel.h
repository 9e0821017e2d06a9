#ifndef KAVO_RULES_RUNTIME_META_META_REGEL_H_
#define KAVO_RULES_RUNTIME_META_META_REGEL_H_

// The meta data of one rule of a form.

#include <boost/any.hpp>
#include <memory>
#include <string>
#include <vector>

#include "rules/runtime/meta/meta_container.h"
#include "rules/runtime/meta/meta_entity.h"
#include "rules/runtime/meta/meta_tables.h"
#include "rules/runtime/meta_data_validierung.h"

namespace velkarrules_46_0 {

class MetaDatenartVZApp;
class MetaFeld;

// A rule as callers see it. getWert answers, by key (held types):
//   "Name", "PfadName", "Fehlercode", "Fehlertext", "Regelart": std::string;
//   "RefFelder": std::map<std::string, MetaFeldListe> with the single key "";
//   "ReferenzierteFeldIdentifierIntern": RtInternalIdentifierPtrSet;
//   "Fehlerfeld": const IMetaFeld* (null when the table names none);
//   "Annotation": MetaAnnotations; "Container", "RefVordrucke",
//   "RefIdentifier": always empty.
class IMetaRegel : public IMetaEntity {
 public:
  // As IMetaContainer::getWertParams.
  virtual boost::any getWertParams(const std::string& key,
                                   const MetaParameter& parameter) const = 0;
  virtual const RtInternalIdentifierPtrSet& getReferenzierteIdentifier()
      const = 0;
};

// Built from one rule row by the meta model, which owns it and must hold
// every field the rule reads. Owns the identifiers of its referenced
// fields. Read-only after construction.
class MetaRegel : public IMetaRegel {
 public:
  // A referenced field number the model does not know is skipped.
  MetaRegel(const MetaDatenartVZApp& app, const RegelBeschreibung& row,
            MetaAnnotations annotations);
  ~MetaRegel() override;
  MetaRegel(const MetaRegel&) = delete;
  MetaRegel& operator=(const MetaRegel&) = delete;

  const MetaSchluessel& getSchluessel() const override;
  const MetaEigenschaften& getProperties() const override;
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& key) const override;
  boost::any getWertParams(const std::string& key,
                           const MetaParameter& parameter) const override;
  const RtInternalIdentifierPtrSet& getReferenzierteIdentifier()
      const override {
    return identifier_;
  }
  // The field the rule reports on; null when the table names none.
  const MetaFeld* getErrorField() const { return errorField_; }

 private:
  MetaEntity entity_;
  std::string name_;
  const MetaFeld* errorField_;
  std::vector<std::unique_ptr<RtInternalIdentifier>> eigene_;
  RtInternalIdentifierPtrSet identifier_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_META_META_REGEL_H_
