#ifndef KAVO_COMP_KAVOVYT2_PRINT_PRINT_DATEN_H_
#define KAVO_COMP_KAVOVYT2_PRINT_PRINT_DATEN_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "comp/kavovyt2/model/vyt_daten.h"
#include "platform/api/print_data.h"
#include "rules/fieldtypes/darstellungs_information.h"
#include "rules/runtime/vq_validator.h"

namespace velkarrules_46_0 {
class IMetaDatenartVZApp;
class IMetaEntity;
class IMetaFeld;
}  // namespace velkarrules_46_0

namespace kavo::vyt2 {

// The print engine's view of one data block for one engine call: field
// values of the block and their meta data from the validator's meta model.
// With a validator, repeated groups keyed by an index field are renumbered
// by that field's values and missing index fields get their default; this
// is done on a copy of the block, so the block itself stays as it was read.
// Refers to the block, validator, parameters and converter (all must
// outlive the view); owns its name, display settings and any copy. Missing
// meta data are logged and answered with empty values; nothing throws
// after construction. One thread at a time.
class PrintDaten : public print2::IPrintDaten {
 public:
  PrintDaten(const VYTDaten& block, int32_t blockIndex, int32_t blockCount,
             velkarrules_46_0::IVQValidator* validator,
             const plugin2::PrintParameters& printParameters,
             std::string pdfFileName, plugin2::PrintConverter& printConverter);
  ~PrintDaten() override;
  PrintDaten(const PrintDaten&) = delete;
  PrintDaten& operator=(const PrintDaten&) = delete;

  std::string getWert(const plugin2::IPrintIdentifier* identifier) const override;
  std::unique_ptr<plugin2::IPrintDatenIterator> getIterator() const override;
  std::string getFeldkennung(const plugin2::IPrintIdentifier* identifier) const override;
  std::string getKennzahl(const plugin2::IPrintIdentifier* identifier) const override;
  std::string getFeldtyp(const plugin2::IPrintIdentifier* identifier) const override;
  std::string getSachbereich(const plugin2::IPrintIdentifier* identifier) const override;
  // The display text of `value` for the field that `field` names: a path,
  // a field name or an identifier text as getFeldkennung gives it
  // ("2910171/1.1@1"); `value` itself when the field is no enumeration or
  // the enumeration lacks it.
  std::string getOberflaechenwert(const std::string& field,
                                  const std::string& value) const override;
  std::string getSonderdruck(const plugin2::IPrintIdentifier* identifier) const override;
  std::string getFormat(const plugin2::IPrintIdentifier* identifier) const override;
  int32_t getNachkommastellen(const plugin2::IPrintIdentifier* identifier) const override;
  bool isErsteSeiteFeld(const plugin2::IPrintIdentifier* identifier) const override;
  // Always false: this view hides no field.
  bool isHidden(const plugin2::IPrintIdentifier* identifier) const override;
  bool isA12DV() const override;
  const plugin2::PrintParameters& getPrintParameters() const override {
    return printParameters_;
  }
  plugin2::PrintConverter& getPrintConverter() const override {
    return printConverter_;
  }
  // The block as printed (the renumbered copy when there is one).
  const plugin2::INutzdatenblock& getNutzdatenblock() const override {
    return *block_;
  }
  bool findFeld(const std::string& path,
                std::shared_ptr<plugin2::IPrintDatenIterator>& iterator) const override;
  bool hasFeld(const std::string& path) const override;
  bool getPfadName(const std::string& fieldName, std::string& path) const override;
  int32_t getBlockIndex() const override { return blockIndex_; }
  int32_t getBlockAnzahl() const override { return blockCount_; }
  std::string getPdfFileName() const override { return pdfFileName_; }
  void setSbKzUnterdrueckt(bool suppressed) override {
    sbKzUnterdrueckt_ = suppressed;
  }

  // The identifier's path.
  std::string getPfad(const plugin2::IPrintIdentifier& identifier) const {
    return identifier.getPfad();
  }

 private:
  // How one repeated container is renumbered by its first index field.
  struct UsbMapping {
    std::string indexFieldPath;
    std::size_t indexSlashes = 0;
    std::size_t containerSlashes = 0;
    std::map<std::string, int32_t> numbers;
    std::string defaultValue;
  };

  const velkarrules_46_0::IMetaFeld* metaField(const std::string& path) const;
  const velkarrules_46_0::IMetaFeld* metaFieldLogged(const std::string& path) const;
  // The (Sachbereich, Kennzahl) of the instance; empty without meta entry.
  std::pair<std::string, std::string> sbKz(
      const plugin2::IPrintIdentifier* identifier) const;
  VYTIdentifier feldIdentifier(const std::string& path) const;

  void buildUsbMappings();
  void addUsbMapping(const velkarrules_46_0::IMetaEntity& container);
  VYTIdentifier indexFieldIdentifier(const UsbMapping& mapping,
                                     const VYTIdentifier& instance) const;
  void renumber();

  const VYTDaten* block_;
  std::unique_ptr<VYTDaten> renumbered_;
  int32_t blockIndex_;
  int32_t blockCount_;
  velkarrules_46_0::IVQValidator* validator_;
  const velkarrules_46_0::IMetaDatenartVZApp* meta_ = nullptr;
  const plugin2::PrintParameters& printParameters_;
  plugin2::PrintConverter& printConverter_;
  std::string pdfFileName_;
  bool sbKzUnterdrueckt_ = false;
  velkarrules_46_0::DarstellungsInformation darstellung_;
  std::map<std::string, UsbMapping> usbMappings_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_PRINT_PRINT_DATEN_H_
