#include "EmbeddedFonts.h"

#include "BinaryData.h"
#include "GlyphFallbackTypeface.h"

namespace zavromel
{

namespace
{
    juce::Typeface::Ptr makeTypeface (const char* data, int size)
    {
        return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    }

    // Space Mono lacks the UI's symbols (hammers, arrows, diamonds): they come from a system symbol font.
    juce::Typeface::Ptr makeMonoTypeface (const char* data, int size)
    {
        return new GlyphFallbackTypeface (makeTypeface (data, size), GlyphFallbackTypeface::defaultFallbackFamilies());
    }
} // namespace

EmbeddedFonts::EmbeddedFonts() :
    monoRegular (makeMonoTypeface (BinaryData::SpaceMonoRegular_ttf, BinaryData::SpaceMonoRegular_ttfSize)),
    monoBold (makeMonoTypeface (BinaryData::SpaceMonoBold_ttf, BinaryData::SpaceMonoBold_ttfSize)),
    display (makeTypeface (BinaryData::AntonRegular_ttf, BinaryData::AntonRegular_ttfSize))
{
}

namespace
{
    // Owns the typefaces until JUCE shuts down, which a plug-in module does when it is unloaded. That
    // is before static destructors run, so Debug builds see no leaked glyphs (a static holder would
    // still own them when the leak detectors check).
    struct EmbeddedFontsOwner : private juce::DeletedAtShutdown
    {
        ~EmbeddedFontsOwner() override;

        EmbeddedFonts fonts;
    };

    juce::CriticalSection ownerLock;
    EmbeddedFontsOwner* owner = nullptr;

    EmbeddedFontsOwner::~EmbeddedFontsOwner()
    {
        const juce::ScopedLock sl (ownerLock);
        owner = nullptr;
    }
} // namespace

const EmbeddedFonts& getEmbeddedFonts()
{
    const juce::ScopedLock sl (ownerLock);

    // If making a typeface throws, the ones already made are released and the next call tries again.
    if (owner == nullptr)
        owner = new EmbeddedFontsOwner();

    return owner->fonts;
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
