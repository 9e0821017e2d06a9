#include "rules/runtime/engine/validierungs_modus.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace velkarrules_46_0 {
namespace {

// A caller's own mode that notes its destruction.
class EigenerModus : public ValidierungsModus {
 public:
  explicit EigenerModus(bool* zerstoert) : zerstoert_(zerstoert) {}
  ~EigenerModus() override { *zerstoert_ = true; }

 private:
  bool* zerstoert_;
};

TEST(ValidierungsModusTest, DerivedModeIsDestroyedThroughTheBase) {
  static_assert(std::has_virtual_destructor_v<ValidierungsModus>);
  bool zerstoert = false;
  std::unique_ptr<ValidierungsModus> modus =
      std::make_unique<EigenerModus>(&zerstoert);
  modus->setRegelart(ValidierungsModus::HINWEIS);
  const ValidierungsModus kopie = *modus;
  modus.reset();
  EXPECT_TRUE(zerstoert);
  EXPECT_EQ(kopie.getRegelart(), ValidierungsModus::HINWEIS);
  EXPECT_EQ(kopie.getPruefungsart(), ValidierungsModus::gesamtPruefung);
}

}  // namespace
}  // namespace velkarrules_46_0
