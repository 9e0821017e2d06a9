#ifndef KAVO_UTIL_THREAD_CACHING_ALLOCATOR_H_
#define KAVO_UTIL_THREAD_CACHING_ALLOCATOR_H_

#include <cstddef>
#include <memory>

// Under AddressSanitizer every block goes back to std::allocator, so that a
// use after release is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define KAVO_UTIL_CACHE_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KAVO_UTIL_CACHE_BLOCKS 0
#endif
#endif
#ifndef KAVO_UTIL_CACHE_BLOCKS
#define KAVO_UTIL_CACHE_BLOCKS 1
#endif

namespace kavo::util {

namespace internal {

// The released blocks of one type that a thread keeps for its next
// allocations, linked through the blocks themselves. Trivially destructible,
// so that it can still be asked after the thread's objects have been
// destroyed: BlockCacheOwner then has emptied and closed it.
struct BlockCache {
  struct Block {
    Block* next;
  };
  Block* head = nullptr;
  std::size_t count = 0;
  bool closed = false;
};

// Hands the blocks of a thread's cache back when the thread ends.
template <typename T>
struct BlockCacheOwner {
  BlockCache& cache;
  ~BlockCacheOwner() {
    cache.closed = true;
    while (cache.head != nullptr) {
      BlockCache::Block* block = cache.head;
      cache.head = block->next;
      std::allocator<T>().deallocate(reinterpret_cast<T*>(block), 1);
    }
    cache.count = 0;
  }
};

}  // namespace internal

// A stateless allocator for the nodes of node-based containers (std::map,
// std::set, std::list): a single object comes from the blocks of its type
// the calling thread released before, up to kMaxCached of them, else from
// std::allocator; arrays always go to std::allocator. A block may be
// released by another thread than the one that took it; it then serves
// that thread. All instances compare equal, so that containers move, swap
// and splice their nodes freely.
template <typename T>
class ThreadCachingAllocator {
 public:
  using value_type = T;
  // Released blocks a thread keeps at most for each type; none for objects
  // too small to hold the link to the next block.
  static constexpr std::size_t kMaxCached =
      KAVO_UTIL_CACHE_BLOCKS &&
              sizeof(T) >= sizeof(internal::BlockCache::Block) &&
              alignof(T) >= alignof(internal::BlockCache::Block)
          ? 4096
          : 0;

  ThreadCachingAllocator() noexcept = default;
  template <typename U>
  ThreadCachingAllocator(const ThreadCachingAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (kMaxCached > 0 && n == 1) {
      internal::BlockCache& c = cache();
      if (c.head != nullptr) {
        internal::BlockCache::Block* block = c.head;
        c.head = block->next;
        --c.count;
        return reinterpret_cast<T*>(block);
      }
    }
    return std::allocator<T>().allocate(n);
  }

  void deallocate(T* p, std::size_t n) noexcept {
    if (kMaxCached > 0 && n == 1) {
      internal::BlockCache& c = cache();
      if (!c.closed && c.count < kMaxCached) {
        auto* block = reinterpret_cast<internal::BlockCache::Block*>(p);
        block->next = c.head;
        c.head = block;
        ++c.count;
        return;
      }
    }
    std::allocator<T>().deallocate(p, n);
  }

  friend bool operator==(const ThreadCachingAllocator&,
                         const ThreadCachingAllocator&) noexcept {
    return true;
  }

 private:
  static internal::BlockCache& cache() {
    thread_local internal::BlockCache cache;
    thread_local internal::BlockCacheOwner<T> owner{cache};
    return cache;
  }
};

}  // namespace kavo::util

#endif  // KAVO_UTIL_THREAD_CACHING_ALLOCATOR_H_
