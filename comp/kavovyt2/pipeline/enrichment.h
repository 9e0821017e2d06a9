#ifndef KAVO_COMP_KAVOVYT2_PIPELINE_ENRICHMENT_H_
#define KAVO_COMP_KAVOVYT2_PIPELINE_ENRICHMENT_H_

// Steps that add data to a declaration or to the request's control data:
// a field from the NutzdatenHeader, the TeleNummer, the Ordnungsbegriff of a
// new case, the return-delivery data as form fields and the recipient.
// Field values are stored with addWert under indices (1, 1). Each answers 0
// unless its header says otherwise.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comp/kavovyt2/model/vyt_identifier.h"
#include "comp/kavovyt2/pipeline/processing_steps.h"
#include "rules/runtime/meta/meta_datenart_vz_app.h"

namespace kavo::vyt2 {

// Builds the Ordnungsbegriff of a new case; the empty text when it cannot.
class IErklOrdnungsbegriff {
 public:
  virtual ~IErklOrdnungsbegriff() = default;
  virtual std::string build(const plugin2::IControlData& controlData,
                            const VYTErklDaten& erkl,
                            const ProcessingContext& context) const = 0;
};

// Stores the trimmed text of `getter`, when not empty, under `ziel`.
class AnreichernContent : public INutzdatenProcessingStep {
 public:
  using Getter = std::function<std::string(const VYTDaten&)>;
  AnreichernContent(Getter getter, VYTIdentifier ziel)
      : getter_(std::move(getter)), ziel_(std::move(ziel)) {}
  int32_t process(plugin2::IControlData& controlData, VYTDaten& daten,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

 private:
  Getter getter_;
  VYTIdentifier ziel_;
};

// Where a step keeps a Vorsatz value it makes: in the declaration's Vorsatz
// or as a form field under "/Vorsatz/".
enum class EnrichmentTarget { kDeclaration, kVorsatzField };

// Draws a new three-character TeleNummer that the host has not used, sets it
// on the declaration and records it for the block's ticket; with
// kVorsatzField also as field "/Vorsatz/TeleNummer".
class AnreichernTeleNummer : public IErklProcessingStep {
 public:
  explicit AnreichernTeleNummer(EnrichmentTarget target) : target_(target) {}
  int32_t process(plugin2::IControlData& controlData, VYTErklDaten& erkl,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

 private:
  EnrichmentTarget target_;
};

// For a new case (ordNrArt "O") without errors so far: the Ordnungsbegriff
// of `builder`, stored as the declaration's StNr (or, with kVorsatzField,
// as field "/Vorsatz/Ordnungsbegriff"); one that is not 13 characters long
// gives 610001032. The Ordnungsbegriff (maybe empty) is recorded for the
// block's ticket.
class AnreichernErklOrdnungsbegriff : public IErklProcessingStep {
 public:
  AnreichernErklOrdnungsbegriff(std::unique_ptr<IErklOrdnungsbegriff> builder,
                                EnrichmentTarget target)
      : builder_(std::move(builder)), target_(target) {}
  int32_t process(plugin2::IControlData& controlData, VYTErklDaten& erkl,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

 private:
  std::unique_ptr<IErklOrdnungsbegriff> builder_;
  EnrichmentTarget target_;
};

// Copies the TeleNummer and the return-delivery data into the form's fields
// 0100070 to 0100076. The key is cut into pieces of at most 999 bytes, never
// inside a UTF-8 sequence. A field unknown to the meta model throws
// std::runtime_error.
class AnreichernESt1A : public IErklProcessingStep {
 public:
  explicit AnreichernESt1A(const velkarrules_46_0::IMetaDatenartVZApp& meta)
      : meta_(meta) {}
  int32_t process(plugin2::IControlData& controlData, VYTErklDaten& erkl,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

 private:
  const velkarrules_46_0::IMetaDatenartVZApp& meta_;
};

// Calls one text setter of the request's control data with a fixed text.
class AnreichernControlData : public IProcessingStep {
 public:
  using Setter = void (plugin2::IControlData::*)(const std::string&);
  AnreichernControlData(Setter setter, std::string text)
      : setter_(setter), text_(std::move(text)) {}
  int32_t process(plugin2::DataProcessingRequest& request,
                  ProcessingContext& context,
                  ProcessingResult& result) override;

 private:
  Setter setter_;
  std::string text_;
};

// Sets the control data's recipient from the first block (the host's Land
// text for a tax office, else the Empfaenger itself) and recipient kind "L".
// A request without blocks gives 610001017.
class AnreichernEmpfaenger : public IProcessingStep {
 public:
  int32_t process(plugin2::DataProcessingRequest& request,
                  ProcessingContext& context,
                  ProcessingResult& result) override;
};

// The pieces of at most `length` bytes that `text` is cut into, each ending
// at a UTF-8 character boundary (a text that is no valid UTF-8 is cut at
// bytes where it must).
std::vector<std::string> utf8Pieces(const std::string& text,
                                    std::size_t length);

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_PIPELINE_ENRICHMENT_H_
