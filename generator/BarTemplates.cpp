/*
 * Builds, entirely at compile time, the fixed library of 108 sixteen-step bar templates and the
 * per-genre sets that point into it. The consteval bar helper parses each row from its step
 * string. A short patch list then writes extra degree, length and velocity data into chosen empty
 * steps, and the patched copy becomes the library. makeGenreSets walks that library with one
 * cursor, giving consecutive rows to each genre in turn and splicing three Tech House rows into
 * the Techno set, and it requires the cursor to consume every row. Any malformed row, bad patch or
 * count mismatch throws during constant evaluation and so stops the build, leaving the two public
 * functions to return finished constants.
 */
#include "BarTemplates.h"

#include <initializer_list>

namespace zavromel
{

namespace
{
// A template from its step string and the lengths and velocities of its active steps, in step order.
// Step string: '.' empty (random degree, no length or velocity), a digit a note with that degree code,
// 'r' a note of random degree, 'g' a ghost on the root. Malformed rows fail to compile.
consteval BarTemplate bar (std::string_view name, std::string_view steps, std::initializer_list<float> lengths,
                           std::initializer_list<float> velocities)
{
    // Because the function is consteval, the throw ends compilation rather than the program, so a
    // fifteen- or seventeen-character row cannot be built.
    if (steps.size() != templateSteps)
        throw "a template has sixteen steps";

    // Aggregate initialisation names only the template, so the four arrays are value-initialised
    // to zero and every step starts as stepEmpty (0) with length 0 and velocity 0.
    BarTemplate t { name };
    // k counts the active steps seen so far and indexes the lengths and velocities in parallel; it
    // always equals the number of non-'.' characters already read.
    size_t k = 0;

    // Every one of the sixteen positions passes through this loop, so empty steps get their degree
    // set here too.
    for (size_t s = 0; s < templateSteps; ++s)
    {
        const char c = steps[s];
        // This is set before the '.' test, so an empty step carries degreeRandom rather than 0,
        // which would read as the root.
        t.stepDegree[s] = degreeRandom;

        if (c == '.')
            continue;

        // Checked before indexing because the lists are read only by position; a row with six
        // active steps but five lengths would otherwise read past the list.
        if (k >= lengths.size() || k >= velocities.size())
            throw "fewer lengths or velocities than active steps";

        // std::initializer_list has no subscript operator, so the k-th value is read through its
        // begin pointer. A 0 is stored as given and left to the engine's 0.01 threshold, as on the
        // fifth step of BH Five Roll.
        t.stepLength[s] = lengths.begin()[k];
        t.stepVelocity[s] = velocities.begin()[k];
        ++k;

        // A ghost always sits on the root, so any degree the row might imply is overwritten with
        // degreeRoot.
        if (c == 'g')
        {
            t.stepType[s] = stepGhost;
            t.stepDegree[s] = degreeRoot;
        }
        else if (c == 'r')
        {
            // An 'r' note keeps the degreeRandom set above, so its pitch is chosen later by the
            // engine.
            t.stepType[s] = stepNote;
        }
        else if (c >= '0' && c <= '9')
        {
            t.stepType[s] = stepNote;
            // The character's offset from '0' is the degree code: '7' gives degreeOctaveUp, '8'
            // gives degreeOctaveDown and '9' gives degreeHighFifth.
            t.stepDegree[s] = (uint8_t) (c - '0');
        }
        else
        {
            // Any other character, such as a space or 'x', throws, so a typo in a step string
            // stops the build.
            throw "unknown step character";
        }
    }

    // This exact-count check catches surplus values: with four active steps and five lengths, k
    // ends at 4 and the row fails.
    if (k != lengths.size() || k != velocities.size())
        throw "more lengths or velocities than active steps";

    // Returned by value into the constexpr array, so no row exists at run time in an unparsed
    // form.
    return t;
}

// Every template once, each genre's block in the order of its set. Accents sit on the beat, ghosts are
// short and soft, sparse and legato templates hold their notes, staccato ones cut them short.
// Fourteen straight, machine-like templates play every note at 0.79.
constexpr std::array<BarTemplate, 108> templateRows { {

    // Deep House
    bar ("DH Pro Pattern",         "0..0..r.0..0..r.", { 2, 2, 2, 2, 2, 2 },
                                                      { 0.79, 0.79, 0.79, 0.79, 0.79, 0.79 }),
    bar ("DH Sparse Root-Fourth",  "0..0..0....3..3.", { 2.5, 2.5, 4, 2.5, 1.8 },
                                                      { 0.9, 0.7, 0.8, 0.72, 0.78 }),
    bar ("DH Velocity Groove",     "0..r..4.0..4..r.", { 2, 1.8, 1.5, 2, 1.8, 1.5 },
                                                      { 0.92, 0.55, 0.74, 0.88, 0.5, 0.7 }),
    bar ("DH Chromatic Approach",  "07....r...33..0.", { 0.7, 3, 2.5, 0.8, 2, 1.5 },
                                                      { 0.9, 0.7, 0.74, 0.76, 0.68, 0.8 }),
    bar ("DH Straight 8ths",       "0.0.0.0.0.0.0.0.", { 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5 },
                                                      { 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79 }),
    bar ("DH Soulful Pulse",       "0.....4...6...0g", { 5, 3.5, 3.5, 0.9, 0.4 },
                                                      { 0.9, 0.78, 0.74, 0.72, 0.34 }),
    bar ("DH Minimal Deep",        "..0.......4.....", { 5, 5 },
                                                      { 0.88, 0.82 }),
    bar ("DH Bouncy Deep",         "..07..0...07..4.", { 0.6, 1, 1.2, 0.6, 1, 1.2 },
                                                      { 0.86, 0.72, 0.82, 0.84, 0.7, 0.8 }),
    bar ("DH Dorian Groove",       "..0..2....4..6..", { 2.5, 3.5, 2.5, 3.5 },
                                                      { 0.86, 0.72, 0.84, 0.74 }),
    bar ("DH Danza Warm",          "0..0..0....4..4.", { 2.5, 2.5, 4, 2.5, 1.8 },
                                                      { 0.88, 0.72, 0.8, 0.74, 0.78 }),
    bar ("DH Sparse Pulse",        "0..2..4..0.4..5.", { 2.5, 2.5, 2.5, 1.8, 2.5, 1.8 },
                                                      { 0.9, 0.7, 0.78, 0.72, 0.76, 0.74 }),
    bar ("DH Legato Triplet",      "4..3..2..0..0...", { 3.5, 3.5, 3.5, 3.5, 4 },
                                                      { 0.88, 0.76, 0.8, 0.74, 0.82 }),
    bar ("DH Offbeat Dub",         "..0...0...0...6.", { 3, 3, 3, 2.5 },
                                                      { 0.88, 0.8, 0.84, 0.78 }),
    bar ("DH Root-Fifth Sway",     "0...4..0...4..0.", { 3.5, 2.5, 3.5, 2.5, 1.8 },
                                                      { 0.9, 0.8, 0.72, 0.78, 0.74 }),
    bar ("DH M1 Organ Bounce",     "0..0..7.0..4.7..", { 1, 1, 0.8, 1, 0.8, 1 },
                                                      { 0.9, 0.7, 0.76, 0.86, 0.72, 0.74 }),

    // Tech House
    bar ("TH Pro Straight 8ths",   "0.0.0.0.0.0.0.0.", { 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2 },
                                                      { 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79 }),
    bar ("TH Syncopated Pump",     "......07......07", { 0.6, 1.5, 0.6, 1.5 },
                                                      { 0.86, 0.74, 0.88, 0.76 }),
    bar ("TH Octave Alternator",   "..07..07..07..07", { 0.6, 1.5, 0.6, 1.5, 0.6, 1.5, 0.6, 1.5 },
                                                      { 0.86, 0.74, 0.82, 0.72, 0.86, 0.74, 0.82, 0.72 }),
    bar ("TH Rolling 16th",        "0000000000000000", { 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6 },
                                                      { 0.88, 0.62, 0.72, 0.64, 0.84, 0.62, 0.72, 0.64, 0.86, 0.62, 0.72, 0.64, 0.84, 0.62, 0.72, 0.66 }),
    bar ("TH Pro Dotted 8th",      "0..3..r..0..0...", { 2, 2, 2, 2, 2.5 },
                                                      { 0.9, 0.74, 0.78, 0.72, 0.84 }),
    bar ("TH Pro Syncopated",      "0..0..0...0...r.", { 1.5, 1.5, 2, 2, 1.2 },
                                                      { 0.9, 0.72, 0.8, 0.78, 0.74 }),
    bar ("TH Anticipation",        "...0...4...0...7", { 2.5, 2.5, 2.5, 2 },
                                                      { 0.82, 0.78, 0.84, 0.76 }),
    bar ("TH Staccato Bounce",     ".g0..g0..g4..g0.", { 0.3, 0.6, 0.3, 0.6, 0.3, 0.6, 0.3, 0.6 },
                                                      { 0.35, 0.88, 0.32, 0.86, 0.35, 0.85, 0.33, 0.9 }),
    bar ("TH Mechanical",          "..0.7.0...0.7.4.", { 1, 1, 1, 1, 1, 1 },
                                                      { 0.79, 0.79, 0.79, 0.79, 0.79, 0.79 }),
    bar ("TH Minimal Tick",        "..0.......0...7.", { 0.6, 0.5, 0.6 },
                                                      { 0.86, 0.82, 0.76 }),
    bar ("TH Octave Jump 8th",     "0.7.0.7.0.7.0.7.", { 1, 1, 1, 1, 1, 1, 1, 1 },
                                                      { 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79 }),
    bar ("TH Grid Drive",          "0.0.0.0.0.0.0.0.", { 1, 1, 1, 1, 1, 1, 1, 1 },
                                                      { 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79 }),
    bar ("TH Dense Syncop",        "0.0.0.04.3.20.0.", { 1, 1, 1, 0.6, 1, 1, 0.6, 1, 1 },
                                                      { 0.9, 0.76, 0.84, 0.74, 0.7, 0.68, 0.72, 0.86, 0.76 }),
    bar ("TH Latin Swing",         "0..6..0.4...0.0.", { 1.5, 1.5, 1.2, 2, 1.2, 1.2 },
                                                      { 0.9, 0.7, 0.76, 0.86, 0.84, 0.74 }),
    bar ("TH Bounce & Drop",       "0.78..0.0.78..4.", { 1, 0.6, 1.8, 1, 1, 0.6, 1.8, 1.2 },
                                                      { 0.9, 0.76, 0.84, 0.74, 0.86, 0.76, 0.84, 0.76 }),

    // Bass House
    bar ("BH Pro Syncopated",      "0..3..6.0..6....", { 1.5, 1.5, 1.2, 1.5, 3 },
                                                      { 0.92, 0.74, 0.8, 0.88, 0.78 }),
    bar ("BH Chromatic Heavy",     "07....r...33..0.", { 0.6, 3, 2.5, 0.6, 2, 1.2 },
                                                      { 0.92, 0.8, 0.84, 0.78, 0.74, 0.86 }),
    bar ("BH Dense Octave Jumps",  "7.0.0.7r0....7r.", { 1, 1, 1, 0.6, 0.6, 2.5, 0.6, 1 },
                                                      { 0.88, 0.78, 0.84, 0.74, 0.68, 0.88, 0.72, 0.76 }),
    bar ("BH Wonky Offbeat",       ".0....70...0.7..", { 2, 0.6, 2, 1.2, 2 },
                                                      { 0.8, 0.78, 0.86, 0.74, 0.76 }),
    bar ("BH 16th Hammer",         "007..007007..007", { 0.5, 0.5, 1, 0.5, 0.5, 0.5, 0.5, 0.5, 1, 0.5, 0.5, 0.5 },
                                                      { 0.9, 0.66, 0.76, 0.7, 0.64, 0.74, 0.88, 0.66, 0.76, 0.7, 0.64, 0.74 }),
    bar ("BH Stabs",               "..0..7..4.....0.", { 0.6, 0.6, 0.8, 0.6 },
                                                      { 0.88, 0.8, 0.86, 0.82 }),
    bar ("BH Modulated Bounce",    "0.7...0.0.7...4.", { 1, 1.2, 1, 1, 1.2, 1 },
                                                      { 0.9, 0.76, 0.8, 0.86, 0.76, 0.78 }),
    bar ("BH Bouncy Groove",       "..0.7..0..4.7..0", { 0.8, 1, 1, 0.8, 1, 1 },
                                                      { 0.84, 0.86, 0.7, 0.8, 0.84, 0.72 }),
    bar ("BH Heavy Halftime",      "0...0.5.0.5.0.5.", { 3.5, 1.5, 1.5, 1.8, 1.5, 1.5, 1.5 },
                                                      { 0.92, 0.76, 0.72, 0.88, 0.74, 0.78, 0.72 }),
    bar ("BH 10-Note Assault",     "0.0.0.070.0.430.", { 0.8, 0.8, 0.8, 0.5, 0.5, 0.8, 0.8, 0.5, 0.5, 0.8 },
                                                      { 0.92, 0.78, 0.86, 0.78, 0.72, 0.88, 0.78, 0.84, 0.72, 0.8 }),
    bar ("BH Wobble Gap",          "0..20...0..64...", { 2.5, 0.9, 3.5, 2.5, 0.9, 3.5 },
                                                      { 0.9, 0.72, 0.84, 0.88, 0.72, 0.82 }),
    bar ("BH Call Response",       "0.0...770.....4.", { 1.2, 2.5, 0.6, 0.6, 3.5, 1.2 },
                                                      { 0.9, 0.8, 0.78, 0.7, 0.88, 0.76 }),
    bar ("BH Halftime Growl",      "0......80......4", { 5, 0.8, 5, 0.8 },
                                                      { 0.92, 0.7, 0.88, 0.72 }),
    bar ("BH Off Stab March",      "..0...7...0...8.", { 0.8, 0.8, 0.8, 0.8 },
                                                      { 0.88, 0.82, 0.86, 0.84 }),
    bar ("BH Five Roll",           "0....r....0.8.0.", { 2, 0, 1, 1, 1 },
                                                      { 0.88, 0, 0.7, 0.75, 0.85 }),

    // Afro / Latin House
    bar ("AL Son Clave 3-2",       "0..4..0...0.4...", { 2, 2, 2.5, 1.5, 3 },
                                                      { 0.9, 0.78, 0.82, 0.76, 0.84 }),
    bar ("AL Rumba Clave",         "0..0...4..0.4...", { 2, 2.5, 2, 1.5, 3 },
                                                      { 0.9, 0.76, 0.82, 0.78, 0.84 }),
    bar ("AL Pro Latin",           "0...4....0.6..4.", { 3, 3.5, 1.5, 2, 1.5 },
                                                      { 0.9, 0.82, 0.76, 0.74, 0.8 }),
    bar ("AL Pro Afro Spread",     "0.r..0.r.0..r.0.", { 1.2, 2, 1.2, 1.2, 2, 1.2, 1.2 },
                                                      { 0.9, 0.72, 0.8, 0.7, 0.78, 0.84, 0.74 }),
    bar ("AL Latin Bounce",        "0.70..4.0.70..4.", { 1, 0.6, 1.5, 1, 1, 0.6, 1.5, 1 },
                                                      { 0.9, 0.74, 0.8, 0.76, 0.86, 0.74, 0.8, 0.76 }),
    bar ("AL Conga Inspired",      "0..4.0..0..4..0.", { 1.5, 1.2, 1.5, 1.5, 1.5, 1.2 },
                                                      { 0.9, 0.72, 0.78, 0.86, 0.72, 0.8 }),
    bar ("AL Dembow Bass",         "0..0...7..0....7", { 2, 2.5, 2, 3, 0.7 },
                                                      { 0.9, 0.76, 0.78, 0.84, 0.72 }),
    bar ("AL Bossa Groove",        "...0..4....0..6.", { 2.5, 4, 2.5, 4 },
                                                      { 0.8, 0.84, 0.78, 0.82 }),
    bar ("AL Danza Classic",       "0..0..4.0..0..4.", { 2, 2, 1.5, 2, 2, 1.5 },
                                                      { 0.9, 0.72, 0.78, 0.86, 0.72, 0.78 }),
    bar ("AL Danza Syncop",        "0..2..2.8..5.35.", { 2, 2, 1.5, 2, 1.5, 0.7, 1.5 },
                                                      { 0.9, 0.72, 0.78, 0.86, 0.74, 0.7, 0.8 }),
    bar ("AL Cascara Ride",        "0.04..0.4.0.0..0", { 1.2, 0.7, 2, 1.2, 1.2, 1.2, 2, 0.7 },
                                                      { 0.9, 0.74, 0.7, 0.78, 0.86, 0.76, 0.84, 0.7 }),
    bar ("AL Bembe Pulse",         "0..4..0..6..4..0", { 2.5, 2.5, 2.5, 2.5, 2.5, 0.9 },
                                                      { 0.9, 0.74, 0.8, 0.74, 0.84, 0.72 }),
    bar ("AL Tumbao Anticipado",   "...4..0....4..0.", { 2.5, 4, 2.5, 4 },
                                                      { 0.82, 0.86, 0.8, 0.84 }),
    bar ("AL Gahu Pulse",          "0...0.4...6...3.", { 3, 1.5, 3, 3, 1.5 },
                                                      { 0.9, 0.82, 0.76, 0.78, 0.76 }),
    bar ("AL Baiao Sub",           "0..4......0..4..", { 2.5, 5, 2.5, 2.5 },
                                                      { 0.9, 0.76, 0.86, 0.76 }),

    // Techno
    bar ("TN Warehouse 8ths",      "0.0.0.0.0.0.0.1.", { 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2 },
                                                      { 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79 }),
    bar ("TN Dotted Drive",        "0..0..0..0..0..0", { 1.5, 1.5, 1.5, 1.5, 1.5, 0.7 },
                                                      { 0.79, 0.79, 0.79, 0.79, 0.79, 0.79 }),
    bar ("TN Ostinato Oct",        "0.7.0.7.0.7.0.7.", { 1, 1, 1, 1, 1, 1, 1, 1 },
                                                      { 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79 }),
    bar ("TN Rolling Rumble",      "0g0g0g0g0g0g0g0g", { 0.5, 0.4, 0.5, 0.4, 0.5, 0.4, 0.5, 0.4, 0.5, 0.4, 0.5, 0.4, 0.5, 0.4, 0.5, 0.4 },
                                                      { 0.8, 0.3, 0.7, 0.28, 0.76, 0.3, 0.72, 0.28, 0.8, 0.3, 0.7, 0.28, 0.76, 0.3, 0.74, 0.32 }),
    bar ("TN Sparse Punch",        "0.....0.0.....8.", { 1.2, 0.8, 1.2, 1.2 },
                                                      { 0.92, 0.78, 0.88, 0.82 }),
    bar ("TN Broken Pulse",        "0.0...0.0.1...0.", { 1, 2, 1, 1, 2, 1 },
                                                      { 0.9, 0.74, 0.8, 0.86, 0.72, 0.78 }),
    bar ("TN Gallop",              "0..00...0..00...", { 0.8, 0.5, 1, 0.8, 0.5, 1 },
                                                      { 0.9, 0.7, 0.84, 0.86, 0.7, 0.84 }),
    bar ("TN Hypno Five",          "0..0.0..0..4.0..", { 0.8, 0.8, 0.8, 0.8, 0.8, 0.8 },
                                                      { 0.88, 0.72, 0.76, 0.86, 0.74, 0.76 }),
    bar ("TN Late Shuffle",        "0...0..00...4..0", { 2, 1.5, 0.6, 2, 1.5, 0.6 },
                                                      { 0.9, 0.84, 0.7, 0.86, 0.82, 0.7 }),
    bar ("TN Off-16 Pulse",        ".0.0.0.0.0.0.0.4", { 1, 1, 1, 1, 1, 1, 1, 1 },
                                                      { 0.8, 0.72, 0.78, 0.72, 0.8, 0.72, 0.78, 0.74 }),
    bar ("TN Acid Walk",           "0.7...200.4.8..1", { 1, 2.5, 0.6, 0.6, 1.2, 1.2, 2, 0.6 },
                                                      { 0.9, 0.76, 0.78, 0.7, 0.86, 0.76, 0.84, 0.72 }),
    bar ("TN Sub Drop Half",       "0.......8.......", { 5, 5 },
                                                      { 0.9, 0.86 }),

    // Melodic / Prog House
    bar ("MP Rolling 8ths",        "0.0.0.0.0.0.0.0.", { 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5 },
                                                      { 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79 }),
    bar ("MP Octave Pulse",        "0.7.0.7.0.7.0.7.", { 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2 },
                                                      { 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79 }),
    bar ("MP Off Pulse",           "..0...0...4...0.", { 2, 2, 2, 2 },
                                                      { 0.86, 0.8, 0.84, 0.8 }),
    bar ("MP Deep Roller",         "0.0...4.0.5...0.", { 1.5, 3, 1.5, 1.5, 3, 1.5 },
                                                      { 0.9, 0.76, 0.8, 0.86, 0.76, 0.78 }),
    bar ("MP Pluck & Hold",        "0.....4.5...0...", { 0.6, 1.8, 3.5, 4 },
                                                      { 0.9, 0.78, 0.86, 0.82 }),
    bar ("MP Arp Skeleton",        "0.4.7.4.0.4.7.9.", { 1, 1, 1, 1, 1, 1, 1, 1 },
                                                      { 0.9, 0.74, 0.8, 0.72, 0.86, 0.74, 0.8, 0.76 }),
    bar ("MP Syncop Lift",         "0..0..4...5.4.6.", { 2, 2, 3, 1.5, 1.5, 1.8 },
                                                      { 0.88, 0.74, 0.8, 0.78, 0.84, 0.82 }),
    bar ("MP Driving 16 Wave",     "0000000000000000", { 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8 },
                                                      { 0.84, 0.66, 0.72, 0.66, 0.8, 0.68, 0.76, 0.7, 0.86, 0.7, 0.78, 0.72, 0.84, 0.72, 0.8, 0.74 }),
    bar ("MP Half Sub",            "0.......0.....7.", { 5, 5, 1.5 },
                                                      { 0.9, 0.84, 0.74 }),
    bar ("MP Melodic Walk",        "0...2.4.5...4.1.", { 3.5, 1.8, 1.8, 3.5, 1.8, 1.8 },
                                                      { 0.88, 0.8, 0.76, 0.84, 0.8, 0.76 }),
    bar ("MP Gated Anthem",        "00..00..44..07..", { 0.6, 1.5, 0.6, 1.5, 0.6, 1.5, 0.6, 1.5 },
                                                      { 0.9, 0.74, 0.84, 0.72, 0.88, 0.74, 0.84, 0.74 }),
    bar ("MP Cinematic Rise",      "0.....4.5..6..7.", { 5, 1.8, 2.5, 2.5, 1.8 },
                                                      { 0.76, 0.78, 0.82, 0.86, 0.9 }),

    // UK Garage / 2-Step
    bar ("UKG 2-Step Sub",         "0.....0...8.....", { 5, 3.5, 5 },
                                                      { 0.9, 0.8, 0.84 }),
    bar ("UKG Kesh Bounce",        "0..3..0.5....0..", { 1, 1, 0.8, 1.2, 1 },
                                                      { 0.9, 0.72, 0.8, 0.86, 0.74 }),
    bar ("UKG Dotted Push",        "0..0..4..0....3.", { 2, 2, 2, 3, 1.5 },
                                                      { 0.9, 0.74, 0.8, 0.76, 0.82 }),
    bar ("UKG Shuffle Skip",       "0..0...4..0...6.", { 0.9, 1, 0.9, 1, 0.8 },
                                                      { 0.9, 0.72, 0.76, 0.8, 0.78 }),
    bar ("UKG Broken Step",        "0....0..4..0....", { 2.5, 2, 2, 3 },
                                                      { 0.9, 0.74, 0.86, 0.76 }),
    bar ("UKG Speed Garage Warp",  "0..8....0..8....", { 1.5, 3.5, 1.5, 3.5 },
                                                      { 0.9, 0.82, 0.86, 0.82 }),
    bar ("UKG Bumpy Ride",         "0.g..4..0.g..6..", { 1.2, 0.4, 2, 1.2, 0.4, 2 },
                                                      { 0.9, 0.32, 0.76, 0.86, 0.35, 0.74 }),
    bar ("UKG Organ Stab",         "..0..g4...0..g3.", { 0.8, 0.3, 0.8, 0.8, 0.3, 0.8 },
                                                      { 0.88, 0.33, 0.82, 0.86, 0.3, 0.8 }),
    bar ("UKG Sub Swell",          "0.....g.3.....g.", { 5, 0.5, 5, 0.5 },
                                                      { 0.9, 0.32, 0.84, 0.35 }),
    bar ("UKG Skippy Ghost",       "0..0..4g..0...8.", { 1, 1, 0.6, 0.4, 1.2, 1.2 },
                                                      { 0.9, 0.72, 0.8, 0.34, 0.78, 0.84 }),
    bar ("UKG Bassline Riff",      "0.7...3.0..6..4.", { 1.2, 2.5, 1.2, 2, 2, 1.2 },
                                                      { 0.9, 0.76, 0.8, 0.86, 0.74, 0.78 }),
    bar ("UKG Wobble Low",         "0...8..0....6..0", { 3.5, 2.5, 4, 2.5, 0.9 },
                                                      { 0.9, 0.84, 0.74, 0.84, 0.72 }),

    // Electro House
    bar ("EH Saw Pulse",           "..0...0...0...0.", { 2, 2, 2, 2 },
                                                      { 0.79, 0.79, 0.79, 0.79 }),
    bar ("EH Saw March",           "0.0.0.0.0.0.0.6.", { 1, 1, 1, 1, 1, 1, 1, 1 },
                                                      { 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79, 0.79 }),
    bar ("EH Octave Stomp",        "0.7.0.7.8.0.0.7.", { 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8 },
                                                      { 0.92, 0.76, 0.86, 0.76, 0.9, 0.78, 0.86, 0.76 }),
    bar ("EH Pump Quarter",        "0...0...0...0.7.", { 2.5, 2.5, 2.5, 1.2, 1 },
                                                      { 0.79, 0.79, 0.79, 0.79, 0.79 }),
    bar ("EH Big Room Off",        "0.7...7...7...4.", { 1, 2, 2, 2, 1.2 },
                                                      { 0.9, 0.82, 0.84, 0.82, 0.78 }),
    bar ("EH Riff Walk",           "0..2..3.4..3..1.", { 2, 2, 1.5, 2, 2, 1.5 },
                                                      { 0.9, 0.74, 0.78, 0.86, 0.74, 0.78 }),
    bar ("EH Gallop Drive",        "0.07..0.0.07..4.", { 1, 0.6, 1.2, 1, 1, 0.6, 1.2, 1 },
                                                      { 0.9, 0.76, 0.7, 0.8, 0.86, 0.76, 0.7, 0.78 }),
    bar ("EH Stab & Sub",          "0.....77...4..0.", { 5, 0.5, 0.8, 2, 1.5 },
                                                      { 0.92, 0.78, 0.72, 0.76, 0.82 }),
    bar ("EH Dutch Skip",          "0..7.4..0..7.6..", { 1, 0.8, 1, 1, 0.8, 1 },
                                                      { 0.9, 0.76, 0.74, 0.86, 0.76, 0.74 }),
    bar ("EH Fidget Bounce",       "0..8..70..0..3..", { 1, 1, 0.5, 1, 1, 1 },
                                                      { 0.9, 0.8, 0.76, 0.68, 0.8, 0.74 }),
    bar ("EH Complextro Chop",     "07..0.4.08..0.7.", { 0.5, 0.8, 0.8, 0.8, 0.5, 0.8, 0.8, 0.8 },
                                                      { 0.92, 0.72, 0.84, 0.76, 0.88, 0.72, 0.84, 0.76 }),
    bar ("EH Drop Riff",           "0.6...470.6....4", { 1.2, 2.5, 0.6, 0.6, 1.2, 3.5, 0.7 },
                                                      { 0.92, 0.78, 0.76, 0.72, 0.88, 0.8, 0.72 }),
} };

// Empty steps that still carry data: the engine uses it when it turns such a step into a ghost.
struct EmptyStepData
{
    // Must equal a templateName in templateRows exactly, or withEmptyStepData throws.
    std::string_view name;
    // Index 0..15 into the step arrays; the character at this index of the row's step string must
    // be '.'.
    size_t step;
    // Degree code to store; degreeRandom rewrites the same value that bar already set.
    uint8_t degree;
    float length;
    // A 0 here, as in two of the entries, falls under the 0.01 rule and plays the accent of the
    // position.
    float velocity;
};

// Two entries may target one template: BH Five Roll gets data on steps 4 and 8, and the entries
// are applied one after the other.
constexpr EmptyStepData emptyStepData[] = {
    { "BH Halftime Growl", 4, degreeRandom, 0.8f, 0.0f },
    { "BH Five Roll", 4, 6, 2.0f, 0.78f },
    { "BH Five Roll", 8, 3, 1.0f, 0.82f },
    { "MP Pluck & Hold", 4, degreeRandom, 1.0f, 0.0f },
};

// The rows come in by value and the patched copy is returned, so templateRows stays the plain
// parse and only library carries the extra data.
consteval std::array<BarTemplate, 108> withEmptyStepData (std::array<BarTemplate, 108> rows)
{
    for (const auto& e : emptyStepData)
    {
        bool found = false;
        // The search does not stop at a match, so every row bearing the name is patched, not only
        // the first.
        for (auto& t : rows)
        {
            if (t.templateName != e.name)
                continue;
            // The step type stays stepEmpty after patching, and only degree, length and velocity
            // change, so a patch never adds a note. Patching an active step, such as step 0 of BH
            // Five Roll, throws.
            if (t.stepType[e.step] != stepEmpty)
                throw "only an empty step carries extra data";
            t.stepDegree[e.step] = e.degree;
            t.stepLength[e.step] = e.length;
            t.stepVelocity[e.step] = e.velocity;
            found = true;
        }
        // An entry whose name matches no row throws, so renaming a template cannot silently drop
        // its patch.
        if (! found)
            throw "unknown template";
    }
    return rows;
}

// Every pointer handed out below targets this array rather than templateRows, so the sets see the
// patched data.
constexpr std::array<BarTemplate, 108> library = withEmptyStepData (templateRows);

// Slots per genre, in genre order. Index 4 (Techno) has 15 slots although only 12 Techno rows
// exist; the other three come from sharedInTechno. The sizes sum to 111 = 108 library rows + 3
// shared, and each stays within TemplateSet's 16 pointers.
constexpr int genreSetSizes[] = { 15, 15, 15, 15, 15, 12, 12, 12 };

// Linear search that returns the first row with the given name; because it is consteval, an
// unknown name throws at compile time.
consteval int libraryIndex (std::string_view name)
{
    for (size_t i = 0; i < library.size(); ++i)
        if (library[i].templateName == name)
            return (int) i;
    // Reached only when no row matched, which turns a misspelt shared entry into a build error.
    throw "unknown template";
}

// Techno plays three Tech House templates at these places of its set.
struct SharedEntry
{
    // Zero-based slot within the Techno set; any position not listed here takes the next library
    // row.
    int position;
    std::string_view name;
};
// Index of Techno in genreSetSizes and in the sets array.
constexpr int techno = 4;
constexpr SharedEntry sharedInTechno[] = { { 3, "TH Grid Drive" }, { 7, "TH Rolling 16th" }, { 14, "TH Mechanical" } };

// A single cursor walks the library. Each slot either borrows a shared row or takes library[next]
// and advances. In Techno the cursor starts at 60 after four sets of 15: slots 0..2 get rows
// 60..62, slot 3 TH Grid Drive, slots 4..6 rows 63..65, slot 7 TH Rolling 16th, slots 8..13 rows
// 66..71, and slot 14 TH Mechanical, which leaves the cursor at 72.
consteval std::array<TemplateSet, 8> makeGenreSets()
{
    // Value-initialised, so any slot past a set's count stays a null pointer.
    std::array<TemplateSet, 8> sets {};
    // The cursor is shared across all genres, so the rows must stay in the same genre order as
    // genreSetSizes.
    size_t next = 0;

    for (size_t g = 0; g < sets.size(); ++g)
    {
        auto& set = sets[g];
        set.count = genreSetSizes[g];

        for (int p = 0; p < set.count; ++p)
        {
            // A shared slot does not advance next, so the Tech House row it points at is still
            // taken once, in its own set, by the cursor.
            const BarTemplate* shared = nullptr;
            if (g == techno)
                for (const auto& e : sharedInTechno)
                    if (e.position == p)
                        shared = &library[(size_t) libraryIndex (e.name)];

            // Only the pointer is stored; the set owns nothing and relies on library existing for
            // the whole program.
            set.templates[(size_t) p] = shared != nullptr ? shared : &library[next++];
        }
    }

    // This catches size edits that leave library rows unclaimed, such as a genre size one too
    // small.
    if (next != library.size())
        throw "every template belongs to a set";

    return sets;
}

// Computed once at compile time; loadGenreTemplates only copies from it.
constexpr std::array<TemplateSet, 8> genreSets = makeGenreSets();

} // namespace

// Returns the set by value, copying its sixteen pointers and the count; the templates themselves
// are not copied.
TemplateSet loadGenreTemplates (int genre)
{
    if (genre >= 0 && genre < (int) genreSets.size())
        return genreSets[(size_t) genre];

    // A genre outside 0..7, such as -1 or 8, gets a one-template set holding library[0] (DH Pro
    // Pattern), so operator[] (0) always has a target.
    TemplateSet fallback;
    fallback.templates[0] = &library[0];
    fallback.count = 1;
    return fallback;
}

std::span<const BarTemplate> allBarTemplates()
{
    // The span covers all 108 patched rows in row order; each shared Techno entry appears once,
    // under its own genre.
    return library;
}

} // namespace zavromel
