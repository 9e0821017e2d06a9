// Printing one data block of the full declaration (the bundled example with
// both persons and 20 rows of the repeated group) through the form's
// service, its print classes and the stand-in engine, against a bare
// libharu document that places the same text line by line.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bare_pdf.h"
#include "anlage34a/anlage34a_data_processing_service.h"
#include "anlage34a/data_type_properties_34a.h"
#include "anlage34a/plugin_info.h"
#include "platform/api/testing/host_fakes.h"
#include "platform/print/haru_print_engine.h"
#include "resources/embedded_print_template.h"

namespace {

namespace fs = std::filesystem;
using kavo::anlage34a::Anlage34aDataProcessingService;
using kavo::host::print::HaruPrintEngine;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The example with 20 rows of taking-over persons, read into a request.
struct Declaration {
  Declaration() {
    kavo::plugin2::testing::fakeHost().yieldLogger = false;
    std::string xml = readFile(fs::path(KAVO_EXAMPLES_DIR) / "anlage34a_2018_eds.xml");
    const std::string last =
        "<Feld nr=\"2910192\" index=\"3\" lfdNr=\"1\" wert=\"86095742719\"/>";
    std::string more;
    for (int row = 4; row <= 20; ++row) {
      more += "<Feld nr=\"2910182\" index=\"" + std::to_string(row) +
              "\" lfdNr=\"1\" wert=\"Person " + std::to_string(row) + "\"/>";
    }
    const std::size_t at = xml.find(last);
    if (at != std::string::npos) xml.insert(at + last.size(), more);
    request = std::make_unique<kavo::plugin2::testing::FakeRequest>(xml);
    request->printParameters.pdfDateiname = "b.pdf";
    converter.finanzamtName = {"Finanzamt Musterstadt", ""};
    ok = service.readEds(*request, nullptr) == 0;
  }

  bool ok = false;
  bool deleted = false;
  Anlage34aDataProcessingService service{
      new kavo::plugin2::testing::FlagContext(&deleted),
      kavo::anlage34a::kProperties34a, *kavo::anlage34a::getValidator(),
      {kavo::resources::kPrintTemplateData[0],
       kavo::resources::kPrintTemplateCompressedSizes[0],
       kavo::resources::kPrintTemplateRawSizes[0]}};
  std::unique_ptr<kavo::plugin2::testing::FakeRequest> request;
  kavo::plugin2::testing::FakePrintConverter converter;
};

fs::path outputFolder() {
  char pattern[] = "/tmp/kavo34a-print-bench-XXXXXX";
  return ::mkdtemp(pattern);
}

// A host keeps its engine, which keeps the parsed template; every print
// writes a file of its own.
void BM_PluginPrintFullDeclaration(benchmark::State& state) {
  Declaration declaration;
  if (!declaration.ok) state.SkipWithError("example not read");
  const fs::path dir = outputFolder();
  HaruPrintEngine engine({dir});
  int n = 0;
  for (auto _ : state) {
    const std::string name = "b" + std::to_string(n++) + ".pdf";
    declaration.request->printParameters.pdfDateiname = name;
    if (declaration.service.print(*declaration.request, declaration.converter,
                                  engine) != 0) {
      state.SkipWithError("print failed");
    }
    fs::remove(dir / name);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PluginPrintFullDeclaration)->Unit(benchmark::kMillisecond);

// The same with a new engine for every print. The engines of a process
// share the template they parsed last, so this measures the set-up of an
// engine, not a fresh parse of the template.
void BM_PluginPrintFreshEngine(benchmark::State& state) {
  Declaration declaration;
  if (!declaration.ok) state.SkipWithError("example not read");
  const fs::path dir = outputFolder();
  for (auto _ : state) {
    fs::remove(dir / "b.pdf");
    HaruPrintEngine engine({dir});
    if (declaration.service.print(*declaration.request, declaration.converter,
                                  engine) != 0) {
      state.SkipWithError("print failed");
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PluginPrintFreshEngine)->Unit(benchmark::kMillisecond);

// The text lines of one print of the declaration (as pdftotext reads them),
// in WinAnsi.
std::vector<std::string> printedLines() {
  Declaration declaration;
  const fs::path dir = outputFolder();
  HaruPrintEngine engine({dir});
  std::vector<std::string> lines;
  if (!declaration.ok ||
      declaration.service.print(*declaration.request, declaration.converter,
                                engine) != 0) {
    return lines;
  }
  const std::string command = "pdftotext -enc Latin1 '" +
                              engine.writtenFiles().front().string() + "' '" +
                              (dir / "b.txt").string() + "'";
  if (std::system(command.c_str()) == 0) {
    std::istringstream text(readFile(dir / "b.txt"));
    for (std::string line; std::getline(text, line);) {
      if (!line.empty()) lines.push_back(line);
    }
  }
  fs::remove_all(dir);
  return lines;
}

void BM_BareLibharuSameText(benchmark::State& state) {
  const std::vector<std::string> lines = printedLines();
  if (lines.empty()) state.SkipWithError("no printed text (pdftotext missing?)");
  const fs::path dir = outputFolder();
  const std::string path = (dir / "bare.pdf").string();
  for (auto _ : state) kavo::bench::writeBarePdf(lines, path);
  fs::remove_all(dir);
}
BENCHMARK(BM_BareLibharuSameText)->Unit(benchmark::kMillisecond);

}  // namespace
