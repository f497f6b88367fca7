/*
 * Checks the bar template tables from BarTemplates.h: how the genre sets are sized and ordered,
 * which templates they share, and the exact step data of chosen templates. Tests read templates
 * through loadGenreTemplates by genre index or through allBarTemplates as one flat list.
 * stepString renders a template's steps as a short string so whole rows can be compared at once.
 * findTemplate fetches a template by its exact name. isEmptyStepException lists the empty steps
 * that still hold length, velocity or degree data, so the value checks can skip them.
 */
#include "BarTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace zavromel;

namespace
{
// The template's steps written back as a step string ('.', digit, 'r', 'g').
std::string stepString (const BarTemplate& t)
{
    // The string gets one character per step, so its length is always templateSteps.
    std::string s;
    for (size_t i = 0; i < templateSteps; ++i)
    {
        // Empty steps print '.', root ghosts 'g', random-degree notes 'r' and notes of degree 0 to
        // 9 their digit. Any other ghost degree, or a note degree above 9, prints '?', which
        // StepStrings counts as a failure. For example, DH Pro Pattern renders as
        // "0..0..r.0..0..r.".
        if (t.stepType[i] == stepEmpty)
            s += '.';
        else if (t.stepType[i] == stepGhost)
            s += t.stepDegree[i] == degreeRoot ? 'g' : '?';
        else if (t.stepDegree[i] == degreeRandom)
            s += 'r';
        else
            s += t.stepDegree[i] <= 9 ? (char) ('0' + t.stepDegree[i]) : '?';
    }
    return s;
}

// These four steps (Growl 4, Five Roll 4 and 8, Pluck 4) are exactly the ones
// EmptyStepsThatCarryData pins down, and their count must match the 4 that
// StepValuesWithinTheirSets expects.
bool isEmptyStepException (std::string_view name, size_t step)
{
    return (name == "BH Halftime Growl" && step == 4) || (name == "BH Five Roll" && (step == 4 || step == 8))
           || (name == "MP Pluck & Hold" && step == 4);
}

const BarTemplate& findTemplate (std::string_view name)
{
    const auto all = allBarTemplates();
    // Matching is by exact, whole-name equality, and the first matching template is returned.
    const auto it = std::find_if (all.begin(), all.end(), [name] (const BarTemplate& t) { return t.templateName == name; });
    EXPECT_NE (it, all.end()) << name;
    return *it;
}
} // namespace

TEST (BarTemplates, GenreSetsInOrder)
{
    // Indexed by genre 0 to 7: the expected name prefix, and the name of each set's last template.
    const char* prefixes[] = { "DH ", "TH ", "BH ", "AL ", "TN ", "MP ", "UKG ", "EH " };
    const char* lastNames[] = { "DH M1 Organ Bounce", "TH Bounce & Drop", "BH Five Roll", "AL Baiao Sub",
                                "TH Mechanical", "MP Cinematic Rise", "UKG Wobble Low", "EH Drop Riff" };

    for (int g = 0; g < 8; ++g)
    {
        const auto set = loadGenreTemplates (g);
        // Genres 0 to 4 hold 15 templates and genres 5 to 7 hold 12, which gives 5*15 + 3*12 = 111
        // slots in all.
        ASSERT_EQ (set.count, g < 5 ? 15 : 12) << g;
        EXPECT_EQ (set[set.count - 1].templateName, lastNames[g]);

        for (int i = 0; i < set.count; ++i)
        {
            const auto name = set[i].templateName;
            // Techno (genre 4) borrows three Tech House templates at slots 3, 7 and 14, so those
            // names start with "TH " instead of "TN ".
            const bool sharedTechHouse = g == 4 && (i == 3 || i == 7 || i == 14);
            EXPECT_TRUE (name.starts_with (sharedTechHouse ? "TH " : prefixes[g])) << g << " " << i << " " << name;
        }
    }

    EXPECT_EQ (loadGenreTemplates (0)[0].templateName, "DH Pro Pattern");
    EXPECT_EQ (loadGenreTemplates (1)[0].templateName, "TH Pro Straight 8ths");
    EXPECT_EQ (loadGenreTemplates (4)[3].templateName, "TH Grid Drive");
    EXPECT_EQ (loadGenreTemplates (6)[0].templateName, "UKG 2-Step Sub");
}

TEST (BarTemplates, TechnoSharesThreeTechHouseTemplates)
{
    const auto techHouse = loadGenreTemplates (1);
    const auto techno = loadGenreTemplates (4);
    // The comparison is on addresses, so each Techno slot must refer to the very same template
    // object as the Tech House slot, not merely an equal one.
    EXPECT_EQ (&techno[3], &techHouse[11]); // "TH Grid Drive"
    EXPECT_EQ (&techno[7], &techHouse[3]);  // "TH Rolling 16th"
    EXPECT_EQ (&techno[14], &techHouse[8]); // "TH Mechanical"

    std::set<const BarTemplate*> distinct;
    std::set<std::string_view> names;
    for (int g = 0; g < 8; ++g)
    {
        const auto set = loadGenreTemplates (g);
        for (int i = 0; i < set.count; ++i)
            distinct.insert (&set[i]);
    }
    for (const auto& t : allBarTemplates())
        names.insert (t.templateName);

    // The 111 slots minus the 3 shared ones leave 108 distinct objects. That must equal both the
    // size of the flat list and the number of distinct names, so no two templates share a name.
    EXPECT_EQ (distinct.size(), 108u);
    EXPECT_EQ (allBarTemplates().size(), 108u);
    EXPECT_EQ (names.size(), 108u);
}

TEST (BarTemplates, UnknownGenrePlaysProPattern)
{
    // Indices past the last genre and negative indices alike fall back to a one-slot set holding
    // DH Pro Pattern, the first Deep House template.
    for (int genre : { 8, -1, 12 })
    {
        const auto set = loadGenreTemplates (genre);
        ASSERT_EQ (set.count, 1) << genre;
        EXPECT_EQ (&set[0], &loadGenreTemplates (0)[0]);
    }
}

TEST (BarTemplates, StepStrings)
{
    EXPECT_EQ (stepString (findTemplate ("DH Pro Pattern")), "0..0..r.0..0..r.");
    EXPECT_EQ (stepString (findTemplate ("TH Staccato Bounce")), ".g0..g0..g4..g0.");
    EXPECT_EQ (stepString (findTemplate ("BH 16th Hammer")), "007..007007..007");
    EXPECT_EQ (stepString (findTemplate ("MP Arp Skeleton")), "0.4.7.4.0.4.7.9.");
    EXPECT_EQ (stepString (findTemplate ("UKG Organ Stab")), "..0..g4...0..g3.");
    EXPECT_EQ (stepString (findTemplate ("EH Drop Riff")), "0.6...470.6....4");
    EXPECT_EQ (stepString (findTemplate ("TN Rolling Rumble")), "0g0g0g0g0g0g0g0g");

    // No template may contain a ghost off the root or a note degree above 9.
    for (const auto& t : allBarTemplates())
        EXPECT_EQ (stepString (t).find ('?'), std::string::npos) << t.templateName;
}

// Lengths and velocities come from the stated value sets; empty steps carry nothing but the listed exceptions.
TEST (BarTemplates, StepValuesWithinTheirSets)
{
    // Lengths are compared to these float literals exactly, so a table value must be written with
    // the same literal to pass.
    const std::set<float> noteLengths { 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.2f, 1.5f, 1.6f, 1.8f,
                                        2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 5.0f };
    const std::set<float> ghostLengths { 0.3f, 0.4f, 0.5f };
    int exceptions = 0;

    for (const auto& t : allBarTemplates())
    {
        SCOPED_TRACE (std::string (t.templateName));
        for (size_t s = 0; s < templateSteps; ++s)
        {
            const float len = t.stepLength[s];
            const float vel = t.stepVelocity[s];

            // An empty step must carry degreeRandom with zero length and zero velocity, unless it
            // is one of the listed exceptions.
            if (t.stepType[s] == stepEmpty)
            {
                if (isEmptyStepException (t.templateName, s))
                {
                    ++exceptions;
                    continue;
                }
                EXPECT_EQ (t.stepDegree[s], degreeRandom) << s;
                EXPECT_EQ (len, 0.0f) << s;
                EXPECT_EQ (vel, 0.0f) << s;
            }
            else if (t.stepType[s] == stepGhost)
            {
                EXPECT_TRUE (ghostLengths.contains (len)) << s;
                EXPECT_GE (vel, 0.28f) << s;
                EXPECT_LE (vel, 0.4f) << s;
            }
            else if (! (t.templateName == "BH Five Roll" && s == 5))
            {
                // ASSERT ends the whole test at the first step whose type is neither empty, ghost
                // nor note.
                ASSERT_EQ (t.stepType[s], stepNote);
                EXPECT_TRUE (noteLengths.contains (len)) << s << " " << len;
                EXPECT_GE (vel, 0.11f) << s;
                EXPECT_LE (vel, 0.92f) << s;
            }
        }
    }

    // Each exception step must have been seen once and only once.
    EXPECT_EQ (exceptions, 4);
}

TEST (BarTemplates, FourteenFlatVelocityTemplates)
{
    std::set<std::string_view> flat;
    for (const auto& t : allBarTemplates())
    {
        // Only note steps are checked, and each must equal 0.79 exactly. Ghosts and empty steps
        // are ignored, so a template with no notes at all would also count as flat.
        bool allFlat = true;
        for (size_t s = 0; s < templateSteps; ++s)
            if (t.stepType[s] == stepNote && t.stepVelocity[s] != 0.79f)
                allFlat = false;
        if (allFlat)
            flat.insert (t.templateName);
    }

    EXPECT_EQ (flat.size(), 14u);
    for (auto name : { "DH Pro Pattern", "DH Straight 8ths", "TH Pro Straight 8ths", "TH Grid Drive" })
        EXPECT_TRUE (flat.contains (name)) << name;
}

TEST (BarTemplates, RowsGivenInFull)
{
    const auto& pro = findTemplate ("DH Pro Pattern");
    // These are the six notes of "0..0..r.0..0..r.", all length 2.0 and velocity 0.79. Step 6 is
    // the random-degree note.
    for (size_t s : { 0, 3, 6, 8, 11, 14 })
    {
        EXPECT_EQ (pro.stepLength[s], 2.0f);
        EXPECT_EQ (pro.stepVelocity[s], 0.79f);
    }
    EXPECT_EQ (pro.stepDegree[6], degreeRandom);

    const auto& bounce = findTemplate ("TH Staccato Bounce");
    const float ghostVel[] = { 0.35f, 0.32f, 0.35f, 0.33f };
    const float noteVel[] = { 0.88f, 0.86f, 0.85f, 0.9f };
    // Ghosts sit at steps 1, 5, 9 and 13 and notes at 2, 6, 10 and 14, matching
    // ".g0..g0..g4..g0.".
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_EQ (bounce.stepLength[1 + 4 * k], 0.3f);
        EXPECT_EQ (bounce.stepVelocity[1 + 4 * k], ghostVel[k]);
        EXPECT_EQ (bounce.stepLength[2 + 4 * k], 0.6f);
        EXPECT_EQ (bounce.stepVelocity[2 + 4 * k], noteVel[k]);
    }

    const auto& rumble = findTemplate ("TN Rolling Rumble");
    const float evenVel[] = { 0.8f, 0.7f, 0.76f, 0.72f, 0.8f, 0.7f, 0.76f, 0.74f };
    const float oddVel[] = { 0.3f, 0.28f, 0.3f, 0.28f, 0.3f, 0.28f, 0.3f, 0.32f };
    // Even steps are notes and odd steps are ghosts, which yields "0g0g0g0g0g0g0g0g".
    for (size_t k = 0; k < 8; ++k)
    {
        EXPECT_EQ (rumble.stepType[2 * k], stepNote);
        EXPECT_EQ (rumble.stepLength[2 * k], 0.5f);
        EXPECT_EQ (rumble.stepVelocity[2 * k], evenVel[k]);
        EXPECT_EQ (rumble.stepType[2 * k + 1], stepGhost);
        EXPECT_EQ (rumble.stepLength[2 * k + 1], 0.4f);
        EXPECT_EQ (rumble.stepVelocity[2 * k + 1], oddVel[k]);
    }

    const auto& roll = findTemplate ("BH Five Roll");
    // Step 5 is a note with zero length and velocity, the row excused in
    // StepValuesWithinTheirSets.
    const size_t steps[] = { 0, 5, 10, 12, 14 };
    const float lengths[] = { 2.0f, 0.0f, 1.0f, 1.0f, 1.0f };
    const float velocities[] = { 0.88f, 0.0f, 0.7f, 0.75f, 0.85f };
    for (size_t k = 0; k < 5; ++k)
    {
        EXPECT_EQ (roll.stepType[steps[k]], stepNote);
        EXPECT_EQ (roll.stepLength[steps[k]], lengths[k]);
        EXPECT_EQ (roll.stepVelocity[steps[k]], velocities[k]);
    }
}

TEST (BarTemplates, EmptyStepsThatCarryData)
{
    // Growl's empty step keeps only a length of 0.8. Its velocity stays zero and its degree
    // random.
    const auto& growl = findTemplate ("BH Halftime Growl");
    EXPECT_EQ (growl.stepType[4], stepEmpty);
    EXPECT_EQ (growl.stepLength[4], 0.8f);
    EXPECT_EQ (growl.stepVelocity[4], 0.0f);
    EXPECT_EQ (growl.stepDegree[4], degreeRandom);

    // Both empty steps of Five Roll keep a fixed degree, a length and a nonzero velocity.
    const auto& roll = findTemplate ("BH Five Roll");
    EXPECT_EQ (roll.stepType[4], stepEmpty);
    EXPECT_EQ (roll.stepDegree[4], 6);
    EXPECT_EQ (roll.stepLength[4], 2.0f);
    EXPECT_EQ (roll.stepVelocity[4], 0.78f);
    EXPECT_EQ (roll.stepType[8], stepEmpty);
    EXPECT_EQ (roll.stepDegree[8], 3);
    EXPECT_EQ (roll.stepLength[8], 1.0f);
    EXPECT_EQ (roll.stepVelocity[8], 0.82f);

    const auto& pluck = findTemplate ("MP Pluck & Hold");
    EXPECT_EQ (pluck.stepType[4], stepEmpty);
    EXPECT_EQ (pluck.stepLength[4], 1.0f);
    EXPECT_EQ (pluck.stepDegree[4], degreeRandom);
}
