#ifndef KAVO_PLATFORM_API_PRINT_DATA_H_
#define KAVO_PLATFORM_API_PRINT_DATA_H_

#include <cstdint>
#include <memory>
#include <string>

#include "platform/api/nutzdaten.h"

namespace kavo::plugin2 {

// What the host knows about the print of one request: transmission facts,
// flags and the configured PDF name. Owned by its request; texts stay valid
// as long as the request.
class PrintParameters {
 public:
  virtual ~PrintParameters() = default;
  virtual const std::string& getDatenart() const = 0;
  // YYYYMMDDhhmmss, or empty when the declaration was not transmitted.
  virtual const std::string& getUebermittlungszeitpunkt() const = 0;
  virtual const std::string& getHerstellerId() const = 0;
  virtual const std::string& getTestmerker() const = 0;
  virtual const std::string& getHashcode() const = 0;
  virtual const std::string& getVersandart() const = 0;
  virtual bool isMitAuthentifizierungVersendet() const = 0;
  virtual bool isOhneDokumenttyp() const = 0;
  virtual bool isVorschau() const = 0;
  virtual bool isErsteSeiteDruck() const = 0;
  // The configured PDF name; may hold "%t" for the ticket of a block.
  virtual const std::string& getPdfDateiname() const = 0;
  virtual const std::string& getFusstext() const = 0;
};

// The host's conversion of tax numbers, tax offices and file reference
// numbers into their printed forms. Each operation returns 0 and writes its
// outputs on success; any other result leaves the outputs unspecified.
class PrintConverter {
 public:
  virtual ~PrintConverter() = default;
  virtual int32_t formatSteuernummer(const std::string& steuernummer,
                                     std::string& printed) = 0;
  // The name lines of the tax office with the given number; `flags` is 0.
  virtual int32_t getFinanzamtName(const std::string& finanzamtsnummer,
                                   std::string& name1, std::string& name2,
                                   std::string& name3, std::string& name4,
                                   std::string& name5, int32_t flags) = 0;
  virtual int32_t convertToBescheidEWAz(const std::string& aktenzeichen,
                                        std::string& printed) = 0;
};

}  // namespace kavo::plugin2

namespace kavo::print2 {

// The plug-in's view of one data block for one print-engine call: field
// values and their meta data. Owned by the plug-in; it outlives the call of
// PrintEngine::renderPdf it is handed to. Identifier arguments may be null
// (then the answers are empty).
class IPrintDaten {
 public:
  virtual ~IPrintDaten() = default;
  // The value of one field instance; empty when absent.
  virtual std::string getWert(const plugin2::IPrintIdentifier* identifier) const = 0;
  // A new iterator over all field values in identifier order; the caller
  // owns it.
  virtual std::unique_ptr<plugin2::IPrintDatenIterator> getIterator() const = 0;
  virtual std::string getFeldkennung(const plugin2::IPrintIdentifier* identifier) const = 0;
  virtual std::string getKennzahl(const plugin2::IPrintIdentifier* identifier) const = 0;
  virtual std::string getFeldtyp(const plugin2::IPrintIdentifier* identifier) const = 0;
  virtual std::string getSachbereich(const plugin2::IPrintIdentifier* identifier) const = 0;
  // The display text of an enumeration value of a field.
  virtual std::string getOberflaechenwert(const std::string& fieldName,
                                          const std::string& value) const = 0;
  virtual std::string getSonderdruck(const plugin2::IPrintIdentifier* identifier) const = 0;
  virtual std::string getFormat(const plugin2::IPrintIdentifier* identifier) const = 0;
  // -1 when the field has no number of decimal places.
  virtual int32_t getNachkommastellen(const plugin2::IPrintIdentifier* identifier) const = 0;
  virtual bool isErsteSeiteFeld(const plugin2::IPrintIdentifier* identifier) const = 0;
  // True when the engine shall leave the field instance out of the print.
  virtual bool isHidden(const plugin2::IPrintIdentifier* identifier) const = 0;
  virtual bool isA12DV() const = 0;
  virtual const plugin2::PrintParameters& getPrintParameters() const = 0;
  virtual plugin2::PrintConverter& getPrintConverter() const = 0;
  virtual const plugin2::INutzdatenblock& getNutzdatenblock() const = 0;
  // Positions a new iterator at the first instance of the field at `path`;
  // false (and `iterator` unchanged) when the block has none.
  virtual bool findFeld(const std::string& path,
                        std::shared_ptr<plugin2::IPrintDatenIterator>& iterator) const = 0;
  virtual bool hasFeld(const std::string& path) const = 0;
  // The path of a field given by its name; false when unknown.
  virtual bool getPfadName(const std::string& fieldName, std::string& path) const = 0;
  virtual int32_t getBlockIndex() const = 0;
  virtual int32_t getBlockAnzahl() const = 0;
  // The PDF name made for this block.
  virtual std::string getPdfFileName() const = 0;
  // When set, Kennzahl and Sachbereich answer empty.
  virtual void setSbKzUnterdrueckt(bool suppressed) = 0;
};

}  // namespace kavo::print2

#endif  // KAVO_PLATFORM_API_PRINT_DATA_H_
