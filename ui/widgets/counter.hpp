// An image with a number over its bottom right corner, drawn digit by digit from the shared digit
// atlas. A count of 0 draws nothing, not even the image.
#pragma once

#include <cstdint>
#include <string>

#include "game/kwl/gui/image.hpp"

namespace kwl {
struct TexturedQuadMesh;
}

class Counter : public kwl::gui::Image {
  public:
    // No image and no number; loads nothing, so it can be built before the game has graphics.
    Counter() = default;
    // The background is fileName in Brindle's image folder. The first counter whose digit atlas
    // loads makes the quad that every counter draws its digits with.
    explicit Counter(const std::string& fileName);
    // A copy shares the background's quad; neither releases it.
    Counter(const Counter&) = default;
    Counter& operator=(const Counter&) = default;
    ~Counter() = default;

    void render(const kwl::gui::Window* w) override; // 0

    void setCount(std::uint32_t n);

    std::uint32_t count = 0;
    std::string digits; // the decimal text of count
    float scale = 1.0f;
};

// The one quad all counters draw their digits with, moved and given a new atlas cell before each;
// null until a counter made it, and kept until the process ends.
extern kwl::TexturedQuadMesh* counterDigitQuad;
