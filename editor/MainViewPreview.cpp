#include "PluginEditor.h"

#include "EmbeddedFonts.h"
#include "GlowComposition.h"
#include "HandDrawn.h"
#include "Palette.h"
#include "PreviewGeometry.h"

#include <array>
#include <cmath>
#include <optional>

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

// How far the preview's rough frame can stray from the edge, either way: wobble, half the line and its
// anti-aliasing.
constexpr int frameReach = 3;

const PreviewSpark sparks[] {
    { 0.18f, -12.0f, 3.0f, 3.4f, 0.2f, palette::amber },
    { 0.37f, 9.0f, 2.0f, 4.1f, 1.3f, palette::ember },
    { 0.56f, -7.0f, 3.0f, 3.7f, 2.2f, palette::violet },
    { 0.72f, 14.0f, 2.0f, 4.5f, 0.8f, palette::amber },
    { 0.88f, -10.0f, 2.0f, 3.9f, 1.8f, palette::ember },
};

// The ambient glow pulses once every 4 s, between 0.38 and 0.62 of the strength of its colours.
float glowStrength (double clock)
{
    const float pulse = (float) std::sin (juce::MathConstants<double>::twoPi * (clock * 0.25));
    return (0.5f * pulse + 0.5f) * 0.24f + 0.38f;
}

constexpr float glowRadius = 380.0f, glowClearFrom = 0.68f;

juce::Rectangle<float> glowEllipse (juce::Rectangle<float> area)
{
    return { area.getCentreX() - glowRadius, area.getBottom() - 90.0f, 2.0f * glowRadius, 220.0f };
}

// Beyond 0.68 of its radius the glow's gradient is clear.
juce::Rectangle<int> glowClearBounds (juce::Rectangle<float> area)
{
    return juce::Rectangle<float> (area.getCentreX(), area.getBottom() + 20.0f, 0.0f, 0.0f)
        .expanded (glowRadius * glowClearFrom)
        .getSmallestIntegerContainer();
}

// The only pixels of the preview the glow changes.
juce::Rectangle<int> glowRegion (juce::Rectangle<int> area)
{
    const auto shining = glowEllipse (area.toFloat()).getSmallestIntegerContainer().getIntersection (glowClearBounds (area.toFloat()));
    return shining.getIntersection (area);
}

void paintGlow (juce::Graphics& g, juce::Rectangle<float> area, float strength)
{
    using namespace palette;

    const float cx = area.getCentreX();
    const float cy = area.getBottom() + 20.0f;
    juce::ColourGradient glow (violet.withAlpha (0.5f * strength), cx, cy, violet.withAlpha (0.0f), cx + glowRadius, cy, true);
    glow.addColour (0.4, amber.withAlpha (0.14f * strength));
    glow.addColour (glowClearFrom, amber.withAlpha (0.0f));

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (glowClearBounds (area));
    g.setGradientFill (glow);
    g.fillEllipse (glowEllipse (area));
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

        // Each line is cut to the bar's columns (plus the stroke's reach), so the renderer only scans
        // the rows where it can show; the lines never touch, so they fill as one shape.
        const float reach = 6.0f;
        juce::Path lines;
        for (float o = -h; o < bw + h; o += 12.0f)
        {
            const float from = juce::jmax (0.0f, -o - reach), to = juce::jmin (h, bw - o + reach);
            if (from < to)
                lines.addLineSegment ({ bx + o + from, bottom - from, bx + o + to, bottom - to }, 6.0f);
        }
        g.fillPath (lines);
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

struct SparkPosition
{
    float x, y, size, envelope;
};

// Where a spark is at this clock, or none before its first appearance.
std::optional<SparkPosition> sparkPosition (const PreviewSpark& spark, juce::Rectangle<float> area, double clock)
{
    const double sinceStart = clock - (double) spark.delay;
    if (sinceStart < 0.0)
        return std::nullopt;

    // Rises 110 px per cycle, drifting and shrinking to a quarter; quick to appear, slow to fade.
    const float u = (float) (std::fmod (sinceStart, (double) spark.period) / (double) spark.period);
    return SparkPosition { area.getX() + area.getWidth() * spark.xFraction + u * spark.drift, area.getBottom() - 14.0f - 110.0f * u,
                           (1.0f - 0.75f * u) * spark.size, u < 0.15f ? u / 0.15f : 1.0f - (u - 0.15f) / 0.85f };
}

// The halo's square, with a pixel for its anti-aliasing.
juce::Rectangle<float> sparkBounds (const SparkPosition& p)
{
    return juce::Rectangle<float> (p.x, p.y, 0.0f, 0.0f).expanded (1.6f * p.size + 1.0f);
}

void paintSparks (juce::Graphics& g, juce::Rectangle<float> area, double clock)
{
    for (const auto& spark : sparks)
    {
        const auto p = sparkPosition (spark, area, clock);
        if (! p.has_value())
            continue;

        g.setColour (spark.colour.withAlpha (0.35f * p->envelope));
        g.fillEllipse (p->x - 1.6f * p->size, p->y - 1.6f * p->size, 3.2f * p->size, 3.2f * p->size);
        g.setColour (spark.colour.withAlpha (juce::jlimit (0.0f, 1.0f, p->envelope)));
        g.fillEllipse (p->x - p->size / 2.0f, p->y - p->size / 2.0f, p->size, p->size);
    }
}

juce::Font emptyPatternFont()
{
    return monoFont (12.0f, 500).withExtraKerningFactor (0.2f);
}

juce::String emptyPatternText()
{
    return juce::String (juce::CharPointer_UTF8 ("PRESS \xe2\x9a\x92 GENERATE TO FORGE A PATTERN"));
}

// Around the centred message, with room for glyphs that reach past their advance.
juce::Rectangle<float> emptyPatternBounds (juce::Rectangle<float> area)
{
    const auto font = emptyPatternFont();
    const float h = font.getHeight();
    return juce::Rectangle<float> (area.getCentreX(), area.getCentreY(), 0.0f, 0.0f)
        .expanded (0.5f * textWidth (font, emptyPatternText()) + 2.0f * h, 2.0f * h);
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

constexpr float flashClearFrom = 0.75f;

// The flash's light is clear beyond 0.75 of its radius: only the square around that disc changes.
juce::Rectangle<int> flashRegion (juce::Rectangle<int> area)
{
    const auto a = area.toFloat();
    const float radius = 0.8f * a.getHeight();
    return juce::Rectangle<float> (a.getCentreX(), a.getY() + radius, 0.0f, 0.0f)
        .expanded (radius * flashClearFrom)
        .getSmallestIntegerContainer()
        .getIntersection (area);
}

void paintFlashLight (juce::Graphics& g, juce::Rectangle<int> area, float strength)
{
    using namespace palette;

    const auto a = area.toFloat();
    const float cx = a.getCentreX();
    const float cy = a.getY() + 0.8f * a.getHeight();

    juce::ColourGradient flash (amber.withAlpha (0.35f * strength), cx, cy, violet.withAlpha (0.0f), cx, a.getY(), true);
    flash.addColour (0.45, violet.withAlpha (0.2f * strength));
    flash.addColour (flashClearFrom, violet.withAlpha (0.0f));
    g.setGradientFill (flash);
    g.fillRect (flashRegion (area).toFloat());
}

} // namespace

juce::Rectangle<int> MainView::getPreviewRepaintArea() const
{
    return previewCaptionArea.getUnion (previewArea).expanded (2);
}

juce::Rectangle<int> MainView::getPreviewPictureArea() const
{
    return getPreviewRepaintArea().getUnion (previewArea.expanded (frameReach));
}

void MainView::paintPatternPreview (juce::Graphics& g)
{
    const auto area = previewArea.toFloat();

    const auto notes = processor.copyPatternNotes();
    const int bars = processor.getBarsFromParameter();
    const int steps = 16 * bars;

    std::array<bool, ZavromelAudioProcessor::numBarLocks> locks {};
    for (int bar = 0; bar < juce::jmin (bars, ZavromelAudioProcessor::numBarLocks); ++bar)
        locks[(size_t) bar] = processor.barLocked[(size_t) bar].load();

    // The grid, notes and locked bars only change with these (and the caption's hint with the bars);
    // keep their pictures until then.
    if (notes != previewLayerNotes || bars != previewLayerBars || locks != previewLayerLocks)
    {
        previewLayer.invalidate();
        previewGlowContentLayer.invalidate();
        previewLayerNotes = notes;
        previewLayerBars = bars;
        previewLayerLocks = locks;
    }

    const auto paintStill = [&] (juce::Graphics& layer)
    {
        juce::Graphics::ScopedSaveState state (layer);
        layer.reduceClipRegion (previewArea);

        paintGrid (layer, area, steps);

        if (! notes.empty())
            paintNotes (layer, area, notes, steps);

        for (int bar = 0; bar < juce::jmin (bars, ZavromelAudioProcessor::numBarLocks); ++bar)
            if (locks[(size_t) bar])
                paintLockedBar (layer, area, bar, bars);
    };

    // Soot with the still parts over it, and around it the backdrop and captions.
    const auto paintBackground = [&] (juce::Graphics& picture)
    {
        paintStaticParts (picture, bars);
        picture.setColour (palette::soot);
        picture.fillRect (area);
        paintStill (picture);
    };

    const auto glowArea = glowRegion (previewArea);
    const bool eventAnimation = forgeSweep < 1.0f || strikeFlash < 1.0f;

    // Only these parts of the picture change from frame to frame.
    std::vector<juce::Rectangle<float>> movingAreas { glowArea.toFloat() };

    for (const auto& spark : sparks)
        if (const auto p = sparkPosition (spark, area, animationClock))
            movingAreas.push_back (sparkBounds (*p));

    if (notes.empty())
        movingAreas.push_back (emptyPatternBounds (area));

    if (eventAnimation)
        movingAreas.push_back (area);

    const auto paintMoving = [&] (AnimatedLayer::Frame& moving)
    {
        auto& frame = moving.g;
        juce::Graphics::ScopedSaveState state (frame);
        frame.reduceClipRegion (previewArea);

        paintGlowArea (moving, glowArea, paintStill);

        paintSparks (frame, area, animationClock);

        if (notes.empty())
        {
            frame.setColour (palette::ash);
            frame.setFont (emptyPatternFont());
            frame.drawText (emptyPatternText(), area, juce::Justification::centred, false);
        }

        if (forgeSweep < 1.0f)
            paintSweep (frame, area, forgeSweep);

        if (strikeFlash < 1.0f)
        {
            const float strength = 0.95f * (1.0f - strikeFlash);
            previewFlashLayer.draw (frame, flashRegion (previewArea), false,
                                    [this] (juce::Graphics& layer) { paintFlashLight (layer, previewArea, 1.0f); }, strength);

            frame.setColour (palette::amber.withAlpha (0.8f * strength));
            frame.drawRect (area, 2.0f);
        }
    };

    // The frame goes over everything, its wobble crossing the preview's edge. Only the band along the
    // edges is copied.
    const auto paintFrame = [this, area] (juce::Graphics& picture)
    {
        juce::Graphics::ScopedSaveState state (picture);
        picture.excludeClipRegion (previewArea.reduced (frameReach));
        previewFrameLayer.draw (picture, previewArea.expanded (frameReach), false, [area] (juce::Graphics& layer)
                                {
                                    drawRoughRect (layer, { area.getX() + 0.5f, area.getY() + 0.5f, juce::jmax (0.0f, area.getWidth() - 1.0f),
                                                            juce::jmax (0.0f, area.getHeight() - 1.0f) },
                                                   palette::cream.withAlpha ((juce::uint8) 56), 77, 1.2f);
                                });
    };

    previewLayer.draw (g, getPreviewPictureArea(), movingAreas, paintBackground, paintMoving, paintFrame);
}

void MainView::paintGlowArea (AnimatedLayer::Frame& frame, juce::Rectangle<int> glowArea,
                              const std::function<void (juce::Graphics&)>& paintStill)
{
    // The glow lies under the still parts: where it shines they are laid again, from a picture of their
    // own, over soot and glow. The glow's colours all scale with its strength, so one picture of it serves
    // every frame.
    const auto area = previewArea.toFloat();
    const auto pictureArea = glowArea.expanded (1);
    const auto paintLight = [area] (juce::Graphics& layer) { paintGlow (layer, area, 1.0f); };
    const float strength = glowStrength (animationClock);

    const auto* light = previewGlowLayer.render (frame.g, pictureArea, false, paintLight);
    const auto* still = previewGlowContentLayer.render (frame.g, pictureArea, false, paintStill);

    if (light == nullptr || still == nullptr)
        return;

    // Pixels wholly inside the glow's area are composed in one pass; those its edges cut at some window
    // scales go through the renderer, which blends them by how much of each the area covers.
    const auto& placement = frame.placement;
    const auto exact = (glowArea + placement.origin).toFloat() * placement.scale;
    const auto inside = juce::Rectangle<int>::leftTopRightBottom ((int) std::ceil (exact.getX()), (int) std::ceil (exact.getY()),
                                                                  (int) std::floor (exact.getRight()), (int) std::floor (exact.getBottom()));
    const auto origin = placement.physical.getPosition();

    if (! inside.isEmpty())
        composeGlow (frame.pixels, inside - origin, palette::soot, *light, previewGlowLayer.getPlacement().physical.getPosition() - origin,
                     juce::Colours::black.withAlpha (strength).getAlpha(), (float) inside.getX() == exact.getX(), *still,
                     previewGlowContentLayer.getPlacement().physical.getPosition() - origin);

    juce::RectangleList<int> edges (placement.pixelsOf (glowArea.toFloat()));
    if (! inside.isEmpty())
        edges.subtract (inside - origin);

    if (edges.isEmpty())
        return;

    juce::Graphics g (frame.pixels);
    g.reduceClipRegion (edges);
    g.addTransform (placement.toImage);
    g.reduceClipRegion (previewArea);
    g.reduceClipRegion (glowArea);
    g.setColour (palette::soot);
    g.fillRect (area);
    previewGlowLayer.draw (g, pictureArea, false, paintLight, strength);
    previewGlowContentLayer.draw (g, pictureArea, false, paintStill);
}
