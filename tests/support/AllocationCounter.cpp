/*
 * Replaces the global plain operator new and delete for the test binary with wrappers over malloc
 * and free. allocate counts a call only while a ScopedAllocationCounter is alive on the calling
 * thread. A depth counter lets these scopes nest, and each scope reports the count since it began.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
// A depth rather than a flag, so an inner scope ending does not stop an outer one counting.
thread_local int countingDepth = 0;
thread_local long allocationCount = 0;

void* allocate (std::size_t size)
{
    if (countingDepth > 0)
        ++allocationCount;
    // A zero size becomes malloc(1), so operator new still returns a distinct non-null pointer.
    return std::malloc (size == 0 ? 1 : size);
}
} // namespace

namespace zavromel::test
{

// Each counter snapshots the running total, so nested counters each see only allocations since
// their own start.
ScopedAllocationCounter::ScopedAllocationCounter() : startCount (allocationCount)
{
    ++countingDepth;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    --countingDepth;
}

long ScopedAllocationCounter::count() const
{
    return allocationCount - startCount;
}

} // namespace zavromel::test

// Plain (not over-aligned) new and delete, routed through malloc and free.
void* operator new (std::size_t size)
{
    // A null from malloc becomes bad_alloc here, while the nothrow overloads return null instead.
    if (void* p = allocate (size))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    return ::operator new (size);
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate (size);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate (size);
}

// Every replaced new allocates with malloc, so every delete form releases with free.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }
