// Printing one data block of the full declaration (both persons, every
// field, 20 rows of the repeated group) with the form's template, against
// a bare libharu document that places the same texts line by line.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bare_pdf.h"
#include "platform/print/haru_print_engine.h"
#include "platform/print/print_template.h"
#include "platform/print/testing/print_fakes.h"

namespace {

namespace fs = std::filesystem;
using kavo::host::print::HaruPrintEngine;
using kavo::host::print::PrintTemplate;
using kavo::host::print::RunNode;
using kavo::host::print::testing::FakePrintDaten;

std::string templateText() {
  std::ifstream in(KAVO_PRINT_TEMPLATE, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every field of the template with a value, 20 rows in the repeated group;
// `lines` receives label and value of every printed field.
void fill(const RunNode& node, FakePrintDaten& data, std::vector<std::string>& lines,
          bool inMzi) {
  if (node.kind == RunNode::kFeld) {
    const int rows = inMzi ? 20 : 1;
    for (int row = 1; row <= rows; ++row) {
      const std::string value = "Wert " + std::to_string(row) + " 12.345";
      data.add(node.name, {1, row}, value);
      for (const auto& [name, text] : node.variables) {
        if (name == "feldtext") lines.push_back(text);
      }
      lines.push_back(value);
    }
    return;
  }
  if (node.kind == RunNode::kStatischerInhalt) {
    lines.push_back(node.variables.front().second);
  }
  for (const RunNode& child : node.children) {
    fill(child, data, lines, inMzi || node.kind == RunNode::kMzi);
  }
}

struct Declaration {
  Declaration() {
    std::string error;
    const auto templ = PrintTemplate::parse(text, error);
    for (const RunNode& node : templ->runData()) fill(node, data, lines, false);
  }
  std::string text = templateText();
  FakePrintDaten data;
  std::vector<std::string> lines;
};

fs::path outputFolder() {
  char pattern[] = "/tmp/kavoprint-bench-XXXXXX";
  return ::mkdtemp(pattern);
}

void BM_EngineFullDeclaration(benchmark::State& state) {
  Declaration declaration;
  const fs::path dir = outputFolder();
  kavo::print2::ObjectFactory factory;
  kavo::host::print::testing::registerFakePrintClasses(factory, {});
  kavo::host::print::testing::FakeRequest request;
  int n = 0;
  for (auto _ : state) {
    HaruPrintEngine engine({dir});
    declaration.data.pdfFileName = "b" + std::to_string(n++ % 4) + ".pdf";
    const int32_t rc = engine.renderPdf(request, declaration.data, factory, {},
                                        declaration.text, false, 0, 0);
    if (rc != 0) state.SkipWithError("print failed");
    kavo::host::print::testing::printEvents().clear();
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_EngineFullDeclaration)->Unit(benchmark::kMillisecond);

void BM_BareLibharuSameText(benchmark::State& state) {
  Declaration declaration;
  const fs::path dir = outputFolder();
  const std::string path = (dir / "bare.pdf").string();
  for (auto _ : state) kavo::bench::writeBarePdf(declaration.lines, path);
  fs::remove_all(dir);
}
BENCHMARK(BM_BareLibharuSameText)->Unit(benchmark::kMillisecond);

}  // namespace
