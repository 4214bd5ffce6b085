/*
 * Builds the mapped game image, with jump stubs in its lower part and live C++ objects at fixed
 * offsets above, and takes it down again. The constructor checks the offsets, maps the region,
 * writes the stubs, makes their pages executable and then creates the objects. The current base is
 * published last, so imageBase doesn't lead to a half-built image.
 */
#include "standin/image.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "standin/host.hpp"

namespace standin {
namespace {

std::uintptr_t currentBase = 0;

// Routines live below this offset; the game's data objects above it.
constexpr std::size_t firstDataOffset = 0x2783B0;

// The 6-byte jump and the 8-byte address make up stubSize. An absolute address reaches a function
// anywhere in memory, and memcpy copes with unaligned offsets.
void writeStub(std::byte* at, const void* destination) {
    const unsigned char jump[6] = {0xFF, 0x25, 0x00, 0x00, 0x00, 0x00};
    std::memcpy(at, jump, sizeof jump);
    const auto address = reinterpret_cast<std::uint64_t>(destination);
    std::memcpy(at + sizeof jump, &address, sizeof address);
}

// The map holds plain pointers and wouldn't free the records itself. The pointers left in it
// dangle afterwards, so both callers destroy the map next.
void releaseTextures(TextureMap& map) {
    for (auto& [path, record] : map) {
        if (record != nullptr) {
            textureRecordDestroy(record);
            delete record;
        }
    }
}

} // namespace

std::uintptr_t imageBase() {
    return currentBase;
}

GameImage::GameImage(std::span<const GameRoutine> routines) {
    std::vector<GameRoutine> sorted(routines.begin(), routines.end());
    // Once sorted, comparing neighbours is enough to find any overlap. Stubs at 0x100 and 0x10E
    // just touch and pass; 0x10D or a duplicate offset throws. All this happens before mapping, so
    // nothing needs undoing.
    std::sort(sorted.begin(), sorted.end(),
              [](const GameRoutine& a, const GameRoutine& b) { return a.offset < b.offset; });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].offset + stubSize > firstDataOffset) {
            throw std::runtime_error(std::string("routine offset outside the code area: ") + sorted[i].name);
        }
        if (i > 0 && sorted[i - 1].offset + stubSize > sorted[i].offset) {
            throw std::runtime_error(std::string("routine stubs overlap: ") + sorted[i - 1].name + " and " +
                                     sorted[i].name);
        }
    }

    void* region = host::mapImage(size);
    if (region == nullptr) {
        throw std::runtime_error("cannot map the game image");
    }
    region_ = region;
    auto* bytes = static_cast<std::byte*>(region_);
    // Padding between routines traps (int3) instead of sliding into the next stub.
    std::memset(bytes, 0xCC, firstDataOffset);
    for (const GameRoutine& routine : sorted) {
        writeStub(bytes + routine.offset, routine.address);
    }
    const std::size_t codeEnd = sorted.empty() ? 0 : sorted.back().offset + stubSize;
    const std::size_t page = host::pageSize();
    // Rounds up to whole pages: a last stub ending at 0xE03FE with 4096-byte pages gives 0xE1000.
    // The stubs must be written before this, as these pages lose write access.
    const std::size_t codePages = (codeEnd + page - 1) / page * page;
    if (codePages > 0 && !host::makeExecutable(region_, codePages)) {
        // The destructor doesn't run when the constructor throws, so the region is released here.
        host::unmapImage(region_, size);
        throw std::runtime_error("cannot make the game image's code executable");
    }

    new (at<std::mutex>(commandMutexOffset)) std::mutex();
    new (at<std::vector<std::string>>(commandQueueOffset)) std::vector<std::string>();
    new (at<TextureMap>(textureMapOffset)) TextureMap();
    currentBase = base();
}

void GameImage::releaseData() {
    {
        std::lock_guard lock(commandMutex());
        // Swapping with an empty vector also frees the storage, which clear() would keep.
        std::vector<std::string>().swap(commandQueue());
    }
    TextureMap& map = textureMap();
    releaseTextures(map);
    map.~TextureMap();
    // A new map in the same place keeps textureMap() valid and gives the destructor an object to
    // destroy.
    new (&map) TextureMap();
}

GameImage::~GameImage() {
    releaseTextures(textureMap());
    // Objects made with placement new need explicit destructor calls, and these must come before
    // the memory is unmapped.
    textureMap().~TextureMap();
    commandQueue().~vector();
    commandMutex().~mutex();
    host::unmapImage(region_, size);
    // Another image built in the meantime may have set its own base, which must stay.
    if (currentBase == base()) {
        currentBase = 0;
    }
}

} // namespace standin
