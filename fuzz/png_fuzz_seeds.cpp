// Writes the seed corpus of the PNG fuzzer: one small file of every colour
// type and depth, plain and interlaced, made with the tests' PNG writer.
#include <cstdio>
#include <string>

#include <png.h>

#include "tests/png_texture/png_writer.h"
#include "tests/support/bmp_writer.h"

// Writes each of the ten kinds twice, plain and interlaced, for twenty files.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_fuzz_seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const struct {
        const char* name;
        int colourType;
        int bitDepth;
    } kinds[] = {
        {"grey1", PNG_COLOR_TYPE_GRAY, 1},         {"grey4", PNG_COLOR_TYPE_GRAY, 4},
        {"grey16", PNG_COLOR_TYPE_GRAY, 16},       {"greyalpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"palette2", PNG_COLOR_TYPE_PALETTE, 2},   {"palette8", PNG_COLOR_TYPE_PALETTE, 8},
        {"rgb8", PNG_COLOR_TYPE_RGB, 8},           {"rgb16", PNG_COLOR_TYPE_RGB, 16},
        {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8},    {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
    };
    uint32_t seed = 1;
    for (const auto& kind : kinds) {
        for (const bool interlaced : {false, true}) {
            tesmoral::testkit::PngSpec spec;
            // Nine by six leaves no interlace pass empty, as Adam7's second pass starts at column
            // 4 and its third at row 4, and nine 1-bit samples end a row partway through a byte.
            spec.Width = 9;
            spec.Height = 6;
            spec.ColourType = kind.colourType;
            spec.BitDepth = kind.bitDepth;
            spec.Interlaced = interlaced;
            if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
                // A full palette, four entries for 2 bits and 256 for 8, so any index of that
                // depth has a colour; the casts wrap, making entry 7's first byte 287 - 256 = 31.
                for (int i = 0; i < 1 << kind.bitDepth; ++i)
                    spec.Palette.push_back({uint8_t(i * 41), uint8_t(i * 17 + 3), uint8_t(255 - i)});
                spec.PaletteAlpha = {0, 128};
            }
            spec.Samples = tesmoral::testkit::SpreadSamples(spec, seed++);
            // The transparent colour copies the first three samples, so it occurs in the picture;
            // Samples must be filled before this.
            if (kind.colourType == PNG_COLOR_TYPE_RGB)
                spec.Transparent = {{spec.Samples[0], spec.Samples[1], spec.Samples[2]}};
            const std::string name = std::string(kind.name) + (interlaced ? "-interlaced" : "") + ".png";
            tesmoral::testkit::WriteFile(dir + "/" + name, tesmoral::testkit::WritePng(spec));
        }
    }
    return 0;
}
