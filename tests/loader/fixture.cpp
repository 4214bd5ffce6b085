/*
 * Gives each loader test a private working directory and empty loader state, and clears both away
 * afterwards. SetUp empties the registries and enters a new temporary directory; TearDown leaves
 * it, releases libraries loaded from it, deletes it and empties the registries again. In between,
 * addMod and writeFile fill it through relative paths, so they depend on SetUp having run. The
 * exported functions at the end serve the test mod: it reads the ids to ask about from probes, and
 * its reports are appended to setModIdCalls for the test to inspect.
 */
#include "fixture.hpp"

#include "core/dll_loading.hpp"
#include "core/load_order.hpp"
#include "core/loader.hpp"
#include "core/records.hpp"

#include "core/api/brindle.hpp"

#include <fstream>
#include <random>
#include <sstream>

namespace loader_test {

std::vector<std::string> probes;
std::vector<SetModIdCall> setModIdCalls;

// Tests that imitate several starts in one process also call this between loads. The counters are
// separate from the error maps, so both have to be reset together.
void resetLoaderState() {
    brindle::modRegistry.clear();
    brindle::loadedMods.clear();
    brindle::criticalErrors.clear();
    brindle::loadWarnings.clear();
    brindle::criticalErrorCount = 0;
    brindle::warningCount = 0;
    brindle::selectedMods.clear();
    brindle::loadOrder.clear();
    brindle::modDlls.clear();
    brindle::loadedDlls.clear();
    probes.clear();
    setModIdCalls.clear();
}

// The path is not normalised, so the leading "./" stays in the result.
std::string loaderPath(std::initializer_list<std::string> parts) {
    std::filesystem::path path = "./mods";
    for (const std::string& part : parts) {
        path /= part;
    }
    return path.string();
}

std::string asWritten(const std::string& text) {
#if defined(_WIN32)
    std::string written;
    for (const char c : text) {
        // Every "\n" is expanded, even one that already follows "\r": "a\nb" grows from three
        // characters to four.
        written += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return written;
#else
    return text;
#endif
}

// Reads the bytes exactly as stored. A file that cannot be opened gives an empty string, the same
// as an empty file, so callers check existence separately where it matters.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // text can be read back at once. Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

void LoaderTest::SetUp() {
    resetLoaderState();
    previousDirectory_ = std::filesystem::current_path();
    // A fresh folder of a name no earlier test left behind: creation fails on a name taken.
    std::random_device seed;
    std::mt19937_64 names(seed());
    do {
        directory_ = std::filesystem::temp_directory_path() / ("brindle-loader-" + std::to_string(names()));
    } while (!std::filesystem::create_directory(directory_));
    std::filesystem::current_path(directory_);
}

void LoaderTest::TearDown() {
    // Leave the directory before deleting it: Windows refuses to remove a process's current
    // directory.
    std::filesystem::current_path(previousDirectory_);
    releaseLoadedLibraries(directory_);
    // Folders a test made read-only must be writable again to be removed (when not root).
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory_)) {
        // Changing permissions follows links, so without the link test a linked folder outside the
        // test directory could be altered.
        if (entry.is_directory() && !entry.is_symlink()) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add);
        }
    }
    std::filesystem::remove_all(directory_);
    resetLoaderState();
}

void LoaderTest::addMod(const std::string& folder, const nlohmann::json& overrides,
                        const std::optional<std::filesystem::path>& library) {
    nlohmann::json manifest = {
        {"id", folder},        {"name", folder + " name"},
        {"author", "someone"}, {"description", "a mod"},
        {"version", "1.0"},    {"gameVersion", "0.2.1.4"},
        {"modDLL", "mod.dll"}, {"dependencies", nlohmann::json::object()},
    };
    // Merging a value that is not an object would replace the whole manifest. An object changes
    // only its own keys: {"externalDLLs": ["ext.dll"]} adds one key and leaves the rest.
    if (overrides.is_object()) {
        manifest.merge_patch(overrides);
    }
    const std::filesystem::path dir = std::filesystem::path("mods") / folder;
    writeFile(dir / "info.json5", manifest.dump());
    // Without a library the manifest still names "mod.dll", but the folder has none. The copy
    // throws if the file already exists.
    if (library) {
        std::filesystem::copy_file(*library, dir / "mod.dll");
    }
}

} // namespace loader_test

// The test mod calls these through the program's dynamic symbol table.
BRINDLE_MOD_EXPORT const std::vector<std::string>& loaderTestProbes() {
    return loader_test::probes;
}

BRINDLE_MOD_EXPORT void loaderTestRecord(const std::string* id, const loader_test::Observation& seen) {
    // Looked up during the call, so the handle is the one the record holds at that moment; an
    // unknown id gives null. Both the pointer and a copy of the id are stored, so a test can check
    // identity and value.
    const auto found = brindle::modRegistry.find(*id);
    void* handle = found == brindle::modRegistry.end() ? nullptr : found->second.handle;
    loader_test::setModIdCalls.push_back({id, *id, handle, seen});
}
