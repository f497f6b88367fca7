#pragma once

#include "BarTemplates.h"
#include "GeneratorConfig.h"
#include "TemplateEditing.h"

#include <cstdint>
#include <vector>

// Engine 1: every bar plays one edited template of the genre. runEngine1 itself is declared in Engine.h.
namespace zavromel
{

// How many of a set's first templates the run draws among: grows with randomness from 1 to the whole set.
int templatePoolSize (int templateCount, float randomness);

// One bar's notes, in step order.
std::vector<PatternNote> buildTemplateBar (const BarTemplate& work, int barStart, const GeneratorConfig& config, int root,
                                           Engine1Rng& rng);

// The pitch of a degree code relative to the root (key + 12 * octave + 12); codes from 11 up draw a degree
// and maybe an octave shift.
int degreePitch (uint8_t code, int root, int scale, float octaveSpread, Engine1Rng& rng);

// Varies a built bar by its role in the phrase: 0 as built, 1 re-pitched with one accent, 2 swelling with
// one re-pitch, 3 louder with fill notes (more of them at an intensity above 1.2).
void varyBar (std::vector<PatternNote>& notes, int barStart, int role, const GeneratorConfig& config, int root,
              Engine1Rng& rng, float intensity);

// The role of bar i in a pattern of the given length.
int barRole (int i, int bars);

// The nearest scale tone below or above the target (never the target itself), folded into range.
int approachPitch (int target, int key, int scale, bool below);

} // namespace zavromel
