// A text that breaks into lines at line feeds and, with a wrap width (maxWidth), wherever the next
// character would not fit; each line is trimmed and drawn by the game's one-line routine. Its
// run-time type name, "class BetterText", is how the options screen tells it from the game's texts.
#pragma once

#include "game/kwl/gui/text.hpp"

class BetterText : public kwl::gui::Text {
  public:
    BetterText() = default;
    BetterText(const BetterText&) = default;
    BetterText& operator=(const BetterText&) = default;
    ~BetterText() = default;

    void render(const kwl::gui::Window* w) override;                           // 0
    void getSize(const kwl::gui::Window* w, int* width, int* height) override; // 6
};
