#include "NoteSpan.h"

#include <algorithm>
#include <cmath>

namespace zavromel
{

NoteSpan computeNoteSpan (const PatternNote* notes, int count, int index, int loopSteps, float swing) noexcept
{
    const float swingOffset = swing * 0.66f;
    const auto offsetOf = [swingOffset] (int step) { return (step % 2 != 0) ? (double) swingOffset : 0.0; };

    const auto& note = notes[index];
    NoteSpan span;
    span.start = note.step + offsetOf (note.step);

    double next = span.start + loopSteps;
    bool slidesToOtherPitch = false;

    if (count >= 2)
    {
        const int j = (index + 1) % count;
        next = notes[j].step + offsetOf (notes[j].step);
        if (j <= index)
            next += loopSteps; // the last note looks ahead to the first note of the next pass
        slidesToOtherPitch = note.slide && notes[j].pitch != note.pitch;
    }

    const double length = (std::isfinite (note.length) && note.length > 0.0f) ? (double) note.length : 1.0;

    if (slidesToOtherPitch)
        span.end = next + 0.12; // overlap, so the synth glides instead of retriggering
    else
        span.end = std::min (next - 0.04, span.start + length * 0.95);

    span.end = std::max (span.end, span.start + 0.05);
    return span;
}

} // namespace zavromel
