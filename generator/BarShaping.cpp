/*
 * Turns a bar's raw events into playable notes. shapeBar runs fixed stages in order: syncopation
 * shifts, octave moves, lengths, velocities, bank-mode density, rests and slides, each group
 * seeded from the seed, a stream id and the attempt. Density, rests and slides share one thinning
 * stream, and bank-mode ghost velocities continue the velocity stream. Outside bank mode the
 * per-style length factors set how much of the gap to the next note each note fills.
 */
#include "BarShaping.h"

#include "IntMath.h"
#include "RandomStreams.h"

#include <algorithm>

namespace zavromel
{

// Per style, six records of four factors in percent, one factor for each gap class noteLengths
// uses: 1, 2, 3-4, and 5 or more steps.
constexpr std::array<std::array<LengthFactorRecord, 6>, numStyles> lengthFactors{{
    {{{51, 66, 47, 37}, {120, 72, 54, 8}, {66, 73, 67, 67}, {100, 79, 73, 82}, {92, 85, 92, 57}, {97, 114, 95, 65}}},
    {{{86, 90, 86, 56}, {100, 103, 71, 100}, {115, 105, 110, 105}, {97, 100, 97, 84}, {100, 117, 100, 100}, {100, 100, 100, 100}}},
    {{{71, 46, 42, 31}, {111, 62, 52, 72}, {81, 95, 60, 56}, {100, 102, 98, 99}, {105, 97, 100, 54}, {116, 96, 103, 102}}},
    {{{45, 41, 40, 26}, {93, 40, 27, 33}, {105, 53, 49, 54}, {71, 87, 46, 48}, {99, 97, 78, 62}, {104, 101, 100, 101}}},
    {{{52, 27, 27, 23}, {115, 38, 28, 42}, {67, 55, 27, 36}, {69, 48, 62, 61}, {90, 80, 33, 64}, {117, 67, 67, 54}}},
    {{{33, 40, 35, 22}, {98, 44, 32, 29}, {84, 99, 49, 26}, {66, 54, 72, 40}, {81, 98, 78, 63}, {105, 103, 99, 106}}},
}};

namespace
{
    constexpr int minLength = 20;
    constexpr int maxLength = 380;
    constexpr int ghostLength = 80;
    constexpr int ghostVelocityBase = 32;
    constexpr int ghostVelocitySpread = 20;

    bool isBarStep (int step) { return step >= 0 && step < 16; }

    // The chance (percent) that a knob's distance a from its reference moves one event: 0 at the reference,
    // `scale` at either end of the knob. A reference at the end of the range never divides by zero.
    int shiftChance (int a, int reference, int scale)
    {
        // Reference 40 with the knob at 70 gives a = 30 and 30 * 60 / 60 = 30 %; the knob at 0
        // gives a = -40 and 40 * 60 / 40 = 60 %.
        return a > 0 ? floorDiv (a * scale, std::max (1, 100 - reference))
                     : floorDiv (-a * scale, std::max (1, reference));
    }

    // Removes the events whose flag is false; when none is kept, the first event of the list stays.
    void keepFlagged (std::vector<BarEvent>& events, const std::vector<bool>& keep)
    {
        if (events.empty())
            return;
        if (std::none_of (keep.begin(), keep.end(), [] (bool k)
                          { return k; }))
        {
            events.resize (1);
            return;
        }
        // Compacts in place and keeps the order; keep must be as long as events.
        size_t out = 0;
        for (size_t i = 0; i < events.size(); ++i)
            if (keep[i])
                events[out++] = events[i];
        events.resize (out);
    }

    // Density in bank mode: ghost notes fill free steps above the genre's reference, notes thin out below it.
    void shapeDensity (std::vector<BarEvent>& events, const ComposerParams& params, uint64_t& thinning, uint64_t& velocities)
    {
        const int a = params.density - params.densityRef;
        if (a > 0)
        {
            // Up to 30 % per free step at full density; reference 50 with density 75 gives 25 * 30
            // / 50 = 15 %.
            const int p = floorDiv (a * 30, std::max (1, 100 - params.densityRef));
            std::array<bool, 16> occupied{};
            for (const auto& e : events)
                if (isBarStep (e.step))
                    occupied[e.step] = true;

            for (int s = 0; s < 16; ++s)
            {
                if (occupied[s] || nextPercent (thinning) >= p)
                    continue;
                const int velocity = ghostVelocityBase + (int) nextBelow (velocities, ghostVelocitySpread);
                events.push_back ({s, 0, ghostLength, velocity, false, true});
            }
            // Ghosts are appended after the bar's events, so sorting restores the step order the
            // later stages expect.
            sortEventsByStep (events);
        }
        else if (a < 0)
        {
            // Thinning reaches 21 % at density 0; ghosts and step 0 are never thinned here.
            const int p = floorDiv (-a * 21, std::max (1, params.densityRef));
            std::vector<bool> keep (events.size(), true);
            for (size_t i = 0; i < events.size(); ++i)
                if (!events[i].ghost && events[i].step != 0)
                    keep[i] = nextPercent (thinning) >= p;
            keepFlagged (events, keep);
        }
    }
} // namespace

int accentVelocity (int step)
{
    // Steps 0, 4, 8 and 12 get 108, the other even steps 99 and the odd steps 86.
    if ((step & 3) == 0)
        return 108;
    return (step & 1) != 0 ? 86 : 99;
}

int lengthScale (int x)
{
    // Maps 0..100 to 40..120 percent; 50 gives 80.
    return floorDiv (clampInt (x, 0, 100) * 80, 100) + 40;
}

void sortEventsByStep (std::vector<BarEvent>& events)
{
    // Stable, so events on the same step keep their relative order.
    std::stable_sort (events.begin(), events.end(), [] (const BarEvent& a, const BarEvent& b)
                      { return a.step < b.step; });
}

void shapeSyncopation (std::vector<BarEvent>& events, const ComposerParams& params, uint64_t& state)
{
    const int a = params.syncopation - params.syncopationRef;
    if (a == 0)
        return;

    const int p = shiftChance (a, params.syncopationRef, 60);
    std::array<bool, 16> occupied{};
    for (const auto& e : events)
        if (isBarStep (e.step))
            occupied[e.step] = true;

    auto isFree = [&] (int step)
    { return step >= 1 && step <= 15 && !occupied[step]; };

    for (auto& e : events)
    {
        // More syncopation moves the even steps, less moves the odd ones; the bar's first step stays put.
        const bool odd = (e.step & 1) != 0;
        if (e.step == 0 || e.ghost || !isBarStep (e.step) || (a > 0 ? odd : !odd))
            continue;
        if (nextPercent (state) >= p)
            continue;

        // The top bit of a draw picks the direction; the other side is tried when the first is
        // taken or outside 1..15, and the event stays if both are.
        const int direction = (nextRandom (state) >> 63) != 0 ? 1 : -1;
        int target = e.step + direction;
        if (!isFree (target))
            target = e.step - direction;
        if (!isFree (target))
            continue;

        // Occupancy is updated as each event moves, so two events never end on the same step.
        occupied[e.step] = false;
        occupied[target] = true;
        e.step = target;
    }
    sortEventsByStep (events);
}

void shapeOctaves (std::vector<BarEvent>& events, const ComposerParams& params, uint64_t& state)
{
    const int a = params.octaveSpread - params.octaveRef;
    if (a == 0)
        return;

    const int p = shiftChance (a, params.octaveRef, 60);
    for (auto& e : events)
    {
        if (e.step == 0 || e.ghost)
            continue;
        if (a > 0)
        {
            // Only degrees within an octave of the root rise; the lowering branch touches only
            // degrees an octave or more away and moves them one octave toward the root, so -8
            // becomes -1.
            if (e.degree >= -6 && e.degree <= 6 && nextPercent (state) < p)
                e.degree += 7;
        }
        else if (e.degree >= 7 || e.degree <= -7)
        {
            if (nextPercent (state) < p)
                e.degree += e.degree > 0 ? -7 : 7;
        }
    }
}

void noteLengths (std::vector<BarEvent>& events, const int16_t* factors, int noteLength, int lengthRef, uint64_t& state)
{
    static constexpr int16_t plainFactors[4]{100, 100, 100, 100};
    if (factors == nullptr)
        factors = plainFactors;

    const int scale = lengthScale (noteLength);
    const int reference = lengthScale (lengthRef);
    const size_t n = events.size();
    for (size_t i = 0; i < n; ++i)
    {
        const int step = events[i].step;
        // The gap to the next event, wrapping to the first event of the next bar for the last,
        // which needs sorted events; steps 0 and 12 give gaps 12 and 4, and a lone event gets 16.
        const int gap = i + 1 < n ? events[i + 1].step - step : events[0].step + 16 - step;
        // Gap classes: 1 step, 2 steps, 3 or 4 steps, 5 or more.
        const int gapClass = gap <= 1 ? 0 : (gap == 2 ? 1 : (gap <= 4 ? 2 : 3));
        const int r = (int) nextBelow (state, 13);
        // Percent of a step: gap times factor, scaled by the knob against its reference, then
        // jittered to 94..106 %; gap 2, factor 100 and the knob at its reference give 200 before
        // jitter.
        const int length = floorDiv (floorDiv (gap * factors[gapClass] * scale, reference) * (94 + r), 100);
        events[i].length = clampInt (length, minLength, maxLength);
    }
}

void noteVelocity (BarEvent& event, int velocityRange, uint64_t& state, int base)
{
    if (event.ghost)
    {
        event.velocity = ghostVelocityBase + (int) nextBelow (state, ghostVelocitySpread);
        return;
    }

    // A base of 0 or 1 means none was given, so the accent pattern supplies it; bank events pass
    // their banked velocity.
    if (base <= 1)
        base = accentVelocity (event.step);
    // The spread is about half the range around the base: range 100 gives d = 51 and offsets from
    // -25 to +26.
    const int d = floorDiv (velocityRange * 51, 100);
    int v = base + (int) nextBelow (state, d + 1) - floorDiv (d, 2);
    // Notes an octave or more above the root play 8 % softer before the clamp.
    if (event.degree >= 7)
        v = floorDiv (v * 92, 100);
    event.velocity = clampInt (v, 25, 127);
}

std::vector<BarEvent> shapeBar (std::vector<BarEvent> events, bool bankMode, const int16_t* factors, const ComposerParams& params, int attempt)
{
    const uint32_t seed = params.seed;

    // Syncopation runs before the lengths, so noteLengths measures the gaps between the shifted
    // steps.
    uint64_t syncopationState = streamSeed (seed, streamSyncopation, 0, attempt);
    shapeSyncopation (events, params, syncopationState);

    uint64_t octaveState = streamSeed (seed, streamOctaves, 0, attempt);
    shapeOctaves (events, params, octaveState);

    uint64_t lengthState = streamSeed (seed, streamLengths, 1, attempt);
    if (bankMode)
    {
        const int scale = lengthScale (params.noteLength);
        for (auto& e : events)
        {
            // Bank lengths follow the knob alone, not its reference, then jitter to 85..115 %; a
            // length of 1 or less falls back to 70, and knob 50 turns 100 into 80 before jitter.
            const int base = e.length > 1 ? e.length : 70;
            const int r = (int) nextBelow (lengthState, 31);
            e.length = clampInt (floorDiv (floorDiv (base * scale, 100) * (85 + r), 100), minLength, maxLength);
        }
    }
    else
    {
        noteLengths (events, factors, params.noteLength, params.lengthRef, lengthState);
    }

    uint64_t velocityState = streamSeed (seed, streamVelocities, 0, attempt);
    for (auto& e : events)
        noteVelocity (e, params.velocityRange, velocityState, bankMode && e.velocity > 1 ? e.velocity : 0);

    uint64_t thinning = streamSeed (seed, streamThinning, 0, attempt);
    // Density runs after the velocity pass, so the ghosts it adds keep the velocities it gives
    // them, and before the rests, so those ghosts can be rested too.
    if (bankMode)
        shapeDensity (events, params, thinning, velocityState);

    // Rests: the bar's first step always stays.
    std::vector<bool> keep (events.size(), true);
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].step != 0)
            keep[i] = nextPercent (thinning) >= params.restProb;
    keepFlagged (events, keep);

    for (auto& e : events)
        e.slide = !e.ghost && nextPercent (thinning) < params.slideProb;

    return events;
}

} // namespace zavromel
