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
    // In 64 bits: an extent near the smallest int32 leaves a track no int32 holds.
    const std::int64_t track = std::int64_t{extent} - (otherRange != 0 ? 18 : 2);
    const float bar = static_cast<float>(track) *
                      (static_cast<float>(extent) / (static_cast<float>(range) + static_cast<float>(extent)));
    // A bar that is no number (extent and range both 0) or none that fits leaves a travel that no
    // int32 holds: it counts as the smallest int32, as the quotient below does.
    const std::int32_t travel = truncated(static_cast<float>(track) - bar);
    // The difference in 64 bits: two int32 cursor figures cannot overflow it.
    const auto moved = static_cast<float>(static_cast<std::int64_t>(along) - dragOffset);
    // No free travel: the quotient is not finite.
    const std::int32_t s = travel == 0
                               ? std::numeric_limits<std::int32_t>::min()
                               : truncated(moved / static_cast<float>(travel) * static_cast<float>(-range));
    return s > 0 ? 0 : std::max(s, -range);
}

} // namespace kwl::gui
