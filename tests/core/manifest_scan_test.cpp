/*
 * Runs scanMods on real folders and compares what it leaves in the global registries: the mod
 * records, the critical errors and warnings by key, and their two counters. The fixture gives each
 * test an own temporary working directory, because the scan looks for "./mods" relative to it.
 * Tests write manifests with addMod, usually by changing one value of goodManifest, scan, and look
 * up the results under the mod's id, or under the folder name with a "?" when no usable id was
 * read.
 */
#include "core/manifest_scan.hpp"

#include "core/records.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace brindle {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The scan reports into globals, so a test that scans several times has to call this before each
// scan or the counts and lists would add up. The counters are variables of their own and do not
// follow from clearing the lists.
void resetRegistries() {
    modRegistry.clear();
    loadedMods.clear();
    criticalErrors.clear();
    loadWarnings.clear();
    criticalErrorCount = 0;
    warningCount = 0;
}

// Creates the missing parent folders first; a bare name such as "mods" has no parent and skips
// that step. Binary mode keeps line ends as given on every platform. The stream is a temporary, so
// the file is closed and complete when the function returns.
void writeFile(const fs::path& path, const std::string& text) {
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path());
    }
    std::ofstream(path, std::ios::binary) << text;
}

// Paths as the scan builds them: the listing's "./mods/<folder>", then the platform's join.
std::string folderPath(const std::string& folder) {
    return (fs::path("./mods") / folder).string();
}
// The tests compare these strings exactly, including the leading "./": on POSIX, "Foo" and
// "mod.dll" give "./mods/Foo/mod.dll".
std::string inMods(const std::string& folder, const std::string& value) {
    return (fs::path("./mods") / folder / value).string();
}

// Every test runs in a fresh temporary directory that holds an empty "mods" folder.
class ManifestScan : public testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        // create_directory returns false when the folder already exists, so a name that is taken
        // leads to another draw.
        do {
            root_ = fs::temp_directory_path() / ("brindle-scan-" + std::to_string(random()));
        } while (!fs::create_directory(root_));
        // Saved before the change of directory, since TearDown has to go back there.
        previous_ = fs::current_path();
        fs::current_path(root_);
        fs::create_directory("mods");
        resetRegistries();
    }
    void TearDown() override {
        // Leaves the folder before deleting it; Windows refuses to remove a process's working
        // directory.
        fs::current_path(previous_);
        fs::remove_all(root_);
        resetRegistries();
    }

    // A mod folder "mods/<folder>" with its manifest and the DLL files the good manifest names.
    static void addMod(const std::string& folder, const std::string& manifest) {
        // Existing files are overwritten but others stay, so a test that needs a clean folder
        // removes it first. Both DLL files are written whatever the manifest says; a test for an
        // absent file therefore names a different one, such as "missing.dll".
        writeFile(fs::path("mods") / folder / "info.json5", manifest);
        writeFile(fs::path("mods") / folder / "mod.dll", "dll");
        writeFile(fs::path("mods") / folder / "lib" / "a.dll", "dll");
    }

    // Nested braces decide the JSON type: a list made up of pairs that begin with a string becomes
    // an object, another list an array. So the value of "dependencies" is the object {"b": "?"}
    // and that of "externalDLLs" an array with one string.
    static json goodManifest() {
        return {{"id", "good"},
                {"name", "Good Mod"},
                {"author", "Ann"},
                {"description", "Does"},
                {"version", "1.0.0"},
                {"gameVersion", "0.2.1.4"},
                {"modDLL", "mod.dll"},
                {"externalDLLs", {"lib/a.dll"}},
                {"dependencies", {{"b", "?"}}}};
    }

    // Gives an empty list for a key without entries, so a test can compare against "no errors"
    // without asking first whether the key exists.
    static std::vector<LoadError> listOf(const ErrorLists& lists, const std::string& key) {
        const auto found = lists.find(key);
        return found == lists.end() ? std::vector<LoadError>{} : found->second;
    }

  private:
    fs::path root_;
    fs::path previous_;
};

TEST_F(ManifestScan, AcceptsAGoodJson5Manifest) {
    addMod("Foo", R"(// a mod
{
  id: 'good', name: "Good Mod", author: "Ann",
  description: "Line one\nline two \u00e9",
  version: "1.0.0", gameVersion: "0.2.1.4",
  /* paths are relative to the folder */
  modDLL: "mod.dll",
  externalDLLs: ["lib/a.dll", "lib/a.dll",],
  dependencies: { zed: "! after != 2", alpha: "? before >= 1.0" },
  extra: [1, 2, Infinity],
})");
    scanMods();

    EXPECT_EQ(criticalErrorCount, 0);
    EXPECT_EQ(warningCount, 0);
    ASSERT_EQ(modRegistry.size(), 1u);
    const ModInfo& mod = modRegistry.at("good");
    EXPECT_TRUE(mod.valid);
    // Scanning fills the record but leaves the handle null.
    EXPECT_EQ(mod.handle, nullptr);
    EXPECT_EQ(mod.id, "good");
    EXPECT_EQ(mod.path, folderPath("Foo"));
    EXPECT_EQ(mod.name, "Good Mod");
    EXPECT_EQ(mod.author, "Ann");
    EXPECT_EQ(mod.description, "Line one\nline two \xc3\xa9");
    EXPECT_EQ(mod.version, "1.0.0");
    EXPECT_EQ(mod.gameVersion, "0.2.1.4");
    EXPECT_EQ(mod.modDLL, inMods("Foo", "mod.dll"));
    // A DLL listed twice is kept twice; the scan does not remove duplicates.
    EXPECT_EQ(mod.externalDLLs,
              (std::vector<std::string>{inMods("Foo", "lib/a.dll"), inMods("Foo", "lib/a.dll")}));
    // Sorted by key, so "alpha" comes first although the manifest lists "zed" before it.
    const std::vector<ModDependency> dependencies = {
        {"alpha", DependencyOrder::Before, DependencyKind::Optional, ">=", "1.0"},
        {"zed", DependencyOrder::After, DependencyKind::Incompatible, "!=", "2"},
    };
    EXPECT_EQ(mod.dependencies, dependencies);
}

// A change that breaks one thing in the good manifest, with the key and the message the scan must
// then report. The key is "Foo?" as long as the id cannot be used and "good" once it has been
// read.
struct FailCase {
    const char* what;
    std::function<void(json&)> change;
    std::string key;
    std::string message;
};

// Covers the ways a value can be wrong: missing, null, of another type, empty, or naming a file
// that is not there. Empty is refused only for some members; an empty name or author gives a
// warning instead, which OptionalAndEmptyValuesAreAccepted shows. Likewise "externalDLLs" may be
// missing but not null.
TEST_F(ManifestScan, EachCheckFilesOneCriticalErrorAndEntersTheRecord) {
    const std::vector<FailCase> cases = {
        {"root array", [](json& d) { d = json::array(); }, "Foo?", "info.json5 Must contain a dict!"},
        {"id empty", [](json& d) { d["id"] = ""; }, "Foo?",
         R"(info.json5: "id" string is not set or is empty)"},
        {"id number", [](json& d) { d["id"] = 5; }, "Foo?",
         R"(info.json5: "id" string is not set or is empty)"},
        {"id null", [](json& d) { d["id"] = nullptr; }, "Foo?",
         R"(info.json5: "id" string is not set or is empty)"},
        {"id missing", [](json& d) { d.erase("id"); }, "Foo?",
         R"(info.json5: "id" string is not set or is empty)"},
        {"name missing", [](json& d) { d.erase("name"); }, "good", R"(info.json5: "name" string is not set)"},
        {"name null", [](json& d) { d["name"] = nullptr; }, "good",
         R"(info.json5: "name" string is not set)"},
        {"author array", [](json& d) { d["author"] = {"a"}; }, "good",
         R"(info.json5: "author" string is not set)"},
        {"description missing", [](json& d) { d.erase("description"); }, "good",
         R"(info.json5: "description" string is not set)"},
        {"version empty", [](json& d) { d["version"] = ""; }, "good",
         R"(info.json5: "version" string is not set or is empty)"},
        {"version number", [](json& d) { d["version"] = 1.5; }, "good",
         R"(info.json5: "version" string is not set or is empty)"},
        {"gameVersion missing", [](json& d) { d.erase("gameVersion"); }, "good",
         R"(info.json5: "gameVersion" string is not set or is empty)"},
        {"modDLL empty", [](json& d) { d["modDLL"] = ""; }, "good",
         R"(info.json5: "modDLL" string is not set or is empty)"},
        {"modDLL absent file", [](json& d) { d["modDLL"] = "missing.dll"; }, "good",
         "info.json5: Mod DLL \"" + inMods("Foo", "missing.dll") + "\" is not found"},
        {"externalDLLs null", [](json& d) { d["externalDLLs"] = nullptr; }, "good",
         R"(info.json5: "externalDLLs" is not a list ([]))"},
        {"externalDLLs string", [](json& d) { d["externalDLLs"] = "lib/a.dll"; }, "good",
         R"(info.json5: "externalDLLs" is not a list ([]))"},
        {"external not a string",
         [](json& d) {
             // The list is checked element by element: "lib/a.dll" passes, the number stops the
             // check, and the absent "nope.dll" behind it is not reported.
             d["externalDLLs"] = {"lib/a.dll", 1, "nope.dll"};
         },
         "good", R"(info.json5: "externalDLLs" contains element that isn't a string)"},
        {"external absent file",
         [](json& d) {
             // The other way round: the absent file comes first and hides the number.
             d["externalDLLs"] = {"nope.dll", 1};
         },
         "good", "info.json5: External DLL \"" + inMods("Foo", "nope.dll") + "\" is not found"},
        {"external is the mod DLL", [](json& d) { d["externalDLLs"] = {"mod.dll"}; }, "good",
         "info.json5: External DLL \"" + inMods("Foo", "mod.dll") + "\" is equal to the Mod DLL \"" +
             inMods("Foo", "mod.dll") + "\""},
        {"dependencies missing", [](json& d) { d.erase("dependencies"); }, "good",
         R"(info.json5: "dependencies" is not set or is not a dictionary/object ({}))"},
        {"dependencies array", [](json& d) { d["dependencies"] = json::array(); }, "good",
         R"(info.json5: "dependencies" is not set or is not a dictionary/object ({}))"},
        {"dependency not a string",
         [](json& d) {
             d["dependencies"] = {{"a", 1}};
         },
         "good", R"(info.json5: An entry in "dependencies" is not a string)"},
        {"dependency invalid",
         [](json& d) {
             // "a" is handled first because keys are sorted, and passes; the one error comes from
             // "b".
             d["dependencies"] = {{"b", "bad"}, {"a", "?"}};
         },
         "good", R"(info.json5: Invalid dependency string "bad")"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetRegistries();
        json manifest = goodManifest();
        c.change(manifest);
        // Each case starts with a new folder, so no file of the case before can influence it.
        fs::remove_all("mods/Foo");
        addMod("Foo", manifest.dump());
        scanMods();

        // Exactly one error, as the scan gives up on a manifest at its first failed check.
        EXPECT_EQ(criticalErrorCount, 1);
        EXPECT_EQ(warningCount, 0);
        EXPECT_EQ(listOf(criticalErrors, c.key),
                  (std::vector<LoadError>{{c.key, severityCritical, c.message}}));
        // The mod stays in the registry although it failed, marked as not valid. The ASSERT on the
        // count guards the calls to at below, which throw for a missing key.
        ASSERT_EQ(modRegistry.size(), 1u);
        ASSERT_EQ(modRegistry.count(c.key), 1u);
        EXPECT_FALSE(modRegistry.at(c.key).valid);
        EXPECT_EQ(modRegistry.at(c.key).id, c.key);
        // Without a usable id, the folder's key stands in for the name as well.
        if (c.key == "Foo?") {
            EXPECT_EQ(modRegistry.at(c.key).name, "Foo?");
        }
    }
}

// Starts from a manifest that breaks every check and repairs one value at a time: each scan reports
// the first check still failing, so the checks are seen to run in their order.
TEST_F(ManifestScan, ChecksRunInTheirOrder) {
    // The id is right from the start, so every message is filed under "good" and the loop can look
    // in one place.
    json manifest = {{"id", "good"},     {"name", 1},           {"author", 1},
                     {"description", 1}, {"version", ""},       {"gameVersion", ""},
                     {"modDLL", ""},     {"externalDLLs", "x"}, {"dependencies", json::array()}};
    // The repairs pile up on the same manifest, so the order of the entries matters. The first
    // changes nothing and shows the first failure; the last leaves nothing to complain about,
    // which the empty message stands for.
    const std::vector<std::pair<std::function<void(json&)>, std::string>> steps = {
        {[](json&) {}, R"(info.json5: "name" string is not set)"},
        {[](json& d) { d["name"] = "n"; }, R"(info.json5: "author" string is not set)"},
        {[](json& d) { d["author"] = "a"; }, R"(info.json5: "description" string is not set)"},
        {[](json& d) { d["description"] = "d"; }, R"(info.json5: "version" string is not set or is empty)"},
        {[](json& d) { d["version"] = "1"; }, R"(info.json5: "gameVersion" string is not set or is empty)"},
        {[](json& d) { d["gameVersion"] = "1"; }, R"(info.json5: "modDLL" string is not set or is empty)"},
        {[](json& d) { d["modDLL"] = "gone.dll"; },
         "info.json5: Mod DLL \"" + inMods("Foo", "gone.dll") + "\" is not found"},
        {[](json& d) { d["modDLL"] = "mod.dll"; }, R"(info.json5: "externalDLLs" is not a list ([]))"},
        {[](json& d) {
             // The first element already fails by being the mod's own DLL, so the 5 goes
             // unnoticed. The next step puts a good file in its place, and only then is the 5
             // reached.
             d["externalDLLs"] = {"mod.dll", 5};
         },
         "info.json5: External DLL \"" + inMods("Foo", "mod.dll") + "\" is equal to the Mod DLL \"" +
             inMods("Foo", "mod.dll") + "\""},
        {[](json& d) {
             d["externalDLLs"] = {"lib/a.dll", 5};
         },
         R"(info.json5: "externalDLLs" contains element that isn't a string)"},
        {[](json& d) { d["externalDLLs"] = json::array(); },
         R"(info.json5: "dependencies" is not set or is not a dictionary/object ({}))"},
        {[](json& d) {
             // Both entries are wrong, and "a" is reported first. Once it is repaired in the next
             // step, the message moves on to "b".
             d["dependencies"] = {{"a", 1}, {"b", "bad"}};
         },
         R"(info.json5: An entry in "dependencies" is not a string)"},
        {[](json& d) {
             d["dependencies"] = {{"a", "?"}, {"b", "bad"}};
         },
         R"(info.json5: Invalid dependency string "bad")"},
        {[](json& d) {
             d["dependencies"] = {{"a", "?"}};
         },
         ""},
    };
    for (const auto& [repair, message] : steps) {
        repair(manifest);
        SCOPED_TRACE(manifest.dump());
        resetRegistries();
        // Overwrites the manifest of the step before; the DLL files stay the same.
        addMod("Foo", manifest.dump());
        scanMods();
        const std::vector<LoadError> expected =
            message.empty() ? std::vector<LoadError>{}
                            : std::vector<LoadError>{{"good", severityCritical, message}};
        EXPECT_EQ(listOf(criticalErrors, "good"), expected);
        EXPECT_EQ(modRegistry.at("good").valid, message.empty());
    }
}

// Three mods in one scan, each stopped at a different check, show how far a record is filled by
// then.
TEST_F(ManifestScan, AFailedRecordKeepsWhatEarlierChecksStored) {
    json manifest = goodManifest();
    manifest.erase("author");
    manifest["name"] = "";
    addMod("Foo", manifest.dump());

    manifest = goodManifest();
    manifest["id"] = "deps";
    manifest["externalDLLs"] = {"lib/a.dll", "mod.dll"};
    addMod("Bar", manifest.dump());

    manifest = goodManifest();
    manifest["id"] = "late";
    manifest["dependencies"] = {{"b", "bad"}, {"a", "?"}};
    addMod("Baz", manifest.dump());
    scanMods();

    const ModInfo& noAuthor = modRegistry.at("good");
    // The empty name was replaced by the id, with a warning, before the missing author ended the
    // checks. The author keeps the value "Unknown", and the path is still empty.
    EXPECT_EQ(noAuthor.name, "good");
    EXPECT_EQ(noAuthor.author, "Unknown");
    EXPECT_EQ(noAuthor.path, "");
    EXPECT_EQ(listOf(loadWarnings, "good"),
              (std::vector<LoadError>{{"good", severityWarning, R"(info.json5: "name" string is empty)"}}));

    const ModInfo& deps = modRegistry.at("deps");
    // This mod got as far as its external DLLs, and by then the path and the mod DLL are stored.
    // Of the list, "lib/a.dll" was added before "mod.dll" failed for being the mod's own DLL.
    EXPECT_EQ(deps.path, folderPath("Bar"));
    EXPECT_EQ(deps.modDLL, inMods("Bar", "mod.dll"));
    EXPECT_EQ(deps.externalDLLs, (std::vector<std::string>{inMods("Bar", "lib/a.dll")}));

    const ModInfo& late = modRegistry.at("late");
    // "a" comes first in key order and is kept; "b" is refused and adds nothing.
    EXPECT_EQ(late.dependencies,
              (std::vector<ModDependency>{{"a", DependencyOrder::None, DependencyKind::Optional, "", ""}}));
    EXPECT_EQ(criticalErrorCount, 3);
    EXPECT_EQ(warningCount, 1);
}

// The scan tells two cases apart. A folder with a DLL of its own name, Foo/Foo.dll, counts as an
// old mod and is filed under "Foo.dll"; another folder is unknown and filed under its name with
// "?". Unlike a broken manifest, neither leaves a record. Plain files directly in "mods" are
// ignored, so the three folders give exactly three errors.
TEST_F(ManifestScan, FoldersWithoutManifestHaveNoRecord) {
    writeFile("mods/Foo/Foo.dll", "dll");
    writeFile("mods/Bar/bar.dll", "dll");
    fs::create_directory("mods/Empty");
    writeFile("mods/readme.txt", "not a mod");
    writeFile("mods/selected.json", "[]");
    writeFile("mods/.modsList.json", "[]");
    scanMods();

    EXPECT_TRUE(modRegistry.empty());
    EXPECT_EQ(criticalErrorCount, 3);
    EXPECT_EQ(listOf(criticalErrors, "Foo.dll"),
              (std::vector<LoadError>{
                  {"Foo.dll", severityCritical, "Outdated mod format! (no info.json5 found)"}}));
#if defined(_WIN32)
    // Windows finds file names in any case: Bar/bar.dll is the folder's own DLL there.
    EXPECT_EQ(listOf(criticalErrors, "Bar.dll"),
              (std::vector<LoadError>{
                  {"Bar.dll", severityCritical, "Outdated mod format! (no info.json5 found)"}}));
#else
    // With case-sensitive names, bar.dll is not the Bar.dll looked for, so the folder is merely
    // unknown.
    EXPECT_EQ(listOf(criticalErrors, "Bar?"),
              (std::vector<LoadError>{{"Bar?", severityCritical, "Unknown mod format!"}}));
#endif
    EXPECT_EQ(listOf(criticalErrors, "Empty?"),
              (std::vector<LoadError>{{"Empty?", severityCritical, "Unknown mod format!"}}));
}

TEST_F(ManifestScan, UnreadableManifestsNameTheReadersError) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"5", "Unable to parse info.json5! invalid root at line 1"},
        {"{\n  id: 'x',\n  name: 'y'\n  author: 'z'\n}",
         "Unable to parse info.json5! comma expected at line 4"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        resetRegistries();
        // Also needed ahead of the last case, where "info.json5" has to become a folder and a file
        // of that name would be in the way.
        fs::remove_all("mods/Foo");
        addMod("Foo", text);
        scanMods();
        EXPECT_EQ(listOf(criticalErrors, "Foo?"),
                  (std::vector<LoadError>{{"Foo?", severityCritical, message}}));
        EXPECT_EQ(criticalErrorCount, 1);
        ASSERT_EQ(modRegistry.count("Foo?"), 1u);
        const ModInfo& mod = modRegistry.at("Foo?");
        EXPECT_EQ(mod.name, "Foo?");
        // Reading failed before anything could be stored, so only the key, used as id and name, is
        // there.
        EXPECT_EQ(mod.path, "");
        EXPECT_FALSE(mod.valid);
    }

    // A manifest that is a folder cannot be opened.
    resetRegistries();
    fs::remove_all("mods/Foo");
    fs::create_directories("mods/Foo/info.json5");
    scanMods();
    EXPECT_EQ(listOf(criticalErrors, "Foo?"),
              (std::vector<LoadError>{{"Foo?", severityCritical,
                                       "Unable to parse info.json5! could not open stream at line 0"}}));
}

// Three good mods, each with a different liberty: empty or missing values, a DLL in a subfolder,
// and a DLL given by absolute path.
TEST_F(ManifestScan, OptionalAndEmptyValuesAreAccepted) {
    json manifest = goodManifest();
    manifest["name"] = "";
    manifest["author"] = "";
    manifest["description"] = "";
    manifest.erase("externalDLLs");
    manifest["dependencies"] = json::object();
    addMod("Foo", manifest.dump());

    manifest = goodManifest();
    manifest["id"] = "nested";
    manifest["modDLL"] = "bin/mod.dll";
    manifest["externalDLLs"] = json::array();
    addMod("Bar", manifest.dump());
    // addMod puts its DLL directly into the mod folder, so the nested one has to be written here.
    writeFile("mods/Bar/bin/mod.dll", "dll");

    // Lies in the temporary directory, outside "mods". Joining a folder with an absolute path
    // gives just the absolute path, which is why the record below holds it unchanged.
    const fs::path absolute = fs::absolute("elsewhere.dll");
    writeFile(absolute, "dll");
    manifest = goodManifest();
    manifest["id"] = "absolute";
    manifest["modDLL"] = absolute.string();
    addMod("Baz", manifest.dump());
    scanMods();

    EXPECT_EQ(criticalErrorCount, 0);
    // Both warnings belong to "good": its empty name and empty author are replaced by the id and
    // "Unknown". The empty description is accepted silently.
    EXPECT_EQ(warningCount, 2);
    EXPECT_EQ(listOf(loadWarnings, "good"),
              (std::vector<LoadError>{
                  {"good", severityWarning, R"(info.json5: "name" string is empty)"},
                  {"good", severityWarning, R"(info.json5: "author" string is empty)"},
              }));
    const ModInfo& plain = modRegistry.at("good");
    EXPECT_TRUE(plain.valid);
    EXPECT_EQ(plain.name, "good");
    EXPECT_EQ(plain.author, "Unknown");
    EXPECT_EQ(plain.description, "");
    EXPECT_TRUE(plain.externalDLLs.empty());
    EXPECT_TRUE(plain.dependencies.empty());

    EXPECT_TRUE(modRegistry.at("nested").valid);
    EXPECT_EQ(modRegistry.at("nested").modDLL, inMods("Bar", "bin/mod.dll"));
    EXPECT_TRUE(modRegistry.at("nested").externalDLLs.empty());
    EXPECT_TRUE(modRegistry.at("absolute").valid);
    EXPECT_EQ(modRegistry.at("absolute").modDLL, absolute.string());
}

// Folder A holds a complete manifest, B one without an author, and both claim the id "x". The
// record made first stays, but the error of B is filed in either order.
TEST_F(ManifestScan, TheFirstFolderListedKeepsASharedId) {
    json manifest = goodManifest();
    manifest["id"] = "x";
    addMod("A", manifest.dump());
    manifest.erase("author");
    addMod("B", manifest.dump());
    std::string first;
    // The order of a directory listing is unspecified, so the test lists the unchanged folder
    // itself to learn which one the scan meets first.
    for (const fs::directory_entry& entry : fs::directory_iterator("./mods")) {
        first = entry.path().string();
        break;
    }
    scanMods();

    ASSERT_EQ(modRegistry.size(), 1u);
    // If A came first, its path is kept and B does not replace it. If B came first, its record
    // failed at the author, before the path was stored, and the path stays empty.
    EXPECT_EQ(modRegistry.at("x").path, first == folderPath("A") ? folderPath("A") : "");
    EXPECT_EQ(listOf(criticalErrors, "x"),
              (std::vector<LoadError>{{"x", severityCritical, R"(info.json5: "author" string is not set)"}}));
    EXPECT_EQ(criticalErrorCount, 1);
}

// NaN and Infinity exist in JSON5 but have no form in JSON. The scan treats them like other values
// that are not strings: NaN fails the version check and -Infinity the dependency check. Both
// folders get their error, so the first does not keep the second from being scanned.
TEST_F(ManifestScan, ValuesWithoutPlainJsonFormDoNotStopTheScan) {
    addMod("Foo", R"({id: "good", name: "n", author: "a", description: "tab\there\u0001",
        version: NaN, gameVersion: "1", modDLL: "mod.dll", dependencies: {}})");
    addMod("Bar", R"({id: "bar", name: "n", author: "a", description: "d",
        version: "1", gameVersion: "1", modDLL: "mod.dll", dependencies: {"x": -Infinity}})");
    scanMods();

    EXPECT_EQ(listOf(criticalErrors, "good"),
              (std::vector<LoadError>{
                  {"good", severityCritical, R"(info.json5: "version" string is not set or is empty)"}}));
    // The description was stored before the version failed, with its tab and control character
    // intact.
    EXPECT_EQ(modRegistry.at("good").description, "tab\there\x01");
    EXPECT_EQ(listOf(criticalErrors, "bar"),
              (std::vector<LoadError>{
                  {"bar", severityCritical, R"(info.json5: An entry in "dependencies" is not a string)"}}));
}

// Links and names that are not text are POSIX matters; Windows needs privileges for links.
#ifndef _WIN32
TEST_F(ManifestScan, LinksAreFollowedAndNamesAreBytes) {
    json manifest = goodManifest();
    manifest["id"] = "linked";
    addMod("Target", manifest.dump());
    // Moves the finished mod out of "mods", so that only the link leads to it.
    fs::rename("mods/Target", "target");
    // A relative link target is resolved from the link's own folder, here "mods", and would miss
    // the mod; hence the absolute path.
    fs::create_directory_symlink(fs::absolute("target"), "mods/Link");
    // One link points to nothing and the next to itself. The scan has to pass over both without an
    // error or a record.
    fs::create_symlink("nowhere", "mods/Dangling");
    fs::create_symlink("Loop", "mods/Loop");
    manifest["id"] = "bytes";
    // These two bytes are not valid UTF-8; the folder name must come through the scan unchanged.
    addMod("\xff\xfe", manifest.dump());
    scanMods();

    EXPECT_EQ(criticalErrorCount, 0);
    ASSERT_EQ(modRegistry.size(), 2u);
    EXPECT_TRUE(modRegistry.at("linked").valid);
    // The path goes through the link's name, not the folder it leads to.
    EXPECT_EQ(modRegistry.at("linked").modDLL, inMods("Link", "mod.dll"));
    EXPECT_EQ(modRegistry.at("bytes").path, folderPath("\xff\xfe"));
}
#endif

// Scans once with a plain file in place of the folder and once with nothing there. Both must end
// without an exception, and since nothing is reset in between, the checks at the end hold for the
// two scans together.
TEST_F(ManifestScan, AModsFolderThatCannotBeListedIsEmpty) {
    fs::remove_all("mods");
    writeFile("mods", "file");
    EXPECT_NO_THROW(scanMods());
    fs::remove("mods");
    EXPECT_NO_THROW(scanMods());
    EXPECT_TRUE(modRegistry.empty());
    EXPECT_EQ(criticalErrorCount, 0);
}

} // namespace
} // namespace brindle
