#include "anlage34a/anlage34a_data_processing_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "anlage34a/data_type_properties_34a.h"
#include "anlage34a/plugin_exports.h"
#include "comp/kavovyt2/io/testing/io_test_support.h"
#include "platform/api/testing/host_fakes.h"

namespace kavo::anlage34a {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Contains;
using ::testing::Pair;

// A validator whose meta model is a small fake form, or whose getMeta runs
// a given failure.
class FakeValidator : public velkarrules_46_0::IVQValidator {
 public:
  void checkAll(velkarrules_46_0::IDaten*,
                const std::map<std::string, velkarrules_46_0::IApplikationsBed*>&,
                velkarrules_46_0::IErgebnis*,
                const velkarrules_46_0::ValidierungsModus&,
                velkarrules_46_0::ILogger*) override {}
  void check(velkarrules_46_0::IDaten*, const velkarrules_46_0::IdentifierSet&,
             const std::map<std::string, velkarrules_46_0::IApplikationsBed*>&,
             velkarrules_46_0::IErgebnis*,
             const velkarrules_46_0::ValidierungsModus&,
             velkarrules_46_0::ILogger*) override {}
  velkarrules_46_0::IMetaDatenartVZApp* getMeta() override {
    if (failure) failure();
    return &meta;
  }
  boost::any getWert(const std::string&) override { return {}; }

  vyt2::testing::FakeMetaModel meta;
  std::function<void()> failure;
};

using plugin2::testing::FakeRequest;
using plugin2::testing::fakeHost;
using plugin2::testing::FlagContext;

class DataProcessingServiceTest : public ::testing::Test {
 protected:
  DataProcessingServiceTest() {
    vyt2::testing::addSmallForm(validator_.meta);
    fakeHost().lines.clear();
  }

  FakeValidator validator_;
  bool deleted_ = false;
  Anlage34aDataProcessingService service_{new FlagContext(&deleted_),
                                          kProperties34a, validator_};
};

const std::string kFeld =
    "<Feld nr=\"0100401\" index=\"1\" lfdNr=\"1\" wert=\"5\" alias=\"a\"/>";

TEST_F(DataProcessingServiceTest, ReadsAndWritesBack) {
  FakeRequest request(vyt2::testing::edsDocument(kFeld));
  ASSERT_EQ(service_.readEds(request, nullptr), 0);
  ASSERT_NE(request.getNutzdaten(), nullptr);
  EXPECT_EQ(service_.writeNds(request, nullptr, nullptr), 0);
  EXPECT_THAT(request.resultText(), HasSubstr("<Feld format=\"N\" index=\"01\" "
                                        "nr=\"0100401\" wert=\"5\"/>"));
  FakeRequest again(request.resultText());
  EXPECT_EQ(service_.readNds(again, nullptr), 0);
  EXPECT_EQ(service_.writeNds(again, nullptr, nullptr), 0);
  EXPECT_EQ(again.resultText(), request.resultText());
}

TEST_F(DataProcessingServiceTest, DuplicatePrivateKennnummerIsAReadingError) {
  FakeRequest request(vyt2::testing::edsDocument(
      kFeld + "<Usb nr=\"x\">" + kFeld + "</Usb>"));
  EXPECT_EQ(service_.readEds(request, nullptr), 610301006);
  EXPECT_EQ(request.getNutzdaten(), nullptr);
  EXPECT_THAT(fakeHost().lines,
              Contains(Pair(4, HasSubstr("ist bereits eine private "
                                         "Kennnummer hinterlegt worden"))));
}

TEST_F(DataProcessingServiceTest, ExceptionsBecomeInternalErrors) {
  const struct {
    const char* name;
    std::function<void()> failure;
    const char* log;
  } cases[] = {
      {"runtime error", [] { throw std::runtime_error("kein Modell"); },
       "kein Modell"},
      {"out of memory", [] { throw std::bad_alloc(); }, "bad_alloc"},
      {"no standard exception", [] { throw 42; }, "unbekannte Ausnahme"},
  };
  for (const auto& c : cases) {
    validator_.failure = c.failure;
    FakeRequest request(vyt2::testing::edsDocument(kFeld));
    for (const char* operation : {"readEds", "readNds", "writeNds"}) {
      fakeHost().lines.clear();
      const std::string name = operation;
      const int32_t code =
          name == "readEds"   ? service_.readEds(request, nullptr)
          : name == "readNds" ? service_.readNds(request, nullptr)
                              : service_.writeNds(request, nullptr, nullptr);
      EXPECT_EQ(code, 610001032) << c.name << " " << name;
      EXPECT_THAT(fakeHost().lines,
                  ElementsAre(Pair(4, HasSubstr(c.log))))
          << c.name << " " << name;
    }
  }
}

TEST_F(DataProcessingServiceTest, MetaValueOfAnotherTypeIsAnInternalError) {
  FakeRequest request(vyt2::testing::edsDocument(kFeld));
  ASSERT_EQ(service_.readEds(request, nullptr), 0);
  validator_.meta.properties["ContainerListe"] = std::string("keine Liste");
  EXPECT_EQ(service_.writeNds(request, nullptr, nullptr), 610001032);
  EXPECT_EQ(request.resultText(), "");
}

TEST_F(DataProcessingServiceTest, FailingProcessLeavesTexts) {
  FakeRequest request("");
  std::string resultXml = "<in/>";
  std::string text = "unchanged";
  // The host objects are passed on untouched: any storage stands for them.
  alignas(16) unsigned char host[64] = {};
  EXPECT_EQ(service_.process(
                request, *reinterpret_cast<plugin2::VerarbeitungsDienste*>(host),
                *reinterpret_cast<plugin2::TextDienst*>(host), resultXml, text),
            610001032);
  EXPECT_EQ(resultXml, "<in/>");
  EXPECT_EQ(text, "unchanged");
  EXPECT_THAT(fakeHost().lines,
              ElementsAre(Pair(4, HasSubstr("process: the fake request has no "
                                            "control data"))));
}

TEST(DataProcessingGetterTest, BothDataTypesGetAServiceOwningItsContext) {
  const struct {
    plugin2::iface::IVelkarDataProcessingService* (*getter)(
        plugin2::IHostContext*);
    const vyt2::DataTypeProperties& properties;
  } cases[] = {
      {&kavo_plugin_get_dataprocessing_service_34a, kProperties34a},
      {&kavo_plugin_get_dataprocessing_service_34adueqpl, kProperties34aDueQPL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    bool deleted = false;
    auto* context = new FlagContext(&deleted);
    std::unique_ptr<plugin2::iface::IVelkarDataProcessingService> service(
        c.getter(context));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->getHostContext(), context);
    EXPECT_EQ(service->getDataProcessingInfo().getPropertyList(),
              c.properties.getProperties());
    service.reset();
    EXPECT_TRUE(deleted);
  }
}

}  // namespace
}  // namespace kavo::anlage34a
