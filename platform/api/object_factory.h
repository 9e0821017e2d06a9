#ifndef KAVO_PLATFORM_API_OBJECT_FACTORY_H_
#define KAVO_PLATFORM_API_OBJECT_FACTORY_H_

#include <memory>
#include <string>

namespace kavo::print2 {

// Creates objects of one print class for the host's print engine.
class ObjectAllocatorBase {
 public:
  virtual ~ObjectAllocatorBase() = default;
};

// The host's registry of print classes, by class name. The print engine
// creates registered classes by name while it renders.
class ObjectFactory {
 public:
  virtual ~ObjectFactory() = default;
  // Registers `allocator` under `className`; the factory takes ownership.
  virtual void registerAllocator(const std::string& className,
                                 std::unique_ptr<ObjectAllocatorBase> allocator) = 0;
};

// The host's print engine, handed through to the plug-in's PDF driver.
class PrintEngine;

}  // namespace kavo::print2

#endif  // KAVO_PLATFORM_API_OBJECT_FACTORY_H_
