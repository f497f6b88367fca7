/*
 * Collects the program lists a loaded VST3 plug-in publishes by querying its IUnitInfo interface
 * directly. publishedProgramLists hands a visitor to the instance's getExtensions. For a VST3
 * client, the visitor first finds the program list that the root unit points at. It then copies
 * every list's name and program names into its own vector, which is returned by value. If the
 * component has no IUnitInfo, the vector stays empty.
 */
#include "ProgramLists.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

namespace zavromel::host
{
namespace
{
juce::String fromString128 (const Steinberg::Vst::String128 text)
{
    // String128 is a zero-terminated array of UTF-16 units, so JUCE can read it as UTF-16 up to
    // the terminator.
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}

// JUCE's host reads program names only behind a program-change parameter, so ask the plug-in's IUnitInfo directly.
struct UnitInfoReader final : juce::ExtensionsVisitor
{
    void visitVST3Client (const VST3Client& client) override
    {
        Steinberg::FUnknownPtr<Steinberg::Vst::IUnitInfo> unitInfo (client.getIComponentPtr());
        if (unitInfo == nullptr)
            return;

        // Stays kNoProgramListId when no unit reports the root id, and then no list is marked
        // onRootUnit.
        auto rootList = Steinberg::Vst::kNoProgramListId;
        for (Steinberg::int32 i = 0; i < unitInfo->getUnitCount(); ++i)
        {
            Steinberg::Vst::UnitInfo unit {};
            if (unitInfo->getUnitInfo (i, unit) == Steinberg::kResultOk && unit.id == Steinberg::Vst::kRootUnitId)
                rootList = unit.programListId;
        }

        for (Steinberg::int32 i = 0; i < unitInfo->getProgramListCount(); ++i)
        {
            Steinberg::Vst::ProgramListInfo info {};
            if (unitInfo->getProgramListInfo (i, info) != Steinberg::kResultOk)
                continue;

            ProgramList list;
            list.name = fromString128 (info.name);
            list.onRootUnit = info.id == rootList;
            // The result of getProgramName is not checked; the zero-initialised buffer makes a
            // failed call add an empty name.
            for (Steinberg::int32 program = 0; program < info.programCount; ++program)
            {
                Steinberg::Vst::String128 name {};
                unitInfo->getProgramName (info.id, program, name);
                list.programNames.add (fromString128 (name));
            }
            lists.push_back (list);
        }
    }

    std::vector<ProgramList> lists;
};
} // namespace

std::vector<ProgramList> publishedProgramLists (const juce::AudioPluginInstance& plugin)
{
    UnitInfoReader reader;
    plugin.getExtensions (reader);
    return reader.lists;
}

} // namespace zavromel::host
