#include "tools/Sheet.h"

#include <fstream>

namespace tools {
namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& png, const char* type,
           const std::vector<std::uint8_t>& data) {
    Put32(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Put32(png, Crc32(body.data(), body.size()));
}

// Writes bits least significant first, as deflate packs them.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void Bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            byte_ = static_cast<std::uint8_t>(byte_ | (((value >> i) & 1u) << used_));
            if (++used_ == 8) Flush();
        }
    }
    // A Huffman code goes out from its most significant bit.
    void Code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) Bits((code >> i) & 1u, 1);
    }
    void Flush() {
        if (used_ == 0) return;
        out_.push_back(byte_);
        byte_ = 0;
        used_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint8_t byte_ = 0;
    int used_ = 0;
};

// The fixed codes of deflate: literal bytes, and the symbols from 256 (end of block, lengths).
void Literal(BitWriter& bits, std::uint8_t value) {
    if (value < 144)
        bits.Code(0x30u + value, 8);
    else
        bits.Code(0x190u + value - 144u, 9);
}

void Symbol(BitWriter& bits, int symbol) {
    if (symbol < 280)
        bits.Code(static_cast<std::uint32_t>(symbol - 256), 7);
    else
        bits.Code(static_cast<std::uint32_t>(0xC0 + symbol - 280), 8);
}

// A copy of 3 to 258 bytes: its length symbol and extra bits.
void Length(BitWriter& bits, int length) {
    static constexpr std::array<int, 29> base = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                 15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<int, 29> extra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::size_t i = base.size() - 1;
    while (base[i] > length) --i;
    Symbol(bits, 257 + static_cast<int>(i));
    bits.Bits(static_cast<std::uint32_t>(length - base[i]), extra[i]);
}

}  // namespace

// A PNG whose rows are Sub-filtered (each byte less the one a pixel before), so a flat stretch
// of colour is a run of zeros, and whose image data is one deflate block with the fixed codes
// and runs only (copies from one byte back). The art's flat fills shrink well; the rest is
// stored as literals.
bool WritePng(const std::string& path, const Sheet& sheet) {
    std::vector<std::uint8_t> raw;
    const std::size_t stride = static_cast<std::size_t>(sheet.width) * 3;
    raw.reserve(static_cast<std::size_t>(sheet.height) * (stride + 1));
    for (int y = 0; y < sheet.height; ++y) {
        raw.push_back(1);  // the Sub filter
        const std::uint8_t* row = sheet.rgb.data() + static_cast<std::size_t>(y) * stride;
        for (std::size_t x = 0; x < stride; ++x)
            raw.push_back(static_cast<std::uint8_t>(row[x] - (x >= 3 ? row[x - 3] : 0)));
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    BitWriter bits(z);
    bits.Bits(1, 1);  // the last block
    bits.Bits(1, 2);  // with the fixed codes
    for (std::size_t at = 0; at < raw.size();) {
        std::size_t run = 0;
        while (at > 0 && run < 258 && at + run < raw.size() && raw[at + run] == raw[at - 1]) ++run;
        if (run >= 3) {
            Length(bits, static_cast<int>(run));
            bits.Code(0, 5);  // distance 1
            at += run;
        } else {
            Literal(bits, raw[at]);
            ++at;
        }
    }
    Symbol(bits, 256);  // the end of the block
    bits.Flush();
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(sheet.width));
    Put32(header, static_cast<std::uint32_t>(sheet.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}

}  // namespace tools
