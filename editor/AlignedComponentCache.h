#pragma once

#include "CachedLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace zavromel
{

// Buffers a component in an image, like setBufferedToImage, but on the physical pixel grid of an
// ancestor whose origin lies on a physical pixel. JUCE's own buffer is copied with resampling wherever
// the component's scaled position or size is fractional, which blurs it; this one is copied exactly.
// Any repaint of the component or its children renders it again, and so does a paint that finds the
// appearance key changed: the value of whatever the component shows without repainting when it changes.
class AlignedComponentCache : public juce::CachedComponentImage
{
public:
    using AppearanceKey = std::function<juce::int64()>;

    AlignedComponentCache (juce::Component& owner, juce::Component& alignedAncestor, AppearanceKey appearanceKey = {});

    // Installs a cache on the component (which then owns it).
    static void install (juce::Component& owner, juce::Component& alignedAncestor, AppearanceKey appearanceKey = {});

    void paint (juce::Graphics&) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>&) override;
    void releaseResources() override;

private:
    juce::Component& owner;
    juce::Component& ancestor;
    AppearanceKey appearanceKey;
    juce::int64 renderedKey = 0;
    CachedLayer layer;

    JUCE_DECLARE_NON_COPYABLE (AlignedComponentCache)
};

} // namespace zavromel
