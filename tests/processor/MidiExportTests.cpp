/*
 * Tests how export files are named and where they go, how pattern notes become timed MIDI events,
 * the exact bytes the MIDI file writer produces, and the processor's export into
 * Documents/Zavromel. At 480 ticks per quarter and 16 steps per bar, a step is 120 ticks and a bar
 * is 1920. ScratchFolder gives each test its own temporary folder. parseMidiFile reads a written
 * file back through JUCE's MidiFile, and randomPattern makes reproducible finalised patterns. The
 * Linux-only tests use a file size limit and a temporary HOME to force failures and redirect the
 * documents folder.
 */
#include "ExportNaming.h"
#include "MidiFileWriter.h"
#include "NoteSpan.h"
#include "ParameterHelpers.h"
#include "ProcessorTestAccess.h"

#include "PatternFinaliser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <regex>

#if JUCE_LINUX
 #include <csignal>
 #include <sys/resource.h>
#endif

using namespace zavromel;

namespace
{
// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
struct ScratchFolder
{
    // Random names: the suites run in parallel processes.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("zavromel-export-test-" + juce::String::toHexString (juce::Random().nextInt64()));

    // The result of createDirectory is not checked; later file operations show whether the folder
    // exists.
    ScratchFolder() { folder.createDirectory(); }
    // Runs even when an ASSERT returns early from the test, so nothing is left behind.
    ~ScratchFolder() { folder.deleteRecursively(); }
};

// offTick is -1 when no later note-off with the same pitch exists.
struct ParsedNote
{
    int pitch;
    int velocity;
    int onTick;
    int offTick;
};

// Reads a file back with JUCE's reader: the one track's notes, paired on-to-off, and the tick of the end of track.
struct ParsedFile
{
    // The other fields mean something only when ok is true.
    bool ok = false;
    short timeFormat = 0;
    int numTracks = 0;
    std::vector<ParsedNote> notes;
    int endOfTrackTick = -1;
    // Stays 0 when the file has no tempo event; the tempo case table relies on this.
    double tempoSecondsPerQuarter = 0.0;
    juce::String trackName;
    int timeSigNumerator = 0, timeSigDenominator = 0;
};

ParsedFile parseMidiFile (const juce::File& file)
{
    ParsedFile parsed;
    juce::FileInputStream in (file);
    juce::MidiFile midi;
    if (! in.openedOk() || ! midi.readFrom (in, true))
        return parsed;

    parsed.ok = true;
    parsed.timeFormat = midi.getTimeFormat();
    parsed.numTracks = midi.getNumTracks();
    // The writer emits a single track. Anything else returns with no events read.
    if (parsed.numTracks != 1)
        return parsed;

    // Timestamps are never converted to seconds, so they stay in ticks as stored in the file.
    juce::MidiMessageSequence track (*midi.getTrack (0));
    for (int i = 0; i < track.getNumEvents(); ++i)
    {
        const auto& m = track.getEventPointer (i)->message;
        if (m.isEndOfTrackMetaEvent())
            parsed.endOfTrackTick = juce::roundToInt (m.getTimeStamp());
        else if (m.isTempoMetaEvent())
            parsed.tempoSecondsPerQuarter = m.getTempoSecondsPerQuarterNote();
        else if (m.isTrackNameEvent())
            parsed.trackName = m.getTextFromTextMetaEvent();
        else if (m.isTimeSignatureMetaEvent())
            m.getTimeSignatureInfo (parsed.timeSigNumerator, parsed.timeSigDenominator);
        else if (m.isNoteOn())
        {
            // The first later note-off of the same pitch.
            int off = -1;
            // Stops at the first match, so repeated notes of one pitch pair each on with the next
            // off.
            for (int j = i + 1; j < track.getNumEvents() && off < 0; ++j)
            {
                const auto& o = track.getEventPointer (j)->message;
                if (o.isNoteOff() && o.getNoteNumber() == m.getNoteNumber())
                    off = juce::roundToInt (o.getTimeStamp());
            }
            // Notes are stored in file event order, which the tests compare index by index with
            // the pattern.
            parsed.notes.push_back ({ m.getNoteNumber(), m.getVelocity(), juce::roundToInt (m.getTimeStamp()), off });
        }
    }
    return parsed;
}

// Empty when the file cannot be loaded.
std::vector<uint8_t> readBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    const auto* data = static_cast<const uint8_t*> (block.getData());
    return { data, data + block.getSize() };
}

std::vector<PatternNote> randomPattern (uint32_t seed, int bars)
{
    std::mt19937 g (seed);
    std::vector<PatternNote> notes;
    for (int s = 0; s < bars * 16; ++s)
        if (g() % 3 == 0)
            notes.push_back ({ s, 24 + (int) (g() % 73), 0.05f + (float) (g() % 96) / 100.0f,
                               0.25f + (float) (g() % 40) / 10.0f, g() % 4 == 0 });
    finalisePattern (notes, bars);
    return notes;
}

// 120 ticks per step. For example, 0.12 step is 14.4 ticks, which rounds to 14.
int toTicks (double steps)
{
    return (int) std::round (steps * 120.0);
}
} // namespace

//==============================================================================
TEST (ExportNaming, SeedPartFollowsTheEngine)
{
    // Engine 1 uses the "_seed" form and any other positive engine the "_s<engine>-" form. A zero
    // seed or a non-positive engine gives no seed part at all.
    EXPECT_EQ (makeSeedPart (2, 5), "_s2-5");
    EXPECT_EQ (makeSeedPart (1, 5), "_seed5");
    EXPECT_EQ (makeSeedPart (2, 0), "");
    EXPECT_EQ (makeSeedPart (0, 5), "");
    EXPECT_EQ (makeSeedPart (-3, 5), "");
    EXPECT_EQ (makeSeedPart (7, 4294967295u), "_s7-4294967295");
}

TEST (ExportNaming, RandomPartIsFourLowercaseHexDigits)
{
    EXPECT_EQ (makeRandomPart (10), "000a");
    EXPECT_EQ (makeRandomPart (0), "0000");
    EXPECT_EQ (makeRandomPart (0x03fa), "03fa");
    EXPECT_EQ (makeRandomPart (65535), "ffff");
}

TEST (ExportNaming, StemJoinsTablesSeedLocalTimeAndRandomPart)
{
    // JUCE's Time counts months from 0, so month 2 is March and the stem reads 20240315.
    const juce::Time time (2024, 2, 15, 14, 25, 30, 0, true);
    // Key 1 with scale 1 gives "Csmin", genre 1 gives "TechHouse", and source engine 2 with seed
    // 123456 gives "_s2-123456".
    EXPECT_EQ (makeExportStem ({ 1, 1, 2, 2 }, 1, { 2, 123456, 3, 0, 1, 2, 2 }, time, 0x03fa),
               "Zavromel_Csmin_TechHouse_2bar_s2-123456_20240315-142530_03fa");
    EXPECT_EQ (makeExportStem ({ 11, 8, 8, 4 }, 7, { 1, 9, -1, 0, 1, 2, 2 }, time, 1),
               "Zavromel_Bminpent_Electro_8bar_seed9_20240315-142530_0001");

    // Indices from a damaged store never leave the tables.
    EXPECT_EQ (makeExportStem ({ 99, -4, 1, 2 }, 42, {}, time, 0),
               "Zavromel_Bmaj_Electro_1bar_20240315-142530_0000");
}

TEST (ExportNaming, FolderIsDocumentsPlusZavromel)
{
    const auto folder = getExportFolder();
    EXPECT_EQ (folder.getFileName(), "Zavromel");
    EXPECT_EQ (folder.getParentDirectory(), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
}

TEST (ExportNaming, TakenNamesGetANumberWithUnderscoreAfterADigit)
{
    ScratchFolder scratch;
    const auto& dir = scratch.folder;

    // Counting starts at 2 and is appended directly after a stem ending in a letter. After a stem
    // ending in a digit, such as "03f9", an underscore keeps the number apart.
    EXPECT_EQ (findFreeExportFile (dir, "x_03fa").getFileName(), "x_03fa.mid");
    dir.getChildFile ("x_03fa.mid").create();
    EXPECT_EQ (findFreeExportFile (dir, "x_03fa").getFileName(), "x_03fa2.mid");
    dir.getChildFile ("x_03fa2.mid").create();
    EXPECT_EQ (findFreeExportFile (dir, "x_03fa").getFileName(), "x_03fa3.mid");

    dir.getChildFile ("x_03f9.mid").create();
    EXPECT_EQ (findFreeExportFile (dir, "x_03f9").getFileName(), "x_03f9_2.mid");
}

TEST (ExportNaming, StemsCannotLeaveTheFolder)
{
    ScratchFolder scratch;
    // Each stem is either refused with an empty File or resolved directly inside the folder.
    for (const juce::String stem : { "../escape", "..", "a/b", "a\\b", "/abs", "~/home", "~", ".hidden" })
    {
        const auto file = findFreeExportFile (scratch.folder, stem);
        if (file != juce::File())
        {
            EXPECT_EQ (file.getParentDirectory(), scratch.folder) << stem;
        }
    }
    EXPECT_EQ (findFreeExportFile (scratch.folder, "../.."), juce::File());
    EXPECT_EQ (findFreeExportFile (juce::File(), "name"), juce::File());
}

//==============================================================================
TEST (MidiNoteSequence, TicksFollowPlaybackSpans)
{
    // Swing on the odd step, a slide into a new pitch overlapping the next note-on, and a wrap to the first note.
    const std::vector<PatternNote> notes { { 0, 36, 1.0f, 2.0f, false },
                                           { 3, 38, 0.5f, 1.0f, true },
                                           { 4, 40, 0.001f, 8.0f, false } };
    // The arguments are the notes, one bar and swing 0.5. Odd steps start 0.5 × 0.66 = 0.33 step
    // late, so step 3 lands on 360 + 40 ticks.
    const auto sequence = buildNoteSequence (notes, 1, 0.5f);

    struct Event
    {
        int tick;
        uint8_t status, pitch, velocity;
    };
    // Step 3 starts 0.33 step late (40 ticks); its slide ends 0.12 step past step 4: 494.4 -> 494.
    // The last note rings until the loop end less 0.04 step at most, clamped to 1920.
    const std::vector<Event> expected { { 0, 0x90, 36, 127 }, { 228, 0x80, 36, 0 }, { 400, 0x90, 38, 64 },
                                        { 480, 0x90, 40, 1 }, { 494, 0x80, 38, 0 }, { 1392, 0x80, 40, 0 } };

    ASSERT_EQ (sequence.getNumEvents(), (int) expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& m = sequence.getEventPointer ((int) i)->message;
        EXPECT_EQ (m.getTimeStamp(), expected[i].tick) << i;
        ASSERT_EQ (m.getRawDataSize(), 3);
        EXPECT_EQ (m.getRawData()[0], expected[i].status) << i;
        EXPECT_EQ (m.getRawData()[1], expected[i].pitch) << i;
        EXPECT_EQ (m.getRawData()[2], expected[i].velocity) << i;
    }
}

TEST (MidiNoteSequence, OffTicksNeverPassTheLoopEnd)
{
    // A single note may ring for almost the whole loop; a slide from the last note to the first is clamped.
    const std::vector<PatternNote> single { { 15, 40, 0.8f, 16.0f, false } };
    auto sequence = buildNoteSequence (single, 1, 1.0f);
    ASSERT_EQ (sequence.getNumEvents(), 2);
    // Step 15 is odd, so with full swing the note starts at 15.66 steps, which is tick 1879.
    EXPECT_EQ (sequence.getEventPointer (0)->message.getTimeStamp(), toTicks (15.0 + (double) (1.0f * 0.66f)));
    EXPECT_EQ (sequence.getEventPointer (1)->message.getTimeStamp(), 1920);

    // The slide from step 8 continues into the first note of the next loop pass, so its end is
    // clamped to the loop end.
    const std::vector<PatternNote> wrap { { 0, 36, 0.8f, 1.0f, false }, { 8, 38, 0.8f, 8.0f, true } };
    sequence = buildNoteSequence (wrap, 1, 0.0f);
    ASSERT_EQ (sequence.getNumEvents(), 4);
    EXPECT_EQ (sequence.getEventPointer (3)->message.getTimeStamp(), 1920);
    EXPECT_TRUE (sequence.getEventPointer (3)->message.isNoteOff());
}

TEST (MidiNoteSequence, NotesOutsideTheLoopAreSkippedButStillEndTheNoteBefore)
{
    // Not finalised on purpose: the step-20 note lies outside a one-bar loop.
    const std::vector<PatternNote> notes { { 14, 36, 0.8f, 16.0f, false }, { 20, 38, 0.8f, 1.0f, false }, { -1, 40, 0.8f, 1.0f, false } };
    // The notes at steps 20 and -1 produce no events; only the step-14 note yields its on and off.
    const auto sequence = buildNoteSequence (notes, 1, 0.0f);
    ASSERT_EQ (sequence.getNumEvents(), 2);
    EXPECT_EQ (sequence.getEventPointer (0)->message.getTimeStamp(), 14 * 120);
    // Ends 0.04 step before step 20, then clamped to the loop end.
    EXPECT_EQ (sequence.getEventPointer (1)->message.getTimeStamp(), 1920);
}

TEST (MidiNoteSequence, ZeroLengthSpansStillLastOneTick)
{
    const std::vector<PatternNote> notes { { 0, 36, 0.8f, 0.0f, false }, { 1, 38, 0.8f, 1.0f, false } };
    // Length 0 plays as one step: min(1 - 0.04, 0.95) = 0.95 step.
    auto sequence = buildNoteSequence (notes, 2, 0.0f);
    // Event 1 is the first note's off at 0.95 step × 120 = 114.
    EXPECT_EQ (sequence.getEventPointer (1)->message.getTimeStamp(), 114);

    // A non-finite swing is treated as none.
    sequence = buildNoteSequence (notes, 2, std::numeric_limits<float>::quiet_NaN());
    // With swing ignored, event 2 is the step-1 note-on at exactly 120, after the off at 114.
    EXPECT_EQ (sequence.getEventPointer (2)->message.getTimeStamp(), 120);
}

//==============================================================================
TEST (MidiFileWriter, WritesTheExactBytes)
{
    ScratchFolder scratch;
    const auto file = scratch.folder.getChildFile ("golden.mid");
    const std::vector<PatternNote> notes { { 0, 36, 1.0f, 2.0f, false }, { 8, 38, 0.5f, 8.0f, true } };
    // The arguments are the notes, bar count, swing, bpm, track name and target file; the call
    // returns true on success.
    ASSERT_TRUE (writeMidiFile (notes, 1, 0.0f, 120.0, "Zavromel Techno", file));

    // The tempo bytes 07 a1 20 are 500000 µs per quarter, which is 120 bpm. The deltas are
    // variable-length: 81 64 is 128 + 100 = 228, 85 5c is 732 (ending at 960) and 87 40 is 960
    // (ending at 1920).
    std::vector<uint8_t> track {
        0x00, 0xff, 0x03, 0x0f, 'Z', 'a', 'v', 'r', 'o', 'm', 'e', 'l', ' ', 'T', 'e', 'c', 'h', 'n', 'o',
        0x00, 0xff, 0x58, 0x04, 0x04, 0x02, 0x01, 0x60,
        0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20,
        0x00, 0x90, 0x24, 0x7f,       // tick 0
        0x81, 0x64, 0x80, 0x24, 0x00, // tick 228
        0x85, 0x5c, 0x90, 0x26, 0x40, // tick 960
        0x87, 0x40, 0x80, 0x26, 0x00, // tick 1920: the slide back to the first note, clamped
        0x00, 0xff, 0x2f, 0x00,       // end of track on the same tick, after the note-off
    };
    // The header is MThd with length 6, format 1, one track and division 0x01e0 = 480. The track
    // fits in under 256 bytes, so its length fills only the last byte.
    std::vector<uint8_t> expected { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x01, 0xe0,
                                    'M', 'T', 'r', 'k', 0, 0, 0, (uint8_t) track.size() };
    expected.insert (expected.end(), track.begin(), track.end());

    EXPECT_EQ (readBytes (file), expected);
}

TEST (MidiFileWriter, RunningStatusDropsRepeatedChannelStatus)
{
    ScratchFolder scratch;
    const auto file = scratch.folder.getChildFile ("slide.mid");
    // A slide into a new pitch: first note-on, second note-on (status dropped), first note-off.
    const std::vector<PatternNote> notes { { 0, 36, 1.0f, 2.0f, true }, { 2, 38, 1.0f, 1.0f, false } };
    ASSERT_TRUE (writeMidiFile (notes, 1, 0.0f, std::numeric_limits<double>::quiet_NaN(), "t", file));

    // Deltas: 81 70 is 240, 0e is 14 (254), 64 is 100 (354) and 8c 1e is 1566 (1920).
    const std::vector<uint8_t> track {
        0x00, 0xff, 0x03, 0x01, 't',
        0x00, 0xff, 0x58, 0x04, 0x04, 0x02, 0x01, 0x60, // no tempo for a non-finite bpm
        0x00, 0x90, 0x24, 0x7f,
        0x81, 0x70, 0x26, 0x7f,       // tick 240, running status
        0x0e, 0x80, 0x24, 0x00,       // tick 254: the slide ends 0.12 step after the next note-on
        0x64, 0x26, 0x00,             // tick 354, running status again
        0x8c, 0x1e, 0xff, 0x2f, 0x00, // tick 1920: a meta event always carries its status
    };
    auto bytes = readBytes (file);
    ASSERT_GT (bytes.size(), 22u);
    // The comparison skips the 14 header bytes and the 8 bytes of "MTrk" plus length, so it starts
    // at the first track event.
    EXPECT_EQ (std::vector<uint8_t> (bytes.begin() + 22, bytes.end()), track);
}

TEST (MidiFileWriter, TempoBytesAndEndOfTrackFollowTheArguments)
{
    ScratchFolder scratch;
    const std::vector<PatternNote> notes { { 0, 36, 0.8f, 1.0f, false } };

    struct Case
    {
        double bpm;
        int bars;
        double secondsPerQuarter; // 0: no tempo event
        int endTick;
    };
    // 128 bpm gives 60 / 128 = 0.46875 s per quarter. 1.0e12 bpm bottoms out at 1 µs. The end tick
    // is bars × 1920, with 0 bars treated as 1 and 12 cut to 8.
    const Case cases[] { { 120.0, 1, 0.5, 1920 },
                         { 128.0, 8, 468750e-6, 15360 },
                         { 1.0, 4, 0.0, 7680 },
                         { std::numeric_limits<double>::infinity(), 2, 0.0, 3840 },
                         { 2.0, 12, 0xffffff * 1e-6, 15360 }, // too slow for three bytes: the slowest they hold
                         { 1.0e12, 0, 1e-6, 1920 } };

    int index = 0;
    for (const auto& c : cases)
    {
        const auto file = scratch.folder.getChildFile ("tempo" + juce::String (index++) + ".mid");
        ASSERT_TRUE (writeMidiFile (notes, c.bars, 0.0f, c.bpm, "Zavromel Techno", file));
        const auto parsed = parseMidiFile (file);
        ASSERT_TRUE (parsed.ok);
        // The division is 480 ticks per quarter note.
        EXPECT_EQ (parsed.timeFormat, 480);
        EXPECT_EQ (parsed.numTracks, 1);
        EXPECT_EQ (parsed.trackName, "Zavromel Techno");
        EXPECT_EQ (parsed.timeSigNumerator, 4);
        EXPECT_EQ (parsed.timeSigDenominator, 4);
        EXPECT_NEAR (parsed.tempoSecondsPerQuarter, c.secondsPerQuarter, 1e-9) << c.bpm;
        EXPECT_EQ (parsed.endOfTrackTick, c.endTick) << c.bars;
    }
}

TEST (MidiFileWriter, JuceReadsBackEveryNoteOnItsTick)
{
    ScratchFolder scratch;
    int index = 0;
    // The 12 bar and swing combinations each use their own seed, bars × 100 + index.
    for (const int bars : { 1, 2, 4, 8 })
    {
        for (const float swing : { 0.0f, 0.37f, 1.0f })
        {
            const auto notes = randomPattern ((uint32_t) (bars * 100 + index), bars);
            const auto file = scratch.folder.getChildFile ("random" + juce::String (index++) + ".mid");
            ASSERT_TRUE (writeMidiFile (notes, bars, swing, 124.0, "Zavromel UKG", file));

            const auto parsed = parseMidiFile (file);
            ASSERT_TRUE (parsed.ok);
            ASSERT_EQ (parsed.notes.size(), notes.size());
            EXPECT_EQ (parsed.endOfTrackTick, bars * 1920);

            const int count = (int) notes.size();
            for (int i = 0; i < count; ++i)
            {
                const auto& n = notes[(size_t) i];
                const auto& p = parsed.notes[(size_t) i];
                // Odd steps are delayed by swing × 0.66 step, computed as a float product as in
                // the single-note test.
                const double offset = (n.step % 2 == 1) ? (double) (swing * 0.66f) : 0.0;
                EXPECT_EQ (p.pitch, n.pitch);
                EXPECT_EQ (p.velocity, std::clamp ((int) std::lround (n.velocity * 127.0f), 1, 127));
                EXPECT_EQ (p.onTick, toTicks (n.step + offset));

                // computeNoteSpan gives the note's end in steps. The file caps it at the loop end,
                // bars × 1920.
                const auto span = computeNoteSpan (notes.data(), count, i, bars * 16, swing);
                EXPECT_EQ (p.offTick, std::min (toTicks (span.end), bars * 1920)) << i;
                // Every exported note lasts at least one tick.
                EXPECT_GT (p.offTick, p.onTick);
            }
        }
    }
}

TEST (MidiFileWriter, NeverOverwritesAndLeavesNothingOnFailure)
{
    ScratchFolder scratch;
    const std::vector<PatternNote> notes { { 0, 36, 0.8f, 1.0f, false } };

    // An existing file must be refused and keep its content.
    const auto existing = scratch.folder.getChildFile ("existing.mid");
    ASSERT_TRUE (existing.replaceWithText ("keep me"));
    EXPECT_FALSE (writeMidiFile (notes, 1, 0.0f, 120.0, "t", existing));
    EXPECT_EQ (existing.loadFileAsString(), "keep me");

    // A missing parent folder is not created.
    const auto missingFolder = scratch.folder.getChildFile ("missing").getChildFile ("x.mid");
    EXPECT_FALSE (writeMidiFile (notes, 1, 0.0f, 120.0, "t", missingFolder));
    EXPECT_FALSE (missingFolder.exists());

    // A folder with the target's name must stay a folder.
    const auto folderInTheWay = scratch.folder.getChildFile ("dir.mid");
    ASSERT_TRUE (folderInTheWay.createDirectory().wasOk());
    EXPECT_FALSE (writeMidiFile (notes, 1, 0.0f, 120.0, "t", folderInTheWay));
    EXPECT_TRUE (folderInTheWay.isDirectory());
}

#if JUCE_LINUX
// A file size limit makes the write come up short, which the stream itself does not report.
TEST (MidiFileWriter, AShortWriteDeletesThePartialFile)
{
    ScratchFolder scratch;
    const auto file = scratch.folder.getChildFile ("short.mid");
    const auto notes = randomPattern (7, 8);

    // The limit is saved and SIGXFSZ ignored. Writing past the limit then fails the write instead
    // of the signal ending the process.
    rlimit previous {};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal (SIGXFSZ, SIG_IGN);

    rlimit limited = previous;
    // 40 bytes cannot hold the header, track header and events of an eight-bar random pattern.
    limited.rlim_cur = 40;
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &limited), 0);
    const bool written = writeMidiFile (notes, 8, 0.0f, 120.0, "t", file);
    // Both the limit and the signal handler are restored before any check, so later tests write
    // normally.
    setrlimit (RLIMIT_FSIZE, &previous);
    std::signal (SIGXFSZ, previousHandler);

    EXPECT_FALSE (written);
    EXPECT_FALSE (file.exists());
}
#endif

//==============================================================================
#if JUCE_LINUX
namespace
{
// Points the documents folder at a scratch home for the test's lifetime.
struct ScopedHome
{
    ScratchFolder home;
    // Remembers whether HOME existed and its value, so the destructor can restore or unset it.
    juce::String previous = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    bool hadHome = std::getenv ("HOME") != nullptr;

    ScopedHome() { setenv ("HOME", home.folder.getFullPathName().toRawUTF8(), 1); }
    ~ScopedHome()
    {
        if (hadHome)
            setenv ("HOME", previous.toRawUTF8(), 1);
        else
            unsetenv ("HOME");
    }

    // The documents folder under the scratch HOME, plus the export subfolder.
    juce::File exportFolder() const { return home.folder.getChildFile ("Documents").getChildFile ("Zavromel"); }
};
} // namespace

TEST (MidiExport, WritesANewFileIntoDocumentsZavromel)
{
    ScopedHome home;
    ZavromelAudioProcessor p;
    zavromel::test::setParameter (p, ParamIDs::genre, 1);
    zavromel::test::setParameter (p, ParamIDs::swing, 0.0f);
    // 128 bpm should appear as 0.46875 s per quarter in the file.
    ZavromelProcessorTestAccess::exportBpm (p).store (128.0);

    const auto notes = randomPattern (11, 2);
    // This header and source match the naming test's first stem, genre 1 gives TechHouse, and
    // swing 0 puts every note-on at step × 120.
    p.commitPattern (std::vector<PatternNote> (notes), { 1, 1, 2, 2 }, { 2, 123456, 4, 0, 1, 2, 2 }, {});

    const auto path = p.exportMidiFile();
    ASSERT_TRUE (path.isNotEmpty());
    const juce::File file (path);
    EXPECT_EQ (file.getParentDirectory(), home.exportFolder());
    // The date, time and random part vary between runs, so only their shape is matched.
    EXPECT_TRUE (std::regex_match (file.getFileName().toStdString(),
                                   std::regex (R"(Zavromel_Csmin_TechHouse_2bar_s2-123456_\d{8}-\d{6}_[0-9a-f]{4}\.mid)")))
        << file.getFileName();

    const auto parsed = parseMidiFile (file);
    ASSERT_TRUE (parsed.ok);
    EXPECT_EQ (parsed.trackName, "Zavromel TechHouse");
    EXPECT_NEAR (parsed.tempoSecondsPerQuarter, 0.46875, 1e-9);
    ASSERT_EQ (parsed.notes.size(), notes.size());
    for (size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ (parsed.notes[i].onTick, notes[i].step * 120);

    // Every export is a new file; the earlier one stays as it was.
    const auto firstBytes = readBytes (file);
    const auto second = p.exportMidiFile();
    ASSERT_TRUE (second.isNotEmpty());
    // The second export gets a different path and leaves the first file's bytes alone.
    EXPECT_NE (second, path);
    EXPECT_EQ (readBytes (file), firstBytes);
}

TEST (MidiExport, NoPatternWritesNothing)
{
    ScopedHome home;
    ZavromelAudioProcessor p;
    EXPECT_TRUE (p.exportMidiFile().isEmpty());
    // With no pattern, the export folder is not even created.
    EXPECT_FALSE (home.exportFolder().exists());
}

TEST (MidiExport, AnUnwritableFolderGivesAnEmptyPathAndNoFile)
{
    ScopedHome home;
    ZavromelAudioProcessor p;
    p.commitPattern (randomPattern (3, 1), { 0, 1, 1, 2 }, {}, {});

    // Running as root defeats permission bits, so a plain file stands where the folder must go.
    ASSERT_TRUE (home.home.folder.getChildFile ("Documents").createDirectory().wasOk());
    // A plain file where the export folder should be makes creating the folder fail.
    ASSERT_TRUE (home.exportFolder().replaceWithText ("not a folder"));

    EXPECT_TRUE (p.exportMidiFile().isEmpty());

    juce::Array<juce::File> found;
    // Searches the whole scratch home recursively for any .mid file the export might have left.
    home.home.folder.findChildFiles (found, juce::File::findFiles, true, "*.mid");
    EXPECT_TRUE (found.isEmpty());
}
#endif
