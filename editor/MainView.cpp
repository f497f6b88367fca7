#include "PluginEditor.h"

#include "AlignedComponentCache.h"
#include "EmbeddedFonts.h"
#include "Palette.h"

#include <cmath>

using namespace zavromel;
using MainView = ZavromelAudioProcessorEditor::MainView;

namespace
{
struct KnobSpec
{
    const char* caption;
    const char* parameterId;
    bool amber;
};

// The eight shaping knobs in row order, then randomness.
constexpr KnobSpec knobSpecs[] {
    { "FILL", ParamIDs::density, false },
    { "GROOVE", ParamIDs::swing, false },
    { "DYNAMICS", ParamIDs::velocityRange, false },
    { "BOUNCE", ParamIDs::noteLength, false },
    { "RANGE", ParamIDs::octaveSpread, false },
    { "SPACE", ParamIDs::restProb, false },
    { "GLIDE", ParamIDs::slideProb, false },
    { "FUNK", ParamIDs::syncopation, false },
    { "RANDOMNESS", ParamIDs::randomness, true },
};
} // namespace

MainView::MainView (ZavromelAudioProcessor& p) :
    processor (p)
{
    setLookAndFeel (&lookAndFeel);
    // The backdrop covers every pixel: nothing behind the view needs painting.
    setOpaque (true);

    setupSelectorRow (keyRow, "KEY", 74, keyChoices(), ParamIDs::key);
    setupSelectorRow (scaleRow, "SCALE", 150, scaleChoices(), ParamIDs::scale);
    setupSelectorRow (genreRow, "GENRE", 178, genreChoices(), ParamIDs::genre);
    setupSelectorRow (barsRow, "BARS", 92, barsChoices(), ParamIDs::bars);
    setupSelectorRow (octaveRow, "OCTAVE", 96, { "Oct 1", "Oct 2", "Oct 3", "Oct 4" }, ParamIDs::baseOctave);

    // Each attachment sets its combo once now; no handler is installed yet, so none runs.
    auto& state = processor.apvts;
    keyAttachment = std::make_unique<ComboBoxAttachment> (state, ParamIDs::key, keyRow.combo);
    scaleAttachment = std::make_unique<ComboBoxAttachment> (state, ParamIDs::scale, scaleRow.combo);
    genreAttachment = std::make_unique<ComboBoxAttachment> (state, ParamIDs::genre, genreRow.combo);
    barsAttachment = std::make_unique<ComboBoxAttachment> (state, ParamIDs::bars, barsRow.combo);

    genreRow.combo.userChange = [this] { onGenreUserChange(); };
    barsRow.combo.onChange = [this] { onBarsChange(); };

    // The octave selector has no attachment: it is set here without notification, so opening the
    // window writes nothing back to the parameter.
    octaveRow.combo.setSelectedItemIndex (juce::jlimit (0, 3, octaveIndexFromParameter()), juce::dontSendNotification);
    octaveRow.combo.onChange = [this] { onOctaveChange(); };

    seedEntry.setFont (monoFont (13.0f, 600).withExtraKerningFactor (0.06f));
    seedEntry.setJustification (juce::Justification::centredLeft);
    seedEntry.setIndents (10, 0);
    seedEntry.setInputRestrictions (10, "0123456789");
    seedEntry.setSelectAllWhenFocused (true);
    seedEntry.onReturnKey = [this] { onSeedReturn(); };
    seedEntry.onFocusLost = [this] { onSeedFocusLost(); };
    addAndMakeVisible (seedEntry);

    seedLock = makeLock ("seed");
    addAndMakeVisible (*seedLock);

    refreshSeedText();

    randomizeAllButton.onClick = [this] { onRandomizeAllClick(); };
    addAndMakeVisible (randomizeAllButton);

    generateButton.onClick = [this] { onGenerateClick(); };
    addAndMakeVisible (generateButton);

    for (int i = 0; i < (int) barChips.size(); ++i)
    {
        auto chip = std::make_unique<BarChip> (processor, i);
        chip->onClick = [c = chip.get()] { c->toggleBarLock(); };
        // updateBarChips decides which chips show.
        addChildComponent (*chip);
        barChips[(size_t) i] = std::move (chip);
    }

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto& spec = knobSpecs[i];
        knobs[i] = std::make_unique<TLKnob> (processor, spec.caption, spec.parameterId,
                                             spec.amber ? palette::amber : palette::violet);
        addAndMakeVisible (*knobs[i]);
    }

    addAndMakeVisible (dragStrip);

    // A control only looks different after it repaints, or when a lock it shows was set elsewhere (a
    // loaded state): keep each as a picture between frames. The seed entry with its caret and the
    // labelled locks, which are quick to draw, stay live.
    for (auto* child : getChildren())
    {
        if (child == &seedEntry || dynamic_cast<DiamondLock*> (child) != nullptr)
            continue;

        AlignedComponentCache::AppearanceKey key;

        if (auto* chip = dynamic_cast<BarChip*> (child))
            key = [chip] { return (juce::int64) (chip->processor != nullptr && chip->processor->isBarLocked (chip->index)); };
        else if (auto* knob = dynamic_cast<TLKnob*> (child))
            key = [knob] { return (juce::int64) (knob->lock != nullptr && knob->lock->getLocked != nullptr && knob->lock->getLocked()); };

        AlignedComponentCache::install (*child, *this, std::move (key));
    }

    updateBarChips();
    startTimer (33);
}

MainView::~MainView()
{
    stopTimer();
    // Before any control goes, so none is left pointing at a destroyed look and feel.
    setLookAndFeel (nullptr);
}

int MainView::octaveIndexFromParameter() const
{
    const auto* raw = processor.apvts.getRawParameterValue (ParamIDs::baseOctave);
    const float value = raw != nullptr ? raw->load() : 1.0f;
    // Truncated like the parameter's own integer reading; a non-finite value counts as the lowest octave.
    return (int) (std::isfinite (value) ? juce::jlimit (-1000.0f, 1000.0f, value) : 1.0f) - 1;
}

std::unique_ptr<MainView::DiamondLock> MainView::makeLock (const juce::String& lockId)
{
    return std::make_unique<DiamondLock> ([p = &processor, lockId] { return p->isLocked (lockId); },
                                          [p = &processor, lockId] (bool locked) { p->setLock (lockId, locked); },
                                          true, palette::amber);
}

void MainView::setupSelectorRow (SelectorRow& row, const juce::String& caption, int width,
                                 const juce::StringArray& items, const juce::String& lockId)
{
    row.caption = caption;
    row.width = width;
    // IDs from 1, so an item's index equals the parameter's choice index.
    row.combo.addItemList (items, 1);
    addAndMakeVisible (row.combo);

    row.lock = makeLock (lockId);
    addAndMakeVisible (*row.lock);
}
