#pragma once
// The program's allocation functions replaced by malloc and free, so that a test can make large
// allocations fail and a benchmark can count allocations. Include this header in exactly one
// source file of a program: it defines the functions.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace kctest {

// Every allocation of the program so far.
inline std::size_t g_allocation_count = 0;
// Allocations of at least this many bytes fail (SIZE_MAX: none does).
inline std::size_t g_fail_allocations_from = SIZE_MAX;

inline void* ReplacedAllocate(std::size_t n) noexcept
{
    ++g_allocation_count;
    return n >= g_fail_allocations_from ? nullptr : std::malloc(n ? n : 1);
}

}  // namespace kctest

// The compiler cannot pair malloc and free across its own new and delete.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n)
{
    if (void* p = kctest::ReplacedAllocate(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n)
{
    if (void* p = kctest::ReplacedAllocate(n))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return kctest::ReplacedAllocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return kctest::ReplacedAllocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
