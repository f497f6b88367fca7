#include "BinaryData.h"
#include "EmbeddedFonts.h"
#include "GlyphFallbackTypeface.h"
#include "RenderSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace zavromel;

namespace
{
struct MonoFace
{
    const char* name;
    juce::Typeface::Ptr wrapped;
    juce::Typeface::Ptr plain; // the font file alone, without fallback
};

std::vector<MonoFace> monoFaces()
{
    const auto& fonts = getEmbeddedFonts();
    return { { "regular", fonts.monoRegular,
               juce::Typeface::createSystemTypefaceFor (BinaryData::SpaceMonoRegular_ttf, (size_t) BinaryData::SpaceMonoRegular_ttfSize) },
             { "bold", fonts.monoBold,
               juce::Typeface::createSystemTypefaceFor (BinaryData::SpaceMonoBold_ttf, (size_t) BinaryData::SpaceMonoBold_ttfSize) } };
}

juce::Path outlineOf (juce::Typeface& face, juce::juce_wchar c)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    face.getGlyphPositions (juce::String::charToString (c), glyphs, offsets);

    juce::Path path;
    if (glyphs.size() == 1)
        face.getOutlineForGlyph (glyphs.getFirst(), path);
    return path;
}

bool isHexDigit (juce::juce_wchar c)
{
    return juce::String ("0123456789abcdefABCDEF").containsChar (c);
}

// Every non-ASCII character written as a UTF-8 escape in the editor's sources: the texts the UI draws.
std::set<juce::juce_wchar> symbolsInEditorSources()
{
    std::set<juce::juce_wchar> symbols;
    const auto editorDir = juce::File (ZAVROMEL_FIXTURE_DIR).getParentDirectory().getParentDirectory().getChildFile ("editor");

    for (const auto& file : editorDir.findChildFiles (juce::File::findFiles, false, "*.cpp;*.h"))
    {
        const auto source = file.loadFileAsString();

        for (int i = source.indexOf ("\\x"); i >= 0; i = source.indexOf (i + 1, "\\x"))
        {
            // A run of \xNN escapes is one or more UTF-8 sequences.
            juce::MemoryBlock bytes;
            int j = i;
            while (source.substring (j, j + 2) == "\\x" && isHexDigit (source[j + 2]) && isHexDigit (source[j + 3]))
            {
                const auto byte = (char) source.substring (j + 2, j + 4).getHexValue32();
                bytes.append (&byte, 1);
                j += 4;
            }

            const auto text = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
            for (auto p = text.getCharPointer(); ! p.isEmpty();)
                if (const auto c = p.getAndAdvance(); c >= 0x80)
                    symbols.insert (c);

            i = j - 1;
        }
    }

    return symbols;
}
} // namespace

// The symbols of the buttons, legend, hints and captions render as real glyphs, not as Space Mono's
// missing-glyph box, in both weights.
TEST (GlyphFallback, EveryUiSymbolHasAGlyph)
{
    const auto symbols = symbolsInEditorSources();

    // The scan must find at least the symbols known today: hammers, arrows, diamonds, block, triangle, dot.
    for (const auto known : std::initializer_list<juce::juce_wchar> { 0x2692, 0x21ba, 0x21b5, 0x2192, 0x25c6, 0x25c7, 0x25ae, 0x25b6, 0x00b7 })
        EXPECT_EQ (symbols.count (known), 1u) << std::hex << (int) known;

    for (const auto& face : monoFaces())
    {
        // What Space Mono draws for a character it lacks: its box under FreeType, nothing under GDI.
        const auto box = outlineOf (*face.plain, 0xffff);

        for (const auto c : symbols)
        {
            SCOPED_TRACE (juce::String (face.name) + " U+" + juce::String::toHexString ((int) c));

            const auto outline = outlineOf (*face.wrapped, c);
            EXPECT_FALSE (outline.isEmpty());
            EXPECT_NE (outline, box);
            EXPECT_FALSE (GlyphFallbackTypeface::lacksCharacter (*face.wrapped, c));

            // Drawn, it differs from the box too.
            const auto font = juce::Font (face.wrapped).withHeight (24.0f);
            const auto draw = [&font] (juce::juce_wchar ch)
            {
                return test::renderOn (juce::Colours::black, 32, 32, [&] (juce::Graphics& g)
                                       {
                                           g.setColour (juce::Colours::white);
                                           g.setFont (font);
                                           g.drawSingleLineText (juce::String::charToString (ch), 4, 24);
                                       });
            };
            const auto drawn = draw (c);
            EXPECT_TRUE (test::anyPixelDiffers (drawn, drawn.getBounds(), juce::Colours::black));
            EXPECT_FALSE (test::imagesEqual (drawn, draw (0xffff)));

            // What Space Mono has itself (the arrow, the middle dot) stays Space Mono's.
            if (! GlyphFallbackTypeface::lacksCharacter (*face.plain, c))
            {
                EXPECT_EQ (outline, outlineOf (*face.plain, c));
            }
        }
    }
}

// Everything Space Mono has keeps its outlines and widths: ASCII text measures and draws as before.
TEST (GlyphFallback, SpaceMonoGlyphsAndWidthsAreUnchanged)
{
    juce::String ascii;
    for (juce::juce_wchar c = 0x20; c < 0x7f; ++c)
        ascii += juce::String::charToString (c);

    for (const auto& face : monoFaces())
    {
        SCOPED_TRACE (face.name);
        EXPECT_EQ (face.wrapped->getName(), face.plain->getName());
        EXPECT_EQ (face.wrapped->getStyle(), face.plain->getStyle());
        EXPECT_FLOAT_EQ (face.wrapped->getAscent(), face.plain->getAscent());
        EXPECT_FLOAT_EQ (face.wrapped->getDescent(), face.plain->getDescent());

        for (auto p = ascii.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            EXPECT_EQ (outlineOf (*face.wrapped, c), outlineOf (*face.plain, c)) << (char) c;
        }

        for (const auto& text : { ascii, juce::String ("ZAVROMEL VST3"), juce::String ("// LOW-END FOUNDRY"), juce::String ("42 %") })
            for (const float kerning : { 0.0f, 0.26f })
            {
                const auto wrapped = juce::Font (face.wrapped).withHeight (9.5f).withExtraKerningFactor (kerning);
                const auto plain = juce::Font (face.plain).withHeight (9.5f).withExtraKerningFactor (kerning);
                EXPECT_EQ (textWidth (wrapped, text), textWidth (plain, text)) << text;
            }

        // A character nobody has keeps Space Mono's own box and advance, so text still lays out as before.
        EXPECT_EQ (outlineOf (*face.wrapped, 0xfffe), outlineOf (*face.plain, 0xfffe));
        EXPECT_EQ (textWidth (juce::Font (face.wrapped).withHeight (12.0f), juce::String::charToString (0xfffe)),
                   textWidth (juce::Font (face.plain).withHeight (12.0f), juce::String::charToString (0xfffe)));
    }
}

TEST (GlyphFallback, SkipsFamiliesThatAreNotInstalled)
{
    const auto plain = juce::Typeface::createSystemTypefaceFor (BinaryData::SpaceMonoRegular_ttf,
                                                                (size_t) BinaryData::SpaceMonoRegular_ttfSize);

    // Without any fallback, a missing symbol stays the box.
    juce::Typeface::Ptr alone = new GlyphFallbackTypeface (plain, {});
    EXPECT_TRUE (GlyphFallbackTypeface::lacksCharacter (*alone, 0x2692));
    EXPECT_EQ (outlineOf (*alone, 0x2692), outlineOf (*plain, 0x2692));

    // A family that does not exist is passed over for the next one.
    auto families = GlyphFallbackTypeface::defaultFallbackFamilies();
    families.insert (0, "No Such Family Anywhere");
    juce::Typeface::Ptr withFallback = new GlyphFallbackTypeface (plain, families);
    EXPECT_FALSE (GlyphFallbackTypeface::lacksCharacter (*withFallback, 0x2692));
}
