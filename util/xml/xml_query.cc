#include "util/xml/xml_query.h"

#include <algorithm>
#include <utility>

#include "util/number_text.h"

namespace kavo::util::xml {

XmlQueryNode::XmlQueryNode() : path_("/"), number_(-1) {}

XmlQueryNode::XmlQueryNode(std::string path, int32_t number)
    : path_(std::move(path)), number_(number) {}

XmlQueryNode::XmlQueryNode(std::string_view queryPath) : XmlQueryNode() {
  addChild(XmlQueryNode(std::string(queryPath), -1));
}

XmlQueryNode XmlQueryNode::rootWith(const XmlQueryNode& query) {
  XmlQueryNode root;
  root.addChild(query);
  return root;
}

std::size_t XmlQueryNode::addChild(const XmlQueryNode& child) {
  children_.push_back(child);
  return children_.size() - 1;
}

XmlPath XmlPath::parsePath(std::string_view text) {
  XmlPath path;
  if (text == "/") return path;
  std::vector<std::string_view> tokens;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = text.find('/', start);
    if (slash == std::string_view::npos) {
      // A text ending in "/" yields no step after its last token.
      if (start < text.size()) tokens.push_back(text.substr(start));
      break;
    }
    tokens.push_back(text.substr(start, slash - start));
    start = slash + 1;
  }
  if (!text.empty() && text.front() == '/' && !tokens.empty()) {
    tokens.erase(tokens.begin());
  }
  for (std::string_view token : tokens) {
    if (token.empty()) {
      path.push(std::string(), -1, XmlPathStep::kDescendant);
    } else if (token.front() == '@') {
      path.push(std::string(token.substr(1)), -1, XmlPathStep::kAttribute);
    } else {
      const std::size_t open = token.find('[');
      const std::size_t close = open == std::string_view::npos
                                    ? std::string_view::npos
                                    : token.find(']', open + 1);
      if (close == std::string_view::npos) {
        path.push(std::string(token), -1, XmlPathStep::kElement);
      } else {
        path.push(std::string(token.substr(0, open)),
                  toInt(token.substr(open + 1, close - open - 1)),
                  XmlPathStep::kElement);
      }
    }
  }
  return path;
}

XmlPath XmlPath::append(const XmlPath& prefix, const XmlPath& suffix) {
  XmlPath result;
  for (const XmlPathStep& step : prefix.steps()) {
    result.push(step.name, step.index, step.kind, step.nameId);
  }
  for (const XmlPathStep& step : suffix.steps()) {
    result.push(step.name, step.index, step.kind, step.nameId);
  }
  return result;
}

namespace {

// Matching with descendant steps, bottom-up over the pattern steps i (from
// the last) and the path steps j (from the last): r[i][j] is match(i, j).
// Two rows of the table suffice; no recursion, so deep paths cannot
// exhaust the stack.
int matchWithDescendants(std::span<const XmlPathStep> p,
                         std::span<const XmlPathStep> q) {
  const std::size_t m = p.size(), n = q.size();
  std::vector<int> next(n + 1), row(n + 1);
  // Row i = m: the whole pattern used up.
  for (std::size_t j = 0; j < n; ++j) next[j] = XmlPath::kInside;
  next[n] = XmlPath::kFull;
  for (std::size_t i = m; i-- > 0;) {
    row[n] = XmlPath::kNoMatch;
    for (std::size_t j = n; j-- > 0;) {
      if (p[i].kind == XmlPathStep::kDescendant ||
          q[j].kind == XmlPathStep::kDescendant) {
        row[j] = std::max({row[j + 1], next[j + 1], next[j]});
      } else {
        row[j] = XmlPath::stepsAgree(p[i], q[j]) ? next[j + 1]
                                                  : XmlPath::kNoMatch;
      }
    }
    std::swap(row, next);
  }
  return next[0];
}

}  // namespace

int XmlPath::match(const XmlPath& pattern, const XmlPath& path) {
  const std::span<const XmlPathStep> p = pattern.steps();
  const std::span<const XmlPathStep> q = path.steps();
  if (pattern.descendants_ > 0 || path.descendants_ > 0) {
    return matchWithDescendants(p, q);
  }
  // Without descendant steps every pattern step must agree with the path
  // step at the same depth. The deepest steps differ most often, so they are
  // compared first.
  if (p.size() > q.size()) return kNoMatch;
  for (std::size_t k = p.size(); k-- > 0;) {
    if (!stepsAgree(p[k], q[k])) return kNoMatch;
  }
  return p.size() == q.size() ? kFull : kInside;
}

bool XmlPath::matchesFully(const XmlPath& pattern, const XmlPath& path) {
  return match(pattern, path) == kFull;
}

std::string XmlPath::toString() const {
  std::string text;
  for (const XmlPathStep& step : steps()) {
    switch (step.kind) {
      case XmlPathStep::kAttribute:
        text += "/@" + step.name;
        break;
      case XmlPathStep::kDescendant:
        text += "//";
        break;
      default:
        text += "/" + step.name;
        if (step.index != -1) text += "[" + std::to_string(step.index) + "]";
    }
  }
  return text;
}

}  // namespace kavo::util::xml
