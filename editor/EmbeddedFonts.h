#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zavromel
{

// The three typefaces compiled into the module. Made once per process and shared by every editor;
// fonts must be built from these handles, because a typeface loaded from memory cannot be found
// again by its family name. The two Space Mono faces draw the characters Space Mono lacks with an
// installed symbol font (see GlyphFallbackTypeface); the display face is used for its title letters only.
struct EmbeddedFonts
{
    EmbeddedFonts();

    juce::Typeface::Ptr monoRegular;
    juce::Typeface::Ptr monoBold;
    juce::Typeface::Ptr display;

    JUCE_DECLARE_NON_COPYABLE (EmbeddedFonts)
};

const EmbeddedFonts& getEmbeddedFonts();

// Space Mono: weights below 600 take the regular face, 600 and above the bold one.
juce::Font monoFont (float height, int weight);

// Anton, the display face of the title.
juce::Font displayFont (float height);

// Width of the text laid out on one line, whitespace included.
float textWidth (const juce::Font& font, const juce::String& text);

} // namespace zavromel
