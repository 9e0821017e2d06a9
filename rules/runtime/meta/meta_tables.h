#ifndef KAVO_RULES_RUNTIME_META_META_TABLES_H_
#define KAVO_RULES_RUNTIME_META_META_TABLES_H_

// The records of a rule set's generated tables, the input of the meta model
// (MetaDatenartVZApp). Constant data: texts are NUL-terminated UTF-8 ("" for
// an empty text), text lists end with a null pointer, ints are signed 32-bit
// and -1 means "none" where a field says so. Every table ends with a
// terminator record whose PfadName is null.

#include <cstdint>

#include "rules/runtime/meta/meta_entity.h"

namespace velkarrules_46_0 {

// One sort key of a repeated group: field name and order (0 ascending,
// anything else descending). A list ends with a null field.
struct SortField {
  const char* feld;
  int32_t order;
};

// The sort keys of one group; a list ends with a null container.
struct SortInfoEntry {
  const char* container;
  const SortField* fields;
};

// The header of a rule set, published as the data type's properties.
struct DatenartBeschreibung {
  const char* VQVersion;
  char Dezimaltrenner;
  const char* const* ApplikationsBedingungen;
  const SortInfoEntry* SortInfo;
  const char* Datenart;
  const char* LangName;
  int32_t VZ;                      // 0: none
  int32_t VZFuerDatumsErgaenzung;  // the year of 1 January completing dates
  const char* AppVersion;
  const char* Anwendung;
  const char* Version;
  const char* BranchUrsprung;
  bool VZbasiert;
  int32_t MaxAnzahlUSB;  // -1: none
  const char* VQServletname;
  const char* VQHostname;
  bool Teilgenerierung;
  bool MitOberflaeche;
  bool Jahressteuer;
  bool isWithFkCheck;
  bool eXMLRootGroupLevelAsRoot;
  const char* eXMLRootElementName;
  const char* eXMLSchemaSpecificationVersion;
  const char* DVLNamespace;
  const char* AnhaengeVersion;
  const char* AnhaengeNamespace;
  bool A12DV;
  const Annotation* annotations;  // may be null
};

// One section (group) of the form. A container whose path has a parent
// path is attached to the parent, which must come earlier in the table.
struct ContainerBeschreibung {
  const char* PfadName;
  int32_t MaxIndex;                // 0: not repeated
  const char* IndexFields;         // comma-separated names of index fields
  int32_t MaxUSB;                  // -1: no Untersachbereich
  const char* UsbIndexFieldPath;    // top-level sections only
  const Annotation* annotations;  // may be null
};

// One Sachbereich/Kennzahl code of a field: an index pattern of five
// positions (outermost first, -1 any), the Sachbereich and the Kennzahl.
struct SbKzEintrag {
  int32_t indices[5];
  const char* sachbereich;
  const char* kennzahl;
};

// One field of the form.
struct FeldBeschreibung {
  int32_t Validierung;  // internal number: the record's position
  int32_t anzahlVordruckPflichtfeld;
  const int32_t* VordruckPflichtfeld;  // rows; 0 stands for every row
  int32_t anzahlPflichtfeld;
  const int32_t* Pflichtfeld;
  const char* UniqueName;
  const char* PfadName;  // container path + "/" + name
  int32_t MaxZeile;
  bool PflichtFelder;  // listed among the mandatory fields
  int32_t formatTyp;   // the code of createFormatDefinition
  const void* format;  // the format record of that code
  const char* FormatKennzeichen;
  const char* Sonderdruck;
  const char* EingefuegtKennzeichen;
  bool ErsteSeiteFeld;
  const char* VordruckZeilennummer;
  bool GlobalesFeld;
  bool TransientField;
  const char* DruckText;
  const char* OberflaechenText;
  bool ExplicitlyMandatory;
  const char* IndexFieldRequired4SbKzQuery;  // may be null
  bool IndexField;
  int32_t HierarchyLevel4UsbMapping;
  int32_t anzahlSbKzRepetition1;
  const int32_t* SbKzRepetition1;  // may be null
  int32_t anzahlSbKz;
  const SbKzEintrag* sbKz;
  const Annotation* annotations;  // may be null
};

// A field a rule reads: internal field number, indices ("1,1"),
// Untersachbereich (-1 any, -2 none), a semantic index text and an optional
// nested reference.
struct RegelFeldReferenz {
  int32_t fieldNumber;
  const char* indices;
  int32_t usb;
  const char* semantischerIndex;
  const RegelFeldReferenz* further;  // may be null
};

// One rule of the form.
struct RegelBeschreibung {
  const char* Name;
  const char* PfadName;  // container path + "/" + name
  const char* Fehlercode;
  const char* Fehlertext;
  const char* Regelart;
  int32_t refFieldCount;
  const RegelFeldReferenz* RefFelder;
  const char* Fehlerfeld;          // path or name of the error field
  const Annotation* annotations;  // may be null
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_META_META_TABLES_H_
