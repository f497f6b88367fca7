#include "SavedState.h"

#include "PluginProcessor.h"
#include "StateTextGuard.h"

#include "PatternFinaliser.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace zavromel
{

namespace
{
    // The value-tree state's own names for its parameter children.
    const juce::Identifier parameterElementType { "PARAM" };
    const juce::Identifier parameterValueProperty { "value" };

    // The property as a number through the variant's own conversion; false when the property is absent.
    bool readNumber (const juce::ValueTree& element, const juce::Identifier& name, double& value)
    {
        const auto* property = element.getPropertyPointer (name);
        if (property == nullptr)
            return false;

        value = static_cast<double> (*property);
        return true;
    }

    int32_t truncateAndClamp (double value, int32_t min, int32_t max)
    {
        // Clamping in double first keeps values beyond the 32-bit range away from the conversion.
        return (int32_t) std::clamp (std::trunc (value), (double) min, (double) max);
    }

    // Narrows without leaving float's range; non-finite values pass through for the finaliser to replace.
    float narrowToFloat (double value)
    {
        if (! std::isfinite (value))
            return (float) value;
        return (float) std::clamp (value, (double) -FLT_MAX, (double) FLT_MAX);
    }

    int snapBars (int bars)
    {
        return bars >= 8 ? 8 : (bars >= 4 ? 4 : (bars >= 2 ? 2 : 1));
    }

    // Absent: 1. A finite value of magnitude below one billion is truncated; anything else marks no usable seed.
    int32_t readEngine (const juce::ValueTree& element)
    {
        double value = 0.0;
        if (! readNumber (element, StateIDs::engine, value))
            return 1;
        if (! std::isfinite (value) || std::abs (value) >= 1.0e9)
            return 0;
        return (int32_t) std::trunc (value);
    }

    int32_t readLastTemplate (const juce::ValueTree& element)
    {
        double value = 0.0;
        if (! readNumber (element, StateIDs::lastTemplate, value) || ! std::isfinite (value))
            return -1;
        return truncateAndClamp (value, -1, 1000);
    }

    bool hasUsableSeed (const SourceInfo& source)
    {
        return (source.engine == 1 || source.engine == 2) && source.seed != 0;
    }

    // The text the framework's state-block reader would parse, checked before the parser recurses through it.
    // Anything refused here counts as a block that does not parse.
    bool isStateBlockSafeToParse (const juce::MemoryBlock& paddedBlock, int sizeInBytes)
    {
        constexpr juce::uint32 stateBlockMagic = 0x21324356; // "VC2!"
        const auto* bytes = static_cast<const char*> (paddedBlock.getData());

        if (juce::ByteOrder::littleEndianInt (bytes) != stateBlockMagic)
            return false;

        const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
        if (length <= 0)
            return false;

        // Bytes that are not UTF-8 are read one way by the number parser and another by the XML writer, so a
        // state holding them would not load back as it was saved.
        const int textBytes = std::min (sizeInBytes - 8, length);
        if (! juce::CharPointer_UTF8::isValidString (bytes + 8, textBytes))
            return false;

        const auto text = juce::String::fromUTF8 (bytes + 8, textBytes);
        return isXmlTextSafeToParse (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    // XML that repeats an attribute keeps every copy in the tree: readers see the first, a later save writes the
    // last. Keeping only the first makes what a save writes agree with what this load used.
    void keepFirstOfRepeatedProperties (juce::ValueTree node)
    {
        juce::NamedValueSet first;
        bool repeated = false;

        for (int i = 0; i < node.getNumProperties(); ++i)
        {
            const auto name = node.getPropertyName (i);
            if (first.contains (name))
                repeated = true;
            else
                first.set (name, node.getProperty (name));
        }

        if (repeated)
        {
            node.removeAllProperties (nullptr);
            for (const auto& property : first)
                node.setProperty (property.name, property.value, nullptr);
        }

        for (auto child : node)
            keepFirstOfRepeatedProperties (child);
    }

    void removePatternChildren (juce::ValueTree& tree)
    {
        for (auto child = tree.getChildWithName (StateIDs::pattern); child.isValid();
             child = tree.getChildWithName (StateIDs::pattern))
            tree.removeChild (child, nullptr);
    }

    void writeHeaderProperties (juce::ValueTree& element, int32_t key, int32_t scale, int32_t bars, int32_t octave)
    {
        element.setProperty (StateIDs::key, key, nullptr);
        element.setProperty (StateIDs::scale, scale, nullptr);
        element.setProperty (StateIDs::bars, bars, nullptr);
        element.setProperty (StateIDs::octave, octave, nullptr);
    }
} // namespace

void writeNoteChildren (juce::ValueTree& parent, const std::vector<PatternNote>& notes)
{
    for (const auto& note : notes)
    {
        juce::ValueTree child (StateIDs::note);
        child.setProperty (StateIDs::step, note.step, nullptr);
        child.setProperty (StateIDs::pitch, note.pitch, nullptr);
        child.setProperty (StateIDs::velocity, (double) note.velocity, nullptr);
        child.setProperty (StateIDs::length, (double) note.length, nullptr);
        child.setProperty (StateIDs::slide, note.slide, nullptr);
        parent.appendChild (child, nullptr);
    }
}

std::vector<PatternNote> readNoteChildren (const juce::ValueTree& element, int bars)
{
    std::vector<PatternNote> notes;

    for (const auto& child : element)
    {
        if (! child.hasType (StateIDs::note))
            continue;

        PatternNote note;
        double value = 0.0;

        note.step = (readNumber (child, StateIDs::step, value) && std::isfinite (value)) ? truncateAndClamp (value, -1, 1000) : -1;
        note.pitch = (readNumber (child, StateIDs::pitch, value) && std::isfinite (value)) ? truncateAndClamp (value, 0, 127) : 36;
        note.velocity = readNumber (child, StateIDs::velocity, value) ? narrowToFloat (value) : 0.8f;
        note.length = readNumber (child, StateIDs::length, value) ? narrowToFloat (value) : 1.0f;

        const auto* slide = child.getPropertyPointer (StateIDs::slide);
        note.slide = slide != nullptr && static_cast<bool> (*slide);

        notes.push_back (note);
    }

    finalisePattern (notes, bars);
    return notes;
}

void readPatternHeader (const juce::ValueTree& element, PatternHeader& header)
{
    header.key = getIntProperty (element, StateIDs::key, 0, 11, header.key);
    header.scale = getIntProperty (element, StateIDs::scale, 0, 8, header.scale);
    header.octave = getIntProperty (element, StateIDs::octave, 1, 4, header.octave);
    header.bars = snapBars (getIntProperty (element, StateIDs::bars, 1, 8, header.bars));
}

int32_t getIntProperty (const juce::ValueTree& element, const juce::Identifier& name,
                        int32_t min, int32_t max, int32_t fallback)
{
    double value = 0.0;
    if (! readNumber (element, name, value) || ! std::isfinite (value))
        return fallback;
    return truncateAndClamp (value, min, max);
}

uint32_t getSeedProperty (const juce::ValueTree& element, const juce::Identifier& name, uint32_t fallback)
{
    const auto* property = element.getPropertyPointer (name);
    if (property == nullptr)
        return fallback;

    // The 64-bit reading of a long digit string wraps silently; its value as a double shows the overflow.
    const double magnitude = static_cast<double> (*property);
    if (! std::isfinite (magnitude) || std::abs (magnitude) >= 9.0e18)
        return 0;

    const auto value = static_cast<juce::int64> (*property);
    return (value >= 1 && value <= 0xffffffffLL) ? (uint32_t) value : 0u;
}

} // namespace zavromel

using namespace zavromel;

void ZavromelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = apvts.copyState();
    removePatternChildren (state);

    std::vector<PatternNote> notes, storedSource;
    PatternHeader header;
    SourceInfo source;
    snapshotPattern (notes, &header, &source, nullptr, &storedSource);

    juce::ValueTree pattern (StateIDs::pattern);
    pattern.setProperty (StateIDs::version, stateFormatVersion, nullptr);
    pattern.setProperty (StateIDs::engine, source.engine, nullptr);
    pattern.setProperty (StateIDs::patternSeed, (juce::int64) source.seed, nullptr);
    writeHeaderProperties (pattern, header.key, header.scale, header.bars, header.octave);

    int mask = 0;
    for (int i = 0; i < numBarLocks; ++i)
        if (barLocked[(size_t) i].load())
            mask |= 1 << i;

    pattern.setProperty (StateIDs::barLocks, mask, nullptr);
    pattern.setProperty (StateIDs::lastTemplate, source.lastTemplate, nullptr);
    writeNoteChildren (pattern, notes);

    if (! storedSource.empty())
    {
        juce::ValueTree sourceElement (StateIDs::source);
        writeHeaderProperties (sourceElement, source.key, source.scale, source.bars, source.octave);
        writeNoteChildren (sourceElement, storedSource);
        pattern.appendChild (sourceElement, nullptr);
    }

    state.appendChild (pattern, nullptr);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void ZavromelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return;

    // JUCE's UTF-8 decoding can read up to three bytes past a multi-byte character cut off at the end of the text;
    // a zero-padded copy keeps that inside memory we own.
    juce::MemoryBlock padded (data, (size_t) sizeInBytes);
    padded.setSize ((size_t) sizeInBytes + 8, true);

    if (! isStateBlockSafeToParse (padded, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (padded.getData(), sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateTreeType.toString()))
        return;

    auto tree = juce::ValueTree::fromXml (*xml);
    if (! tree.isValid())
        return;

    keepFirstOfRepeatedProperties (tree);

    // The tag matched without regard to case; the live tree keeps the exact type it was created with.
    if (! tree.hasType (stateTreeType))
    {
        juce::ValueTree renamed (stateTreeType);
        renamed.copyPropertiesAndChildrenFrom (tree, nullptr);
        tree = renamed;
    }

    // A parameter value that is no finite float would reach the host as it is; like any non-finite value read
    // from a state, it gives way to the default, which the value-tree state takes for a missing value.
    for (auto child : tree)
        if (child.hasType (parameterElementType))
            if (const auto* value = child.getPropertyPointer (parameterValueProperty))
                if (const auto number = static_cast<double> (*value); ! std::isfinite (number) || std::abs (number) > FLT_MAX)
                    child.removeProperty (parameterValueProperty, nullptr);

    const auto patternElement = tree.getChildWithName (StateIDs::pattern).createCopy();
    removePatternChildren (tree);

    apvts.replaceState (tree);

    const auto seed = getSeedProperty (apvts.state, StateIDs::seed, 0);
    currentSeed.exchange (seed);

    if (! patternElement.isValid())
    {
        for (auto& flag : barLocked)
            flag.exchange (false);

        const auto header = makePatternHeader();
        SourceInfo source;
        source.engine = 1;
        source.seed = seed;
        source.lastTemplate = -1;

        std::vector<PatternNote> notes;
        if (seed != 0)
            notes = generatePattern (seed, {}, header, header, 1, source.lastTemplate);

        commitPattern (std::move (notes), header, source, {});
        return;
    }

    auto header = makePatternHeader();
    readPatternHeader (patternElement, header);

    const int mask = getIntProperty (patternElement, StateIDs::barLocks, 0, 255, 0);
    for (int i = 0; i < numBarLocks; ++i)
        barLocked[(size_t) i].exchange (((mask >> i) & 1) != 0);

    SourceInfo source;
    source.engine = readEngine (patternElement);
    source.seed = getSeedProperty (patternElement, StateIDs::patternSeed, seed);
    source.lastTemplate = readLastTemplate (patternElement);

    auto notes = readNoteChildren (patternElement, header.bars);
    std::vector<PatternNote> loadedSource;

    if (! hasUsableSeed (source))
    {
        auto sourceHeader = header;
        const auto sourceElement = patternElement.getChildWithName (StateIDs::source);

        if (sourceElement.isValid())
        {
            readPatternHeader (sourceElement, sourceHeader);
            loadedSource = readNoteChildren (sourceElement, sourceHeader.bars);
        }

        if (loadedSource.empty())
        {
            sourceHeader = header;
            loadedSource = notes;
        }

        source.key = sourceHeader.key;
        source.scale = sourceHeader.scale;
        source.bars = sourceHeader.bars;
        source.octave = sourceHeader.octave;
    }

    commitPattern (std::move (notes), header, source, std::move (loadedSource));
}
