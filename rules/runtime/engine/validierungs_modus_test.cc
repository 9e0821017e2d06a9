#include "rules/runtime/engine/validierungs_modus.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace velkarrules_46_0 {
namespace {

// A caller's own mode that notes its destruction.
class OwnMode : public ValidierungsModus {
 public:
  explicit OwnMode(bool* destroyed) : destroyed_(destroyed) {}
  ~OwnMode() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

TEST(ValidierungsModusTest, DerivedModeIsDestroyedThroughTheBase) {
  static_assert(std::has_virtual_destructor_v<ValidierungsModus>);
  bool destroyed = false;
  std::unique_ptr<ValidierungsModus> modus =
      std::make_unique<OwnMode>(&destroyed);
  modus->setRegelart(ValidierungsModus::HINWEIS);
  const ValidierungsModus copy = *modus;
  modus.reset();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(copy.getRegelart(), ValidierungsModus::HINWEIS);
  EXPECT_EQ(copy.getPruefungsart(), ValidierungsModus::gesamtPruefung);
}

}  // namespace
}  // namespace velkarrules_46_0
