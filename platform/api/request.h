#ifndef KAVO_PLATFORM_API_REQUEST_H_
#define KAVO_PLATFORM_API_REQUEST_H_

#include <cstddef>
#include <memory>
#include <string>

#include "platform/api/nutzdaten.h"
#include "platform/api/print_data.h"

namespace kavo::plugin2 {

// Control data of a request: what the caller asked for and where results go.
// Owned by its request.
class IControlData {
 public:
  virtual ~IControlData() = default;
  virtual std::string getDatenart() const = 0;
  virtual std::string getProducerKey() const = 0;
  virtual std::string getVorgang() const = 0;
  virtual void setRecipientKind(const std::string& kind) = 0;
  virtual void setRecipient(const std::string& recipient) = 0;
  virtual bool wantsErrors() const = 0;
  virtual bool wantsPdf() const = 0;
  virtual bool wantsSuccessDetailA() const = 0;
  virtual bool wantsSuccessDetailB() const = 0;
  virtual bool wantsHints() const = 0;
  virtual bool isFirstPageOnly() const = 0;
  virtual std::string getPdfFileName() const = 0;
  virtual bool isTestCase() const = 0;
};

// One processing request of the host: the declaration XML, its control data,
// and the tax-case list and result text the plug-in hands back. The host owns
// the request.
class DataProcessingRequest {
 public:
  virtual ~DataProcessingRequest() = default;
  // The declaration XML. It stays unchanged and in place while the request
  // lives, so readers may keep pointers into it.
  virtual const std::string& getXmlText() const = 0;
  virtual IControlData& getControlData() = 0;
  // What the host knows about the print of this request.
  virtual const PrintParameters& getPrintParameters() const = 0;
  // The tax-case list set by a reader, or null.
  virtual INutzdaten* getNutzdaten() = 0;
  // The request takes ownership of `list` (replacing and deleting an earlier
  // one).
  virtual void setNutzdaten(std::unique_ptr<INutzdaten> list) = 0;
  // The span of the data block inside getXmlText(): a pointer into that text
  // and a length in bytes.
  virtual void setNutzdatenSpan(const char* start, std::size_t length) = 0;
  // The written NDS XML.
  virtual void setResultText(const std::string& ndsXml) = 0;
};

// Further arguments of the read and write operations, which the plug-in does
// not read. Opaque to the plug-in.
class HostArgument;

}  // namespace kavo::plugin2

#endif  // KAVO_PLATFORM_API_REQUEST_H_
