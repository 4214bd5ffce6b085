// A small RGBA canvas for drawing Brindle's images: shapes are given as inside-tests and painted with
// 4 x 4 samples per pixel, so that edges come out smooth.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace images {

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows from the top, four bytes a pixel.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Colour at(int x, int y) const;

    // Paints colour over every point (in pixel units, y down) for which inside answers true, weighted
    // by how much of each pixel it covers.
    void fill(const std::function<bool(float x, float y)>& inside, Colour colour);
    // Sets one pixel, unblended.
    void set(int x, int y, Colour colour);

  private:
    void blend(int x, int y, Colour colour, float coverage);

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace images
