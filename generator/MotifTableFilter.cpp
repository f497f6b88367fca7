/*
 * A coarse prefilter on the motif table: one bit per 4096-wide bucket of the 28-bit hash, set for
 * every entry of motifHashes. A clear bit proves a hash absent; a set bit only allows a full
 * lookup to succeed.
 */
#include "MotifTable.h"

namespace zavromel
{

namespace
{
    constexpr int bucketShift = 12;
    constexpr uint32_t bucketCount = 1u << (28 - bucketShift); // 8 KiB of bits for the 28-bit hashes

    struct BucketBits
    {
        std::array<uint64_t, bucketCount / 64> words{};
    };

    BucketBits buildBuckets()
    {
        BucketBits bits;
        for (const uint32_t h : motifHashes)
        {
            const uint32_t bucket = h >> bucketShift;
            if (bucket < bucketCount)
                bits.words[bucket / 64] |= 1ull << (bucket % 64);
        }
        return bits;
    }
} // namespace

bool motifBucketMayHold (uint32_t hash)
{
    // Built on the first call and kept for all later calls.
    static const BucketBits bits = buildBuckets();
    const uint32_t bucket = hash >> bucketShift;
    return bucket < bucketCount && ((bits.words[bucket / 64] >> (bucket % 64)) & 1u) != 0;
}

} // namespace zavromel
