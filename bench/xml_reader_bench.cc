// readXml over a 5 MiB processing-result document, with a few top-level
// paths and with the query tree of the result reader (two queries with five
// child queries each), against a bare SAX2 parse of the same buffer by a
// reader of the same configuration with a handler that does nothing.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/bare_parse.h"
#include "util/xml/xml_reader.h"

namespace {

using kavo::util::xml::XmlQueryNode;

const std::string& resultDocument() {
  static const std::string document = [] {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<KavoBearbeiteVorgang xmlns=\"urn:kavo:bearbeite\">\r\n";
    for (int i = 0; xml.size() < 5 * 1024 * 1024; ++i) {
      const std::string n = std::to_string(i);
      const char* element = i % 4 == 3 ? "Hinweis" : "FehlerRegelpruefung";
      xml += "\t<";
      xml += element;
      xml +=
          ">\r\n\t\t<Nutzdatenticket>T" + n +
          "</Nutzdatenticket>\r\n\t\t<Feldidentifikator>0100" + n +
          "</Feldidentifikator>\r\n\t\t<Mehrfachzeilenindex>" + n +
          "</Mehrfachzeilenindex>\r\n\t\t<SemantischerIndex name=\"Zeile\">" +
          n + "</SemantischerIndex>\r\n\t\t<RegelName>R" + n +
          "</RegelName>\r\n\t\t<FachlicheFehlerId>" + n +
          "</FachlicheFehlerId>\r\n\t\t<Text>Der Wert &quot;" + n +
          "&quot; ist ungueltig &amp; muss korrigiert werden.</Text>\r\n\t</";
      xml += element;
      xml += ">\r\n";
    }
    xml += "</KavoBearbeiteVorgang>\r\n";
    return xml;
  }();
  return document;
}

XmlQueryNode queryTree() {
  XmlQueryNode root;
  for (const char* path : {"/KavoBearbeiteVorgang[1]/FehlerRegelpruefung",
                           "/KavoBearbeiteVorgang[1]/Hinweis"}) {
    XmlQueryNode query(path, -1);
    query.addChild(XmlQueryNode("Nutzdatenticket", -1));
    query.addChild(XmlQueryNode("Feldidentifikator", -1));
    query.addChild(XmlQueryNode("SemantischerIndex/@name", -1));
    query.addChild(XmlQueryNode("SemantischerIndex", -1));
    query.addChild(XmlQueryNode("Text", -1));
    root.addQuery(query);
  }
  return root;
}

XmlQueryNode fewPaths() {
  XmlQueryNode root;
  root.addQuery(XmlQueryNode(
      "/KavoBearbeiteVorgang[1]/FehlerRegelpruefung/Nutzdatenticket", -1));
  root.addQuery(XmlQueryNode(
      "/KavoBearbeiteVorgang[1]/FehlerRegelpruefung/SemantischerIndex/@name",
      -1));
  root.addQuery(XmlQueryNode("/KavoBearbeiteVorgang[1]/Hinweis/Text", -1));
  return root;
}

void runReadXml(benchmark::State& state, const XmlQueryNode& queries) {
  const std::string& xml = resultDocument();
  for (auto _ : state) {
    const auto result = kavo::util::xml::readXml(xml.data(), xml.size(),
                                                 queries, "", nullptr, "UTF-8");
    if (result.hasError()) state.SkipWithError(result.getMessage().c_str());
    benchmark::DoNotOptimize(result.getCount(std::size_t{0}));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(xml.size()));
}
void BM_ReadXmlFewPaths(benchmark::State& state) {
  runReadXml(state, fewPaths());
}
BENCHMARK(BM_ReadXmlFewPaths)->Unit(benchmark::kMillisecond);

void BM_ReadXmlResultTree(benchmark::State& state) {
  runReadXml(state, queryTree());
}
BENCHMARK(BM_ReadXmlResultTree)->Unit(benchmark::kMillisecond);

void BM_BareSax2Parse(benchmark::State& state) {
  const std::string& xml = resultDocument();
  for (auto _ : state) {
    kavo::bench::bareSax2Parse(xml);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_BareSax2Parse)->Unit(benchmark::kMillisecond);

}  // namespace
