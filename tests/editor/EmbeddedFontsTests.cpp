/*
 * Tests the embedded font helpers. getEmbeddedFonts returns one shared set of three typefaces.
 * monoFont picks the regular or bold mono face by weight and adds no kerning or horizontal scale.
 * displayFont uses the display face. textWidth measures text as a GlyphArrangement's bounding box
 * does, spaces included.
 */
#include "EmbeddedFonts.h"

#include <gtest/gtest.h>

using namespace zavromel;

TEST (EmbeddedFonts, AreMadeOnceFromTheModuleData)
{
    const auto& fonts = getEmbeddedFonts();
    // The same address on a second call shows the set is built once and then reused.
    EXPECT_EQ (&fonts, &getEmbeddedFonts());

    ASSERT_NE (fonts.monoRegular, nullptr);
    ASSERT_NE (fonts.monoBold, nullptr);
    ASSERT_NE (fonts.display, nullptr);

   #if JUCE_WINDOWS
    // JUCE's Windows typefaces made from memory take the font's full name and leave the style empty.
    EXPECT_EQ (fonts.monoRegular->getName(), "Space Mono Regular");
    EXPECT_EQ (fonts.monoBold->getName(), "Space Mono Bold");
    EXPECT_EQ (fonts.display->getName(), "Anton Regular");
   #else
    // Here family and style come back as separate names.
    EXPECT_EQ (fonts.monoRegular->getName(), "Space Mono");
    EXPECT_EQ (fonts.monoRegular->getStyle(), "Regular");
    EXPECT_EQ (fonts.monoBold->getName(), "Space Mono");
    EXPECT_EQ (fonts.monoBold->getStyle(), "Bold");
    EXPECT_EQ (fonts.display->getName(), "Anton");
   #endif
}

TEST (EmbeddedFonts, WeightChoosesTheFace)
{
    const auto& fonts = getEmbeddedFonts();

    struct Case { float height; int weight; bool bold; };
    // The cases straddle the threshold: 599 stays regular, and 600 and above take the bold face.
    const Case cases[] { { 12.0f, 400, false }, { 12.0f, 500, false }, { 12.0f, 599, false },
                         { 12.0f, 600, true }, { 14.0f, 700, true } };

    for (const auto& c : cases)
    {
        const auto font = monoFont (c.height, c.weight);
        EXPECT_EQ (font.getTypefacePtr(), c.bold ? fonts.monoBold : fonts.monoRegular) << c.weight;
        EXPECT_FLOAT_EQ (font.getHeight(), c.height);
        // No kerning or stretch is added, so callers' own withExtraKerningFactor is the only
        // kerning applied.
        EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.0f);
        EXPECT_FLOAT_EQ (font.getHorizontalScale(), 1.0f);
    }

    // Kerning applied by callers keeps the embedded face.
    EXPECT_EQ (monoFont (9.5f, 500).withExtraKerningFactor (0.16f).getTypefacePtr(), fonts.monoRegular);

    const auto title = displayFont (40.0f);
    EXPECT_EQ (title.getTypefacePtr(), fonts.display);
    EXPECT_FLOAT_EQ (title.getHeight(), 40.0f);
}

TEST (TextWidth, MatchesTheGlyphArrangementIncludingWhitespace)
{
    const auto font = monoFont (12.0f, 500);

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, "BAR 3", 0.0f, 0.0f);
    // Passing true to getBoundingBox counts whitespace, which is what textWidth must match.
    EXPECT_FLOAT_EQ (textWidth (font, "BAR 3"), glyphs.getBoundingBox (0, -1, true).getWidth());

    // Space Mono is monospaced: a trailing space adds one full advance.
    const float one = textWidth (font, "A");
    EXPECT_GT (one, 0.0f);
    EXPECT_NEAR (textWidth (font, "A "), 2.0f * one, 0.01f);
    EXPECT_NEAR (textWidth (font, "ABCD"), 4.0f * one, 0.01f);

    // An empty string measures exactly zero.
    EXPECT_EQ (textWidth (font, {}), 0.0f);
    // Positive extra kerning widens the text.
    EXPECT_GT (textWidth (font.withExtraKerningFactor (0.2f), "ABCD"), textWidth (font, "ABCD"));
}
