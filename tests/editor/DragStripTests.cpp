/*
 * Drives the editor's drag strip with synthetic mouse events to check when a drag begins, what an
 * export writes, how its failure message stays and clears, and how hover recolours the strip.
 * Every event comes from mouseAt, which fixes the press origin at pressPoint and marks an event as
 * dragged whenever its position differs from it. The file-writing tests run only on Linux, where
 * ScratchHome points HOME at a temporary folder whose MIDI files the tests count and which it
 * deletes afterwards.
 */
#include "EditorHarness.h"
#include "Palette.h"
#include "ProcessorTestAccess.h"
#include "RenderSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace zavromel;
using zavromel::test::EditorHarness;
using DragStrip = ZavromelAudioProcessorEditor::MainView::DragStrip;

namespace
{
const juce::Point<float> pressPoint { 200.0f, 20.0f };

juce::MouseEvent mouseAt (DragStrip& strip, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    // The strip is both the event's component and its originator, and the event reports one click.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::MouseInputSource::defaultPressure,
                             0.0f, 0.0f, 0.0f, 0.0f, &strip, &strip, now, pressPoint, now, 1, position != pressPoint);
}

void press (DragStrip& strip)
{
    strip.mouseDown (mouseAt (strip, pressPoint));
}

// The offset is from pressPoint, not from the previous event, so successive calls do not add up.
void dragBy (DragStrip& strip, float dx, float dy)
{
    strip.mouseDrag (mouseAt (strip, pressPoint + juce::Point<float> { dx, dy }));
}

#if JUCE_LINUX
void putPattern (ZavromelAudioProcessor& processor)
{
    // Two notes, so an export has something to write.
    ZavromelProcessorTestAccess::setPattern (processor, { { 0, 40, 0.8f, 1.0f, false }, { 4, 43, 0.6f, 1.0f, false } }, {});
}

// Points the user's home (and so the Documents folder the export writes into) at a scratch folder for
// the test's lifetime.
struct ScratchHome
{
    ScratchHome()
    {
        // createTempFile only picks an unused name; createDirectory then makes that name a folder.
        folder = juce::File::createTempFile ("zavromel-home");
        folder.createDirectory();
        previous = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScratchHome()
    {
        // Puts back the HOME value captured in the constructor before the folder is removed.
        setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    int midiFilesWritten() const
    {
        // The search is recursive, so files written into Documents count too.
        return folder.findChildFiles (juce::File::findFiles, true, "*.mid").size();
    }

    juce::File folder;
    juce::String previous;
};
#endif
} // namespace

TEST (DragStrip, ExportStartsAtFourPixelsWithoutAPatternNothingHappens)
{
    EditorHarness harness;
    harness.openEditor();
    auto& strip = harness.view().dragStrip;
    EXPECT_EQ (strip.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));

    press (strip);
    // A 3-pixel move stays under the 4-pixel threshold.
    dragBy (strip, 3.0f, 0.0f);
    EXPECT_FALSE (strip.dragging);

    // 3.5 rounds to 4.
    dragBy (strip, 2.1f, 2.8f);
    EXPECT_TRUE (strip.dragging);
    // With no pattern the drag still begins, but nothing is written and no message appears.
    EXPECT_TRUE (strip.statusText.isEmpty());

    strip.mouseUp (mouseAt (strip, pressPoint));
    EXPECT_FALSE (strip.dragging);
}

#if JUCE_LINUX
TEST (DragStrip, FailedWriteShowsItsMessageUntilAnExportSucceeds)
{
    ScratchHome home;
    // A plain file where the Documents folder should be: the export cannot make its folder.
    home.folder.getChildFile ("Documents").replaceWithText ("in the way");

    EditorHarness harness;
    putPattern (harness.processor);
    harness.openEditor();
    auto& strip = harness.view().dragStrip;

    press (strip);
    dragBy (strip, 10.0f, 0.0f);
    EXPECT_EQ (strip.statusText, "(!) COULD NOT WRITE THE MIDI FILE");

    // Moving on during the same press does not try again.
    strip.statusText = "unchanged";
    dragBy (strip, 40.0f, 0.0f);
    EXPECT_EQ (strip.statusText, "unchanged");
    strip.mouseUp (mouseAt (strip, pressPoint));
    // The message is put back by hand after the check above so the rest of the test starts from
    // the failure.
    strip.statusText = "(!) COULD NOT WRITE THE MIDI FILE";

    // Neither time nor a new pattern clears the message; a working export does, before its drag.
    putPattern (harness.processor);
    harness.tick();
    EXPECT_EQ (strip.statusText, "(!) COULD NOT WRITE THE MIDI FILE");

    // With the blocking file gone, the export can create its folder.
    home.folder.getChildFile ("Documents").deleteFile();
    press (strip);
    dragBy (strip, 0.0f, 5.0f);
    EXPECT_TRUE (strip.statusText.isEmpty());
    // Exactly one file, because the failed press wrote none.
    EXPECT_EQ (home.midiFilesWritten(), 1);
}

TEST (DragStrip, EveryPressWritesOneNewFile)
{
    ScratchHome home;
    EditorHarness harness;
    harness.openEditor();
    auto& strip = harness.view().dragStrip;

    // No pattern: nothing is written.
    press (strip);
    dragBy (strip, 20.0f, 0.0f);
    EXPECT_EQ (home.midiFilesWritten(), 0);

    putPattern (harness.processor);
    // The count goes 1 then 2, so each press adds a file rather than overwriting the last, and the
    // second drag event of a press writes nothing more.
    for (int pressNumber = 1; pressNumber <= 2; ++pressNumber)
    {
        press (strip);
        dragBy (strip, 20.0f, 0.0f);
        dragBy (strip, 60.0f, 10.0f);
        strip.mouseUp (mouseAt (strip, pressPoint));
        EXPECT_EQ (home.midiFilesWritten(), pressNumber);
    }
}
#endif

TEST (DragStrip, HoverSwitchesOutlineAndTextToAmber)
{
    EditorHarness harness;
    harness.openEditor();
    auto& strip = harness.view().dragStrip;
    // The pixel checks below assume this 1080 by 45 size.
    ASSERT_EQ (strip.getBounds(), juce::Rectangle<int> (30, 643, 1080, 45));

    const auto render = [&strip]
    { return test::renderOn (palette::night, strip.getWidth(), strip.getHeight(), [&strip] (juce::Graphics& g) { strip.paint (g); }); };

    const auto idle = render();
    strip.mouseEnter (mouseAt (strip, pressPoint));
    EXPECT_TRUE (strip.hover);
    const auto hovered = render();
    strip.mouseExit (mouseAt (strip, pressPoint));
    EXPECT_FALSE (strip.hover);
    // Leaving the strip restores exactly the idle picture.
    EXPECT_TRUE (test::imagesEqual (render(), idle));

    // The grip's dots: two columns, four rows, spanning y 15.5 .. 29.5 around the strip's centre.
    const auto dotColour = [] (const juce::Image& image)
    {
        // The first run of bright pixels along a row that the first dot row fully covers.
        int first = -1;
        juce::Colour brightest;
        // The scan ends with the first bright run, so later dots along the row never count.
        for (int x = 2; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, 16);
            if (pixel.getBrightness() > 0.3f)
            {
                if (first < 0)
                    first = x;
                if (pixel.getBrightness() > brightest.getBrightness())
                    brightest = pixel;
            }
            else if (first >= 0)
                break;
        }
        return std::pair { first, brightest };
    };
    const auto [idleDotX, idleDot] = dotColour (idle);
    const auto [hoverDotX, hoverDot] = dotColour (hovered);
    EXPECT_EQ (idleDotX, hoverDotX);
    EXPECT_GT (idleDotX, 400);
    // The grip sits well inside the strip, between x 400 and 540.
    EXPECT_LT (idleDotX, 540);
    EXPECT_TRUE (test::coloursMatch (idleDot, palette::cream, 40));
    EXPECT_TRUE (test::coloursMatch (hoverDot, palette::amber, 40));
    EXPECT_EQ (idle.getPixelAt (idleDotX, 14), palette::night);
    // Rows 14 and 31 fall just outside the grip's span and show plain background.
    EXPECT_EQ (idle.getPixelAt (idleDotX, 31), palette::night);
}
