#include "fixture.hpp"

#include "core/dll_loading.hpp"
#include "core/load_order.hpp"
#include "core/loader.hpp"
#include "core/records.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace loader_test {

std::vector<std::string> probes;
std::vector<SetModIdCall> setModIdCalls;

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
    std::ofstream(path, std::ios::binary) << text;
}

void LoaderTest::SetUp() {
    resetLoaderState();
    previousDirectory_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "brindle-loader-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    std::filesystem::current_path(directory_);
}

void LoaderTest::TearDown() {
    std::filesystem::current_path(previousDirectory_);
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
    if (overrides.is_object()) {
        manifest.merge_patch(overrides);
    }
    const std::filesystem::path dir = std::filesystem::path("mods") / folder;
    writeFile(dir / "info.json5", manifest.dump());
    if (library) {
        std::filesystem::copy_file(*library, dir / "mod.dll");
    }
}

} // namespace loader_test

// The test mod calls these through the program's dynamic symbol table.
extern "C" __attribute__((visibility("default"))) const std::vector<std::string>& loaderTestProbes() {
    return loader_test::probes;
}

extern "C" __attribute__((visibility("default"))) void
loaderTestRecord(const std::string* id, const loader_test::Observation& seen) {
    const auto found = brindle::modRegistry.find(*id);
    void* handle = found == brindle::modRegistry.end() ? nullptr : found->second.handle;
    loader_test::setModIdCalls.push_back({id, *id, handle, seen});
}
