// The scroll that a held bar gives for a cursor position along it, in single precision as the
// game's own bar arithmetic.
#pragma once

namespace kwl::gui {

// extent: the box's width (or height); range: its maxScrollX (maxScrollY), 0 or more; otherRange:
// the other axis' range, which narrows the track when not 0; along: the cursor along the bar in the
// box's unscrolled frame; dragOffset: as the game's press set it. The result lies in -range .. 0.
[[nodiscard]] int dragScroll(int extent, int range, int otherRange, int along, int dragOffset);

} // namespace kwl::gui
