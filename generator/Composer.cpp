/*
 * Composes the bar events of a pattern from a genre, a seed and knob percents. composeBars clamps
 * the knobs into ComposerParams and draws bank or walk mode plus a style. It then retries
 * candidate base motifs until one avoids the stock figures and holds a root. The form drawn for
 * the style names the variant slots bar by bar; each variant is derived from the base motif and
 * retried until neither it nor its seams with slots already built match a stock figure. Each
 * decision draws from its own seeded stream.
 */
#include "Composer.h"

#include "BankBar.h"
#include "BarShaping.h"
#include "ComposerTables.h"
#include "FormTables.h"
#include "IntMath.h"
#include "IntervalWalk.h"
#include "MotifCheck.h"
#include "OnsetMasks.h"
#include "RandomStreams.h"
#include "Variants.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace zavromel
{

namespace
{
    // Attempt budget for the base motif search and for each variant search; the attempt index is
    // passed on to the builders.
    constexpr int maxTries = 32;
    constexpr int variantSlots = 5; // the base motif and variants 1..4
    constexpr int fallbackMotifEvents = 4;
    // The reported template number is the base motif's step mask modulo this value, so it lies in
    // 0..996.
    constexpr uint32_t templateModulus = 997;
    // Zero-based, so this is the seventh bar of an eight-bar pattern.
    constexpr int accentedBar = 6;

    struct BaseMotif
    {
        std::vector<BarEvent> events;
        uint32_t mask = 0;
    };

    BaseMotif chooseBaseMotif (int genre, const ComposerMode& mode, const ComposerParams& params)
    {
        BaseMotif motif;
        for (int i = 0; i < maxTries; ++i)
        {
            auto raw = mode.bank ? buildBankBar (genre, mode.style, params, i) : buildWalkBar (mode.style, params, i);
            // The mask is read from the raw events before shapeBar takes them, so it reflects the
            // builder's steps rather than the shaped ones.
            motif.mask = stepMask (raw);
            motif.events = shapeBar (std::move (raw), mode.bank, mode.factors, params, i);
            if (!matchesKnownMotif (motif.events) && hasRootNote (motif.events))
                return motif;
        }

        // Every try sounded like a stock figure or missed the root: keep the last try's opening, all on the root.
        if (motif.events.size() > fallbackMotifEvents)
            motif.events.resize (fallbackMotifEvents);
        // Setting degree 0 makes hasRootNote hold unless every kept event is a ghost or none
        // remain; the mask stays that of the last try.
        for (auto& e : motif.events)
            e.degree = 0;
        return motif;
    }

    // A variant closes a phrase when it ends the eight bars or first appears on the fourth bar.
    bool isEndingVariant (const std::vector<int>& order, int v)
    {
        if (v == closingVariant)
            return true;
        const auto first = std::find (order.begin(), order.end(), v);
        // Index 3 is the fourth bar of the eight-bar order.
        return first - order.begin() == 3;
    }
} // namespace

ComposerParams makeComposerParams (int genre, uint32_t seed, const KnobPercents& knobs)
{
    const auto g = (size_t) composerGenre (genre);
    ComposerParams p;
    p.seed = seed;
    p.density = clampInt (knobs.density, 0, 100);
    p.syncopation = clampInt (knobs.syncopation, 0, 100);
    p.randomness = clampInt (knobs.randomness, 0, 100);
    p.velocityRange = clampInt (knobs.velocityRange, 0, 100);
    p.noteLength = clampInt (knobs.noteLength, 0, 100);
    p.octaveSpread = clampInt (knobs.octaveSpread, 0, 100);
    p.restProb = clampInt (knobs.restProb, 0, 100);
    p.slideProb = clampInt (knobs.slideProb, 0, 100);
    p.syncopationRef = syncopationRef[g];
    p.densityRef = densityRef[g];
    p.octaveRef = octaveRef[g];
    p.lengthRef = lengthRef[g];
    // Knob minus reference spans -100..100, so div100 receives -9600..9600; the density shift
    // scales by 64 instead.
    p.syncopationShift = div100 ((p.syncopation - p.syncopationRef) * 96);
    p.densityShift = div100 ((p.density - p.densityRef) * 64);
    return p;
}

ComposerMode chooseComposerMode (int genre, const ComposerParams& params)
{
    const auto g = (size_t) composerGenre (genre);
    uint64_t state = streamSeed (params.seed, streamModeAndStyle, 0, 0);

    const int percent = bankPercent[g];
    bool bank = percent >= 100;
    // A percent of 0 or below picks walk mode without a draw, and 100 or above forces bank; only
    // values in between consume a draw.
    if (percent > 0 && percent < 100)
        bank = nextPercent (state) < percent;

    ComposerMode mode;
    if (!bank)
    {
        // Density 0..100 gives rows 0..10; for example, 57 reads row 5.
        const auto decile = (size_t) floorDiv (params.density, 10);
        const int k = pickWeighted16 (state, std::data (walkStyleWeights[g][decile]), walkStyleCounts[g]);
        if (k >= 0)
        {
            mode.bank = false;
            mode.style = walkStyles[g][(size_t) k];
            // A separate stream keeps the length record independent of how many draws the mode
            // choice used. A negative pick falls back to record 0.
            uint64_t recordState = streamSeed (params.seed, streamLengths, 0, 0);
            const int record = pickWeighted16 (recordState, std::data (lengthFactorWeights[(size_t) mode.style]), 6);
            mode.factors = lengthFactors[(size_t) mode.style][(size_t) std::max (record, 0)].data();
            return mode;
        }
    }

    // A genre without walk styles always builds from its bank.
    mode.bank = true;
    mode.style = bankStyle[g];
    return mode;
}

BarFormSlots chooseForm (int style, uint32_t seed)
{
    const auto s = (size_t) clampInt (style, 0, numStyles - 1);
    uint64_t state = streamSeed (seed, streamForm, 0, 0);
    const int k = std::max (0, pickWeighted16 (state, std::data (formWeights[s]), formCounts[s]));
    const auto& form = forms[s][(size_t) k];
    return {form[0], form[1], form[2], form[3]};
}

std::vector<std::pair<int, int>> seamPairs (const BarFormSlots& form)
{
    std::vector<std::pair<int, int>> pairs;
    // Seams are gathered from every layout length, so a pair that is adjacent only in a shorter
    // layout is still checked.
    for (const int n : {1, 2, 4, 8})
    {
        const auto seq = barForm (form, n);
        for (size_t j = 0; j < seq.size(); ++j)
        {
            // The modulo pairs the last bar with the first because the pattern loops; a one-bar
            // layout [v] gives the pair (v, v).
            const std::pair<int, int> pair{seq[j], seq[(j + 1) % seq.size()]};
            if (std::find (pairs.begin(), pairs.end(), pair) == pairs.end())
                pairs.push_back (pair);
        }
    }
    return pairs;
}

bool hasRootNote (const std::vector<BarEvent>& events)
{
    return std::any_of (events.begin(), events.end(), [] (const BarEvent& e)
                        { return !e.ghost && mod7 (e.degree) == 0; });
}

std::vector<std::vector<BarEvent>> composeBars (int genre, int bars, uint32_t seed, const KnobPercents& knobs,
                                                int* templateNumber)
{
    const int g = composerGenre (genre);
    const ComposerParams params = makeComposerParams (g, seed, knobs);
    const ComposerMode mode = chooseComposerMode (g, params);

    BaseMotif base = chooseBaseMotif (g, mode, params);
    const int number = (int) (base.mask % templateModulus);

    const BarFormSlots form = chooseForm (mode.style, seed);
    const auto order = barForm (form, 8);
    const auto pairs = seamPairs (form);

    std::array<std::vector<BarEvent>, variantSlots> slots;
    std::array<uint8_t, variantSlots> built{};
    slots[0] = base.events;
    built[0] = 1;

    if (bars != 1)
    {
        for (const int v : order)
        {
            // Slot 0 already holds the base, and a variant that recurs in the order is built only
            // once.
            if (built[(size_t) v] != 0)
                continue;

            const bool ending = isEndingVariant (order, v);
            bool accepted = false;
            for (int j = 0; j < maxTries && !accepted; ++j)
            {
                auto candidate = makeVariant (base.events, v, ending, mode.style, params, j, mode.factors);
                // The seam check compares only against slots built so far, so the form's order
                // decides what each candidate must avoid.
                if (matchesKnownMotif (candidate) || pairsMatchMotif (candidate, v, slots.data(), built.data(), pairs))
                    continue;
                slots[(size_t) v] = std::move (candidate);
                built[(size_t) v] = 1;
                accepted = true;
            }

            if (!accepted)
            {
                // One variant could not escape the stock figures: the whole pattern repeats the base motif.
                for (auto& slot : slots)
                    slot = base.events;
                break;
            }
        }
    }

    const auto layout = barForm (form, bars);
    std::vector<std::vector<BarEvent>> result;
    result.reserve (layout.size());
    for (const int v : layout)
        result.push_back (slots[(size_t) v]);

    // Velocity rises by 0.8 % per step: 100 on step 15 becomes floorDiv (112000, 1000) = 112,
    // capped at 127.
    if (bars == 8)
        for (auto& e : result[accentedBar])
            e.velocity = std::min (127, floorDiv (e.velocity * (1000 + 8 * e.step), 1000));

    if (templateNumber != nullptr)
        *templateNumber = number;
    return result;
}

} // namespace zavromel
