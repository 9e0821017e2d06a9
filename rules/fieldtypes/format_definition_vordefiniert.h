#ifndef KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_VORDEFINIERT_H_
#define KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_VORDEFINIERT_H_

// The format of fields of a predefined type (identification number, tax
// number, IBAN, ...), whose check is delegated to the type's verifier.

#include <string>

#include "rules/fieldtypes/format_definition.h"
#include "rules/fieldtypes/predefined_type_registry.h"

namespace velkarrules_46_0 {

// An unsupported type name is accepted here and surfaces at the first check
// as the registry's exception.
class FormatDefinitionVordefiniert : public FormatDefinitionWithProperties {
 public:
  explicit FormatDefinitionVordefiniert(const FormatSatzVordefiniert& satz);
  // For the validity operations of the rule language, which pass -1, -1.
  FormatDefinitionVordefiniert(int32_t minLaenge, int32_t maxLaenge,
                               const std::string& typName);

  int32_t validate(const FeldPruefKontext& kontext,
                   const IMetaDataValidierung* meta) const override;
  int32_t getTyp() const override { return kTypVordefiniert; }
  // The binder's conversion; a failed conversion gives the input.
  std::string konvertiere(const std::string& wert,
                          const DarstellungsKontext& darstellung,
                          bool zurDarstellung,
                          IDefdatenSteuernummer* defdaten) const override;
  int32_t vergleiche(const std::string& a,
                     const std::string& b) const override;

  // 0 when `wert` is valid for the type, 1 when not; reports nothing.
  int32_t pruefeWert(const std::string& wert,
                     IDefdatenSteuernummer* defdaten) const;
  // The length check of e-mail fields, lengths in code points.
  int32_t pruefeLaenge(const FeldPruefKontext& kontext) const;

 private:
  [[noreturn]] void unsupported() const;

  std::string typName_;
  int32_t minLaenge_;
  int32_t maxLaenge_;
  VordefinierterFeldtyp feldtyp_;
  bool istEMail_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_VORDEFINIERT_H_
