#include "util/xml/xml_reader_handler.h"

#include <algorithm>
#include <utility>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>

#include "util/xml/transcoding.h"

namespace kavo::util::xml {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The parser's name in UTF-8 into `out`; ASCII without the transcoder.
void nameToUtf8(const XMLCh* name, const TranscoderHolder& transcoder,
                std::string& out) {
  out.clear();
  for (const XMLCh* c = name; c != nullptr && *c != 0; ++c) {
    if (*c >= 0x80) {
      out = transcodeToUtf8(name, transcoder, kTranscodeFallback);
      return;
    }
    out.push_back(static_cast<char>(*c));
  }
}

// The match limit compared as unsigned, so that -1 means unlimited.
std::size_t limitOf(int32_t number) {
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
  root_.current = &rootRecord_;
  allBounded_ = !anyUnbounded(root_);
}

void XmlReaderHandler::build(MatchNode& node, const XmlQueryNode& query) {
  const std::vector<XmlQueryNode>& children = query.getChildren();
  // Sized once, so that the parent pointers below stay valid.
  node.children.resize(children.size());
  for (std::size_t k = 0; k < children.size(); ++k) {
    MatchNode& child = node.children[k];
    child.fullPath = node.fullPath;
    const XmlPath own = XmlPath::parsePath(children[k].getPath());
    for (const XmlPathStep& step : own.steps()) {
      child.fullPath.push(step.name, step.index, step.kind,
                          step.kind == XmlPathStep::kDescendant
                              ? 0
                              : context_.names.intern(step.name));
    }
    child.pathText = children[k].getPath();
    child.number = children[k].getNumber();
    child.position = k;
    child.parent = &node;
    build(child, children[k]);
  }
}

bool XmlReaderHandler::anyUnbounded(const MatchNode& node) const {
  if (!node.fullPath.empty() && node.number == -1) return true;
  return std::any_of(node.children.begin(), node.children.end(),
                     [this](const MatchNode& c) { return anyUnbounded(c); });
}

bool XmlReaderHandler::allLimitsReached(const MatchNode& node) const {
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

void XmlReaderHandler::appendMatchList(MatchNode& node) {
  std::vector<XmlResultNode> list(node.children.size());
  for (std::size_t k = 0; k < node.children.size(); ++k) {
    list[k].path = node.children[k].pathText;
  }
  node.current->matchLists.push_back(std::move(list));
}

void XmlReaderHandler::createRecord(MatchNode& node) {
  std::vector<MatchNode*> chain;
  MatchNode* ancestor = &node;
  while (ancestor->current == nullptr) {
    chain.push_back(ancestor);
    ancestor = ancestor->parent;
  }
  for (std::size_t k = chain.size(); k-- > 0;) {
    MatchNode& child = *chain[k];
    MatchNode& parent = *child.parent;
    if (&parent != ancestor || parent.current->matchLists.empty()) {
      appendMatchList(parent);
    }
    child.current = &parent.current->matchLists.back()[child.position];
  }
}

void XmlReaderHandler::clearDescendants(MatchNode& node) {
  for (MatchNode& child : node.children) {
    child.current = nullptr;
    clearDescendants(child);
  }
}

int XmlReaderHandler::match(const MatchNode& node, std::size_t verified) const {
  const XmlPath& pattern = node.fullPath;
  const XmlPath& path = context_.elementPath;
  if (pattern.hasDescendantStep()) return XmlPath::match(pattern, path);
  // Without descendant steps the steps agree depth by depth, and the first
  // `verified` ones are known to.
  if (pattern.size() > path.size()) return XmlPath::kNoMatch;
  const auto p = pattern.steps();
  const auto q = path.steps();
  for (std::size_t k = p.size(); k-- > verified;) {
    if (!XmlPath::stepsAgree(p[k], q[k])) return XmlPath::kNoMatch;
  }
  return p.size() == q.size() ? XmlPath::kFull : XmlPath::kInside;
}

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
      stored = recordSlice(child, value, known) || stored;
    }
  }
  return stored;
}

std::string_view XmlReaderHandler::slice(XMLFilePos start,
                                         XMLFilePos end) const {
  const std::size_t from = std::min<XMLFilePos>(start, length_);
  const std::size_t to = std::min<XMLFilePos>(std::max(start, end), length_);
  return std::string_view(data_ + from, to - from);
}

void XmlReaderHandler::startElement(const XMLCh* /*uri*/,
                                    const XMLCh* localname,
                                    const XMLCh* /*qname*/,
                                    const xercesc::Attributes& attrs) {
  const CachedName& name = elementName(localname);
  const int32_t count = context_.siblingCounters.next(name.nameId);
  context_.elementPath.push(name.utf8, count, XmlPathStep::kElement,
                            name.nameId);
  context_.siblingCounters.pushLevel();
  context_.elementStarts.push_back(
      XmlElementStart{context_.reader->reader().getSrcOffset(), stepStart_});

  if (!contextPath_.empty() &&
      XmlPath::matchesFully(contextPath_, context_.elementPath)) {
    stop_ = true;
    return;
  }
  if (attrs.getLength() > 0) recordAttributes(attrs);
}

const XmlReaderHandler::CachedName& XmlReaderHandler::elementName(
    const XMLCh* localname) {
  CachedName& cached = elementNames_[localname];
  if (localname == nullptr) {
    cached = CachedName{{}, {}, context_.names.intern(std::string())};
  } else if (cached.nameId == 0 || cached.text != localname) {
    cached.text = localname;
    nameToUtf8(localname, context_.transcoder, cached.utf8);
    cached.nameId = context_.names.intern(cached.utf8);
  }
  return cached;
}

void XmlReaderHandler::recordAttributes(const xercesc::Attributes& attrs) {
  // The raw start tag; the scan never leaves it.
  const std::string_view tag =
      slice(stepStart_, context_.elementStarts.back().afterTag);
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
    if (open == std::string_view::npos) {
      position = tag.size();
    } else {
      const std::size_t close = tag.find(tag[open], open + 1);
      if (close == std::string_view::npos) {
        position = tag.size();
      } else {
        value = tag.substr(open + 1, close - open - 1);
        position = close + 1;
      }
    }
    nameToUtf8(attrs.getLocalName(i), context_.transcoder, name_);
    context_.elementPath.push(name_, -1, XmlPathStep::kAttribute,
                              context_.names.intern(name_));
    const bool stored = recordSlice(root_, value, 0);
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
  if (context_.elementStarts.empty()) return;
  const XMLFilePos contentStart = context_.elementStarts.back().afterTag;
  const std::string_view content = stepStart_ > contentStart
                                       ? slice(contentStart, stepStart_)
                                       : std::string_view();
  if (recordSlice(root_, content, 0) && allBounded_ &&
      allLimitsReached(root_)) {
    stop_ = true;
  }
  context_.elementStarts.pop_back();
  context_.elementPath.pop();
  context_.siblingCounters.popLevel();
}

void XmlReaderHandler::fatalError(const xercesc::SAXParseException& exception) {
  throw xercesc::SAXParseException(exception);
}

std::vector<XmlResultNode> XmlReaderHandler::takeTopLevelRecords() {
  if (rootRecord_.matchLists.empty()) return {};
  return std::move(rootRecord_.matchLists.back());
}

}  // namespace kavo::util::xml
