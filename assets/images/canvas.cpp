/*
 * Holds an image as one block of bytes, row by row, that starts fully transparent. Painting a
 * shape tests sixteen points in each pixel and blends the colour in by the share that hit, so
 * later shapes cover earlier ones. Coordinates are not checked against the size: callers keep x
 * and y inside it.
 */
#include "assets/images/canvas.hpp"

#include <cmath>
#include <cstddef>

namespace images {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0) {}

Colour Canvas::at(int x, int y) const {
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::set(int x, int y, Colour colour) {
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

void Canvas::fill(const std::function<bool(float x, float y)>& inside, Colour colour) {
    constexpr int samples = 4;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel; a hit adds 1, so
                    // 10 hits give coverage 0.625.
                    hits += inside(x + (sx + 0.5f) / samples, y + (sy + 0.5f) / samples);
                }
            }
            if (hits > 0) {
                blend(x, y, colour, static_cast<float>(hits) / (samples * samples));
            }
        }
    }
}

// Source-over compositing with straight alpha.
void Canvas::blend(int x, int y, Colour colour, float coverage) {
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    const float srcA = coverage * colour.a / 255.0f;
    const float dstA = p[3] / 255.0f;
    const float outA = srcA + dstA * (1.0f - srcA);
    // A transparent colour on an empty pixel would otherwise divide by zero below.
    if (outA <= 0.0f) {
        return;
    }
    const std::uint8_t src[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c) {
        const float value = (src[c] * srcA + p[c] * dstA * (1.0f - srcA)) / outA;
        p[c] = static_cast<std::uint8_t>(std::lround(value));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
}

} // namespace images
