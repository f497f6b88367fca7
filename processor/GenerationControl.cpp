/*
 * Turns the current parameters into a generator configuration, runs the engine with locked bars
 * carried over, and commits the result. generateWithSearchSeed snapshots the current pattern
 * first. With a locked non-zero seed it regenerates that seed once; otherwise it scores candidate
 * seeds drawn from a twister and keeps the best. The chosen seed is set before the pattern is
 * committed, and the committed source records the engine, seed and template so a later run can
 * recall or compare against them.
 */
#include "PluginProcessor.h"

#include "Engine.h"
#include "KeptBars.h"
#include "MotifCheck.h"
#include "PatternFinaliser.h"
#include "PitchRemap.h"
#include "SeedSearch.h"

#include <random>

zavromel::GeneratorConfig ZavromelAudioProcessor::makeGeneratorConfig (const PatternHeader& header) const
{
    using namespace zavromel;

    GeneratorConfig config;
    config.key = header.key;
    config.scale = header.scale;
    config.bars = header.bars;
    config.octave = header.octave;
    // The genre index is clamped to 0..7 and falls back to 0.
    config.genre = readIntParam (apvts.getRawParameterValue (ParamIDs::genre), 0, 7, 0);

    // Each fallback here equals the parameter's default in the layout, so a missing parameter
    // reads as its default.
    const auto knob = [this] (const char* id, float fallback) {
        return readUnitParam (apvts.getRawParameterValue (id), fallback);
    };
    config.density = knob (ParamIDs::density, 0.5f);
    config.swing = knob (ParamIDs::swing, 0.1f);
    config.velocityRange = knob (ParamIDs::velocityRange, 0.4f);
    config.noteLength = knob (ParamIDs::noteLength, 0.5f);
    config.octaveSpread = knob (ParamIDs::octaveSpread, 0.3f);
    config.restProb = knob (ParamIDs::restProb, 0.15f);
    config.slideProb = knob (ParamIDs::slideProb, 0.1f);
    config.syncopation = knob (ParamIDs::syncopation, 0.3f);
    config.randomness = knob (ParamIDs::randomness, 0.4f);
    return config;
}

std::vector<zavromel::PatternNote> ZavromelAudioProcessor::generatePattern (uint32_t seed,
                                                                            const std::vector<PatternNote>& currentNotes,
                                                                            const PatternHeader& currentHeader,
                                                                            const PatternHeader& newHeader,
                                                                            int32_t engine,
                                                                            int32_t& lastTemplate,
                                                                            std::array<uint8_t, numBarLocks>* keptMask)
{
    using namespace zavromel;

    auto config = makeGeneratorConfig (newHeader);
    config.seed = seed;
    config.engine = engine;
    // lastTemplate is read back after runEngine; starting at -1 means the caller sees -1 unless
    // the engine sets it.
    config.lastTemplate = -1;

    // Cleared first so that bars past the new length or past numBarLocks read as not kept.
    if (keptMask != nullptr)
        keptMask->fill (0);

    const bool headerChanged = newHeader != currentHeader;

    for (int bar = 0; bar < newHeader.bars && bar < numBarLocks; ++bar)
    {
        const auto i = (size_t) bar;
        // A bar is kept only when it is locked, it existed in the old pattern and the old pattern
        // has notes. Growing from 2 to 4 bars with bar 3 locked therefore generates bar 3 afresh.
        const bool keep = barLocked[i].load() && bar < currentHeader.bars && ! currentNotes.empty();
        config.keptBars[i] = keep;
        if (! keep)
            continue;

        if (keptMask != nullptr)
            (*keptMask)[i] = 1;

        config.keptNotes[i] = notesOfBar (currentNotes, bar);
        // Any header change re-pitches, a change of bars alone included: the kept notes then snap to the scale.
        if (headerChanged)
            for (auto& note : config.keptNotes[i])
                note.pitch = remapPitch (note.pitch, currentHeader.key, currentHeader.scale, currentHeader.octave,
                                         newHeader.key, newHeader.scale, newHeader.octave);
    }

    auto notes = runEngine (config);
    lastTemplate = config.lastTemplate;

    // Merging after the engine overwrites whatever the engine wrote in kept bars, and finalising
    // after the merge lets the kept notes pass through finalisePattern as well.
    mergeKeptBars (notes, config);
    finalisePattern (notes, config.bars);
    return notes;
}

void ZavromelAudioProcessor::generate()
{
    generateWithSearchSeed (std::nullopt);
}

void ZavromelAudioProcessor::generateWithSearchSeed (std::optional<uint32_t> searchSeed)
{
    using namespace zavromel;

    std::vector<PatternNote> current;
    PatternHeader currentHeader;
    SourceInfo currentSource;
    snapshotPattern (current, &currentHeader, &currentSource);

    const auto params = makePatternHeader();

    uint32_t seed = currentSeed.load();
    // A seed of 0 counts as no seed, so locking it still runs the search.
    const bool seedLocked = isLocked ("seed") && seed != 0;
    int32_t engine = engineForNewPatterns;

    std::vector<PatternNote> notes;
    int32_t templateNumber = -1;

    if (seedLocked)
    {
        // Recalling a seed recalls its pattern: keep the engine that made the current pattern from it.
        if (! current.empty() && currentSource.seed == seed && (currentSource.engine == 1 || currentSource.engine == 2))
            engine = currentSource.engine;

        notes = generatePattern (seed, current, currentHeader, params, engine, templateNumber);
    }
    else
    {
        // A given search seed makes the whole candidate sequence repeatable; otherwise
        // makeSearchSeed supplies one.
        std::mt19937 twister (searchSeed.has_value() ? *searchSeed : makeSearchSeed());

        auto best = searchSeeds ([&twister] { return (uint32_t) twister(); },
                                 [&] (uint32_t candidateSeed, std::vector<PatternNote>& candidateNotes, int32_t& candidateTemplate) {
                                     // Each candidate gets a fresh mask, filled by
                                     // generatePattern, which tells keptSeamsMatchMotif which bars
                                     // were kept.
                                     std::array<uint8_t, numBarLocks> mask {};
                                     candidateNotes = generatePattern (candidateSeed, current, currentHeader, params,
                                                                       engine, candidateTemplate, &mask);
                                     const bool seamsMatch = keptSeamsMatchMotif (candidateNotes, mask.data(), params.bars,
                                                                                  params.key, params.scale, params.octave);
                                     // The score weighs the candidate's template against the one
                                     // that made the current pattern, together with the result of
                                     // the seam check.
                                     return scoreCandidate (candidateTemplate, currentSource.lastTemplate, seamsMatch);
                                 });

        seed = best.seed;
        notes = std::move (best.notes);
        templateNumber = best.templateNumber;
    }

    setSeed (seed);

    SourceInfo source;
    source.engine = engine;
    source.seed = seed;
    source.lastTemplate = templateNumber;
    commitPattern (std::move (notes), params, source, {});
}
