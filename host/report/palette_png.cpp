/*
 * Builds a PNG file in memory from a picture of palette indices, with its own compressor.
 * palettePng has scanlines pack the pixels two to a byte, zlibStream compress them, and chunk wrap
 * each part with its length and checksum. The compressor, deflateFixed, looks for earlier copies
 * of the coming bytes through chains of equal hashes and writes literals or matches through
 * BitWriter. It uses one block with the fixed codes, so no code tables have to be built or stored.
 */
#include "host/report/palette_png.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace host {

namespace {

// Deflate's lengths and distances (RFC 1951, 3.2.5): the first value of
// each code and the extra bits after it.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                               33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// Deflate has no length code for anything shorter.
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kWindow = 32768;
constexpr int kHashBits = 15;
constexpr int kChainSteps = 128;  // candidates tried at each byte
constexpr int kEndOfBlock = 256;

// Bits into bytes, the first bit the lowest.
class BitWriter {
public:
    void bits(unsigned value, int count) {
        for (int i = 0; i < count; ++i) bit((value >> i) & 1U);
    }
    // A Huffman code goes first bit first from its top.
    void code(unsigned value, int length) {
        for (int i = length - 1; i >= 0; --i) bit((value >> i) & 1U);
    }
    // A part-filled last byte goes out with zeros in its unused high bits. The buffer is moved
    // out, so the writer is done after this call.
    std::vector<std::uint8_t> finish() {
        if (used_ > 0) out_.push_back(current_);
        return std::move(out_);
    }

private:
    void bit(unsigned b) {
        // Takes the lowest free bit; b must be 0 or 1, or it would spill into the neighbouring
        // bits.
        current_ = static_cast<std::uint8_t>(current_ | (b << used_));
        if (++used_ == 8) {
            out_.push_back(current_);
            current_ = 0;
            used_ = 0;
        }
    }
    std::vector<std::uint8_t> out_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// The fixed literal/length code of `symbol` (0 to 287).
void literalCode(BitWriter& out, int symbol) {
    const auto s = static_cast<unsigned>(symbol);
    // Code lengths differ by range: 65 becomes 0x71 in eight bits, 144 becomes 0x190 in nine, and
    // 256, the end of the block, seven zero bits.
    if (symbol < 144) out.code(0x30 + s, 8);
    else if (symbol < 256) out.code(0x190 + s - 144, 9);
    else if (symbol < 280) out.code(s - 256, 7);
    else out.code(0xC0 + s - 280, 8);
}

// Finds the last base not above `value`, searching from the end. The value must be at least the
// first base, or the index would run below 0.
template <std::size_t N>
int codeIndex(const std::array<int, N>& bases, int value) {
    int i = static_cast<int>(N) - 1;
    while (bases[static_cast<std::size_t>(i)] > value) --i;
    return i;
}

// Writes the length code, its extra bits, the distance code and its extra bits, in the order a
// decoder reads them. Length 12 at distance 6 is symbol 265 (base 11) with extra bit 1, then
// distance code 4 (base 5) with extra bit 1.
void match(BitWriter& out, int length, int distance) {
    const int l = codeIndex(kLengthBase, length);
    literalCode(out, 257 + l);
    out.bits(static_cast<unsigned>(length - kLengthBase[static_cast<std::size_t>(l)]),
             kLengthExtra[static_cast<std::size_t>(l)]);
    const int d = codeIndex(kDistanceBase, distance);
    out.code(static_cast<unsigned>(d), 5);
    out.bits(static_cast<unsigned>(distance - kDistanceBase[static_cast<std::size_t>(d)]),
             kDistanceExtra[static_cast<std::size_t>(d)]);
}

// Reads three bytes, so the caller makes sure that i + 2 is inside. Different bytes may share a
// hash; that costs time but does no harm, as the bytes themselves are compared later.
unsigned hashAt(const std::vector<std::uint8_t>& bytes, std::size_t i) {
    const unsigned h =
        (static_cast<unsigned>(bytes[i]) << 16) ^ (static_cast<unsigned>(bytes[i + 1]) << 8) ^ bytes[i + 2];
    return (h * 2654435761U) >> (32 - kHashBits);
}

std::vector<std::uint8_t> deflateFixed(const std::vector<std::uint8_t>& bytes) {
    BitWriter out;
    out.bits(1, 1);  // the last block
    out.bits(1, 2);  // with the fixed codes
    // head holds the newest position for a hash, and previous links a position to the one before
    // it with the same hash; −1 ends a chain.
    std::vector<int> head(std::size_t{1} << kHashBits, -1);
    std::vector<int> previous(bytes.size(), -1);
    const auto insert = [&](std::size_t i) {
        // The last two positions have no three bytes left to hash.
        if (i + kMinMatch > bytes.size()) return;
        const unsigned h = hashAt(bytes, i);
        previous[i] = head[h];
        head[h] = static_cast<int>(i);
    };
    std::size_t i = 0;
    while (i < bytes.size()) {
        int bestLength = 0, bestDistance = 0;
        if (i + kMinMatch <= bytes.size()) {
            int candidate = head[hashAt(bytes, i)];
            const std::size_t longest = std::min<std::size_t>(kMaxMatch, bytes.size() - i);
            for (int step = 0; candidate >= 0 && step < kChainSteps; ++step) {
                const auto from = static_cast<std::size_t>(candidate);
                // Chains run from the newest position to older ones, so once one is too far back
                // the rest are too.
                if (i - from > static_cast<std::size_t>(kWindow - 1)) break;
                // The copy may overlap the bytes being matched: in a run of equal bytes, distance
                // 1 can serve a long match, because a decoder copies byte by byte.
                std::size_t length = 0;
                while (length < longest && bytes[from + length] == bytes[i + length]) ++length;
                // Strictly longer, so among equal lengths the nearest candidate stays, whose
                // distance needs no more extra bits.
                if (static_cast<int>(length) > bestLength) {
                    bestLength = static_cast<int>(length);
                    bestDistance = static_cast<int>(i - from);
                    if (length == longest) break;
                }
                candidate = previous[from];
            }
        }
        if (bestLength >= kMinMatch) {
            match(out, bestLength, bestDistance);
            // The bytes inside a match are entered too, so that a later match can start at any of
            // them.
            for (int k = 0; k < bestLength; ++k) insert(i + static_cast<std::size_t>(k));
            i += static_cast<std::size_t>(bestLength);
        } else {
            literalCode(out, bytes[i]);
            insert(i);
            ++i;
        }
    }
    literalCode(out, kEndOfBlock);
    return out.finish();
}

void bigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t adler32(const std::vector<std::uint8_t>& bytes) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1, b = 0;
    for (const auto byte : bytes) {
        // Reducing at every byte keeps both sums below the modulus, so each fits its 16-bit half
        // of the result.
        a = (a + byte) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0 − 1 in unsigned arithmetic is all ones and 0 − 0 is 0, so the polynomial is applied
        // exactly when the lowest bit is set, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return crc ^ 0xFFFFFFFFU;
}

void chunk(std::vector<std::uint8_t>& png, std::string_view type, const std::vector<std::uint8_t>& data) {
    bigEndian(png, static_cast<std::uint32_t>(data.size()));
    // The length counts the data alone, while the checksum covers type and data but not the
    // length; hence the start is taken after the length is written.
    const std::size_t start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    bigEndian(png, crc32(png.data() + start, png.size() - start));
}

// Each row with filter 0 before it, two pixels a byte, the left one high.
std::vector<std::uint8_t> scanlines(const PalettePicture& picture) {
    std::vector<std::uint8_t> rows;
    const auto width = static_cast<std::size_t>(picture.width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(picture.height); ++y) {
        rows.push_back(0);
        // With an odd width the last byte has no right pixel and its low half is 0: a row of 5
        // pixels takes 1 + 3 bytes. pixels must hold width · height entries.
        for (std::size_t x = 0; x < width; x += 2) {
            const auto left = picture.pixels[y * width + x] & 0x0F;
            const auto right = x + 1 < width ? picture.pixels[y * width + x + 1] & 0x0F : 0;
            rows.push_back(static_cast<std::uint8_t>((left << 4) | right));
        }
    }
    return rows;
}

}  // namespace

std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& bytes) {
    // Read as one number, the two bytes must be divisible by 31: 0x7801 is 30721 = 31 · 991.
    std::vector<std::uint8_t> out = {0x78, 0x01};  // deflate, a 32 KB window, no dictionary
    const auto body = deflateFixed(bytes);
    out.insert(out.end(), body.begin(), body.end());
    // The checksum is of the bytes before compression, highest byte first.
    bigEndian(out, adler32(bytes));
    return out;
}

// The order of the chunks is fixed by the format: the header first, the palette before the pixel
// data, and the empty end chunk last.
std::vector<std::uint8_t> palettePng(const PalettePicture& picture) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    bigEndian(header, static_cast<std::uint32_t>(picture.width));
    bigEndian(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {4, 3, 0, 0, 0});  // four bits, a palette, deflate, filters of PNG, no interlace
    chunk(png, "IHDR", header);
    std::vector<std::uint8_t> colours;
    for (const auto& rgb : picture.palette) colours.insert(colours.end(), {rgb.r, rgb.g, rgb.b});
    chunk(png, "PLTE", colours);
    chunk(png, "IDAT", zlibStream(scanlines(picture)));
    chunk(png, "IEND", {});
    return png;
}

}  // namespace host
