// The hook engine's start-up work in a process with 1,000 libraries loaded: 1, 100 and 1,000 hooks
// created and switched on together, and the six game hooks on a game image mapped before the
// libraries, as the game's own is. Each figure is measured in a fresh child process (the engine
// keeps its state for good) and printed beside its floor, measured in the same child: the bare
// system work of any inline hook (one near block of memory, each page made writable once, five
// bytes per target, the page given back its access). The figure with the kernel's per-address
// answers and the one from the map file alone, as on kernels that cannot be asked per address, are
// both shown.
#include "platform/hook/hook_engine.hpp"
#include "platform/os/memory.hpp"

#include <dlfcn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int libraryCount = 1000;
constexpr int rounds = 5;
constexpr std::size_t page = 4096;

// The six routine offsets of the game and the size of its image.
constexpr std::array<std::uintptr_t, 6> gameOffsets = {0x954F0, 0xE13D0, 0xC84C0, 0xC6ED0, 0xC7D30, 0x81B40};
constexpr std::size_t imageSize = 0x2C5000;

int detour(int x) {
    return x;
}

double millisecondsOf(auto&& body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// mov eax, edi; add eax, 1; ret, every 16 bytes, in fresh code pages.
std::vector<std::uint8_t*> generateTargets(std::size_t count) {
    const std::size_t size = (count * 16 + page - 1) & ~(page - 1);
    auto* code = static_cast<std::uint8_t*>(
        mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (code == MAP_FAILED)
        std::abort();
    std::memset(code, 0xCC, size);
    std::vector<std::uint8_t*> targets;
    for (std::size_t i = 0; i < count; ++i) {
        static const std::uint8_t body[] = {0x89, 0xF8, 0x83, 0xC0, 0x01, 0xC3};
        std::memcpy(code + i * 16, body, sizeof body);
        targets.push_back(code + i * 16);
    }
    mprotect(code, size, PROT_READ | PROT_EXEC);
    return targets;
}

// A game image with a `jmp [rip+0]` stub at each routine offset, as the stand-in game lays it out.
std::uint8_t* mapGameImage() {
    auto* image = static_cast<std::uint8_t*>(
        mmap(nullptr, imageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (image == MAP_FAILED)
        std::abort();
    std::memset(image, 0xCC, 0x100000);
    for (const auto offset : gameOffsets) {
        const std::uint8_t jump[6] = {0xFF, 0x25, 0, 0, 0, 0};
        std::memcpy(image + offset, jump, sizeof jump);
        void* destination = reinterpret_cast<void*>(&detour);
        std::memcpy(image + offset + 6, &destination, 8);
    }
    mprotect(image, 0x100000, PROT_READ | PROT_EXEC);
    return image;
}

// The game hooks are made in one batch of memory questions, as start-up makes them.
double hookAll(const std::vector<std::uint8_t*>& targets, bool oneBatch) {
    std::vector<void*> originals(targets.size());
    return millisecondsOf([&] {
        std::optional<brindle::os::MemoryBatch> batch;
        if (oneBatch)
            batch.emplace();
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (MH_CreateHookEx(1, targets[i], reinterpret_cast<void*>(&detour), &originals[i]) != MH_OK)
                std::abort();
        if (MH_EnableHookEx(0, nullptr) != MH_OK)
            std::abort();
    });
}

double bareFloor(const std::vector<std::uint8_t*>& targets) {
    return millisecondsOf([&] {
        void* block =
            mmap(nullptr, 0x10000, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            std::abort();
        std::uintptr_t open = 0;
        const std::uint8_t jump[5] = {0xE9, 0, 0, 0, 0};
        for (auto* target : targets) {
            const auto p = reinterpret_cast<std::uintptr_t>(target) & ~(page - 1);
            if (p != open) {
                if (open != 0)
                    mprotect(reinterpret_cast<void*>(open), page, PROT_READ | PROT_EXEC);
                mprotect(reinterpret_cast<void*>(p), page, PROT_READ | PROT_WRITE | PROT_EXEC);
                open = p;
            }
            std::memcpy(target, jump, sizeof jump);
        }
        if (open != 0)
            mprotect(reinterpret_cast<void*>(open), page, PROT_READ | PROT_EXEC);
    });
}

struct Figures {
    double engine, floor;
};

// Runs in a child: a fresh engine, fresh targets; the floor on targets of its own.
Figures measureInChild(bool game, std::size_t count, std::uint8_t* image, bool mapFile) {
    int ends[2];
    if (pipe(ends) != 0)
        std::abort();
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        brindle::os::answerFromMapFile(mapFile);
        MH_Initialize();
        std::vector<std::uint8_t*> targets;
        if (game)
            for (const auto offset : gameOffsets)
                targets.push_back(image + offset);
        else
            targets = generateTargets(count);
        Figures figures{hookAll(targets, game), bareFloor(generateTargets(targets.size()))};
        if (write(ends[1], &figures, sizeof figures) != sizeof figures)
            _exit(1);
        _exit(0);
    }
    close(ends[1]);
    Figures figures{};
    const bool got = read(ends[0], &figures, sizeof figures) == sizeof figures;
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "a measurement failed\n");
        std::exit(1);
    }
    return figures;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool withMapFile = true;

void report(const char* what, double aim, bool game, std::size_t count, std::uint8_t* image) {
    std::vector<double> kernel, file, floor;
    for (int round = 0; round < rounds; ++round) {
        const auto k = measureInChild(game, count, image, false);
        kernel.push_back(k.engine);
        floor.push_back(k.floor);
        file.push_back(withMapFile ? measureInChild(game, count, image, true).engine : 0);
    }
    std::printf("%-34s %9.3f ms   floor %7.3f ms", what, median(kernel), median(floor));
    if (withMapFile)
        std::printf("   map file only %9.3f ms", median(file));
    if (aim > 0)
        std::printf("   aim < %g ms", aim);
    std::printf("\n");
}

} // namespace

// --kernel-only: leaves out the slow figures of the map file.
int main(int argc, char** argv) {
    withMapFile = !(argc > 1 && std::string(argv[1]) == "--kernel-only");
    // The game's image first, then the libraries below it, as in the game with its mods.
    auto* image = mapGameImage();
    std::string pattern = (fs::temp_directory_path() / "brindle-bench-hook-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return 1;
    const fs::path dir = pattern;
    for (int i = 0; i < libraryCount; ++i) {
        const auto path = dir / ("library" + std::to_string(i) + ".so");
        fs::copy_file(BENCH_HOOK_LIBRARY, path);
        if (dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr) {
            std::fprintf(stderr, "%s\n", dlerror());
            return 1;
        }
    }
    fs::remove_all(dir);
    std::printf("hooks created and switched on, %d libraries loaded (median of %d):\n", libraryCount, rounds);
    report("the six game hooks", 1, true, 6, image);
    report("1 hook", 0, false, 1, image);
    report("100 hooks", 0, false, 100, image);
    report("1,000 hooks", 10, false, 1000, image);
    return 0;
}
