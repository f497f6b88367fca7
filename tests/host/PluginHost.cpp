/*
 * Gives the tests a host: findBundle locates the built bundle, loadPlugin creates and prepares an
 * instance through JUCE's VST3 host, and TransportPlayHead is a fixed 4/4 transport that
 * playAndCapture advances block by block while collecting the plug-in's MIDI with absolute sample
 * times. setPluginOwnState and getPluginOwnState wrap and unwrap the plug-in's own state bytes in
 * the XML JUCE's VST3 host passes through its state calls. pumpMessages runs the message loop for
 * windowed tests.
 */
#include "PluginHost.h"

namespace juce
{
// JUCE defines this message-loop function without declaring it in its public headers, so it is
// declared here to be callable.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace zavromel::host
{

juce::File findBundle()
{
    // The environment variable, when set and not empty, takes precedence over the bundle path
    // built into the tests.
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("ZAVROMEL_VST3", {});
    if (fromEnvironment.isNotEmpty())
        return juce::File (fromEnvironment);
    return juce::File (ZAVROMEL_BUILD_BUNDLE);
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::File& bundle, double sampleRate, int blockSize,
                                                       juce::String& error, juce::PluginDescription* description)
{
    auto modulePath = bundle;
   #if JUCE_WINDOWS
    // JUCE 7's Windows host loads the path it is given as the DLL itself.
    if (bundle.isDirectory())
        modulePath = bundle.getChildFile ("Contents/x86_64-win").getChildFile (bundle.getFileName());
   #endif

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    // Only the first description found is used.
    format.findAllTypesForFile (found, modulePath.getFullPathName());
    if (found.isEmpty())
    {
        error = "no VST3 plug-in found in " + modulePath.getFullPathName();
        return nullptr;
    }

    if (description != nullptr)
        *description = *found[0];

    auto instance = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
    if (instance == nullptr)
        return nullptr;

    // Buses are enabled before preparing, so the plug-in is prepared with its full layout.
    instance->enableAllBuses();
    instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance->prepareToPlay (sampleRate, blockSize);
    return instance;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> TransportPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm (bpm);
    info.setPpqPosition (ppq);
    info.setTimeInSamples (samplePosition);
    // The sample rate must be set above zero for this time in seconds.
    info.setTimeInSeconds ((double) samplePosition / sampleRate);
    info.setIsPlaying (playing);
    info.setTimeSignature (TimeSignature { 4, 4 });
    return info;
}

void TransportPlayHead::advance (int samples)
{
    samplePosition += samples;
    // Sample position always moves; the quarter-note position moves only while playing, by 480 /
    // 48000 * 124 / 60, about 0.0207 quarters per 480-sample block.
    if (playing)
        ppq += (double) samples / sampleRate * bpm / 60.0;
}

std::vector<CapturedEvent> playAndCapture (juce::AudioPluginInstance& plugin, TransportPlayHead& transport,
                                           int blockSize, int numBlocks)
{
    std::vector<CapturedEvent> captured;
    plugin.setPlayHead (&transport);

    // At least one channel, and enough for whichever side has more.
    const int channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels(), 1);
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;

    for (int block = 0; block < numBlocks; ++block)
    {
        // Audio and MIDI are cleared each block, so the plug-in gets no input and every captured
        // event is its own.
        buffer.clear();
        midi.clear();
        plugin.processBlock (buffer, midi);

        for (const auto metadata : midi)
            captured.push_back ({ (int64_t) block * blockSize + metadata.samplePosition, metadata.getMessage() });

        // The transport advances after processing, so the next block's position starts where this
        // one ended.
        transport.advance (blockSize);
    }

    // The play head is detached so the plug-in keeps no pointer to the caller's transport.
    plugin.setPlayHead (nullptr);
    return captured;
}

juce::String describeNoteOns (const std::vector<CapturedEvent>& events)
{
    juce::String text;
    for (const auto& e : events)
        if (e.message.isNoteOn())
            text << (juce::int64) e.sample << " " << e.message.getNoteNumber() << " " << (int) e.message.getVelocity() << "\n";
    return text;
}

void setPluginOwnState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& block)
{
    // The plug-in's own bytes go base64-encoded into an IComponent child; no controller state is
    // included.
    juce::XmlElement wrapper ("VST3PluginState");
    wrapper.createNewChildElement ("IComponent")->addTextElement (block.toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (wrapper, hostState);
    plugin.setStateInformation (hostState.getData(), (int) hostState.getSize());
}

juce::MemoryBlock getPluginOwnState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState, block;
    plugin.getStateInformation (hostState);
    // An unreadable wrapper or a missing IComponent child gives an empty block.
    if (auto wrapper = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = wrapper->getChildByName ("IComponent"))
            block.fromBase64Encoding (component->getAllSubText());
    return block;
}

juce::MemoryBlock seedOnlyState (juce::uint32 seed)
{
    juce::XmlElement root ("Tillmoor");
    root.setAttribute ("seed", juce::String (seed));
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (root, block);
    return block;
}

void pumpMessages (int milliseconds)
{
    // A do-while, so even zero milliseconds dispatches the pending messages once; each round
    // empties the queue, then sleeps a millisecond.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    do
    {
        while (juce::dispatchNextMessageOnSystemQueue (true)) {}
        juce::Thread::sleep (1);
    } while (juce::Time::getMillisecondCounter() < end);
}

} // namespace zavromel::host
