#ifndef KAVO_PLATFORM_API_HOST_CONTEXT_H_
#define KAVO_PLATFORM_API_HOST_CONTEXT_H_

namespace kavo::plugin2 {

// Handle of the host for one service object. The host creates a handle for
// every getter call; the service created by that getter owns it and deletes it
// through this virtual destructor. The plug-in hands it back to the host's
// factory functions and otherwise treats it as opaque.
class IHostContext {
 public:
  virtual ~IHostContext() = default;
};

}  // namespace kavo::plugin2

#endif  // KAVO_PLATFORM_API_HOST_CONTEXT_H_
