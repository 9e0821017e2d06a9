#ifndef KAVO_RULES_RUNTIME_FORMAT_DEFINITION_H_
#define KAVO_RULES_RUNTIME_FORMAT_DEFINITION_H_

// The formal format of a field as the layers of the rule runtime see it:
// the meta model owns one per field, the formal pass and the built-ins call
// it. The formats themselves, their records and their factory are the field
// types' (rules/fieldtypes/format_definition.h).

#include <cstdint>
#include <string>

#include <boost/any.hpp>

#include "rules/runtime/feld_pruef_kontext.h"

namespace velkarrules_46_0 {

class DarstellungsInformation;
class DarstellungsKontext;
class IDefdatenSteuernummer;
class IMetaDataValidierung;

// Kinds answered by IFormatDefinition::getTyp.
enum FormatType : int32_t {
  kTypZahl = 0,
  kTypString = 1,
  kTypDatum = 2,
  kTypDatumBereich = 3,
  kTypJa = 4,
  kTypJaNein = 5,
  kTypVordefiniert = 6,
};

// The formal format of one field. Built once with its meta field and
// immutable afterwards, so one definition may serve several runs at once.
// Formal errors are reported to the check context's result, never raised;
// exceptions from validate mean a fault of the definition itself (an
// invalid pattern, a missing error text, an unsupported predefined type).
class IFormatDefinition {
 public:
  virtual ~IFormatDefinition() = default;

  // 0 valid; 1 invalid and reported; 2 invalid and reported under the key
  // "testIDNummer". `meta` is the rule set's meta data; the formats read
  // the rule set's year and separators from the check context's display
  // context, which the check command builds from it.
  virtual int32_t validate(const FeldPruefKontext& context,
                           const IMetaDataValidierung* meta) const = 0;
  // The meta property under `key`; an empty value for an unknown key.
  virtual const boost::any& getWert(const std::string& key) const;
  // The text of the value zero in the display form that `information`
  // gives over the transfer form of the rule set `meta`; "" for every format
  // but numbers.
  virtual std::string getNullwert(
      const IMetaDataValidierung* meta,
      const DarstellungsInformation& information) const;
  virtual int32_t getTyp() const = 0;
  // Transfer form to display form (`zurDarstellung`) or back; this default
  // returns the value unchanged.
  virtual std::string konvertiere(const std::string& wert,
                                  const DarstellungsKontext& darstellung,
                                  bool zurDarstellung,
                                  IDefdatenSteuernummer* defdaten) const;
  // -1 when a orders before b, 1 when after, 0 when equal.
  virtual int32_t vergleiche(const std::string& a,
                             const std::string& b) const = 0;

 protected:
  const boost::any& leererWert() const { return leer_; }

 private:
  boost::any leer_;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_FORMAT_DEFINITION_H_
