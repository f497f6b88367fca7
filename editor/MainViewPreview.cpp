#include "PluginEditor.h"

#include "EmbeddedFonts.h"
#include "HandDrawn.h"
#include "Palette.h"
#include "PreviewGeometry.h"

#include <cmath>

using namespace zavromel;
using MainView = ZavromelAudioProcessorEditor::MainView;

namespace
{
// Ambient sparks rising from the preview's floor.
struct PreviewSpark
{
    float xFraction; // of the preview's width
    float drift;     // sideways travel over one cycle, px
    float size;      // core diameter at the start of a cycle, px
    float period;    // s
    float delay;     // s of animation clock before the first appearance
    juce::Colour colour;
};

const PreviewSpark sparks[] {
    { 0.18f, -12.0f, 3.0f, 3.4f, 0.2f, palette::amber },
    { 0.37f, 9.0f, 2.0f, 4.1f, 1.3f, palette::ember },
    { 0.56f, -7.0f, 3.0f, 3.7f, 2.2f, palette::violet },
    { 0.72f, 14.0f, 2.0f, 4.5f, 0.8f, palette::amber },
    { 0.88f, -10.0f, 2.0f, 3.9f, 1.8f, palette::ember },
};

void paintGlow (juce::Graphics& g, juce::Rectangle<float> area, double clock)
{
    using namespace palette;

    // One pulse every 4 s, between 0.38 and 0.62.
    const float pulse = (float) std::sin (juce::MathConstants<double>::twoPi * (clock * 0.25));
    const float strength = (0.5f * pulse + 0.5f) * 0.24f + 0.38f;

    const float cx = area.getCentreX();
    const float cy = area.getBottom() + 20.0f;
    constexpr float radius = 380.0f, clearFrom = 0.68f;
    juce::ColourGradient glow (violet.withAlpha (0.5f * strength), cx, cy, violet.withAlpha (0.0f), cx + radius, cy, true);
    glow.addColour (0.4, amber.withAlpha (0.14f * strength));
    glow.addColour (clearFrom, amber.withAlpha (0.0f));

    // Beyond 0.68 of the radius the gradient is clear: leave those pixels alone rather than blend nothing.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (juce::Rectangle<float> (cx, cy, 0.0f, 0.0f).expanded (radius * clearFrom).getSmallestIntegerContainer());
    g.setGradientFill (glow);
    g.fillEllipse (cx - radius, area.getBottom() - 90.0f, 2.0f * radius, 220.0f);
}

void paintGrid (juce::Graphics& g, juce::Rectangle<float> area, int steps)
{
    // A line every beat, brighter on bar lines; none on the edges.
    for (int s = 4; s < steps; s += 4)
    {
        g.setColour (palette::cream.withAlpha (s % 16 == 0 ? 0.12f : 0.045f));
        g.fillRect (juce::Rectangle<float> (area.getX() + (float) s * area.getWidth() / (float) steps, area.getY(),
                                            1.0f, area.getHeight()));
    }
}

void paintNotes (juce::Graphics& g, juce::Rectangle<float> area, const std::vector<PatternNote>& notes, int steps)
{
    using namespace palette;

    const auto span = preview::pitchSpanOf (notes);

    for (const auto& note : notes)
    {
        // The time axis follows the bars parameter; notes past it wait for the re-fit.
        if (note.step >= steps)
            continue;

        const auto shape = preview::noteShapeOf (note, span, area, steps);
        const auto& body = shape.body;

        const float pad = 1.5f + 2.5f * note.velocity;
        g.setColour (amber.withAlpha (0.3f * (0.2f + 0.35f * note.velocity)));
        g.fillRect (juce::Rectangle<float> (body.getX() - pad, body.getY() - pad,
                                            juce::jmax (0.0f, body.getWidth() + 2.0f * pad),
                                            juce::jmax (0.0f, body.getHeight() + 2.0f * pad)));

        const float alpha = 0.72f + 0.28f * note.velocity;
        g.setGradientFill (juce::ColourGradient (amber.withAlpha (alpha), body.getX(), body.getY(),
                                                 pink.withAlpha (alpha), body.getX(), body.getY() + 0.85f * body.getHeight(),
                                                 false));

        if (shape.pointed)
        {
            juce::Path arrow;
            arrow.startNewSubPath (body.getX(), body.getY());
            arrow.lineTo (body.getRight() - 7.0f, body.getY());
            arrow.lineTo (body.getRight(), body.getCentreY());
            arrow.lineTo (body.getRight() - 7.0f, body.getBottom());
            arrow.lineTo (body.getX(), body.getBottom());
            arrow.closeSubPath();
            g.fillPath (arrow);
        }
        else
        {
            g.fillRect (body);
        }
    }
}

void paintLockedBar (juce::Graphics& g, juce::Rectangle<float> area, int bar, int bars)
{
    using namespace palette;

    const float x0 = area.getX(), y0 = area.getY(), h = area.getHeight(), bottom = area.getBottom();
    const float bx = x0 + (float) bar * area.getWidth() / (float) bars;
    const float bw = area.getWidth() / (float) bars;

    {
        // Diagonal hatching, rising to the right, clipped to the bar.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (juce::roundToInt (bx), (int) y0, juce::roundToInt (bw), (int) h);
        g.setColour (cream.withAlpha (0.05f));

        // Each line is cut to the bar's columns (plus the stroke's reach) before stroking, so the
        // renderer only scans the rows where it can show.
        const float reach = 6.0f;
        for (float o = -h; o < bw + h; o += 12.0f)
        {
            const float from = juce::jmax (0.0f, -o - reach), to = juce::jmin (h, bw - o + reach);
            if (from < to)
                g.drawLine (bx + o + from, bottom - from, bx + o + to, bottom - to, 6.0f);
        }
    }

    g.setColour (amber.withAlpha ((juce::uint8) 102));
    g.fillRect (juce::Rectangle<float> (bx, y0, 1.0f, h));
    g.fillRect (juce::Rectangle<float> (bx + bw - 1.0f, y0, 1.0f, h));

    const auto font = monoFont (8.5f, 500).withExtraKerningFactor (0.24f);
    const juce::String word ("LOCKED");
    const float badgeWidth = textWidth (font, word) + 28.0f;
    const juce::Rectangle<float> badge (bx + bw / 2.0f - badgeWidth / 2.0f, y0 + 6.0f, badgeWidth, 15.0f);

    g.setColour (night.withAlpha ((juce::uint8) 178));
    g.fillRect (badge);
    g.setColour (amber.withAlpha ((juce::uint8) 102));
    g.drawRect (badge, 1.0f);
    drawDiamond (g, { badge.getX() + 5.0f, badge.getY() + 4.5f, 6.0f, 6.0f }, true, amber);

    g.setColour (amber);
    g.setFont (font);
    g.drawText (word, juce::Rectangle<float> (badge.getX() + 16.0f, badge.getY(), juce::jmax (0.0f, badgeWidth - 16.0f), 15.0f),
                juce::Justification::centredLeft, false);
}

void paintSparks (juce::Graphics& g, juce::Rectangle<float> area, double clock)
{
    for (const auto& spark : sparks)
    {
        const double sinceStart = clock - (double) spark.delay;
        if (sinceStart < 0.0)
            continue;

        // Rises 110 px per cycle, drifting and shrinking to a quarter; quick to appear, slow to fade.
        const float u = (float) (std::fmod (sinceStart, (double) spark.period) / (double) spark.period);
        const float envelope = u < 0.15f ? u / 0.15f : 1.0f - (u - 0.15f) / 0.85f;
        const float size = (1.0f - 0.75f * u) * spark.size;
        const float x = area.getX() + area.getWidth() * spark.xFraction + u * spark.drift;
        const float y = area.getBottom() - 14.0f - 110.0f * u;

        g.setColour (spark.colour.withAlpha (0.35f * envelope));
        g.fillEllipse (x - 1.6f * size, y - 1.6f * size, 3.2f * size, 3.2f * size);
        g.setColour (spark.colour.withAlpha (juce::jlimit (0.0f, 1.0f, envelope)));
        g.fillEllipse (x - size / 2.0f, y - size / 2.0f, size, size);
    }
}

void paintSweep (juce::Graphics& g, juce::Rectangle<float> area, float phase)
{
    using namespace palette;

    const auto band = preview::sweepBandOf (phase, area);
    const float y0 = area.getY();

    juce::ColourGradient light (violet.withAlpha (0.0f), band.x, y0, cream.withAlpha (0.0f), band.x + band.width, y0, false);
    light.addColour (0.35, pink.withAlpha (0.28f * band.fade));
    light.addColour (0.62, amber.withAlpha (0.5f * band.fade));
    light.addColour (0.7, cream.withAlpha (0.55f * band.fade));
    g.setGradientFill (light);
    g.fillRect (juce::Rectangle<float> (band.x, y0, band.width, area.getHeight()));
}

void paintFlash (juce::Graphics& g, juce::Rectangle<float> area, float phase)
{
    using namespace palette;

    const float a = 0.95f * (1.0f - phase);
    const float cx = area.getCentreX();

    const float cy = area.getY() + 0.8f * area.getHeight();
    const float radius = 0.8f * area.getHeight();
    constexpr float clearFrom = 0.75f;

    juce::ColourGradient flash (amber.withAlpha (0.35f * a), cx, cy, violet.withAlpha (0.0f), cx, area.getY(), true);
    flash.addColour (0.45, violet.withAlpha (0.2f * a));
    flash.addColour (clearFrom, violet.withAlpha (0.0f));
    g.setGradientFill (flash);
    // The gradient is clear beyond 0.75 of its radius, so only the square around that disc changes.
    g.fillRect (area.getIntersection (juce::Rectangle<float> (cx, cy, 0.0f, 0.0f).expanded (radius * clearFrom))
                    .getSmallestIntegerContainer()
                    .toFloat()
                    .getIntersection (area));

    g.setColour (amber.withAlpha (0.8f * a));
    g.drawRect (area, 2.0f);
}
} // namespace

void MainView::paintPatternPreview (juce::Graphics& g)
{
    const auto area = previewArea.toFloat();

    g.setColour (palette::soot);
    g.fillRect (area);

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (previewArea);

        paintGlow (g, area, animationClock);

        const auto notes = processor.copyPatternNotes();
        const int bars = processor.getBarsFromParameter();
        const int steps = 16 * bars;

        paintGrid (g, area, steps);

        if (! notes.empty())
            paintNotes (g, area, notes, steps);

        for (int bar = 0; bar < juce::jmin (bars, ZavromelAudioProcessor::numBarLocks); ++bar)
            if (processor.barLocked[(size_t) bar].load())
                paintLockedBar (g, area, bar, bars);

        paintSparks (g, area, animationClock);

        if (notes.empty())
        {
            g.setColour (palette::ash);
            g.setFont (monoFont (12.0f, 500).withExtraKerningFactor (0.2f));
            g.drawText (juce::String (juce::CharPointer_UTF8 ("PRESS \xe2\x9a\x92 GENERATE TO FORGE A PATTERN")), area,
                        juce::Justification::centred, false);
        }

        if (forgeSweep < 1.0f)
            paintSweep (g, area, forgeSweep);

        if (strikeFlash < 1.0f)
            paintFlash (g, area, strikeFlash);
    }

    // Outside the clip, so its wobble may cross the edge.
    drawRoughRect (g, { area.getX() + 0.5f, area.getY() + 0.5f, juce::jmax (0.0f, area.getWidth() - 1.0f),
                        juce::jmax (0.0f, area.getHeight() - 1.0f) },
                   palette::cream.withAlpha ((juce::uint8) 56), 77, 1.2f);
}
