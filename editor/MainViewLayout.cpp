/*
 * Lays out the main view top to bottom by slicing one inset rectangle into fixed-height bands. It
 * places child components and stores the leftover areas that the paint code draws into.
 * updateBarChips places the bar chips from the bars parameter, and resized calls it once the chip
 * row is known.
 */
#include "PluginEditor.h"

using MainView = ZavromelAudioProcessorEditor::MainView;

void MainView::resized()
{
    // Rectangles slice like JUCE's removeFrom*: never more than what is left.
    auto area = juce::Rectangle<int> (30, 0, juce::jmax (0, getWidth() - 60), juce::jmax (0, getHeight()));

    // Header: generate, randomise all and the seed block from the right; the title keeps the left part.
    area.removeFromTop (22);
    // The painter keeps the whole header band, so the logo and title can fill what is left of the
    // seed block.
    auto header = area.removeFromTop (74);
    headerArea = header;

    generateButton.setBounds (header.removeFromRight (230));
    header.removeFromRight (6);
    randomizeAllButton.setBounds (header.removeFromRight (150).withSizeKeepingCentre (150, 42));
    header.removeFromRight (16);
    // The seed block is 128 by 59: a 12-pixel caption row with the lock at its right, a 3-pixel
    // gap and a 30-pixel entry, leaving room below for the painted hint.
    seedArea = header.removeFromRight (128).withSizeKeepingCentre (128, 59);

    auto seedBlock = seedArea;
    auto seedTop = seedBlock.removeFromTop (12);
    if (seedLock != nullptr)
        seedLock->setBounds (seedTop.removeFromRight (70));
    seedBlock.removeFromTop (3);
    seedEntry.setBounds (seedBlock.removeFromTop (30));

    area.removeFromTop (16);
    dividerArea = area.removeFromTop (1);

    // Selector columns: caption with its lock at the right, combo below.
    area.removeFromTop (14);
    auto selectors = area.removeFromTop (50);
    auto band = selectors;
    const auto captions = band.removeFromTop (12);
    band.removeFromTop (5);
    const auto combos = band.removeFromTop (33);

    auto columns = selectors;
    // Each column takes its row's own width plus a 14-pixel gap, and its caption and combo share
    // that x and width.
    for (auto* row : { &keyRow, &scaleRow, &genreRow, &barsRow, &octaveRow })
    {
        const auto column = columns.removeFromLeft (row->width);
        row->captionArea = { column.getX(), captions.getY(), column.getWidth(), 12 };

        // The lock takes the caption's rightmost 70 pixels, or the whole caption when it is
        // narrower.
        if (row->lock != nullptr)
            row->lock->setBounds (row->captionArea.withTrimmedLeft (row->captionArea.getWidth()
                                                                    - juce::jmin (70, row->captionArea.getWidth())));

        row->combo.setBounds (column.getX(), combos.getY(), column.getWidth(), 33);
        columns.removeFromLeft (14);
    }

    // Whatever width the columns leave becomes the legend, 9 pixels shorter than the band.
    legendArea = columns.withHeight (juce::jmax (0, columns.getHeight() - 9));

    // Preview and bar chips.
    area.removeFromTop (18);
    previewCaptionArea = area.removeFromTop (14);
    area.removeFromTop (6);
    previewArea = area.removeFromTop (250);

    area.removeFromTop (8);
    chipRowArea = area.removeFromTop (30);
    updateBarChips();

    // Knobs: eight shaping knobs, a divider, then randomness.
    area.removeFromTop (20);
    knobRowArea = area.removeFromTop (100);
    auto knobRow = knobRowArea;

    // A missing knob leaves its 80-pixel cell empty.
    for (size_t i = 0; i < 8; ++i)
    {
        const auto cell = knobRow.removeFromLeft (80);
        if (knobs[i] != nullptr)
            knobs[i]->setBounds (cell);
        knobRow.removeFromLeft (22);
    }

    knobRow.removeFromLeft (4);
    knobDividerArea = knobRow.removeFromLeft (1);
    knobRow.removeFromLeft (26);
    if (knobs[8] != nullptr)
        knobs[8]->setBounds (knobRow.removeFromLeft (86));

    area.removeFromTop (20);
    dragStrip.setBounds (area.removeFromTop (45));

    // An empty band, then the footer; nothing is placed below it.
    area.removeFromTop (12);
    area.removeFromTop (28);
    area.removeFromTop (14);
    footerArea = area.removeFromTop (12);
}

void MainView::updateBarChips()
{
    const int bars = processor.getBarsFromParameter();

    // A one-bar pattern shows no chips.
    for (int i = 0; i < (int) barChips.size(); ++i)
        if (barChips[(size_t) i] != nullptr)
            barChips[(size_t) i]->setVisible (bars >= 2 && i < bars);

    // With no chip row yet or a single bar, only visibility changes.
    if (chipRowArea.getWidth() <= 0 || chipRowArea.getHeight() <= 0 || bars < 2)
        return;

    // Bars share the width less 8-pixel gaps, e.g. 940 pixels and 4 bars give (940 - 32 + 8) / 4 =
    // 229, and 4 x 229 + 3 x 8 = 940. Any remainder stays unused at the right.
    const int chipWidth = (chipRowArea.getWidth() - 8 * bars + 8) / bars;

    // Capped at the chip count so a larger bars value stays inside barChips.
    for (int i = 0; i < juce::jmin (bars, (int) barChips.size()); ++i)
        if (barChips[(size_t) i] != nullptr)
            barChips[(size_t) i]->setBounds (chipRowArea.getX() + i * (chipWidth + 8), chipRowArea.getY(),
                                             chipWidth, chipRowArea.getHeight());
}
