/*
 * Checks that the batch hash of seven degree values at one position equals hashing each changed
 * degree list on its own, and that every stored motif hash passes the bucket filter. Random
 * sixteen-step rhythms are built from a seeded stream, turned into a rhythm signature, and hashed
 * at each event position.
 */
#include "MotifHash.h"
#include "MotifTable.h"
#include "RandomStreams.h"

#include <gtest/gtest.h>

using namespace zavromel;

TEST (MotifHashValues, SevenValuesHashLikeSevenLists)
{
    // Random rhythms, regular ones among them for tied rotations, and every position, the base's included.
    uint64_t source = 0xABCDEF;
    int tied = 0;
    for (int trial = 0; trial < 4000; ++trial)
    {
        const bool regular = nextBelow (source, 3) == 0;
        uint32_t mask = 0;
        for (int k = 0; k < 12; ++k)
            mask |= 1u << (regular ? 2 * (int) nextBelow (source, 8) : (int) nextBelow (source, 16));
        if (regular)
            mask |= (mask & 0xFF) << 8;

        uint8_t steps[maxMotifEvents];
        uint8_t degrees[maxMotifEvents];
        int n = 0;
        for (int s = 0; s < 16; ++s)
            if ((mask & (1u << s)) != 0)
            {
                steps[n] = (uint8_t) s;
                degrees[n++] = (uint8_t) nextBelow (source, 7);
            }

        RhythmSignature signature;
        buildRhythmSignature (steps, n, signature);
        tied += signature.tieCount > 1 ? 1 : 0;

        for (int position = 0; position < n; ++position)
        {
            std::array<uint32_t, 7> hashes;
            motifHashesForValues (signature, degrees, position, hashes);
            uint8_t changed[maxMotifEvents];
            std::copy (degrees, degrees + n, changed);
            // Degrees 0 to 6 cover every value the batch call returns; each must equal a full
            // rehash of the list with that value put in.
            for (uint8_t value = 0; value < 7; ++value)
            {
                changed[position] = value;
                ASSERT_EQ (hashes[value], motifHash (signature, changed)) << "trial " << trial << " position " << position;
            }
        }
    }
    // At least 100 of the 4000 trials must hit tied rotations, or the tie path goes unchecked.
    EXPECT_GT (tied, 100);
}

TEST (MotifHashValues, BucketFilterPassesEveryTableHash)
{
    for (const uint32_t h : motifHashes)
        ASSERT_TRUE (motifBucketMayHold (h)) << h;
    EXPECT_FALSE (motifBucketMayHold (0xFFFFFFFFu));
    EXPECT_FALSE (motifBucketMayHold (1u << 28));
}
