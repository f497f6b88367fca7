#pragma once

#include "GeneratorConfig.h"

#include <vector>

namespace zavromel
{

// Engine 2 makes every new pattern; engine 1 re-creates patterns made by it.
std::vector<PatternNote> runEngine1 (GeneratorConfig& config);
std::vector<PatternNote> runEngine2 (GeneratorConfig& config);

// runEngine2 when config.engine is 2, otherwise runEngine1.
std::vector<PatternNote> runEngine (GeneratorConfig& config);

} // namespace zavromel
