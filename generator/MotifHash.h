#pragma once

#include "BarEvent.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zavromel
{

// A bar reduced to what the motif check compares: onset steps and degree classes.
inline constexpr int maxMotifEvents = 16;
inline constexpr int maxRhythmTies = 4;

// Second, coarser reading of a degree class: seconds fold onto thirds, sixths onto fifths.
inline constexpr std::array<int32_t, 7> degreeClassMap{0, 2, 2, 3, 4, 4, 6};

// One step and degree before preparation.
struct MotifPoint
{
    int32_t step = 0;
    int32_t degree = 0;
};

// Sorted by step then class, no step twice, steps 0..15, classes 0..6. List 1 holds the degree classes,
// list 2 (present only when listCount is 2) the same read through degreeClassMap.
struct PreparedMotif
{
    int32_t eventCount = 0;
    int32_t listCount = 0;
    std::array<uint8_t, maxMotifEvents> steps{};
    std::array<std::array<uint8_t, maxMotifEvents>, 2> degreeLists{};
};

// Rotation-invariant fingerprint of a bar's onset steps.
struct RhythmSignature
{
    int32_t eventCount = 0;
    int32_t tieCount = 0;
    std::array<uint8_t, maxMotifEvents> canonical{};
    std::array<std::array<uint8_t, maxMotifEvents>, maxRhythmTies> perms{}; // bar position at each place
    uint64_t hashState = 0;
};

// Sorts and validates a bar; false when it can never be a motif (more than 16 events, a step outside
// 0..15, two events on one step).
bool prepareMotif (const MotifPoint* points, int count, PreparedMotif& out);
bool prepareMotif (const std::vector<BarEvent>& events, PreparedMotif& out);

// steps: n ascending values 0..15, n <= 16.
void buildRhythmSignature (const uint8_t* steps, int n, RhythmSignature& signature);

// 28-bit hash of a rhythm together with the intervals of its degree classes (one per event, 0..6).
uint32_t motifHash (const RhythmSignature& signature, const uint8_t* degrees);

// motifHash of the degree list with the entry at `position` set to each value 0..6, in out[value]. The seven
// strings share every other entry, so they are hashed side by side.
void motifHashesForValues (const RhythmSignature& signature, const uint8_t* degrees, int position,
                           std::array<uint32_t, 7>& out);

// A degree list is worth a lookup only with four or more events that are not all on one class.
bool degreesVary (const uint8_t* degrees, int n);

} // namespace zavromel
