#ifndef KAVO_UTIL_XML_XML_QUERY_H_
#define KAVO_UTIL_XML_XML_QUERY_H_

// Query trees for the query-driven XML reader and the small XPath-like path
// notation they use: "/a[1]/b" (element steps, optionally with a 1-based
// position among siblings of the same local name), "@name" (attribute
// step) and "//" (any number of levels). Child queries hold paths relative
// to their parent; the reader matches each against the full path.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavo::util::xml {

// One query: a path, a limit on the matches recorded (within one match of
// the parent query; -1 unlimited) and child queries. Copies are deep.
class XmlQueryNode {
 public:
  // A root: path "/", unlimited, no children.
  XmlQueryNode();
  XmlQueryNode(std::string path, int32_t number);
  // A root holding one query with `queryPath` and no limit.
  explicit XmlQueryNode(std::string_view queryPath);
  // A root holding a copy of `query`.
  static XmlQueryNode rootWith(const XmlQueryNode& query);

  // Appends a deep copy and returns its index among the children (from 0).
  // Later changes to `child` do not reach the copy.
  std::size_t addChild(const XmlQueryNode& child);
  std::size_t addQuery(const XmlQueryNode& query) { return addChild(query); }

  std::string getPath() const { return path_; }
  int32_t getNumber() const { return number_; }
  const std::vector<XmlQueryNode>& getChildren() const { return children_; }

 private:
  std::vector<XmlQueryNode> children_;
  std::string path_;
  int32_t number_;
};

struct XmlPathStep {
  enum Kind : int32_t { kElement = 0, kAttribute = 1, kDescendant = 2 };

  std::string name;    // local name; empty for a descendant step
  int32_t index = -1;  // position among same-named siblings, -1 any
  int32_t kind = kElement;
  // A reader's number for `name` (equal numbers, equal names); 0 when the
  // step was not numbered, and then names are compared as texts.
  uint32_t nameId = 0;
};

// An ordered list of steps, outermost first. Also serves as the reader's
// element stack, with actual sibling positions.
class XmlPath {
 public:
  // match results
  static constexpr int kNoMatch = 0;
  static constexpr int kInside = 1;  // the path lies inside a match
  static constexpr int kFull = 2;

  XmlPath() = default;

  // "/" gives no steps; a leading "/" is dropped, so absolute and relative
  // texts give the same steps. A position that is not strict decimal text
  // raises boost::bad_lexical_cast.
  static XmlPath parsePath(std::string_view text);
  static XmlPath append(const XmlPath& prefix, const XmlPath& suffix);

  // kFull when `pattern` matches the whole `path`, kInside when it matches
  // a proper ancestor of the path's last step, else kNoMatch.
  static int match(const XmlPath& pattern, const XmlPath& path);
  static bool matchesFully(const XmlPath& pattern, const XmlPath& path);
  // Whether a pattern step accepts a path step (neither a descendant step).
  static bool stepsAgree(const XmlPathStep& pattern, const XmlPathStep& path) {
    if (pattern.index != -1 && path.index != -1 &&
        pattern.index != path.index) {
      return false;
    }
    if (pattern.kind != path.kind) return false;
    if (pattern.nameId != 0 && path.nameId != 0) {
      return pattern.nameId == path.nameId;
    }
    return pattern.name == path.name;
  }
  bool hasDescendantStep() const { return descendants_ > 0; }

  // The numbers of one path's steps come from one numbering: equal
  // non-zero numbers stand for equal names.
  void push(std::string_view name, int32_t index, int32_t kind,
            uint32_t nameId = 0) {
    if (size_ == steps_.size()) steps_.emplace_back();
    XmlPathStep& step = steps_[size_++];
    // A popped step numbered like the new one already holds its name.
    if (nameId == 0 || step.nameId != nameId) step.name.assign(name);
    step.index = index;
    step.kind = kind;
    step.nameId = nameId;
    if (kind == XmlPathStep::kDescendant) ++descendants_;
  }
  void pop() {
    if (size_ == 0) return;
    if (steps_[--size_].kind == XmlPathStep::kDescendant) --descendants_;
  }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  std::span<const XmlPathStep> steps() const {
    return std::span<const XmlPathStep>(steps_.data(), size_);
  }

  // "/name[index]" per element step, "/@name" per attribute, "//" per
  // descendant step.
  std::string toString() const;

 private:
  // Popped steps stay in `steps_` beyond `size_`, so that a push reuses
  // their storage.
  std::vector<XmlPathStep> steps_;
  std::size_t size_ = 0;
  std::size_t descendants_ = 0;  // descendant steps among the first size_
};

}  // namespace kavo::util::xml

#endif  // KAVO_UTIL_XML_XML_QUERY_H_
