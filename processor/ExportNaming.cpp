/*
 * Builds the pieces of an export file name and picks a free .mid file for it. makeExportStem joins
 * the clamped short names, the bar count, the seed part, the local time and the random part, and
 * findFreeExportFile turns that stem into a legal name inside the export folder.
 */
#include "ExportNaming.h"

#include <algorithm>

namespace zavromel
{

juce::String makeSeedPart (int32_t engine, uint32_t seed)
{
    if (seed == 0)
        return {};

    if (engine == 1)
        return "_seed" + juce::String (seed);

    // Engine 0 and negative engines give no seed part, even when a seed is set.
    if (engine < 2)
        return {};

    return "_s" + juce::String (engine) + "-" + juce::String (seed);
}

juce::String makeRandomPart (int value)
{
    // Clamping first bounds the hex to four digits; 300 gives "12c", which is padded to "012c".
    return juce::String::toHexString (std::clamp (value, 0, 0xffff)).paddedLeft ('0', 4);
}

juce::String makeExportStem (const PatternHeader& header, int genre, const SourceInfo& source,
                             juce::Time time, int randomValue)
{
    // Clamping makes an out-of-range index pick the first or last name; for example, key 15 gives
    // "B".
    const auto key = (size_t) std::clamp (header.key, 0, (int) keyShort.size() - 1);
    const auto scale = (size_t) std::clamp (header.scale, 0, (int) scaleShort.size() - 1);
    const auto genreIndex = (size_t) std::clamp (genre, 0, (int) genreShort.size() - 1);

    juce::String stem ("Zavromel_");
    stem << keyShort[key] << scaleShort[scale] << "_" << genreShort[genreIndex] << "_"
         << header.bars << "bar" << makeSeedPart (source.engine, source.seed)
         << "_" << time.formatted ("%Y%m%d-%H%M%S") << "_" << makeRandomPart (randomValue);
    return stem;
}

juce::File getExportFolder()
{
    auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    // A documents folder the system cannot name would put the folder at the root of the drive; use a place that
    // is always writable instead.
    if (documents.getFullPathName().isEmpty())
        documents = juce::File::getSpecialLocation (juce::File::tempDirectory);

    return documents.getChildFile ("Zavromel");
}

juce::File findFreeExportFile (const juce::File& folder, const juce::String& stem)
{
    // The stem must stay one plain name inside the folder: no separators, no "~" or ".." that could lead elsewhere.
    auto safeStem = juce::File::createLegalFileName (stem).removeCharacters ("/\\~").trimCharactersAtStart (".");

    if (safeStem.isEmpty() || folder.getFullPathName().isEmpty())
        return {};

    const juce::String suffix (".mid");
    const auto childFor = [&folder, &suffix] (const juce::String& name) { return folder.getChildFile (name + suffix); };

    auto file = childFor (safeStem);
    // A stem ending in a digit gets "_" before the counter, so "take7" becomes "take7_2" and not
    // "take72", which would read as a different number.
    const bool endsInDigit = juce::CharacterFunctions::isDigit (safeStem.getLastCharacter());

    for (int number = 2; file.exists(); ++number)
    {
        // Gives up rather than probing forever.
        if (number > 99999)
            return {};
        file = childFor (safeStem + (endsInDigit ? "_" : "") + juce::String (number));
    }

    // getChildFile resolves the name against the folder; a result that lands anywhere else is
    // refused.
    return file.getParentDirectory() == folder ? file : juce::File();
}

} // namespace zavromel
