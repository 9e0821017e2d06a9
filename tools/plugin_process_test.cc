// Runs the form's plug-in, loaded through the stand-in host, on many
// declarations at once: one data-processing service per call, as the host
// makes them.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/api/host_api.h"
#include "platform/host/host_objects.h"
#include "platform/host/plugin_library.h"
#include "platform/host/request.h"
#include "platform/host/stand_in_host.h"
#include "platform/host/testing/stand_in_host_test_base.h"

namespace kavo::host {
namespace {

std::string readExample(const std::string& name) {
  std::ifstream in(std::string(KAVO_EXAMPLES) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string replaced(std::string text, const std::string& from,
                     const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The outcome of one read and process: codes, result XML and result text,
// the TeleNummer and what is derived from it masked.
std::string outcome(plugin2::iface::IVelkarDataProcessingService& service,
                    const std::string& declaration) {
  ControlData::Values controlData;
  controlData.datenart = "34a";
  controlData.vorgang = "send-Auth";
  controlData.wantsHints = false;
  controlData.wantsSuccessDetailA = true;
  Request request(declaration, controlData);
  std::string text = "read " + std::to_string(service.readEds(request, nullptr));
  if (request.getNutzdaten() == nullptr) return text;
  ProcessCallServices services = StandInHost::instance().makeProcessCallServices();
  std::string resultXml;
  std::string resultText;
  const int32_t code = service.process(request, *services.verarbeitungsDienste,
                                       *services.textDienst, resultXml,
                                       resultText);
  text += " process " + std::to_string(code) + " " + resultText + "\n" +
          std::regex_replace(resultXml, std::regex(">[0-9]{4}[1-9A-Z]{3}A18[1-9A-Z]{3}<"),
                             ">ORDNUNGSBEGRIFF<");
  return std::regex_replace(text, std::regex("<Telenummer>[1-9A-Z]{3}<"),
                            "<Telenummer>TELENUMMER<");
}

class ProcessThroughHostTest : public testing::StandInHostTest {};

TEST_F(ProcessThroughHostTest, ConcurrentCallsAnswerAsOneThreadDoes) {
  const std::string clean = readExample("anlage34a_2018_clean_eds.xml");
  const std::vector<std::string> declarations = {
      clean,
      readExample("anlage34a_2018_findings_eds.xml"),
      readExample("anlage34a_2018_unreadable_eds.xml"),
      readExample("anlage34a_2018_eds.xml"),
      replaced(replaced(clean, "ordNrArt=\"S\"", "ordNrArt=\"O\""),
               "<StNr>2801012345678</StNr>", ""),
  };
  PluginLibrary plugin(KAVO_PLUGIN);
  RegistrationRecorder registration;
  ASSERT_TRUE(plugin.initialize(registration));
  auto service = [&] {
    return plugin.createService<plugin2::iface::IVelkarDataProcessingService>(
        "kavo_plugin_get_dataprocessing_service_34a");
  };
  std::vector<std::string> expected;
  for (const std::string& declaration : declarations) {
    expected.push_back(outcome(*service(), declaration));
  }
  ASSERT_NE(expected[0].find("<Telenummer>TELENUMMER<"), std::string::npos)
      << expected[0];
  ASSERT_NE(expected[4].find(">ORDNUNGSBEGRIFF<"), std::string::npos)
      << expected[4];

  constexpr int kThreads = 8;
  constexpr int kCalls = 200;
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kCalls; ++i) {
        const std::size_t k = static_cast<std::size_t>(t + i) % declarations.size();
        if (outcome(*service(), declarations[k]) != expected[k]) ++mismatches[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
}

TEST_F(ProcessThroughHostTest, PdfProbeLeavesNoFileAndFindsReadOnlyOnes) {
  PluginLibrary plugin(KAVO_PLUGIN);
  RegistrationRecorder registration;
  ASSERT_TRUE(plugin.initialize(registration));
  auto service =
      plugin.createService<plugin2::iface::IVelkarDataProcessingService>(
          "kavo_plugin_get_dataprocessing_service_34a");
  const std::string pdf = ::testing::TempDir() + "/kavo-probe-" +
                          std::to_string(getpid()) + ".pdf";
  std::remove(pdf.c_str());
  auto run = [&] {
    ControlData::Values controlData;
    controlData.datenart = "34a";
    controlData.wantsPdf = true;
    controlData.pdfFileName = pdf;
    Request request(readExample("anlage34a_2018_clean_eds.xml"), controlData);
    EXPECT_EQ(service->readEds(request, nullptr), 0);
    ProcessCallServices services =
        StandInHost::instance().makeProcessCallServices();
    std::string resultXml;
    std::string text;
    return service->process(request, *services.verarbeitungsDienste,
                            *services.textDienst, resultXml, text);
  };
  EXPECT_EQ(run(), 0);
  EXPECT_NE(::access(pdf.c_str(), F_OK), 0) << "the probe left " << pdf;
  std::ofstream(pdf) << "old";
  ASSERT_EQ(::chmod(pdf.c_str(), 0444), 0);
  if (::access(pdf.c_str(), W_OK) != 0) {
    EXPECT_EQ(run(), 610501004);
  }
  std::remove(pdf.c_str());
}

}  // namespace
}  // namespace kavo::host
