// The query-driven XML reader over arbitrary bytes: every input ends in a
// result (any status), reading every value of it is safe, and nothing is
// read outside the input buffer (the input is copied to a buffer of its
// exact size so that the sanitizer sees any overrun).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "util/xml/xml_reader.h"
#include "util/xml/xml_result_set.h"

namespace {

using kavo::util::xml::XmlQueryNode;
using kavo::util::xml::XmlResultSet;

const XmlQueryNode& queryTree() {
  static const XmlQueryNode tree = [] {
    XmlQueryNode errorQuery("/KavoBearbeiteVorgang[1]/FehlerRegelpruefung", -1);
    errorQuery.addChild(XmlQueryNode("Nutzdatenticket", -1));
    errorQuery.addChild(XmlQueryNode("SemantischerIndex/@name", -1));
    errorQuery.addChild(XmlQueryNode("SemantischerIndex", -1));
    XmlQueryNode root;
    root.addQuery(errorQuery);
    root.addQuery(XmlQueryNode("//Hinweis", 2));
    root.addQuery(XmlQueryNode("/r/a[2]/@x", 1));
    root.addQuery(XmlQueryNode("a//b", -1));
    return root;
  }();
  return tree;
}

void readAll(const XmlResultSet& result, int depth) {
  for (std::size_t i = 0; i < 5; ++i) {
    try {
      result.getValues(i);
    } catch (const XmlResultSet::ParseException&) {
    }
    result.getCount(i);
    if (depth < 3) {
      for (const XmlResultSet& sub : result.getResults(i)) {
        readAll(sub, depth + 1);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the mode, the rest is the document.
  const uint8_t mode = data[0];
  const std::size_t length = size - 1;
  std::unique_ptr<char[]> buffer(new char[length == 0 ? 1 : length]);
  if (length > 0) std::memcpy(buffer.get(), data + 1, length);

  const std::string expected = (mode & 1) ? "UTF-8" : "";
  if (mode & 2) {
    kavo::util::xml::XmlReaderContext context;
    for (int call = 0; call < 4 && context.hasMore(); ++call) {
      readAll(kavo::util::xml::readXml(buffer.get(), length, queryTree(), "//a",
                                       &context, expected),
              0);
    }
  } else {
    readAll(kavo::util::xml::readXml(buffer.get(), length, queryTree(), "",
                                     nullptr, expected),
            0);
  }
  return 0;
}
