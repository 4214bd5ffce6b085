// Brindle's images, each drawn by code: the placeholder mod icon, the back button's cross, the
// backgrounds of the critical-error and warning counters, and the digit atlas of the counters.
#pragma once

#include <span>

#include "assets/images/canvas.hpp"

namespace images {

struct NamedImage {
    const char* fileName;
    Canvas (*draw)();
};

// Every image with the file name Brindle loads it by.
std::span<const NamedImage> modloaderImages();

Canvas noIcon();             // 72 x 72, the size a mod icon is drawn at
Canvas closeCross();         // 28 x 28, over the 32 x 32 back button with 2 pixels to spare
Canvas criticalErrorBadge(); // 16 x 16
Canvas warningBadge();       // 16 x 16
Canvas digitAtlas();         // 32 x 30: digit d in the 8 x 10 cell of column d / 3, row d % 3

} // namespace images
