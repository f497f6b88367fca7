#include "MessageLoop.h"
#include "ParameterHelpers.h"
#include "PatternRefit.h"
#include "ProcessorTestAccess.h"

#include "PatternFinaliser.h"

#include <gtest/gtest.h>

using namespace zavromel;
using zavromel::test::setParameter;

namespace
{
PatternNote note (int step, int pitch, bool slide = false)
{
    return { step, pitch, 0.8f, 1.0f, slide };
}

std::vector<int> pitchesOf (const std::vector<PatternNote>& notes)
{
    std::vector<int> pitches;
    for (const auto& n : notes)
        pitches.push_back (n.pitch);
    return pitches;
}

std::vector<int> stepsOf (const std::vector<PatternNote>& notes)
{
    std::vector<int> steps;
    for (const auto& n : notes)
        steps.push_back (n.step);
    return steps;
}

struct Store
{
    std::vector<PatternNote> notes, sourceNotes;
    PatternHeader header;
    SourceInfo source;
    int32_t revision = 0;
};

Store storeOf (ZavromelAudioProcessor& p)
{
    Store s;
    p.snapshotPattern (s.notes, &s.header, &s.source, &s.revision, &s.sourceNotes);
    return s;
}

// A two-bar pattern in C natural minor, octave 2 (root 36), with a note outside the scale.
std::vector<PatternNote> unseededPattern()
{
    std::vector<PatternNote> notes { note (0, 36), note (3, 39, true), note (6, 43), note (10, 37), note (16, 48), note (22, 46) };
    finalisePattern (notes, 2);
    return notes;
}
} // namespace

//==============================================================================
TEST (RemapSource, MovesByScaleDegreeIntoTheTarget)
{
    struct Case
    {
        PatternHeader source, target;
        std::vector<int> sourcePitches, expected;
    };
    const Case cases[] {
        // C to D natural minor: everything up a whole tone.
        { { 0, 1, 1, 2 }, { 2, 1, 1, 2 }, { 36, 39, 43 }, { 38, 41, 45 } },
        // Natural minor to minor pentatonic: intervals 2, 8 and 10 become 3, 7 and 10.
        { { 0, 1, 1, 2 }, { 0, 8, 1, 2 }, { 38, 44, 46 }, { 39, 43, 46 } },
        // Minor pentatonic to major: 3 lies midway between 2 and 4 and takes the lower.
        { { 0, 8, 1, 2 }, { 0, 0, 1, 2 }, { 39 }, { 38 } },
        // One semitone above the root is outside natural minor and counts as the root.
        { { 0, 1, 1, 2 }, { 5, 1, 1, 3 }, { 37 }, { 53 } },
        // An octave change alone moves every note by twelve.
        { { 4, 3, 1, 2 }, { 4, 3, 1, 4 }, { 40, 54 }, { 64, 78 } },
    };
    for (const auto& c : cases)
    {
        std::vector<PatternNote> source;
        for (size_t i = 0; i < c.sourcePitches.size(); ++i)
            source.push_back (note (2 * (int) i, c.sourcePitches[i]));
        EXPECT_EQ (pitchesOf (remapSource (source, c.source, c.target)), c.expected);
    }
}

TEST (RemapSource, RepeatsOrCutsBarsAndKeepsPitchesWhenOnlyBarsChange)
{
    const auto source = unseededPattern();
    const PatternHeader twoBars { 0, 1, 2, 2 };

    // 2 into 4: bars 3 and 4 repeat bars 1 and 2; the out-of-scale pitch stays, as key, scale and octave agree.
    const auto four = remapSource (source, twoBars, { 0, 1, 4, 2 });
    EXPECT_EQ (stepsOf (four), (std::vector<int> { 0, 3, 6, 10, 16, 22, 32, 35, 38, 42, 48, 54 }));
    EXPECT_EQ (four[3].pitch, 37);
    EXPECT_EQ (four[9].pitch, 37);
    ASSERT_EQ (four.size(), 12u);
    EXPECT_TRUE (four[1].slide);
    EXPECT_EQ (four[1].length, 3.0f); // slides reach the next note again after finalising

    // 4 into 1 keeps only the first bar.
    const auto one = remapSource (four, { 0, 1, 4, 2 }, { 0, 1, 1, 2 });
    EXPECT_EQ (stepsOf (one), (std::vector<int> { 0, 3, 6, 10 }));

    // Source notes beyond the source's bars, or before its start, are never used.
    const std::vector<PatternNote> stray { note (-3, 40), note (1, 41), note (17, 42) };
    EXPECT_EQ (stepsOf (remapSource (stray, { 0, 1, 1, 2 }, { 0, 1, 2, 2 })), (std::vector<int> { 1, 17 }));
    EXPECT_EQ (pitchesOf (remapSource (stray, { 0, 1, 1, 2 }, { 0, 1, 2, 2 })), (std::vector<int> { 41, 41 }));

    // A source header of zero bars reads as one bar.
    EXPECT_EQ (stepsOf (remapSource (stray, { 0, 1, 0, 2 }, { 0, 1, 2, 2 })), (std::vector<int> { 1, 17 }));
}

//==============================================================================
TEST (PatternRefit, WithoutAPatternNothingHappens)
{
    ZavromelAudioProcessor p;
    setParameter (p, ParamIDs::key, 4);
    p.refitPattern();
    const auto s = storeOf (p);
    EXPECT_EQ (s.revision, 0);
    EXPECT_EQ (s.header, (PatternHeader { 0, 1, 2, 2 }));
    EXPECT_FALSE (p.patternChanged.load());
}

TEST (PatternRefit, UnchangedHeaderOrOtherParametersCommitNothing)
{
    ZavromelAudioProcessor p;
    p.commitPattern (unseededPattern(), { 0, 1, 2, 2 }, {}, {});
    p.patternChanged.store (false);

    p.refitPattern();
    setParameter (p, ParamIDs::genre, 3);
    setParameter (p, ParamIDs::density, 0.9f);
    setParameter (p, ParamIDs::swing, 0.7f);
    p.refitPattern();

    EXPECT_EQ (storeOf (p).revision, 1);
    EXPECT_FALSE (p.patternChanged.load());
}

TEST (PatternRefit, UnseededKeyChangeAndBackGivesTheFirstNotesExactly)
{
    ZavromelAudioProcessor p;
    const auto original = unseededPattern();
    p.commitPattern (std::vector<PatternNote> (original), { 0, 1, 2, 2 }, { 1, 0, -1, 0, 1, 2, 2 }, {});

    setParameter (p, ParamIDs::key, 2);
    p.refitPattern();
    auto s = storeOf (p);
    EXPECT_EQ (s.header, (PatternHeader { 2, 1, 2, 2 }));
    EXPECT_EQ (pitchesOf (s.notes), (std::vector<int> { 38, 41, 45, 38, 50, 48 }));
    // The pattern became the source, with its header, and seed and engine stay as they were.
    EXPECT_EQ (s.sourceNotes, original);
    EXPECT_EQ (s.source, (SourceInfo { 1, 0, -1, 0, 1, 2, 2 }));
    EXPECT_EQ (s.revision, 2);
    EXPECT_TRUE (p.patternChanged.load());

    setParameter (p, ParamIDs::key, 0);
    p.refitPattern();
    s = storeOf (p);
    EXPECT_EQ (s.notes, original);
    EXPECT_EQ (s.sourceNotes, original);
}

TEST (PatternRefit, UnseededBarsTwoToFourToTwo)
{
    ZavromelAudioProcessor p;
    const auto original = unseededPattern();
    p.commitPattern (std::vector<PatternNote> (original), { 0, 1, 2, 2 }, { 2, 0, 7, 0, 1, 2, 2 }, {});

    setParameter (p, ParamIDs::bars, 2); // 4 bars
    p.refitPattern();
    auto s = storeOf (p);
    EXPECT_EQ (s.header.bars, 4);
    ASSERT_EQ (s.notes.size(), 2 * original.size());
    for (size_t i = 0; i < original.size(); ++i)
    {
        EXPECT_EQ (s.notes[i + original.size()].step, original[i].step + 32);
        EXPECT_EQ (s.notes[i + original.size()].pitch, original[i].pitch);
    }

    setParameter (p, ParamIDs::bars, 1); // 2 bars
    p.refitPattern();
    EXPECT_EQ (storeOf (p).notes, original);
}

TEST (PatternRefit, TheTimerRunsTheRefit)
{
    ZavromelAudioProcessor p;
    p.commitPattern (unseededPattern(), { 0, 1, 2, 2 }, {}, {});
    setParameter (p, ParamIDs::baseOctave, 3);
    zavromel::test::pumpMessages (350);
    EXPECT_EQ (storeOf (p).header, (PatternHeader { 0, 1, 2, 3 }));
}

TEST (PatternRefit, SeededPatternIsMadeAgainFromItsSeedWithLockedBarsKept)
{
    ZavromelAudioProcessor p;
    const PatternHeader twoBars { 0, 1, 2, 2 };
    int32_t firstTemplate = -1;
    auto notes = p.generatePattern (1234, {}, twoBars, twoBars, 2, firstTemplate);
    const auto original = notes;
    p.commitPattern (std::move (notes), twoBars, { 2, 1234, firstTemplate, 0, 1, 2, 2 }, {});
    p.setBarLocked (0, true);
    p.setBarLocked (1, true);

    setParameter (p, ParamIDs::bars, 2); // 4 bars
    const PatternHeader fourBars { 0, 1, 4, 2 };
    int32_t expectedTemplate = -1;
    const auto expected = p.generatePattern (1234, original, twoBars, fourBars, 2, expectedTemplate);

    p.refitPattern();
    const auto s = storeOf (p);
    EXPECT_EQ (s.header, fourBars);
    EXPECT_EQ (s.notes, expected);
    EXPECT_EQ (s.source, (SourceInfo { 2, 1234, expectedTemplate, 0, 1, 2, 2 }));
    EXPECT_TRUE (s.sourceNotes.empty());

    // The locked bars hold the notes they had (a slide's length then reaches the new next note).
    for (const int bar : { 0, 1 })
    {
        EXPECT_EQ (stepsOf (notesOfBar (s.notes, bar)), stepsOf (notesOfBar (original, bar)));
        EXPECT_EQ (pitchesOf (notesOfBar (s.notes, bar)), pitchesOf (notesOfBar (original, bar)));
    }
}

TEST (PatternRefit, AnUnusableSeedTakesTheSourceRoad)
{
    for (const auto source : { SourceInfo { 0, 99, 4, 0, 1, 2, 2 }, SourceInfo { 3, 99, 4, 0, 1, 2, 2 },
                               SourceInfo { 2, 0, 4, 0, 1, 2, 2 } })
    {
        ZavromelAudioProcessor p;
        p.commitPattern (unseededPattern(), { 0, 1, 2, 2 }, source, {});
        setParameter (p, ParamIDs::key, 2);
        p.refitPattern();
        const auto s = storeOf (p);
        EXPECT_EQ (s.sourceNotes, unseededPattern()) << source.engine;
        EXPECT_EQ (s.source.engine, source.engine);
        EXPECT_EQ (s.source.seed, source.seed);
        EXPECT_EQ (s.source.lastTemplate, 4);
    }
}
