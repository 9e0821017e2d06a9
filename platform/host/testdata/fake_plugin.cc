// A small plug-in for testing hosts: one data type "fake_1" with a
// processing-information service (its "validReceiver" comes from the host
// setting "fake.receiver"), a schema resolver (one schema, deflated at load
// time) and a select-list getter that creates nothing. Asking the schema
// resolver for "boom" throws.
#include <zlib.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/api/host_api.h"

namespace {

using kavo::plugin2::IHostContext;
using kavo::plugin2::iface::IProcessingInfoService;
using kavo::plugin2::iface::ISchemaResolverService;
using kavo::plugin2::iface::ISelectListService;

constexpr char kSchemaName[] = "fake.xsd";
constexpr char kSchemaText[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <xs:element name=\"Fake\" type=\"xs:string\"/>\n"
    "</xs:schema>\n";

void logLine(int32_t level, const std::string& text) {
  auto factory = kavo::plugin2::hostFactory<kavo::plugin2::LoggerFactory>(
      kavo::plugin2::kFacilityLogger);
  if (factory == nullptr) return;
  if (auto* logger = factory()) logger->log(level, text);
}

struct Deflated {
  std::vector<unsigned char> bytes;
  Deflated() {
    uLongf size = compressBound(sizeof kSchemaText - 1);
    bytes.resize(size);
    compress(bytes.data(), &size, reinterpret_cast<const Bytef*>(kSchemaText),
             sizeof kSchemaText - 1);
    bytes.resize(size);
  }
};

const Deflated& deflatedSchema() {
  static const Deflated deflated;
  return deflated;
}

class FakeInfoService : public IProcessingInfoService {
 public:
  explicit FakeInfoService(IHostContext* context) : context_(context) {
    set("isBetaVersion", "false");
    set("datenArt", "fake");
    set("allowPrinting", "true");
    auto settings = kavo::plugin2::hostFactory<kavo::plugin2::SettingsFactory>(
        kavo::plugin2::kFacilitySettings);
    std::string receiver;
    if (settings != nullptr && settings(context) != nullptr &&
        settings(context)->getTextSetting("fake.receiver", receiver) == 0) {
      set("validReceiver", receiver);
    }
  }
  ~FakeInfoService() override { delete context_; }
  bool get(const std::string& key, std::string& value) override {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    value = it->second;
    return true;
  }
  void set(const std::string& key, const std::string& value) override {
    values_.emplace(key, value);
  }
  IHostContext* getHostContext() override { return context_; }
  const IHostContext* getHostContext() const override { return context_; }

 private:
  IHostContext* context_;
  std::map<std::string, std::string> values_;
};

class FakeSchemaService : public ISchemaResolverService {
 public:
  explicit FakeSchemaService(IHostContext* context) : context_(context) {}
  ~FakeSchemaService() override { delete context_; }
  bool getRootSchemaName(std::string& name) override {
    name = kSchemaName;
    return true;
  }
  bool getSecondSchemaName(std::string&) override { return false; }
  bool getSchema(const std::string& name, const unsigned char*& data,
                 uint32_t& rawSize, uint32_t& compressedSize) override {
    rawSize = 0;
    if (name == "boom") throw std::runtime_error("schema store exploded");
    if (name != kSchemaName) return false;
    data = deflatedSchema().bytes.data();
    rawSize = sizeof kSchemaText - 1;
    compressedSize = static_cast<uint32_t>(deflatedSchema().bytes.size());
    return true;
  }
  std::string getSchemaVersion() override { return "000001"; }
  std::string getDescription() override { return {}; }
  IHostContext* getHostContext() override { return context_; }
  const IHostContext* getHostContext() const override { return context_; }

 private:
  IHostContext* context_;
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) bool kavo_plugin2_initialize(
    kavo::plugin2::IPluginRegistration* registration) {
  logLine(kavo::plugin2::kLogInfo, "fake plug-in initialised");
  registration->announceVersions("1, 2, 3, 4", "2020, 1, 2, 3", "1.0.0.0");
  const kavo::plugin2::PluginInfoMap info = {{"Datenart", "fake"}};
  registration->registerService(kavo::plugin2::kServiceProcessingInfo,
                                "fake_get_info", "fake_1", info);
  registration->registerService(kavo::plugin2::kServiceSchemaResolver,
                                "fake_get_schema", "fake_1", info);
  registration->registerService(kavo::plugin2::kServiceSelectList,
                                "fake_get_selectlist", "fake_1", info);
  return true;
}

__attribute__((visibility("default"))) void kavo_plugin_get_types(
    kavo::plugin2::IPluginTypeList* types) {
  types->append(kavo::plugin2::kPluginTypeServices);
}

__attribute__((visibility("default"))) IProcessingInfoService* fake_get_info(
    IHostContext* context) {
  return new FakeInfoService(context);
}

__attribute__((visibility("default"))) ISchemaResolverService* fake_get_schema(
    IHostContext* context) {
  return new FakeSchemaService(context);
}

__attribute__((visibility("default"))) ISelectListService* fake_get_selectlist(
    IHostContext* context) {
  logLine(kavo::plugin2::kLogError, "select lists are not available");
  delete context;
  return nullptr;
}

}  // extern "C"
