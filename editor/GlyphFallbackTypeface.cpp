/*
 * Implements a CustomTypeface that fills its glyph table one character at a time: a requested
 * character keeps the embedded face's own glyph when the face has one, otherwise its outline is
 * borrowed from the first installed fallback family that has it, scaled to match cap heights.
 * Characters kept from the face are remembered with their glyph numbers, so getEdgeTableForGlyph
 * hands them back to the face for rendering, while borrowed ones are drawn from the stored
 * outline. The fallback faces are looked up once, on the first character the face lacks.
 */
#include "GlyphFallbackTypeface.h"

namespace zavromel
{

namespace
{
    // A noncharacter: no font maps it, so every face answers it with its missing-glyph box.
    constexpr juce::juce_wchar unmappedCharacter = 0xffff;

    struct FaceGlyph
    {
        int number = -1;
        float advance = 0.0f;
        juce::Path outline;
    };

    FaceGlyph glyphOf (juce::Typeface& face, juce::juce_wchar character)
    {
        juce::Array<int> numbers;
        juce::Array<float> offsets;
        face.getGlyphPositions (juce::String::charToString (character), numbers, offsets);

        FaceGlyph glyph;

        // Anything other than exactly one glyph with a start and an end offset is reported as no
        // glyph, with number -1.
        if (numbers.size() != 1 || offsets.size() != 2)
            return glyph;

        glyph.number = numbers.getFirst();
        // The second offset is where the glyph ends, so it is the advance from a start at 0.
        glyph.advance = offsets[1];
        face.getOutlineForGlyph (glyph.number, glyph.outline);
        return glyph;
    }

    float capHeightOf (juce::Typeface& face)
    {
        // A face without an 'H' gives 0 here, which getFallbacks treats as no scaling.
        return glyphOf (face, 'H').outline.getBounds().getHeight();
    }

    bool isBold (const juce::Typeface& face)
    {
        // Windows names a typeface made from memory by its full name and leaves the style empty.
        return face.getStyle().containsIgnoreCase ("Bold") || face.getName().containsIgnoreCase ("Bold");
    }
} // namespace

GlyphFallbackTypeface::GlyphFallbackTypeface (juce::Typeface::Ptr embeddedFace, juce::StringArray families) :
    face (std::move (embeddedFace)),
    fallbackFamilies (std::move (families))
{
    jassert (face != nullptr);
    // Space is the default character for characters that no glyph is found for.
    setCharacteristics (face->getName(), face->getStyle(), face->getAscent(), L' ');
}

GlyphFallbackTypeface::~GlyphFallbackTypeface() = default;

juce::StringArray GlyphFallbackTypeface::defaultFallbackFamilies()
{
    return { "Segoe UI Symbol", "DejaVu Sans", "Noto Sans Symbols 2", "Noto Sans", "Noto Sans Mono" };
}

bool GlyphFallbackTypeface::lacksCharacter (juce::Typeface& face, juce::juce_wchar character)
{
    const auto glyph = glyphOf (face, character);

    if (glyph.number < 0)
        return true;

    // An empty outline is genuine only for white space; for any other character the face draws
    // nothing.
    if (glyph.outline.isEmpty())
        return ! juce::CharacterFunctions::isWhitespace (character);

    return glyph.outline == glyphOf (face, unmappedCharacter).outline;
}

float GlyphFallbackTypeface::getHeightToPointsFactor() const
{
    return face->getHeightToPointsFactor();
}

juce::EdgeTable* GlyphFallbackTypeface::getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform, float fontHeight)
{
    // Glyph numbers here are characters; make sure this one is loaded before asking whose it is.
    juce::Path unused;
    getOutlineForGlyph (glyphNumber, unused);

    const auto own = ownGlyphs.find ((juce::juce_wchar) glyphNumber);

    if (own != ownGlyphs.end())
        return face->getEdgeTableForGlyph (own->second, transform, fontHeight);

    return CustomTypeface::getEdgeTableForGlyph (glyphNumber, transform, fontHeight);
}

bool GlyphFallbackTypeface::loadGlyphIfPossible (juce::juce_wchar character)
{
    const auto own = glyphOf (*face, character);

    if (! lacksCharacter (*face, character))
    {
        // Recorded so getEdgeTableForGlyph renders the character through the face with this glyph
        // number.
        ownGlyphs[character] = own.number;
        addGlyph (character, own.outline, own.advance);
        return true;
    }

    for (const auto& fallback : getFallbacks())
    {
        if (lacksCharacter (*fallback.face, character))
            continue;

        auto borrowed = glyphOf (*fallback.face, character);
        // Example: an embedded cap height of 0.7 and a fallback cap height of 0.5 give a scale of
        // 1.4, so both outline and advance grow by 1.4.
        borrowed.outline.applyTransform (juce::AffineTransform::scale (fallback.scale));
        addGlyph (character, borrowed.outline, borrowed.advance * fallback.scale);
        return true;
    }

    // Nobody has it: the embedded face's own box, laid out as before.
    if (own.number >= 0)
    {
        ownGlyphs[character] = own.number;
        addGlyph (character, own.outline, own.advance);
        return true;
    }

    return false;
}

const std::vector<GlyphFallbackTypeface::Fallback>& GlyphFallbackTypeface::getFallbacks()
{
    if (fallbacksFound)
        return fallbacks;

    // Set before the search, so a search that finds nothing is not repeated; fallbacks then stays
    // empty and every missing character takes the face's own box.
    fallbacksFound = true;

    const auto installed = juce::Font::findAllTypefaceNames();
    const float capHeight = capHeightOf (*face);
    // A bold embedded face asks for the bold style of each fallback family.
    const int weight = isBold (*face) ? juce::Font::bold : juce::Font::plain;

    for (const auto& family : fallbackFamilies)
    {
        if (! installed.contains (family, true))
            continue;

        // The 10-point height only picks the typeface; outlines and cap heights are read from the
        // typeface itself.
        auto fallbackFace = juce::Font (family, 10.0f, weight).getTypefacePtr();

        if (fallbackFace == nullptr)
            continue;

        const float theirCapHeight = capHeightOf (*fallbackFace);
        const float scale = capHeight > 0.0f && theirCapHeight > 0.0f ? capHeight / theirCapHeight : 1.0f;
        fallbacks.push_back ({ std::move (fallbackFace), scale });
    }

    return fallbacks;
}

} // namespace zavromel
