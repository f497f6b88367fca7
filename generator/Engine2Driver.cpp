/*
 * Runs engine 2. It makes sure the seed is nonzero, clamps bars to 1..8 and turns the knobs into
 * percents. composeBars then writes one list of scale-degree events per bar, and each event is
 * mapped to a PatternNote with an absolute step and pitch. Finally the notes are finalised with
 * the clamped bar count and the template number is recorded.
 */
#include "Composer.h"
#include "ComposerTables.h"
#include "Engine.h"
#include "GenreDefaults.h"
#include "IntMath.h"
#include "PatternFinaliser.h"
#include "PitchMapping.h"

#include <random>

namespace zavromel
{

namespace
{
    constexpr size_t maxPatternNotes = 128;

    uint32_t drawNonZeroSeed()
    {
        std::random_device device;
        uint32_t seed = 0;
        while (seed == 0)
            seed = (uint32_t) device();
        return seed;
    }
} // namespace

std::vector<PatternNote> runEngine2 (GeneratorConfig& config)
{
    if (config.seed == 0)
        config.seed = drawNonZeroSeed();

    const int bars = clampInt (config.bars, 1, 8);
    const KnobPercents knobs = makeKnobPercents (config);
    const int genre = composerGenre (config.genre);

    int templateNumber = -1;
    const auto lists = composeBars (genre, bars, config.seed, knobs, &templateNumber);

    std::vector<PatternNote> notes;
    notes.reserve (maxPatternNotes);
    for (size_t k = 0; k < lists.size(); ++k)
    {
        for (const auto& e : lists[k])
        {
            // A ghost becomes a quiet ordinary note: its low velocity carries it.
            PatternNote note;
            // List k holds bar k, so step 5 of list 2 lands on step 37.
            note.step = e.step + 16 * (int) k;
            note.pitch = degreeToPitch (e.degree, config.key, config.scale, config.octave);
            // Velocity 127 maps to 1.0 and length 100 to 1.0.
            note.velocity = (float) e.velocity / 127.0f;
            note.length = (float) e.length / 100.0f;
            note.slide = e.slide;
            notes.push_back (note);
        }
    }

    finalisePattern (notes, bars);
    config.lastTemplate = templateNumber;
    return notes;
}

} // namespace zavromel
