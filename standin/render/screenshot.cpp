/*
 * Copies the back buffer into memory, turns its rows over and writes them as a four-channel PNG. A
 * size of zero or less, or a failed write, gives false.
 */
#include "standin/render/screenshot.hpp"

#include <cstdint>
#include <cstring>
#include <vector>

#include <GL/glew.h>
#include <stb/stb_image_write.h>

bool writeScreenshot(const std::string& pngPath, int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
    glReadBuffer(GL_BACK);
    // Sets rows without padding, the layout that row and the buffer size assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom; the image's at the top. The screen is opaque.
    std::vector<std::uint8_t> image(pixels.size());
    for (int y = 0; y < height; ++y) {
        // With height 3, image row 0 comes from read row 2.
        std::memcpy(&image[row * static_cast<std::size_t>(y)],
                    &pixels[row * static_cast<std::size_t>(height - 1 - y)], row);
    }
    for (std::size_t i = 3; i < image.size(); i += 4) {
        image[i] = 255;
    }
    return stbi_write_png(pngPath.c_str(), width, height, 4, image.data(), static_cast<int>(row)) != 0;
}
