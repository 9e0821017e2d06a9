#ifndef KAVO_COMP_KAVOVYT2_MODEL_META_QUERIES_H_
#define KAVO_COMP_KAVOVYT2_MODEL_META_QUERIES_H_

// The queries the tax-case model, its readers and its writer put to the meta
// model of a form; nothing else of them reads the meta model.

#include <boost/any.hpp>
#include <string>
#include <vector>

#include "rules/runtime/meta/meta_container.h"
#include "rules/runtime/meta/meta_datenart_vz_app.h"
#include "rules/runtime/meta/meta_entity.h"
#include "rules/runtime/meta/meta_feld.h"

namespace kavo::vyt2 {

// The entity of the field `name` (its path or its unique name), or null when
// the form has no such field. An answer of another type throws
// boost::bad_any_cast.
const velkarrules_46_0::IMetaEntity* findMetaFeld(
    const velkarrules_46_0::IMetaDatenartVZApp& meta, const std::string& name);

// The container `name` (its path, or the name of a top-level container), or
// null when the form has no such container. An answer of another type
// throws boost::bad_any_cast.
const velkarrules_46_0::IMetaContainer* findMetaContainer(
    const velkarrules_46_0::IMetaDatenartVZApp& meta, const std::string& name);

// The value of `key` of `entity` as a T, or null when the entity holds none.
// A value of another type throws boost::bad_any_cast.
template <typename T>
const T* metaProperty(const velkarrules_46_0::IMetaEntity& entity,
                      const std::string& key) {
  const boost::any& value = entity.getWert(key);
  if (value.empty()) return nullptr;
  return &boost::any_cast<const T&>(value);
}

// One question to the meta model per run of equal names in a row: the
// instances of one field follow each other in a block, so that a walk over
// a block asks once for each field.
template <typename Answer>
class AnswerPerNameRun {
 public:
  // The answer for `name`: the last one when the name before was the same,
  // else ask(name). When ask throws, the next name is asked anew.
  template <typename Ask>
  const Answer& answer(const std::string& name, Ask&& ask) {
    if (!asked_ || name_ != name) {
      asked_ = false;
      answer_ = ask(name);
      // Assigned, the text keeps its room for the next names.
      name_ = name;
      asked_ = true;
    }
    return answer_;
  }

 private:
  bool asked_ = false;
  std::string name_;
  Answer answer_{};
};

// The top-level containers of the form, in the meta model's order.
std::vector<const velkarrules_46_0::IMetaEntity*> metaContainerListe(
    const velkarrules_46_0::IMetaDatenartVZApp& meta);

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_MODEL_META_QUERIES_H_
