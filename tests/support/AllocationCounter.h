#pragma once

namespace zavromel::test
{

// Counts calls of the global operator new made by the current thread while the object lives. The test binary
// replaces operator new for this (AllocationCounter.cpp); outside such a scope nothing is counted.
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

    long count() const;

private:
    long startCount;
};

} // namespace zavromel::test
