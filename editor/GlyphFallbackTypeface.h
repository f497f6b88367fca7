#pragma once

#include <juce_graphics/juce_graphics.h>

#include <unordered_map>
#include <vector>

namespace zavromel
{

// A typeface that draws with an embedded face and borrows each character the face lacks from the first
// installed symbol font that has it. JUCE 7 has no per-glyph font fallback on Linux (FreeType) or Windows
// (GDI): a missing character would draw as the face's empty box. Every character the embedded face has
// keeps its outline, advance and rendering exactly; the typeface takes the face's name, style and ascent.
class GlyphFallbackTypeface : public juce::CustomTypeface
{
public:
    // Families are tried in order; ones that are not installed are skipped.
    GlyphFallbackTypeface (juce::Typeface::Ptr face, juce::StringArray fallbackFamilies);
    ~GlyphFallbackTypeface() override;

    // Windows' symbol font first, then the common Linux ones.
    static juce::StringArray defaultFallbackFamilies();

    // True when the face has nothing of its own to draw for the character: it shows its missing-glyph box
    // (the glyph of a code point no font maps), or an empty outline for a character that is not white space.
    static bool lacksCharacter (juce::Typeface& face, juce::juce_wchar character);

    float getHeightToPointsFactor() const override;
    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform&, float fontHeight) override;

protected:
    bool loadGlyphIfPossible (juce::juce_wchar character) override;

private:
    struct Fallback
    {
        juce::Typeface::Ptr face;
        float scale = 1.0f; // matches the fallback's cap height to the embedded face's
    };

    const std::vector<Fallback>& getFallbacks();

    juce::Typeface::Ptr face;
    juce::StringArray fallbackFamilies;
    std::vector<Fallback> fallbacks;
    bool fallbacksFound = false;

    // The embedded face's own glyph number for each character it draws itself, so those glyphs are
    // rendered by the face exactly as before (hinting included where the platform hints).
    std::unordered_map<juce::juce_wchar, int> ownGlyphs;

    JUCE_DECLARE_NON_COPYABLE (GlyphFallbackTypeface)
};

} // namespace zavromel
