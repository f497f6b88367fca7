#pragma once

#include <cstdint>

namespace zavromel
{

// Engine 2 never keeps one generator for a run: every step derives a fresh SplitMix64 stream from the seed,
// a stream number and two salts, so what one step draws never shifts another step's numbers.

// Stream numbers, one per step that draws.
inline constexpr int streamModeAndStyle = 1;
inline constexpr int streamStepMask = 2; // salt attempt, subSalt candidate (or rankSubSalt)
inline constexpr int streamWalk = 3;
inline constexpr int streamLengths = 4; // salt 0: length-factor record, 1: bar lengths, v + 16: variant lengths
inline constexpr int streamVelocities = 5;
inline constexpr int streamThinning = 6; // density, rests and slides
inline constexpr int streamForm = 7;
inline constexpr int streamVariant = 8;
inline constexpr int streamBank = 9;
inline constexpr int streamSyncopation = 10;
inline constexpr int streamOctaves = 11;

// The subSalt of the step-mask rank pick (after the candidates' 0..7).
inline constexpr int rankSubSalt = 0xFFF;

// The SplitMix64 finaliser.
constexpr uint64_t mix64 (uint64_t z)
{
    z ^= z >> 30;
    z *= 0xBF58476D1CE4E5B9ull;
    z ^= z >> 27;
    z *= 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z;
}

// Seed in bits 0..31, stream in 32..39, salt in 40..51, subSalt in 52..63; higher bits of each field are dropped.
constexpr uint64_t streamKey (uint32_t seed, int stream, int salt, int subSalt)
{
    return (uint64_t) seed | ((uint64_t) ((uint32_t) stream & 0xFFu) << 32) | ((uint64_t) ((uint32_t) salt & 0xFFFu) << 40) | ((uint64_t) ((uint32_t) subSalt & 0xFFFu) << 52);
}

// The starting state of a stream.
constexpr uint64_t streamSeed (uint32_t seed, int stream, int salt, int subSalt)
{
    return mix64 (streamKey (seed, stream, salt, subSalt) + 0x9E3779B97F4A7C15ull);
}

// One draw: advances the state.
constexpr uint64_t nextRandom (uint64_t& state)
{
    state += 0x9E3779B97F4A7C15ull;
    return mix64 (state);
}

// (n * hi) >> 32 for a non-negative n and a 32-bit hi, exact for every n (no 64-bit overflow).
constexpr int64_t scaleByHigh32 (int64_t n, uint64_t hi)
{
    const auto un = (uint64_t) n;
    return (int64_t) ((un >> 32) * hi + (((un & 0xFFFFFFFFull) * hi) >> 32));
}

// One draw mapped to 0..n-1. n below 1 yields 0 (the draw is still made).
constexpr int64_t nextBelow (uint64_t& state, int64_t n)
{
    const uint64_t hi = nextRandom (state) >> 32;
    return n < 1 ? 0 : scaleByHigh32 (n, hi);
}

// The percent draw, 0..99; "draw < p" holds with probability p / 100.
constexpr int nextPercent (uint64_t& state)
{
    return (int) nextBelow (state, 100);
}

// A weighted index into weights[0..count-1], or -1 without drawing when the total is not positive.
int pickWeighted (uint64_t& state, const int32_t* weights, int count);
int pickWeighted16 (uint64_t& state, const int16_t* weights, int count);

} // namespace zavromel
