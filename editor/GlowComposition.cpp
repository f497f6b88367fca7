#include "GlowComposition.h"

#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define ZAVROMEL_GLOW_SSE2 1
#endif

namespace zavromel
{

namespace
{
// Every product below stays under 65536: a channel (at most 255) times an alpha of at most 256.
inline juce::uint32 times (juce::uint32 a, juce::uint32 b) noexcept
{
    return (a * b) >> 8;
}

inline juce::uint32 atMost255 (juce::uint32 v) noexcept
{
    return v < 0xffu ? v : 0xffu;
}

// One pixel as the renderer makes it: the base, the light over it with an extra alpha (256 = full), what
// lies over the light at full strength. Bytes in memory are blue, green, red (and alpha).
inline void composePixel (const juce::uint8* light, const juce::uint8* over, juce::uint32 extra, const juce::uint32 base[3],
                          juce::uint8* dest) noexcept
{
    const auto underLight = 0x100u - times (extra, light[3]);
    const auto underOver = 0x100u - over[3];

    for (int c = 0; c < 3; ++c)
    {
        const auto lit = atMost255 (times (extra, light[c]) + times (base[c], underLight));
        dest[c] = (juce::uint8) atMost255 (over[c] + times (lit, underOver));
    }
}

#if ZAVROMEL_GLOW_SSE2
// Four pixels at once, channels as 16-bit lanes; the same numbers as composePixel. Writes 16 bytes at
// dest: the caller keeps a pixel to spare after these four.
inline void composeFour (const juce::uint8* light, const juce::uint8* over, __m128i extra, __m128i base, juce::uint8* dest) noexcept
{
    const auto zero = _mm_setzero_si128();
    const auto full = _mm_set1_epi16 (0x100);
    const auto max = _mm_set1_epi16 (0xff);

    const auto l = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (light));
    const auto o = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (over));

    const auto alphas = [] (__m128i v)
    {
        // Each pixel's alpha lane (3 and 7) copied over its four lanes.
        return _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (v, _MM_SHUFFLE (3, 3, 3, 3)), _MM_SHUFFLE (3, 3, 3, 3));
    };

    const auto compose = [&] (__m128i light16, __m128i over16)
    {
        const auto litLight = _mm_srli_epi16 (_mm_mullo_epi16 (light16, extra), 8);
        const auto underLight = _mm_sub_epi16 (full, alphas (litLight));
        const auto lit = _mm_min_epi16 (_mm_add_epi16 (litLight, _mm_srli_epi16 (_mm_mullo_epi16 (base, underLight), 8)), max);
        const auto underOver = _mm_sub_epi16 (full, alphas (over16));
        return _mm_min_epi16 (_mm_add_epi16 (over16, _mm_srli_epi16 (_mm_mullo_epi16 (lit, underOver), 8)), max);
    };

    const auto low = compose (_mm_unpacklo_epi8 (l, zero), _mm_unpacklo_epi8 (o, zero));
    const auto high = compose (_mm_unpackhi_epi8 (l, zero), _mm_unpackhi_epi8 (o, zero));

    alignas (16) juce::uint8 bgra[16];
    _mm_store_si128 (reinterpret_cast<__m128i*> (bgra), _mm_packus_epi16 (low, high));

    for (int i = 0; i < 4; ++i)
        std::memcpy (dest + 3 * i, bgra + 4 * i, 4);
}
#endif
} // namespace

void composeGlow (juce::Image& target, juce::Rectangle<int> pixels, juce::Colour base,
                  const juce::Image& light, juce::Point<int> lightOrigin, juce::uint8 lightOpacity, bool runStartsAtLeft,
                  const juce::Image& over, juce::Point<int> overOrigin)
{
    pixels = pixels.getIntersection (target.getBounds())
                 .getIntersection (light.getBounds() + lightOrigin)
                 .getIntersection (over.getBounds() + overOrigin);

    if (pixels.isEmpty() || target.getFormat() != juce::Image::RGB || light.getFormat() != juce::Image::ARGB
        || over.getFormat() != juce::Image::ARGB)
        return;

    juce::Image::BitmapData to (target, pixels.getX(), pixels.getY(), pixels.getWidth(), pixels.getHeight(),
                                juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData lightPixels (light, pixels.getX() - lightOrigin.x, pixels.getY() - lightOrigin.y,
                                               pixels.getWidth(), pixels.getHeight());
    const juce::Image::BitmapData overPixels (over, pixels.getX() - overOrigin.x, pixels.getY() - overOrigin.y,
                                              pixels.getWidth(), pixels.getHeight());

    if (to.pixelStride != 3 || lightPixels.pixelStride != 4 || overPixels.pixelStride != 4)
        return;

    const auto argb = base.getPixelARGB().getNativeARGB();
    const juce::uint32 baseChannels[3] { argb & 0xffu, (argb >> 8) & 0xffu, (argb >> 16) & 0xffu };

    // An image copied at an opacity blends the first pixel of a run with an extra alpha of one more than its
    // alpha byte (256 is full strength), and the rest with the alpha byte, or at full strength
    // once that is nearly opaque.
    const auto firstExtra = runStartsAtLeft ? (juce::uint32) lightOpacity + 1 : (lightOpacity < 0xfe ? (juce::uint32) lightOpacity : 0x100u);
    const auto restExtra = lightOpacity < 0xfe ? (juce::uint32) lightOpacity : 0x100u;

    const int width = pixels.getWidth();

   #if ZAVROMEL_GLOW_SSE2
    const auto extra = _mm_set1_epi16 ((short) restExtra);
    const auto base16 = _mm_setr_epi16 ((short) baseChannels[0], (short) baseChannels[1], (short) baseChannels[2], 0,
                                        (short) baseChannels[0], (short) baseChannels[1], (short) baseChannels[2], 0);
   #endif

    for (int y = 0; y < pixels.getHeight(); ++y)
    {
        const auto* l = lightPixels.getLinePointer (y);
        const auto* o = overPixels.getLinePointer (y);
        auto* dest = to.getLinePointer (y);

        composePixel (l, o, firstExtra, baseChannels, dest);
        int x = 1;

       #if ZAVROMEL_GLOW_SSE2
        // Four at a time while a pixel is left after them to take the fourth one's spare byte.
        for (; x + 4 < width; x += 4)
            composeFour (l + 4 * x, o + 4 * x, extra, base16, dest + 3 * x);
       #endif

        for (; x < width; ++x)
            composePixel (l + 4 * x, o + 4 * x, restExtra, baseChannels, dest + 3 * x);
    }
}

} // namespace zavromel
