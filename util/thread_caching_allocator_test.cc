/*
 * Runs std::map on the allocator to check that released nodes are reused, that containers can
 * exchange nodes, and that a block may be freed by a thread that did not allocate it.
 */
#include "util/thread_caching_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kavo::util {
namespace {

using Map = std::map<int, std::string, std::less<int>,
                     ThreadCachingAllocator<std::pair<const int, std::string>>>;

// The address of the element identifies its node. The key must be present, as the end iterator is
// dereferenced otherwise.
const void* nodeOf(const Map& map, int key) {
  return &*map.find(key);
}

TEST(ThreadCachingAllocatorTest, ReusesTheBlocksAThreadReleased) {
  if (Map::allocator_type::kMaxCached == 0) {
    GTEST_SKIP() << "blocks are not kept under AddressSanitizer";
  }
  Map map;
  map.emplace(1, "eins");
  const void* node = nodeOf(map, 1);
  map.erase(1);
  map.emplace(2, "zwei");
  // The block released last is handed out first, so the new node takes the place of the erased
  // one.
  EXPECT_EQ(nodeOf(map, 2), node);
}

TEST(ThreadCachingAllocatorTest, ContainersCopyMoveAndSwapTheirNodes) {
  Map a{{1, "a"}, {2, "b"}};
  Map b = a;
  Map c = std::move(a);
  b.swap(c);
  c.merge(Map{{3, "c"}});
  EXPECT_EQ(b, (Map{{1, "a"}, {2, "b"}}));
  EXPECT_EQ(c, (Map{{1, "a"}, {2, "b"}, {3, "c"}}));
  // Arrays go to std::allocator.
  ThreadCachingAllocator<int64_t> allocator;
  int64_t* array = allocator.allocate(3);
  allocator.deallocate(array, 3);
}

TEST(ThreadCachingAllocatorConcurrentTest, BlocksReleasedByOtherThreadsServeThem) {
  std::vector<std::unique_ptr<Map>> maps;
  for (int i = 0; i < 4; ++i) {
    maps.push_back(std::make_unique<Map>());
    for (int key = 0; key < 1000; ++key) maps.back()->emplace(key, "w");
  }
  std::vector<std::thread> threads;
  for (auto& map : maps) {
    threads.emplace_back([&map] {
      // Releases 1000 nodes allocated by the main thread; where blocks are kept, the first 1000 of
      // the 2000 insertions below reuse them.
      map.reset();
      Map own;
      for (int key = 0; key < 2000; ++key) own.emplace(key, "x");
      EXPECT_EQ(own.size(), 2000u);
    });
  }
  // The threads hold references into `maps`, so they must finish before it is destroyed.
  for (std::thread& thread : threads) thread.join();
}

}  // namespace
}  // namespace kavo::util
