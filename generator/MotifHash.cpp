/*
 * Turns a bar into a 28-bit fingerprint that ignores rotating the rhythm by whole beats and
 * transposing the degree classes. prepareMotif sorts and validates the events and builds the class
 * lists. buildRhythmSignature takes the smallest rotation of the step list over the four beat
 * anchors, records every anchor that ties with it, and starts an FNV-1a hash with the event count
 * and that rotation. motifHash appends the smallest interval string over the tied rotations.
 * motifHashesForValues yields that same hash for seven variants of one entry in a single pass.
 */
#include "MotifHash.h"

#include "IntMath.h"

#include <cstddef>

namespace zavromel
{

namespace
{
    constexpr uint64_t fnvOffsetBasis = 14695981039346656037ull;
    constexpr uint64_t fnvPrime = 1099511628211ull;

    // One FNV-1a step: xor the byte in, then multiply by the prime.
    constexpr uint64_t fnvAppend (uint64_t state, uint8_t byte)
    {
        return (state ^ byte) * fnvPrime;
    }

    // Unsigned bytewise order over n bytes, first difference decides.
    int compareBytes (const uint8_t* a, const uint8_t* b, int n)
    {
        for (int i = 0; i < n; ++i)
            if (a[i] != b[i])
                return a[i] < b[i] ? -1 : 1;
        return 0;
    }
} // namespace

bool prepareMotif (const MotifPoint* points, int count, PreparedMotif& out)
{
    if (count < 0 || count > maxMotifEvents)
        return false;

    std::array<int32_t, maxMotifEvents> steps{};
    std::array<uint8_t, maxMotifEvents> classes{};

    // Insertion sort by step, then class: at most sixteen entries.
    for (int i = 0; i < count; ++i)
    {
        const int32_t step = points[i].step;
        // mod7 folds any degree into 0..6; for example, -3 becomes 4 and 9 becomes 2.
        const auto cls = (uint8_t) mod7 (points[i].degree);
        int j = i;
        // Ties on step are ordered by class, so a duplicate step always sits next to its twin for
        // the check below.
        while (j > 0 && (steps[(std::size_t) j - 1] > step || (steps[(std::size_t) j - 1] == step && classes[(std::size_t) j - 1] > cls)))
        {
            steps[(std::size_t) j] = steps[(std::size_t) j - 1];
            classes[(std::size_t) j] = classes[(std::size_t) j - 1];
            --j;
        }
        steps[(std::size_t) j] = step;
        classes[(std::size_t) j] = cls;
    }

    for (int i = 0; i < count; ++i)
    {
        const auto s = steps[(std::size_t) i];
        if (s < 0 || s > 15 || (i > 0 && s == steps[(std::size_t) i - 1]))
            return false;
    }

    out.eventCount = count;
    bool coarserDiffers = false;
    for (int i = 0; i < count; ++i)
    {
        const auto cls = classes[(std::size_t) i];
        const auto coarse = (uint8_t) degreeClassMap[cls];
        out.steps[(std::size_t) i] = (uint8_t) steps[(std::size_t) i];
        out.degreeLists[0][(std::size_t) i] = cls;
        out.degreeLists[1][(std::size_t) i] = coarse;
        coarserDiffers = coarserDiffers || coarse != cls;
    }
    // The coarse list is tested only when it differs from the fine one, so an identical list is
    // never looked up twice.
    out.listCount = coarserDiffers ? 2 : 1;
    return true;
}

bool prepareMotif (const std::vector<BarEvent>& events, PreparedMotif& out)
{
    if (events.size() > (std::size_t) maxMotifEvents)
        return false;

    std::array<MotifPoint, maxMotifEvents> points{};
    for (size_t i = 0; i < events.size(); ++i)
        points[i] = {events[i].step, events[i].degree};
    return prepareMotif (points.data(), (int) events.size(), out);
}

void buildRhythmSignature (const uint8_t* steps, int n, RhythmSignature& signature)
{
    signature.eventCount = n;
    signature.tieCount = 0;

    for (int anchor = 0; anchor < 16; anchor += 4)
    {
        int first = 0;
        // first is the index of the first step at or past the anchor; when there is none it equals
        // n, and every step wraps.
        while (first < n && steps[first] < anchor)
            ++first;

        // Rotation byte at each place: the steps from `first` on, then the wrapped ones, relative to the anchor.
        auto rotationAt = [&] (int place)
        {
            // Example: steps {2, 6, 13} with anchor 4 give first = 1 and the rotation {2, 9, 14}.
            const int pos = first + place < n ? first + place : first + place - n;
            const int shifted = steps[pos] - anchor;
            return (uint8_t) (shifted < 0 ? shifted + 16 : shifted);
        };

        // order -1 makes the first anchor canonical. A later anchor that compares greater is
        // dropped, a smaller one restarts the tie list, and an equal one joins it. With four
        // anchors, tieCount never exceeds maxRhythmTies.
        int order = -1;
        if (signature.tieCount > 0)
        {
            order = 0;
            for (int place = 0; place < n && order == 0; ++place)
            {
                const uint8_t r = rotationAt (place);
                const uint8_t c = signature.canonical[(std::size_t) place];
                order = r == c ? 0 : (r < c ? -1 : 1);
            }
        }
        if (order > 0)
            continue;

        if (order < 0)
        {
            for (int place = 0; place < n; ++place)
                signature.canonical[(std::size_t) place] = rotationAt (place);
            signature.tieCount = 0;
        }
        auto& perm = signature.perms[(std::size_t) signature.tieCount++];
        for (int place = 0; place < n; ++place)
            perm[(std::size_t) place] = (uint8_t) (first + place < n ? first + place : first + place - n);
    }

    // The event count is hashed before the canonical bytes, so bars with different numbers of
    // events start from different states.
    uint64_t h = fnvAppend (fnvOffsetBasis, (uint8_t) (n & 0xff));
    for (int i = 0; i < n; ++i)
        h = fnvAppend (h, signature.canonical[(std::size_t) i]);
    signature.hashState = h;
}

uint32_t motifHash (const RhythmSignature& signature, const uint8_t* degrees)
{
    const int n = signature.eventCount;
    std::array<uint8_t, maxMotifEvents> best{};

    for (int t = 0; t < signature.tieCount; ++t)
    {
        const auto& perm = signature.perms[(std::size_t) t];
        std::array<uint8_t, maxMotifEvents> intervals{};
        // Intervals are measured modulo 7 from the rotation's first event, which makes the hash
        // blind to transposition. Example: degrees {3, 5, 1} give {0, 2, 5}.
        const int base = n > 0 ? degrees[perm[0]] : 0;
        for (int place = 0; place < n; ++place)
        {
            const int d = degrees[perm[(std::size_t) place]] - base;
            intervals[(std::size_t) place] = (uint8_t) (d < 0 ? d + 7 : d);
        }
        // Among tied rotations the smallest interval string wins, so the result does not depend on
        // which anchor was recorded first.
        if (t == 0 || compareBytes (intervals.data(), best.data(), n) < 0)
            best = intervals;
    }

    uint64_t h = signature.hashState;
    for (int i = 0; i < n; ++i)
        h = fnvAppend (h, best[(std::size_t) i]);
    // Keeps the top 28 bits of the 64-bit state.
    return (uint32_t) (h >> 36);
}

void motifHashesForValues (const RhythmSignature& signature, const uint8_t* degrees, int position,
                           std::array<uint32_t, 7>& out)
{
    const int n = signature.eventCount;
    // With tied rotations each value may favour a different rotation, so each of the seven is
    // hashed in full.
    if (signature.tieCount != 1)
    {
        // Several tied rotations: each value may pick another rotation's string.
        std::array<uint8_t, maxMotifEvents> changed {};
        for (int i = 0; i < n; ++i)
            changed[(size_t) i] = degrees[i];
        for (uint8_t value = 0; value < 7; ++value)
        {
            changed[(size_t) position] = value;
            out[(size_t) value] = motifHash (signature, changed.data());
        }
        return;
    }

    // One rotation: the strings differ only from the place of `position` on (from the start when it is the base).
    const auto& perm = signature.perms[0];
    // When position is the rotation's first event, every interval moves with the value and no
    // prefix can be shared.
    const bool baseChanges = perm[0] == position;
    const int base = degrees[perm[0]];
    int place = 0;
    uint64_t shared = signature.hashState;
    if (!baseChanges)
    {
        // Entries before the place of position are equal in all seven strings, so they are hashed
        // once.
        for (; perm[(size_t) place] != position; ++place)
        {
            const int d = degrees[perm[(size_t) place]] - base;
            shared = fnvAppend (shared, (uint8_t) (d < 0 ? d + 7 : d));
        }
    }

    std::array<uint64_t, 7> h;
    h.fill (shared);
    for (; place < n; ++place)
    {
        const int at = perm[(size_t) place];
        for (int value = 0; value < 7; ++value)
        {
            // From the shared prefix on, each value carries its own state; when the changed entry
            // is the base, the base becomes the value itself.
            const int d = (at == position ? value : degrees[at]) - (baseChanges ? value : base);
            h[(size_t) value] = fnvAppend (h[(size_t) value], (uint8_t) (d < 0 ? d + 7 : d));
        }
    }
    for (int value = 0; value < 7; ++value)
        out[(size_t) value] = (uint32_t) (h[(size_t) value] >> 36);
}

bool degreesVary (const uint8_t* degrees, int n)
{
    if (n < 4)
        return false;
    for (int i = 1; i < n; ++i)
        if (degrees[i] != degrees[0])
            return true;
    return false;
}

} // namespace zavromel
