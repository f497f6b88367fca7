#include "PluginEditor.h"

#include "EmbeddedFonts.h"
#include "HandDrawn.h"
#include "Palette.h"

#include <cmath>

using namespace zavromel;
using MainView = ZavromelAudioProcessorEditor::MainView;

namespace
{
juce::String utf8 (const char* text)
{
    return juce::String (juce::CharPointer_UTF8 (text));
}

// The backdrop's vertical gradient, filled as runs of rows that share a colour. Night, dusk and soot
// lie a few levels apart, so the whole height holds a few dozen runs: the same picture as a gradient
// fill, without blending every pixel of the window on each full repaint.
void fillBackdrop (juce::Graphics& g, float width, float height)
{
    using namespace palette;

    juce::ColourGradient backdrop (night, 0.0f, 0.0f, soot, 0.0f, height, false);
    backdrop.addColour (0.46, dusk);

    const int rows = (int) std::ceil (height);
    int runStart = 0;
    auto runColour = backdrop.getColourAtPosition (0.5 / (double) height);

    for (int row = 1; row <= rows; ++row)
    {
        const auto colour = row < rows ? backdrop.getColourAtPosition (((double) row + 0.5) / (double) height) : juce::Colour();

        if (row == rows || colour != runColour)
        {
            g.setColour (runColour);
            // One row of overlap, so a scaled window shows no seam where runs meet.
            g.fillRect (juce::Rectangle<float> (0.0f, (float) runStart, width, juce::jmin (height, (float) row + 1.0f) - (float) runStart));
            runStart = row;
            runColour = colour;
        }
    }
}

void drawLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification justification)
{
    g.drawText (text, area.toFloat(), justification, false);
}
} // namespace

void MainView::paint (juce::Graphics& g)
{
    const auto markings = getStaticMarkings();

    {
        // The preview's picture covers its whole area, captions and backdrop included.
        juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (getPreviewPictureArea());

        {
            // The bare backdrop is quicker to fill than to copy.
            juce::Graphics::ScopedSaveState backdropState (g);
            for (const auto& r : markings)
                g.excludeClipRegion (r);
            paintBackdrop (g);
        }

        // What is drawn on it comes from pictures.
        drawStaticMarkings (g, markings);
    }

    paintPatternPreview (g);
}

juce::RectangleList<int> MainView::getStaticMarkings() const
{
    juce::RectangleList<int> markings;

    // The frame's band along the edges (wobble, half the line and its anti-aliasing).
    markings.add (getLocalBounds());
    markings.subtract (getLocalBounds().reduced (3));

    // Logo, title and subtitle left of the seed block, and the seed block's captions.
    markings.add (headerArea.withRight (seedArea.getX()));
    markings.add (seedArea);
    markings.add (dividerArea.expanded (0, 3));

    for (const auto* row : { &keyRow, &scaleRow, &genreRow, &barsRow, &octaveRow })
        markings.add (row->captionArea);

    markings.add (legendArea);
    markings.add (knobDividerArea);
    markings.add (footerArea);

    // The emblem's teeth reach beyond the footer band.
    markings.add (juce::Rectangle<int> (footerArea.getCentreX(), footerArea.getCentreY(), 0, 0).expanded (18));
    return markings;
}

void MainView::paintBackdrop (juce::Graphics& g)
{
    fillBackdrop (g, (float) getWidth(), (float) getHeight());
}

void MainView::drawStaticMarkings (juce::Graphics& g, const juce::RectangleList<int>& markings)
{
    // They change only with the bars shown in the preview's hint.
    const int bars = processor.getBarsFromParameter();

    if (bars != staticLayerBars || (int) staticLayers.size() != markings.getNumRectangles())
    {
        staticLayers.resize ((size_t) markings.getNumRectangles());
        for (auto& layer : staticLayers)
            layer.invalidate();
        staticLayerBars = bars;
    }

    // One small picture per marking rather than one of the whole view: besides the memory, the view's
    // frame is then rasterised a side at a time. Opaque pictures may overlap by a pixel along their edges;
    // both hold the same there.
    for (int i = 0; i < markings.getNumRectangles(); ++i)
        staticLayers[(size_t) i].draw (g, markings.getRectangle (i), true, [this, bars] (juce::Graphics& picture)
                                       {
                                           // Beneath a partly covered last row of pixels lies the window's background.
                                           picture.fillAll (palette::night);
                                           paintStaticParts (picture, bars);
                                       });
}

void MainView::paintStaticParts (juce::Graphics& g, int bars)
{
    using namespace palette;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    paintBackdrop (g);

    drawRoughRect (g, { 0.5f, 0.5f, juce::jmax (0.0f, width - 1.0f), juce::jmax (0.0f, height - 1.0f) },
                   cream.withAlpha ((juce::uint8) 41), 11, 1.2f);

    paintHeader (g);

    const auto divider = dividerArea.toFloat();
    g.setColour (amber.withAlpha ((juce::uint8) 153));
    g.strokePath (roughLinePath ({ divider.getX(), divider.getY() + 0.5f }, { divider.getRight(), divider.getY() + 0.5f }, 0.9f, 12.0f),
                  juce::PathStrokeType (1.0f));

    g.setColour (mauve);
    g.setFont (monoFont (9.5f, 600).withExtraKerningFactor (0.2f));
    for (const auto* row : { &keyRow, &scaleRow, &genreRow, &barsRow, &octaveRow })
        drawLine (g, row->caption, row->captionArea, juce::Justification::centredLeft);

    g.setColour (ash);
    g.setFont (monoFont (9.5f, 500).withExtraKerningFactor (0.14f));
    drawLine (g, utf8 ("\xe2\x97\x86 = LOCKED (SKIPPED BY RANDOMIZE) \xc2\xb7 \xe2\x97\x87 = FREE"), legendArea,
              juce::Justification::bottomRight);

    g.setColour (lilac);
    g.setFont (monoFont (10.0f, 600).withExtraKerningFactor (0.26f));
    drawLine (g, "// PATTERN PREVIEW", previewCaptionArea, juce::Justification::centredLeft);

    // Follows the bars parameter, not the bars the stored pattern was made for.
    g.setColour (mauve);
    g.setFont (monoFont (9.5f, 500).withExtraKerningFactor (0.14f));
    drawLine (g,
              juce::String (bars) + (bars == 1 ? " BAR" : " BARS")
                  + utf8 (" \xc2\xb7 16TH GRID \xc2\xb7 \xe2\x96\xae NOTE \xc2\xb7 \xe2\x96\xb6 SLIDE \xc2\xb7 TALLER = LOUDER"),
              previewCaptionArea, juce::Justification::centredRight);

    g.setColour (cream.withAlpha ((juce::uint8) 36));
    g.fillRect (knobDividerArea);

    paintFooter (g);

    auto seedBlock = seedArea;
    g.setColour (mauve);
    g.setFont (monoFont (9.5f, 600).withExtraKerningFactor (0.2f));
    drawLine (g, "SEED", seedBlock.removeFromTop (12), juce::Justification::centredLeft);

    g.setColour (ash);
    g.setFont (monoFont (8.5f, 400).withExtraKerningFactor (0.1f));
    drawLine (g, utf8 ("TYPE + \xe2\x86\xb5 TO RECALL"), seedBlock.removeFromBottom (11), juce::Justification::centredLeft);
}

void MainView::paintHeader (juce::Graphics& g)
{
    using namespace palette;

    const float x = (float) headerArea.getX();
    const float y = (float) headerArea.getY() + 2.0f;

    // Logo: a ring, a bar across it and an amber diamond below the bar.
    g.setColour (violet);
    g.drawEllipse (x + 2.0f, y + 2.0f, 34.0f, 34.0f, 1.2f);
    g.fillRect (juce::Rectangle<float> (x + 9.0f, y + 15.0f, 20.0f, 5.0f));

    juce::Path diamond;
    diamond.startNewSubPath (x + 19.0f, y + 22.0f);
    diamond.lineTo (x + 24.0f, y + 27.0f);
    diamond.lineTo (x + 19.0f, y + 32.0f);
    diamond.lineTo (x + 14.0f, y + 27.0f);
    diamond.closeSubPath();
    g.setColour (amber);
    g.fillPath (diamond);

    // Two-colour title on one baseline; the second half starts where the first one's measured width ends.
    const auto titleFont = displayFont (40.0f).withExtraKerningFactor (0.02f);
    const float titleX = x + 52.0f;
    const int baseline = juce::roundToInt (y + 33.0f);
    g.setFont (titleFont);
    g.setColour (violet);
    g.drawSingleLineText ("ZAVR", juce::roundToInt (titleX), baseline, juce::Justification::left);
    g.setColour (cream);
    g.drawSingleLineText ("OMEL", juce::roundToInt (titleX + textWidth (titleFont, "ZAVR")), baseline,
                          juce::Justification::left);

    const auto subtitleFont = monoFont (10.0f, 600).withExtraKerningFactor (0.26f);
    const juce::String subtitle ("// LOW-END FOUNDRY");
    g.setColour (lilac);
    g.setFont (subtitleFont);
    g.drawText (subtitle, juce::Rectangle<float> (x + 52.0f, y + 46.0f, 400.0f, 16.0f), juce::Justification::centredLeft,
                false);

    drawDiamond (g, { x + 52.0f + textWidth (subtitleFont, subtitle) + 12.0f, y + 51.5f, 5.0f, 5.0f }, false, ash);
}

void MainView::paintFooter (juce::Graphics& g)
{
    using namespace palette;

    g.setColour (ash);
    g.setFont (monoFont (9.0f, 400).withExtraKerningFactor (0.16f));
    drawLine (g, "WRENFOLD", footerArea, juce::Justification::centredLeft);
    drawLine (g, juce::String ("ZAVROMEL") + " VST3" + utf8 (" \xc2\xb7 v") + JucePlugin_VersionString + utf8 (" \xc2\xb7 Kmrw / Plzh"),
              footerArea, juce::Justification::centredRight);

    // Its teeth reach beyond the footer band.
    const auto footer = footerArea.toFloat();
    drawSpiralEmblem (g, footer.getX() + 0.5f * footer.getWidth(), footer.getY() + 0.5f * footer.getHeight(), 6.0f,
                      amber.withAlpha ((juce::uint8) 115));
}
