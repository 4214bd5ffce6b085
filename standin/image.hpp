// The game's module image: one mapped region the size of Karstwell's executable, with a jump stub at
// every routine offset Brindle calls or hooks and the game's global objects at their data offsets.
// The game calls its hooked routines through these addresses, so that hooks placed on them take effect.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "standin/gui/routines.hpp"
#include "standin/render/texture.hpp"

namespace standin {

class GameImage {
  public:
    static constexpr std::size_t size = 0x2D0000;
    static constexpr std::uint32_t commandMutexOffset = 0x2BDF40;
    static constexpr std::uint32_t commandQueueOffset = 0x2C4050;
    static constexpr std::uint32_t textureMapOffset = 0x2C40F0;
    // FF 25 00 00 00 00: jmp [rip+0], followed by the 8-byte destination.
    static constexpr std::size_t stubSize = 14;

    // Maps the region, writes a stub for each routine and builds the data objects. Throws
    // std::runtime_error when the region cannot be mapped or two stubs would overlap.
    explicit GameImage(std::span<const GameRoutine> routines);
    ~GameImage();
    GameImage(const GameImage&) = delete;
    GameImage& operator=(const GameImage&) = delete;

    std::uintptr_t base() const { return reinterpret_cast<std::uintptr_t>(region_); }

    std::mutex& commandMutex() const { return *at<std::mutex>(commandMutexOffset); }
    std::vector<std::string>& commandQueue() const {
        return *at<std::vector<std::string>>(commandQueueOffset);
    }
    TextureMap& textureMap() const { return *at<TextureMap>(textureMapOffset); }

    // Empties the command queue and the texture map (releasing every texture record) and leaves
    // fresh empty objects in place, for code that still reaches them after the game has ended.
    void releaseData();

  private:
    template <class T> T* at(std::uint32_t offset) const {
        return reinterpret_cast<T*>(static_cast<std::byte*>(region_) + offset);
    }

    void* region_ = nullptr;
};

// The base of the image currently mapped (0 when none): what the game adds its offsets to.
std::uintptr_t imageBase();

// A routine of the image at its offset, typed like the implementation Fn, so that the game calls it
// through the stub (and through any hook placed there).
template <auto Fn> auto imageRoutine(std::uint32_t offset) {
    return reinterpret_cast<decltype(Fn)>(imageBase() + offset);
}

} // namespace standin
