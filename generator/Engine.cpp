/*
 * Sends a run to engine 2 or, otherwise, engine 1.
 */
#include "Engine.h"

namespace zavromel
{

std::vector<PatternNote> runEngine (GeneratorConfig& config)
{
    return config.engine == 2 ? runEngine2 (config) : runEngine1 (config);
}

} // namespace zavromel
