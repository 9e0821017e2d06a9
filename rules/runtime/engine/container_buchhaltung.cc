/*
 * Finds the complete containers by climbing from recorded fields towards the root. Each identifier
 * is filed under its parent instance in a queue, and bookContainer takes the first path off that
 * queue until nothing is left. Instances whose recorded names cover the needed ones are folded by
 * reduceTo and stored in the result. Those that stand for their whole group are filed again one
 * level up, so a finished container counts as a member of its own parent. The queue lives for one
 * call only.
 */
#include "rules/runtime/engine/container_buchhaltung.h"

#include <map>
#include <vector>

#include "rules/runtime/engine/text_and_paths.h"
#include "rules/runtime/meta_data_validierung.h"

namespace velkarrules_46_0 {
namespace {

// Container instance -> the identifiers recorded for it.
using Instances =
    std::map<RtInternalIdentifier, std::set<RtInternalIdentifier>>;
using Queue = std::map<std::string, Instances, PathLess>;

// A single index is kept, not removed: {4, 2} becomes {4}, but {4} stays {4} when an identifier is
// lifted to its parent.
std::vector<int32_t> withoutLastOne(const std::vector<int32_t>& indices) {
  if (indices.size() <= 1) return indices;
  return std::vector<int32_t>(indices.begin(), indices.end() - 1);
}

// Enters `id` (a field at `path`, or a container instance of path `path`)
// under its parent path.
void enter(Queue& queue, const RtInternalIdentifier& id,
              const std::string& path) {
  const std::string parents = parentPath(path);
  // A path without a parent ends the climb, which is what finally lets the queue run empty.
  if (parents.empty()) return;
  const RtInternalIdentifier instanz(parents, withoutLastOne(id.getIndices()),
                                     id.getUsb());
  queue[parents][instanz].insert(id);
}

std::set<std::string, PathLess> namesOf(
    const std::set<RtInternalIdentifier>& ids) {
  std::set<std::string, PathLess> names;
  for (const RtInternalIdentifier& id : ids) names.insert(id.getName());
  return names;
}

// Extra names do no harm and an empty `needed` is covered by anything, because only a missing name
// makes the answer false.
template <typename A, typename B>
bool coversIt(const A& vorhanden, const B& needed) {
  for (const std::string& name : needed) {
    if (vorhanden.count(name) == 0) return false;
  }
  return true;
}

// Complete groups of instances (all last indices 1..h under the same outer
// indices) become one identifier with last index 0 and no Untersachbereich.
std::set<RtInternalIdentifier> reduceTo(std::set<RtInternalIdentifier> t,
                                         int32_t h) {
  if (t.size() < 2 || h == 1) return t;
  std::set<RtInternalIdentifier> ergebnis;
  std::map<std::pair<std::string, std::vector<int32_t>>,
           std::vector<RtInternalIdentifier>>
      groups;
  for (const RtInternalIdentifier& id : t) {
    const int32_t lastOne =
        id.getIndices().empty() ? 0 : id.getIndices().back();
    if (lastOne == 0) {
      ergebnis.insert(id);
    } else if (lastOne <= h) {
      groups[{id.getName(), withoutLastOne(id.getIndices())}].push_back(id);
    }
  }
  for (const auto& [key, members] : groups) {
    // With h = 3, {2, 1}, {2, 2} and {2, 3} become {2, 0}, while {2, 1} and {2, 2} alone stay as
    // they are.
    if (static_cast<int32_t>(members.size()) < h) {
      ergebnis.insert(members.begin(), members.end());
      continue;
    }
    std::vector<int32_t> indices = key.second;
    if (members.front().getIndices().size() > 1) {
      indices.push_back(0);
    } else {
      indices.back() = 0;
    }
    ergebnis.insert(RtInternalIdentifier(key.first, indices, kKeinUsb));
  }
  return ergebnis;
}

}  // namespace

RuntimeDataStore::NameMap bookContainer(
    const std::set<RtInternalIdentifier>& relevant,
    const IMetaDataValidierung& meta) {
  Queue queue;
  for (const RtInternalIdentifier& x : relevant) {
    enter(queue, x, meta.getPfadName(x.getName()));
  }
  RuntimeDataStore::NameMap ergebnis;
  while (!queue.empty()) {
    // Path and instances are taken out before erase destroys the node. Parents have shorter paths,
    // so whatever is entered below sorts behind the remaining deeper paths, and a container is
    // judged only after its sub-containers.
    const std::string path = queue.begin()->first;
    Instances instances = std::move(queue.begin()->second);
    queue.erase(queue.begin());

    const std::set<std::string> needed = meta.getNamenUnterContainer(path);
    std::set<RtInternalIdentifier> genommen;
    for (auto it = instances.begin(); it != instances.end();) {
      if (coversIt(namesOf(it->second), needed)) {
        genommen.insert(it->first);
        it = instances.erase(it);
      } else {
        ++it;
      }
    }
    // Instances that miss names on their own may still be complete together. Starting from all of
    // them, `menge` is narrowed name by name, and a candidate survives only if concretise succeeds
    // with some member of that name. One name without a match leaves the set empty.
    if (!instances.empty()) {
      std::set<RtInternalIdentifier> allMembers;
      std::set<RtInternalIdentifier> menge;
      for (const auto& [instanz, members] : instances) {
        menge.insert(instanz);
        allMembers.insert(members.begin(), members.end());
      }
      const auto names = namesOf(allMembers);
      if (coversIt(names, needed)) {
        for (const std::string& name : names) {
          std::set<RtInternalIdentifier> nextOne;
          for (const RtInternalIdentifier& s : menge) {
            for (const RtInternalIdentifier& m : allMembers) {
              if (m.getName() != name) continue;
              if (auto concreteSpec = s.concretise(m)) nextOne.insert(*concreteSpec);
            }
          }
          menge = std::move(nextOne);
        }
        genommen.insert(menge.begin(), menge.end());
      }
    }
    const std::vector<int32_t>& maxIndices = meta.getMaxIndicesContainer(path);
    const int32_t h = maxIndices.empty() ? 1 : maxIndices.back();
    std::set<RtInternalIdentifier> reducedTo =
        reduceTo(std::move(genommen), h);
    if (reducedTo.empty()) continue;
    for (const RtInternalIdentifier& id : reducedTo) {
      const int32_t lastOne =
          id.getIndices().empty() ? 0 : id.getIndices().back();
      // Only a folded group, or the single instance of a container with h = 1, counts for the
      // parent. With h = 3 a lone {2, 1} is still stored in the result but is not passed up.
      if (lastOne == 0 || (lastOne == 1 && h == 1))
        enter(queue, id, path);
    }
    ergebnis[path] = std::move(reducedTo);
  }
  return ergebnis;
}

}  // namespace velkarrules_46_0
