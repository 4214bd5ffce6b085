#include "tests/startup/game_image.hpp"

#include <array>
#include <cstring>
#include <stdexcept>
#include <sys/mman.h>

namespace brindle::test {

namespace {
constexpr unsigned char ret = 0xC3;
} // namespace

GameImage::GameImage() {
    void* region = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) {
        throw std::runtime_error("cannot map a game image");
    }
    base_ = reinterpret_cast<std::uintptr_t>(region);
    // Every routine the test does not place returns at once, so a call Brindle makes into the game
    // during its static initialisation does no harm.
    std::memset(region, ret, codeSize);
}

void GameImage::placeJump(std::uintptr_t offset, const void* destination) {
    constexpr std::array<unsigned char, 6> jumpThroughNextQword = {0xFF, 0x25, 0, 0, 0, 0};
    auto* at = reinterpret_cast<unsigned char*>(base_ + offset);
    std::memcpy(at, jumpThroughNextQword.data(), jumpThroughNextQword.size());
    std::memcpy(at + jumpThroughNextQword.size(), &destination, sizeof destination);
}

void GameImage::seal() {
    if (mprotect(reinterpret_cast<void*>(base_), codeSize, PROT_READ | PROT_EXEC) != 0) {
        throw std::runtime_error("cannot seal the game image's code");
    }
}

} // namespace brindle::test
