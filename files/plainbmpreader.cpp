// SPDX-License-Identifier: MIT
#include "plainbmpreader.h"

#include "cellmarks.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TAVOLIX_NIBBLE_SHUFFLE 1
#endif

namespace {
constexpr std::int64_t fileHeaderSize = 14;

bool isDark(int red, int green, int blue) { return red + green + blue < 384; }

#ifdef TAVOLIX_NIBBLE_SHUFFLE
// out[k] = table[(in[k] >> shift) & 15], sixteen bytes at a time through the
// processor's byte shuffle. Returns how many were done (a multiple of 16);
// the caller does the rest one by one.
__attribute__((target("ssse3"))) int shuffleNibbles(const std::uint8_t *table, int shift, const std::uint8_t *in,
                                                    int count, std::uint8_t *out)
{
    const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(table));
    const __m128i low = _mm_set1_epi8(0x0F);
    int k = 0;
    for (; k + 16 <= count; k += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + k));
        if (shift)
            v = _mm_srli_epi16(v, 4);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k), _mm_shuffle_epi8(lanes, _mm_and_si128(v, low)));
    }
    return k;
}

bool canShuffle()
{
    static const bool able = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
    return able;
}
#endif

// out[k] = table[(in[k] >> shift) & 15] for k below count.
void lookUpNibbles(const std::uint8_t *table, int shift, const std::uint8_t *in, int count, std::uint8_t *out)
{
    int k = 0;
#ifdef TAVOLIX_NIBBLE_SHUFFLE
    if (canShuffle())
        k = shuffleNibbles(table, shift, in, count, out);
#endif
    for (; k < count; ++k)
        out[k] = table[(in[k] >> shift) & 0x0F];
}
}

bool PlainBmpReader::takes(const BmpHeader &header)
{
    // Every bit-field picture: the decoder reads masks wider than 8 bits as
    // black, so they are read here whatever their header.
    if (header.compression == BmpHeader::bitfields)
        return true;
    const int b = header.bitsPerPixel;
    return header.infoSize == 40 && header.compression == BmpHeader::none &&
           (b == 1 || b == 4 || b == 8 || b == 24 || b == 32);
}

void PlainBmpReader::open(const QByteArray &file, const BmpHeader &header)
{
    bytes = file;
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    pixels = data + header.dataOffset;
    stride = header.stride;
    w = header.width;
    h = header.height;
    bitsPerPixel = header.bitsPerPixel;
    topDown = header.topDown;
    bitFields = header.compression == BmpHeader::bitfields;
    // A channel's value becomes 8 bits: its top 8 bits when it has more,
    // moved up when it has fewer (as the decoder does: 5 bits of 31 give 248).
    for (int i = 0; i < 3; ++i) {
        const int width = header.maskWidth(i);
        channels[std::size_t(i)] = {header.masks[std::size_t(i)], header.maskShift(i) + std::max(0, width - 8),
                                    std::max(0, 8 - width)};
    }

    // The table follows the 40-byte header: blue, green, red and a byte that
    // plays no part. A pixel value beyond it is light.
    const std::uint8_t *table = data + fileHeaderSize + header.infoSize;
    for (int i = 0; i < 256; ++i) {
        const bool listed = i < header.colours;
        darkIndex[i] = listed && isDark(table[4 * i + 2], table[4 * i + 1], table[4 * i]) ? 1 : 0;
        markIndex[i] = listed ? CellMarks::markOf(table[4 * i + 2], table[4 * i + 1], table[4 * i]) : 0;
    }
}

const std::uint8_t *PlainBmpReader::rowAt(int y) const
{
    const std::int64_t stored = topDown ? y : h - 1 - y;
    return pixels + stored * stride;
}

void PlainBmpReader::darkEveryOther(int y, int firstX, std::uint8_t *out) const
{
    everyOther(
        y, firstX, darkIndex, [](int r, int g, int b) { return std::uint8_t(isDark(r, g, b) ? 1 : 0); }, out);
}

void PlainBmpReader::marksEveryOther(int y, int firstX, std::uint8_t *out) const
{
    everyOther(y, firstX, markIndex, CellMarks::markOf, out);
}

template <class OfColour>
void PlainBmpReader::everyOther(int y, int firstX, const std::uint8_t *byIndex, OfColour ofColour,
                                std::uint8_t *out) const
{
    const std::uint8_t *row = rowAt(y);
    if (bitFields) {
        const auto level = [&](std::uint32_t v, int i) {
            const Channel &c = channels[std::size_t(i)];
            return int(((v & c.mask) >> c.down) << c.up);
        };
        for (int x = firstX; x < w; x += 2) {
            std::uint32_t v;
            if (bitsPerPixel == 16) {
                const std::uint8_t *p = row + std::int64_t(x) * 2;
                v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
            } else {
                const std::uint8_t *p = row + std::int64_t(x) * 4;
                v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                    std::uint32_t(p[3]) << 24;
            }
            *out++ = ofColour(level(v, 0), level(v, 1), level(v, 2));
        }
        return;
    }
    switch (bitsPerPixel) {
    case 1:
        for (int x = firstX; x < w; x += 2)
            *out++ = byIndex[(row[x >> 3] >> (7 - (x & 7))) & 1];
        break;
    case 4:
        // Pixels firstX, firstX + 2, ... all sit in the same half of their
        // bytes: the high four bits for even columns, the low four for odd.
        lookUpNibbles(byIndex, (firstX & 1) ? 0 : 4, row + (firstX >> 1), (w - firstX + 1) / 2, out);
        break;
    case 8:
        for (int x = firstX; x < w; x += 2)
            *out++ = byIndex[row[x]];
        break;
    default: {
        // 24 or 32 bits: blue, green, red (and a fourth byte).
        const int size = bitsPerPixel / 8;
        for (int x = firstX; x < w; x += 2) {
            const std::uint8_t *p = row + std::int64_t(x) * size;
            *out++ = ofColour(p[2], p[1], p[0]);
        }
    }
    }
}
