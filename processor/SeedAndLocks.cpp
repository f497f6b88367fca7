/*
 * Keeps the seed and the named locks as properties of the value-tree state, so they go out and
 * come back with the saved state. Bar locks live only in the processor's atomic flags, where an
 * index outside 0..numBarLocks-1 reads as unlocked and a write to one is ignored.
 */
#include "PluginProcessor.h"

namespace
{
const juce::Identifier seedProperty { "seed" };

juce::Identifier lockProperty (const juce::String& id)
{
    return juce::Identifier ("lock_" + id);
}
} // namespace

void ZavromelAudioProcessor::setSeed (uint32_t seed)
{
    currentSeed.store (seed);
    // As a 64-bit integer, so seeds above 2^31 stay positive in the saved state.
    apvts.state.setProperty (seedProperty, juce::var ((juce::int64) seed), nullptr);
}

void ZavromelAudioProcessor::setLock (const juce::String& id, bool locked)
{
    apvts.state.setProperty (lockProperty (id), locked, nullptr);
}

bool ZavromelAudioProcessor::isLocked (const juce::String& id) const
{
    // A lock that was never set has no property and reads as false.
    return (bool) apvts.state.getProperty (lockProperty (id), false);
}

bool ZavromelAudioProcessor::isBarLocked (int bar) const
{
    if (bar < 0 || bar >= numBarLocks)
        return false;
    return barLocked[(size_t) bar].load();
}

void ZavromelAudioProcessor::setBarLocked (int bar, bool locked)
{
    if (bar < 0 || bar >= numBarLocks)
        return;
    barLocked[(size_t) bar].store (locked);
}
