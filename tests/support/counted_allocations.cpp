/*
 * Replaces the global operator new and delete with malloc and free, and counts each request in the
 * requesting thread, failed ones included.
 */
#include "tests/support/counted_allocations.h"

#include <cstdlib>
#include <new>

namespace {
// The replaced operator new has nowhere else to count.
thread_local std::size_t allocations = 0;
}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  // malloc(0) may return null, which the throwing form would report as bad_alloc.
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size) {
  if (void* block = operator new(size, std::nothrow)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

namespace kelsa::test {

std::size_t allocationsSoFar() {
  return allocations;
}

}  // namespace kelsa::test
