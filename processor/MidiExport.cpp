/*
 * Exports the current pattern as a MIDI file and returns its full path. An empty pattern, a folder
 * that cannot be created, no free name or a failed write each return an empty string.
 */
#include "ExportNaming.h"
#include "MidiFileWriter.h"
#include "PluginProcessor.h"

using namespace zavromel;

juce::String ZavromelAudioProcessor::exportMidiFile()
{
    std::vector<PatternNote> notes;
    PatternHeader header;
    SourceInfo source;
    snapshotPattern (notes, &header, &source);

    if (notes.empty())
        return {};

    const int genre = readIntParam (apvts.getRawParameterValue (ParamIDs::genre), 0, 7, 0);
    // The 0x10000 bound gives 0..65535, exactly the range of the four hex digits in the random
    // part.
    const int randomValue = juce::Random().nextInt (0x10000);
    const auto stem = makeExportStem (header, genre, source, juce::Time::getCurrentTime(), randomValue);

    const auto folder = getExportFolder();
    if (! folder.createDirectory().wasOk())
        return {};

    const auto file = findFreeExportFile (folder, stem);
    if (file == juce::File())
        return {};

    const float swing = readUnitParam (apvts.getRawParameterValue (ParamIDs::swing), 0.0f);
    const juce::String trackName = juce::String ("Zavromel ") + genreShort[(size_t) genre];

    if (! writeMidiFile (notes, header.bars, swing, exportBpm.load(), trackName, file))
        return {};

    return file.getFullPathName();
}
