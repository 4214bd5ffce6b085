#include "ui/mod_menu/mod_element.hpp"

#include <filesystem>

#include "game/kwl/routines.hpp"
#include "game/render/quad_mesh.hpp"
#include "platform/os/file.hpp"
#include "platform/os/narrow_path.hpp"
#include "ui/mod_menu/row_layout.hpp"
#include "ui/modloader_assets.hpp"

namespace brindle {
namespace {

void setColour(kwl::QuadMesh* q, const row_layout::Colour& c) {
    q->setColor(c.r, c.g, c.b, c.a);
}

// Takes no colour, so setColour must come first; the outline relies on one colour lasting for all
// four sides.
void fill(kwl::QuadMesh* q, const row_layout::Rect& r) {
    q->setPos(r.x, r.y, r.width, r.height);
    q->render();
}

void place(kwl::gui::Element& part, row_layout::Point at) {
    part.setOffsetX(at.x);
    part.setOffsetY(at.y);
}

} // namespace

kwl::gui::Image modIcon(const ModInfo& info) {
    // A folder whose contents cannot be listed gets the placeholder, as one without an icon does, and
    // so does a FIFO or a device at the name: only a regular file (or a link to one) is an icon.
    const bool own = os::isRegularFile(os::pathFromNarrow(info.path) / "icon.png");
    kwl::gui::Image image =
        own ? kwl::gui::Image("icon.png", info.path) : kwl::gui::Image(assets::noIcon, assets::folder);
    image.width = row_layout::iconSize;
    image.height = row_layout::iconSize;
    return image;
}

// info must not be null: it is read here and kept as a pointer. Only the height is set, so the
// width has to be given before the row is drawn. Later changes to the record do not reach the
// texts, since render does not refresh them.
ModElement::ModElement(ModInfo* info, kwl::gui::ContentBox* list, bool loaded, std::uint32_t criticalCount,
                       std::uint32_t warningCount)
    : info(info), loaded(loaded), list(list) {
    icon = modIcon(*info);
    height = row_layout::height;
    nameText.setText(info->name);
    nameText.size = 2;
    nameText.styleFlag1 = true;
    nameText.styleFlag2 = true;
    authorText.setText(row_layout::authorText(*info));
    authorText.styleFlag1 = true;
    versionText.setText(row_layout::versionText(info->version));
    versionText.styleFlag1 = true;
    idText.setText(info->id);
    const row_layout::Colour faint = row_layout::idColour;
    idText.color[0] = faint.r;
    idText.color[1] = faint.g;
    idText.color[2] = faint.b;
    idText.color[3] = faint.a;
    criticalCounter = Counter(assets::criticalErrorBadge);
    warningCounter = Counter(assets::warningBadge);
    criticalCounter.setCount(criticalCount);
    warningCounter.setCount(warningCount);
}

ModElement::~ModElement() {
    kwl::gui::destroyQuad(icon);
    kwl::gui::destroyQuad(criticalCounter);
    kwl::gui::destroyQuad(warningCounter);
}

void ModElement::render(const kwl::gui::Window* w) {
    routines::button::render(this, w);
    kwl::QuadMesh* q = w->getQuadMesh();
    int x = 0;
    int y = 0;
    int rowW = 0;
    int rowH = 0;
    getPos(w, &x, &y);
    getSize(w, &rowW, &rowH);
    if (!loaded) {
        setColour(q, row_layout::failedTint);
        fill(q, {x, y, rowW, rowH});
    }

    const row_layout::Parts parts =
        row_layout::parts({offsetX, offsetY, width, height, rowW},
                          {criticalCounter.width, warningCounter.width, warningCounter.count});
    place(icon, parts.icon);
    // An icon whose texture did not load has no quad for the game's image routine to draw.
    if (icon.quad != nullptr) {
        icon.render(w);
    }
    place(nameText, parts.name);
    nameText.render(w);
    place(authorText, parts.author);
    authorText.render(w);
    place(versionText, parts.version);
    versionText.render(w);
    place(idText, parts.id);
    idText.render(w);
    place(enabledCheckBox, parts.checkBox);
    enabledCheckBox.render(w);
    place(criticalCounter, parts.critical);
    criticalCounter.render(w);
    place(warningCounter, parts.warning);
    warningCounter.render(w);

    if (highlighted) {
        setColour(q, row_layout::outlineColour);
        for (const row_layout::Rect& side : row_layout::outline(x, y, rowW, rowH)) {
            fill(q, side);
        }
    }
}

bool ModElement::mouseButtonInput(const kwl::gui::Window* w, int button, int action, int mods) {
    // The box lies inside the row: a click on it toggles the mod and then counts as a click on the row.
    (void)enabledCheckBox.mouseButtonInput(w, button, action, mods);
    return routines::button::mouseButtonInput(this, w, button, action, mods);
}

} // namespace brindle
