/*
 * Tests how the processor builds a generator config from its parameters and how it generates and
 * commits patterns. The tests cover kept (locked) bars, remapping of kept pitches when key or bar
 * count change, seed locking, the choice of engine and the avoidance of the previous bar template.
 * The helpers build a finalised two-bar pattern and compare notes by step, pitch and velocity
 * only, because finalising may cut lengths. Private state such as revision, header and source info
 * is read through ZavromelProcessorTestAccess.
 */
#include "../generator/PatternInvariants.h"
#include "KeptBars.h"
#include "ParameterHelpers.h"
#include "PatternFinaliser.h"
#include "ProcessorTestAccess.h"

#include <gtest/gtest.h>

#include <limits>

using zavromel::PatternHeader;
using zavromel::PatternNote;
using zavromel::SourceInfo;
using Access = ZavromelProcessorTestAccess;

namespace
{
using KeptMask = std::array<uint8_t, 8>;

// What survives finalising unchanged whatever the neighbours: lengths may be cut to the next note.
struct NoteCore
{
    int step, pitch;
    float velocity;
    friend bool operator== (const NoteCore&, const NoteCore&) = default;
};

// Keeps the order in which notesOfBar returns the bar's notes, so comparisons are order-sensitive.
std::vector<NoteCore> coresOfBar (const std::vector<PatternNote>& notes, int bar)
{
    std::vector<NoteCore> cores;
    for (const auto& n : zavromel::notesOfBar (notes, bar))
        cores.push_back ({ n.step, n.pitch, n.velocity });
    return cores;
}

// Two bars in C natural minor, octave 2 (root 36); step 10 holds 37, which is outside the scale.
std::vector<PatternNote> twoBarPattern()
{
    // Fields in order: step, pitch, velocity, length and a flag. Steps 0 to 15 are bar 0 and steps
    // 16 to 31 are bar 1.
    std::vector<PatternNote> notes { { 0, 36, 1.0f, 2.0f, false }, { 4, 43, 0.7f, 1.0f, false }, { 6, 39, 0.6f, 1.0f, true },
                                     { 10, 37, 0.9f, 1.0f, false }, { 16, 48, 0.8f, 1.0f, false }, { 20, 46, 0.5f, 2.0f, false } };
    zavromel::finalisePattern (notes, 2);
    return notes;
}

// Key 0, scale 1, two bars, octave 2, in the order that makeGeneratorConfig reads back as key,
// scale, bars and octave.
const PatternHeader twoBars { 0, 1, 2, 2 };
} // namespace

TEST (GenerationControl, ConfigurationReadsGenreAndKnobsFromParameters)
{
    ZavromelAudioProcessor p;
    using zavromel::test::setRawParameter;
    setRawParameter (p, "genre", 6.5f);
    setRawParameter (p, "density", std::numeric_limits<float>::quiet_NaN());
    setRawParameter (p, "swing", std::numeric_limits<float>::infinity());
    setRawParameter (p, "noteLength", 1.7f);
    setRawParameter (p, "restProb", -0.2f);
    setRawParameter (p, "randomness", 0.9f);

    // The header argument supplies key, scale, bars and octave directly, without any parameter.
    const auto config = p.makeGeneratorConfig ({ 9, 4, 8, 3 });
    EXPECT_EQ (config.key, 9);
    EXPECT_EQ (config.scale, 4);
    EXPECT_EQ (config.bars, 8);
    EXPECT_EQ (config.octave, 3);
    EXPECT_EQ (config.genre, 7);
    EXPECT_EQ (config.density, 0.5f);
    EXPECT_EQ (config.swing, 0.1f);
    EXPECT_FLOAT_EQ (config.velocityRange, 0.4f); // untouched: the parameter's own value
    EXPECT_EQ (config.noteLength, 1.0f);
    EXPECT_EQ (config.restProb, 0.0f);
    EXPECT_EQ (config.randomness, 0.9f);
    EXPECT_EQ (config.seed, 0u);
    EXPECT_EQ (config.lastTemplate, -1);

    // Both a negative and a NaN genre land on index 0.
    setRawParameter (p, "genre", -3.0f);
    EXPECT_EQ (p.makeGeneratorConfig ({}).genre, 0);
    setRawParameter (p, "genre", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (p.makeGeneratorConfig ({}).genre, 0);
}

// Engine notes inside kept bars are dropped and the kept notes are appended after the rest, bar by
// bar, in their listed order.
TEST (KeptBars, MergeReplacesKeptBarsInBarOrder)
{
    zavromel::GeneratorConfig config;
    config.bars = 4;
    config.keptBars[2] = true;
    config.keptBars[0] = true;
    config.keptNotes[2] = { { 40, 50, 1.0f, 1.0f, false } };
    config.keptNotes[0] = { { 3, 41, 1.0f, 1.0f, false }, { 1, 40, 1.0f, 1.0f, false } };
    config.keptBars[5] = true; // beyond the pattern's bars: ignored
    config.keptNotes[5] = { { 80, 60, 1.0f, 1.0f, false } };

    // Bar = step / 16 with truncation. -5 gives bar 0 (kept), -16 gives bar -1, 16 gives bar 1
    // (not kept), 47 gives bar 2 (kept), and 80 gives bar 5, which lies beyond the four bars.
    EXPECT_TRUE (zavromel::isInKeptBar (config, { -5, 36 })); // -5 / 16 rounds toward zero: bar 0
    EXPECT_FALSE (zavromel::isInKeptBar (config, { -16, 36 }));
    EXPECT_FALSE (zavromel::isInKeptBar (config, { 16, 36 }));
    EXPECT_TRUE (zavromel::isInKeptBar (config, { 47, 36 }));
    EXPECT_FALSE (zavromel::isInKeptBar (config, { 80, 36 }));

    // Trace: steps 0, 35 and 36 sit in kept bars 0 and 2 and go. Steps 17, 50 and 80 stay as 31,
    // 34 and 35. Bar 0 then adds 41 and 40 (step 3 before step 1), and bar 2 adds 50.
    std::vector<PatternNote> engineNotes { { 0, 30 }, { 17, 31 }, { 35, 32 }, { 36, 33 }, { 50, 34 }, { 80, 35 } };
    zavromel::mergeKeptBars (engineNotes, config);
    std::vector<int> pitches;
    for (const auto& n : engineNotes)
        pitches.push_back (n.pitch);
    EXPECT_EQ (pitches, (std::vector<int> { 31, 34, 35, 41, 40, 50 }));
}

TEST (GenerationControl, KeptBarsAcrossTwoToFourBars)
{
    ZavromelAudioProcessor p;
    const auto current = twoBarPattern();
    const PatternHeader fourBars { 0, 1, 4, 2 };

    int32_t referenceTemplate = -2;
    // The fifth argument is the engine. This run locks nothing, so its bars serve as the engine's
    // output for the same seed.
    const auto reference = p.generatePattern (4711, current, twoBars, fourBars, 2, referenceTemplate);

    // Bar 2 is locked but the current pattern has only two bars: it gets the engine's notes.
    p.setBarLocked (0, true);
    p.setBarLocked (2, true);
    // Filled with 7 so the check below proves that every entry is written, with 1 only where a bar
    // was kept.
    KeptMask mask;
    mask.fill (7);
    int32_t lastTemplate = -2;
    const auto notes = p.generatePattern (4711, current, twoBars, fourBars, 2, lastTemplate, &mask);

    EXPECT_EQ (mask, (KeptMask { 1, 0, 0, 0, 0, 0, 0, 0 }));
    // Keeping a bar does not change the template the engine picks for this seed.
    EXPECT_EQ (lastTemplate, referenceTemplate);
    zavromel::test::expectFinishedPattern (notes, 4);

    // The bar count changed, so kept pitches pass the remap: the 37 outside the scale drops to the root.
    EXPECT_EQ (coresOfBar (notes, 0), (std::vector<NoteCore> { { 0, 36, 1.0f }, { 4, 43, 0.7f }, { 6, 39, 0.6f }, { 10, 36, 0.9f } }));
    // The unkept bars match the unlocked run exactly, so locks do not disturb what the engine
    // makes elsewhere.
    for (int bar = 1; bar < 4; ++bar)
        EXPECT_EQ (coresOfBar (notes, bar), coresOfBar (reference, bar)) << "bar " << bar;
    // Four bars of 16 steps each end at step 64.
    for (const auto& n : notes)
        EXPECT_LT (n.step, 64);
}

TEST (GenerationControl, KeptPitchesFollowOnlyAChangedHeader)
{
    ZavromelAudioProcessor p;
    const auto current = twoBarPattern();
    p.setBarLocked (0, true);
    int32_t lastTemplate = 0;

    // Same header: the pitches stay as they are, also the one outside the scale.
    auto same = p.generatePattern (99, current, twoBars, twoBars, 2, lastTemplate);
    EXPECT_EQ (coresOfBar (same, 0), (std::vector<NoteCore> { { 0, 36, 1.0f }, { 4, 43, 0.7f }, { 6, 39, 0.6f }, { 10, 37, 0.9f } }));

    // C to D: moved by scale degree.
    auto moved = p.generatePattern (99, current, twoBars, { 2, 1, 2, 2 }, 2, lastTemplate);
    // C minor to D minor by degree: 36 (root) becomes 38, 43 (fifth) becomes 45 and 39 (third)
    // becomes 41. The out-of-scale 37 goes to the new root, 38.
    EXPECT_EQ (coresOfBar (moved, 0), (std::vector<NoteCore> { { 0, 38, 1.0f }, { 4, 45, 0.7f }, { 6, 41, 0.6f }, { 10, 38, 0.9f } }));
}

TEST (GenerationControl, LockedEmptyBarStaysEmptyAndNothingIsKeptWithoutAPattern)
{
    ZavromelAudioProcessor p;
    p.setBarLocked (0, true);
    p.setBarLocked (1, true);
    int32_t lastTemplate = 0;
    KeptMask mask {};

    // Bar 0 is empty and only bar 1 has notes. With both bars locked, every seed must return the
    // input unchanged.
    const std::vector<PatternNote> onlySecondBar { { 16, 48, 0.8f, 1.0f, false }, { 24, 46, 0.8f, 1.0f, false } };
    for (const uint32_t seed : { 1u, 2u, 3u, 4u })
    {
        const auto notes = p.generatePattern (seed, onlySecondBar, twoBars, twoBars, 2, lastTemplate, &mask);
        // A locked bar with no notes still counts as kept.
        EXPECT_EQ (mask, (KeptMask { 1, 1, 0, 0, 0, 0, 0, 0 }));
        EXPECT_TRUE (zavromel::notesOfBar (notes, 0).empty());
        EXPECT_EQ (notes, onlySecondBar);
    }

    int32_t referenceTemplate = 0;
    p.setBarLocked (0, false);
    p.setBarLocked (1, false);
    const auto reference = p.generatePattern (5, {}, twoBars, twoBars, 2, referenceTemplate);
    p.setBarLocked (0, true);
    // Bar 0 is locked but there is no current pattern. The mask stays all zero and the output
    // equals the unlocked reference.
    const auto withoutPattern = p.generatePattern (5, {}, twoBars, twoBars, 2, lastTemplate, &mask);
    EXPECT_EQ (mask, KeptMask {});
    EXPECT_EQ (withoutPattern, reference);
}

TEST (GenerationControl, GenerateCommitsWithAFreshSeed)
{
    ZavromelAudioProcessor p;
    zavromel::test::setParameter (p, "key", 5);
    // The bars parameter is an index into the choices, not a bar count. The header check below
    // expects 4.
    zavromel::test::setParameter (p, "bars", 2); // index 2: four bars
    // Cleared so that the check below proves generate() sets the flag.
    p.patternChanged = false;

    p.generate();

    const auto seed = p.currentSeed.load();
    EXPECT_NE (seed, 0u);
    // The seed is also stored as a property on the state tree.
    EXPECT_EQ ((juce::int64) p.apvts.state.getProperty ("seed"), (juce::int64) seed);
    EXPECT_TRUE (p.patternChanged.load());
    EXPECT_EQ (Access::revision (p), 1);
    EXPECT_EQ (Access::patternHeader (p), (PatternHeader { 5, 1, 4, 2 }));
    const auto& source = Access::sourceInfo (p);
    EXPECT_EQ (source.engine, 2);
    EXPECT_EQ (source.seed, seed);
    // The source fields stay 0, 1, 2, 2 while the header becomes 5, 1, 4, 2, and no source notes
    // are recorded.
    EXPECT_EQ ((std::array { source.key, source.scale, source.bars, source.octave }), (std::array { 0, 1, 2, 2 }));
    EXPECT_TRUE (Access::sourceNotes (p).empty());

    // The chosen seed, locked, makes the same pattern again.
    const auto first = p.copyPatternNotes();
    // With the seed locked, generate() reuses currentSeed instead of drawing a new one.
    p.setLock ("seed", true);
    p.generate();
    EXPECT_EQ (p.currentSeed.load(), seed);
    EXPECT_EQ (p.copyPatternNotes(), first);
    // Each commit raises the revision by one.
    EXPECT_EQ (Access::revision (p), 2);
}

TEST (GenerationControl, LockedSeedKeepsTheEngineThatMadeThePattern)
{
    struct Case
    {
        const char* what;
        bool seedLocked;
        uint32_t currentSeed;
        bool hasNotes;
        SourceInfo source;
        int expectedEngine;
    };
    // Only a locked seed equal to the source's seed, an existing pattern and an engine of 1 or 2
    // keep the source's engine. Every other case gets engine 2.
    const Case cases[] = {
        { "re-created by engine 1 from the same seed", true, 1234, true, { 1, 1234 }, 1 },
        { "made by engine 2 from the same seed", true, 1234, true, { 2, 1234 }, 2 },
        { "made from another seed", true, 1234, true, { 1, 999 }, 2 },
        { "source without a usable engine", true, 1234, true, { 7, 1234 }, 2 },
        { "no current pattern", true, 1234, false, { 1, 1234 }, 2 },
        { "seed not locked", false, 1234, true, { 1, 1234 }, 2 },
    };

    for (const auto& c : cases)
    {
        ZavromelAudioProcessor p;
        // The pattern is committed with the case's source info so that generate() can compare
        // against it.
        p.commitPattern (c.hasNotes ? twoBarPattern() : std::vector<PatternNote> {}, twoBars, c.source, {});
        p.setSeed (c.currentSeed);
        p.setLock ("seed", c.seedLocked);

        p.generate();

        EXPECT_EQ (Access::sourceInfo (p).engine, c.expectedEngine) << c.what;
        // An unlocked seed is redrawn, so the only seed check left is that the source records the
        // seed that was used.
        if (c.seedLocked)
        {
            EXPECT_EQ (p.currentSeed.load(), c.currentSeed) << c.what;
        }
        EXPECT_EQ (Access::sourceInfo (p).seed, p.currentSeed.load()) << c.what;
    }
}

TEST (GenerationControl, LockedSeedOfZeroSearchesAndLockedSeedRepeats)
{
    ZavromelAudioProcessor p;
    // Locked before any seed was chosen, generate() must still pick a nonzero seed.
    p.setLock ("seed", true);
    p.generate();
    const auto seed = p.currentSeed.load();
    EXPECT_NE (seed, 0u);

    // Now locked to a real seed, with or without a current pattern: the same notes every time.
    const auto first = p.copyPatternNotes();
    // Later calls have a current pattern and a locked nonzero seed, and each must reproduce the
    // first notes.
    for (int i = 0; i < 3; ++i)
    {
        p.generate();
        EXPECT_EQ (p.currentSeed.load(), seed);
        EXPECT_EQ (p.copyPatternNotes(), first);
    }
}

// Engine 1 reports its bar template, so the search's wiring shows: each new pattern avoids the template of the
// one it replaces, and what is committed is exactly what its seed makes.
TEST (GenerationControl, SearchCommitsTheCandidateWithANewTemplate)
{
    ZavromelAudioProcessor p;
    // Only engine 1 reports a bar template, so it is forced here.
    Access::engineForNewPatterns (p) = 1;
    zavromel::test::setParameter (p, "randomness", 1.0f); // every template of the genre in play

    for (int i = 0; i < 12; ++i)
    {
        // The template of the pattern about to be replaced. The new one must differ from it.
        const auto before = Access::sourceInfo (p).lastTemplate;
        p.generate();

        const auto source = Access::sourceInfo (p);
        EXPECT_EQ (source.engine, 1);
        EXPECT_NE (source.lastTemplate, -1);
        EXPECT_NE (source.lastTemplate, before) << "generation " << i;

        int32_t remadeTemplate = -2;
        const auto header = Access::patternHeader (p);
        // Regenerating from the committed seed, with no current notes and the same header on
        // engine 1, must give identical notes and template.
        EXPECT_EQ (p.generatePattern (source.seed, {}, header, header, 1, remadeTemplate), p.copyPatternNotes());
        EXPECT_EQ (remadeTemplate, source.lastTemplate);
    }
}
