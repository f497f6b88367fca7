/*
 * Expands a four-bar form into the variant number of each bar; a one-bar pattern always uses
 * variant 0.
 */
#include "BarForm.h"

namespace zavromel
{

std::vector<int> barForm (const BarFormSlots& form, int bars)
{
    switch (bars)
    {
    case 1:
        return {0};
    case 2:
        return {form[0], form[1]};
    case 4:
        return {form[0], form[1], form[2], form[3]};
    default:
        return {form[0], form[1], form[2], form[3], form[0], form[1], form[2], closingVariant};
    }
}

} // namespace zavromel
