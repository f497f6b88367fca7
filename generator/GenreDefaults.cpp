/*
 * Holds each genre's default knob values and turns the float knobs, nominally 0..1, into the
 * integer percents engine 2 reads. makeKnobPercents builds a default config for the genre, using
 * genre 0 when it is out of range, and fills in its defaults. Those defaults stand in for any
 * non-finite knob. Randomness has no genre default and falls back to 0.
 */
#include "GenreDefaults.h"

#include "ScaleTables.h"

#include <array>
#include <cmath>

namespace zavromel
{

namespace
{
struct GenreKnobs
{
    float density, swing, velocityRange, noteLength, octaveSpread, restProb, slideProb, syncopation;
};

// Rows follow GenreKnobs' field order, with swing second and syncopation last, and not
// KnobPercents' order.
constexpr std::array<GenreKnobs, numGenres> genreKnobDefaults { {
    { 0.45f, 0.22f, 0.3f, 0.55f, 0.25f, 0.08f, 0.12f, 0.3f },  // Deep House
    { 0.6f, 0.06f, 0.2f, 0.3f, 0.4f, 0.04f, 0.04f, 0.25f },    // Tech House
    { 0.7f, 0.08f, 0.45f, 0.35f, 0.5f, 0.04f, 0.22f, 0.5f },   // Bass House
    { 0.5f, 0.35f, 0.35f, 0.5f, 0.2f, 0.06f, 0.06f, 0.5f },    // Afro / Latin House
    { 0.65f, 0.0f, 0.18f, 0.35f, 0.25f, 0.05f, 0.05f, 0.15f }, // Techno
    { 0.5f, 0.05f, 0.25f, 0.6f, 0.35f, 0.05f, 0.08f, 0.2f },   // Melodic / Prog House
    { 0.45f, 0.45f, 0.5f, 0.4f, 0.35f, 0.1f, 0.15f, 0.65f },   // UK Garage / 2-Step
    { 0.55f, 0.03f, 0.3f, 0.45f, 0.45f, 0.05f, 0.12f, 0.35f }, // Electro House
} };
} // namespace

void fillGenreDefaults (GeneratorConfig& config)
{
    if (config.genre < 0 || config.genre >= numGenres)
        return;

    const auto& g = genreKnobDefaults[(size_t) config.genre];
    config.density = g.density;
    config.swing = g.swing;
    config.velocityRange = g.velocityRange;
    config.noteLength = g.noteLength;
    config.octaveSpread = g.octaveSpread;
    config.restProb = g.restProb;
    config.slideProb = g.slideProb;
    config.syncopation = g.syncopation;
}

int toPercent (float x, float fallback)
{
    if (! std::isfinite (x))
        x = fallback;

    const float clamped = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
    const float c = clamped * 100.0f;
    const int i = (int) c;
    // Rounds halves up by comparing against i + 0.5; for example, 0.125 gives 12.5 and becomes 13,
    // while 1.0 gives exactly 100.
    return c >= (float) i + 0.5f ? i + 1 : i;
}

KnobPercents makeKnobPercents (const GeneratorConfig& config)
{
    GeneratorConfig fallback;
    fallback.genre = (config.genre >= 0 && config.genre < numGenres) ? config.genre : 0;
    // The genre here is always in range, so fillGenreDefaults replaces every default knob it sets.
    fillGenreDefaults (fallback);

    KnobPercents k;
    k.density = toPercent (config.density, fallback.density);
    k.syncopation = toPercent (config.syncopation, fallback.syncopation);
    k.randomness = toPercent (config.randomness, 0.0f);
    k.velocityRange = toPercent (config.velocityRange, fallback.velocityRange);
    k.noteLength = toPercent (config.noteLength, fallback.noteLength);
    k.octaveSpread = toPercent (config.octaveSpread, fallback.octaveSpread);
    k.restProb = toPercent (config.restProb, fallback.restProb);
    k.slideProb = toPercent (config.slideProb, fallback.slideProb);
    return k;
}

} // namespace zavromel
