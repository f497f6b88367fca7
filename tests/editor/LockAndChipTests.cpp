/*
 * Tests for MainView::DiamondLock, a button that reads and writes lock state through two callbacks
 * given at construction, and MainView::BarChip, which toggles one bar's lock flag in the
 * processor. Painting is checked by calling paintButton directly onto a black background. The
 * tests then sample single pixels or take the per-channel maximum over the image. Locks come in a
 * labelled form, which writes its state as a word, and an unlabelled form.
 */
#include "EmbeddedFonts.h"
#include "Palette.h"
#include "PluginEditor.h"
#include "RenderSupport.h"

#include <gtest/gtest.h>

using namespace zavromel;
using MainView = ZavromelAudioProcessorEditor::MainView;
using test::coloursMatch;

namespace
{
// A black base makes every drawn pixel stand out and keeps the expected overlay colours easy to
// compute.
const auto background = juce::Colours::black;

// Calls paintButton with explicit hover and pressed flags, so no mouse state is needed.
template <typename ButtonType>
juce::Image paintButton (ButtonType& button, bool highlighted, bool down = false)
{
    return test::renderOn (background, button.getWidth(), button.getHeight(),
                           [&] (juce::Graphics& g) { button.paintButton (g, highlighted, down); });
}

// The brightest red, green and blue found in the image.
juce::Colour brightest (const juce::Image& image)
{
    // Each channel's maximum may come from a different pixel, so the result is an upper bound
    // rather than a colour that appears in the image.
    int r = 0, g = 0, b = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            r = juce::jmax (r, (int) c.getRed());
            g = juce::jmax (g, (int) c.getGreen());
            b = juce::jmax (b, (int) c.getBlue());
        }
    return juce::Colour ((juce::uint8) r, (juce::uint8) g, (juce::uint8) b);
}

// The lambdas capture this, so a BoundLock is only used where it is declared; writes counts setter
// calls. The third argument turns the label on.
struct BoundLock
{
    bool locked = false;
    int writes = 0;
    MainView::DiamondLock lock { [this] { return locked; }, [this] (bool v) { locked = v; ++writes; }, true, palette::amber };
};
} // namespace

// Each click reads the state through the getter and writes its negation through the setter, so two
// clicks give two writes and end unlocked.
TEST (DiamondLock, ClickFlipsTheBoundLock)
{
    BoundLock bound;
    EXPECT_EQ (bound.lock.getName(), "lock");

    bound.lock.onClick();
    EXPECT_TRUE (bound.locked);
    bound.lock.onClick();
    EXPECT_FALSE (bound.locked);
    EXPECT_EQ (bound.writes, 2);
}

TEST (DiamondLock, LabelledLockShowsStateAtItsRightEnd)
{
    BoundLock bound;
    bound.lock.setSize (70, 12);

    // The label block, the word plus 12 px for the diamond and gap, is right-aligned 2 px from the
    // edge, and the diamond centre lies 3.5 px into it. For a 30 px word: 70 - 42 - 2 + 3.5 =
    // 29.5, truncated to 29.
    const auto diamondCentreX = [] (const juce::String& word)
    {
        const float tw = textWidth (monoFont (9.5f, 500).withExtraKerningFactor (0.08f), word);
        return (int) (70.0f - (tw + 12.0f) - 2.0f + 3.5f);
    };

    // The word changes with state ("FREE" or "LOCKED"), so the diamond's position is worked out
    // for each word.
    const auto free = paintButton (bound.lock, false);
    bound.locked = true;
    const auto locked = paintButton (bound.lock, false);
    const auto lockedHover = paintButton (bound.lock, true);

    // Free: outlined ash diamond, hollow in the middle. Locked: filled amber; hover brightens it.
    EXPECT_TRUE (coloursMatch (free.getPixelAt (diamondCentreX ("FREE"), 5), background));
    // The free outline is drawn no brighter than ash, but bright enough (red above 100) to be
    // seen.
    EXPECT_LE (brightest (free).getRed(), palette::ash.getRed());
    EXPECT_GT (brightest (free).getRed(), 100);
    EXPECT_TRUE (coloursMatch (locked.getPixelAt (diamondCentreX ("LOCKED"), 5), palette::amber));
    // Hovering a locked diamond gives a fixed brighter colour than the plain amber fill.
    EXPECT_TRUE (coloursMatch (lockedHover.getPixelAt (diamondCentreX ("LOCKED"), 5), juce::Colour (237, 199, 112)));

    // The word ends two pixels before the right edge; the left part of the lock stays empty.
    EXPECT_FALSE (test::anyPixelDiffers (locked, { 68, 0, 2, 12 }, background));
    // The 18 px just left of the margin hold the end of the word.
    EXPECT_TRUE (test::anyPixelDiffers (locked, { 50, 0, 18, 12 }, background));
    EXPECT_FALSE (test::anyPixelDiffers (locked, { 0, 0, 10, 12 }, background));
}

TEST (DiamondLock, UnlabelledLockRecedesWhileFree)
{
    bool locked = false;
    MainView::DiamondLock lock ([&] { return locked; }, [&] (bool v) { locked = v; }, false, palette::violet);
    lock.setSize (14, 14);

    // Free: an outline in ash at 0.55 opacity, nothing brighter anywhere.
    const auto free = paintButton (lock, false);
    EXPECT_TRUE (coloursMatch (free.getPixelAt (7, 7), background));
    const auto freeMax = brightest (free);
    EXPECT_LE (freeMax.getRed(), 77);
    EXPECT_GT (freeMax.getRed(), 30);
    // Hover raises the free outline a little, but its red stays at 91 or below.
    EXPECT_LE (brightest (paintButton (lock, true)).getRed(), 91);

    // Locked: filled in the accent at full opacity; hover brightens by 0.25.
    locked = true;
    EXPECT_TRUE (coloursMatch (paintButton (lock, false).getPixelAt (7, 7), palette::violet));
    EXPECT_TRUE (coloursMatch (paintButton (lock, true).getPixelAt (7, 7), juce::Colour (162, 113, 207)));
}

// Chip index 2 is named "bar3", so names count from one. Toggling changes only that bar among
// 0..7.
TEST (BarChip, ToggleReachesTheProcessorsBarFlag)
{
    ZavromelAudioProcessor processor;
    MainView::BarChip chip (processor, 2);
    EXPECT_EQ (chip.getName(), "bar3");

    chip.toggleBarLock();
    EXPECT_TRUE (processor.isBarLocked (2));
    for (int bar : { 0, 1, 3, 4, 5, 6, 7 })
        EXPECT_FALSE (processor.isBarLocked (bar));

    chip.toggleBarLock();
    EXPECT_FALSE (processor.isBarLocked (2));

    // A chip outside 0..7 flips nothing and draws as free.
    MainView::BarChip stray (processor, 8);
    stray.toggleBarLock();
    for (int bar = 0; bar < 8; ++bar)
        EXPECT_FALSE (processor.isBarLocked (bar));
}

// A free chip has an empty interior and a faint cream outline. A locked chip has a faint amber
// fill and a solid amber outline. Hover changes only the outline, and the fill must match exactly
// (tolerance 0).
TEST (BarChip, PaintFollowsTheFlag)
{
    ZavromelAudioProcessor processor;
    MainView::BarChip chip (processor, 2);
    chip.setSize (128, 30);

    const auto free = paintButton (chip, false);
    EXPECT_TRUE (coloursMatch (free.getPixelAt (4, 15), background));
    EXPECT_TRUE (coloursMatch (free.getPixelAt (0, 0), background.overlaidWith (palette::cream.withAlpha ((juce::uint8) 56)), 3));
    // Free texts are mauve: nothing amber anywhere.
    EXPECT_LT (brightest (free).getRed(), 180);

    processor.setBarLocked (2, true);
    const auto locked = paintButton (chip, false);
    EXPECT_TRUE (coloursMatch (locked.getPixelAt (4, 15), background.overlaidWith (palette::amber.withAlpha ((juce::uint8) 31)), 1));
    EXPECT_TRUE (coloursMatch (locked.getPixelAt (0, 0), palette::amber, 3));
    EXPECT_TRUE (coloursMatch (brightest (locked), palette::amber, 1));

    // Hover turns the outline amber at alpha 153, locked or not.
    const auto hoverOutline = background.overlaidWith (palette::amber.withAlpha ((juce::uint8) 153));
    const auto lockedHover = paintButton (chip, true);
    EXPECT_TRUE (coloursMatch (lockedHover.getPixelAt (0, 0), hoverOutline, 3));
    EXPECT_TRUE (coloursMatch (lockedHover.getPixelAt (4, 15), locked.getPixelAt (4, 15), 0));
    processor.setBarLocked (2, false);
    EXPECT_TRUE (coloursMatch (paintButton (chip, true).getPixelAt (0, 0), hoverOutline, 3));
}

// Each chip's outline stays the same from one paint to the next, yet differs from every other
// index. The pairwise loop checks all 28 pairs of the eight chips.
TEST (BarChip, EachChipHasItsOwnSteadyOutline)
{
    ZavromelAudioProcessor processor;
    std::vector<juce::Image> tops;

    for (int i = 0; i < 8; ++i)
    {
        MainView::BarChip chip (processor, i);
        chip.setSize (128, 30);
        const auto image = paintButton (chip, false);
        EXPECT_TRUE (test::imagesEqual (image, paintButton (chip, false)));
        // The top three rows hold only the outline.
        tops.push_back (image.getClippedImage ({ 0, 0, 128, 3 }).createCopy());
    }

    for (size_t a = 0; a < tops.size(); ++a)
        for (size_t b = a + 1; b < tops.size(); ++b)
            EXPECT_FALSE (test::imagesEqual (tops[a], tops[b])) << a << " vs " << b;
}
