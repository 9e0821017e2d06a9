#ifndef KAVO_PLATFORM_API_SERVICES_H_
#define KAVO_PLATFORM_API_SERVICES_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/host_context.h"
#include "platform/api/print_data.h"
#include "platform/api/print_engine.h"
#include "platform/api/processing_services.h"
#include "platform/api/request.h"

// The services a plug-in offers. Every service object is created by a getter
// export of the plug-in for one host context handle, which the service owns;
// the host owns the service and deletes it through its virtual destructor.
// The last two operations of every service return that host context handle.
namespace kavo::plugin2::iface {

// Signature of a getter export creating a service of type `Service`. The
// getter takes ownership of `context` whatever it returns: the created
// service deletes it, and a getter that creates nothing deletes it at once.
template <typename Service>
using ServiceGetter = Service* (*)(IHostContext* context);

// Data-type properties as ordered (key, value) pairs.
using PropertyList = std::vector<std::pair<std::string, std::string>>;

// The data-type properties a data-processing service carries.
class IDataProcessingInfo {
 public:
  virtual ~IDataProcessingInfo() = default;
  // The property list, for reading.
  virtual const PropertyList& getPropertyList() const = 0;
  // The same list, as searched by the property queries.
  virtual const PropertyList& getSearchList() const = 0;
};

// Reads, checks, writes and prints declarations of one data type.
class IVelkarDataProcessingService {
 public:
  virtual ~IVelkarDataProcessingService() = default;
  // Read the request's XML (EDS or NDS format) into a tax-case list that the
  // request takes over. 0 on success, else an error code.
  virtual int32_t readEds(DataProcessingRequest& request,
                          HostArgument* argument) = 0;
  virtual int32_t readNds(DataProcessingRequest& request,
                          HostArgument* argument) = 0;
  // Write the request's tax-case list as NDS XML into the request.
  virtual int32_t writeNds(DataProcessingRequest& request, HostArgument* first,
                           HostArgument* second) = 0;
  // Check, validate and enrich the request's tax-case list. `resultXml` holds
  // the incoming result XML and receives the processing result; `text`
  // receives the result text.
  virtual int32_t process(DataProcessingRequest& request,
                          VerarbeitungsDienste& verarbeitungsDienste,
                          TextDienst& textDienst, std::string& resultXml,
                          std::string& text) = 0;
  // Print every data block of the request through the host's print engine.
  virtual int32_t print(DataProcessingRequest& request,
                        PrintConverter& converter,
                        print2::PrintEngine& engine) = 0;
  virtual IHostContext* getHostContext() = 0;
  virtual const IHostContext* getHostContext() const = 0;
  virtual IDataProcessingInfo& getDataProcessingInfo() = 0;
  virtual const IDataProcessingInfo& getDataProcessingInfo() const = 0;
};

// Answers questions about a data type from its properties.
class IProcessingInfoService {
 public:
  virtual ~IProcessingInfoService() = default;
  // True and `value` set when `key` is known; else false, `value` untouched.
  virtual bool get(const std::string& key, std::string& value) = 0;
  // Adds the property unless `key` is known already (the first value stays).
  virtual void set(const std::string& key, const std::string& value) = 0;
  virtual IHostContext* getHostContext() = 0;
  virtual const IHostContext* getHostContext() const = 0;
};

// Hands out the XML schemas of the declaration format, zlib-compressed.
class ISchemaResolverService {
 public:
  virtual ~ISchemaResolverService() = default;
  // False when there is no such name (`name` untouched).
  virtual bool getRootSchemaName(std::string& name) = 0;
  virtual bool getSecondSchemaName(std::string& name) = 0;
  // Sets `rawSize` to 0 first. When the schema `name` is known: sets `data`
  // (owned by the plug-in, valid while it is loaded), `rawSize` (inflated)
  // and `compressedSize`, and returns true; else returns false.
  virtual bool getSchema(const std::string& name, const unsigned char*& data,
                         uint32_t& rawSize, uint32_t& compressedSize) = 0;
  virtual std::string getSchemaVersion() = 0;
  // Always an empty text.
  virtual std::string getDescription() = 0;
  virtual IHostContext* getHostContext() = 0;
  virtual const IHostContext* getHostContext() const = 0;
};

// Writes the allowed values of enumeration fields as XML.
class ISelectListService {
 public:
  virtual ~ISelectListService() = default;
  // Appends the select lists of `fieldKey` (all fields when empty) to
  // `target`. 0 when lists were written, else an error code.
  virtual int32_t getSelectList(const std::string& fieldKey,
                                std::string& target) = 0;
  virtual IHostContext* getHostContext() = 0;
  virtual const IHostContext* getHostContext() const = 0;
};

}  // namespace kavo::plugin2::iface

#endif  // KAVO_PLATFORM_API_SERVICES_H_
