/*
 * Random edits on a sixteen-step bar template whose type, length, velocity and degree planes are
 * written together. mutateTemplate moves, adds or removes single steps. syncopateTemplate shifts
 * beats and offbeats by a sixteenth and may add a last-step ghost. mergeTemplate overlays another
 * template's set velocities and degrees. Draws come from the caller's Engine1Rng only where the
 * code reaches them, so the draw sequence depends on the template's contents.
 */
#include "TemplateEditing.h"

#include <cstdint>


namespace zavromel
{

namespace
{
constexpr int editTries = 8;

bool isActive (const BarTemplate& t, int step) { return t.stepType[(size_t) step] != stepEmpty; }

void clearStep (BarTemplate& t, int step)
{
    const auto s = (size_t) step;
    t.stepType[s] = stepEmpty;
    t.stepLength[s] = 0.0f;
    t.stepVelocity[s] = 0.0f;
    t.stepDegree[s] = degreeRandom;
}

// Steps 1..15: a mutation never touches the downbeat directly.
int drawMutableStep (Engine1Rng& rng) { return 1 + drawIndex (rng, 15); }

void moveOneStep (BarTemplate& work, Engine1Rng& rng)
{
    for (int attempt = 0; attempt < editTries; ++attempt)
    {
        const int s = drawMutableStep (rng);
        if (! isActive (work, s))
            continue;

        // s is at least 1, so only the upper bound needs checking, and a step on 1 may move onto
        // an empty downbeat.
        const int target = drawUnit (rng) < 0.5f ? s - 1 : s + 1;
        if (target > 15 || isActive (work, target))
            continue;

        moveTemplateStep (work, s, target);
        return;
    }
}

void addOneStep (BarTemplate& work, Engine1Rng& rng)
{
    // At twelve or more active steps nothing is added; each try spends one draw on the step.
    if (countTemplateSteps (work) >= 12)
        return;

    for (int attempt = 0; attempt < editTries; ++attempt)
    {
        const auto s = (size_t) drawMutableStep (rng);
        if (work.stepType[s] != stepEmpty)
            continue;

        work.stepType[s] = drawUnit (rng) < 0.5f ? stepGhost : stepNote;
        // The drawn length lies from 0.5 up to 1.2 steps.
        work.stepLength[s] = drawUnit (rng) * 0.7f + 0.5f;
        work.stepVelocity[s] = 0.0f; // plays the accent of its position
        work.stepDegree[s] = degreeRandom;
        return;
    }
}

void removeOneStep (BarTemplate& work, Engine1Rng& rng)
{
    // A template of three or fewer active steps is left unchanged.
    if (countTemplateSteps (work) <= 3)
        return;

    for (int attempt = 0; attempt < editTries; ++attempt)
    {
        const int s = drawMutableStep (rng);
        if (isActive (work, s))
        {
            clearStep (work, s);
            return;
        }
    }
}
} // namespace

float drawUnit (Engine1Rng& rng)
{
    const uint32_t x = (uint32_t) rng();
    // The top 24 bits of the low 32, scaled by 2^-24, give a value in [0, 1) that a float holds
    // exactly.
    return (float) (x >> 8) * 0x1p-24f;
}

int drawIndex (Engine1Rng& rng, int d)
{
    if (d < 1)
        return 0;

    const auto range = (uint32_t) d;
    // Multiply and shift: the high half of rng * d lies in 0..d-1. A product whose low half falls
    // under the threshold is redrawn so that every result is equally likely; for d 15 the
    // threshold is 1.
    uint64_t m = (uint64_t) (uint32_t) rng() * range;
    auto low = (uint32_t) m;

    if (low < range)
    {
        const uint32_t threshold = (0u - range) % range; // (2^32 - d) mod d
        while (low < threshold)
        {
            m = (uint64_t) (uint32_t) rng() * range;
            low = (uint32_t) m;
        }
    }

    return (int) (m >> 32);
}

// The target's previous contents are overwritten, so callers check that it is empty first.
void moveTemplateStep (BarTemplate& work, int source, int target)
{
    const auto s = (size_t) source;
    const auto t = (size_t) target;
    work.stepType[t] = work.stepType[s];
    work.stepLength[t] = work.stepLength[s];
    work.stepVelocity[t] = work.stepVelocity[s];
    work.stepDegree[t] = work.stepDegree[s];
    clearStep (work, source);
}

int countTemplateSteps (const BarTemplate& work)
{
    int n = 0;
    for (auto type : work.stepType)
        if (type != stepEmpty)
            ++n;
    return n;
}

void mergeTemplate (BarTemplate& work, const BarTemplate& other)
{
    for (size_t s = 0; s < templateSteps; ++s)
    {
        // Only steps active in both change, and work keeps its own types and lengths; a velocity
        // of 0.01 or less in other counts as unset.
        if (work.stepType[s] == stepEmpty || other.stepType[s] == stepEmpty)
            continue;

        if (other.stepVelocity[s] > 0.01f)
            work.stepVelocity[s] = other.stepVelocity[s];
        if (other.stepDegree[s] != degreeRandom)
            work.stepDegree[s] = other.stepDegree[s];
    }
}

void syncopateTemplate (BarTemplate& work, float syncopation, Engine1Rng& rng)
{
    const float x = syncopation;
    // Each eligible beat moves with chance x * 0.35 and each offbeat with x * 0.25, and a draw is
    // made only where the move is possible.
    if (x <= 0.01f)
        return;

    // Pull beats 2, 3 and 4 a sixteenth early.
    for (int s : { 4, 8, 12 })
        if (isActive (work, s) && ! isActive (work, s - 1))
            if (x * 0.35f > drawUnit (rng))
                moveTemplateStep (work, s, s - 1);

    // Push offbeat eighths a sixteenth late.
    for (int s : { 2, 6, 10, 14 })
        if (isActive (work, s) && ! isActive (work, s + 1))
            if (x * 0.25f > drawUnit (rng))
                moveTemplateStep (work, s, s + 1);

    // Pulls run before pushes, so a beat pulled onto step 3 blocks the push from 2, and a push
    // from 14 fills 15 and rules out the ghost, whose chance is 40% at full syncopation.
    if (! isActive (work, 15) && x > 0.5f)
    {
        if ((x - 0.5f) * 0.8f > drawUnit (rng))
        {
            work.stepType[15] = stepGhost;
            work.stepLength[15] = 0.5f;
            work.stepVelocity[15] = 0.0f;
            work.stepDegree[15] = degreeRoot;
        }
    }
}

void mutateTemplate (BarTemplate& work, float randomness, Engine1Rng& rng)
{
    const float x = randomness;
    if (x <= 0.01f)
        return;

    const float u1 = drawUnit (rng);
    const float u2 = drawUnit (rng);
    // There are zero to two passes; at randomness 0.5 the first happens with chance 0.5 and the
    // second with 0.3.
    const int passes = (x > u1 ? 1 : 0) + (x * 0.6f > u2 ? 1 : 0);

    for (int pass = 0; pass < passes; ++pass)
    {
        // Each pass moves with chance 0.4, adds with 0.35 and removes with 0.25.
        const float r = drawUnit (rng);
        if (r < 0.4f)
            moveOneStep (work, rng);
        else if (r < 0.75f)
            addOneStep (work, rng);
        else
            removeOneStep (work, rng);
    }
}

} // namespace zavromel
