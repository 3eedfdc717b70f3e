// The test program's allocation functions: plain malloc and free, except that large requests
// fail while doctest::g_fail_large_allocations is set (the document's out-of-memory path).

#include <cstdlib>
#include <new>

#include "tests/document/DocFixture.h"

namespace doctest {
// Starts false, so every allocation succeeds until a test sets the flag, and only for as long as
// it stays set.
bool g_fail_large_allocations = false;
}

namespace {

void* Allocate(std::size_t n)
{
    // Only requests of 32 KiB and more fail, so small allocations such as strings and test
    // bookkeeping keep working while a test drives the document into its out-of-memory branch.
    if (doctest::g_fail_large_allocations && n >= 32 * 1024)
        return nullptr;
    // A zero-byte request asks malloc for one byte, so that a zero-size new still gets a unique,
    // non-null pointer instead of a null that would be thrown as bad_alloc.
    return std::malloc(n ? n : 1);
}

}  // namespace

void* operator new(std::size_t n)
{
    if (void* p = Allocate(n))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t n)
{
    if (void* p = Allocate(n))
        return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
// Each delete form frees with free, matching the malloc behind every new form above.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
