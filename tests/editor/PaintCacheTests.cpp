#include "CachedLayer.h"
#include "EditorHarness.h"
#include "EmbeddedFonts.h"
#include "MessageLoop.h"
#include "ParameterHelpers.h"
#include "ProcessorTestAccess.h"
#include "RenderSupport.h"

#include <gtest/gtest.h>

using namespace zavromel;
using zavromel::test::EditorHarness;

namespace
{

// Edges at fractional positions, text and a gradient: a picture copied with resampling or off by a
// pixel would show at once.
void paintSample (juce::Graphics& g, juce::Rectangle<int> area, bool opaque)
{
    if (opaque)
    {
        g.setColour (juce::Colour (0xff180d17));
        g.fillRect (area);
    }

    const auto a = area.toFloat();
    g.setColour (juce::Colour (0xffe9b94d));
    g.fillRect (a.reduced (3.3f, 5.7f).withWidth (1.0f));
    g.fillRect (a.getX() + 7.6f, a.getY() + 2.2f, 21.3f, 1.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x808b4ec4), a.getCentre(), juce::Colour (0x00ef45a0), a.getTopLeft(), true));
    g.fillEllipse (a.reduced (6.4f));
    g.setColour (juce::Colour (0xfff7f3eb));
    g.setFont (monoFont (11.0f, 600));
    g.drawText ("LOCKED 42", a.reduced (4.0f), juce::Justification::centred, false);
}

juce::Image snapshotOf (ZavromelAudioProcessorEditor& editor)
{
    return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
}
} // namespace

// A layer copied back at any scale and position in an aligned parent matches painting directly: no
// blur, no shift, and an opaque one exactly.
TEST (CachedLayer, CopiesWhatWouldHaveBeenPainted)
{
    const juce::Rectangle<int> area (0, 0, 61, 37);

    for (const float scale : { 1.0f, 1.4f, 1.3f, 0.75f })
        for (const auto origin : { juce::Point<int> (0, 0), juce::Point<int> (33, 17) })
            for (const bool opaque : { true, false })
            {
                SCOPED_TRACE (juce::String (scale) + " at " + origin.toString() + (opaque ? " opaque" : ""));
                const auto render = [&] (bool cached)
                {
                    CachedLayer layer;
                    return test::renderOn (juce::Colour (0xff241a23), 140, 90, [&] (juce::Graphics& g)
                                           {
                                               g.addTransform (juce::AffineTransform::scale (scale));
                                               g.setOrigin (origin);
                                               if (cached)
                                                   layer.draw (g, area, opaque, [&] (juce::Graphics& lg) { paintSample (lg, area, opaque); }, 1.0f, origin);
                                               else
                                                   paintSample (g, area, opaque);
                                           });
                };

                const auto direct = render (false), cached = render (true);
                EXPECT_LE (zavromel::test::largestDifference (direct, cached), opaque ? 0 : 2);
            }
}

TEST (CachedLayer, PaintsAgainOnlyWhenSomethingChanged)
{
    CachedLayer layer;
    int paints = 0;
    juce::Image target (juce::Image::ARGB, 200, 120, true);

    const auto drawAt = [&] (float scale, juce::Rectangle<int> area, juce::Point<int> origin, float opacity = 1.0f)
    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (scale));
        layer.draw (g, area, false, [&] (juce::Graphics& lg)
                    {
                        ++paints;
                        lg.setColour (juce::Colours::white);
                        lg.fillRect (area);
                    },
                    opacity, origin);
    };

    const juce::Rectangle<int> area (10, 10, 40, 30);
    drawAt (1.0f, area, {});
    drawAt (1.0f, area, {});
    EXPECT_EQ (paints, 1);
    EXPECT_TRUE (layer.isValid());

    layer.invalidate();
    EXPECT_FALSE (layer.isValid());
    drawAt (1.0f, area, {});
    EXPECT_EQ (paints, 2);

    drawAt (1.4f, area, {});
    EXPECT_EQ (paints, 3);
    drawAt (1.4f, area.withWidth (41), {});
    EXPECT_EQ (paints, 4);
    drawAt (1.4f, area.withWidth (41), { 1, 0 });
    EXPECT_EQ (paints, 5);

    // Opacity applies to the copy, not to the picture.
    target.clear (target.getBounds());
    drawAt (1.0f, area, {}, 0.5f);
    EXPECT_EQ (paints, 6);
    EXPECT_NEAR (target.getPixelAt (20, 20).getAlpha(), 128, 1);
    drawAt (1.0f, area, {}, 0.5f);
    EXPECT_EQ (paints, 6);
}

// Whatever changed since the window last painted, by the user or elsewhere (host automation, a loaded
// state), the window's picture is the one a newly opened window paints: no stale cache anywhere.
TEST (PaintCaches, FollowEveryChangeOfWhatTheyShow)
{
    EditorHarness harness;
    auto& editor = harness.openEditor();
    MainViewTestAccess::stopTimer (harness.view());
    ZavromelProcessorTestAccess::setPattern (harness.processor, { { 0, 40, 0.8f, 1.0f, false }, { 20, 45, 0.5f, 2.0f, true } }, {});

    const auto matchesANewWindow = [&harness, &editor] (const char* what)
    {
        SCOPED_TRACE (what);
        const auto current = snapshotOf (editor);

        ZavromelAudioProcessorEditor fresh (harness.processor);
        MainViewTestAccess::stopTimer (MainViewTestAccess::viewOf (fresh));
        fresh.setSize (editor.getWidth(), editor.getHeight());
        EXPECT_TRUE (test::imagesEqual (current, snapshotOf (fresh)));
    };

    matchesANewWindow ("opened");

    test::setParameter (harness.processor, "bars", 3.0f); // eight bars
    test::pumpMessages (20);
    matchesANewWindow ("bars");

    harness.processor.setBarLocked (3, true);
    matchesANewWindow ("bar lock set elsewhere");

    harness.processor.setLock ("density", true);
    harness.processor.setLock ("genre", true);
    matchesANewWindow ("locks set elsewhere");

    test::setParameter (harness.processor, "slideProb", 0.9f);
    matchesANewWindow ("knob moved by the host");

    ZavromelProcessorTestAccess::setPattern (harness.processor, { { 4, 52, 1.0f, 3.0f, false } }, {});
    matchesANewWindow ("new pattern");

    editor.setSize (1596, 1081);
    matchesANewWindow ("larger window");

    editor.setSize (741, 502);
    matchesANewWindow ("smaller window");
}

// The timer repaints the preview's area from a picture in which only the moving parts are redrawn: frame
// after frame, through sparks rising, a new pattern's sweep and flash and back to idle, the area shows
// what a full paint of the same moment shows, with no trail of an earlier frame left behind.
TEST (PaintCaches, TimerFramesMatchAFullPaint)
{
    for (const float scale : { 1.0f, 1.4f, 0.75f })
        for (const bool withPattern : { false, true })
        {
            SCOPED_TRACE (juce::String (scale) + (withPattern ? " with a pattern" : " without a pattern"));
            EditorHarness harness (scale);
            if (withPattern)
                ZavromelProcessorTestAccess::setPattern (harness.processor,
                                                         { { 0, 40, 0.8f, 1.0f, false }, { 9, 52, 0.3f, 6.0f, true }, { 20, 45, 1.0f, 2.0f, false } }, {});
            auto& editor = harness.openEditor();
            auto& view = harness.view();
            MainViewTestAccess::stopTimer (view);
            harness.processor.patternChanged.store (false);

            const auto region = view.getPreviewRepaintArea().toFloat().transformedBy (view.getTransform()).getSmallestIntegerContainer();
            juce::Image window (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
            {
                juce::Graphics g (window);
                editor.paintEntireComponent (g, true);
            }

            for (int tick = 0; tick < 120; ++tick)
            {
                // A new pattern part way through starts the sweep and the flash.
                if (tick == 70)
                    harness.processor.patternChanged.store (true);

                harness.tick();

                // As the window's peer repaints: the area is cleared and painted alone.
                window.clear (region);
                {
                    juce::Graphics g (window);
                    g.reduceClipRegion (region);
                    editor.paintEntireComponent (g, true);
                }

                if (tick % 7 != 0 && tick != 71)
                    continue;

                // A new window, with none of the pictures the first one keeps, at the same moment.
                ZavromelAudioProcessorEditor fresh (harness.processor);
                auto& freshView = MainViewTestAccess::viewOf (fresh);
                MainViewTestAccess::stopTimer (freshView);
                freshView.animationClock = view.animationClock;
                freshView.strikeFlash = view.strikeFlash;
                freshView.forgeSweep = view.forgeSweep;

                juce::Image full (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
                {
                    juce::Graphics g (full);
                    fresh.paintEntireComponent (g, true);
                }
                // Only the preview's area: the timer repaints the generate button's bounce on its own.
                ASSERT_TRUE (test::imagesEqual (window.getClippedImage (region), full.getClippedImage (region))) << "tick " << tick;
            }
        }
}
