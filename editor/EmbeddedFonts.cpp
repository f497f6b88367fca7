#include "EmbeddedFonts.h"

#include "BinaryData.h"

namespace zavromel
{

namespace
{
    juce::Typeface::Ptr makeTypeface (const char* data, int size)
    {
        return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    }
} // namespace

EmbeddedFonts::EmbeddedFonts() :
    monoRegular (makeTypeface (BinaryData::SpaceMonoRegular_ttf, BinaryData::SpaceMonoRegular_ttfSize)),
    monoBold (makeTypeface (BinaryData::SpaceMonoBold_ttf, BinaryData::SpaceMonoBold_ttfSize)),
    display (makeTypeface (BinaryData::AntonRegular_ttf, BinaryData::AntonRegular_ttfSize))
{
}

const EmbeddedFonts& getEmbeddedFonts()
{
    // Kept for the life of the module and released when it unloads (members go display, monoBold,
    // monoRegular). Holding it through a shared resource pointer keeps Debug builds free of leak reports.
    static const juce::SharedResourcePointer<EmbeddedFonts> fonts;
    return fonts.get();
}

juce::Font monoFont (float height, int weight)
{
    const auto& fonts = getEmbeddedFonts();
    return juce::Font (weight < 600 ? fonts.monoRegular : fonts.monoBold).withHeight (height);
}

juce::Font displayFont (float height)
{
    return juce::Font (getEmbeddedFonts().display).withHeight (height);
}

float textWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

} // namespace zavromel
