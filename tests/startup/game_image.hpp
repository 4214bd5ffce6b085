// A stand-in for the game's module, made by a test: a region the size of the game's image whose
// routines are short absolute jumps into functions of the test, as Brindle finds them at gameBase plus
// their offsets; every other routine of the code part returns at once. The region is never unmapped: hooks
// patched into it stay known to the hook engine for the rest of the process.
#pragma once

#include <cstddef>
#include <cstdint>

namespace brindle::test {

class GameImage {
  public:
    static constexpr std::size_t size = 0x2C5000;
    // Routines live below this offset; the game's data above it.
    static constexpr std::size_t codeSize = 0x100000;

    GameImage();
    GameImage(const GameImage&) = delete;
    GameImage& operator=(const GameImage&) = delete;

    std::uintptr_t base() const { return base_; }

    // Writes `jmp [rip+0]` followed by the destination at offset (code part only, before seal).
    void placeJump(std::uintptr_t offset, const void* destination);
    // Makes the code part read+execute, as a loaded image's code is.
    void seal();

    template <typename Routine> Routine routine(std::uintptr_t offset) const {
        return reinterpret_cast<Routine>(base_ + offset);
    }

  private:
    std::uintptr_t base_ = 0;
};

} // namespace brindle::test
