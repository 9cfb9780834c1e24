#include "LargestAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<int> watchers { 0 };
std::atomic<std::size_t> largest { 0 };

void* allocate (std::size_t size) noexcept
{
    if (watchers.load (std::memory_order_relaxed) > 0)
    {
        auto seen = largest.load (std::memory_order_relaxed);
        while (size > seen && ! largest.compare_exchange_weak (seen, size, std::memory_order_relaxed))
        {
        }
    }
    return std::malloc (size == 0 ? 1 : size);
}

void* allocateOrThrow (std::size_t size)
{
    if (auto* p = allocate (size))
        return p;
    throw std::bad_alloc();
}
} // namespace

// Every form without an alignment goes to malloc and free, so that pairs always match; the
// aligned forms stay with the runtime, which pairs them among themselves.
void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }

namespace malvor::test
{
LargestAllocation::LargestAllocation()
{
    largest.store (0);
    ++watchers;
}

LargestAllocation::~LargestAllocation() { --watchers; }

std::size_t LargestAllocation::bytes() const { return largest.load(); }
} // namespace malvor::test
