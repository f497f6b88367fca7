/*
 * Feeds saved-state blocks to the processor's loader and checks the text guard. The blocks include
 * hand-built hostile XML and fixed-seed mutations of real saves. A rejected block must leave the
 * observed state unchanged. An accepted block must leave a consistent store that saves and reloads
 * stably. isUsable independently decides which blocks must be accepted, while mutateXml corrupts
 * values and structure and mutateBytes damages the binary wrapper.
 */
#include "ParameterHelpers.h"
#include "StateTestSupport.h"
#include "StateTextGuard.h"

#include "../generator/PatternInvariants.h"
#include "PatternFinaliser.h"

#include <gtest/gtest.h>

#include <random>

using namespace zavromel;
using namespace zavromel::test;

namespace
{
bool isSafe (const juce::String& text)
{
    return isXmlTextSafeToParse (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::String nested (int depth, const juce::String& openTag = "<a>", const juce::String& closeTag = "</a>")
{
    // Places depth opening tags and as many closing tags inside a Tillmoor root. With a
    // self-closing open tag and an empty close, the copies become siblings instead.
    juce::String s ("<Tillmoor>");
    s << juce::String::repeatedString (openTag, depth) << juce::String::repeatedString (closeTag, depth) << "</Tillmoor>";
    return s;
}

// A processor holding a bit of everything: parameters, locks, seed, bar locks, a pattern with its source.
void fillWithState (ZavromelAudioProcessor& p)
{
    setParameter (p, ParamIDs::key, 7);
    setParameter (p, ParamIDs::bars, 2);
    setParameter (p, ParamIDs::swing, 0.3f);
    p.setLock (ParamIDs::scale, true);
    p.setLock ("seed", true);
    p.setSeed (31337);
    p.setBarLocked (1, true);
    p.setBarLocked (5, true);

    std::vector<PatternNote> notes, source;
    // Twenty-two notes on every third step up to 63 span four bars; the source holds seven notes
    // over two bars. finalisePattern shapes both before the commit.
    for (int s = 0; s < 64; s += 3)
        notes.push_back ({ s, 30 + s, 0.3f + 0.01f * (float) s, 1.5f, s % 9 == 0 });
    for (int s = 0; s < 32; s += 5)
        source.push_back ({ s, 40 + s, 0.5f, 2.0f, s % 10 == 0 });
    finalisePattern (notes, 4);
    finalisePattern (source, 2);
    p.commitPattern (std::move (notes), { 7, 1, 4, 2 }, { 0, 31337, 12, 3, 4, 2, 3 }, std::move (source));
}

// Attribute texts for parsing: empty, non-finite, beyond 32- and 64-bit ranges, non-numeric, hex,
// padded, near-integer, subnormal and small boundary values.
const char* const hostileValues[] {
    "", "nan", "-nan", "inf", "-inf", "1e309", "-1e309", "1e20", "-1e20", "2147483648", "-2147483649",
    "4294967295", "4294967296", "18446744073709551617", "-9223372036854775808", "abc", "0x10", " 7 ",
    "3.999999", "true", "false", "-0", "1e-320", "0.0000001", "255", "300", "-1", "0", "1", "2", "8", "1000",
};

const char* const propertyNames[] { "s", "n", "v", "l", "g", "key", "scale", "bars", "octave", "seed", "patternSeed",
                                    "engine", "lastTemplate", "barLocks", "version", "id", "value", "lock_key" };

const char* const tagNames[] { "N", "PATTERN", "SOURCE", "PARAM", "n", "pattern", "X", "Tillmoor" };

std::vector<juce::XmlElement*> allElements (juce::XmlElement& root)
{
    // Collects the root and every descendant breadth-first. The loop indexes the vector because
    // push_back can reallocate it during the walk.
    std::vector<juce::XmlElement*> all { &root };
    for (size_t i = 0; i < all.size(); ++i)
        for (auto* child : all[i]->getChildIterator())
            all.push_back (child);
    return all;
}

juce::XmlElement* randomElement (juce::XmlElement& root, std::mt19937& rng)
{
    const auto all = allElements (root);
    return all[rng() % all.size()];
}

// Edits that keep the text well-formed XML but give its values wrong types, odd names, odd places and odd counts.
juce::MemoryBlock mutateXml (const juce::MemoryBlock& seed, std::mt19937& rng)
{
    auto xml = parseStateBlock (seed);
    // One to four edits are made. Cases 0 and 1 share a branch, so changing an existing value is
    // twice as likely as each other edit.
    const int edits = 1 + (int) (rng() % 4);

    for (int e = 0; e < edits; ++e)
    {
        auto* element = randomElement (*xml, rng);
        switch (rng() % 7)
        {
            case 0:
            case 1:
                if (element->getNumAttributes() > 0)
                    element->setAttribute (element->getAttributeName ((int) (rng() % (unsigned) element->getNumAttributes())),
                                           hostileValues[rng() % std::size (hostileValues)]);
                break;
            case 2:
                element->setAttribute (propertyNames[rng() % std::size (propertyNames)],
                                       rng() % 2 ? juce::String (hostileValues[rng() % std::size (hostileValues)])
                                                 : juce::String ((int) rng()));
                break;
            case 3:
                if (element->getNumAttributes() > 0)
                    element->removeAttribute (element->getAttributeName ((int) (rng() % (unsigned) element->getNumAttributes())));
                break;
            case 4:
                // The root keeps its tag here; it is renamed only at the end, in one block in ten.
                if (element != xml.get())
                    element->setTagName (tagNames[rng() % std::size (tagNames)]);
                break;
            case 5:
            {
                // Many copies of one element, now and then a great many (within reason for the test's memory).
                int copies = rng() % 20 == 0 ? 3000 : 1 + (int) (rng() % 5);
                const auto size = allElements (*element).size();
                // Copies are capped so copies times subtree size stays near 20000 elements. A
                // 50-element subtree, for example, gets at most 400 copies.
                copies = std::min (copies, (int) (20000 / std::max<size_t> (size, 1)));
                const juce::XmlElement original (*element); // the parent may lie inside it
                auto* parent = randomElement (*xml, rng);
                for (int c = 0; c < copies; ++c)
                    parent->addChildElement (new juce::XmlElement (original));
                break;
            }
            default:
            {
                // A copy placed somewhere else in the tree, perhaps inside itself.
                auto* target = randomElement (*xml, rng);
                // The copy is made before it is inserted, so placing it inside the original makes
                // no cycle.
                target->prependChildElement (new juce::XmlElement (*element));
                break;
            }
        }
    }

    if (rng() % 10 == 0)
        xml->setTagName (rng() % 2 ? "TILLMOOR" : "Tillmoor2");

    // The tree is re-serialised on one line and wrapped as a new block, so only its content is
    // hostile.
    return makeStateBlock (xml->toString (juce::XmlElement::TextFormat().singleLine()));
}

// Damage to the bytes themselves: cut short, flipped bits, overwritten runs, a wrong length field, pure noise.
juce::MemoryBlock mutateBytes (const juce::MemoryBlock& seed, std::mt19937& rng)
{
    juce::MemoryBlock block (seed);
    auto* bytes = static_cast<uint8_t*> (block.getData());
    const auto size = block.getSize();

    switch (rng() % 5)
    {
        case 0:
            block.setSize (rng() % (size + 1));
            break;
        case 1:
            for (int flips = 1 + (int) (rng() % 8); --flips >= 0;)
            {
                // A quarter of the flips land in the first eight bytes, which hold the marker and
                // the length field.
                const auto at = rng() % 4 == 0 ? rng() % 8 : rng() % size;
                bytes[at] ^= (uint8_t) (1u << (rng() % 8));
            }
            break;
        case 2:
        {
            const auto from = rng() % size;
            const auto count = std::min<size_t> (size - from, 1 + rng() % 64);
            for (size_t i = 0; i < count; ++i)
                bytes[from + i] = (uint8_t) rng();
            break;
        }
        case 3:
        {
            const int lengths[] { 0, -1, 1, 8, (int) size - 9, (int) size, (int) size + 1000, std::numeric_limits<int>::max(),
                                  std::numeric_limits<int>::min() };
            // The lengths include zero, negatives, values near the block size and the integer
            // extremes.
            const auto length = lengths[rng() % std::size (lengths)];
            // Bytes 4 to 7 hold the text length.
            std::memcpy (bytes + 4, &length, 4);
            break;
        }
        default:
        {
            juce::MemoryBlock noise (rng() % 600);
            for (size_t i = 0; i < noise.getSize(); ++i)
                noise[i] = (char) rng();
            // Half the sizeable noise blocks get the marker and a length matching the bytes after
            // it, so they reach the text checks.
            if (noise.getSize() >= 8 && rng() % 2 == 0)
            {
                std::memcpy (noise.getData(), "VC2!", 4);
                const int length = (int) noise.getSize() - 8;
                std::memcpy (static_cast<char*> (noise.getData()) + 4, &length, 4);
            }
            return noise;
        }
    }
    return block;
}

// Whether a load must take the block: the framework's reader gives a root of our type and the text is safe to parse.
bool isUsable (const juce::MemoryBlock& block)
{
    if (block.getSize() <= 8 || std::memcmp (block.getData(), "VC2!", 4) != 0)
        return false;

    int length = 0;
    std::memcpy (&length, static_cast<const char*> (block.getData()) + 4, 4);
    if (length <= 0)
        return false;

    juce::MemoryBlock padded (block);
    // The copy gains eight zero bytes, so the text is followed by zeros even when the block was
    // cut short.
    padded.setSize (block.getSize() + 8, true);
    // The text is the shorter of the stated length and the bytes actually present.
    const int textBytes = std::min ((int) block.getSize() - 8, length);
    if (! juce::CharPointer_UTF8::isValidString (static_cast<const char*> (padded.getData()) + 8, textBytes))
        return false;

    const auto text = juce::String::fromUTF8 (static_cast<const char*> (padded.getData()) + 8,
                                              std::min ((int) block.getSize() - 8, length));
    if (! isSafe (text))
        return false;

    const auto xml = juce::AudioProcessor::getXmlFromBinary (padded.getData(), (int) block.getSize());
    // The framework's own reader must then yield a root whose tag equals Tillmoor, ignoring case.
    return xml != nullptr && xml->getTagName().equalsIgnoreCase ("Tillmoor");
}

// The saved root's properties and its pattern element, without the parameter children.
juce::String ownedPartOf (const juce::MemoryBlock& block)
{
    auto xml = parseStateBlock (block);
    xml->deleteAllChildElementsWithTagName ("PARAM");
    return xml->toString();
}

void expectConsistentStore (ZavromelAudioProcessor& p)
{
    std::vector<PatternNote> notes, source;
    PatternHeader header;
    SourceInfo info;
    p.snapshotPattern (notes, &header, &info, nullptr, &source);

    // Both the live header and the one stored with the source must hold key 0 to 11, scale 0 to 8,
    // 1, 2, 4 or 8 bars, and octave 1 to 4.
    for (const auto& h : { header, PatternHeader { info.key, info.scale, info.bars, info.octave } })
    {
        EXPECT_GE (h.key, 0);
        EXPECT_LE (h.key, 11);
        EXPECT_GE (h.scale, 0);
        EXPECT_LE (h.scale, 8);
        EXPECT_TRUE (h.bars == 1 || h.bars == 2 || h.bars == 4 || h.bars == 8) << h.bars;
        EXPECT_GE (h.octave, 1);
        EXPECT_LE (h.octave, 4);
    }
    EXPECT_GE (info.lastTemplate, -1);
    EXPECT_LE (info.lastTemplate, 1000);
    ASSERT_NO_FATAL_FAILURE (expectFinishedPattern (notes, header.bars));
    ASSERT_NO_FATAL_FAILURE (expectFinishedPattern (source, info.bars));

    // With engine 1 or 2 and a non-zero seed, the source pattern must be empty.
    const bool usableSeed = (info.engine == 1 || info.engine == 2) && info.seed != 0;
    if (usableSeed)
    {
        EXPECT_TRUE (source.empty());
    }
}
} // namespace

//==============================================================================
TEST (StateTextGuard, AcceptsWhatWeWriteAndOrdinaryXml)
{
    ZavromelAudioProcessor p;
    fillWithState (p);
    const auto block = saveState (p);
    // The text is read without the 8-byte wrapper and without the final byte.
    EXPECT_TRUE (isSafe (juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9)));

    // 63 nested levels pass, and 300 self-closing siblings add no depth.
    EXPECT_TRUE (isSafe (nested (63)));
    EXPECT_TRUE (isSafe (nested (300, "<a/>", "")));
    // Standard and numeric entities and a comment holding tags are accepted.
    EXPECT_TRUE (isSafe (R"(<?xml version="1.0"?><Tillmoor a="&amp;&LT;&#60;&#x3c;&quot;&apos;&gt;"><!-- <a><a><a> --></Tillmoor>)"));
    EXPECT_TRUE (isSafe (nested (63) + "<![CDATA[</a></a>]]>"));
}

TEST (StateTextGuard, RefusesWhatCouldExhaustTheParser)
{
    // One level more than the accepted 63 is refused.
    EXPECT_FALSE (isSafe (nested (64)));
    EXPECT_FALSE (isSafe (nested (100000)));
    // Self-closing and closing marks that sit inside values must not hide levels.
    EXPECT_FALSE (isSafe (nested (70, R"(<a x="/>">)")));
    EXPECT_FALSE (isSafe (nested (70, R"(<a x='</a>'>)")));
    // Markup hidden from a plain scan.
    EXPECT_FALSE (isSafe (R"(<!DOCTYPE t [<!ENTITY e "<a>&e;</a>">]><Tillmoor>&e;</Tillmoor>)"));
    // A lowercase doctype, an unknown entity and a character reference with tags inside are
    // refused. An over-long hex reference and one with no digits are refused too.
    EXPECT_FALSE (isSafe (R"(<Tillmoor><!doctype x></Tillmoor>)"));
    EXPECT_FALSE (isSafe (R"(<Tillmoor a="&e;"/>)"));
    EXPECT_FALSE (isSafe (R"(<Tillmoor>&#1</a></a>;</Tillmoor>)"));
    EXPECT_FALSE (isSafe (R"(<Tillmoor a="&#x123456789;"/>)"));
    EXPECT_FALSE (isSafe (R"(<Tillmoor a="&#x"></a></a>"/>)"));
}

TEST (SavedStateHostile, DeepOrSelfExpandingXmlIsIgnored)
{
    ZavromelAudioProcessor p;
    fillWithState (p);
    const auto before = ObservedState::of (p);

    loadState (p, makeStateBlock (nested (200000)));
    loadState (p, makeStateBlock (R"(<!DOCTYPE t [<!ENTITY e "<PATTERN>&e;</PATTERN>">]><Tillmoor>&e;</Tillmoor>)"));
    // Neither a 200000-deep tree nor a self-referencing entity may change any observed state.
    EXPECT_TRUE (ObservedState::of (p) == before);
}

// A fixed-seed mutator over saved states: whatever the block holds, loading never crashes; a block that does not
// parse (or is not ours) changes nothing; one that does leaves a consistent store that saves and loads stably.
TEST (SavedStateHostile, MutatedBlocksNeverBreakTheProcessor)
{
    std::vector<juce::MemoryBlock> seeds;
    {
        ZavromelAudioProcessor rich;
        fillWithState (rich);
        seeds.push_back (saveState (rich));

        ZavromelAudioProcessor seeded;
        seeded.setSeed (77);
        // One seed state has a pattern and a seed committed; its second note is eleven steps long.
        seeded.commitPattern ({ { 0, 40, 0.5f, 1.0f, false }, { 5, 44, 0.7f, 11.0f, true } }, { 0, 1, 1, 2 },
                              { 2, 77, 3, 0, 1, 2, 2 }, {});
        seeds.push_back (saveState (seeded));

        ZavromelAudioProcessor fresh;
        seeds.push_back (saveState (fresh));
    }

    // A fixed seed makes every run produce the same mutations.
    std::mt19937 rng (0x5eed5);
    ZavromelAudioProcessor p;
    int usable = 0;

    for (int c = 0; c < 1500; ++c)
    {
        const auto& seed = seeds[rng() % seeds.size()];
        const auto block = rng() % 2 == 0 ? mutateXml (seed, rng) : mutateBytes (seed, rng);

        // All cases load into one processor, so state from earlier accepted blocks carries
        // forward.
        const auto before = ObservedState::of (p);
        loadState (p, block);
        if (! isUsable (block))
        {
            ASSERT_TRUE (ObservedState::of (p) == before) << "case " << c;
            continue;
        }

        ++usable;
        int32_t revision = 0;
        std::vector<PatternNote> ignored;
        p.snapshotPattern (ignored, nullptr, nullptr, &revision);
        // An accepted load commits exactly one new revision.
        EXPECT_EQ (revision, before.revision + 1) << "case " << c;
        ASSERT_NO_FATAL_FAILURE (expectConsistentStore (p)) << "case " << c;

        if (c % 5 == 0)
        {
            // What we own saves and loads back unchanged; parameter texts are the value-tree state's business,
            // which keeps an off-grid text verbatim while the parameter already holds that value, so compare the
            // parameters by value instead.
            const auto saved = saveState (p);
            ZavromelAudioProcessor other;
            loadState (other, saved);
            const auto again = saveState (other);
            ASSERT_EQ (ownedPartOf (again), ownedPartOf (saved)) << "case " << c;
            for (auto* parameter : p.getParameters())
            {
                const auto id = dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();
                ASSERT_EQ (other.apvts.getRawParameterValue (id)->load(), p.apvts.getRawParameterValue (id)->load())
                    << "case " << c << " " << id;
            }
        }
    }

    // The mutator must reach both roads often enough to mean something.
    EXPECT_GT (usable, 300);
    // At most 1300 of the 1500 may be accepted, so the rejection path is exercised too.
    EXPECT_LT (usable, 1300);
}
