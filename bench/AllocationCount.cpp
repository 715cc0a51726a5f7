/*
 * Routes both replaced forms of operator new through one function that bumps a shared counter and
 * takes C heap memory; the deletes leave the count alone, so a caller subtracts two readings.
 */
#include "AllocationCount.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> allocations{0};

void* Allocate(std::size_t size, std::size_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 128.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  // malloc(0) may return null, which would be thrown below as a failure.
  void* block = alignment <= alignof(std::max_align_t) ? std::malloc(size ? size : 1)
                                                       : std::aligned_alloc(alignment, rounded);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

namespace bench {

uint64_t Allocations() {
  return allocations.load(std::memory_order_relaxed);
}

}  // namespace bench

// The array and no-throw forms of the standard library call these.
void* operator new(std::size_t size) {
  return Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
// free takes malloc and aligned_alloc blocks alike, so the alignment goes unused.
void operator delete(void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
