/*
 * Decides whether a bar, or a window spanning the join of two bars, lies too close to an entry of
 * the motif table. A bar is first prepared (sorted, validated, given a fine and a coarse
 * degree-class list). Its rhythm signature and lists are then hashed and looked up, and so is
 * every neighbour one event deletion, one insertion or one degree change away. Seam checks
 * assemble 16-step windows at offsets 4, 8 and 12 from the tail of one bar and the head of the
 * next, then run the same test. The kept-mask and pair helpers only choose which joins get tested.
 */
#include "MotifCheck.h"

#include "IntMath.h"
#include "MotifTable.h"
#include "PitchMapping.h"

namespace zavromel
{

namespace
{
    using DegreeList = std::array<uint8_t, maxMotifEvents>;

    // degreesVary rules out lists of under four events, or all on one class, before any hash is
    // taken.
    bool listMatches (const RhythmSignature& signature, const uint8_t* degrees, int n)
    {
        return degreesVary (degrees, n) && inMotifTable (motifHash (signature, degrees));
    }

    // Whether the list with the entry at `position` set to any value 0..6 other than `skip` is in the table.
    bool anyValueMatches (const RhythmSignature& signature, const uint8_t* degrees, int n, int position, int skip)
    {
        // With fewer than four entries no value could pass degreesVary, so the seven hashes are
        // not computed.
        if (n < 4)
            return false;

        // The other entries all alike: that value would make the list constant, which never counts.
        int alike = -1;
        // alike ends as the shared value of the other entries, or -2 when they differ so that no
        // value is barred. Example: {2, 2, 5, 2} with position 2 gives alike 2, so value 2 is not
        // looked up.
        for (int i = 0; i < n; ++i)
        {
            if (i == position)
                continue;
            if (alike == -1)
                alike = degrees[i];
            else if (alike != degrees[i])
            {
                alike = -2;
                break;
            }
        }

        std::array<uint32_t, 7> hashes;
        motifHashesForValues (signature, degrees, position, hashes);
        // skip is 7 for an inserted entry, which bars nothing; for a changed entry it is the
        // current value, already tested as the bar itself.
        for (int value = 0; value < 7; ++value)
            if (value != skip && value != alike && inMotifTable (hashes[(size_t) value]))
                return true;
        return false;
    }

    // Copies src without position skip.
    template <typename T>
    void copyWithout (const T* src, int n, int skip, T* dst)
    {
        for (int i = 0, j = 0; i < n; ++i)
            if (i != skip)
                dst[j++] = src[i];
    }

    // Copies src with value inserted at position at.
    template <typename T>
    void copyWith (const T* src, int n, int at, T value, T* dst)
    {
        // dst receives n + 1 entries, so at must lie in 0..n and dst must hold n + 1.
        for (int i = 0, j = 0; j <= n; ++j)
            dst[j] = (j == at) ? value : src[i++];
    }

    bool preparedMatches (const PreparedMotif& bar)
    {
        return matchesMotifOrNeighbour (bar.steps.data(), bar.degreeLists.data(), bar.listCount, bar.eventCount);
    }

    // Builds the windows at offsets 4, 8 and 12 across a join and tests each like a bar. forEachLeft and
    // forEachRight call their visitor with (step, degree) for every event of their bar.
    template <typename LeftEvents, typename RightEvents>
    bool windowsMatch (LeftEvents forEachLeft, RightEvents forEachRight)
    {
        for (int w = 4; w < 16; w += 4)
        {
            std::array<MotifPoint, maxMotifEvents> points{};
            int count = 0;
            bool usable = true;

            // An event that lands in the window must come from a valid step of its bar, or the window is void.
            auto addIf = [&] (bool inWindow, int32_t originalStep, int32_t windowStep, int32_t degree)
            {
                if (!inWindow)
                    return;
                if (originalStep < 0 || originalStep > 15 || count == maxMotifEvents)
                    usable = false;
                else
                    points[(size_t) count++] = {windowStep, degree};
            };

            // Example for w = 4: a left event on step 6 lands on window step 2 and a right event
            // on step 1 lands on step 13; left steps 0..3 and right steps 4..15 stay out.
            forEachLeft ([&] (int32_t step, int32_t degree)
                         { addIf (step >= w, step, step - w, degree); });
            forEachRight ([&] (int32_t step, int32_t degree)
                          { addIf (step < w, step, step - w + 16, degree); });

            PreparedMotif window;
            // prepareMotif also voids a window in which two events share a step.
            if (usable && prepareMotif (points.data(), count, window) && preparedMatches (window))
                return true;
        }
        return false;
    }

    auto eventsOf (const std::vector<BarEvent>& events)
    {
        // The visitor keeps a reference to events, so it must run while that vector lives;
        // seamMatchesMotif calls it at once.
        return [&events] (auto&& visit)
        {
            for (const auto& e : events)
                visit (e.step, e.degree);
        };
    }
} // namespace

bool matchesMotifOrNeighbour (const uint8_t* steps, const DegreeList* degreeLists, int listCount, int n)
{
    if (n < 0 || n > maxMotifEvents || listCount < 1)
        return false;
    // Only two degree lists exist, the fine and the coarse one, so any larger count is capped.
    listCount = listCount > 2 ? 2 : listCount;

    // Built once and reused for the bar itself and for the degree substitutions below, which keep
    // the rhythm unchanged.
    RhythmSignature signature;
    buildRhythmSignature (steps, n, signature);

    // The bar itself.
    for (int l = 0; l < listCount; ++l)
        if (listMatches (signature, degreeLists[l].data(), n))
            return true;

    // One event fewer.
    if (n >= 7)
    {
        for (int p = 0; p < n; ++p)
        {
            uint8_t fewer[maxMotifEvents];
            // Removing index p from the steps and from each list keeps degrees aligned with their
            // steps; deletions start at seven events so the shorter bar keeps six.
            copyWithout (steps, n, p, fewer);
            RhythmSignature shorter;
            buildRhythmSignature (fewer, n - 1, shorter);

            for (int l = 0; l < listCount; ++l)
            {
                uint8_t degrees[maxMotifEvents];
                copyWithout (degreeLists[l].data(), n, p, degrees);
                if (listMatches (shorter, degrees, n - 1))
                    return true;
            }
        }
    }

    // One event more, on any free step with any degree class.
    if (n >= 5 && n <= 15)
    {
        int at = 0;
        for (int s = 0; s < 16; ++s)
        {
            // steps is ascending, so at counts the events below s, and a free s is inserted at
            // index at without breaking the order. Example: steps {0, 4, 8, 12, 14} and s = 2 give
            // at = 1.
            if (at < n && steps[at] == s)
            {
                ++at;
                continue;
            }

            uint8_t more[maxMotifEvents];
            copyWith (steps, n, at, (uint8_t) s, more);
            RhythmSignature longer;
            buildRhythmSignature (more, n + 1, longer);

            for (int l = 0; l < listCount; ++l)
            {
                uint8_t degrees[maxMotifEvents];
                // The placeholder 0 at the new index is replaced by each value 0..6 inside
                // anyValueMatches.
                copyWith (degreeLists[l].data(), n, at, (uint8_t) 0, degrees);
                if (anyValueMatches (longer, degrees, n + 1, at, 7))
                    return true;
            }
        }
    }

    // One degree changed.
    if (n >= 6)
    {
        for (int l = 0; l < listCount; ++l)
            for (int p = 0; p < n; ++p)
                if (anyValueMatches (signature, degreeLists[l].data(), n, p, degreeLists[l][(size_t) p]))
                    return true;
    }

    return false;
}

bool matchesKnownMotif (const std::vector<BarEvent>& events)
{
    PreparedMotif bar;
    return prepareMotif (events, bar) && preparedMatches (bar);
}

bool seamMatchesMotif (const std::vector<BarEvent>& left, const std::vector<BarEvent>& right)
{
    return windowsMatch (eventsOf (left), eventsOf (right));
}

bool keptSeamsMatchMotif (const std::vector<PatternNote>& notes, const uint8_t keptMask[8], int bars, int key,
                          int scale, int octave)
{
    const int d = clampInt (bars, 1, 8);

    auto barEvents = [&] (int bar)
    {
        return [&, bar] (auto&& visit)
        {
            for (const auto& note : notes)
                if (note.step >= 0 && note.step / 16 == bar)
                    visit (note.step % 16, pitchToDegree (note.pitch, key, scale, octave));
        };
    };

    for (int e = 0; e < d; ++e)
    {
        // The join after the last bar wraps to bar 0; with one bar, e equals f and the test below
        // is never true.
        const int f = (e + 1) % d;
        // Only joins where exactly one side is kept are tested.
        if ((keptMask[e] != 0) != (keptMask[f] != 0) && windowsMatch (barEvents (e), barEvents (f)))
            return true;
    }
    return false;
}

bool pairsMatchMotif (const std::vector<BarEvent>& candidate, int v, const std::vector<BarEvent> bars[],
                      const uint8_t built[], const std::vector<std::pair<int, int>>& pairs)
{
    for (const auto& [a, b] : pairs)
    {
        if (a != v && b != v)
            continue;
        // When both a and b are v, the candidate is tested against itself.
        if ((a != v && built[a] == 0) || (b != v && built[b] == 0))
            continue;

        const auto& left = (a == v) ? candidate : bars[a];
        const auto& right = (b == v) ? candidate : bars[b];
        if (seamMatchesMotif (left, right))
            return true;
    }
    return false;
}

} // namespace zavromel
