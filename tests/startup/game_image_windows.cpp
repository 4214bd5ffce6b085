#include "tests/startup/game_image.hpp"

#include <windows.h>

#include <array>
#include <cstring>
#include <stdexcept>

namespace brindle::test {

namespace {
constexpr unsigned char ret = 0xC3;
} // namespace

GameImage::GameImage() {
    void* region = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (region == nullptr) {
        throw std::runtime_error("cannot map a game image");
    }
    base_ = reinterpret_cast<std::uintptr_t>(region);
    // Every routine the test does not place returns at once.
    std::memset(region, ret, codeSize);
}

void GameImage::placeJump(std::uintptr_t offset, const void* destination) {
    constexpr std::array<unsigned char, 6> jumpThroughNextQword = {0xFF, 0x25, 0, 0, 0, 0};
    auto* at = reinterpret_cast<unsigned char*>(base_ + offset);
    std::memcpy(at, jumpThroughNextQword.data(), jumpThroughNextQword.size());
    std::memcpy(at + jumpThroughNextQword.size(), &destination, sizeof destination);
}

void GameImage::seal() {
    DWORD before = 0;
    if (VirtualProtect(reinterpret_cast<void*>(base_), codeSize, PAGE_EXECUTE_READ, &before) == 0) {
        throw std::runtime_error("cannot seal the game image's code");
    }
}

} // namespace brindle::test
