#ifndef KAVO_PLATFORM_API_HOST_API_H_
#define KAVO_PLATFORM_API_HOST_API_H_

// Everything a plug-in sees of its host, in one include.
#include "platform/api/facilities.h"
#include "platform/api/host_context.h"
#include "platform/api/host_factory.h"
#include "platform/api/nutzdaten.h"
#include "platform/api/object_factory.h"
#include "platform/api/print_classes.h"
#include "platform/api/print_data.h"
#include "platform/api/print_engine.h"
#include "platform/api/print_state.h"
#include "platform/api/processing_services.h"
#include "platform/api/registration.h"
#include "platform/api/request.h"
#include "platform/api/services.h"

#endif  // KAVO_PLATFORM_API_HOST_API_H_
