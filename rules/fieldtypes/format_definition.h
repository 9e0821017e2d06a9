#ifndef KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_H_
#define KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_H_

// The formats of the field types: the shared base of formats with fixed
// meta properties, the format records of the generated tables and the
// factory that builds a format from its type code and record. The interface
// all formats implement is the runtime's (rules/runtime/format_definition.h).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <boost/any.hpp>

#include "rules/runtime/format_definition.h"

namespace velkarrules_46_0 {

class TableCacheSource;

// A format whose meta properties are fixed when it is built: its
// constructor sets them, getWert answers them (an empty value for a key
// that was not set).
class FormatDefinitionWithProperties : public IFormatDefinition {
 public:
  const boost::any& getWert(const std::string& key) const override;

 protected:
  // Sets (or replaces) the property `key`.
  void setProperty(const std::string& key, boost::any wert);

 private:
  std::map<std::string, boost::any> eigenschaften_;
};

// Format records: constant data of the generated tables. Texts are
// NUL-terminated UTF-8 (a null pointer reads as ""); text lists end with a
// null pointer (a null list is empty); an int of -1 means "not given".

struct FormatSatzZahl {
  bool Vorzeichen;       // a minus sign is allowed
  bool NullErlaubt;      // the value zero is allowed
  bool FuehrendeNullen;  // leading zeros are allowed
  int32_t Vorkommastellen;
  int32_t Nachkommastellen;
  int32_t MaxNachkommastellen;
  int32_t minLengthChecked;  // bytes
  int32_t MinLaenge;          // answered to meta queries
  int32_t maxLengthChecked;  // bytes
  int32_t MaxLaenge;          // answered to meta queries
  int32_t geldbetrag;         // 0: plain number
  const char* minWert;        // "." as decimal point, "" none
  const char* maxWert;
};

struct FormatSatzString {
  int32_t minLengthChecked;  // code points
  int32_t maxLengthChecked;  // code points
  int32_t MinLaenge;          // reported
  int32_t MaxLaenge;          // reported
  const char* Muster;
  const char* Fehlertext;
  bool Zeilenumbruch;
  bool NoValueValidation;
};

struct FormatSatzDatum {
  const char* format;  // e.g. "dd.MM.yyyy"
  bool ZusatzPruefung;  // the year must not lie before 1900
  int32_t TeilBekanntArt;
};

struct FormatSatzDatumBereich {
  const char* format;
  bool ZusatzPruefung;
  const char* trenner;
  int32_t jahreswechsel;  // 0 none, 1 end next year, 2 start previous year
};

struct FormatSatzJa {
  const char* WertWahr;
};

struct FormatSatzJaNein {
  const char* WertWahr;
  const char* WertFalsch;
};

struct FormatSatzVordefiniert {
  int32_t MinLaenge;
  int32_t MaxLaenge;
  const char* typName;
};

struct FormatSatzEnumeration {
  const char* Fehlertext;
  const char* const* werte;
  const char* const* anzeigeTexte;
  const char* const* kategorieNamen;
  const char* const* kategorieWerte;  // row by row, one per category name
  const char* SValue;
};

struct FormatSatzOffeneEnumeration {
  int32_t maxLaenge;  // code points
  const char* const* werte;
};

struct FormatSatzTabellenEnumeration {
  const char* Fehlertext;
  const char* tabelle;
  const char* wertSpalte;
  const char* const* kategorieSpalten;
};

// Builds the format of type code `code` (0 Zahl, 1 String, 2 Datum,
// 3 DatumBereich, 4 Ja, 5 JaNein, 6 Vordefiniert, 7 Enumeration,
// 8 NichtAbgeschlosseneEnumeration, 9 table enumeration) from `satz`, which
// must point to the record of that code. Null for a code outside 0 to 9 or
// a null record. Code 9 first asks `app` (the meta model being built) for
// its table cache, whose tables must outlive the definition; without one
// (also for a null `app`) it throws std::runtime_error with kKeinTableCache.
std::unique_ptr<IFormatDefinition> createFormatDefinition(
    int32_t code, const void* satz, const TableCacheSource* app);

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_FIELDTYPES_FORMAT_DEFINITION_H_
