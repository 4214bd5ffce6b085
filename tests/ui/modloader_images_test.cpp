// Brindle's drawn images: the sizes the screens place them at, and a digit atlas whose cells are
// where the counters look for them.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/images/modloader_images.hpp"
#include "ui/widgets/digit_cells.hpp"

namespace {

// The cell's pixels as one string, for comparing cells.
std::string cellPixels(const images::Canvas& atlas, const brindle::PixelRect& cell) {
    // Four bytes per pixel in the order r, g, b, a, row by row, so an 8 x 10 cell gives 320 bytes.
    // Zero bytes are kept, as the string carries its own length.
    std::string bytes;
    for (int y = cell.y; y < cell.y + cell.height; ++y) {
        for (int x = cell.x; x < cell.x + cell.width; ++x) {
            const images::Colour c = atlas.at(x, y);
            bytes += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b),
                      static_cast<char>(c.a)};
        }
    }
    return bytes;
}

// One pixel with all four channels at 255 is enough; a cell with only tinted or half-transparent
// pixels does not count.
bool opaqueWhiteIn(const images::Canvas& atlas, const brindle::PixelRect& cell) {
    for (int y = cell.y; y < cell.y + cell.height; ++y) {
        for (int x = cell.x; x < cell.x + cell.width; ++x) {
            const images::Colour c = atlas.at(x, y);
            if (c.a == 255 && c.r == 255 && c.g == 255 && c.b == 255) {
                return true;
            }
        }
    }
    return false;
}

TEST(ModloaderImages, DigitAtlasHasEveryDigitInItsOwnCellAndNothingElse) {
    const images::Canvas atlas = images::digitAtlas();
    // Four columns of 8 and three rows of 10. These are assertions because the loops below read
    // pixels at positions that rely on this size.
    ASSERT_EQ(atlas.width(), 32);
    ASSERT_EQ(atlas.height(), 30);
    // Equal cells collapse into one entry, so ten entries at the end mean that no two digits share
    // the same pixels.
    std::set<std::string> distinct;
    for (int d = 0; d < 10; ++d) {
        const brindle::PixelRect cell = brindle::digitSourceCell(d);
        EXPECT_TRUE(opaqueWhiteIn(atlas, cell)) << "digit " << d;
        distinct.insert(cellPixels(atlas, cell));
    }
    EXPECT_EQ(distinct.size(), 10u) << "two digits look the same";
    // Column 3 holds only the 9: rows 1 and 2 stay clear.
    for (const brindle::PixelRect unused :
         {brindle::PixelRect{24, 10, 8, 10}, brindle::PixelRect{24, 20, 8, 10}}) {
        // Compares against 320 zero bytes, so the colour channels must be zero too, not just
        // alpha.
        EXPECT_EQ(cellPixels(atlas, unused), std::string(8 * 10 * 4, '\0'));
    }
}

TEST(ModloaderImages, EachImageHasItsSizeAndSomethingToSee) {
    // The order matters: entry i is compared with the image at index i, name first and then width
    // and height.
    const std::vector<std::pair<std::string, std::pair<int, int>>> sizes = {{"no_icon.png", {72, 72}},
                                                                            {"X.png", {28, 28}},
                                                                            {"critical-error.png", {16, 16}},
                                                                            {"warning.png", {16, 16}},
                                                                            {"numbers.png", {32, 30}}};
    // A differing count ends the test before the loop can index past the end of either list.
    ASSERT_EQ(images::modloaderImages().size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const images::NamedImage& image = images::modloaderImages()[i];
        EXPECT_EQ(image.fileName, sizes[i].first);
        const images::Canvas canvas = image.draw();
        EXPECT_EQ(canvas.width(), sizes[i].second.first) << image.fileName;
        EXPECT_EQ(canvas.height(), sizes[i].second.second) << image.fileName;
        std::set<std::uint32_t> colours;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const images::Colour c = canvas.at(x, y);
                // Packs a pixel into one number, so that opaque red becomes 0xFF0000FF. Red is
                // widened first because shifting a value of 128 or more by 24 would run into the
                // sign bit of an int.
                colours.insert(std::uint32_t{c.r} << 24 | c.g << 16 | c.b << 8 | c.a);
            }
        }
        // The clear background counts as one colour, so an image needs at least two more besides
        // it; a blank or single-coloured shape fails.
        EXPECT_GE(colours.size(), 3u) << image.fileName;
        // Corners stay transparent, so each sits on whatever is behind it.
        EXPECT_EQ(canvas.at(0, 0).a, 0) << image.fileName;
    }
}

} // namespace
