#include "platform/engine/BlockPool.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace engine::detail {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kChunkAlignment = 64;  // a cache line
constexpr std::size_t kClassCount = 64;
constexpr std::size_t kLargest = kGranule * kClassCount;
constexpr std::size_t kChunkBytes = 256 * 1024;

struct FreeBlockLink {
  FreeBlockLink* next;
};

class Pool {
 public:
  void* Allocate(std::size_t size) {
    const std::size_t index = ClassOf(size);
    const std::lock_guard<std::mutex> lock(mutex_);
    SizeClass& c = classes_[index];
    if (c.free) {
      FreeBlockLink* block = c.free;
      c.free = block->next;
      return block;
    }
    const std::size_t blockBytes = (index + 1) * kGranule;
    if (c.next == nullptr || c.next + blockBytes > c.end) {
      c.next = NewChunk();
      c.end = c.next + kChunkBytes;
    }
    void* block = c.next;
    c.next += blockBytes;
    return block;
  }

  void Free(void* block, std::size_t size) noexcept {
    const std::lock_guard<std::mutex> lock(mutex_);
    SizeClass& c = classes_[ClassOf(size)];
    c.free = new (block) FreeBlockLink{c.free};
  }

 private:
  struct SizeClass {
    FreeBlockLink* free = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
  };

  static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

  std::byte* NewChunk() {
    auto* chunk =
        static_cast<std::byte*>(::operator new (kChunkBytes, std::align_val_t{kChunkAlignment}));
    chunks_.push_back(chunk);
    return chunk;
  }

  std::mutex mutex_;
  std::array<SizeClass, kClassCount> classes_{};
  std::vector<std::byte*> chunks_;  // kept for the life of the process
};

// Never destroyed: objects of static lifetime may still give blocks back while the program ends.
Pool& ThePool() {
  static Pool* pool = new Pool();
  return *pool;
}

// A block whose size is a multiple of its alignment (up to a cache line) stays aligned when its
// class is carved from a chunk aligned to a cache line.
bool Pooled(std::size_t size, std::size_t alignment) {
  return size <= kLargest && alignment <= kChunkAlignment && size % alignment == 0;
}

}  // namespace

void* AllocateBlock(std::size_t size, std::size_t alignment) {
  if (!Pooled(size, alignment)) return ::operator new (size, std::align_val_t{alignment});
  return ThePool().Allocate(size);
}

void FreeBlock(void* block, std::size_t size, std::size_t alignment) noexcept {
  if (!block) return;
  if (!Pooled(size, alignment)) {
    ::operator delete (block, size, std::align_val_t{alignment});
    return;
  }
  ThePool().Free(block, size);
}

}  // namespace engine::detail
