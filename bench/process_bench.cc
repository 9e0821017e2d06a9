// process of the form's data-processing service on a full declaration
// (both persons, every field, 20 rows of every multi-row field), warm,
// against a bare SAX2 parse of the same text with a handler that does
// nothing; readEds and process together; and the growth with the rows of
// the multi-row fields and with the Untersachbereiche.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "anlage34a/anlage34a_data_processing_service.h"
#include "anlage34a/data_type_properties_34a.h"
#include "bench/bare_parse.h"
#include "bench/full_declaration.h"
#include "comp/kavovyt2/pipeline/testing/pipeline_test_support.h"
#include "platform/api/testing/host_fakes.h"
#include "rules/generated/34a_2018/vq_validator_kavo_34a_2018.h"

namespace {

using kavo::vyt2::testing::TestControlData;

// The full declaration without the fields the plug-in fills itself, with
// `rows` rows of the multi-row fields and `usbCount` Untersachbereiche per
// person.
std::string declaration(int usbCount, int rows) {
  std::istringstream full(kavo::bench::fullDeclaration(usbCount));
  std::string text;
  for (std::string line; std::getline(full, line);) {
    if (line.find("nr=\"01000") != std::string::npos) continue;
    const std::size_t at = line.find(" index=\"");
    if (at != std::string::npos && std::stoi(line.substr(at + 8)) > rows) {
      continue;
    }
    text += line;
    text += '\n';
  }
  return text;
}

class BenchRequest : public kavo::plugin2::DataProcessingRequest {
 public:
  explicit BenchRequest(const std::string& xml) : xml_(xml) {}
  const std::string& getXmlText() const override { return xml_; }
  kavo::plugin2::IControlData& getControlData() override { return controlData_; }
  const kavo::plugin2::PrintParameters& getPrintParameters() const override {
    throw std::logic_error("no print parameters");
  }
  kavo::plugin2::INutzdaten* getNutzdaten() override { return list_.get(); }
  void setNutzdaten(std::unique_ptr<kavo::plugin2::INutzdaten> list) override {
    list_ = std::move(list);
  }
  void setNutzdatenSpan(const char*, std::size_t) override {}
  void setResultText(const std::string&) override {}

 private:
  const std::string& xml_;
  TestControlData controlData_;
  std::unique_ptr<kavo::plugin2::INutzdaten> list_;
};

struct Plugin {
  Plugin() {
    // Log lines would only be gathered by the fake host.
    kavo::plugin2::testing::fakeHost().yieldLogger = false;
    validator.getMeta();
  }
  kavo_34a_2018::VQValidator_kavo_34a_2018 validator;
  kavo::vyt2::testing::TestDienste services;
  kavo::vyt2::testing::TestTextDienst texts;
};

Plugin& plugin() {
  static Plugin instance;
  return instance;
}

std::unique_ptr<kavo::anlage34a::Anlage34aDataProcessingService> service() {
  static bool deleted = false;
  return std::make_unique<kavo::anlage34a::Anlage34aDataProcessingService>(
      new kavo::plugin2::testing::FlagContext(&deleted),
      kavo::anlage34a::kProperties34a, plugin().validator);
}

int32_t process(kavo::anlage34a::Anlage34aDataProcessingService& s,
                BenchRequest& request) {
  std::string resultXml;
  std::string text;
  return s.process(request, plugin().services, plugin().texts, resultXml, text);
}

// process alone: each iteration reads a fresh copy of the declaration
// outside the timing, which a wall clock takes around process only (pausing
// the benchmark's own timers costs more than a process call on some
// machines).
void runProcess(benchmark::State& state, const std::string& xml) {
  auto s = service();
  for (auto _ : state) {
    BenchRequest request(xml);
    if (s->readEds(request, nullptr) != 0) {
      state.SkipWithError("the declaration was not read");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    const int32_t code = process(*s, request);
    state.SetIterationTime(std::chrono::duration<double>(
                               std::chrono::steady_clock::now() - start)
                               .count());
    if (code != 0 && code != 610001002) {
      state.SkipWithError("the declaration was not processed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(xml.size()));
}

void BM_ProcessFullDeclaration(benchmark::State& state) {
  static const std::string xml = declaration(1, 20);
  runProcess(state, xml);
}
BENCHMARK(BM_ProcessFullDeclaration)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// readEds and process of a fresh request: the wall clock leaves out the
// request's start and end, as it does for process alone.
void BM_ReadEdsAndProcessFullDeclaration(benchmark::State& state) {
  static const std::string xml = declaration(1, 20);
  auto s = service();
  for (auto _ : state) {
    BenchRequest request(xml);
    const auto start = std::chrono::steady_clock::now();
    const int32_t readCode = s->readEds(request, nullptr);
    const int32_t code = readCode == 0 ? process(*s, request) : readCode;
    state.SetIterationTime(std::chrono::duration<double>(
                               std::chrono::steady_clock::now() - start)
                               .count());
    if (code != 0 && code != 610001002) {
      state.SkipWithError("the declaration was not read and processed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_ReadEdsAndProcessFullDeclaration)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_BareSax2ParseFullDeclaration(benchmark::State& state) {
  static const std::string xml = declaration(1, 20);
  for (auto _ : state) kavo::bench::bareSax2Parse(xml);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_BareSax2ParseFullDeclaration)->Unit(benchmark::kMicrosecond);

void BM_ProcessByRows(benchmark::State& state) {
  const std::string xml = declaration(1, static_cast<int>(state.range(0)));
  runProcess(state, xml);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProcessByRows)
    ->Arg(1)->Arg(5)->Arg(10)->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

void BM_ProcessByUntersachbereiche(benchmark::State& state) {
  const std::string xml = declaration(static_cast<int>(state.range(0)), 20);
  runProcess(state, xml);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProcessByUntersachbereiche)
    ->Arg(1)->Arg(10)->Arg(50)->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
