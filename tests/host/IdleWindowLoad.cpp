#include "IdleWindowLoad.h"
#include "HostWindow.h"
#include "PluginHost.h"

#include <chrono>
#include <cstdio>
#include <time.h>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace zavromel::host
{

namespace
{
// CPU time of every thread of this process: the paint, JUCE's timer and X threads, and the host's own.
double processCpuSeconds()
{
    timespec t {};
    ::clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

double wallSeconds()
{
    return std::chrono::duration<double> (std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs the message loop the way a DAW's event loop does: it sleeps until an event or a timer is due.
void runMessageLoop (double seconds)
{
    const double end = wallSeconds() + seconds;
    while (wallSeconds() < end)
        juce::dispatchNextMessageOnSystemQueue (false);
}

juce::MemoryBlock toBlock (const juce::XmlElement& root)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (root, block);
    return block;
}

void loadState (juce::AudioPluginInstance& plugin, float scale, bool withPattern)
{
    juce::XmlElement root ("Tillmoor");
    root.setAttribute ("editorScale", (double) scale);

    if (! withPattern)
    {
        setPluginOwnState (plugin, toBlock (root));
        return;
    }

    // Eight bars re-created from a fixed seed, then two of them locked: the busiest picture the preview shows.
    root.setAttribute ("seed", 20261216);
    auto* bars = root.createNewChildElement ("PARAM");
    bars->setAttribute ("id", "bars");
    bars->setAttribute ("value", 3);
    setPluginOwnState (plugin, toBlock (root));

    const auto saved = getPluginOwnState (plugin);
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize()))
        if (auto* pattern = xml->getChildByName ("PATTERN"))
        {
            pattern->setAttribute ("barLocks", 0x24);
            setPluginOwnState (plugin, toBlock (*xml));
        }
}
} // namespace

int runIdleWindowLoad (float scale, double seconds, bool withPattern)
{
    juce::String error;
    auto plugin = loadPlugin (findBundle(), 48000.0, 512, error);
    if (plugin == nullptr)
    {
        std::fprintf (stderr, "could not load the plug-in: %s\n", error.toRawUTF8());
        return 1;
    }

    loadState (*plugin, scale, withPattern);

    HostWindow host (*plugin);
    if (! host.isOpen())
    {
        std::fprintf (stderr, "the plug-in opened no window\n");
        return 1;
    }

    if (std::abs (host.scale() - scale) > 0.01f)
    {
        std::fprintf (stderr, "the window opened at scale %.2f, not %.2f (screen too small?)\n", (double) host.scale(), (double) scale);
        return 1;
    }

    // Settle: first paints, cached pictures, X set-up.
    runMessageLoop (2.0);

    const double cpuBefore = processCpuSeconds(), wallBefore = wallSeconds();
    runMessageLoop (seconds);
    const double cpu = processCpuSeconds() - cpuBefore, wall = wallSeconds() - wallBefore;

    std::printf ("idle window, scale %.1f, %s: %.2f %% of one core (%.3f s CPU over %.1f s)\n", (double) scale,
                 withPattern ? "8-bar pattern" : "no pattern", 100.0 * cpu / wall, cpu, wall);
    return 0;
}

} // namespace zavromel::host
