#ifndef KAVO_COMP_KAVOVYT2_MODEL_VYT_NUTZDATEN_LISTE_H_
#define KAVO_COMP_KAVOVYT2_MODEL_VYT_NUTZDATEN_LISTE_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "comp/kavovyt2/model/vyt_erkl_daten.h"
#include "platform/api/nutzdaten.h"

namespace kavo::vyt2 {

// The tax-case list a reader hands to the request: owns its declarations, in
// insertion order, and deletes them with itself.
class VYTNutzdatenListe : public plugin2::INutzdaten {
 public:
  VYTNutzdatenListe() = default;
  VYTNutzdatenListe(const VYTNutzdatenListe&) = delete;
  VYTNutzdatenListe& operator=(const VYTNutzdatenListe&) = delete;
  ~VYTNutzdatenListe() override;

  // Writes the list and every declaration to the host log.
  void dump() override;
  uint32_t size() const override;
  // Throws std::out_of_range "invalid vector subscript" for an index not
  // below size().
  VYTErklDaten* at(uint32_t index) const override;

  void add(std::unique_ptr<VYTErklDaten> erkl);

 private:
  std::vector<std::unique_ptr<VYTErklDaten>> declarations_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_MODEL_VYT_NUTZDATEN_LISTE_H_
