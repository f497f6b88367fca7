/*
 * Paints the owner by way of a CachedLayer placed on the ancestor's pixel grid. Invalidation from
 * JUCE, and any change in the appearance key found at paint time, mark the layer for rendering
 * again.
 */
#include "AlignedComponentCache.h"

namespace zavromel
{

AlignedComponentCache::AlignedComponentCache (juce::Component& c, juce::Component& alignedAncestor, AppearanceKey key) :
    owner (c),
    ancestor (alignedAncestor),
    appearanceKey (std::move (key))
{
}

void AlignedComponentCache::install (juce::Component& owner, juce::Component& alignedAncestor, AppearanceKey appearanceKey)
{
    // setCachedComponentImage hands the new cache to the component.
    owner.setCachedComponentImage (new AlignedComponentCache (owner, alignedAncestor, std::move (appearanceKey)));
}

void AlignedComponentCache::paint (juce::Graphics& g)
{
    if (appearanceKey != nullptr)
    {
        const auto key = appearanceKey();

        // A changed key forces a fresh render even though nothing called repaint.
        if (key != renderedKey)
        {
            layer.invalidate();
            renderedKey = key;
        }
    }

    // The layer's origin is the owner's top-left corner in the ancestor's coordinates. The owner
    // paints into the layer with its cached image ignored.
    layer.draw (g, owner.getLocalBounds(), owner.isOpaque(), [this] (juce::Graphics& image) { owner.paintEntireComponent (image, true); },
                owner.getAlpha(), ancestor.getLocalPoint (&owner, juce::Point<int>()));
}

bool AlignedComponentCache::invalidateAll()
{
    layer.invalidate();
    return true;
}

// Any dirty rectangle makes the whole layer render again.
bool AlignedComponentCache::invalidate (const juce::Rectangle<int>&)
{
    layer.invalidate();
    return true;
}

void AlignedComponentCache::releaseResources()
{
    layer.release();
}

} // namespace zavromel
