/*
 * Cleans a note list in place into a loop of whole bars. Notes outside the loop are dropped, and
 * pitch, velocity and length are folded or clamped. The list is stably sorted by step and thinned
 * to one note per step. Each length is then cut to the gap before the following note, wrapping
 * from the last note to the first. notesOfBar reads a cleaned list bar by bar.
 */
#include "PatternFinaliser.h"

#include "PitchMapping.h"

#include <algorithm>
#include <cmath>

namespace zavromel
{

void finalisePattern (std::vector<PatternNote>& notes, int bars)
{
    // Three bars give 48 steps; zero or a negative count plays as one bar.
    const int loopSteps = 16 * std::clamp (bars, 1, 8);

    std::erase_if (notes, [loopSteps] (const PatternNote& n) { return n.step < 0 || n.step >= loopSteps; });

    for (auto& n : notes)
    {
        n.pitch = foldPitch (n.pitch);

        // A NaN or infinite velocity or length falls back to the PatternNote defaults, 0.8 and 1.
        if (! std::isfinite (n.velocity))
            n.velocity = 0.8f;
        else
            n.velocity = std::clamp (n.velocity, 0.05f, 1.0f);

        if (! std::isfinite (n.length))
            n.length = 1.0f;
        else
            n.length = std::clamp (n.length, 0.1f, 16.0f);
    }

    std::stable_sort (notes.begin(), notes.end(), [] (const PatternNote& a, const PatternNote& b) { return a.step < b.step; });

    // The earliest input note on a step wins.
    notes.erase (std::unique (notes.begin(), notes.end(), [] (const PatternNote& a, const PatternNote& b) { return a.step == b.step; }),
                 notes.end());

    const size_t n = notes.size();
    if (n == 0)
        return;

    // A lone note has nothing to slide to, and its length keeps 0.05 steps of silence before it
    // repeats.
    if (n == 1)
    {
        notes[0].slide = false;
        notes[0].length = std::max (0.1f, std::min (notes[0].length, (float) loopSteps - 0.05f));
        return;
    }

    for (size_t i = 0; i < n; ++i)
    {
        // The last note measures to the first note of the next pass: notes on steps 2 and 14 of a
        // 16-step loop get gaps 12 and 4.
        const int next = (i + 1 < n) ? notes[i + 1].step : notes[0].step + loopSteps;
        const float d = (float) (next - notes[i].step);

        // A sliding note is stretched over its gap; other notes leave 0.05 steps of silence and
        // keep at least 0.1.
        if (notes[i].slide)
            notes[i].length = (d - 0.05f) + 0.05f;
        else
            notes[i].length = std::max (0.1f, std::min (notes[i].length, d - 0.05f));
    }
}

std::vector<PatternNote> notesOfBar (const std::vector<PatternNote>& notes, int bar)
{
    std::vector<PatternNote> result;
    const int first = 16 * bar;
    for (const auto& n : notes)
        if (n.step >= first && n.step < first + 16)
            result.push_back (n);
    return result;
}

} // namespace zavromel
