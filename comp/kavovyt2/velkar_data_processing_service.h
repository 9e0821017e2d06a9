#ifndef KAVO_COMP_KAVOVYT2_VELKAR_DATA_PROCESSING_SERVICE_H_
#define KAVO_COMP_KAVOVYT2_VELKAR_DATA_PROCESSING_SERVICE_H_

#include "comp/kavovyt2/base_plugin_service.h"
#include "comp/kavovyt2/data_processing_info.h"
#include "comp/kavovyt2/data_type_properties.h"
#include "platform/api/services.h"

namespace kavo::vyt2 {

// Base of the data-processing services: owns the host context handle
// (BasePluginService) and the data-type properties of its data type. The
// operations on requests are the form's.
class VelkarDataProcessingService
    : public BasePluginService<plugin2::iface::IVelkarDataProcessingService> {
 public:
  VelkarDataProcessingService(plugin2::IHostContext* context,
                              const DataTypeProperties& properties)
      : BasePluginService(context), info_(properties) {}

  plugin2::iface::IDataProcessingInfo& getDataProcessingInfo() override {
    return info_;
  }
  const plugin2::iface::IDataProcessingInfo& getDataProcessingInfo()
      const override {
    return info_;
  }

 protected:
  const DataProcessingInfo& info() const { return info_; }

 private:
  DataProcessingInfo info_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_VELKAR_DATA_PROCESSING_SERVICE_H_
