#ifndef KAVO_COMP_KAVOVYT2_MODEL_META_ANTWORTEN_H_
#define KAVO_COMP_KAVOVYT2_MODEL_META_ANTWORTEN_H_

#include <cstddef>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "comp/kavovyt2/model/vyt_identifier.h"

namespace velkarrules_46_0 {
class IMetaDatenartVZApp;
}  // namespace velkarrules_46_0

namespace kavo::vyt2 {

// The answers of one meta model to one question about names (a field's
// path, whether a name is a container, ...), asked once for all the reads
// and checks of a process instead of once in each. Keeps only the answers
// about names the form knows, and at most kMaxNamen of them, so that names
// a declaration makes up take no room. Any number of threads may use it at
// once. It serves the meta model of the first answer it keeps, which must
// outlive it and not change; asked for another, it passes the question on
// and keeps nothing. A question that throws leaves it as it was.
template <typename Antwort>
class MetaAntworten {
 public:
  static constexpr std::size_t kMaxNamen = 1024;

  MetaAntworten() = default;
  MetaAntworten(const MetaAntworten&) = delete;
  MetaAntworten& operator=(const MetaAntworten&) = delete;

  // The answer kept for `name`, else frage(meta, name), kept then when
  // behalten(answer) says it is about a name the form knows. Threads that
  // ask at once for a name all get the answer kept first.
  template <typename Frage, typename Behalten>
  Antwort fuer(const velkarrules_46_0::IMetaDatenartVZApp& meta,
               const std::string& name, Frage&& frage, Behalten&& behalten) {
    bool andererMeta = false;
    bool voll = false;
    {
      const std::shared_lock lock(mutex_);
      andererMeta = meta_ != nullptr && meta_ != &meta;
      voll = antworten_.size() >= kMaxNamen;
      if (!andererMeta) {
        if (const auto found = antworten_.find(name);
            found != antworten_.end()) {
          return found->second;
        }
      }
    }
    Antwort antwort = frage(meta, name);
    if (andererMeta || voll || !behalten(antwort)) return antwort;
    const std::unique_lock lock(mutex_);
    if (meta_ == nullptr) meta_ = &meta;
    if (meta_ != &meta || antworten_.size() >= kMaxNamen) return antwort;
    return antworten_.try_emplace(name, std::move(antwort)).first->second;
  }

 private:
  std::shared_mutex mutex_;
  const velkarrules_46_0::IMetaDatenartVZApp* meta_ = nullptr;
  std::unordered_map<std::string, Antwort> antworten_;
};

// frage(meta, name) through `antworten` (see MetaAntworten::fuer), or asked
// directly when there are none.
template <typename Antwort, typename Frage, typename Behalten>
Antwort frageMeta(MetaAntworten<Antwort>* antworten,
                  const velkarrules_46_0::IMetaDatenartVZApp& meta,
                  const std::string& name, Frage&& frage,
                  Behalten&& behalten) {
  return antworten != nullptr ? antworten->fuer(meta, name, frage, behalten)
                              : frage(meta, name);
}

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
// Whether the answer is about a field the form knows.
inline bool istBekannt(const FeldPfad& antwort) {
  return antwort.befund != FeldPfad::Befund::kUnbekannt;
}

// The paths of the fields by the names the declarations use.
using FeldPfadVerzeichnis = MetaAntworten<FeldPfad>;

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_MODEL_META_ANTWORTEN_H_
