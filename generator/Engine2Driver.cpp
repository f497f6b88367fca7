#include "Engine.h"

namespace zavromel
{

// Placeholder until the composer lands.
std::vector<PatternNote> runEngine2 (GeneratorConfig&)
{
    return {};
}

} // namespace zavromel
