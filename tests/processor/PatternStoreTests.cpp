/*
 * Tests the processor's pattern store: the empty state of a new instance, copies and snapshots
 * taken under its lock, commits that swap vectors in and bump a revision, and commits that only
 * land if the revision is still the one read earlier. Most tests check the store through the
 * public calls and then again through ZavromelProcessorTestAccess, so a change to either path
 * shows up here. The concurrent test has a reader thread snapshotting while the main thread
 * commits, to check that each snapshot sees a single commit. The last group checks the seed, named
 * locks kept as properties on the state root, and per-bar locks.
 */
#include "AllocationCounter.h"
#include "ProcessorTestAccess.h"

#include <gtest/gtest.h>

#include <thread>

using zavromel::PatternHeader;
using zavromel::PatternNote;
using zavromel::SourceInfo;
using Access = ZavromelProcessorTestAccess;

namespace
{
// Builds count notes on steps 0, 1, 2, … with pitch firstPitch + i % 40, so pitches repeat every
// forty notes: with the default 36, note 40 has pitch 36 again.
std::vector<PatternNote> makeNotes (int count, int firstPitch = 36)
{
    std::vector<PatternNote> notes;
    for (int i = 0; i < count; ++i)
        notes.push_back ({ i, firstPitch + i % 40, 0.5f, 0.5f, false });
    return notes;
}
} // namespace

TEST (PatternStore, FreshInstanceHasNoPattern)
{
    ZavromelAudioProcessor p;
    EXPECT_FALSE (p.hasPattern());
    EXPECT_TRUE (p.copyPatternNotes().empty());

    std::vector<PatternNote> notes, source;
    PatternHeader header;
    SourceInfo info;
    // Starts at -1 so the check below shows that the snapshot wrote the revision rather than
    // leaving it alone.
    int32_t revision = -1;
    p.snapshotPattern (notes, &header, &info, &revision, &source);
    EXPECT_TRUE (notes.empty());
    EXPECT_TRUE (source.empty());
    EXPECT_EQ (header, (PatternHeader { 0, 1, 2, 2 }));
    EXPECT_EQ (info, (SourceInfo { 1, 0, -1, 0, 1, 2, 2 }));
    // No commit has happened yet, so the revision counter is still at its starting value of zero.
    EXPECT_EQ (revision, 0);
    EXPECT_EQ (p.currentSeed.load(), 0u);
    EXPECT_FALSE (p.patternChanged.load());
}

// The room reserved before locking fits a finished pattern; a larger store costs one doubling per retry.
TEST (PatternStore, CopyReservesRoomAndGrowsOutsideTheLock)
{
    struct Case
    {
        int storedNotes;
        long expectedAllocations;
    };
    // The cases imply 128 stored notes still fit the first reservation, while 129 and 256 need one
    // doubling and 300 needs two, giving one, two and three allocations.
    for (const auto c : { Case { 0, 1 }, Case { 128, 1 }, Case { 129, 2 }, Case { 256, 2 }, Case { 300, 3 } })
    {
        ZavromelAudioProcessor p;
        const auto stored = makeNotes (c.storedNotes);
        Access::setPattern (p, stored, { 0, 1, 8, 2 });

        std::vector<PatternNote> copy;
        {
            // Only allocations made while the counter is alive are counted, so the comparison with
            // stored below is not measured.
            zavromel::test::ScopedAllocationCounter counter;
            copy = p.copyPatternNotes();
            EXPECT_EQ (counter.count(), c.expectedAllocations) << c.storedNotes << " notes";
        }
        EXPECT_EQ (copy, stored);
        EXPECT_EQ (p.hasPattern(), c.storedNotes > 0);
    }
}

TEST (PatternStore, SnapshotCopiesEverythingTogether)
{
    ZavromelAudioProcessor p;
    const auto notes = makeNotes (20);
    const auto sourceNotes = makeNotes (300, 40); // more than the first reservation
    const PatternHeader header { 5, 3, 4, 3 };
    const SourceInfo source { 0, 0, -1, 2, 8, 1, 1 };
    p.commitPattern (std::vector (notes), header, source, std::vector (sourceNotes));

    // Both targets start non-empty, with one and two notes, so matching exactly below shows the
    // snapshot replaces their contents rather than appending.
    std::vector<PatternNote> gotNotes { PatternNote {} }, gotSource { PatternNote {}, PatternNote {} };
    PatternHeader gotHeader;
    SourceInfo gotInfo;
    int32_t gotRevision = -1;
    p.snapshotPattern (gotNotes, &gotHeader, &gotInfo, &gotRevision, &gotSource);
    EXPECT_EQ (gotNotes, notes);
    EXPECT_EQ (gotSource, sourceNotes);
    EXPECT_EQ (gotHeader, header);
    EXPECT_EQ (gotInfo, source);
    // A single commitPattern on a fresh processor leaves the revision at one.
    EXPECT_EQ (gotRevision, 1);

    // Without the optional parts only the notes are copied.
    std::vector<PatternNote> onlyNotes;
    // With the header, info, revision and source arguments left out, only the notes are filled in.
    p.snapshotPattern (onlyNotes);
    EXPECT_EQ (onlyNotes, notes);
}

TEST (PatternStore, CommitSwapsInCountsAndRaisesTheFlagWithoutAllocating)
{
    ZavromelAudioProcessor p;
    Access::setPattern (p, makeNotes (4), {});
    p.patternChanged = false;

    auto next = makeNotes (7);
    auto nextSource = makeNotes (3);
    {
        // A count of zero means the commit took the moved vectors' storage without copying the
        // notes into new memory.
        zavromel::test::ScopedAllocationCounter counter;
        p.commitPattern (std::move (next), { 1, 2, 1, 4 }, { 2, 99, 7, 0, 1, 2, 2 }, std::move (nextSource));
        EXPECT_EQ (counter.count(), 0);
    }
    // The arguments gave their storage back: they held the previous pattern after the swap.
    EXPECT_EQ (next.capacity(), 0u);
    EXPECT_EQ (nextSource.capacity(), 0u);

    EXPECT_TRUE (p.patternChanged.load());
    // Two, because Access::setPattern above has already moved the revision to one before this
    // commit.
    EXPECT_EQ (Access::revision (p), 2);
    EXPECT_EQ (Access::patternNotes (p), makeNotes (7));
    EXPECT_EQ (Access::sourceNotes (p), makeNotes (3));
    EXPECT_EQ (Access::patternHeader (p), (PatternHeader { 1, 2, 1, 4 }));
    EXPECT_EQ (Access::sourceInfo (p), (SourceInfo { 2, 99, 7, 0, 1, 2, 2 }));

    // An empty pattern replaces the whole store too.
    p.commitPattern ({}, {}, {}, {});
    EXPECT_FALSE (p.hasPattern());
    EXPECT_TRUE (Access::sourceNotes (p).empty());
    // Committing an empty pattern still bumps the revision, from two to three.
    EXPECT_EQ (Access::revision (p), 3);
}

TEST (PatternStore, ConditionalCommitDropsStaleWork)
{
    ZavromelAudioProcessor p;
    int32_t seenRevision = -1;
    std::vector<PatternNote> scratch;
    // The header and info pointers are null, so only the notes and the revision (zero here) are
    // read.
    p.snapshotPattern (scratch, nullptr, nullptr, &seenRevision);

    // Another commit lands between the read and the conditional commit.
    p.commitPattern (makeNotes (5), { 3, 3, 1, 3 }, { 2, 42, 11, 0, 1, 2, 2 }, {});
    p.patternChanged = false;

    auto stale = makeNotes (9);
    // seenRevision is zero while the store is now at one, so the commit is refused and everything
    // checked below keeps its earlier value, including the flag.
    EXPECT_FALSE (p.commitPatternIfRevision (std::move (stale), { 7, 7, 8, 1 }, {}, makeNotes (2), seenRevision));
    // The refused commit still took the moved vector's storage, leaving stale empty.
    EXPECT_EQ (stale.capacity(), 0u);
    EXPECT_EQ (Access::patternNotes (p), makeNotes (5));
    EXPECT_TRUE (Access::sourceNotes (p).empty());
    EXPECT_EQ (Access::patternHeader (p), (PatternHeader { 3, 3, 1, 3 }));
    EXPECT_EQ (Access::sourceInfo (p), (SourceInfo { 2, 42, 11, 0, 1, 2, 2 }));
    EXPECT_EQ (Access::revision (p), 1);
    EXPECT_FALSE (p.patternChanged.load());

    // Passing the current revision of one lets the commit through; it bumps the revision to two
    // and raises the flag.
    EXPECT_TRUE (p.commitPatternIfRevision (makeNotes (9), { 7, 7, 8, 1 }, {}, makeNotes (2), 1));
    EXPECT_EQ (Access::revision (p), 2);
    EXPECT_EQ (Access::patternNotes (p), makeNotes (9));
    EXPECT_EQ (Access::sourceNotes (p), makeNotes (2));
    EXPECT_TRUE (p.patternChanged.load());
}

// Each commit stores a pattern whose size is written into the other guarded fields too; a reader under the
// lock must never see them disagree, nor the revision go back.
TEST (PatternStore, ReadersSeeOneCommitAtATime)
{
    ZavromelAudioProcessor p;
    p.commitPattern (makeNotes (1), { 0, 1, 1, 2 }, { 2, 1u, -1, 0, 1, 2, 2 }, {});
    std::atomic<bool> done { false };
    std::atomic<int> mismatches { 0 };

    std::thread reader ([&] {
        std::vector<PatternNote> notes, source;
        PatternHeader header;
        SourceInfo info;
        int32_t revision = 0, lastRevision = 0;
        while (! done.load())
        {
            p.snapshotPattern (notes, &header, &info, &revision, &source);
            const auto n = (int) notes.size();
            // Every commit writes n into the header's bars and the seed and stores n / 2 source
            // notes; for n = 7 that is bars 7, seed 7 and 3 source notes. Any other mix, or a
            // revision lower than the one seen before, counts as a mismatch.
            if (header.bars != n || (int) info.seed != n || (int) source.size() != n / 2 || revision < lastRevision)
                ++mismatches;
            lastRevision = revision;
        }
    });

    for (int i = 1; i <= 2000; ++i)
    {
        // n runs from 1 to 200 and starts over, since i % 200 is zero at i = 200.
        const int n = 1 + i % 200;
        p.commitPattern (makeNotes (n), { 0, 1, n, 2 }, { 2, (uint32_t) n, -1, 0, 1, 2, 2 }, makeNotes (n / 2));
    }
    done = true;
    reader.join();
    EXPECT_EQ (mismatches.load(), 0);
    // One commit before the loop plus 2000 inside it.
    EXPECT_EQ (Access::revision (p), 2001);
}

TEST (SeedAndLocks, SeedIsKeptAtomicallyAndAsAPositive64BitProperty)
{
    ZavromelAudioProcessor p;
    // The last two seeds are above the largest int32, so only a 64-bit property holds them as the
    // same positive number.
    for (const uint32_t seed : { 0u, 1u, 2147483648u, 4294967295u })
    {
        p.setSeed (seed);
        EXPECT_EQ (p.currentSeed.load(), seed);
        const auto property = p.apvts.state.getProperty ("seed");
        EXPECT_TRUE (property.isInt64());
        EXPECT_EQ ((juce::int64) property, (juce::int64) seed);
    }
}

TEST (SeedAndLocks, LockPropertiesLiveOnTheRoot)
{
    ZavromelAudioProcessor p;
    EXPECT_FALSE (p.isLocked ("seed"));
    EXPECT_FALSE (p.apvts.state.hasProperty ("lock_seed"));

    // A lock on "seed" is stored as the property "lock_seed" on the state root.
    p.setLock ("seed", true);
    EXPECT_TRUE (p.isLocked ("seed"));
    EXPECT_TRUE ((bool) p.apvts.state.getProperty ("lock_seed"));

    // Setting a lock to false still creates the property; an unset name like "swing" reads as
    // unlocked.
    p.setLock ("density", false);
    EXPECT_FALSE (p.isLocked ("density"));
    EXPECT_TRUE (p.apvts.state.hasProperty ("lock_density"));
    EXPECT_FALSE (p.isLocked ("swing"));
}

TEST (SeedAndLocks, BarLocksIgnoreBarsOutOfRange)
{
    ZavromelAudioProcessor p;
    // Only bars 0 to 7 are kept, so 8 and -1 are ignored and no bar changes.
    p.setBarLocked (8, true);
    p.setBarLocked (-1, true);
    for (int bar = 0; bar < 8; ++bar)
        EXPECT_FALSE (p.isBarLocked (bar));
    EXPECT_FALSE (p.isBarLocked (8));
    EXPECT_FALSE (p.isBarLocked (-1));

    p.setBarLocked (7, true);
    p.setBarLocked (0, true);
    p.setBarLocked (0, false);
    EXPECT_TRUE (p.isBarLocked (7));
    // The barLocked atomics read the same value as isBarLocked.
    EXPECT_TRUE (p.barLocked[7].load());
    EXPECT_FALSE (p.isBarLocked (0));
}
