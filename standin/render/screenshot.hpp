// PNG of the frame drawn so far (the back buffer, before the swap).
#pragma once

#include <string>

bool writeScreenshot(const std::string& pngPath, int width, int height);
