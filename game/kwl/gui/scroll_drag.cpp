#include "game/kwl/gui/scroll_drag.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kwl::gui {
namespace {

// Toward zero; what is not finite or lies outside int32 counts as the smallest int32.
std::int32_t truncated(float v) {
    if (!std::isfinite(v) || v >= 2147483648.0f || v < -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(v);
}

} // namespace

int dragScroll(int extent, int range, int otherRange, int along, int dragOffset) {
    const int track = otherRange != 0 ? extent - 18 : extent - 2;
    const float bar = static_cast<float>(track) *
                      (static_cast<float>(extent) / (static_cast<float>(range) + static_cast<float>(extent)));
    const int travel = static_cast<int>(static_cast<float>(track) - bar);
    // The difference in 64 bits: two int32 cursor figures cannot overflow it.
    const auto moved = static_cast<float>(static_cast<std::int64_t>(along) - dragOffset);
    const std::int32_t s = truncated(moved / static_cast<float>(travel) * static_cast<float>(-range));
    return s > 0 ? 0 : std::max(s, -range);
}

} // namespace kwl::gui
