#ifndef KAVO_ANLAGE34A_ANLAGE34A_ORDNUNGSMERKMAL_H_
#define KAVO_ANLAGE34A_ANLAGE34A_ORDNUNGSMERKMAL_H_

#include <string>

#include "comp/kavovyt2/pipeline/enrichment.h"

namespace velkarrules_46_0 {
class IMetaDatenartVZApp;
}  // namespace velkarrules_46_0

namespace kavo::anlage34a {

// The form's Ordnungsmerkmal of a new case: Empfaenger (trimmed of blanks,
// as the recipient checks read it), TeleNummer, "A", the last two digits of
// the Zeitraum, TeleNummer again: 9198X7KA18X7K. Every missing part is
// logged at level 4 and gives the empty text.
class Anlage34aOrdnungsmerkmal : public vyt2::IErklOrdnungsbegriff {
 public:
  explicit Anlage34aOrdnungsmerkmal(
      const velkarrules_46_0::IMetaDatenartVZApp& meta)
      : meta_(meta) {}
  std::string build(const plugin2::IControlData& controlData,
                    const vyt2::VYTErklDaten& erkl,
                    const vyt2::ProcessingContext& context) const override;

 private:
  [[maybe_unused]] const velkarrules_46_0::IMetaDatenartVZApp& meta_;
};

}  // namespace kavo::anlage34a

#endif  // KAVO_ANLAGE34A_ANLAGE34A_ORDNUNGSMERKMAL_H_
