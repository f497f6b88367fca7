#include "EditorHarness.h"
#include "ParameterHelpers.h"
#include "ProcessorTestAccess.h"

#include <gtest/gtest.h>

#include <cstdlib>

using zavromel::PatternNote;
using zavromel::test::EditorHarness;
using zavromel::test::setParameter;

namespace
{
// Four bars of a made-up line: every register, loud and quiet notes, long notes, and slides both
// wide enough for a pointed end and too narrow for one.
std::vector<PatternNote> goldenPattern()
{
    std::vector<PatternNote> notes;
    const int pitches[] { 36, 36, 43, 41, 48, 39, 36, 46, 53, 43, 38, 36 };

    for (int step = 0, i = 0; step < 64; ++i)
    {
        PatternNote note;
        note.step = step;
        note.pitch = pitches[i % 12];
        note.velocity = 0.1f + 0.9f * (float) ((i * 7) % 10) / 9.0f;
        const int gap = (i % 5 == 3) ? 3 : (i % 3 == 0 ? 2 : 1);
        note.slide = (i % 4 == 1);
        note.length = note.slide ? (float) gap : juce::jmin ((float) gap - 0.05f, 0.4f + 0.35f * (float) (i % 4));
        notes.push_back (note);
        step += gap;
    }

    return notes;
}

juce::File outputFile (const juce::String& name)
{
    auto dir = juce::File (ZAVROMEL_TEST_OUTPUT_DIR);
    dir.createDirectory();
    return dir.getChildFile (name);
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

struct Difference
{
    int worstChannel = 0;
    int pixelsOver = 0;
};

Difference compare (const juce::Image& a, const juce::Image& b, int tolerance)
{
    Difference d;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const int worst = juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                          std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()));
            d.worstChannel = juce::jmax (d.worstChannel, worst);
            if (worst > tolerance)
                ++d.pixelsOver;
        }
    return d;
}
} // namespace

// The whole window at scale 1 with a fixed pattern, one locked bar and frozen animations, against a
// reference picture. Set ZAVROMEL_UPDATE_GOLDEN=1 to rewrite the reference after a deliberate change.
TEST (MainViewGolden, WholeViewMatchesTheReference)
{
    EditorHarness harness;
    setParameter (harness.processor, "bars", 2.0f); // four bars
    setParameter (harness.processor, "key", 9.0f);
    setParameter (harness.processor, "genre", 4.0f);
    setParameter (harness.processor, "density", 0.73f);
    harness.processor.setSeed (305419896u);
    harness.processor.setLock ("scale", true);
    harness.processor.setLock ("swing", true);
    harness.processor.barLocked[2].store (true);
    ZavromelProcessorTestAccess::setPattern (harness.processor, goldenPattern(), { 9, 1, 4, 2 });
    harness.processor.patternChanged.store (false);

    harness.openEditor();
    auto& view = harness.view();
    MainViewTestAccess::stopTimer (view);

    // Every spark alive, the sweep mid-way and the flash fading.
    view.animationClock = 2.5;
    view.forgeSweep = 0.45f;
    view.strikeFlash = 0.6f;
    view.generateButton.strikePhase = 2.0f;

    const auto image = view.createComponentSnapshot (view.getLocalBounds(), true, 1.0f);
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 1140, 772));
    ASSERT_TRUE (writePng (image, outputFile ("main_view.png")));

    const auto reference = juce::File (ZAVROMEL_FIXTURE_DIR).getChildFile ("main_view_golden.png");

    if (juce::SystemStats::getEnvironmentVariable ("ZAVROMEL_UPDATE_GOLDEN", {}) == "1")
    {
        ASSERT_TRUE (writePng (image, reference));
        GTEST_SKIP() << "reference rewritten: " << reference.getFullPathName();
    }

#if ! JUCE_LINUX
    // Glyphs are rasterised by each platform's own font engine; the reference was drawn through FreeType.
    GTEST_SKIP() << "reference picture drawn with FreeType";
#endif

    const auto expected = juce::ImageFileFormat::loadFrom (reference);
    ASSERT_TRUE (expected.isValid()) << "missing " << reference.getFullPathName();
    ASSERT_EQ (expected.getBounds(), image.getBounds());

    // Small rounding differences between builds are fine; anything drawn differently is not.
    const auto difference = compare (image.convertedToFormat (juce::Image::ARGB), expected.convertedToFormat (juce::Image::ARGB), 6);
    EXPECT_EQ (difference.pixelsOver, 0) << "worst channel difference " << difference.worstChannel << "; rendered picture: "
                                         << outputFile ("main_view.png").getFullPathName();
}
