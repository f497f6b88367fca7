#pragma once

#include "BarTemplates.h"

#include <random>

namespace zavromel
{

// Engine 1 draws every random number of a run from one standard MT19937 generator, in a fixed order,
// so the generator's output decides the pattern of a seed.
using Engine1Rng = std::mt19937;

// One output x as (x >> 8) * 2^-24: a float in [0, 1) with 24 bits of resolution.
float drawUnit (Engine1Rng& rng);

// A uniform integer 0..d-1 (d >= 1) by multiply-and-reject on 32-bit outputs. Written out rather than
// taken from std::uniform_int_distribution, whose method (and so the pattern of a seed) varies by library.
int drawIndex (Engine1Rng& rng, int d);

// Copies step source to step target, then clears step source.
void moveTemplateStep (BarTemplate& work, int source, int target);

// Number of steps that are not empty.
int countTemplateSteps (const BarTemplate& work);

// Where both templates play a step, takes the other's velocity (when set) and degree code (when not random).
void mergeTemplate (BarTemplate& work, const BarTemplate& other);

// Moves some beat notes a sixteenth early and some offbeat eighths a sixteenth late; a high
// syncopation may add a ghost on the last step.
void syncopateTemplate (BarTemplate& work, float syncopation, Engine1Rng& rng);

// Up to two passes that each move, add or remove one step.
void mutateTemplate (BarTemplate& work, float randomness, Engine1Rng& rng);

} // namespace zavromel
