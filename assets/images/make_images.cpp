// Build tool: draws Brindle's images as PNG files into the folder given.
#include <cstdio>
#include <string>

#include <stb/stb_image_write.h>

#include "assets/images/modloader_images.hpp"

// Returns 2 for wrong usage and 1 at the first image that cannot be written; images written before
// it stay in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    for (const images::NamedImage& image : images::modloaderImages()) {
        const images::Canvas canvas = image.draw();
        const std::string path = std::string(argv[1]) + "/" + image.fileName;
        // Zero means failure. Rows are packed without padding, so the stride is four times the
        // width.
        if (stbi_write_png(path.c_str(), canvas.width(), canvas.height(), 4, canvas.pixels().data(),
                           canvas.width() * 4) == 0) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
