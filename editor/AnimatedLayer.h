#pragma once

#include "PixelPlacement.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace zavromel
{

// An opaque picture of an area where a few parts move from frame to frame over a still background.
// The background and the moving parts are drawn into a working copy on the physical pixel grid (see
// PixelPlacement) and the copy goes to the screen in one plain copy. Between frames only the pixels the
// last frame's moving parts drew are put back from the background, so a frame costs about what moves.
//
// An overlay that lies over everything (a frame around the area, say) is kept out of the background and
// drawn last, exactly once over every pixel: over the whole area when the background is rendered, and
// afterwards wherever pixels were put back.
class AnimatedLayer
{
public:
    // What a frame's moving parts are drawn with: a context in the component's coordinates, clipped to
    // the moving areas, and the working copy's pixels, for parts composed pixel by pixel (which must stay
    // within the moving areas themselves).
    struct Frame
    {
        juce::Graphics& g;
        juce::Image& pixels;
        const PixelPlacement& placement;
    };

    // Forgets the background: the next draw renders it again.
    void invalidate() noexcept;

    // Draws the area: paintBackground renders the background when it is new, invalidated, or the area,
    // origin or physical scale changed; paintMoving draws the moving parts, clipped to movingAreas (in the
    // component's coordinates) and given a Frame, and paintOverlay draws over both. paintBackground and
    // paintOverlay take a juce::Graphics& in the component's coordinates; paintBackground draws unclipped
    // and covers every pixel the area touches.
    template <typename PaintBackground, typename PaintMoving, typename PaintOverlay>
    void draw (juce::Graphics& g, juce::Rectangle<int> area, const std::vector<juce::Rectangle<float>>& movingAreas,
               PaintBackground&& paintBackground, PaintMoving&& paintMoving, PaintOverlay&& paintOverlay,
               juce::Point<int> alignedOrigin = {})
    {
        if (! prepare (g, area, alignedOrigin))
            return;

        if (needsRendering)
        {
            {
                juce::Graphics picture (background);
                picture.addTransform (placement.toImage);
                paintBackground (picture);
            }

            // The overlay goes over the whole area once; from then on only over pixels put back from the background.
            copyPixels (juce::Rectangle<int> (background.getWidth(), background.getHeight()));
            drawnLastFrame.clear();
            {
                juce::Graphics picture (working);
                picture.addTransform (placement.toImage);
                paintOverlay (picture);
            }

            needsRendering = false;
        }

        juce::RectangleList<int> moving;
        for (const auto& r : movingAreas)
            moving.addWithoutMerging (placement.pixelsOf (r));
        moving.consolidate();

        // Put back the background where the last frame's moving parts drew and where this frame's will.
        auto restored = drawnLastFrame;
        restored.add (moving);

        if (! restored.isEmpty())
        {
            for (const auto& r : restored)
                copyPixels (r);

            // Clips are set in the picture's pixels, before the mapping from the component's coordinates.
            juce::Graphics picture (working);
            picture.reduceClipRegion (restored);

            if (! moving.isEmpty())
            {
                juce::Graphics::ScopedSaveState state (picture);
                picture.reduceClipRegion (moving);
                picture.addTransform (placement.toImage);
                Frame frame { picture, working, placement };
                paintMoving (frame);
            }

            picture.addTransform (placement.toImage);
            paintOverlay (picture);
        }

        drawnLastFrame.swapWith (moving);
        placement.blit (g, working);
    }

private:
    bool prepare (juce::Graphics&, juce::Rectangle<int> area, juce::Point<int> alignedOrigin);

    // Copies the background into the working copy over a rectangle of their pixels.
    void copyPixels (juce::Rectangle<int> pixels);

    juce::Image background, working;
    PixelPlacement placement;
    juce::RectangleList<int> drawnLastFrame;
    bool needsRendering = false;
};

} // namespace zavromel
