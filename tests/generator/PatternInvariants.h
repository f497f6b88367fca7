/*
 * Asserts every rule a finished pattern must meet: steps strictly rising inside the loop, pitch 24
 * to 96, velocity 0.05 to 1, length at least 0.1, and note lengths bounded by the gap to the next
 * onset.
 */
#pragma once

#include "PatternNote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zavromel::test
{

// Every invariant of a finished pattern; call with ASSERT_NO_FATAL_FAILURE.
inline void expectFinishedPattern (const std::vector<PatternNote>& notes, int bars)
{
    const int loop = 16 * std::clamp (bars, 1, 8);
    for (size_t i = 0; i < notes.size(); ++i)
    {
        const auto& n = notes[i];
        ASSERT_GE (n.step, 0);
        ASSERT_LT (n.step, loop);
        if (i > 0)
        {
            ASSERT_GT (n.step, notes[i - 1].step);
        }
        ASSERT_GE (n.pitch, 24);
        ASSERT_LE (n.pitch, 96);
        ASSERT_GE (n.velocity, 0.05f);
        ASSERT_LE (n.velocity, 1.0f);
        ASSERT_GE (n.length, 0.1f);

        // The last note's gap wraps to the first note plus the loop, so a note at step 15 of a
        // 16-step loop whose first note is step 2 has a gap of 3.
        const int next = i + 1 < notes.size() ? notes[i + 1].step : notes[0].step + loop;
        const float d = (float) (next - n.step);
        if (notes.size() == 1)
        {
            ASSERT_FALSE (n.slide);
            ASSERT_LE (n.length, (float) loop - 0.05f);
        }
        else if (n.slide)
        {
            ASSERT_EQ (n.length, d);
        }
        else
        {
            ASSERT_LE (n.length, 16.0f);
            ASSERT_LE (n.length, std::max (0.1f, d - 0.05f));
        }
    }
}

} // namespace zavromel::test
