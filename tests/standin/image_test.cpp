/*
 * Checks the memory image through which calls to game offsets reach ordinary functions. The first
 * two tests compare offset tables without building an image; the others build a GameImage on the
 * stack and inspect it through its base address. The current base is shared process state, read by
 * standin::imageBase(), so an image must be alive while its stubs are called. The last test
 * expects that base to be 0, which also needs the earlier images to be gone.
 */
#include <sys/mman.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/game_data.hpp"
#include "game/routines.hpp"
#include "standin/game_routines.hpp"
#include "standin/image.hpp"

namespace {

using standin::GameImage;

// Joins both tables into one copy and keeps duplicates, so the offset test can see them. begin()
// and end() come from separate calls, so each table function has to return the same container both
// times.
std::vector<GameRoutine> allRoutines() {
    std::vector<GameRoutine> all(guiRoutines().begin(), guiRoutines().end());
    all.insert(all.end(), standin::gameRoutines().begin(), standin::gameRoutines().end());
    return all;
}

// The protection of the mapping that holds address, as /proc/self/maps gives it ("r-xp").
std::string protectionAt(std::uintptr_t address) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::string perms;
        // For "1000-3000 r-xp" the hex read stops at the dash: begin is 0x1000, dash takes the
        // '-', end is 0x3000 and perms is "r-xp".
        fields >> std::hex >> begin >> dash >> end >> perms;
        // end is exclusive, since the next mapping may start at that very address.
        if (address >= begin && address < end) {
            return perms;
        }
    }
    // No mapping holds address. substr(0, 3) of an empty string is valid and empty, so a caller's
    // comparison fails without a throw.
    return {};
}

int addOne(int value) {
    return value + 1;
}

} // namespace

// Every routine Brindle calls or hooks in the game, by offset (the game's own ids 125, 150, 215, 299,
// 300, 301 and 322 included): the image must hold a stub at each, and nothing else.
TEST(GameImage, RoutineOffsetsAreExactlyTheOnesBrindleUses) {
    const std::set<std::uint32_t> expected = {
        0x7C250, 0x7C3F0, 0xDFAA0, 0xDFF70, 0xE0180, 0xE03F0, 0xE13D0, 0x81B40, 0x954F0, 0xC6ED0, 0xC7D30,
        0xC84C0, 0xD41E0, 0xC4A30, 0xC4E50, 0xC4F30, 0xC51A0, 0xCAE00, 0x2C770, 0x86AE0, 0x871F0, 0x87270,
        0x872D0, 0x87300, 0x873C0, 0x87460, 0x87C00, 0x87C90, 0x87CE0, 0x87DC0, 0x8A3F0, 0x8A5F0, 0x8B440,
        0x8B5B0, 0x8B8C0, 0x8BA80, 0x8BAB0, 0x1E780, 0x5AE60, 0x8C940, 0x8CA00, 0x8CAE0, 0x863E0, 0x864E0,
        0x86580, 0x86680, 0x86830, 0x86840, 0x86850, 0x8BCC0, 0x8C0E0, 0x8C1C0, 0x8C420, 0x8C5C0};
    // A set drops repeats, so an offset typed twice above would show as a count below 54.
    ASSERT_EQ(expected.size(), 54u);
    // A multiset keeps repeats, so an offset registered by two routines fails the comparison
    // below, where a set would hide it.
    std::multiset<std::uint32_t> offsets;
    for (const GameRoutine& r : allRoutines()) {
        offsets.insert(r.offset);
        EXPECT_NE(r.address, nullptr) << r.name;
    }
    EXPECT_EQ(offsets, std::multiset<std::uint32_t>(expected.begin(), expected.end()));
}

// Brindle and the game keep their offsets apart, as they would with the real game; they must agree.
TEST(GameImage, BrindleFindsTheGamesRoutinesAndDataWhereTheGamePutsThem) {
    namespace routines = brindle::routines;
    const auto& data = brindle::gameDataAddresses;
    EXPECT_EQ(routines::initGL.offset, standin::offsets::initGL);
    EXPECT_EQ(routines::titleScreen::init.offset, standin::offsets::titleScreenInit);
    EXPECT_EQ(routines::optionsScreen::init.offset, standin::offsets::optionsScreenInit);
    EXPECT_EQ(routines::settings::load.offset, standin::offsets::loadSettings);
    EXPECT_EQ(routines::settings::save.offset, standin::offsets::saveSettings);
    EXPECT_EQ(routines::state::keyInput.offset, standin::offsets::keyInput);
    EXPECT_EQ(data.consoleLineMutex.offset, GameImage::commandMutexOffset);
    EXPECT_EQ(data.consoleLineQueue.offset, GameImage::commandQueueOffset);
    EXPECT_EQ(data.textureCache.offset, GameImage::textureMapOffset);
}

TEST(GameImage, StubsJumpToTheRoutinesAndCodeIsNotWritable) {
    const std::vector<GameRoutine> routines = allRoutines();
    GameImage image(routines);
    EXPECT_EQ(standin::imageBase(), image.base());
    for (const GameRoutine& r : routines) {
        const auto* stub = reinterpret_cast<const unsigned char*>(image.base() + r.offset);
        // The six jump bytes and the eight-byte destination right behind them make a stub of 14
        // bytes, which fits the tightest spacing in the offset list, 16 bytes from 0x86830 to
        // 0x86840.
        const unsigned char jump[6] = {0xFF, 0x25, 0, 0, 0, 0};
        EXPECT_EQ(std::memcmp(stub, jump, sizeof jump), 0) << r.name;
        void* destination = nullptr;
        // Copied out bytewise because the address starts 6 bytes into the stub, where a direct
        // pointer read would be misaligned.
        std::memcpy(&destination, stub + sizeof jump, sizeof destination);
        EXPECT_EQ(destination, r.address) << r.name;
    }
    EXPECT_EQ(protectionAt(image.base() + standin::offsets::pushState).substr(0, 3), "r-x");
    EXPECT_EQ(protectionAt(image.base() + GameImage::textureMapOffset).substr(0, 3), "rw-");
}

TEST(GameImage, CallThroughTheImageRunsTheRoutine) {
    const GameRoutine routines[] = {{0x1000, reinterpret_cast<void*>(&addOne), "addOne"}};
    GameImage image(routines);
    // The call names an offset but no image, so it depends on the shared base and on image still
    // being alive. 41 coming back as 42 shows that addOne ran.
    EXPECT_EQ(standin::imageRoutine<&addOne>(0x1000)(41), 42);
}

TEST(GameImage, DataObjectsAreLiveAndReleaseLeavesThemEmpty) {
    GameImage image({});
    {
        std::lock_guard lock(image.commandMutex());
        image.commandQueue().push_back("say hello");
    }
    image.textureMap()["assets/missing.png"] = nullptr;
    // The offsets are written as numbers here, so a changed constant in GameImage fails this test
    // even if Brindle's table changes with it.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&image.commandQueue()), image.base() + 0x2C4050);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&image.commandMutex()), image.base() + 0x2BDF40);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&image.textureMap()), image.base() + 0x2C40F0);
    image.releaseData();
    EXPECT_TRUE(image.commandQueue().empty());
    EXPECT_TRUE(image.textureMap().empty());
    image.commandQueue().push_back("still usable"); // freed again with the image
}

TEST(GameImage, OverlappingStubsAreRefused) {
    // The first stub covers 0x2000 up to 0x200E (14 bytes), so one at 0x2008 would overwrite its
    // destination address.
    const GameRoutine routines[] = {{0x2000, reinterpret_cast<void*>(&addOne), "a"},
                                    {0x2008, reinterpret_cast<void*>(&addOne), "b"}};
    EXPECT_THROW(GameImage image(routines), std::runtime_error);
    // No destructor runs for an object whose constructor threw, so the constructor itself must
    // leave the shared base at 0.
    EXPECT_EQ(standin::imageBase(), 0u);
}
