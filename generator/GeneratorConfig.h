#pragma once

#include "PatternNote.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zavromel
{

// The generator's input, plus the seed and template number an engine writes back.
struct GeneratorConfig
{
    int32_t key = 0;
    int32_t scale = 1;
    int32_t genre = 0;
    int32_t bars = 2;
    int32_t octave = 2;
    float density = 0.5f;
    float swing = 0.0f; // read by playback only; travels here for the genre defaults
    float velocityRange = 0.4f;
    float noteLength = 0.5f;
    float octaveSpread = 0.3f;
    float restProb = 0.15f;
    float slideProb = 0.1f;
    float syncopation = 0.3f;
    float randomness = 0.4f;
    uint32_t seed = 0; // 0: the engine draws one and writes it back
    std::array<bool, 8> keptBars {};
    std::array<std::vector<PatternNote>, 8> keptNotes {};
    int32_t lastTemplate = -1; // in: template to avoid (engine 1); out: template used
    int32_t engine = 1;        // 2 runs engine 2, anything else engine 1
};

// The eight shaping knobs as integer percents 0..100, in engine 2's order.
struct KnobPercents
{
    int32_t density = 0;
    int32_t syncopation = 0;
    int32_t randomness = 0;
    int32_t velocityRange = 0;
    int32_t noteLength = 0;
    int32_t octaveSpread = 0;
    int32_t restProb = 0;
    int32_t slideProb = 0;

    friend bool operator== (const KnobPercents&, const KnobPercents&) = default;
};

} // namespace zavromel
