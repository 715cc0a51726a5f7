#pragma once

#include <cstdint>

// Every operator new of the benchmark binary is counted (AllocationCount.cpp replaces the global
// ones), so a benchmark can report how many allocations a stretch of its work made.
namespace bench {

uint64_t Allocations();

}  // namespace bench
