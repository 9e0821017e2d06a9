#ifndef KAVO_COMP_KAVOVYT2_PIPELINE_VYT_VALIDATOR_H_
#define KAVO_COMP_KAVOVYT2_PIPELINE_VYT_VALIDATOR_H_

// The validation step: runs the form's generated rules over one data block
// and turns their findings into the step's result code.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "comp/kavovyt2/model/meta_answers.h"
#include "comp/kavovyt2/pipeline/processing_steps.h"
#include "rules/runtime/applikations_bed.h"
#include "rules/runtime/ergebnis.h"
#include "rules/runtime/meta/meta_datenart_vz_app.h"
#include "rules/runtime/vq_validator.h"

namespace kavo::vyt2 {

// Codes of the test date.
inline constexpr int32_t kTestdatumBeiEchtfall = 610001019;
inline constexpr int32_t kTestdatumUnlesbar = 610001861;

// Base of the plug-in's named application conditions: holds the objects of
// the current call (set before every run, none owned).
class VytApplikationsbedingung : public velkarrules_46_0::IApplikationsBed {
 public:
  void setVerarbeitungsdaten(plugin2::IControlData* controlData,
                             VYTDaten* daten, ProcessingContext* context,
                             velkarrules_46_0::IErgebnis* ergebnis) {
    controlData_ = controlData;
    daten_ = daten;
    context_ = context;
    ergebnis_ = ergebnis;
  }
  plugin2::IControlData* getControlData() const { return controlData_; }
  VYTDaten* getDaten() const { return daten_; }
  ProcessingContext* getContext() const { return context_; }
  velkarrules_46_0::IErgebnis* getErgebnis() const { return ergebnis_; }

 private:
  plugin2::IControlData* controlData_ = nullptr;
  VYTDaten* daten_ = nullptr;
  ProcessingContext* context_ = nullptr;
  velkarrules_46_0::IErgebnis* ergebnis_ = nullptr;
};

// "Bescheid_gewuenscht": the declaration's bescheid is "ja".
class CheckBescheid : public VytApplikationsbedingung {
 public:
  bool evaluate(const velkarrules_46_0::IDaten* daten,
                const velkarrules_46_0::IIdentifier& feld,
                const velkarrules_46_0::IdentifierSet& relevanteFelder,
                const velkarrules_46_0::IdentifierSet& formalFehlerhafte,
                velkarrules_46_0::ILogger* logger) override;
};

// A read-only view of a data block for the result adapter, which must
// outlive it unchanged: a container path reads "x", other values as the
// block; addWert throws std::runtime_error. It copies the block's header
// only: its own field map stays empty, the values are read through getWert
// and createIterator.
class VYTDatenWrapper : public VYTDaten {
 public:
  VYTDatenWrapper(const VYTDaten& daten,
                  const velkarrules_46_0::IMetaDatenartVZApp& meta);
  std::string getWert(const velkarrules_46_0::IIdentifier& id) const override;
  std::unique_ptr<velkarrules_46_0::IDatenIterator> createIterator()
      const override {
    return daten_.createIterator();
  }
  void addWert(const velkarrules_46_0::IIdentifier& id,
               const std::string& value) override;
  virtual std::string getWrappedPath(
      const velkarrules_46_0::IIdentifier& id) const {
    return daten_.getPfad(id);
  }

 private:
  const VYTDaten& daten_;
  const velkarrules_46_0::IMetaDatenartVZApp& meta_;
};

// The same over a declaration; its private reference numbers too are read
// from the declaration.
class VYTErklDatenWrapper : public VYTErklDaten {
 public:
  VYTErklDatenWrapper(const VYTErklDaten& erkl,
                      const velkarrules_46_0::IMetaDatenartVZApp& meta);
  std::string getWert(const velkarrules_46_0::IIdentifier& id) const override;
  std::unique_ptr<velkarrules_46_0::IDatenIterator> createIterator()
      const override {
    return erkl_.createIterator();
  }
  void addWert(const velkarrules_46_0::IIdentifier& id,
               const std::string& value) override;
  std::string getPrivateKennnummer(
      const velkarrules_46_0::IIdentifier& id) const override {
    return erkl_.getPrivateKennnummer(id);
  }
  virtual std::string getWrappedPath(
      const velkarrules_46_0::IIdentifier& id) const {
    return erkl_.getPfad(id);
  }

 private:
  const VYTErklDaten& erkl_;
  const velkarrules_46_0::IMetaDatenartVZApp& meta_;
};

// Adds to `felder` an identifier (PfadName, indices 0 and 0) of every field
// of the container `path` and its sub-containers that is flagged
// "ErsteSeiteFeld"; the caller owns them.
void collectErsteSeiteFelder(
    const std::string& path, const velkarrules_46_0::IMetaDatenartVZApp& meta,
    std::vector<std::unique_ptr<velkarrules_46_0::IIdentifier>>& felder);

// What the meta model says of a name for the empty-context check: whether
// it is a container, and whether the form knows it at all (as a container
// or a field).
struct ContainerAnswer {
  bool container = false;
  bool known = false;
};

// Validates one data block with the generated validator (not owned), with
// the registered application conditions (owned).
class VytValidator : public INutzdatenProcessingStep {
 public:
  // The empty-context check is on unless the form's schema version is
  // "1.x" or missing.
  explicit VytValidator(velkarrules_46_0::IVQValidator& validator);
  VytValidator(velkarrules_46_0::IVQValidator& validator,
               bool pruefungAufLeereKontexte);

  void addApplikationsbedingung(
      const std::string& name,
      std::unique_ptr<VytApplikationsbedingung> condition);
  int32_t process(plugin2::IControlData& controlData, VYTDaten& daten,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

  bool pruefungAufLeereKontexte() const { return pruefungAufLeereKontexte_; }
  // Whether a name is a container, kept for later calls (null: asked of the
  // meta model every time); must outlive the step.
  void setContainerAnswers(MetaAnswers<ContainerAnswer>* answers) {
    containerAnswers_ = answers;
  }

 private:
  std::map<std::string, velkarrules_46_0::IApplikationsBed*> conditions_;
  std::vector<std::unique_ptr<VytApplikationsbedingung>> owned_;
  velkarrules_46_0::IVQValidator& validator_;
  bool pruefungAufLeereKontexte_;
  MetaAnswers<ContainerAnswer>* containerAnswers_ = nullptr;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_PIPELINE_VYT_VALIDATOR_H_
