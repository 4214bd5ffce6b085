// Build tool: writes the font atlas as a PNG to the path given.
#include <cstdio>

#include <stb/stb_image_write.h>

#include "standin/render/font/glyphs.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    const auto pixels = font::atlasPixels();
    if (stbi_write_png(argv[1], font::atlasWidth, font::atlasHeight, 4, pixels.data(),
                       font::atlasWidth * 4) == 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
