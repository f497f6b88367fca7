/*
 * Builds engine 1's pattern by playing one edited template of the genre in every bar. runEngine1
 * first makes sure the seed is nonzero. It then draws a template from a pool whose size grows with
 * randomness, sometimes merges a second template into it, and syncopates and mutates that working
 * copy. Each bar is built from the copy by buildBar and varied by its barRole. The notes are then
 * stable-sorted, the late last notes of bars are bent toward the next bar, and the result goes to
 * finalisePattern with the requested bar count. One Engine1Rng threads through every step, so the
 * order of draws fixes the pattern for a given seed.
 */
#include "Engine1Run.h"

#include "Engine.h"
#include "PatternFinaliser.h"
#include "PitchMapping.h"
#include "ScaleTables.h"

#include <algorithm>
#include <cmath>
#include <random>


namespace zavromel
{

namespace
{
// Bars past the eighth only feed draws that the finaliser then drops; a hostile bar count must not
// turn that into an endless run.
constexpr int maxBuiltBars = 1024;

// Codes 0 and 10 give the root and codes 1..6 a scale offset. The three named codes give fixed
// octave or fifth shifts. Any other code takes the weighted random path, and only that path draws
// from rng.
int degreePitchIn (uint8_t code, int root, const std::vector<int>& intervals, float octaveSpread, Engine1Rng& rng)
{
    if (code == 0 || code == 10)
        return root;
    if (code <= 6)
        return scaleOffsetAt (intervals, code, root);
    if (code == degreeOctaveUp)
        return root + 12;
    if (code == degreeOctaveDown)
        return root - 12;
    if (code == degreeHighFifth)
        return scaleOffsetAt (intervals, 4, root) + 12;

    // A random degree, weighted toward the root and the fifth.
    const float u = drawUnit (rng);
    // Entry 5 keeps the last 5% (u at or above 0.95). For example, u = 0.5 falls in 0.45..0.62 and
    // picks entry 4.
    int entry = 5;
    if (u < 0.45f)
        entry = 0;
    else if (u < 0.62f)
        entry = 4;
    else if (u < 0.74f)
        entry = 3;
    else if (u < 0.84f)
        entry = 2;
    else if (u < 0.90f)
        entry = 6;
    else if (u < 0.95f)
        entry = 1;

    int p = scaleOffsetAt (intervals, entry, root);
    // With probability octaveSpread the pitch moves an octave, upward three times in four.
    if (octaveSpread > drawUnit (rng))
        p += drawUnit (rng) < 0.75f ? 12 : -12;

    // Only the random path folds here; buildBar folds every pitch it gets again.
    return foldPitch (p);
}

// A note index of the bar from one draw.
int pickIndex (Engine1Rng& rng, int n)
{
    // The modulo keeps a product that reaches n inside 0..n-1, and n must be positive.
    return (int) (drawUnit (rng) * (float) n) % n;
}

// Steps 0, 4, 8 and 12 get 0.85, odd steps 0.68 and the remaining even steps 0.78; step 6, for
// example, gives 0.78.
float accentVelocity (int step)
{
    if (step % 4 == 0)
        return 0.85f;
    return step % 2 == 1 ? 0.68f : 0.78f;
}

// Draws for each step in a fixed order: ghost fill or thinning, rest, pitch, velocity, length,
// then slide for non-ghosts. A step dropped early consumes no later draws.
std::vector<PatternNote> buildBar (const BarTemplate& work, int barStart, const GeneratorConfig& config, int root,
                                   const std::vector<int>& intervals, Engine1Rng& rng)
{
    std::vector<PatternNote> notes;
    notes.reserve (templateSteps);
    // With config.bars 2 the last step is 31.
    const int64_t lastStep = 16 * (int64_t) config.bars - 1;

    for (int s = 0; s < templateSteps; ++s)
    {
        const auto i = (size_t) s;
        uint8_t type = work.stepType[i];

        if (type == stepEmpty)
        {
            // A dense setting fills some empty steps with ghosts.
            if (! (config.density > 0.75f))
                continue;
            // Ghosts appear only above density 0.75; at density 0.9 an empty step fills with
            // chance (0.9 - 0.75) * 1.2 = 0.18.
            if (! ((config.density - 0.75f) * 1.2f > drawUnit (rng)))
                continue;
            type = stepGhost;
        }
        else if (type == stepNote && config.density < 0.35f)
        {
            // Below density 0.35 notes thin out; at 0.15 each is dropped with chance 0.2 * 0.6 =
            // 0.12.
            if ((0.35f - config.density) * 0.6f > drawUnit (rng))
                continue;
        }

        // The rest draw applies to filled ghosts as well as notes.
        if (config.restProb > drawUnit (rng))
            continue;

        const int pitch = foldPitch (degreePitchIn (work.stepDegree[i], root, intervals, config.octaveSpread, rng));
        const bool ghost = type == stepGhost;

        // Ghosts land at 0.25..0.40. Template velocities above 0.01 jitter by up to ±0.15 *
        // velocityRange, and the others start from accentVelocity with up to ±0.2 * velocityRange.
        float v;
        if (ghost)
            v = drawUnit (rng) * 0.15f + 0.25f;
        else if (work.stepVelocity[i] > 0.01f)
            v = (drawUnit (rng) - 0.5f) * config.velocityRange * 0.3f + work.stepVelocity[i];
        else
            v = (drawUnit (rng) - 0.5f) * config.velocityRange * 0.4f + accentVelocity (s);

        if (pitch > root + 11)
            v = v * 0.92f; // high notes cut through; keep them a little softer
        // The clamp comes after the softening, so no note ends below 0.2 or above 1.0.
        if (v > 1.0f)
            v = 1.0f;
        else if (v < 0.2f)
            v = 0.2f;

        const float l = work.stepLength[i] > 0.01f ? work.stepLength[i] : 0.7f;
        // For example, noteLength 0.5 and l 0.7 give 0.8 * 0.7 = 0.56, scaled by a draw in
        // 0.85..1.15.
        float length = (drawUnit (rng) * 0.3f + 0.85f) * ((config.noteLength * 0.8f + 0.4f) * l);
        if (length > 3.8f)
            length = 3.8f;
        else if (length < 0.2f)
            length = 0.2f;

        const bool slide = ! ghost && config.slideProb > drawUnit (rng);

        // Clamps into 0..lastStep for a barStart outside the pattern; inside runEngine1 every step
        // already fits.
        const auto step = (int) std::max<int64_t> (0, std::min<int64_t> ((int64_t) barStart + s, lastStep));
        notes.push_back ({ step, pitch, v, length, slide });
    }

    return notes;
}

// Only roles 1..3 change notes or draw; role 0 and any other value leave both untouched.
void varyBarIn (std::vector<PatternNote>& notes, int barStart, int role, const GeneratorConfig& config, int root,
                const std::vector<int>& intervals, Engine1Rng& rng, float intensity)
{
    const int n = (int) notes.size();

    if (role == 1 && n > 0)
    {
        // A bar with more than four notes gets two re-pitches and a smaller one gets one; the same
        // index may be drawn twice.
        for (int k = 0; k < (n > 4 ? 2 : 1); ++k)
        {
            const int index = pickIndex (rng, n);
            notes[(size_t) index].pitch = degreePitchIn (degreeRandom, root, intervals, config.octaveSpread, rng);
        }

        const int accent = pickIndex (rng, n);
        auto& v = notes[(size_t) accent].velocity;
        v = std::min (1.0f, v * 1.12f);
    }
    else if (role == 2)
    {
        // Swell toward the end of the bar.
        for (auto& note : notes)
            note.velocity = std::min (1.0f, ((float) (note.step - barStart) * 0.0625f * 0.12f + 1.0f) * note.velocity);

        if (n > 0)
        {
            const int index = pickIndex (rng, n);
            notes[(size_t) index].pitch = degreePitchIn (degreeRandom, root, intervals, config.octaveSpread * 1.2f, rng);
        }
    }
    else if (role == 3)
    {
        // Intensity 1.6 lifts by × 1.096 and allows four fills; intensity 1.0 lifts by × 1.06 and
        // allows two.
        const float lift = intensity * 0.06f + 1.0f;
        for (auto& note : notes)
            note.velocity = std::min (1.0f, lift * note.velocity);

        const int limit = intensity > 1.2f ? 4 : 2;
        int added = 0;
        // At most 6 * limit steps are tried, and steps that already hold a note are skipped, so a
        // crowded bar may get fewer fills.
        for (int attempt = 0; attempt < 6 * limit && added < limit; ++attempt)
        {
            const int step = barStart + (int) (drawUnit (rng) * 16.0f) % 16;
            if (std::any_of (notes.begin(), notes.end(), [step] (const PatternNote& x) { return x.step == step; }))
                continue;

            const float u = drawUnit (rng);
            const int pitch = foldPitch (degreePitchIn (degreeRandom, root, intervals, config.octaveSpread, rng));
            // Fills go on the end unsorted; runEngine1 sorts once all bars are built.
            notes.push_back ({ step, pitch, u * 0.15f + 0.3f, 0.8f, false });
            ++added;
        }
    }
}

// Bends the last note of a bar toward the first note of the next (the last bar toward bar 0).
void addApproachNotes (std::vector<PatternNote>& notes, int bars, const GeneratorConfig& config, Engine1Rng& rng)
{
    if (notes.empty() || bars <= 0)
        return;

    // notes is sorted by step and every note lies in 0..bars-1.
    std::vector<int> firstOfBar ((size_t) bars, -1);
    std::vector<int> lastOfBar ((size_t) bars, -1);
    for (size_t i = 0; i < notes.size(); ++i)
    {
        const auto bar = (size_t) (notes[i].step / 16);
        if (firstOfBar[bar] < 0)
            firstOfBar[bar] = (int) i;
        lastOfBar[bar] = (int) i;
    }

    for (int bar = 0; bar < bars; ++bar)
    {
        const int last = lastOfBar[(size_t) bar];
        // The last bar looks at bar 0. last == first arises only when one bar holds a single note
        // and is its own successor.
        const int first = firstOfBar[(size_t) ((bar + 1) % bars)];
        if (last < 0 || first < 0 || last == first)
            continue;

        auto& lastNote = notes[(size_t) last];
        // Only a last note on steps 12..15 of its bar is bent.
        if (lastNote.step % 16 < 12)
            continue;

        // The chance is 0.35 + 0.4 * randomness, which is 0.51 at 0.4; the bend then goes below
        // the target 65% of the time.
        if (config.randomness * 0.4f + 0.35f > drawUnit (rng))
        {
            const bool below = 0.65f > drawUnit (rng);
            lastNote.pitch = approachPitch (notes[(size_t) first].pitch, config.key, config.scale, below);
        }
    }
}
} // namespace

// For example, 10 templates at randomness 0.4 give c = 3.6, which rounds to 4, so the pool is 5. A
// count of 0 or 1 gives 1.
int templatePoolSize (int templateCount, float randomness)
{
    const float c = (float) (templateCount - 1) * randomness;
    if (std::isnan (c))
        return 1; // no usable randomness: the set's first template, as at 0

    // Clamped before the conversion so out-of-range knobs stay defined; within range this is
    // min (count, max (1, round (c) + 1)) with halves away from zero.
    const float limited = std::clamp (c, 0.0f, (float) std::max (0, templateCount - 1));
    return std::max (1, (int) std::round (limited) + 1);
}

std::vector<PatternNote> buildTemplateBar (const BarTemplate& work, int barStart, const GeneratorConfig& config, int root,
                                           Engine1Rng& rng)
{
    // Looks up the scale's intervals on each call, while runEngine1 fetches them once for all
    // bars.
    return buildBar (work, barStart, config, root, scaleIntervals (config.scale), rng);
}

int degreePitch (uint8_t code, int root, int scale, float octaveSpread, Engine1Rng& rng)
{
    return degreePitchIn (code, root, scaleIntervals (scale), octaveSpread, rng);
}

void varyBar (std::vector<PatternNote>& notes, int barStart, int role, const GeneratorConfig& config, int root,
              Engine1Rng& rng, float intensity)
{
    varyBarIn (notes, barStart, role, config, root, scaleIntervals (config.scale), rng, intensity);
}

// In eight bars, bar 6 is role 2 and bars 3 and 7 are role 3. Counts other than 1, 2 and 4 cycle
// the eight-bar table, so bar 10 of sixteen gets role 1.
int barRole (int i, int bars)
{
    static constexpr int fourBars[] = { 0, 0, 1, 3 };
    static constexpr int eightBars[] = { 0, 0, 1, 3, 0, 0, 2, 3 };

    if (bars == 1)
        return 0;
    if (bars == 2)
        return (i & 1) != 0 ? 1 : 0;
    if (bars == 4)
        return fourBars[i & 3];
    return eightBars[i & 7];
}

int approachPitch (int target, int key, int scale, bool below)
{
    const int direction = below ? -1 : 1;
    // Moves a semitone at a time up to an octave away; if none of the twelve candidates is in the
    // scale, the target comes back unfolded.
    for (int k = 1; k <= 12; ++k)
    {
        const int candidate = target + direction * k;
        if (isInScale (candidate, key, scale))
            return foldPitch (candidate);
    }
    return target;
}

std::vector<PatternNote> runEngine1 (GeneratorConfig& config)
{
    if (config.seed == 0)
    {
        std::random_device device;
        // Retries until the seed is nonzero and writes it back to config, so the same pattern can
        // be rebuilt.
        while (config.seed == 0)
            config.seed = (uint32_t) device();
    }

    Engine1Rng rng (config.seed);

    // For example, key 0 at octave 2 gives root 36.
    const int root = config.key + 12 * config.octave + 12;
    const TemplateSet set = loadGenreTemplates (config.genre);
    const int pool = templatePoolSize (set.count, config.randomness);

    int chosen = 0;
    // A pool of one takes template 0 without a draw.
    if (pool >= 2)
    {
        chosen = drawIndex (rng, pool);
        // A draw that repeats the previous run's template moves to the next one in the pool; a
        // lastTemplate outside the pool never matches.
        if (chosen == config.lastTemplate)
            chosen = (chosen + 1) % pool;
    }
    config.lastTemplate = chosen;

    BarTemplate work = set[chosen];

    // Merges a second template with chance randomness * 0.5.
    if (pool >= 2 && config.randomness * 0.5f > drawUnit (rng))
    {
        int other = drawIndex (rng, pool);
        if (other == chosen)
            other = (other + 1) % pool;
        mergeTemplate (work, set[other]);
    }

    syncopateTemplate (work, config.syncopation, rng);
    mutateTemplate (work, config.randomness, rng);

    const int bars = std::min (config.bars, maxBuiltBars);
    const auto intervals = scaleIntervals (config.scale);
    std::vector<PatternNote> result;

    for (int i = 0; i < bars; ++i)
    {
        const int barStart = 16 * i;
        // Only the last of exactly eight bars gets the stronger variation.
        const float intensity = (bars == 8 && i == 7) ? 1.6f : 1.0f;
        auto notes = buildBar (work, barStart, config, root, intervals, rng);
        varyBarIn (notes, barStart, barRole (i, bars), config, root, intervals, rng, intensity);
        result.insert (result.end(), notes.begin(), notes.end());
    }

    // Sorting is needed by addApproachNotes; the stable sort keeps notes that share a step in
    // build order.
    std::stable_sort (result.begin(), result.end(), [] (const PatternNote& a, const PatternNote& b) { return a.step < b.step; });

    // Passes the built bar count, which covers every note's step because buildBar clamps to the
    // pattern.
    addApproachNotes (result, bars, config, rng);
    finalisePattern (result, config.bars);
    return result;
}

} // namespace zavromel
