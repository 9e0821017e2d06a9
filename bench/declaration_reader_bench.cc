// readEds of a full declaration of the form (both persons, three
// Untersachbereiche each, 20 rows of every multi-row field) against a bare
// SAX2 parse of the same buffer by a reader of the same configuration with
// a handler that does nothing.

#include <benchmark/benchmark.h>

#include <string>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include "bench/full_declaration.h"
#include "comp/kavovyt2/io/erklaerungssteuer_reader.h"
#include "comp/kavovyt2/model/meta_test_support.h"
#include "platform/api/testing/host_fakes.h"
#include "util/xml/xerces_platform.h"

namespace {

const std::string& declaration() {
  static const std::string xml = kavo::bench::fullDeclaration(3);
  return xml;
}

const velkarrules_46_0::IMetaDatenartVZApp& formMeta() {
  static const kavo::vyt2::testing::FakeMetaModel meta = [] {
    kavo::vyt2::testing::FakeMetaModel model;
    for (const kavo::bench::FormField& f : kavo::bench::formFields()) {
      model.addFeld(f.container + "/" + f.id);
    }
    for (const char* name :
         {"unterfallart", "ordNrArt", "vorgang", "StNr", "ID", "IDEhefrau",
          "Zeitraum", "Erstelldatum", "Erstellzeit", "AbsName", "AbsStr",
          "AbsPlz", "AbsOrt"}) {
      model.addFeld(std::string("/Vorsatzdat/Vorsatzdaten/") + name);
    }
    return model;
  }();
  return meta;
}

void BM_ReadEdsFullDeclaration(benchmark::State& state) {
  const std::string& xml = declaration();
  for (auto _ : state) {
    kavo::plugin2::testing::FakeRequest request(xml);
    kavo::vyt2::ErklaerungssteuerReader reader(nullptr);
    if (reader.readEds(request, formMeta()) != 0) {
      state.SkipWithError("the declaration was not read");
    }
    benchmark::DoNotOptimize(request.getNutzdaten());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_ReadEdsFullDeclaration)->Unit(benchmark::kMicrosecond);

void BM_BareSax2ParseFullDeclaration(benchmark::State& state) {
  const std::string& xml = declaration();
  for (auto _ : state) {
    kavo::plugin2::testing::FakeRequest request(xml);
    kavo::util::xml::SafeSax2Reader reader;
    xercesc::DefaultHandler handler;
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    const std::string& text = request.getXmlText();
    xercesc::MemBufInputSource source(
        reinterpret_cast<const XMLByte*>(text.data()), text.size(),
        "EDS (in memory)", false);
    source.setCopyBufToStream(false);
    reader->parse(source);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_BareSax2ParseFullDeclaration)->Unit(benchmark::kMicrosecond);

}  // namespace
