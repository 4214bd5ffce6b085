// Loading real mod libraries: the order of loading and of setModID, what a mod sees through the
// exports while it is handed its id and afterwards, and every load failure.
#include "fixture.hpp"
#include "loaded_objects.hpp"

#include "core/dll_loading.hpp"
#include "core/load_order.hpp"
#include "core/loader.hpp"
#include "core/records.hpp"
#include "platform/os/module.hpp"

#include <gmock/gmock.h>

#include <cstdint>

namespace loader_test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// Gives a handle the same form it has in an Observation, "null" or the address in decimal, so that
// the two can be compared as strings.
std::string handleText(void* handle) {
    return handle == nullptr ? "null" : std::to_string(reinterpret_cast<std::uintptr_t>(handle));
}

// Asks an already loaded mod for its view through the "observe" function its library exports. The
// id must be registered, or at() throws. A library without that function gives an empty
// Observation, so the caller's own at() then fails the test.
Observation observeNow(const std::string& id) {
    using Observe = Observation (*)();
    auto observe =
        reinterpret_cast<Observe>(brindle::os::findSymbol(brindle::modRegistry.at(id).handle, "observe"));
    return observe == nullptr ? Observation{} : observe();
}

// A key without records gives an empty list, so a missing message shows up as a mismatch in the
// matcher.
std::vector<std::string> messagesOf(const brindle::ErrorLists& lists, const std::string& key) {
    std::vector<std::string> messages;
    if (const auto found = lists.find(key); found != lists.end()) {
        for (const auto& record : found->second) {
            messages.push_back(record.message);
        }
    }
    return messages;
}

TEST_F(LoaderTest, ModsSeeEarlierModsLoadedAndThemselvesNot) {
    addMod("A", {{"author", ""}}, testModLibrary);
    addMod("B", {{"name", ""}, {"description", ""}, {"dependencies", {{"A", "before"}}}}, testModLibrary);
    probes = {"A", "B", "a", ""};

    ASSERT_TRUE(brindle::loadMods());

    ASSERT_EQ(setModIdCalls.size(), 2u);
    EXPECT_EQ(setModIdCalls[0].id, "A");
    EXPECT_EQ(setModIdCalls[1].id, "B");
    for (std::size_t i = 0; i < setModIdCalls.size(); ++i) {
        const SetModIdCall& call = setModIdCalls[i];
        // The id handed over is the element of loadOrder itself, and the handle is set already.
        EXPECT_EQ(call.idRef, &brindle::loadOrder[i]);
        EXPECT_NE(call.handleAtCall, nullptr);
        EXPECT_EQ(call.seen.at(call.id + ".loaded"), "0");
        EXPECT_EQ(call.seen.at(call.id + ".name"), "");
        EXPECT_EQ(call.seen.at(call.id + ".handle"), "null");
    }
    EXPECT_EQ(setModIdCalls[1].seen.at("A.loaded"), "1");
    EXPECT_EQ(setModIdCalls[1].seen.at("A.author"), "Unknown");

    const Observation after = observeNow("A");
    EXPECT_EQ(after.at("A.loaded"), "1");
    EXPECT_EQ(after.at("B.loaded"), "1");
    EXPECT_EQ(after.at("A.name"), "A name");
    EXPECT_EQ(after.at("A.author"), "Unknown");
    EXPECT_EQ(after.at("B.name"), "B");
    EXPECT_EQ(after.at("B.description"), "");
    EXPECT_EQ(after.at("A.description"), "a mod");
    EXPECT_EQ(after.at("A.version"), "1.0");
    EXPECT_EQ(after.at("A.path"), loaderPath({"A"}));
    EXPECT_EQ(after.at("A.dll"), loaderPath({"A", "mod.dll"}));
    EXPECT_EQ(after.at("A.handle"), handleText(brindle::modRegistry.at("A").handle));
    EXPECT_EQ(after.at("B.handle"), handleText(brindle::modRegistry.at("B").handle));
    // Ids are case-sensitive; the empty id names no mod.
    for (const std::string probe : {"a", ""}) {
        EXPECT_EQ(after.at(probe + ".loaded"), "0");
        EXPECT_EQ(after.at(probe + ".name"), "");
        EXPECT_EQ(after.at(probe + ".path"), "");
        EXPECT_EQ(after.at(probe + ".handle"), "null");
    }
    EXPECT_EQ(after.at("modloader"), "2.0");
    EXPECT_EQ(after.at("game"), "0.2.1.4");
    EXPECT_EQ(brindle::criticalErrorCount, 0);
    EXPECT_EQ(brindle::warningCount, 2); // the empty author and the empty name
}

TEST_F(LoaderTest, RegisteredButUnselectedModAnswersAsNotLoaded) {
    addMod("A", {}, testModLibrary);
    addMod("B", {}, testModLibrary);
    // B is in the list of mods already seen but not in the selection, so it counts as disabled.
    // Without this list it would be taken for a new mod and enabled.
    writeFile("mods/.modsList.json", "[\"A\",\"B\"]");
    writeFile("mods/selected.json", "[\"A\"]");
    probes = {"B", "mod.dll", "B.dll"};
    ASSERT_TRUE(brindle::loadMods());
    const Observation after = observeNow("A");
    EXPECT_EQ(after.at("B.loaded"), "0");
    EXPECT_EQ(after.at("B.version"), "");
    EXPECT_EQ(after.at("B.dll"), "");
    EXPECT_EQ(after.at("B.handle"), "null");
    // Modules are found by file name, whoever loaded them.
    EXPECT_EQ(after.at("mod.dll.module"), "1");
    EXPECT_EQ(after.at("B.dll.module"), "0");
}

TEST_F(LoaderTest, ExternalDllsLoadFirstAndSharedFileNamesWarn) {
    addMod("A", {{"externalDLLs", {"a.dll", "util.dll"}}});
    addMod("B", {{"externalDLLs", {"lib/util.dll", "lib/mod.dll"}}, {"dependencies", {{"A", "before"}}}});
    for (const char* file :
         {"mods/A/a.dll", "mods/A/util.dll", "mods/B/lib/util.dll", "mods/B/lib/mod.dll"}) {
        fs::create_directories(fs::path(file).parent_path());
        fs::copy_file(plainModLibrary, file);
    }

    ASSERT_TRUE(brindle::loadMods());

    EXPECT_THAT(objectsLoadedFrom(fs::current_path()),
                ElementsAre("mods/A/a.dll", "mods/A/util.dll", "mods/A/mod.dll", "mods/B/lib/util.dll",
                            "mods/B/lib/mod.dll", "mods/B/mod.dll"));
    // Only the second util.dll warns: mod DLLs are recorded by whole path, so B's lib/mod.dll does not.
    EXPECT_THAT(
        messagesOf(brindle::loadWarnings, "B"),
        ElementsAre(
            "Attempted to load an external dll that has been already loaded (by filename \"util.dll\")"));
    EXPECT_EQ(brindle::warningCount, 1);
    EXPECT_EQ(brindle::loadedDlls.at("util.dll"), loadedLibraryAt("./mods/A/util.dll"));
    EXPECT_EQ(brindle::loadedDlls.at(loaderPath({"A", "mod.dll"})), brindle::modRegistry.at("A").handle);
    EXPECT_EQ(brindle::loadedMods, (std::unordered_set<std::string>{"A", "B"}));
}

TEST_F(LoaderTest, LoadFailuresAreFiledAndLoadingGoesOn) {
    addMod("A", {{"externalDLLs", {"broken.dll"}}});
    writeFile("mods/A/broken.dll", "not a library");
    addMod("B", {}, std::nullopt);
    writeFile("mods/B/mod.dll", "not a library either");
    addMod("C", {{"gameVersion", "0.2.1.3"}}, testModLibrary);
    addMod("D", {{"dependencies", {{"B", ""}}}});

    ASSERT_TRUE(brindle::loadMods());

    EXPECT_THAT(messagesOf(brindle::loadWarnings, "A"), ElementsAre("Failed to load External DLL at path \"" +
                                                                    loaderPath({"A", "broken.dll"}) + "\""));
    EXPECT_THAT(messagesOf(brindle::criticalErrors, "B"),
                ElementsAre("Failed to load Mod DLL at path \"" + loaderPath({"B", "mod.dll"}) + "\""));
    EXPECT_THAT(messagesOf(brindle::loadWarnings, "C"),
                ElementsAre("Mod's Game Version doesn't match Karstwell's version!"));
    EXPECT_EQ(brindle::criticalErrorCount, 1);
    EXPECT_EQ(brindle::warningCount, 2);
    EXPECT_EQ(brindle::modRegistry.at("B").handle, nullptr);
    // A dependency that fails to load at this step does not stop the mod that requires it.
    EXPECT_EQ(brindle::loadedMods, (std::unordered_set<std::string>{"A", "C", "D"}));
    ASSERT_EQ(setModIdCalls.size(), 1u);
    EXPECT_EQ(setModIdCalls[0].id, "C");
}

TEST_F(LoaderTest, OrderOfSetModIdFollowsTheLoadOrder) {
    addMod("alpha", {}, testModLibrary);
    addMod("beta", {{"dependencies", {{"alpha", "before"}}}}, testModLibrary);
    addMod("gamma", {}, testModLibrary);
    // "? after" is the reverse of beta's "before": delta has to come ahead of zeta, whereas alpha
    // has to come ahead of beta.
    addMod("delta", {{"dependencies", {{"zeta", "? after"}}}}, testModLibrary);
    addMod("zeta", {}, testModLibrary);
    writeFile("mods/.modsList.json", "[\"alpha\",\"beta\",\"delta\",\"gamma\",\"zeta\"]");
    // The selection leaves zeta out, yet the order expected below contains it, next to delta,
    // whose manifest names it.
    writeFile("mods/selected.json", "[\"alpha\",\"beta\",\"delta\",\"gamma\"]");

    ASSERT_TRUE(brindle::loadMods());

    std::vector<std::string> calls;
    for (const auto& call : setModIdCalls) {
        calls.push_back(call.id);
    }
    EXPECT_THAT(calls, ElementsAre("gamma", "delta", "zeta", "alpha", "beta"));
    // Every mod here uses the reporting library, so the calls must match loadOrder entry for
    // entry, with none skipped or repeated.
    EXPECT_EQ(calls, brindle::loadOrder);
}

TEST_F(LoaderTest, IdsWithoutFolderNeverReachTheLoading) {
    // The entry for ghost is optional, so its missing folder leaves neither an error nor a
    // warning.
    addMod("m", {{"dependencies", {{"ghost", "? after"}}}});
    ASSERT_TRUE(brindle::loadMods());
    EXPECT_THAT(brindle::loadOrder, ElementsAre("m"));
    EXPECT_FALSE(brindle::modRegistry.contains("ghost"));
    EXPECT_THAT(brindle::criticalErrors, IsEmpty());
    EXPECT_THAT(brindle::loadWarnings, IsEmpty());
}

} // namespace
} // namespace loader_test
