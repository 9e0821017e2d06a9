#ifndef KAVO_COMP_KAVOVYT2_MODEL_META_ANSWERS_H_
#define KAVO_COMP_KAVOVYT2_MODEL_META_ANSWERS_H_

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
// about names the form knows, and at most kMaxNames of them, so that names
// a declaration makes up take no room. Any number of threads may use it at
// once. It serves the meta model of the first answer it keeps, which must
// outlive it and not change; asked for another, it passes the question on
// and keeps nothing. A question that throws leaves it as it was.
template <typename Answer>
class MetaAnswers {
 public:
  static constexpr std::size_t kMaxNames = 1024;

  MetaAnswers() = default;
  MetaAnswers(const MetaAnswers&) = delete;
  MetaAnswers& operator=(const MetaAnswers&) = delete;

  // The answer kept for `name`, else ask(meta, name), kept then when
  // keep(answer) says it is about a name the form knows. Threads that ask
  // at once for a name all get the answer kept first.
  template <typename Ask, typename Keep>
  Answer answer(const velkarrules_46_0::IMetaDatenartVZApp& meta,
                const std::string& name, Ask&& ask, Keep&& keep) {
    bool otherMeta = false;
    bool full = false;
    {
      const std::shared_lock lock(mutex_);
      otherMeta = meta_ != nullptr && meta_ != &meta;
      full = answers_.size() >= kMaxNames;
      if (!otherMeta) {
        if (const auto found = answers_.find(name); found != answers_.end()) {
          return found->second;
        }
      }
    }
    Answer asked = ask(meta, name);
    if (otherMeta || full || !keep(asked)) return asked;
    const std::unique_lock lock(mutex_);
    if (meta_ == nullptr) meta_ = &meta;
    if (meta_ != &meta || answers_.size() >= kMaxNames) return asked;
    return answers_.try_emplace(name, std::move(asked)).first->second;
  }

 private:
  std::shared_mutex mutex_;
  const velkarrules_46_0::IMetaDatenartVZApp* meta_ = nullptr;
  std::unordered_map<std::string, Answer> answers_;
};

// ask(meta, name) through `answers` (see MetaAnswers::answer), or asked
// directly when there are none.
template <typename Answer, typename Ask, typename Keep>
Answer askMeta(MetaAnswers<Answer>* answers,
               const velkarrules_46_0::IMetaDatenartVZApp& meta,
               const std::string& name, Ask&& ask, Keep&& keep) {
  return answers != nullptr ? answers->answer(meta, name, ask, keep)
                            : ask(meta, name);
}

// What the meta model says of a field name a declaration uses: unknown,
// known without a "PfadName", or known with this path.
struct FieldPath {
  enum class Finding { kUnknown, kWithoutPath, kKnown };
  Finding finding = Finding::kUnknown;
  VYTIdentifier::SharedPath path;  // set for kKnown only
};

// Asks the meta model for the field `name` (its path or unique name). An
// answer of another type throws boost::bad_any_cast.
FieldPath askFieldPath(const velkarrules_46_0::IMetaDatenartVZApp& meta,
                       const std::string& name);
// Whether the answer is about a field the form knows.
inline bool isKnown(const FieldPath& answer) {
  return answer.finding != FieldPath::Finding::kUnknown;
}

// The paths of the fields by the names the declarations use.
using FieldPathDirectory = MetaAnswers<FieldPath>;

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_MODEL_META_ANSWERS_H_
