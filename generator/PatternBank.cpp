/*
 * Holds each genre's hand-written bass patterns, checks every row while compiling and lays them
 * into PatternBankPlanes: parallel planes of step type, degree, length and velocity with one row
 * per pattern, placed by bankRow. A pattern is written as a sixteen-character step string plus
 * degree, length and velocity rows with one entry per sounding step; the BankPattern constructor
 * spreads those entries onto their steps. copyGenre copies one genre's array into the planes, and
 * makePlanes does so for genres 0 to 7 in order. An assertion pins the pattern count of each
 * genre. Per-style weight tables for mutations close the file.
 */
#include "PatternBank.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>

namespace zavromel
{

namespace
{
    // One bank pattern as written below: a step string ('x' note, 'g' ghost, '.' rest) and, for each sounding
    // step in order, its degree, length (percent of a step) and velocity. Checked while compiling.
    struct BankPattern
    {
        // All four arrays are indexed by step, not by sounding order, and rest steps keep their
        // zero values in each.
        std::array<uint8_t, 16> type{};
        std::array<int8_t, 16> degree{};
        std::array<int16_t, 16> length{};
        std::array<int16_t, 16> velocity{};

        // A throw reached during constant evaluation makes that evaluation ill-formed, so a bad
        // row in a constexpr table stops the build instead of failing at run time.
        constexpr BankPattern (const char* steps, std::initializer_list<int> degrees, std::initializer_list<int> lengths,
                               std::initializer_list<int> velocities)
        {
            int sounding = 0;
            bool hasNote = false;
            for (int s = 0; s < 16; ++s)
            {
                const char c = steps[s];
                // A terminator before sixteen characters means the string is short; testing it
                // first keeps every read inside the string.
                if (c == '\0')
                    throw std::logic_error ("step string shorter than sixteen steps");
                if (c != 'x' && c != 'g' && c != '.')
                    throw std::logic_error ("step string holds something other than x, g and .");
                // Ghosts count as sounding, so each ghost also needs an entry in all three rows.
                sounding += c == '.' ? 0 : 1;
                // A row made only of ghosts and rests is rejected; at least one 'x' is required.
                hasNote = hasNote || c == 'x';
            }
            // Reached only after the loop saw sixteen non-terminator characters, so index 16 lies
            // within the string; anything there but the terminator means more than sixteen steps.
            if (steps[16] != '\0')
                throw std::logic_error ("step string longer than sixteen steps");
            if (!hasNote)
                throw std::logic_error ("a pattern sounds at least one note");
            // Example: "x..x..x.x..x..x." sounds on six steps, so its degree, length and velocity
            // rows each need six entries.
            if ((int) degrees.size() != sounding || (int) lengths.size() != sounding || (int) velocities.size() != sounding)
                throw std::logic_error ("degree, length and velocity rows need one entry per sounding step");

            // The three iterators advance only on sounding steps, so the k-th entry of each row
            // lands on the k-th sounding step.
            auto d = degrees.begin();
            auto l = lengths.begin();
            auto v = velocities.begin();
            for (int s = 0; s < 16; ++s)
            {
                // Rests consume no entry from any row.
                if (steps[s] == '.')
                    continue;
                const bool ghost = steps[s] == 'g';
                // Ghost steps must carry degree 0; note steps take -7..11 or openDegree, which the
                // tables below write as walk.
                if (ghost ? *d != 0 : !(*d == openDegree || (*d >= -7 && *d <= 11)))
                    throw std::logic_error ("note degrees are -7..11 or open; ghosts carry 0");
                // Lengths are in percent of a step, so 400 lasts four steps; velocities are held
                // to 0..117.
                if (*l < 0 || *l > 400 || *v < 0 || *v > 117)
                    throw std::logic_error ("lengths are 0..400, velocities 0..117");

                type[(std::size_t) s] = ghost ? bankGhost : bankNote;
                degree[(std::size_t) s] = (int8_t) *d++;
                length[(std::size_t) s] = (int16_t) *l++;
                velocity[(std::size_t) s] = (int16_t) *v++;
            }
        }
    };

    // An alias so that the degree rows can mark an open degree with a short word.
    constexpr int walk = openDegree;

    // Patterns in pool order: the first three are the genre's plainest idioms; higher randomness reaches further.
    // Open degrees, ghosts and fixed variety keep the bars off the stock figures of the motif table.

    // Deep house: long, round notes on the tresillo and the late push, minor-seventh colours, a walk here and there.
    constexpr BankPattern deepHouse[]{
        {"x..x..x.x..x..x.", {0, walk, 4, 0, 4, walk}, {260, 200, 170, 260, 200, 150}, {112, 90, 100, 108, 94, 88}},
        {"x.....x...x..x..", {0, -1, 2, 3}, {400, 300, 250, 180}, {110, 96, 100, 88}},
        {"..x..x.x..x...x.", {0, 2, 0, walk, -3}, {220, 140, 220, 300, 140}, {110, 86, 104, 96, 90}},
        {"x..x...x.g.x..x.", {0, -1, 0, 0, 2, 3}, {260, 110, 170, 50, 220, 150}, {112, 84, 100, 40, 96, 92}},
        {"x.x...x...x.x...", {0, 2, 4, walk, 6}, {160, 350, 350, 160, 350}, {110, 88, 100, 92, 96}},
        {"...x..x...x..x..", {0, 0, -1, 2}, {250, 350, 250, 200}, {108, 100, 94, 90}},
        {"x..x..x...x.xg..", {0, walk, 3, 2, 0, 0}, {260, 200, 350, 180, 90, 50}, {114, 90, 98, 92, 100, 42}},
        {"x...x..x..x..x.x", {0, 7, 4, 6, 4, 2}, {380, 250, 250, 250, 150, 120}, {112, 90, 98, 94, 90, 86}},
    };

    // Tech house: short offbeat stabs and octave pairs, a sixteenth pump, little pitch movement.
    constexpr BankPattern techHouse[]{
        {"......xx......xx", {0, 7, 0, 7}, {80, 50, 80, 50}, {114, 83, 112, 79}},
        {"..xx..xx..xx..xx", {0, 7, 0, 7, 0, 7, 0, 7}, {80, 50, 80, 50, 80, 50, 80, 50}, {112, 91, 114, 89, 109, 91, 112, 89}},
        {"xxxxxxxxxxxxxxxx", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60}, {70, 64, 89, 61, 66, 61, 91, 64, 70, 61, 86, 61, 66, 64, 91, 61}},
        {"...x...x...x...x", {0, 4, 0, 7}, {90, 90, 90, 90}, {112, 109, 107, 114}},
        {"..x...x..x.x..x.", {0, 0, 7, 0, walk}, {70, 70, 50, 70, 80}, {112, 110, 84, 108, 96}},
        {"..x..xx...x..xx.", {0, -2, 0, 0, 3, -1}, {70, 50, 90, 70, 50, 90}, {112, 80, 104, 110, 82, 100}},
        {".x.x..x..x.x..x.", {0, 0, 4, 0, 7, -1}, {60, 70, 90, 60, 70, 90}, {96, 108, 112, 98, 104, 110}},
        {"..xx..x...xx..x.", {0, 7, 0, 0, 7, walk}, {60, 50, 100, 60, 50, 100}, {112, 86, 108, 110, 86, 104}},
        {"..x.g.x.g.x.g.xx", {0, 0, 0, 0, 3, 0, 4, 7}, {90, 40, 90, 40, 90, 40, 60, 50}, {112, 40, 110, 38, 108, 40, 110, 84}},
        {"...x..x...x.x..x", {0, 0, 6, walk, 0}, {80, 120, 80, 120, 70}, {104, 112, 100, 96, 106}},
    };

    // Bass house: clipped stabs that jump octaves, a seventh or a fourth to answer, bouncing off the kick.
    constexpr BankPattern bassHouse[]{
        {"x..x...x..x..x..", {0, 7, 0, 6, 3}, {70, 50, 70, 100, 120}, {115, 96, 110, 104, 100}},
        {"..x..x.x..x..x.x", {0, 7, 0, 0, 7, 6}, {60, 50, 70, 60, 50, 80}, {112, 90, 106, 112, 92, 98}},
        {"x.x..xx...x.x..x", {0, 7, 0, 7, 4, 7, 3}, {60, 50, 60, 40, 90, 50, 90}, {116, 90, 104, 86, 108, 92, 100}},
        {"..xx..x...xx..x.", {0, 7, 2, 0, 7, walk}, {70, 40, 90, 70, 40, 90}, {112, 88, 104, 110, 88, 100}},
        {"...x..x.x..x..x.", {0, 9, walk, 0, 6}, {70, 60, 120, 70, 120}, {112, 96, 104, 110, 100}},
        {"x..x..xx..x..xx.", {0, 0, 7, 4, -1, 0, 7}, {60, 60, 50, 60, 120, 60, 50}, {116, 100, 88, 104, 108, 110, 90}},
        {"..x...xx..x...xx", {0, 7, 0, walk, 7, 4}, {80, 50, 60, 100, 50, 60}, {112, 92, 104, 108, 90, 100}},
        {"x.g.x..x.gx..x..", {0, 0, 7, 6, 0, 0, 4}, {70, 40, 60, 90, 40, 80, 110}, {116, 40, 96, 104, 38, 110, 100}},
        {".x.x.x...x.x.x..", {0, 7, 0, 3, 7, 2}, {60, 50, 120, 60, 50, 120}, {104, 92, 110, 104, 92, 106}},
        {"..x.x..x..x..x.x", {0, 7, 4, 3, 0, walk}, {70, 60, 90, 70, 60, 90}, {112, 90, 104, 106, 110, 100}},
    };

    // Afro / Latin house: son and rumba clave, tresillo and tumbao anticipations, pentatonic and arpeggio moves.
    constexpr BankPattern afroLatin[]{
        {"x..x..x...x.x...", {0, 4, 7, 2, 3}, {250, 250, 300, 180, 250}, {114, 100, 104, 96, 100}},
        {"...x..x.....x.x.", {-3, 0, 4, 7}, {150, 350, 150, 200}, {96, 112, 108, 100}},
        {"x..x...x..x.x...", {0, 2, 4, 6, 4}, {250, 300, 250, 150, 300}, {114, 96, 104, 92, 100}},
        {"x..x..x...x..x..", {0, walk, 4, walk, 2}, {250, 250, 350, 250, 200}, {114, 94, 104, 96, 98}},
        {"x.x..x.x..x.x...", {0, 0, 4, 2, 0, 3}, {150, 250, 150, 250, 150, 300}, {112, 90, 104, 94, 108, 98}},
        {"..x..x..x..x..x.", {0, 2, 4, 2, -1}, {250, 250, 250, 250, 180}, {110, 94, 104, 94, 98}},
        {"x....x..x..x.x..", {0, walk, 4, 3, 2}, {400, 250, 250, 180, 250}, {114, 96, 106, 94, 98}},
        {"..x.x..x..x.x..x", {0, walk, 4, 7, 2, 3}, {180, 250, 250, 180, 250, 100}, {110, 96, 104, 108, 94, 92}},
        {"x.g..x.x.g.x.x..", {0, 0, 4, 0, 0, 2, 3}, {180, 50, 180, 300, 50, 180, 250}, {114, 42, 100, 108, 40, 96, 98}},
        {".x..x..x.x..x...", {0, 4, 0, 6, 4}, {250, 250, 180, 250, 300}, {104, 110, 100, 94, 104}},
        {"x..x..x...x.x..x", {0, walk, 4, 7, 4, walk}, {250, 250, 350, 180, 250, 100}, {114, 92, 104, 100, 98, 90}},
    };

    // Techno: rolling sixteenths around the kick, accents left to the position, root and octave with small turns.
    constexpr BankPattern techno[]{
        {".xxx.xxx.xxx.xxx", {0, 0, 7, 0, 0, 7, 0, -1, 7, 0, 2, 4}, {60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"..xx..xx..xx..xx", {0, 0, 0, 7, 1, 0, 3, 2}, {70, 60, 70, 60, 70, 60, 70, 60}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {".xx..xx..xx..xx.", {0, 0, 0, 7, 0, -2, 0, 3}, {60, 60, 60, 60, 60, 60, 60, 60}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {".x.x.x.x.x.x.x.x", {0, 0, 0, -1, 0, 1, 7, 3}, {70, 70, 70, 70, 70, 70, 70, 70}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"x.xxx.xxx.xxx.xx", {0, 0, 7, 0, 0, -1, 0, 0, 3, 0, 2, 0}, {90, 50, 50, 90, 50, 50, 90, 50, 50, 90, 50, 50}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"..x..x..x..x..x.", {0, 0, 3, 0, -1}, {100, 100, 100, 100, 100}, {110, 96, 104, 100, 98}},
        {"..xxx.x...xxx.x.", {0, 0, 7, 0, 0, -2, 7, 0}, {60, 60, 60, 90, 60, 60, 60, 90}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {".xxx.xx..xxx.xx.", {0, walk, 0, 0, 7, 0, walk, 0, 0, 4}, {50, 50, 50, 50, 90, 50, 50, 50, 50, 90}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"..x.xx.x..x.xx.x", {0, 7, 0, 1, 0, 7, 0, 2}, {80, 50, 50, 80, 80, 50, 50, 80}, {104, 90, 84, 100, 106, 90, 84, 100}},
        {"...x..xx...x..xx", {0, 0, 7, 0, -2, -1}, {80, 60, 60, 80, 60, 60}, {106, 100, 90, 106, 100, 92}},
        {".x...x.x.x...x.x", {0, 0, 4, 0, 0, 3}, {80, 80, 80, 80, 80, 80}, {0, 0, 0, 0, 0, 0}},
        {"xxx.xxx.xxx.xxx.", {0, 0, 7, -1, 0, 7, 0, 0, 7, 0, 2, 3}, {60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {".xxx.x.x.xxx.x.x", {0, 0, 7, 0, -1, 0, 0, 7, 0, walk}, {60, 60, 60, 80, 80, 60, 60, 60, 80, 80}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"..g.xx.g..g.xx.g", {0, 0, 7, 0, 0, 0, 3, 0}, {50, 70, 60, 50, 50, 70, 60, 50}, {40, 108, 96, 40, 40, 108, 96, 40}},
    };

    // Melodic / prog house: arpeggiated chord tones in eighths and gallops, long notes that move between chords.
    constexpr BankPattern melodicProg[]{
        {"x.xx.xx.x.xx.xx.", {0, 7, 4, 0, 7, 2, 9, 4, 2, 9}, {150, 90, 150, 90, 150, 150, 90, 150, 90, 150}, {110, 84, 96, 104, 86, 104, 84, 96, 100, 86}},
        {"x..x..x.x..x..x.", {0, 4, 7, 9, 11, 9}, {280, 280, 180, 280, 280, 180}, {112, 96, 100, 104, 96, 92}},
        {"x.x.x.x.x.x.x.x.", {0, 4, 7, 4, -2, 2, 5, 2}, {180, 180, 180, 180, 180, 180, 180, 180}, {110, 90, 100, 90, 108, 90, 100, 90}},
        {"x...x.x..x..x.x.", {0, walk, 4, 0, walk, 2}, {380, 180, 180, 380, 180, 180}, {112, 92, 98, 108, 92, 96}},
        {"x.......x.....x.", {0, -2, -1}, {400, 380, 150}, {112, 104, 96}},
        {"x..x..x...x...x.", {0, 2, 4, 6, 4}, {280, 280, 380, 380, 180}, {112, 94, 100, 98, 94}},
        {"xx.xx.xx.xx.xx.x", {0, 7, 0, 4, 0, 7, -2, 5, -2, 3, 4}, {90, 180, 90, 180, 90, 180, 90, 180, 90, 180, 90}, {110, 84, 100, 90, 104, 84, 100, 90, 102, 92, 96}},
        {"x.x...x.x.x...x.", {0, 2, 4, walk, -2, walk}, {180, 380, 180, 180, 380, 180}, {112, 92, 100, 104, 96, 92}},
        {"..x.x.x...x.x.x.", {0, 4, 7, -2, 2, 5}, {180, 180, 380, 180, 180, 380}, {108, 96, 100, 106, 94, 100}},
        {"x.xxx.xxx.xxx.xx", {0, 7, 0, 4, 7, 4, 2, 9, 2, 3, 7, 3}, {150, 80, 80, 150, 80, 80, 150, 80, 80, 150, 80, 80}, {110, 80, 88, 104, 80, 88, 106, 80, 88, 104, 80, 88}},
        {"x.....x.x...x...", {0, walk, -2, -1}, {400, 180, 380, 250}, {112, 94, 106, 96}},
        {"x..x.x..x..x.x..", {0, 7, 4, -1, 6, 3}, {280, 180, 280, 280, 180, 280}, {112, 92, 98, 106, 92, 98}},
    };

    // UK garage / 2-step: skipping syncopation, long sub notes against ghosts, octave pops.
    constexpr BankPattern ukGarage[]{
        {"x..x...x.x....x.", {0, 7, 4, 2, -1}, {250, 150, 180, 400, 150}, {114, 92, 100, 104, 96}},
        {"x.....x...x..x.x", {0, 0, 2, 3, 4}, {400, 350, 250, 180, 100}, {114, 104, 98, 92, 96}},
        {"x..x..g...x..x..", {0, 2, 0, walk, -1}, {250, 200, 60, 250, 200}, {114, 94, 44, 104, 96}},
        {"x.g..x....x.g.x.", {0, 0, 4, 2, 0, 7}, {180, 60, 400, 350, 60, 150}, {114, 42, 104, 100, 40, 96}},
        {"x....x.x..x...x.", {0, 4, 7, 3, walk}, {400, 180, 250, 350, 150}, {114, 92, 104, 100, 94}},
        {"..x...x.x..x..x.", {0, 0, 4, -1, 2}, {350, 180, 250, 250, 180}, {110, 100, 104, 96, 94}},
        {"x..x.g.x..x..g.x", {0, 0, 0, 7, 4, 0, 2}, {250, 150, 60, 250, 250, 60, 100}, {114, 96, 42, 100, 104, 40, 92}},
        {"x.x...x..x...x..", {0, 7, 0, walk, 3}, {150, 350, 250, 350, 250}, {114, 90, 104, 98, 96}},
        {"...x..x.x....x.x", {0, 7, 4, 0, 6}, {250, 150, 400, 150, 100}, {104, 96, 110, 100, 94}},
        {"x..x..x..x...x..", {0, 2, 0, 4, walk}, {250, 250, 250, 350, 250}, {114, 94, 104, 100, 96}},
        {"x.....xx..x..x..", {0, 7, 0, -1, 3}, {400, 80, 250, 250, 250}, {114, 90, 100, 104, 96}},
        {"x.g.x..x.g.x..xg", {0, 0, 7, 0, 0, 4, 2, 0}, {150, 60, 250, 250, 60, 250, 80, 60}, {114, 42, 96, 104, 40, 100, 94, 44}},
    };

    // Electro house: driving, staccato octave figures with fifths and sevenths, busy offbeats.
    constexpr BankPattern electroHouse[]{
        {"x.xx.x.xx.xx.x.x", {0, 7, 0, 3, 0, 7, 0, 4, 0, -1}, {80, 60, 80, 80, 80, 60, 80, 80, 80, 80}, {116, 88, 104, 96, 110, 88, 104, 96, 108, 98}},
        {"..x..xx...x..xx.", {0, 7, 4, 2, 7, 3}, {80, 60, 80, 80, 60, 80}, {112, 92, 104, 110, 92, 100}},
        {"x..x..x.x.xx.x..", {0, 0, 7, 3, -1, 0, 4}, {90, 90, 60, 90, 60, 90, 120}, {116, 104, 92, 110, 96, 104, 100}},
        {".x.x.xx..x.x.xx.", {0, 7, 0, 4, 0, 7, 0, 2}, {60, 60, 60, 90, 60, 60, 60, 90}, {98, 108, 90, 110, 98, 108, 90, 106}},
        {"x.x.xx.x.x.x.xx.", {0, 7, 0, 7, -1, 0, 7, 3, 4}, {70, 50, 70, 50, 90, 70, 50, 50, 90}, {116, 88, 104, 86, 100, 110, 88, 90, 100}},
        {"..x.x..xx.x..x..", {0, 7, walk, 0, 7, walk}, {80, 60, 80, 80, 60, 120}, {112, 94, 100, 110, 92, 102}},
        {"x..xx..x..x.x..x", {0, 7, 0, 4, 0, 7, 2}, {90, 60, 90, 90, 90, 60, 90}, {116, 90, 104, 100, 110, 90, 100}},
        {".xx.x..x.xx.x..x", {0, 7, 0, -1, 0, 7, 0, 3}, {60, 60, 90, 90, 60, 60, 90, 90}, {100, 88, 110, 100, 100, 88, 110, 100}},
        {"x...x.x.x.x...x.", {0, 0, 7, 4, 2, walk}, {120, 90, 60, 120, 90, 120}, {116, 104, 90, 108, 96, 100}},
        {"x.xxx.x..x.x.xx.", {0, 7, 0, 7, 3, 0, 7, 4, 2}, {80, 60, 60, 80, 90, 80, 60, 60, 90}, {116, 88, 96, 92, 104, 110, 88, 98, 100}},
        {"...xx..x...xx..x", {0, 7, 4, 0, 7, -1}, {80, 60, 90, 80, 60, 90}, {110, 92, 104, 110, 92, 100}},
        {"x.g.x.xx.gx.x.xx", {0, 0, 7, 0, 7, 0, 0, 4, 0, 7}, {90, 50, 80, 60, 60, 50, 80, 80, 60, 60}, {116, 42, 104, 92, 88, 40, 106, 100, 94, 88}},
    };

    // N is deduced from the array, so adding a row to a genre needs no count here.
    template <std::size_t N>
    constexpr void copyGenre (PatternBankPlanes& planes, int genre, const BankPattern (&patterns)[N])
    {
        for (std::size_t p = 0; p < N; ++p)
        {
            // Pattern p of the genre goes to the plane row that bankRow assigns, so the layout is
            // decided there, not here.
            const auto row = (std::size_t) bankRow (genre, (int) p);
            // Whole sixteen-step arrays are copied, rest steps included, so every step of the row
            // is written.
            planes.stepType[row] = patterns[p].type;
            planes.degree[row] = patterns[p].degree;
            planes.length[row] = patterns[p].length;
            planes.velocity[row] = patterns[p].velocity;
        }
    }

    // Genre numbers 0..7 follow the same order as patternCounts below; both lists must change
    // together.
    constexpr PatternBankPlanes makePlanes()
    {
        PatternBankPlanes planes{};
        copyGenre (planes, 0, deepHouse);
        copyGenre (planes, 1, techHouse);
        copyGenre (planes, 2, bassHouse);
        copyGenre (planes, 3, afroLatin);
        copyGenre (planes, 4, techno);
        copyGenre (planes, 5, melodicProg);
        copyGenre (planes, 6, ukGarage);
        copyGenre (planes, 7, electroHouse);
        return planes;
    }

    // One count per genre, in the genre order used by makePlanes, taken from the array sizes
    // themselves.
    constexpr std::array<int16_t, numGenres> patternCounts{(int16_t) std::size (deepHouse), (int16_t) std::size (techHouse),
                                                           (int16_t) std::size (bassHouse), (int16_t) std::size (afroLatin),
                                                           (int16_t) std::size (techno), (int16_t) std::size (melodicProg),
                                                           (int16_t) std::size (ukGarage), (int16_t) std::size (electroHouse)};
    // Pins the counts, so adding or removing a pattern fails the build until this list is updated
    // to match.
    static_assert (patternCounts == std::array<int16_t, numGenres>{8, 10, 10, 11, 14, 12, 12, 12});
} // namespace

// Built from the checked counts above, so it agrees with the pattern arrays.
const std::array<int16_t, numGenres> bankPatternCount = patternCounts;

// Evaluated while compiling, so every BankPattern check and every copy into the planes runs before
// the program exists.
constexpr PatternBankPlanes genrePatternBank = makePlanes();

// Indexed by style, then one of two rows, then one of four weights; the style rows appear in style
// order.
const std::array<std::array<std::array<int16_t, 4>, 2>, numStyles> mutationQuarterWeights{{
    {{{937, 868, 1076, 1215}, {587, 792, 998, 1719}}},
    {{{177, 669, 1297, 1952}, {587, 792, 998, 1719}}},
    {{{854, 772, 772, 1698}, {801, 801, 912, 1583}}},
    {{{842, 711, 830, 1714}, {587, 792, 998, 1719}}},
    {{{595, 330, 727, 2444}, {250, 649, 949, 2248}}},
    {{{893, 718, 963, 1523}, {433, 906, 1221, 1536}}},
}};

// Indexed like the table above, with three weights per row instead of four.
const std::array<std::array<std::array<int16_t, 3>, 2>, numStyles> mutationKindWeights{{
    {{{1295, 1855, 945}, {2713, 774, 609}}},
    {{{1712, 1082, 1301}, {2713, 774, 609}}},
    {{{1991, 1310, 794}, {2413, 767, 916}}},
    {{{2123, 1345, 628}, {2713, 774, 609}}},
    {{{2484, 739, 873}, {3793, 152, 152}}},
    {{{2233, 1565, 299}, {2426, 1312, 358}}},
}};

} // namespace zavromel
