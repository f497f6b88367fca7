/*
 * Edits one bar's events in place, count times. Each change draws a beat and a kind from the
 * style's tables. It then adds an interval-walked event on a free step of that beat, removes one
 * of the beat's events, or nudges one a step earlier or later. Adds and moves re-sort the list, so
 * later changes and degreeRowBefore see events in step order.
 */
#include "RhythmMutation.h"

#include "BarShaping.h"
#include "IntMath.h"
#include "IntervalWalk.h"
#include "PatternBank.h"
#include "RandomStreams.h"
#include "WalkTables.h"

#include <array>
#include <iterator>

namespace zavromel
{

namespace
{
    enum MutationKind
    {
        addEvent = 0,
        removeEvent = 1,
        moveEvent = 2
    };

    constexpr int minEventsAfterRemove = 3;
} // namespace

int degreeRowBefore (const std::vector<BarEvent>& events, int step)
{
    // The row follows the last qualifying event in list order; if no event lies before the step,
    // the row stays noPreviousRow.
    int row = noPreviousRow;
    for (const auto& e : events)
        if (e.step < step)
            row = e.degree + 8;
    return row;
}

void mutateRhythm (std::vector<BarEvent>& events, uint64_t& state, int style, bool ending, int count,
                   const ComposerParams& params, bool shortNotes)
{
    const int s = clampInt (style, 0, numStyles - 1);
    const int end = ending ? 1 : 0;

    for (int change = 0; change < count; ++change)
    {
        // Both picks come before the beat is inspected, so a change that then finds nothing to do
        // still uses them up.
        const int beat = pickWeighted16 (state, std::data (mutationQuarterWeights[s][end]), 4);
        const int kind = pickWeighted16 (state, std::data (mutationKindWeights[s][end]), 3);
        if (beat < 0 || kind < 0)
            continue;

        const int first = 4 * beat;
        // Occupancy is rebuilt on every change because earlier changes add, drop and move events.
        std::array<bool, 16> occupied{};
        for (const auto& e : events)
            if (e.step >= 0 && e.step < 16)
                occupied[(size_t) e.step] = true;

        if (kind == addEvent)
        {
            std::array<int, 4> free{};
            int freeCount = 0;
            for (int step = first; step < first + 4; ++step)
                if (!occupied[(size_t) step])
                    free[(size_t) freeCount++] = step;
            if (freeCount == 0)
                continue;

            // With steps 4 and 6 taken in beat 1, free holds 5 and 7, and a single nextBelow(2)
            // draw chooses between them.
            const int step = free[(size_t) nextBelow (state, freeCount)];
            const int degree = pickInterval (state, s, degreeRowBefore (events, step), step, params);
            events.push_back ({step, degree, shortNotes ? 70 : 100, -1, false, false});
            sortEventsByStep (events);
            continue;
        }

        // Remove and move: any event of the beat but the one on the bar's first step, ghosts included.
        std::array<size_t, 16> candidates{};
        int candidateCount = 0;
        for (size_t i = 0; i < events.size() && candidateCount < 16; ++i)
            if (events[i].step >= first && events[i].step < first + 4 && events[i].step != 0)
                candidates[(size_t) candidateCount++] = i;
        if (candidateCount == 0)
            continue;

        const size_t chosen = candidates[(size_t) nextBelow (state, candidateCount)];
        if (kind == removeEvent)
        {
            // The candidate draw is spent even when the bar holds three or fewer events and
            // nothing is removed.
            if (events.size() > minEventsAfterRemove)
                events.erase (events.begin() + (std::ptrdiff_t) chosen);
            continue;
        }

        // The top bit of one draw sets the direction. A move may cross into a neighbouring beat.
        // It is dropped, not retried, if it would reach step 0, leave the bar or land on an
        // occupied step.
        const int direction = (nextRandom (state) >> 63) != 0 ? 1 : -1;
        const int target = events[chosen].step + direction;
        if (target >= 1 && target <= 15 && !occupied[(size_t) target])
        {
            events[chosen].step = target;
            sortEventsByStep (events);
        }
    }
}

} // namespace zavromel
