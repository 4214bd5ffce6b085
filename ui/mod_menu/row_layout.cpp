/*
 * Computes a row's part offsets and outline from plain numbers and formats its texts, drawing
 * nothing itself. Most parts hang off the icon's or name's position, so moving either shifts the
 * others.
 */
#include "ui/mod_menu/row_layout.hpp"

#include "core/message.hpp"
#include "ui/mod_menu/menu_texts.hpp"

namespace brindle::row_layout {

Parts parts(const RowFrame& row, const Counters& counters) {
    Parts p{};
    p.icon = {row.offsetX + 4, row.offsetY + 4};
    p.name = {p.icon.x + 76, p.icon.y + 5};
    p.author = {p.name.x, p.name.y + 20};
    p.version = {p.name.x, p.name.y + 38};
    p.id = {p.name.x, p.icon.y + 60};
    p.checkBox = {row.offsetX + row.width - 25, row.offsetY + row.height - 25};
    p.warning = {row.offsetX + row.drawnWidth - 4 - counters.warningWidth, row.offsetY + 4};
    p.critical = {row.offsetX + row.drawnWidth - 4 - counters.criticalWidth, row.offsetY + 4};
    // The critical counter takes the corner unless there are warnings; then it moves left by the
    // warning counter's width plus a gap of 6.
    if (counters.warningCount > 0) {
        p.critical.x -= counters.warningWidth + 6;
    }
    return p;
}

std::array<Rect, 4> outline(int x, int y, int w, int h) {
    // Bars 2 thick, 2 clear of the row: for y = 50 the top one covers 46 to 48.
    return {Rect{x - 3, y - 4, w + 6, 2}, Rect{x - 3, y + h + 2, w + 6, 2}, Rect{x - 4, y - 3, 2, h + 6},
            Rect{x + w + 2, y - 3, 2, h + 6}};
}

std::string authorText(const ModInfo& info) {
    return formatMessage(menu_text::author, {info.author});
}

std::string versionText(const std::string& version) {
    return version.empty() ? std::string() : formatMessage(menu_text::version, {version});
}

} // namespace brindle::row_layout
