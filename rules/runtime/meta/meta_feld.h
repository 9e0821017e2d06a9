#ifndef KAVO_RULES_RUNTIME_META_META_FELD_H_
#define KAVO_RULES_RUNTIME_META_META_FELD_H_

// The meta data of one field of a form.

#include <boost/any.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/runtime/meta/meta_entity.h"
#include "rules/runtime/meta/meta_tables.h"

namespace velkarrules_46_0 {

class DarstellungsInformation;
class DarstellungsKontext;
class IDefdatenSteuernummer;
class IFormatDefinition;
class MetaDatenartVZApp;

// The SbKz codes of a field: index key (one entry per level of
// "MaxIndices") to (Sachbereich, Kennzahl).
using SbKzTable =
    std::map<std::vector<int32_t>, std::pair<std::string, std::string>>;

// A field as callers see it. getWert answers, by key (held types):
//   "Name", "UniqueName", "PfadName", "FormatKennzeichen",
//   "EingefuegtKennzeichen", "Sonderdruck", "VordruckZeilennummer",
//   "DruckText", "OberflaechenText": std::string;
//   "MaxZeile", "Validierung" (internal number), "HierarchyLevel4UsbMapping":
//   int32_t;
//   "MaxIndices", "SbKzRepetition1": std::vector<int32_t>;
//   "ErsteSeiteFeld", "GlobalesFeld", "TransientField",
//   "ExplicitlyMandatory", "IndexField": bool;
//   "Pflichtfeld", "VordruckPflichtfeld": bool, true when the row list
//   holds 0 (every row); the property map holds the row lists
//   (std::vector<int32_t>) under the same keys;
//   "IndexFieldRequired4SbKzQuery": const IMetaFeld* (null when none; the
//   property map holds the table's text);
//   "DezimalTrenner": char (the data type's decimal separator);
//   "SbKz": SbKzTable; "Annotation": MetaAnnotations;
//   the format keys ("Feldtyp", "MinLaenge", "EnumerationWerte", ...): what
//   the field's format answers, except that "MinLaenge"/"MaxLaenge" of an
//   "Enumeration" are the shortest/longest value in code points (int32_t),
//   those of a "String" the format's reported lengths, "Fehlertext" of an
//   "Enumeration" the format's error text and "EnumerationCategoryValues" an
//   empty map for every type but "Enumeration".
class IMetaFeld : public IMetaEntity {
 public:
  // The Kennzahl of the instance at `indices` for the index-field value
  // `wert`; "" when there is none.
  virtual const std::string& getSbKzZweiterCode(
      const std::vector<int32_t>& indices, const std::string& wert) const = 0;
  // getWert with parameters: "Validierung" (value text, optionally a
  // const IDefdatenSteuernummer*) checks one value formally and answers
  // ValidType::WAHR or throws std::runtime_error naming it; "MinLaenge" or
  // "MaxLaenge" with a const DarstellungsInformation* answer the display
  // length (int32_t) of date and yes fields; "Annotation" looks up one
  // annotation; every other key answers a copy of getWert.
  virtual boost::any getWertParams(const std::string& key,
                                   const MetaParameter& parameter) const = 0;
  // The Sachbereich; as getSbKzZweiterCode.
  virtual const std::string& getSbKzErsterCode(
      const std::vector<int32_t>& indices, const std::string& wert) const = 0;
  // The display form of `wert` under `darstellung` (null: no settings);
  // `withoutDisplay` checks without the settings; `defdaten` (may be null)
  // goes to the format's conversion. A value that fails the formal check
  // raises FormalUngueltigException.
  virtual std::string formatiereWert(const std::string& wert,
                                     const DarstellungsInformation* darstellung,
                                     bool withoutDisplay,
                                     IDefdatenSteuernummer* defdaten) const = 0;

  // Typed reads of the properties above, for the runtime's hot paths.
  virtual const std::string& getPfadName() const = 0;
  virtual const std::string& getUniqueName() const = 0;
  virtual int32_t getNummer() const = 0;
  virtual const std::vector<int32_t>& getMaxIndices() const = 0;
  // Null when the field has no format.
  virtual const IFormatDefinition* getFormatDefinition() const = 0;
  // The mandatory-row lists contain 0 (every row).
  virtual bool isPflichtfeld() const = 0;
  virtual bool isVordruckPflichtfeld() const = 0;
};

// The meta data of one field row, created and owned by its meta model,
// which must outlive it. Complete once the model has called setMaxIndices
// and linkSbKzIndexField; read-only afterwards, so concurrent reads are
// safe. Owns the field's format.
class MetaFeld : public IMetaFeld {
 public:
  // Builds the properties and the format of `row` (which must outlive the
  // field). A format that cannot be built raises the factory's error.
  MetaFeld(MetaDatenartVZApp& app, const FeldBeschreibung& row,
           MetaAnnotations annotations);
  ~MetaFeld() override;
  MetaFeld(const MetaFeld&) = delete;
  MetaFeld& operator=(const MetaFeld&) = delete;

  const MetaSchluessel& getSchluessel() const override;
  const MetaEigenschaften& getProperties() const override;
  // The field name: the path after its last "/".
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& key) const override;
  const std::string& getSbKzZweiterCode(const std::vector<int32_t>& indices,
                                        const std::string& wert) const override;
  boost::any getWertParams(const std::string& key,
                           const MetaParameter& parameter) const override;
  const std::string& getSbKzErsterCode(const std::vector<int32_t>& indices,
                                       const std::string& wert) const override;
  std::string formatiereWert(const std::string& wert,
                             const DarstellungsInformation* darstellung,
                             bool withoutDisplay,
                             IDefdatenSteuernummer* defdaten) const override;

  const std::string& getPfadName() const override { return path_; }
  const std::string& getUniqueName() const override { return uniqueName_; }
  int32_t getNummer() const override { return row_.Validierung; }
  const std::vector<int32_t>& getMaxIndices() const override {
    return maxIndices_;
  }
  const IFormatDefinition* getFormatDefinition() const override {
    return format_.get();
  }
  bool isPflichtfeld() const override { return mandatoryField_; }
  bool isVordruckPflichtfeld() const override { return formMandatoryField_; }
  const std::vector<int32_t>& getMandatoryFieldRows() const {
    return mandatoryRows_;
  }
  const std::vector<int32_t>& getFormMandatoryFieldRows() const {
    return formMandatoryRows_;
  }
  const FeldBeschreibung& getZeile() const { return row_; }

  // Building steps of the meta model, once all containers exist:
  // "MaxIndices" (the MaxIndex of every enclosing container that has one,
  // then MaxZeile) and the SbKz table. An SbKz entry or repetition position
  // that does not fit the levels raises std::runtime_error naming the
  // field.
  void setMaxIndices(std::vector<int32_t> maxIndices);
  // Once all fields exist: resolves "IndexFieldRequired4SbKzQuery".
  void linkSbKzIndexField();

 private:
  const std::pair<std::string, std::string>& sbKzEntry(
      const std::vector<int32_t>& indices, const std::string& wert) const;
  int32_t displayLength(const std::string& key,
                        const DarstellungsInformation& darstellung) const;
  boost::any pruefeWert(const MetaParameter& parameter) const;
  // The first message of a formal check of `wert`; "" when it passes.
  std::string checkMessage(const std::string& wert,
                           const DarstellungsKontext& context,
                           IDefdatenSteuernummer* defdaten) const;

  MetaDatenartVZApp& app_;
  const FeldBeschreibung& row_;
  MetaEntity entity_;
  std::unique_ptr<IFormatDefinition> format_;
  std::string name_;
  std::string path_;
  std::string uniqueName_;
  std::string feldtyp_;
  std::vector<int32_t> mandatoryRows_;
  std::vector<int32_t> formMandatoryRows_;
  bool mandatoryField_ = false;
  bool formMandatoryField_ = false;
  std::vector<int32_t> maxIndices_;
  std::vector<int32_t> sbKzRepetition_;
  SbKzTable sbKz_;
  const IMetaFeld* sbKzIndexField_ = nullptr;
  boost::any sbKzIndexFieldValue_;        // sbKzIndexField_ as an any
  boost::any mandatoryFieldValue_;          // mandatoryField_ as an any
  boost::any formMandatoryFieldValue_;  // formMandatoryField_ as an any
  boost::any dezimalTrenner_;
  // Format keys answered by the field itself: "MinLaenge", "MaxLaenge",
  // "Fehlertext", "EnumerationCategoryValues" when set.
  MetaEigenschaften formatValues_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_META_META_FELD_H_
