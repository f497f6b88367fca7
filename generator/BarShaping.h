#pragma once

#include "BarEvent.h"
#include "ComposerParams.h"
#include "WalkTables.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zavromel
{

// Percent of the gap to the next onset that a walk-mode note lasts, before the knob scaling:
// [style][record][gap class: 1 step, 2 steps, 3..4 steps, 5 or more].
using LengthFactorRecord = std::array<int16_t, 4>;
extern const std::array<std::array<LengthFactorRecord, 6>, numStyles> lengthFactors;

// Turns a builder's bare events (ascending steps) into a playable bar under the shaping knobs. Each step draws
// from its own stream salted with the attempt, so one knob never shifts another step's numbers.
// factors: the walk-mode length-factor record; null in bank mode.
std::vector<BarEvent> shapeBar (std::vector<BarEvent> events, bool bankMode, const int16_t* factors, const ComposerParams& params, int attempt);

// Moves notes toward the off-beats (syncopation above the genre's reference) or onto the even steps (below).
void shapeSyncopation (std::vector<BarEvent>& events, const ComposerParams& params, uint64_t& state);

// Lifts degrees by an octave (spread above the reference) or folds far ones back toward the root (below).
void shapeOctaves (std::vector<BarEvent>& events, const ComposerParams& params, uint64_t& state);

// Sets every length from the gap to the next onset (the bar wraps), one draw per event.
// A null record reads as 100 % for every gap.
void noteLengths (std::vector<BarEvent>& events, const int16_t* factors, int noteLength, int lengthRef, uint64_t& state);

// Sets one velocity with exactly one draw. base <= 1 takes the accent of the event's position.
void noteVelocity (BarEvent& event, int velocityRange, uint64_t& state, int base);

// Stable: events on one step keep their order.
void sortEventsByStep (std::vector<BarEvent>& events);

// 108 on the quarter notes, 99 on the other even steps, 86 on the odd steps.
int accentVelocity (int step);

// A knob percent 0..100 mapped to 40..120 (values outside 0..100 are clamped first).
int lengthScale (int x);

} // namespace zavromel
