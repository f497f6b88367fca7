#pragma once

#include "BarEvent.h"
#include "BarForm.h"
#include "ComposerParams.h"
#include "GeneratorConfig.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace zavromel
{

// Engine 2's parameter block for one run: the knobs clamped to 0..100, their shifts from the genre's references
// and the references themselves. A genre outside 0..7 reads genre 0.
ComposerParams makeComposerParams (int genre, uint32_t seed, const KnobPercents& knobs);

// How a run builds its base bar: from the genre's bank or by the interval walk, in which style, and in walk mode
// with which length-factor record (null in bank mode).
struct ComposerMode
{
    bool bank = true;
    int style = 0;
    const int16_t* factors = nullptr;
};

ComposerMode chooseComposerMode (int genre, const ComposerParams& params);

// The form a run lays its bars out by.
BarFormSlots chooseForm (int style, uint32_t seed);

// Every join between neighbouring bars, the loop's wrap included, of every bar count the form can be laid out in.
std::vector<std::pair<int, int>> seamPairs (const BarFormSlots& form);

// Some event other than a ghost sits on the root in any octave.
bool hasRootNote (const std::vector<BarEvent>& events);

// One bar of scale-degree events per bar: 1, 2 or 4 lists for those counts, 8 for any other. templateNumber, when
// given, receives the base bar's onset mask modulo 997.
std::vector<std::vector<BarEvent>> composeBars (int genre, int bars, uint32_t seed, const KnobPercents& knobs,
                                                int* templateNumber);

} // namespace zavromel
