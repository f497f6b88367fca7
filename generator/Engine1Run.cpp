#include "Engine.h"

namespace zavromel
{

// Placeholder until the template engine lands.
std::vector<PatternNote> runEngine1 (GeneratorConfig&)
{
    return {};
}

} // namespace zavromel
