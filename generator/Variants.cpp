/*
 * Builds a variant of a bar's base motif. makeVariant draws a variant kind from the style tables,
 * then transposes, changes the rhythm (by mutations or a new second half-bar), re-pitches notes,
 * or does both of the last two. Every one of these draws uses a single stream seeded from seed, v
 * and attempt. Lengths, velocities and slides then come from separate streams, so the later draws
 * never shift the variant's own choices.
 */
#include "Variants.h"

#include "BarShaping.h"
#include "FormTables.h"
#include "IntMath.h"
#include "IntervalWalk.h"
#include "RandomStreams.h"
#include "RhythmMutation.h"
#include "WalkTables.h"

#include <array>
#include <iterator>

namespace zavromel
{

namespace
{
    constexpr int lowestVariantDegree = -8;
    constexpr int highestVariantDegree = 14;
    constexpr int regenerateSecondHalf = 5; // the last rhythm-change choice; 0..4 are 1..5 mutations
    constexpr int minRegeneratedEvents = 3;
    constexpr int variantStreamOffset = 16; // variant lengths, velocities and slides: salt v + 16
    constexpr int newNoteLengthPercent = 70;

    void transpose (std::vector<BarEvent>& events, int shift)
    {
        // Clamped to the interval-table range, e.g. degree 12 shifted by 5 gives 17, stored as 14.
        for (auto& e : events)
            e.degree = clampInt (e.degree + shift, lowestVariantDegree, highestVariantDegree);
    }

    // Keeps the first half-bar and lets the beat chain of the walk continue it with a new second half.
    void regenerateSecondHalfBar (std::vector<BarEvent>& events, const std::vector<BarEvent>& base, uint64_t& state,
                                  int style, const ComposerParams& params)
    {
        // Only the first half-bar (steps 0..7) survives; the rest is redrawn.
        std::erase_if (events, [] (const BarEvent& e)
                       { return e.step < 0 || e.step > 7; });

        // The second beat's rhythm as a nibble, e.g. notes on steps 4 and 6 give 0b0101 = 5, which
        // selects the beat-pair-1 transition row.
        int half = 0;
        for (const auto& e : events)
            if (e.step >= 4)
                half |= 1 << (e.step - 4);

        // Third beat from the second, fourth from the third; the clamp turns a failed negative
        // draw into 0, the empty rhythm.
        const int third = clampInt (pickWeighted16 (state, std::data (nibbleTransitions[(size_t) style][1][(size_t) half]), 16), 0, 15);
        const int fourth = clampInt (pickWeighted16 (state, std::data (nibbleTransitions[(size_t) style][2][(size_t) third]), 16), 0, 15);
        const int rhythm = third | (fourth << 4);

        // The walk resumes from the last kept note's degree row, or from the no-previous row when
        // the first half-bar is empty.
        int prevRow = events.empty() ? noPreviousRow : events.back().degree + 8;
        for (int s = 8; s < 16; ++s)
        {
            if ((rhythm & (1 << (s - 8))) == 0)
                continue;
            const int degree = pickInterval (state, style, prevRow, s, params);
            // Velocity -1 marks a new event, which later gets its velocity, slide and, in bank
            // mode, its length.
            events.push_back ({s, degree, 100, -1, false, false});
            prevRow = degree + 8;
        }

        // A sparse result, e.g. one kept note and an empty drawn half, falls back to the whole
        // base motif.
        if ((int) events.size() < minRegeneratedEvents)
            events = base;
    }
} // namespace

void repitchNotes (std::vector<BarEvent>& events, uint64_t& state, int style, bool ending, int count,
                   const ComposerParams& params)
{
    const int s = clampInt (style, 0, numStyles - 1);
    const int end = ending ? 1 : 0;

    for (int note = 0; note < count; ++note)
    {
        // A failed draw spends this note without re-pitching anything.
        const int beat = pickWeighted16 (state, std::data (repitchQuarterWeights[(size_t) s][(size_t) end]), 4);
        if (beat < 0)
            continue;

        std::array<size_t, 16> candidates{};
        int candidateCount = 0;
        for (size_t i = 0; i < events.size() && candidateCount < 16; ++i)
            if (!events[i].ghost && events[i].step >= 4 * beat && events[i].step < 4 * beat + 4)
                candidates[(size_t) candidateCount++] = i;
        if (candidateCount == 0)
            continue;

        auto& e = events[candidates[(size_t) nextBelow (state, candidateCount)]];
        const int prevRow = degreeRowBefore (events, e.step);
        e.degree = chooseInterval (state, s, prevRow, e.step, params, true, e.degree);
    }
}

std::vector<BarEvent> makeVariant (const std::vector<BarEvent>& base, int v, bool ending, int style,
                                   const ComposerParams& params, int attempt, const int16_t* factors)
{
    const int s = clampInt (style, 0, numStyles - 1);
    const auto end = (size_t) (ending ? 1 : 0);
    const auto row = (size_t) s;

    uint64_t state = streamSeed (params.seed, streamVariant, v, attempt);
    std::vector<BarEvent> variant = base;
    variant.reserve (16);

    // Transpose excludes the other changes; rhythmAndRepitch runs the rhythm block first, so
    // re-pitching sees the new steps.
    const int kind = pickWeighted16 (state, std::data (variantKindWeights[row][end]), 4);
    if (kind == (int) VariantKind::transpose)
    {
        const int k = pickWeighted16 (state, std::data (transposeWeights[row][end]), 8);
        if (k >= 0)
            transpose (variant, transposeSteps[(size_t) k]);
    }

    if (kind == (int) VariantKind::rhythm || kind == (int) VariantKind::rhythmAndRepitch)
    {
        const int change = pickWeighted16 (state, std::data (rhythmChangeWeights[row][end]), 6);
        // Draws 0..4 become 1..5 mutations.
        if (change == regenerateSecondHalf)
            regenerateSecondHalfBar (variant, base, state, s, params);
        else if (change >= 0)
            mutateRhythm (variant, state, s, ending, change + 1, params, false);
    }

    if (kind == (int) VariantKind::repitch || kind == (int) VariantKind::rhythmAndRepitch)
    {
        // Draws 0..2 give one to three notes.
        const int count = pickWeighted16 (state, std::data (repitchCountWeights[row][end]), 3) + 1;
        repitchNotes (variant, state, s, ending, count, params);
    }

    if (factors != nullptr)
    {
        // Salt v + 16 keeps these draws apart from the variant stream for the same v.
        uint64_t lengthState = streamSeed (params.seed, streamLengths, v + variantStreamOffset, attempt);
        noteLengths (variant, factors, params.noteLength, params.lengthRef, lengthState);
    }
    else
    {
        // Bank mode: new notes are short and even, the banked ones keep their shaped lengths.
        const int length = clampInt (floorDiv (lengthScale (params.noteLength) * newNoteLengthPercent, 100), 20, 380);
        for (auto& e : variant)
            if (e.velocity == -1)
                e.length = length;
    }

    uint64_t velocityState = streamSeed (params.seed, streamVelocities, v + variantStreamOffset, attempt);
    uint64_t slideState = streamSeed (params.seed, streamThinning, v + variantStreamOffset, attempt);
    for (auto& e : variant)
    {
        // Events copied from the base keep their velocity and slide.
        if (e.velocity != -1)
            continue;
        noteVelocity (e, params.velocityRange, velocityState, 0);
        e.slide = !e.ghost && nextPercent (slideState) < params.slideProb;
    }
    return variant;
}

} // namespace zavromel
