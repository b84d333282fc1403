#include "image/rgb565.h"

#include <bit>
#include <cstring>
#include <functional>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TYX_RGB565_AVX2 1
#endif

namespace {

constexpr uint32_t kBlock = 16;

// A BGRX pixel as two little-endian halves: `low` holds blue and green,
// `high` red and the unused byte. Each channel's top bits move straight to
// their RGB565 place, in 16-bit lanes only.
inline uint16_t Rgb565FromBgrxHalves(uint16_t low, uint16_t high) {
    return static_cast<uint16_t>(((high & 0xF8) << 8) | ((low >> 5) & 0x07E0) |
                                 ((low & 0xF8) >> 3));
}

inline void StoreRgb565(uint8_t* p, uint16_t pixel) {
    p[0] = static_cast<uint8_t>(pixel);
    p[1] = static_cast<uint8_t>(pixel >> 8);
}

void ConvertBgrxPixel(const uint8_t* bgrx, uint8_t* dst) {
    StoreRgb565(dst, Rgb565FromBgrxHalves(static_cast<uint16_t>(bgrx[0] | bgrx[1] << 8), bgrx[2]));
}

// Whole arrays in and out, so the loop is plain shifts and masks that the
// compiler turns into vector code. The block is read whole before any of it
// is written, which the in-place conversion relies on.
void ConvertBgrxBlock(const uint8_t* bgrx, uint8_t* dst) {
    uint16_t halves[2 * kBlock];
    uint16_t out[kBlock];
    std::memcpy(halves, bgrx, sizeof halves);
    for (uint32_t i = 0; i < kBlock; ++i)
        out[i] = Rgb565FromBgrxHalves(halves[2 * i], halves[2 * i + 1]);
    std::memcpy(dst, out, sizeof out);
}

// The first pixel of block k of `count` in the order of the walk.
uint32_t BlockStart(uint32_t k, uint32_t count, bool fromTheEnd) {
    return (fromTheEnd ? count - 1 - k : k) * kBlock;
}

void ConvertPortableBlocks(const uint8_t* bgrx, uint8_t* dst, uint32_t count, bool fromTheEnd) {
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t x = BlockStart(k, count, fromTheEnd);
        ConvertBgrxBlock(bgrx + 4 * x, dst + 2 * x);
    }
}

#ifdef TYX_RGB565_AVX2
// Each 32-bit BGRX lane's RGB565 word, built in the lane's upper half and
// shifted down with its sign, so that the signed pack keeps it exactly.
__attribute__((target("avx2"))) inline __m256i Rgb565Lanes(__m256i bgrx) {
    const __m256i blue =
        _mm256_and_si256(_mm256_slli_epi32(bgrx, 13), _mm256_set1_epi32(0x001F0000));
    const __m256i green =
        _mm256_and_si256(_mm256_slli_epi32(bgrx, 11), _mm256_set1_epi32(0x07E00000));
    const __m256i red = _mm256_and_si256(_mm256_slli_epi32(bgrx, 8),
                                         _mm256_set1_epi32(static_cast<int>(0xF8000000u)));
    return _mm256_srai_epi32(_mm256_or_si256(_mm256_or_si256(blue, green), red), 16);
}

// Sixteen pixels: both halves are loaded before the words are stored.
__attribute__((target("avx2"))) void ConvertAvx2Blocks(const uint8_t* bgrx, uint8_t* dst,
                                                       uint32_t count, bool fromTheEnd) {
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t x = BlockStart(k, count, fromTheEnd);
        const auto* in = reinterpret_cast<const __m256i*>(bgrx + 4 * x);
        const __m256i first = _mm256_loadu_si256(in);
        const __m256i second = _mm256_loadu_si256(in + 1);
        // The pack works within 128-bit lanes; the permute puts the words in order.
        const __m256i words = _mm256_packs_epi32(Rgb565Lanes(first), Rgb565Lanes(second));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 2 * x),
                            _mm256_permute4x64_epi64(words, 0xD8));
    }
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

void ConvertBlocks(const uint8_t* bgrx, uint8_t* dst, uint32_t count, bool fromTheEnd,
                   bool widerVectors) {
#ifdef TYX_RGB565_AVX2
    if (widerVectors && HasAvx2()) {
        ConvertAvx2Blocks(bgrx, dst, count, fromTheEnd);
        return;
    }
#endif
    (void)widerVectors;
    ConvertPortableBlocks(bgrx, dst, count, fromTheEnd);
}

// Whole blocks first and the last pixels one by one, or the other way
// round when the words land after the source: then every pixel is read
// before a word is stored over it.
void ConvertBgrxRow(const uint8_t* bgrx, uint8_t* dst, uint32_t width, bool widerVectors) {
    uint32_t blocks = 0;
    if constexpr (std::endian::native == std::endian::little)
        blocks = width / kBlock;
    const uint32_t tail = blocks * kBlock;
    const bool fromTheEnd = std::less<const uint8_t*>{}(bgrx, dst);
    if (fromTheEnd)
        for (uint32_t x = width; x > tail; --x)
            ConvertBgrxPixel(bgrx + 4 * (x - 1), dst + 2 * (x - 1));
    ConvertBlocks(bgrx, dst, blocks, fromTheEnd, widerVectors);
    if (!fromTheEnd)
        for (uint32_t x = tail; x < width; ++x)
            ConvertBgrxPixel(bgrx + 4 * x, dst + 2 * x);
}

void ConvertRow(const uint8_t* src, uint8_t* dst, uint32_t width) {
    for (uint32_t x = 0; x < width; ++x, src += 3, dst += 2) {
        uint16_t pixel = Rgb565FromBgr(src[0], src[1], src[2]);
        dst[0] = static_cast<uint8_t>(pixel);
        dst[1] = static_cast<uint8_t>(pixel >> 8);
    }
}

} // namespace

void ConvertBgrRowsTo565(const uint8_t* src, uint64_t srcStride, uint8_t* dst, uint64_t dstStride,
                         uint32_t width, uint32_t height) {
    for (uint32_t row = 0; row < height; ++row, src += srcStride, dst += dstStride)
        ConvertRow(src, dst, width);
}

void ConvertBgrxRowTo565(const uint8_t* bgrx, uint8_t* dst, uint32_t width) {
    ConvertBgrxRow(bgrx, dst, width, true);
}

void ConvertBgrxRowTo565Portable(const uint8_t* bgrx, uint8_t* dst, uint32_t width) {
    ConvertBgrxRow(bgrx, dst, width, false);
}
