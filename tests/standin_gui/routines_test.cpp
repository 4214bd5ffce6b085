// The routine list the image is built from: exactly the widget and renderer offsets of the game.
#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "standin/gui/routines.hpp"

namespace {

// Compares the list of routines with a fixed set of offsets. Adding or dropping a routine means
// changing that set as well, since both a missing and an extra offset fail. Two further checks
// catch an offset listed twice and two entries that share one address.
TEST(GuiRoutines, EveryOffsetOnceWithAnAddress) {
    const std::set<std::uint32_t> expected = {
        0x7C250, 0x7C3F0, 0xDFAA0, 0xDFF70, 0xE0180, 0xE03F0, 0xC4A30, 0xC4E50, 0xC4F30, 0xC51A0,
        0xCAE00, 0x2C770, 0x86AE0, 0x871F0, 0x87270, 0x872D0, 0x87300, 0x873C0, 0x87460, 0x87C00,
        0x87C90, 0x87CE0, 0x87DC0, 0x8A3F0, 0x8A5F0, 0x8B440, 0x8B5B0, 0x8B8C0, 0x8BA80, 0x8BAB0,
        0x1E780, 0x5AE60, 0x8C940, 0x8CA00, 0x8CAE0, 0x863E0, 0x864E0, 0x86580, 0x86680, 0x86830,
        0x86840, 0x86850, 0x8BCC0, 0x8C0E0, 0x8C1C0, 0x8C420, 0x8C5C0,
    };
    std::set<std::uint32_t> listed;
    std::set<void*> addresses;
    for (const GameRoutine& r : guiRoutines()) {
        // The set would swallow a repeated offset silently, so the result of the insertion is
        // checked.
        EXPECT_TRUE(listed.insert(r.offset).second) << std::hex << r.offset;
        EXPECT_NE(r.address, nullptr) << r.name;
        addresses.insert(r.address);
    }
    EXPECT_EQ(listed, expected);
    // A shared address would leave this set smaller than the set of offsets.
    EXPECT_EQ(addresses.size(), listed.size());
}

} // namespace
