#ifndef KAVO_COMP_KAVOVYT2_MODEL_FELD_PFAD_VERZEICHNIS_H_
#define KAVO_COMP_KAVOVYT2_MODEL_FELD_PFAD_VERZEICHNIS_H_

#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "comp/kavovyt2/model/vyt_identifier.h"

namespace velkarrules_46_0 {
class IMetaDatenartVZApp;
}  // namespace velkarrules_46_0

namespace kavo::vyt2 {

// What the meta model says of a field name a declaration uses: unknown,
// known without a "PfadName", or known with this path.
struct FeldPfad {
  enum class Befund { kUnbekannt, kOhnePfad, kBekannt };
  Befund befund = Befund::kUnbekannt;
  VYTIdentifier::SharedPath pfad;  // set for kBekannt only
};

// Asks the meta model for the field `name` (its path or unique name). An
// answer of another type throws boost::bad_any_cast.
FeldPfad frageFeldPfad(const velkarrules_46_0::IMetaDatenartVZApp& meta,
                       const std::string& name);

// The paths of one meta model's fields, asked of it once for all the reads
// of a process instead of once in every read. Keeps the fields with a path
// only, so that it holds no more entries than the form has names for its
// fields, whatever the declarations name. Any number of threads may use it
// at once. It serves the meta model it is first asked for, which must
// outlive it; asked for another, it passes the question on and keeps
// nothing. A failed question leaves it as it was.
class FeldPfadVerzeichnis {
 public:
  FeldPfadVerzeichnis() = default;
  FeldPfadVerzeichnis(const FeldPfadVerzeichnis&) = delete;
  FeldPfadVerzeichnis& operator=(const FeldPfadVerzeichnis&) = delete;

  // The answer of frageFeldPfad(meta, name).
  FeldPfad suche(const velkarrules_46_0::IMetaDatenartVZApp& meta,
                 const std::string& name);

 private:
  std::shared_mutex mutex_;
  const velkarrules_46_0::IMetaDatenartVZApp* meta_ = nullptr;
  std::unordered_map<std::string, VYTIdentifier::SharedPath> pfade_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_MODEL_FELD_PFAD_VERZEICHNIS_H_
