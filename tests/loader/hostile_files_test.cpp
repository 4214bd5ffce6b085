// Hostile mod folders beside valid mods, run through the whole loader: none may crash it, block
// it or keep the valid mods from loading, and each leaves a record and its error.
#include "fixture.hpp"

#include "core/list_files.hpp"
#include "core/loader.hpp"
#include "core/records.hpp"

#include <gmock/gmock.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <functional>
#include <set>

namespace loader_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ElementsAreArray;
using testing::IsEmpty;

const fs::path modsList = "mods/.modsList.json";
const fs::path selection = "mods/selected.json";
const fs::path throwingModLibrary = LOADER_THROWING_MOD;

// Both skip the test on Windows, which has neither; the test ends when it sees the skip.
void makeFifo(const fs::path& path) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no FIFOs to make at " << path;
#else
    fs::create_directories(path.parent_path());
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
#endif
}

void linkToDevZero(const fs::path& path) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no /dev/zero to link " << path << " to";
#else
    fs::create_directories(path.parent_path());
    fs::create_symlink("/dev/zero", path);
#endif
}

// A file of the given size that takes no room on disk.
void makeSparse(const fs::path& path, std::uintmax_t size) {
    writeFile(path, "");
    fs::resize_file(path, size);
}

std::string deeplyNested() {
    return std::string(100'000, '[');
}

struct HostileFolder {
    std::string name;
    std::function<void()> make; // builds "./mods/H" (or the folder it names)
    std::string key;            // where its record and error go
    std::vector<std::string> critical;
};

void PrintTo(const HostileFolder& c, std::ostream* out) {
    *out << c.name;
}

class HostileFolders : public LoaderTest, public testing::WithParamInterface<HostileFolder> {};

TEST_P(HostileFolders, LeaveARecordAndTheValidModsLoad) {
    const HostileFolder& c = GetParam();
    addMod("A");
    addMod("Z");
    c.make();
    if (IsSkipped()) {
        return;
    }

    EXPECT_TRUE(brindle::loadMods());

    EXPECT_TRUE(brindle::loadedMods.contains("A"));
    EXPECT_TRUE(brindle::loadedMods.contains("Z"));
    EXPECT_FALSE(brindle::loadedMods.contains(c.key));
    ASSERT_TRUE(brindle::modRegistry.contains(c.key));
    std::vector<std::string> messages;
    for (const brindle::LoadError& error : brindle::criticalErrors[c.key]) {
        messages.push_back(error.message);
    }
    EXPECT_THAT(messages, ElementsAreArray(c.critical));
    EXPECT_EQ(brindle::criticalErrorCount, static_cast<int>(c.critical.size()));
    EXPECT_EQ(brindle::warningCount, 0);
}

const std::string unopenable = "Unable to parse info.json5! could not open stream at line 0";

INSTANTIATE_TEST_SUITE_P(
    Loader, HostileFolders,
    testing::Values(
        HostileFolder{"FifoManifest", [] { makeFifo("mods/H/info.json5"); }, "H?", {unopenable}},
        HostileFolder{
            "ManifestLinkedToDevZero", [] { linkToDevZero("mods/H/info.json5"); }, "H?", {unopenable}},
        HostileFolder{"ManifestLargerThanItsCap",
                      [] { makeSparse("mods/H/info.json5", std::uintmax_t{1} << 21); },
                      "H?",
                      {"Unable to read info.json5! It is larger than 1 MiB"}},
        HostileFolder{"DeeplyNestedManifest",
                      [] { writeFile("mods/H/info.json5", deeplyNested()); },
                      "H?",
                      {"Unable to parse info.json5! syntax error at line 1"}},
        HostileFolder{"FifoModDll",
                      [] {
                          LoaderTest::addMod("H", json::object(), std::nullopt);
                          makeFifo("mods/H/mod.dll");
                      },
                      "H",
                      {"info.json5: Mod DLL \"" + loaderPath({"H", "mod.dll"}) + "\" is not found"}},
        HostileFolder{"FifoExternalDll",
                      [] {
                          LoaderTest::addMod("H", {{"externalDLLs", {"ext.dll"}}});
                          makeFifo("mods/H/ext.dll");
                      },
                      "H",
                      {"info.json5: External DLL \"" + loaderPath({"H", "ext.dll"}) + "\" is not found"}},
        HostileFolder{"NulInModDll",
                      [] {
                          LoaderTest::addMod("H", {{"modDLL", std::string("mod.dll\0.txt", 12)}});
                      },
                      "H",
                      {"info.json5: \"modDLL\" string contains a NUL character"}},
        // The NUL would otherwise get round the test that an external DLL is not the mod DLL.
        HostileFolder{"NulInExternalDll",
                      [] {
                          LoaderTest::addMod("H", {{"externalDLLs", {std::string("mod.dll\0.txt", 12)}}});
                      },
                      "H",
                      {"info.json5: \"externalDLLs\" contains element with a NUL character"}},
        HostileFolder{
            "SetModIdThrowsAnInt",
            [] { LoaderTest::addMod("Hint", json::object(), throwingModLibrary); },
            "Hint",
            {"Mod DLL at path \"" + loaderPath({"Hint", "mod.dll"}) + "\" threw an exception from setModID"}},
        HostileFolder{"SetModIdThrowsAStdException",
                      [] { LoaderTest::addMod("Hstd", json::object(), throwingModLibrary); },
                      "Hstd",
                      {"Mod DLL at path \"" + loaderPath({"Hstd", "mod.dll"}) +
                       "\" threw an exception from setModID"}}),
    [](const auto& info) { return info.param.name; });

// Hostile list files: each is treated as a list file that cannot be read. Without a readable
// previous list nothing is scanned; without a readable selection every mod is selected and the
// file is left as it is.
struct HostileList {
    std::string name;
    std::function<void(const fs::path&)> make;
};

void PrintTo(const HostileList& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<HostileList> hostileLists = {
    {"Fifo", makeFifo},
    {"LinkedToDevZero", linkToDevZero},
    {"LargerThanItsCap", [](const fs::path& path) { makeSparse(path, brindle::maxListFileBytes + 1); }},
    {"DeeplyNested", [](const fs::path& path) { writeFile(path, deeplyNested()); }},
};

class HostileModsList : public LoaderTest, public testing::WithParamInterface<HostileList> {};

TEST_P(HostileModsList, StopsBeforeTheScan) {
    addMod("A");
    writeFile(selection, "[]");
    GetParam().make(modsList);
    if (IsSkipped()) {
        return;
    }
    EXPECT_FALSE(brindle::loadMods());
    EXPECT_THAT(brindle::modRegistry, IsEmpty());
    EXPECT_THAT(brindle::loadedMods, IsEmpty());
    EXPECT_EQ(readFile(selection), "[]");
}

INSTANTIATE_TEST_SUITE_P(Loader, HostileModsList, testing::ValuesIn(hostileLists),
                         [](const auto& info) { return info.param.name; });

class HostileSelection : public LoaderTest, public testing::WithParamInterface<HostileList> {};

TEST_P(HostileSelection, CountsAsMissing) {
    addMod("A");
    addMod("B");
    writeFile(modsList, "[\"A\"]");
    GetParam().make(selection);
    if (IsSkipped()) {
        return;
    }
    const auto before = fs::symlink_status(selection).type();
    EXPECT_TRUE(brindle::loadMods());
    EXPECT_EQ(brindle::selectedMods, (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(brindle::loadedMods.size(), 2u);
    EXPECT_EQ(fs::symlink_status(selection).type(), before);
    EXPECT_EQ(readFile(modsList), asWritten("[\n  \"A\",\n  \"B\"\n]"));
}

INSTANTIATE_TEST_SUITE_P(Loader, HostileSelection, testing::ValuesIn(hostileLists),
                         [](const auto& info) { return info.param.name; });

TEST_F(LoaderTest, DeeplyNestedSelectionIsLeftAsItIs) {
    addMod("A");
    writeFile(selection, deeplyNested());
    EXPECT_TRUE(brindle::loadMods());
    EXPECT_EQ(readFile(selection), deeplyNested());
}

// A folder name that is not UTF-8 is written into the lists with U+FFFD in place of its bad byte;
// it must be recognised by that form, or it would be appended again on every start.
TEST_F(LoaderTest, FolderNameThatIsNotUtf8KeepsOneEntryStartAfterStart) {
    addMod("A");
    writeFile("mods/bad\xff/info.json5", "[]");
    writeFile(modsList, "[\"A\"]");
    writeFile(selection, "[\"A\"]");
    const std::string bothKeys = "[\n  \"A\",\n  \"bad\xef\xbf\xbd?\"\n]";
    for (int start = 0; start < 4; ++start) {
        resetLoaderState();
        EXPECT_TRUE(brindle::loadMods());
        EXPECT_EQ(brindle::selectedMods, (std::set<std::string>{"A", "bad\xff?"})) << start;
        EXPECT_EQ(readFile(modsList), asWritten(bothKeys)) << start;
        EXPECT_EQ(readFile(selection), asWritten(bothKeys)) << start;
    }
}

TEST_F(LoaderTest, DisabledFolderNameThatIsNotUtf8StaysDisabled) {
    addMod("A");
    writeFile("mods/bad\xff/info.json5", "[]");
    writeFile(modsList, "[\"A\",\"bad\xef\xbf\xbd?\"]");
    writeFile(selection, "[\"A\"]");
    EXPECT_TRUE(brindle::loadMods());
    EXPECT_EQ(brindle::selectedMods, (std::set<std::string>{"A"}));
    EXPECT_EQ(readFile(selection), asWritten("[\n  \"A\"\n]"));
}

// A link at the name the temporary file once had must not be written through.
TEST_F(LoaderTest, ListWritesNeverFollowALinkBesideThem) {
#if defined(_WIN32)
    GTEST_SKIP() << "symbolic links need a privilege on Windows, and Wine makes none";
#endif
    addMod("A");
    writeFile(selection, "[]");
    writeFile("outside.txt", "keep");
    for (const char* name : {"mods/selected.json.tmp", "mods/.modsList.json.tmp"}) {
        fs::create_symlink(fs::absolute("outside.txt"), name);
    }
    EXPECT_TRUE(brindle::loadMods());
    EXPECT_EQ(readFile("outside.txt"), "keep");
    EXPECT_EQ(readFile(selection), asWritten("[\n  \"A\"\n]"));
    EXPECT_EQ(readFile(modsList), asWritten("[\n  \"A\"\n]"));
}

} // namespace
} // namespace loader_test
