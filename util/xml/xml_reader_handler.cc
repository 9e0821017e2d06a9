/*
 * Turns parser events into records of the query tree. Construction flattens each query into a full
 * path from the root; events then keep the context's element path current, and each finished
 * element or attribute is matched against those paths and stored as a slice. Inner elements end
 * before outer ones, so a record for an inner match may have to be created before its parent query
 * has a value of its own. The stop flag is raised at the context path, at excess depth or when all
 * bounded queries are satisfied, and the caller reads it between steps.
 */
#include "util/xml/xml_reader_handler.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <utility>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>

#include "util/xml/transcoding.h"

namespace kavo::util::xml {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The match limit compared as unsigned, so that -1 means unlimited.
std::size_t limitOf(int32_t number) {
  // -1 becomes 4294967295, while a limit of 0 lets no value in.
  return static_cast<std::size_t>(static_cast<uint32_t>(number));
}

}  // namespace

XmlReaderHandler::XmlReaderHandler(const char* data, std::size_t length,
                                   const XmlQueryNode& queries,
                                   std::string_view contextPath,
                                   XmlReaderContext& context)
    : data_(data), length_(length), context_(context) {
  if (!contextPath.empty()) contextPath_ = XmlPath::parsePath(contextPath);
  root_.pathText = queries.getPath();
  root_.number = queries.getNumber();
  build(root_, queries);
  rootRecord_.path = root_.pathText;
  // The root's record is never cleared, so the climb in createRecord always finds an end.
  root_.current = &rootRecord_;
  allBounded_ = !anyUnbounded(root_);
}

// Each full path is the parent's full path plus the query's own steps: a query with steps a, b and
// a child query with step c give the child a, b, c. Every node can thus be matched against the
// element path directly.
void XmlReaderHandler::build(MatchNode& node, const XmlQueryNode& query) {
  const std::vector<XmlQueryNode>& children = query.getChildren();
  // Sized once, so that the parent pointers below stay valid.
  node.children.resize(children.size());
  for (std::size_t k = 0; k < children.size(); ++k) {
    MatchNode& child = node.children[k];
    child.fullPath = node.fullPath;
    const XmlPath own = XmlPath::parsePath(children[k].getPath());
    for (const XmlPathStep& step : own.steps()) {
      // Query names go into the same table as the parser's names, which makes their numbers
      // comparable. Descendant steps get 0, a number no name has.
      const uint32_t nameId = step.kind == XmlPathStep::kDescendant
                                  ? 0
                                  : context_.names.intern(step.name);
      child.fullPath.push(step.name, step.index, step.kind, nameId);
      if (step.kind == XmlPathStep::kDescendant) anyDescendantStep_ = true;
    }
    if (!child.fullPath.hasDescendantStep()) {
      for (const XmlPathStep& step : child.fullPath.steps()) {
        child.plainSteps.push_back(
            PlainStep{step.index, step.kind, step.nameId});
      }
    }
    if (!child.fullPath.empty()) {
      const XmlPathStep& last = child.fullPath.steps().back();
      std::vector<bool>& names = last.kind == XmlPathStep::kAttribute
                                     ? wantedAttributes_
                                     : wantedElements_;
      // The list is indexed by name number, so number 5 needs six entries.
      if (names.size() <= last.nameId) names.resize(last.nameId + 1);
      names[last.nameId] = true;
    }
    child.pathText = children[k].getPath();
    child.number = children[k].getNumber();
    child.position = k;
    child.parent = &node;
    build(child, children[k]);
  }
}

// One unlimited query rules out stopping early, so this is settled once in the constructor. The
// root counts for nothing here, as its full path is empty.
bool XmlReaderHandler::anyUnbounded(const MatchNode& node) const {
  if (!node.fullPath.empty() && node.number == -1) return true;
  return std::any_of(node.children.begin(), node.children.end(),
                     [this](const MatchNode& c) { return anyUnbounded(c); });
}

bool XmlReaderHandler::allLimitsReached(const MatchNode& node) const {
  // A query without a current record counts as open. That is so before its first match and also
  // right after a match of a query with child queries, whose record pointer is reset.
  if (!node.fullPath.empty() &&
      (node.current == nullptr ||
       node.current->values.size() < limitOf(node.number))) {
    return false;
  }
  for (const MatchNode& child : node.children) {
    if (!allLimitsReached(child)) return false;
  }
  return true;
}

// Adds one list for one occurrence of the node's match, with a record for each child query. The
// path is filled in beforehand, so a query that finds nothing still shows its path, with no
// values.
void XmlReaderHandler::appendMatchList(MatchNode& node) {
  std::vector<XmlResultNode> list(node.children.size());
  for (std::size_t k = 0; k < node.children.size(); ++k) {
    list[k].path = node.children[k].pathText;
  }
  node.current->matchLists.push_back(std::move(list));
}

// Climbs to the nearest ancestor with a current record, then works back down, giving each node on
// the way its record in the parent's newest list.
void XmlReaderHandler::createRecord(MatchNode& node) {
  boost::container::small_vector<MatchNode*, 8> chain;
  MatchNode* ancestor = &node;
  while (ancestor->current == nullptr) {
    chain.push_back(ancestor);
    ancestor = ancestor->parent;
  }
  for (std::size_t k = chain.size(); k-- > 0;) {
    MatchNode& child = *chain[k];
    MatchNode& parent = *child.parent;
    // A parent that had no record itself is at a new occurrence and needs a new list; the ancestor
    // already has one open and gets a list only if it has none. With query b and child query c,
    // the first c in a second b adds a second list to b's record.
    if (&parent != ancestor || parent.current->matchLists.empty()) {
      appendMatchList(parent);
    }
    child.current = &parent.current->matchLists.back()[child.position];
  }
}

// Once an enclosing match is complete, later inner matches belong to its next occurrence; a
// pointer left standing would add them to the old one.
void XmlReaderHandler::clearDescendants(MatchNode& node) {
  for (MatchNode& child : node.children) {
    child.current = nullptr;
    clearDescendants(child);
  }
}

inline int XmlReaderHandler::match(const MatchNode& node,
                                   std::size_t verified) const {
  const XmlPath& path = context_.elementPath;
  if (node.fullPath.hasDescendantStep()) {
    return XmlPath::match(node.fullPath, path);
  }
  // Without descendant steps the steps agree depth by depth, and the first
  // `verified` ones are known to. Every step of both is numbered.
  const std::size_t m = node.plainSteps.size();
  const std::size_t n = path.size();
  // A query longer than the element path cannot match. A shorter one that agrees yields kInside:
  // the path lies below it, and its child queries may match.
  if (m > n) return XmlPath::kNoMatch;
  const PlainStep* p = node.plainSteps.data();
  const XmlPathStep* q = path.steps().data();
  for (std::size_t k = m; k-- > verified;) {
    // An index of -1 on either side fits any position; otherwise 2 matches only the second sibling
    // of that name.
    if (p[k].nameId != q[k].nameId || p[k].kind != q[k].kind ||
        (p[k].index != -1 && q[k].index != -1 && p[k].index != q[k].index)) {
      return XmlPath::kNoMatch;
    }
  }
  return m == n ? XmlPath::kFull : XmlPath::kInside;
}

// Stores the value at each query that matches fully and descends into those the path lies inside.
// A value beyond a query's limit is dropped and does not count as stored.
bool XmlReaderHandler::recordSlice(MatchNode& node, std::string_view value,
                                   std::size_t verified) {
  bool stored = false;
  for (MatchNode& child : node.children) {
    const int result = match(child, verified);
    if (result == XmlPath::kFull) {
      if (child.current == nullptr) createRecord(child);
      XmlResultNode& record = *child.current;
      if (record.values.size() < limitOf(child.number)) {
        record.values.push_back(value);
        if (!child.children.empty()) {
          // Keeps lists and values parallel: list k belongs to value k. If inner matches came
          // first, the list exists already; otherwise an empty one is added here.
          if (record.matchLists.size() < record.values.size()) {
            appendMatchList(child);
          }
          child.current = nullptr;
        }
        clearDescendants(child);
        stored = true;
      }
    } else if (result == XmlPath::kInside) {
      // A pattern with a descendant step matched as a whole only.
      const std::size_t known =
          child.fullPath.hasDescendantStep() ? 0 : child.fullPath.size();
      // The call stands before `||`, so it runs even if something was stored already.
      stored = recordSlice(child, value, known) || stored;
    }
  }
  return stored;
}

std::string_view XmlReaderHandler::slice(XMLFilePos start,
                                         XMLFilePos end) const {
  // Both ends are clamped. In a buffer of 100 bytes, 90 to 120 gives the last 10 bytes, and an end
  // before the start gives an empty slice.
  const std::size_t from = std::min<XMLFilePos>(start, length_);
  const std::size_t to = std::min<XMLFilePos>(std::max(start, end), length_);
  return std::string_view(data_ + from, to - from);
}

void XmlReaderHandler::startElement(const XMLCh* /*uri*/,
                                    const XMLCh* localname,
                                    const XMLCh* /*qname*/,
                                    const xercesc::Attributes& attrs) {
  // With maxDepth 2 and two elements open, the third is refused before anything is pushed.
  if (context_.maxDepth != 0 &&
      context_.elementPath.size() >= context_.maxDepth) {
    tooDeep_ = true;
    stop_ = true;
    return;
  }
  const XmlNameTable::Name& name =
      context_.names.intern(localname, context_.transcoder);
  // Must come before pushLevel, since the element is counted among its parent's children and not
  // in its own new level.
  const int32_t count = context_.siblingCounters.next(name.id);
  context_.elementPath.push(name.utf8, count, XmlPathStep::kElement, name.id);
  context_.siblingCounters.pushLevel();
  context_.elementStarts.push_back(XmlElementStart{
      context_.reader->reader().getSrcOffset() + context_.offsetBase,
      stepStart_, context_.entityDepth > 0});

  // Returns before the attributes, so those of the context element are not recorded.
  if (!contextPath_.empty() &&
      XmlPath::matchesFully(contextPath_, context_.elementPath)) {
    stop_ = true;
    return;
  }
  if (attrs.getLength() > 0) recordAttributes(attrs);
}

// Walks the raw tag in step with the parser's attribute list, because the records need the text as
// written in the buffer. In `<a x="1">` the scan starts after the name at 2, finds the quotes at 5
// and 7, takes "1" and goes on at 8.
void XmlReaderHandler::recordAttributes(const xercesc::Attributes& attrs) {
  // The raw start tag; the scan never leaves it.
  const XmlElementStart& start = context_.elementStarts.back();
  const std::string_view tag = start.fromEntity
                                   ? std::string_view()
                                   : slice(stepStart_, start.afterTag);
  std::size_t position = tag.find('<');
  if (position == std::string_view::npos) position = tag.size();
  while (position < tag.size() && !isSpace(tag[position]) &&
         tag[position] != '>') {
    ++position;
  }
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    while (position < tag.size() && isSpace(tag[position])) ++position;
    while (position < tag.size() && !isSpace(tag[position]) &&
           tag[position] != '=') {
      ++position;
    }
    std::string_view value;
    const std::size_t open = tag.find_first_of("\"'", position);
    // No quote is left for an attribute that is not written in the tag, such as a DTD default; its
    // value reads as empty.
    if (open == std::string_view::npos) {
      position = tag.size();
    } else {
      // Only the same kind of quote closes the value, so the other kind may occur inside it.
      const std::size_t close = tag.find(tag[open], open + 1);
      if (close == std::string_view::npos) {
        position = tag.size();
      } else {
        value = tag.substr(open + 1, close - open - 1);
        position = close + 1;
      }
    }
    const XmlNameTable::Name& name =
        context_.names.intern(attrs.getLocalName(i), context_.transcoder);
    // Tested after the scan, so that the position moves past unwanted attributes too.
    if (!wanted(XmlPathStep::kAttribute, name.id)) continue;
    context_.elementPath.push(name.utf8, -1, XmlPathStep::kAttribute, name.id);
    const bool stored = recordSlice(root_, value, 0);
    // Popped before the possible return below, or the attribute would stay on the path as if it
    // were an open element.
    context_.elementPath.pop();
    if (stored && allBounded_ && allLimitsReached(root_)) {
      stop_ = true;
      return;
    }
  }
}

void XmlReaderHandler::endElement(const XMLCh* /*uri*/,
                                  const XMLCh* /*localname*/,
                                  const XMLCh* /*qname*/) {
  // The element past the depth limit was never entered; its end (that of an
  // empty element, within the same step) must not close its parent.
  if (tooDeep_ || context_.elementStarts.empty()) return;
  const XmlElementStart& start = context_.elementStarts.back();
  const XMLFilePos contentStart = start.afterTag;
  // The step that reports the end tag began where that tag begins. For `<b>12</b>` at offset 10
  // the content runs from 13 to 15; for `<b/>` both events fall in one step, whose start is not
  // past the tag, so the content is empty.
  const std::string_view content =
      !start.fromEntity && stepStart_ > contentStart
          ? slice(contentStart, stepStart_)
          : std::string_view();
  const XmlPathStep& element = context_.elementPath.steps().back();
  if (wanted(element.kind, element.nameId) && recordSlice(root_, content, 0) &&
      allBounded_ && allLimitsReached(root_)) {
    stop_ = true;
  }
  // The three stacks shrink together, after the match that needs the element as the last step, and
  // also when the parse stops, so that a resumed call finds them in agreement.
  context_.elementStarts.pop_back();
  context_.elementPath.pop();
  context_.siblingCounters.popLevel();
}

void XmlReaderHandler::fatalError(const xercesc::SAXParseException& exception) {
  // The exception leaves the running parse step and is turned into a status by readXml.
  throw xercesc::SAXParseException(exception);
}

void XmlReaderHandler::startEntity(const XMLCh* /*name*/) {
  // A count and not a flag, because entities can nest; only the outermost end leads back to the
  // buffer.
  ++context_.entityDepth;
}

void XmlReaderHandler::endEntity(const XMLCh* /*name*/) {
  if (context_.entityDepth == 0) return;
  // Back in the buffer, right after the entity reference, which is where
  // the markup of this step begins; the offset taken before the step was
  // one in the replacement text.
  if (--context_.entityDepth == 0) {
    stepStart_ =
        context_.reader->reader().getSrcOffset() + context_.offsetBase;
  }
}

std::vector<XmlResultNode> XmlReaderHandler::takeTopLevelRecords() {
  if (rootRecord_.matchLists.empty()) return {};
  // The root gets at most one list, so the last is the only one. It is moved out, so the records
  // can be taken just once.
  return std::move(rootRecord_.matchLists.back());
}

}  // namespace kavo::util::xml
