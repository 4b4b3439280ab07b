// Writes the seed corpus of the BMP fuzzer: one small file of every variant
// the reader knows, made with the same writer the tests use.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/bmp_writer.h"

using tesmoral::testkit::BmpSpec;

namespace {

// Stepping by 7 and adding the row number i / w shifts the pattern from row to row, and the
// modulus keeps every value below colours: with w = 11 and 256 colours, item 11 opens row 1 as 77
// + 1 = 78.
std::vector<uint32_t> Indices(int w, int h, uint32_t colours) {
    std::vector<uint32_t> v(size_t(w) * size_t(h));
    for (size_t i = 0; i < v.size(); ++i) v[i] = uint32_t(i * 7 + i / size_t(w)) % colours;
    return v;
}

// The mask keeps each entry within 24 bits; entry 0 is 0.
std::vector<tesmoral::Colour> Palette(uint32_t n) {
    std::vector<tesmoral::Colour> p;
    for (uint32_t i = 0; i < n; ++i) p.push_back((i * 0x3F1D27u) & 0xFFFFFFu);
    return p;
}

BmpSpec Paletted(int bpp, int w, int h) {
    BmpSpec s;
    s.Width = w;
    s.Height = h;
    s.BitsPerPixel = uint16_t(bpp);
    s.Palette = Palette(1u << bpp);
    // The spec keeps a negative height, but the value count needs its magnitude: 6 by -5 gives 30
    // values, where casting -5 to size_t would ask for an enormous vector.
    s.Values = Indices(w, h < 0 ? -h : h, 1u << bpp);
    return s;
}

BmpSpec Direct(int bpp, int w, int h) {
    BmpSpec s;
    s.Width = w;
    s.Height = h;
    s.BitsPerPixel = uint16_t(bpp);
    // Values stay below 0x1000000 for both 24 and 32 bits, so the top byte of a 32-bit value is
    // zero.
    s.Values = Indices(w, h, bpp == 16 ? 0x10000u : 0x1000000u);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<std::pair<std::string, BmpSpec>> seeds;

    seeds.push_back({"pal1", Paletted(1, 13, 7)});
    seeds.push_back({"pal4", Paletted(4, 9, 5)});
    seeds.push_back({"pal8", Paletted(8, 11, 6)});
    BmpSpec core = Paletted(8, 7, 4);
    core.HeaderSize = 12;
    seeds.push_back({"core8", core});
    BmpSpec topDown = Paletted(4, 6, -5);
    seeds.push_back({"topdown4", topDown});
    seeds.push_back({"rgb16", Direct(16, 5, 3)});
    BmpSpec bf565 = Direct(16, 5, 3);
    bf565.Compression = 3;
    // Five, six and five bits for red, green and blue, filling all 16.
    bf565.Masks = {0xF800, 0x07E0, 0x001F};
    seeds.push_back({"bitfields565", bf565});
    seeds.push_back({"rgb24", Direct(24, 7, 5)});
    seeds.push_back({"rgb32", Direct(32, 4, 4)});
    BmpSpec v5 = Direct(32, 4, 3);
    v5.HeaderSize = 124;
    v5.Compression = 3;
    v5.Masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    v5.MasksInHeader = true;
    seeds.push_back({"v5bitfields", v5});
    BmpSpec gap = Direct(24, 3, 3);
    gap.Gap = 16;
    seeds.push_back({"gap24", gap});
    BmpSpec rle8 = Paletted(8, 8, 2);
    rle8.Compression = 1;
    rle8.EncodedPixels = std::vector<uint8_t>{4, 1, 0, 4, 2, 3, 4, 5, 0, 0, 2, 7, 0, 2, 1, 0, 3, 9, 0, 1};
    seeds.push_back({"rle8", rle8});
    BmpSpec rle4 = Paletted(4, 8, 2);
    rle4.Compression = 2;
    rle4.EncodedPixels = std::vector<uint8_t>{4, 0x12, 0, 4, 0x34, 0x56, 0, 0, 8, 0xAB, 0, 1};
    seeds.push_back({"rle4", rle4});
    BmpSpec cut = Direct(24, 8, 8);
    // 54 bytes cover the 14-byte file header and the 40-byte info header; the 40 after them hold
    // one 24-byte row (8 pixels of 3 bytes) and part of the second.
    cut.TruncateTo = 54 + 40;
    seeds.push_back({"truncated24", cut});

    for (const auto& [name, spec] : seeds) {
        tesmoral::testkit::WriteFile(dir + "/" + name + ".bmp", tesmoral::testkit::WriteBmp(spec));
    }
    return 0;
}
