/*
 * Tests the processor's saved state: a save followed by a load restores parameters, locks, seed,
 * bar locks and the pattern and then saves identical bytes, the saved PATTERN element has a fixed
 * layout, and the reading helpers truncate, clamp and default their values. Loading takes the
 * stored pattern without generating one, picks a source from SOURCE or from the pattern itself,
 * and generates from the root seed when no PATTERN is present. The helpers build test blocks from
 * a fresh instance's own save by swapping its PATTERN element and optionally adding root
 * attributes. The last test checks that malformed blocks leave the state untouched.
 */
#include "ParameterHelpers.h"
#include "SavedState.h"
#include "StateTestSupport.h"

#include "PatternFinaliser.h"

#include <gtest/gtest.h>

#include <random>

using namespace zavromel;
using namespace zavromel::test;

namespace
{
// Builds a reproducible pattern of random notes. One draw per step keeps about a third of the
// steps, giving pitches 24 to 96, velocities 0.05 to just under 1.0, lengths 0.1 to about 10.4,
// and a slide on about one note in four.
std::vector<PatternNote> makePattern (uint32_t seed, int bars)
{
    // A braced initialiser evaluates its g() calls left to right, so a given seed yields the same
    // notes on every compiler.
    std::mt19937 g (seed);
    std::vector<PatternNote> notes;
    for (int s = 0; s < bars * 16; ++s)
        if (g() % 3 == 0)
            notes.push_back ({ s, 24 + (int) (g() % 73), 0.05f + (float) (g() % 9500) / 10000.0f,
                               0.1f + (float) (g() % 1000) / 97.0f, g() % 4 == 0 });
    // Passes the notes through the same finaliser that loading applies, so they have the form the
    // processor holds.
    finalisePattern (notes, bars);
    return notes;
}

// A block holding a fresh instance's root with the given PATTERN element text (or none) in place of its own.
juce::MemoryBlock blockWithPattern (const juce::String& patternXml, const juce::String& rootAttributes = {})
{
    // Starting from a real save keeps every other child and attribute valid, so only the pattern
    // part varies between tests.
    ZavromelAudioProcessor fresh;
    auto root = parseStateBlock (saveState (fresh));
    // Removes the PATTERN element the save wrote. An empty patternXml therefore yields a block
    // with no pattern at all.
    root->deleteAllChildElementsWithTagName ("PATTERN");
    if (patternXml.isNotEmpty())
        root->addChildElement (juce::parseXML (patternXml).release());

    // Single-line text without the XML header lets the replace below find the root's opening tag
    // as the first "<Tillmoor".
    auto text = root->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    if (rootAttributes.isNotEmpty())
        text = text.replaceFirstOccurrenceOf ("<Tillmoor", "<Tillmoor " + rootAttributes);
    // Wraps the text in the binary block format that loadState reads, the same format whose magic
    // and length bytes the last test corrupts.
    return makeStateBlock (text);
}

// Collects what snapshotPattern reports after a load: pattern notes, source notes, the pattern
// header and the source info.
struct Loaded
{
    std::vector<PatternNote> notes, sourceNotes;
    PatternHeader header;
    SourceInfo source;
};

Loaded loadPattern (ZavromelAudioProcessor& p, const juce::String& patternXml, const juce::String& rootAttributes = {})
{
    loadState (p, blockWithPattern (patternXml, rootAttributes));
    Loaded l;
    // The fourth argument, the revision output, is skipped with nullptr.
    p.snapshotPattern (l.notes, &l.header, &l.source, nullptr, &l.sourceNotes);
    return l;
}

// Attributes become string properties, so the reading helpers must parse text just as they do for
// a real load.
juce::ValueTree treeFromXml (const juce::String& xml)
{
    return juce::ValueTree::fromXml (xml);
}
} // namespace

//==============================================================================
TEST (SavedState, RoundTripRestoresEverythingAndSavesTheSameBytes)
{
    ZavromelAudioProcessor original;
    setParameter (original, ParamIDs::key, 3);
    setParameter (original, ParamIDs::scale, 4);
    setParameter (original, ParamIDs::genre, 5);
    setParameter (original, ParamIDs::bars, 2);
    setParameter (original, ParamIDs::baseOctave, 3);
    setParameter (original, ParamIDs::swing, 0.37f);
    setParameter (original, ParamIDs::randomness, 0.91f);
    original.setLock (ParamIDs::key, true);
    original.setLock ("seed", true);
    original.setLock (ParamIDs::density, false);
    // A seed above 2^31 checks that the root seed survives as an unsigned value.
    original.setSeed (4000000000u);
    // A plain tree property that is not a parameter must also travel through the save.
    original.apvts.state.setProperty ("editorScale", 1.25, nullptr);
    for (const int bar : { 0, 3, 7 })
        original.setBarLocked (bar, true);

    // A pattern without a usable seed, so the source travels too.
    original.commitPattern (makePattern (1, 4), { 3, 4, 4, 3 }, { 0, 4000000000u, 17, 5, 2, 2, 1 }, makePattern (2, 2));

    // The first save is kept so the restored instance's own save can be compared byte for byte at
    // the end.
    const auto first = saveState (original);
    const auto before = ObservedState::of (original);

    ZavromelAudioProcessor restored;
    loadState (restored, first);
    const auto after = ObservedState::of (restored);

    EXPECT_EQ (after.notes, before.notes);
    EXPECT_EQ (after.sourceNotes, before.sourceNotes);
    EXPECT_EQ (after.header, before.header);
    EXPECT_EQ (after.source, before.source);
    EXPECT_EQ (after.currentSeed, 4000000000u);
    EXPECT_EQ (after.barLocks, before.barLocks);
    EXPECT_TRUE (restored.isLocked (ParamIDs::key));
    EXPECT_TRUE (restored.isLocked ("seed"));
    EXPECT_FALSE (restored.isLocked (ParamIDs::density));
    EXPECT_EQ ((double) restored.apvts.state.getProperty ("editorScale"), 1.25);
    // Every parameter must be a RangedAudioParameter, and its raw value must match after the load.
    // The parameter ID is printed when a value differs.
    for (auto* parameter : original.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (restored.apvts.getRawParameterValue (ranged->getParameterID())->load(),
                   original.apvts.getRawParameterValue (ranged->getParameterID())->load())
            << ranged->getParameterID();
    }

    // Equal bytes show that loading neither adds nor drops anything that saving writes.
    EXPECT_EQ (after.saved, first) << after.saved.toString() << "\n" << first.toString();
}

TEST (SavedState, RoundTripOfASeededPatternKeepsNoSource)
{
    ZavromelAudioProcessor original;
    original.setSeed (99);
    // Engine 2 with the nonzero seed 99 counts as a usable seed, so no source notes are committed
    // and none come back.
    original.commitPattern (makePattern (5, 2), { 0, 1, 2, 2 }, { 2, 99, 412, 0, 1, 2, 2 }, {});

    ZavromelAudioProcessor restored;
    loadState (restored, saveState (original));
    EXPECT_EQ (ObservedState::of (restored).saved, saveState (original));

    std::vector<PatternNote> notes, source;
    SourceInfo info;
    restored.snapshotPattern (notes, nullptr, &info, nullptr, &source);
    // The source info still returns whole, even though no SOURCE element is written.
    EXPECT_EQ (info, (SourceInfo { 2, 99, 412, 0, 1, 2, 2 }));
    EXPECT_TRUE (source.empty());
}

TEST (SavedState, SaveWritesOnePatternElementLastWithPropertiesInOrder)
{
    ZavromelAudioProcessor p;
    auto empty = parseStateBlock (saveState (p));
    ASSERT_NE (empty, nullptr);
    EXPECT_EQ (empty->getTagName(), "Tillmoor");

    // The PATTERN element must be the last child of the root.
    auto* pattern = empty->getChildElement (empty->getNumChildElements() - 1);
    ASSERT_NE (pattern, nullptr);
    EXPECT_EQ (pattern->getTagName(), "PATTERN");
    // A fresh instance has no notes, so the element carries attributes only.
    EXPECT_EQ (pattern->getNumChildElements(), 0);

    juce::StringArray names;
    for (int i = 0; i < pattern->getNumAttributes(); ++i)
        names.add (pattern->getAttributeName (i));
    // Attribute order is part of the format, and the round-trip byte comparison depends on it.
    EXPECT_EQ (names.joinIntoString (","), "version,engine,patternSeed,key,scale,bars,octave,barLocks,lastTemplate");
    EXPECT_EQ (pattern->getStringAttribute ("version"), "2");

    p.setBarLocked (1, true);
    p.setBarLocked (6, true);
    // Header {2,3,1,4} gives one bar. Source engine 0 makes the seed unusable, so a SOURCE child
    // with one note is written.
    p.commitPattern ({ { 0, 40, 0.5f, 1.0f, false }, { 4, 43, 1.0f, 12.0f, true } }, { 2, 3, 1, 4 },
                     { 0, 0, -1, 7, 0, 2, 1 }, { { 3, 50, 0.25f, 2.0f, false } });

    auto saved = parseStateBlock (saveState (p));
    int patternCount = 0;
    for (auto* child : saved->getChildWithTagNameIterator ("PATTERN"))
        patternCount += child != nullptr ? 1 : 0;
    ASSERT_EQ (patternCount, 1);
    pattern = saved->getChildElement (saved->getNumChildElements() - 1);
    EXPECT_EQ (pattern->getTagName(), "PATTERN");
    // Bars 1 and 6 give the mask 2 + 64 = 66.
    EXPECT_EQ (pattern->getIntAttribute ("barLocks"), 66);
    EXPECT_EQ (pattern->getIntAttribute ("bars"), 1);
    EXPECT_EQ (pattern->getIntAttribute ("engine"), 0);
    // Two N children, one per note, are followed by the SOURCE child.
    EXPECT_EQ (pattern->getNumChildElements(), 3);
    // Note attributes run s, n, v, l, g. A whole length is written as "1.0" and a slide flag as 0
    // or 1.
    EXPECT_EQ (pattern->getChildElement (0)->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               R"(<N s="0" n="40" v="0.5" l="1.0" g="0"/>)");
    EXPECT_EQ (pattern->getChildElement (1)->getStringAttribute ("g"), "1");

    auto* source = pattern->getChildElement (2);
    EXPECT_EQ (source->getTagName(), "SOURCE");
    // SOURCE begins with the source info's header fields. Key 7 is the fourth value of the
    // committed source info.
    EXPECT_EQ (source->getAttributeName (0) + source->getAttributeName (1) + source->getAttributeName (2)
                   + source->getAttributeName (3),
               "keyscalebarsoctave");
    EXPECT_EQ (source->getIntAttribute ("key"), 7);
    EXPECT_EQ (source->getNumChildElements(), 1);

    // The live tree never holds the pattern.
    EXPECT_FALSE (p.apvts.state.getChildWithName ("PATTERN").isValid());
}

TEST (SavedState, SeedAboveTwoToTheThirtyOneStaysPositive)
{
    ZavromelAudioProcessor p;
    // 4294967295 is the largest 32-bit seed. Both the root "seed" and the PATTERN "patternSeed"
    // must be written as unsigned decimal text.
    p.setSeed (4294967295u);
    p.commitPattern ({ { 0, 40, 0.5f, 1.0f, false } }, { 0, 1, 2, 2 }, { 2, 4294967295u, 3, 0, 1, 2, 2 }, {});
    const auto xml = parseStateBlock (saveState (p));
    EXPECT_EQ (xml->getStringAttribute ("seed"), "4294967295");
    EXPECT_EQ (xml->getChildByName ("PATTERN")->getStringAttribute ("patternSeed"), "4294967295");
}

//==============================================================================
TEST (SavedStateReading, IntPropertiesTruncateAndClamp)
{
    // getIntProperty takes a name, a minimum, a maximum and a default. Fractions truncate toward
    // zero, so 2.9 gives 2 and -2.9 gives -2, and values beyond the range clamp to its ends.
    const auto e = treeFromXml (R"(<X a="2.9" b="-2.9" c="1e20" d="-1e20" e="abc" f="" g="7"/>)");
    EXPECT_EQ (getIntProperty (e, "a", -5, 5, 9), 2);
    EXPECT_EQ (getIntProperty (e, "b", -5, 5, 9), -2);
    EXPECT_EQ (getIntProperty (e, "c", -5, 5, 9), 5);
    EXPECT_EQ (getIntProperty (e, "d", -5, 5, 9), -5);
    EXPECT_EQ (getIntProperty (e, "e", -5, 5, 9), 0); // text that is no number reads as 0
    // Empty text gives 1 here, the minimum, not the default 9. Only a missing property returns the
    // default.
    EXPECT_EQ (getIntProperty (e, "f", 1, 5, 9), 1);
    EXPECT_EQ (getIntProperty (e, "missing", -5, 5, 9), 9);
    // With the full int32 range as bounds, a plain value passes through unchanged.
    EXPECT_EQ (getIntProperty (e, "g", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 0), 7);

    // Non-finite doubles are set directly, since they cannot be given as XML text. Both fall back
    // to the default 4.
    juce::ValueTree direct ("X");
    direct.setProperty ("inf", std::numeric_limits<double>::infinity(), nullptr);
    direct.setProperty ("nan", std::numeric_limits<double>::quiet_NaN(), nullptr);
    EXPECT_EQ (getIntProperty (direct, "inf", 0, 10, 4), 4);
    EXPECT_EQ (getIntProperty (direct, "nan", 0, 10, 4), 4);
}

TEST (SavedStateReading, HeaderBarsSnapAndFieldsClamp)
{
    struct Case
    {
        const char* attributes;
        PatternHeader expected;
    };
    // Bars snap down to 1, 2, 4 or 8, so 3 gives 2 and 5 or 7 give 4. 100 clamps to 8, and 0 or -9
    // give 1. Key clamps to 0..11, scale to 0..8 and octave to 1..4, and key 4.99 truncates to 4.
    const Case cases[] {
        { R"(bars="3")", { 5, 2, 2, 3 } },
        { R"(bars="5")", { 5, 2, 4, 3 } },
        { R"(bars="7")", { 5, 2, 4, 3 } },
        { R"(bars="100")", { 5, 2, 8, 3 } },
        { R"(bars="0")", { 5, 2, 1, 3 } },
        { R"(bars="-9" key="12" scale="-1" octave="0")", { 11, 0, 1, 1 } },
        { R"(key="4.99" scale="9" octave="7")", { 4, 8, 8, 4 } },
        { R"()", { 5, 2, 8, 3 } },
    };
    for (const auto& c : cases)
    {
        // The header is filled first, so a missing attribute shows up as its value left unchanged,
        // as the empty case checks.
        PatternHeader header { 5, 2, 8, 3 };
        readPatternHeader (treeFromXml (juce::String ("<P ") + c.attributes + "/>"), header);
        EXPECT_EQ (header, c.expected) << c.attributes;
    }
}

TEST (SavedStateReading, NoteChildrenTakeDefaultsThenTheFinaliser)
{
    const auto element = treeFromXml (R"(<PATTERN>
        <N n="40"/>
        <N s="2.7" v="0.5" l="3" g="1"/>
        <N s="4" n="200" v="7" l="-3" g="0"/>
        <N s="6" n="-4" v="nan" l="1e300"/>
        <N s="1000" n="40"/>
        <SOURCE><N s="8" n="50"/></SOURCE>
        <M s="9" n="50"/>
    </PATTERN>)");

    // Only direct N children of a one-bar pattern are read. The N under SOURCE and the M element
    // are skipped, and the note without "s" and the note at step 1000 are not among the three
    // results.
    const auto notes = readNoteChildren (element, 1);
    ASSERT_EQ (notes.size(), 3u);

    // No "s": dropped. No "n": pitch 36. Step truncated. A slide reaches exactly to the next note.
    EXPECT_EQ (notes[0], (PatternNote { 2, 36, 0.5f, 2.0f, true }));
    // Pitch 200 clamps to 127 and folds to 91; velocity and length are clamped by the finaliser.
    EXPECT_EQ (notes[1].step, 4);
    EXPECT_EQ (notes[1].pitch, 91);
    EXPECT_EQ (notes[1].velocity, 1.0f);
    EXPECT_EQ (notes[1].length, 0.1f);
    // Pitch -4 clamps to 0 and folds to 24; a non-finite velocity takes the finaliser's default.
    EXPECT_EQ (notes[2].step, 6);
    EXPECT_EQ (notes[2].pitch, 24);
    EXPECT_EQ (notes[2].velocity, 0.8f);
    // The length 1e300 is only bounded here, at no more than 16 steps, not pinned to one value.
    EXPECT_LE (notes[2].length, 16.0f);

    // An element with no children gives an empty vector.
    EXPECT_TRUE (readNoteChildren (treeFromXml ("<PATTERN/>"), 2).empty());
}

TEST (SavedStateReading, SeedPropertiesOutsideTheRangeMeanNone)
{
    // getSeedProperty accepts 0..4294967295. Negative, oversized and non-numeric text all give 0,
    // and only a missing property gives the default.
    const auto e = treeFromXml (R"(<X a="777" b="0" c="-1" d="4294967295" e="4294967296" f="18446744073709551617" g="junk"/>)");
    EXPECT_EQ (getSeedProperty (e, "a", 5), 777u);
    EXPECT_EQ (getSeedProperty (e, "b", 5), 0u);
    EXPECT_EQ (getSeedProperty (e, "c", 5), 0u);
    EXPECT_EQ (getSeedProperty (e, "d", 5), 4294967295u);
    EXPECT_EQ (getSeedProperty (e, "e", 5), 0u);
    EXPECT_EQ (getSeedProperty (e, "f", 5), 0u); // would wrap to 1 as a 64-bit integer
    EXPECT_EQ (getSeedProperty (e, "g", 5), 0u);
    EXPECT_EQ (getSeedProperty (e, "missing", 5), 5u);
}

//==============================================================================
TEST (SavedStateLoading, PatternPropertiesReadWithTheirDefaultsAndClamps)
{
    struct Case
    {
        const char* attributes;
        int32_t engine;
        uint32_t seed;
        int32_t lastTemplate;
    };
    // The engine truncates and defaults to 1 when absent. lastTemplate clamps to -1..1000, and
    // text such as "inf" gives -1. A patternSeed of 2^32 reads as 0.
    const Case cases[] {
        { R"(engine="2.9" patternSeed="5" lastTemplate="5000")", 2, 5, 1000 },
        { R"(engine="-0.5" patternSeed="5" lastTemplate="-7")", 0, 5, -1 },
        { R"(engine="1e9" patternSeed="4294967296")", 0, 0, -1 },
        { R"(engine="999999999.9" lastTemplate="12.8")", 999999999, 321, 12 },
        { R"(patternSeed="0" lastTemplate="inf")", 1, 0, -1 },
        { R"()", 1, 321, -1 }, // an absent seed is the root's seed
    };
    for (const auto& c : cases)
    {
        ZavromelAudioProcessor p;
        // Every case sets the root seed to 321. A missing patternSeed falls back to it.
        const auto l = loadPattern (p, juce::String ("<PATTERN ") + c.attributes + "/>", R"(seed="321")");
        EXPECT_EQ (l.source.engine, c.engine) << c.attributes;
        EXPECT_EQ (l.source.seed, c.seed) << c.attributes;
        EXPECT_EQ (l.source.lastTemplate, c.lastTemplate) << c.attributes;
        // The processor's current seed always comes from the root, whatever the patternSeed says.
        EXPECT_EQ (p.currentSeed.load(), 321u);
    }
}

TEST (SavedStateLoading, BarLocksComeFromTheMask)
{
    ZavromelAudioProcessor p;
    // The mask clamps to 0..255. The low eight bits of 300 are only bits 2, 3 and 5, yet all eight
    // bars are locked, and -3 locks none.
    loadPattern (p, R"(<PATTERN barLocks="300"/>)");
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE (p.isBarLocked (i)) << i;

    // 5 sets bits 0 and 2, so only bars 0 and 2 are locked.
    loadPattern (p, R"(<PATTERN barLocks="5"/>)");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (p.isBarLocked (i), i == 0 || i == 2) << i;

    loadPattern (p, R"(<PATTERN barLocks="-3"/>)");
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE (p.isBarLocked (i)) << i;
}

TEST (SavedStateLoading, PatternRoadCommitsStoredNotesWithoutGenerating)
{
    ZavromelAudioProcessor p;
    // Reads the revision before the load so that a single commit can be checked below.
    const int revisionBefore = [&p] { int32_t r; std::vector<PatternNote> n; p.snapshotPattern (n, nullptr, nullptr, &r); return r; }();
    // Clears the flag first, so the later check proves that the load itself set it.
    p.patternChanged.store (false);

    const auto l = loadPattern (p, R"(<PATTERN engine="2" patternSeed="42" key="9" scale="3" bars="4" octave="1">
        <N s="3" n="45"/><N s="40" n="47" v="0.3"/><SOURCE key="1"><N s="0" n="60"/></SOURCE></PATTERN>)");

    // The stored header stands even though the loaded parameters say otherwise.
    EXPECT_EQ (l.header, (PatternHeader { 9, 3, 4, 1 }));
    // The parameters still give the defaults {0,1,2,2}, while the committed header keeps the
    // stored one.
    EXPECT_EQ (p.makePatternHeader(), (PatternHeader { 0, 1, 2, 2 }));
    ASSERT_EQ (l.notes.size(), 2u);
    // With four bars, step 40 lies inside the pattern and is kept.
    EXPECT_EQ (l.notes[1].step, 40);

    // A usable seed: the SOURCE element is ignored.
    EXPECT_EQ (l.source, (SourceInfo { 2, 42, -1, 0, 1, 2, 2 }));
    EXPECT_TRUE (l.sourceNotes.empty());

    int32_t revision = 0;
    std::vector<PatternNote> n;
    p.snapshotPattern (n, nullptr, nullptr, &revision);
    // The load commits exactly once: the revision advances by one.
    EXPECT_EQ (revision, revisionBefore + 1);
    EXPECT_TRUE (p.patternChanged.load());
}

TEST (SavedStateLoading, PatternWithoutUsableSeedTakesItsSourceOrItself)
{
    {
        ZavromelAudioProcessor p;
        const auto l = loadPattern (p, R"(<PATTERN engine="0" patternSeed="42" key="9" scale="3" bars="2" octave="1">
            <N s="3" n="45"/><SOURCE key="1" bars="1" octave="9"><N s="0" n="60"/><N s="20" n="61"/></SOURCE></PATTERN>)");
        // Engine 0 makes the seed unusable, so SOURCE supplies the header. Its key 1 and bars 1
        // are used, the missing scale takes the pattern's 3, and octave 9 clamps to 4.
        EXPECT_EQ (l.source, (SourceInfo { 0, 42, -1, 1, 3, 1, 4 }));
        // Step 20 lies beyond the source's single bar and is not kept.
        ASSERT_EQ (l.sourceNotes.size(), 1u);
        EXPECT_EQ (l.sourceNotes[0].pitch, 60);
        ASSERT_EQ (l.notes.size(), 1u); // the SOURCE child's notes are not the pattern's
    }
    {
        ZavromelAudioProcessor p;
        const auto l = loadPattern (p, R"(<PATTERN engine="2" patternSeed="0" key="9" scale="3" bars="2" octave="1">
            <N s="3" n="45"/><N s="17" n="47"/></PATTERN>)");
        // A seed of 0 is unusable and there is no SOURCE, so the pattern's own header and notes
        // serve as the source.
        EXPECT_EQ (l.source, (SourceInfo { 2, 0, -1, 9, 3, 2, 1 }));
        EXPECT_EQ (l.sourceNotes, l.notes);
        EXPECT_EQ (l.notes.size(), 2u);
    }
    {
        // A SOURCE without usable notes falls back to the pattern; one nested deeper is never found.
        ZavromelAudioProcessor p;
        const auto l = loadPattern (p, R"(<PATTERN engine="3" patternSeed="8" key="9" bars="1">
            <N s="3" n="45"/><SOURCE key="2"><N n="60"/></SOURCE><X><SOURCE><N s="0" n="70"/></SOURCE></X></PATTERN>)");
        // Key 9 is the pattern's own, which shows that neither SOURCE element was used.
        EXPECT_EQ (l.source.key, 9);
        EXPECT_EQ (l.sourceNotes, l.notes);
    }
}

TEST (SavedStateLoading, FirstOfTwoPatternsIsUsedAndNeitherStaysInTheTree)
{
    ZavromelAudioProcessor p;
    ZavromelAudioProcessor fresh;
    auto root = parseStateBlock (saveState (fresh));
    root->deleteAllChildElementsWithTagName ("PATTERN");
    // Two PATTERN elements are added. The first one, with its single note at step 1, must win.
    root->addChildElement (juce::parseXML (R"(<PATTERN bars="1"><N s="1" n="50"/></PATTERN>)").release());
    root->addChildElement (juce::parseXML (R"(<PATTERN bars="1"><N s="2" n="52"/></PATTERN>)").release());
    // toString here keeps the XML header, and the block still loads.
    loadState (p, makeStateBlock (root->toString()));

    const auto notes = p.copyPatternNotes();
    ASSERT_EQ (notes.size(), 1u);
    EXPECT_EQ (notes[0].step, 1);
    // The PATTERN element is read out of the loaded tree and never kept in the live state.
    EXPECT_FALSE (p.apvts.state.getChildWithName ("PATTERN").isValid());
}

TEST (SavedStateLoading, WithoutPatternASeedIsRecreatedWithEngineOne)
{
    ZavromelAudioProcessor p;
    p.setBarLocked (2, true);
    // Locks and a pattern are set first, so the load is seen to clear them.
    p.commitPattern ({ { 0, 40, 0.5f, 1.0f, false } }, { 0, 1, 2, 2 }, {}, {});

    // With no PATTERN element and root seed 777, the load generates a new pattern with engine 1.
    loadState (p, blockWithPattern ({}, R"(seed="777")"));

    EXPECT_EQ (p.currentSeed.load(), 777u);
    // Bar locks come only from a PATTERN mask, so a load without one clears all of them.
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE (p.isBarLocked (i));

    std::vector<PatternNote> notes, source;
    PatternHeader header;
    SourceInfo info;
    p.snapshotPattern (notes, &header, &info, nullptr, &source);
    EXPECT_EQ (header, p.makePatternHeader());

    int32_t expectedTemplate = -1;
    // Regenerates with the same seed, no current notes, the parameter header and engine 1 to get
    // the notes the load must have committed.
    const auto expected = p.generatePattern (777, {}, header, header, 1, expectedTemplate);
    EXPECT_EQ (notes, expected);
    EXPECT_EQ (info, (SourceInfo { 1, 777, expectedTemplate, 0, 1, 2, 2 }));
    EXPECT_TRUE (source.empty());

    // Without a seed (or with seed 0) the pattern is empty.
    for (const juce::String attributes : { "", R"(seed="0")", R"(seed="-5")" })
    {
        loadState (p, blockWithPattern ({}, attributes));
        EXPECT_FALSE (p.hasPattern()) << attributes;
        EXPECT_EQ (p.currentSeed.load(), 0u) << attributes;
    }
}

TEST (SavedStateLoading, RootTagIsComparedWithoutCase)
{
    ZavromelAudioProcessor p;
    auto block = blockWithPattern (R"(<PATTERN bars="1"><N s="5" n="50"/></PATTERN>)");
    // Only the root tag's case changes. The tag is still accepted, and the live tree keeps the
    // name "Tillmoor".
    auto text = parseStateBlock (block)->toString().replace ("Tillmoor", "tILLMOOR");
    loadState (p, makeStateBlock (text));
    EXPECT_EQ (p.copyPatternNotes().size(), 1u);
    EXPECT_EQ (p.apvts.state.getType().toString(), "Tillmoor");
}

TEST (SavedStateLoading, UnusableBlocksChangeNothing)
{
    ZavromelAudioProcessor p;
    setParameter (p, ParamIDs::key, 5);
    p.setSeed (12);
    p.setBarLocked (4, true);
    p.commitPattern ({ { 0, 40, 0.5f, 1.0f, false } }, { 5, 1, 2, 2 }, { 2, 12, 1, 0, 1, 2, 2 }, {});
    const auto before = ObservedState::of (p);

    const auto good = saveState (p);
    auto wrongMagic = good;
    // Corrupts the first byte of the block's magic.
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    auto zeroLength = good;
    // Bytes 4 to 7 hold the body length. Zero and all-ones values must both be rejected.
    std::memset (static_cast<char*> (zeroLength.getData()) + 4, 0, 4);
    auto negativeLength = good;
    std::memset (static_cast<char*> (negativeLength.getData()) + 4, 0xff, 4);

    const juce::MemoryBlock blocks[] {
        // The first eight bytes alone, a header with no body.
        juce::MemoryBlock (good.getData(), 8),
        wrongMagic,
        zeroLength,
        negativeLength,
        makeStateBlock ("<Tillmoor><PARAM id='key' value='2'/>"),
        makeStateBlock ("not xml at all"),
        makeStateBlock (R"(<Other seed="3"><PATTERN/></Other>)"),
        makeStateBlock (R"(<TillmoorX seed="3"/>)"),
    };
    for (const auto& block : blocks)
    {
        loadState (p, block);
        // Each rejected block must leave the state exactly as it was.
        EXPECT_TRUE (ObservedState::of (p) == before);
    }
    // Raw calls with a null pointer, a zero size or a negative size must also change nothing.
    p.setStateInformation (nullptr, 100);
    p.setStateInformation (good.getData(), 0);
    p.setStateInformation (good.getData(), -4);
    EXPECT_TRUE (ObservedState::of (p) == before);
}
