#ifndef KAVO_BENCH_FULL_DECLARATION_DATEN_H_
#define KAVO_BENCH_FULL_DECLARATION_DATEN_H_

// The field instances of kavo::bench::fullDeclaration() as the rule runtime
// holds them after reading: one value per field, index and Untersachbereich.

#include <string>
#include <vector>

#include "bench/full_declaration.h"
#include "rules/runtime/daten_impl.h"

namespace kavo::bench {

struct Instance {
  velkarrules_46_0::RtExternalIdentifier id;
  std::string value;
};

// The instances of fullDeclaration(usbCount); `variant` other than 0 names
// the persons differently, so that threads can hold declarations of their
// own.
inline std::vector<Instance> fullDeclarationInstances(int usbCount,
                                                      int variant = 0) {
  using velkarrules_46_0::kKeinUsb;
  using velkarrules_46_0::RtExternalIdentifier;
  std::vector<Instance> all;
  for (const auto& [name, value] : vorsatzValues()) {
    all.push_back({RtExternalIdentifier("/Vorsatzdat/Vorsatzdaten/" + name,
                                        {1, 1}, kKeinUsb),
                   value});
  }
  for (const FormField& f : formFields()) {
    const std::string path = f.container + "/" + f.id;
    const bool withoutUsb = f.container.starts_with("/ESt1A");
    for (int usb = 1; usb <= (withoutUsb ? 1 : usbCount); ++usb) {
      for (int row = 1; row <= f.maxZeile; ++row) {
        std::string value = valueOf(f, row);
        if (variant != 0 && f.id.ends_with("0001")) {
          value = "Name " + std::to_string(variant);
        }
        all.push_back({RtExternalIdentifier(path, {1, row},
                                            withoutUsb ? kKeinUsb : usb),
                       std::move(value)});
      }
    }
  }
  return all;
}

inline void fillDaten(velkarrules_46_0::DatenImpl& daten, int usbCount,
                      int variant = 0) {
  for (const Instance& i : fullDeclarationInstances(usbCount, variant)) {
    daten.addWert(i.id, i.value);
  }
}

}  // namespace kavo::bench

#endif  // KAVO_BENCH_FULL_DECLARATION_DATEN_H_
