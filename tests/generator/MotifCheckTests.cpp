#include "MotifCheck.h"
#include "MotifTable.h"
#include "MotifTestBars.h"
#include "PitchMapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace zavromel;
using zavromel::test::barFromGrid;
using zavromel::test::stockRiff;

namespace
{
std::vector<BarEvent> without (std::vector<BarEvent> bar, size_t index)
{
    bar.erase (bar.begin() + (std::ptrdiff_t) index);
    return bar;
}

std::vector<BarEvent> with (std::vector<BarEvent> bar, BarEvent e)
{
    bar.push_back (e);
    return bar;
}

// Straightforward restatement of the neighbour rules on plain vectors, for cross-checking.
struct Candidate
{
    std::vector<uint8_t> steps, degrees;
};

bool candidateInTable (const Candidate& c)
{
    const int n = (int) c.steps.size();
    if (n < 4 || std::all_of (c.degrees.begin(), c.degrees.end(), [&] (uint8_t d)
                              { return d == c.degrees[0]; }))
        return false;
    RhythmSignature signature;
    buildRhythmSignature (c.steps.data(), n, signature);
    return inMotifTable (motifHash (signature, c.degrees.data()));
}

bool referenceMatch (const std::vector<BarEvent>& bar)
{
    PreparedMotif prepared;
    if (!prepareMotif (bar, prepared))
        return false;
    const int n = prepared.eventCount;
    const std::vector<uint8_t> steps (prepared.steps.begin(), prepared.steps.begin() + n);

    for (int l = 0; l < prepared.listCount; ++l)
    {
        const std::vector<uint8_t> list (prepared.degreeLists[(size_t) l].begin(), prepared.degreeLists[(size_t) l].begin() + n);
        std::vector<Candidate> candidates{{steps, list}};

        for (int p = 0; n >= 7 && p < n; ++p)
        {
            Candidate c{steps, list};
            c.steps.erase (c.steps.begin() + p);
            c.degrees.erase (c.degrees.begin() + p);
            candidates.push_back (c);
        }
        for (uint8_t s = 0; n >= 5 && n <= 15 && s < 16; ++s)
        {
            if (std::find (steps.begin(), steps.end(), s) != steps.end())
                continue;
            const auto at = std::lower_bound (steps.begin(), steps.end(), s) - steps.begin();
            for (uint8_t v = 0; v < 7; ++v)
            {
                Candidate c{steps, list};
                c.steps.insert (c.steps.begin() + at, s);
                c.degrees.insert (c.degrees.begin() + at, v);
                candidates.push_back (c);
            }
        }
        for (int p = 0; n >= 6 && p < n; ++p)
            for (uint8_t v = 0; v < 7; ++v)
                if (v != list[(size_t) p])
                {
                    Candidate c{steps, list};
                    c.degrees[(size_t) p] = v;
                    candidates.push_back (c);
                }

        for (const auto& c : candidates)
            if (candidateInTable (c))
                return true;
    }
    return false;
}

// Splits a bar over a join so that the window at offset w is exactly the bar.
std::pair<std::vector<BarEvent>, std::vector<BarEvent>> splitAcrossJoin (const std::vector<BarEvent>& bar, int w)
{
    std::vector<BarEvent> left, right;
    for (const auto& e : bar)
    {
        if (e.step + w < 16)
            left.push_back ({e.step + w, e.degree});
        else
            right.push_back ({e.step + w - 16, e.degree});
    }
    return {left, right};
}

std::vector<PatternNote> toNotes (const std::vector<std::vector<BarEvent>>& bars, int key, int scale, int octave)
{
    std::vector<PatternNote> notes;
    for (size_t b = 0; b < bars.size(); ++b)
        for (const auto& e : bars[b])
            notes.push_back ({e.step + 16 * (int) b, degreeToPitch (e.degree, key, scale, octave), 0.8f, 1.0f, false});
    return notes;
}
} // namespace

TEST (MotifCheck, ExactFigureAndItsNeighbours)
{
    const auto walk = stockRiff ("walking i-iii-iv-v"); // six events
    EXPECT_TRUE (matchesKnownMotif (walk));

    auto moved = walk;
    for (auto& e : moved)
    {
        e.step = (e.step + 12) % 16;
        e.degree += 2;
    }
    EXPECT_TRUE (matchesKnownMotif (moved)) << "rotated by three beats and transposed";

    EXPECT_TRUE (matchesKnownMotif (with (walk, {15, 5}))) << "one event more";
    EXPECT_TRUE (matchesKnownMotif (without (walk, 3))) << "one event fewer";
    auto changed = walk;
    changed[4].degree = 6;
    EXPECT_TRUE (matchesKnownMotif (changed)) << "one degree changed";

    auto twoAway = without (walk, 3);
    twoAway[4].degree = 6;
    EXPECT_FALSE (matchesKnownMotif (twoAway));
    EXPECT_FALSE (matchesKnownMotif (with (with (walk, {15, 5}), {1, 3})));
}

TEST (MotifCheck, NeighbourTestsNeedEnoughEvents)
{
    // Four events: only the exact figure counts.
    const auto offbeat = stockRiff ("offbeat octave, fifth answer");
    EXPECT_TRUE (matchesKnownMotif (offbeat));
    EXPECT_FALSE (matchesKnownMotif (with (offbeat, {0, 2}))) << "deletions need seven events";

    // Five events: removing one leaves four, too few for insertions.
    const auto clave = barFromGrid ("0..0..0...0.4..."); // son clave, fifth last
    ASSERT_TRUE (matchesKnownMotif (clave));
    EXPECT_FALSE (matchesKnownMotif (without (clave, 1)));
    auto substituted = clave;
    substituted[1].degree = 3;
    EXPECT_FALSE (matchesKnownMotif (substituted)) << "substitutions need six events";

    // Six events: substitutions count.
    const auto tresillo = stockRiff ("tresillo root-fifth");
    auto sixChanged = tresillo;
    sixChanged[0].degree = 2;
    EXPECT_TRUE (matchesKnownMotif (sixChanged));

    // Three events never match, nor do four on one degree class (no neighbours to try). With more events a
    // bar on one class can still match through a neighbour that varies: a plain root pump is one degree away
    // from the stock pumps.
    EXPECT_FALSE (matchesKnownMotif (barFromGrid ("0.....4.....6...")));
    EXPECT_FALSE (matchesKnownMotif (barFromGrid ("..0...7...0...7.")));
    EXPECT_TRUE (matchesKnownMotif (barFromGrid ("0707070707070707")));
    EXPECT_FALSE (matchesKnownMotif ({}));
}

TEST (MotifCheck, CoarseReadingOfSecondsAndSixths)
{
    // Exact test only (four events): the sixth is unknown as such but read as a fifth by the second list.
    auto offbeat = stockRiff ("offbeat octave, fifth answer");
    offbeat[3].degree = 5;

    PreparedMotif prepared;
    ASSERT_TRUE (prepareMotif (offbeat, prepared));
    ASSERT_EQ (prepared.listCount, 2);
    RhythmSignature signature;
    buildRhythmSignature (prepared.steps.data(), 4, signature);
    EXPECT_FALSE (inMotifTable (motifHash (signature, prepared.degreeLists[0].data())));
    EXPECT_TRUE (inMotifTable (motifHash (signature, prepared.degreeLists[1].data())));
    EXPECT_TRUE (matchesKnownMotif (offbeat));
}

TEST (MotifCheck, BarsThatCannotBePreparedNeverMatch)
{
    const auto pump = stockRiff ("sixteenth pump, fifth last beat"); // sixteen events
    ASSERT_TRUE (matchesKnownMotif (pump));
    EXPECT_FALSE (matchesKnownMotif (with (pump, {15, 4})));

    const auto walk = stockRiff ("walking i-iii-iv-v");
    EXPECT_FALSE (matchesKnownMotif (with (walk, {16, 0})));
    EXPECT_FALSE (matchesKnownMotif (with (walk, {-1, 0})));
    EXPECT_FALSE (matchesKnownMotif (with (walk, {3, 2}))) << "two events on one step";
}

TEST (MotifCheck, AgreesWithPlainRestatementOfTheRules)
{
    // Bars one or two random edits away from stock figures, so that matches are common.
    std::mt19937 rng (20240611);
    int matches = 0;
    int checked = 0;
    for (const auto& riff : tablegen::stockRiffs)
    {
        for (int trial = 0; trial < 60; ++trial)
        {
            auto bar = barFromGrid (riff.grid);
            const int edits = 1 + (int) (rng() % 2);
            for (int e = 0; e < edits && !bar.empty(); ++e)
            {
                const auto kind = rng() % 3;
                const auto at = rng() % bar.size();
                if (kind == 0)
                {
                    bar.erase (bar.begin() + (std::ptrdiff_t) at);
                }
                else if (kind == 1)
                {
                    bar[at].degree = (int) (rng() % 23) - 8;
                }
                else
                {
                    const int s = (int) (rng() % 16);
                    if (std::none_of (bar.begin(), bar.end(), [&] (const BarEvent& x)
                                      { return x.step == s; }))
                        bar.push_back ({s, (int) (rng() % 23) - 8});
                }
            }
            const bool expected = referenceMatch (bar);
            ASSERT_EQ (matchesKnownMotif (bar), expected) << riff.name << " trial " << trial;
            matches += expected ? 1 : 0;
            ++checked;
        }
    }
    EXPECT_GT (matches, checked / 4);
    EXPECT_LT (matches, checked);
}

TEST (MotifCheck, FixedBarsPinned)
{
    const std::pair<const char*, bool> cases[]{
        {"0..0..4.0..0..4.", true},  // tresillo root-fifth
        {"0..0..4.0..0..5.", true},  // one degree away
        {"0..0..4.0..2..6.", false}, // two degrees away
        {"0.0.0.0.0.0.0.4.", true},  // eighth pump
        {"0.0.0.0.0.0.0.0.", true},  // one degree away from the eighth pump
        {"0..3..5.7..5..3.", false},
        {"0.2..4.2.0..6.4.", false},
        {"..0..7..0..4..6.", false},
        {"0000000000000004", true}, // one degree away from the sixteenth pump
        {"3..3..3.3..3..2.", true}, // transposed tresillo seventh pickup
    };
    for (auto [grid, expected] : cases)
        EXPECT_EQ (matchesKnownMotif (barFromGrid (grid)), expected) << grid;
}

TEST (MotifSeam, WindowsAcrossTheJoin)
{
    const auto walk = stockRiff ("walking i-iii-iv-v");
    for (int w : {4, 8, 12})
    {
        const auto [left, right] = splitAcrossJoin (walk, w);
        EXPECT_TRUE (seamMatchesMotif (left, right)) << w;
        EXPECT_FALSE (seamMatchesMotif (right, left)) << w;
    }

    // The bars themselves (windows 0 and 16) are not the seam's business.
    EXPECT_FALSE (seamMatchesMotif (walk, {}));
    EXPECT_FALSE (seamMatchesMotif ({}, {}));
}

TEST (MotifSeam, LastStepAndFirstStepMeetInWindowTwelve)
{
    // Window 12 puts left's step 15 at 3 and right's step 0 at 4; the two together complete the figure.
    const auto figure = barFromGrid ("0..00..00..00..4");
    ASSERT_TRUE (matchesKnownMotif (figure));

    const std::vector<BarEvent> left{{12, 0}, {15, 0}};
    const std::vector<BarEvent> right{{0, 0}, {3, 0}, {4, 0}, {7, 0}, {8, 0}, {11, 4}};
    EXPECT_EQ (splitAcrossJoin (figure, 12), std::make_pair (left, right));
    EXPECT_TRUE (seamMatchesMotif (left, right));

    auto early = left;
    early[1].step = 13;
    EXPECT_FALSE (seamMatchesMotif (early, right));
}

TEST (MotifSeam, UnusableWindowsAreSkipped)
{
    const auto walk = stockRiff ("walking i-iii-iv-v");
    auto [left, right] = splitAcrossJoin (walk, 8);
    ASSERT_TRUE (seamMatchesMotif (left, right));

    // Two events on one step in the window.
    EXPECT_FALSE (seamMatchesMotif (with (left, left.back()), right));

    // More than sixteen events in every window.
    std::vector<BarEvent> crowded;
    for (int i = 0; i < 40; ++i)
        crowded.push_back ({i % 16, i % 5});
    EXPECT_FALSE (seamMatchesMotif (crowded, crowded));

    // An event from outside its bar's sixteen steps voids the window it would land in.
    auto stray = right;
    for (auto& e : stray)
        e.step -= 16;
    EXPECT_FALSE (seamMatchesMotif (left, stray));
}

TEST (MotifSeam, KeptBarJoins)
{
    const int key = 3, scale = 0, octave = 2;
    const auto walk = stockRiff ("walking i-iii-iv-v");
    const auto [left, right] = splitAcrossJoin (walk, 4);
    const std::vector<BarEvent> plain = barFromGrid ("0...2...0...4...");

    // Bars 0 -> 1 carry the figure across their join, and so does the wrap 3 -> 0.
    const auto notes = toNotes ({left, right, plain, left}, key, scale, octave);
    const auto wrapNotes = toNotes ({right, plain, plain, left}, key, scale, octave);

    const uint8_t none[8]{}, all[8]{1, 1, 1, 1, 1, 1, 1, 1};
    const uint8_t bar1[8]{0, 1}, bar2[8]{0, 0, 1}, bar3[8]{0, 0, 0, 1};

    EXPECT_TRUE (keptSeamsMatchMotif (notes, bar1, 4, key, scale, octave));  // joins 0->1, 1->2
    EXPECT_FALSE (keptSeamsMatchMotif (notes, bar2, 4, key, scale, octave)); // joins 1->2, 2->3
    EXPECT_FALSE (keptSeamsMatchMotif (notes, none, 4, key, scale, octave));
    EXPECT_FALSE (keptSeamsMatchMotif (notes, all, 4, key, scale, octave));
    EXPECT_TRUE (keptSeamsMatchMotif (wrapNotes, bar3, 4, key, scale, octave)); // join 3->0
    EXPECT_FALSE (keptSeamsMatchMotif (wrapNotes, bar2, 4, key, scale, octave));

    // One bar has no joins; bars beyond the count are ignored, and the count is clamped to 1..8.
    EXPECT_FALSE (keptSeamsMatchMotif (notes, bar1, 1, key, scale, octave));
    EXPECT_FALSE (keptSeamsMatchMotif (notes, bar1, -5, key, scale, octave));
    EXPECT_TRUE (keptSeamsMatchMotif (notes, bar1, 2, key, scale, octave));
    EXPECT_TRUE (keptSeamsMatchMotif (notes, bar1, 99, key, scale, octave));

    // Notes before the pattern start are ignored; reading in another octave only moves every degree by 7.
    auto early = notes;
    early.push_back ({-3, 40, 0.8f, 1.0f, false});
    EXPECT_TRUE (keptSeamsMatchMotif (early, bar1, 4, key, scale, octave));
    EXPECT_TRUE (keptSeamsMatchMotif (notes, bar1, 4, key, scale, octave + 1));
}

TEST (MotifSeam, CandidatePairs)
{
    const auto walk = stockRiff ("walking i-iii-iv-v");
    const auto [left, right] = splitAcrossJoin (walk, 8);
    const std::vector<BarEvent> plain = barFromGrid ("0...2...0...4...");

    std::vector<BarEvent> bars[5]{left, plain, plain, plain, plain};
    uint8_t built[5]{1, 0, 0, 0, 0};

    // Candidate for slot 2 completes the figure after slot 0.
    EXPECT_TRUE (pairsMatchMotif (right, 2, bars, built, {{0, 2}}));
    EXPECT_FALSE (pairsMatchMotif (right, 2, bars, built, {{2, 0}}));
    EXPECT_FALSE (pairsMatchMotif (right, 3, bars, built, {{0, 2}})) << "pair without the candidate's slot";

    built[0] = 0;
    EXPECT_FALSE (pairsMatchMotif (right, 2, bars, built, {{0, 2}})) << "other side not built";

    // A slot joined to itself needs nothing built.
    bars[1] = right;
    built[1] = 1;
    EXPECT_TRUE (pairsMatchMotif (left, 4, bars, built, {{3, 4}, {4, 1}}));
    const std::vector<BarEvent> loop = barFromGrid ("0..00..00..00..4");
    EXPECT_FALSE (pairsMatchMotif (plain, 4, bars, built, {{4, 4}}));
    EXPECT_FALSE (pairsMatchMotif (left, 2, bars, built, {}));
    (void) loop;
}
