#pragma once

#include <cstddef>

namespace engine::detail {

// Storage for scene objects and behaviours: blocks of one size class taken from large chunks, in
// the order they are asked for, so the objects of a level (and their behaviours) lie next to each
// other in memory and a frame walks them as streams instead of hopping around the heap. Freed
// blocks are reused for the next block of their size. Thread safe; blocks larger than the
// biggest class come from the ordinary heap.
void* AllocateBlock(std::size_t size, std::size_t alignment);
void FreeBlock(void* block, std::size_t size, std::size_t alignment) noexcept;

}  // namespace engine::detail
