/*
 * Re-fits the stored pattern when the key, scale, bars or octave parameters change. The 100 ms
 * timer calls refitPattern, which compares a header built from the parameters with the stored one
 * and snapshots the store. If the source info holds a usable seed, it regenerates from that seed;
 * otherwise it remaps the kept source notes with remapSource. The result is committed only if no
 * other commit happened since the stored header was read, so a concurrent change wins and the
 * re-fit is dropped.
 */
#include "PatternRefit.h"

#include "PitchRemap.h"
#include "PluginProcessor.h"

#include "PatternFinaliser.h"

#include <algorithm>

namespace zavromel
{

std::vector<PatternNote> remapSource (const std::vector<PatternNote>& sourceNotes,
                                      const PatternHeader& sourceHeader,
                                      const PatternHeader& targetHeader)
{
    // Clamped to at least 1 so the modulo below never divides by zero when the header holds 0 or a
    // negative bar count.
    const int sourceBars = std::max (1, sourceHeader.bars);
    const bool samePitches = sourceHeader.key == targetHeader.key
                             && sourceHeader.scale == targetHeader.scale
                             && sourceHeader.octave == targetHeader.octave;

    // Bars past eight would only be dropped by the finaliser.
    const int targetBars = std::min (targetHeader.bars, 8);

    std::vector<PatternNote> result;
    result.reserve (sourceNotes.size() * (size_t) std::max (1, targetBars));

    for (int bar = 0; bar < targetBars; ++bar)
    {
        for (const auto& note : sourceNotes)
        {
            // Each target bar takes the notes of source bar bar % sourceBars. For example, with 2
            // source bars and 4 target bars, target bar 3 takes source bar 1, and a note at step
            // 20 (bar 1, step 4) lands at 16 * 3 + 4 = 52. Notes with a negative step, or in a bar
            // at or past sourceBars, are never used.
            if (note.step < 0 || note.step / 16 != bar % sourceBars)
                continue;

            auto moved = note;
            moved.step = 16 * bar + note.step % 16;

            if (! samePitches)
                moved.pitch = remapPitch (note.pitch, sourceHeader.key, sourceHeader.scale, sourceHeader.octave,
                                          targetHeader.key, targetHeader.scale, targetHeader.octave);

            result.push_back (moved);
        }
    }

    // Finalised for the header's own bar count, not the capped targetBars.
    finalisePattern (result, targetHeader.bars);
    return result;
}

} // namespace zavromel

using namespace zavromel;

void ZavromelAudioProcessor::timerCallback()
{
    refitPattern();
}

void ZavromelAudioProcessor::refitPattern()
{
    PatternHeader storedHeader;
    int32_t expectedRevision = 0;

    {
        const juce::SpinLock::ScopedLockType lock (patternLock);

        // With neither a pattern nor a source there is nothing to re-fit.
        if (patternNotes.empty() && sourceNotes.empty())
            return;

        storedHeader = patternHeader;
        expectedRevision = revision;
    }

    const auto target = makePatternHeader();
    if (target == storedHeader)
        return;

    std::vector<PatternNote> notes, source;
    PatternHeader header;
    SourceInfo info;
    int32_t snapshotRevision = 0;
    snapshotPattern (notes, &header, &info, &snapshotRevision, &source);

    // A commit between reading the stored header and taking the snapshot means the snapshot may
    // not match storedHeader, so this tick gives up and the next one starts over.
    if (snapshotRevision != expectedRevision)
        return;

    std::vector<PatternNote> refitted;

    // Seeded regeneration works from the current notes and header, and it records the template it
    // used in the source info that is committed.
    if ((info.engine == 1 || info.engine == 2) && info.seed != 0)
    {
        int32_t usedTemplate = -1;
        refitted = generatePattern (info.seed, notes, header, target, info.engine, usedTemplate);
        info.lastTemplate = usedTemplate;
    }
    else
    {
        // The first seedless re-fit makes the current pattern the source; later ones never replace it, so
        // going back to an earlier header gives back the earlier notes.
        if (source.empty())
        {
            source = notes;
            info.key = header.key;
            info.scale = header.scale;
            info.bars = header.bars;
            info.octave = header.octave;
        }

        // The braces follow PatternHeader's field order (key, scale, bars, octave), so the
        // source's original header is rebuilt from the last four SourceInfo fields.
        refitted = remapSource (source, { info.key, info.scale, info.bars, info.octave }, target);
    }

    // If the revision has moved on, this returns false and the refitted notes and source are freed
    // unused.
    commitPatternIfRevision (std::move (refitted), target, info, std::move (source), expectedRevision);
}
