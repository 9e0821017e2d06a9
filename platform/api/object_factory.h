#ifndef KAVO_PLATFORM_API_OBJECT_FACTORY_H_
#define KAVO_PLATFORM_API_OBJECT_FACTORY_H_

#include <atomic>
#include <boost/intrusive_ptr.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace kavo::print2 {

// Base of every object the print engine creates by name. The reference count
// starts at 0; holding the object in an ObjectPtr counts it, and the last
// release deletes it. The count is atomic, so objects shared between threads
// (process-wide formatters) may be held from several threads at once.
class BaseObject {
 public:
  BaseObject() = default;
  BaseObject(const BaseObject&) = delete;
  BaseObject& operator=(const BaseObject&) = delete;
  virtual ~BaseObject() = default;

  // Writes a one-line description of the object, for diagnostics.
  virtual void dump(std::ostream& out) const { out << "BaseObject"; }

  int32_t referenceCount() const {
    return references_.load(std::memory_order_acquire);
  }

 private:
  friend void intrusive_ptr_add_ref(const BaseObject* object) {
    object->references_.fetch_add(1, std::memory_order_relaxed);
  }
  friend void intrusive_ptr_release(const BaseObject* object) {
    if (object->references_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      delete object;
    }
  }

  mutable std::atomic<int32_t> references_{0};
};

template <typename T>
using ObjectPtr = boost::intrusive_ptr<T>;

// Creates objects of one print class for the host's print engine.
class ObjectAllocatorBase {
 public:
  virtual ~ObjectAllocatorBase() = default;
  // A new object with reference count 0; the caller takes it into an
  // ObjectPtr at once.
  virtual BaseObject* newInstance() const = 0;
  // Completes an object made by newInstance before the engine first uses it.
  virtual void initInstance(BaseObject& /*object*/) const {}
};

// The allocator of a default-constructible print class.
template <typename T>
class ObjectAllocator : public ObjectAllocatorBase {
 public:
  BaseObject* newInstance() const override { return new T(); }
};

// The registry of print classes by class name, filled by whoever offers
// classes (the plug-in before it calls the engine, the engine for its own)
// and read by the engine while it renders. Owns its allocators. Not safe for
// registration while another thread creates objects.
class ObjectFactory {
 public:
  virtual ~ObjectFactory() = default;

  // Registers `allocator` under `className`; the factory takes ownership. A
  // second registration of a name replaces the first.
  virtual void registerAllocator(const std::string& className,
                                 std::unique_ptr<ObjectAllocatorBase> allocator) {
    if (allocator) allocators_[className] = std::move(allocator);
  }

  bool isRegistered(const std::string& className) const {
    return allocators_.count(className) != 0;
  }

  // A new, initialised object of the class, or null when no class of that
  // name is registered. Exceptions of the class's constructor pass through.
  ObjectPtr<BaseObject> createObject(const std::string& className) const {
    const auto found = allocators_.find(className);
    if (found == allocators_.end()) return nullptr;
    ObjectPtr<BaseObject> object(found->second->newInstance());
    if (object) found->second->initInstance(*object);
    return object;
  }

 private:
  std::map<std::string, std::unique_ptr<ObjectAllocatorBase>> allocators_;
};

// Registers the default-constructible print class T under `className`.
template <typename T>
void registerClass(ObjectFactory& factory, const std::string& className) {
  factory.registerAllocator(className, std::make_unique<ObjectAllocator<T>>());
}

}  // namespace kavo::print2

#endif  // KAVO_PLATFORM_API_OBJECT_FACTORY_H_
