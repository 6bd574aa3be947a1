#pragma once
// A counting replacement of the global operator new, for the programs that show a frame
// allocates nothing: `klonky::test::Allocations()` is the count so far. It defines the
// operators, so a program includes it in exactly one file. The sanitizers bring their own
// allocator, which a counting one would clash with: under them nothing is replaced and
// KLONKY_COUNTS_ALLOCATIONS is 0.
#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KLONKY_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KLONKY_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef KLONKY_COUNTS_ALLOCATIONS
#define KLONKY_COUNTS_ALLOCATIONS 1
#endif

namespace klonky::test {
inline std::atomic<long> allocationCount{0};
inline long Allocations() {
    return allocationCount.load(std::memory_order_relaxed);
}
}  // namespace klonky::test

#if KLONKY_COUNTS_ALLOCATIONS
// GCC sees free() on memory from a new-expression once these are inlined, which is what a
// replacement means to do.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    klonky::test::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
    klonky::test::allocationCount.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif
