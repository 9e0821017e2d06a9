// The formal pass over a full declaration of the form held in memory (both
// persons, every field, 20 rows of every multi-row field; the instances of
// the readers' declaration generator, each with a value its format accepts)
// against a bare SAX2 parse of that declaration's text with a handler that
// does nothing. Both run with 1, 3, 10 and 100 Untersachbereiche per
// person; "ns_per_instance" shows that the pass stays linear.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include "bench/full_declaration.h"
#include "rules/generated/34a_2018/meta_kavo_34a_2018.h"
#include "rules/runtime/daten_impl.h"
#include "rules/runtime/engine/check_command.h"
#include "rules/runtime/ergebnis_facade.h"
#include "rules/runtime/logger_impl.h"
#include "util/xml/xerces_platform.h"

namespace {

using namespace velkarrules_46_0;

const IMetaDataValidierung& formMeta() {
  return kavo_34a_2018::Meta_kavo_34a_2018::instanz()->getMetaDataValidierung();
}

// Errors of one formal pass over `daten`.
int32_t fehlerAnzahl(IDaten& daten) {
  LoggerImpl logger;
  ErgebnisFacade ergebnis;
  CheckCommand command(nullptr, ValidierungsModus(), &formMeta(), &logger);
  command.getDataStore().setDaten(&daten);
  command.formalePruefung(nullptr, &ergebnis);
  return ergebnis.getAnzahl(1);
}

// The first candidate the field's format accepts; the generator's own text
// when none does.
std::string gueltigerWert(const std::string& feld, int32_t usb) {
  static const char* const kKandidaten[] = {
      "1500",     "13",       "S",           "01",     "20190415",
      "093012",   "2018",     "79098",       "1",      "01.02.2018",
      "2801",     "Freiburg", "86095742719", "9181081508155",
      "Müller & Söhne"};
  for (const char* kandidat : kKandidaten) {
    DatenImpl probe;
    probe.addWert(RtExternalIdentifier(feld, {1, 1}, usb), kandidat);
    if (fehlerAnzahl(probe) == 0) return kandidat;
  }
  return "Wert für Müller & Söhne";
}

struct Instanz {
  RtExternalIdentifier id;
  std::string wert;
};

// The instances of kavo::bench::fullDeclaration(usbCount).
std::vector<Instanz> instanzen(int usbCount) {
  std::vector<Instanz> alle;
  for (const char* name :
       {"unterfallart", "ordNrArt", "vorgang", "StNr", "ID", "IDEhefrau",
        "Zeitraum", "Erstelldatum", "Erstellzeit", "AbsName", "AbsStr",
        "AbsPlz", "AbsOrt"}) {
    const std::string pfad = std::string("/Vorsatzdat/Vorsatzdaten/") + name;
    alle.push_back({RtExternalIdentifier(pfad, {1, 1}, kKeinUsb),
                    gueltigerWert(pfad, kKeinUsb)});
  }
  for (const kavo::bench::FormField& f : kavo::bench::formFields()) {
    const std::string pfad = f.container + "/" + f.id;
    const bool ohneUsb = f.container.starts_with("/ESt1A");
    const std::string wert = gueltigerWert(pfad, ohneUsb ? kKeinUsb : 1);
    for (int usb = 1; usb <= (ohneUsb ? 1 : usbCount); ++usb) {
      for (int zeile = 1; zeile <= f.maxZeile; ++zeile) {
        alle.push_back(
            {RtExternalIdentifier(pfad, {1, zeile}, ohneUsb ? kKeinUsb : usb),
             wert});
      }
    }
  }
  return alle;
}

void BM_FormalePruefungFullDeclaration(benchmark::State& state) {
  DatenImpl daten;
  const std::vector<Instanz> alle = instanzen(static_cast<int>(state.range(0)));
  for (const Instanz& i : alle) daten.addWert(i.id, i.wert);
  if (fehlerAnzahl(daten) != 0) {
    state.SkipWithError("the declaration has formal errors");
    return;
  }
  LoggerImpl logger;
  for (auto _ : state) {
    ErgebnisFacade ergebnis;
    CheckCommand command(nullptr, ValidierungsModus(), &formMeta(), &logger);
    command.getDataStore().setDaten(&daten);
    command.formalePruefung(nullptr, &ergebnis);
    benchmark::DoNotOptimize(command.getDataStore().getHoechsterIndex());
  }
  state.counters["instances"] = static_cast<double>(alle.size());
  state.counters["ns_per_instance"] = benchmark::Counter(
      static_cast<double>(alle.size()) * 1e-9,
      benchmark::Counter::kIsIterationInvariantRate |
          benchmark::Counter::kInvert);
}
BENCHMARK(BM_FormalePruefungFullDeclaration)
    ->Arg(1)->Arg(3)->Arg(10)->Arg(100)
    ->Unit(benchmark::kMicrosecond);

void BM_BareSax2ParseFullDeclaration(benchmark::State& state) {
  const std::string xml =
      kavo::bench::fullDeclaration(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    kavo::util::xml::SafeSax2Reader reader;
    xercesc::DefaultHandler handler;
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    xercesc::MemBufInputSource source(
        reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
        "EDS (in memory)", false);
    source.setCopyBufToStream(false);
    reader->parse(source);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_BareSax2ParseFullDeclaration)
    ->Arg(1)->Arg(3)->Arg(10)->Arg(100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
