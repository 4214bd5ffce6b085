// The list files around the scan: the selection they carry from one start to the next, every
// early stop of the loader, and writes that never leave a truncated file behind.
#include "fixture.hpp"

#include "core/atomic_file.hpp"
#include "core/list_files.hpp"
#include "core/load_order.hpp"
#include "core/loader.hpp"
#include "core/records.hpp"

#include <gmock/gmock.h>

#include <optional>
#include <set>

namespace loader_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Both names are relative, so they resolve against the working directory at the moment of each
// call.
const fs::path modsList = "mods/.modsList.json";
const fs::path selection = "mods/selected.json";

// The number of entries of a folder: a write leaves no temporary file behind.
long entriesIn(const fs::path& folder) {
    // The iterator does not descend, so a mod folder counts as one entry however many files it
    // holds; the default-constructed iterator is the end marker.
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

// A manifest that fails before its id is read, so the folder registers as "<folder>?".
void addUnreadableMod(const std::string& folder) {
    // The text parses, but it is an array and not an object, so there is no id to look up.
    writeFile(fs::path("mods") / folder / "info.json5", "[]");
}

// The table fills this struct by position, so a field added or moved in the middle shifts the
// meaning of the values after it in each case.
struct SelectionCase {
    std::string name;
    std::vector<std::string> validMods;
    std::vector<std::string> invalidMods; // registered, valid false (the author is missing)
    std::vector<std::string> unreadableMods;
    // Here nullopt means that no file is written, while an empty string writes a file of zero
    // bytes. In the table a bare {} is the former and "" the latter.
    std::optional<std::string> previousList;
    std::optional<std::string> selectedFile;
    bool result;
    // This is the set in memory, which can differ from the file: in UnknownIdStaysInFile the file
    // keeps "ghost" while the set holds only A.
    std::set<std::string> selected;
    // Compared element by element, so the order counts: with A and B both enabled the expected
    // order is B, then A.
    std::vector<std::string> loaded; // loadOrder
    std::string modsListText;
    std::optional<std::string> selectedText; // nullopt: the file does not exist
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of SelectionCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << c.name;
}

// TEST_P needs a class that is both a fixture and a parameter source. GoogleTest builds a new
// object of it for each case.
class SelectionTable : public LoaderTest, public testing::WithParamInterface<SelectionCase> {};

// Each case lays out a mods folder, runs one start, then compares the loader's state in memory
// with what the start left on disk.
TEST_P(SelectionTable, SelectionAndListFiles) {
    const SelectionCase& c = GetParam();
    // Created even for a case without mods. If the folder were absent, loadMods would create it
    // and return false, and NoModsAtAll expects true.
    fs::create_directory("mods");
    for (const auto& id : c.validMods) {
        addMod(id);
    }
    for (const auto& id : c.invalidMods) {
        // The null author spoils the manifest but leaves its id readable, so the mod is registered
        // as "B" and not under a folder name with a question mark.
        addMod(id, {{"author", nullptr}});
    }
    for (const auto& folder : c.unreadableMods) {
        addUnreadableMod(folder);
    }
    // Written raw, without going through asWritten, so a case can supply compact, broken or empty
    // text.
    if (c.previousList) {
        writeFile(modsList, *c.previousList);
    }
    if (c.selectedFile) {
        writeFile(selection, *c.selectedFile);
    }

    // EXPECT and not ASSERT, so that the sets and files are still compared when the result is
    // wrong.
    EXPECT_EQ(brindle::loadMods(), c.result);

    EXPECT_EQ(brindle::selectedMods, c.selected);
    EXPECT_THAT(brindle::loadOrder, ElementsAreArray(c.loaded));
    // Checked for failing cases too: when the selection is an object or cannot be parsed, the
    // start returns false, yet the list of seen mods is expected to be written.
    EXPECT_EQ(readFile(modsList), asWritten(c.modsListText));
    if (c.selectedText) {
        EXPECT_EQ(readFile(selection), asWritten(*c.selectedText));
    } else {
        // A start without a selection file does not create one. FirstStart enables A and B in
        // memory and leaves only the mods list on disk.
        EXPECT_FALSE(fs::exists(selection));
    }
    // A stop after the scan may leave mods registered, but none of them may count as loaded.
    if (!c.result) {
        EXPECT_THAT(brindle::loadedMods, IsEmpty());
    }
}

// Ids in sorted order, two spaces of indent and no newline at the end. Some cases also use it as
// input, where rewriting the file must give the same text again.
const std::string listAB = "[\n  \"A\",\n  \"B\"\n]";

// A mod is new when the previous list lacks its id, and new mods are added to the selection. In
// DisabledModStaysDisabled the previous list holds A and the selection is empty, so A was seen and
// turned off, while B is new: the set becomes {B}. In NoPreviousListMakesAllNew both are new, but
// A is already selected, so only B is appended. The closing lambda turns each name into part of
// the test's name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Loader, SelectionTable,
    testing::Values(
        SelectionCase{"FirstStart", {"A", "B"}, {}, {}, {}, {}, true, {"A", "B"}, {"B", "A"}, listAB, {}},
        SelectionCase{"DisabledModStaysDisabled",
                      {"A", "B"},
                      {},
                      {},
                      "[\"A\"]",
                      "[]",
                      true,
                      {"B"},
                      {"B"},
                      listAB,
                      "[\n  \"B\"\n]"},
        SelectionCase{"NoPreviousListMakesAllNew",
                      {"A", "B"},
                      {},
                      {},
                      {},
                      "[\"A\"]",
                      true,
                      {"A", "B"},
                      {"B", "A"},
                      listAB,
                      listAB},
        SelectionCase{"UnknownIdStaysInFile",
                      {"A"},
                      {},
                      {},
                      "[\"A\"]",
                      "[\"A\",\"ghost\"]",
                      true,
                      {"A"},
                      {"A"},
                      "[\n  \"A\"\n]",
                      "[\n  \"A\",\n  \"ghost\"\n]"},
        SelectionCase{"RepeatedIdKept",
                      {"A"},
                      {},
                      {},
                      "[\"A\"]",
                      "[\"A\",\"A\"]",
                      true,
                      {"A"},
                      {"A"},
                      "[\n  \"A\"\n]",
                      "[\n  \"A\",\n  \"A\"\n]"},
        SelectionCase{"NonStringElementsSkippedAndKept",
                      {"A"},
                      {},
                      {},
                      "[\"A\"]",
                      "[1,null,\"A\"]",
                      true,
                      {"A"},
                      {"A"},
                      "[\n  \"A\"\n]",
                      "[\n  1,\n  null,\n  \"A\"\n]"},
        SelectionCase{"ObjectSelectionStops", {"A"}, {}, {}, {}, "{}", false, {}, {}, "[\n  \"A\"\n]", "{}"},
        // An unparsable selection stops like a non-array one: the user's file is kept for them to fix.
        SelectionCase{"UnparsableSelectionStops",
                      {"A"},
                      {},
                      {},
                      {},
                      "[\"A\"",
                      false,
                      {},
                      {},
                      "[\n  \"A\"\n]",
                      "[\"A\""},
        SelectionCase{"InvalidModSelectedNotLoaded",
                      {"A"},
                      {"B"},
                      {},
                      listAB,
                      listAB,
                      true,
                      {"A", "B"},
                      {"A"},
                      listAB,
                      listAB},
        SelectionCase{"NoModsAtAll", {}, {}, {}, {}, {}, true, {}, {}, "null", {}},
        SelectionCase{"UnchangedSelectionRewrittenPretty",
                      {"A", "B"},
                      {},
                      {},
                      listAB,
                      "[\"A\",\"B\"]",
                      true,
                      {"A", "B"},
                      {"B", "A"},
                      listAB,
                      listAB},
        SelectionCase{"UnreadableManifestKeyIsSelectedNeverLoaded",
                      {"A"},
                      {},
                      {"Foo"},
                      "[\"A\"]",
                      "[\"A\"]",
                      true,
                      {"A", "Foo?"},
                      {"A"},
                      "[\n  \"A\",\n  \"Foo?\"\n]",
                      "[\n  \"A\",\n  \"Foo?\"\n]"},
        // A previous list that is not JSON (an empty file) or not an array counts as empty.
        SelectionCase{"EmptyPreviousListCountsAsEmpty",
                      {"A"},
                      {},
                      {},
                      "",
                      "[]",
                      true,
                      {"A"},
                      {"A"},
                      "[\n  \"A\"\n]",
                      "[\n  \"A\"\n]"},
        SelectionCase{"ObjectPreviousListCountsAsEmpty",
                      {"A"},
                      {},
                      {},
                      "{\"A\":1}",
                      "[]",
                      true,
                      {"A"},
                      {"A"},
                      "[\n  \"A\"\n]",
                      "[\n  \"A\"\n]"},
        SelectionCase{"NonAsciiIdsAsUtf8",
                      {"caf\xc3\xa9"},
                      {},
                      {},
                      {},
                      "[]",
                      true,
                      {"caf\xc3\xa9"},
                      {"caf\xc3\xa9"},
                      "[\n  \"caf\xc3\xa9\"\n]",
                      "[\n  \"caf\xc3\xa9\"\n]"}),
    [](const auto& info) { return info.param.name; });

TEST(ListFiles, JsonArrayToSet) {
    // The number and the object are skipped and the second "b" collapses into the first, which
    // leaves two of five elements.
    EXPECT_EQ(brindle::jsonArrayToSet(json::parse(R"(["b","a","b",3,{"x":1}])")),
              (std::set<std::string>{"a", "b"}));
    // Valid JSON of another type gives an empty set and does not throw, so a caller that must tell
    // "not an array" from "empty" has to check the type itself.
    for (const char* notArray : {"null", "{}", "\"a\"", "5"}) {
        EXPECT_THAT(brindle::jsonArrayToSet(json::parse(notArray)), IsEmpty()) << notArray;
    }
}

TEST(ListFiles, TextLayout) {
    EXPECT_EQ(brindle::listFileText(json::array()), "[]");
    // A null value is written as the word null, not as []. That is the text NoModsAtAll expects in
    // the mods list.
    EXPECT_EQ(brindle::listFileText(nullptr), "null");
    // Elements that are not strings are written as they are, which lets a selection such as
    // [1,null,"A"] keep its odd entries through a rewrite.
    EXPECT_EQ(brindle::listFileText(json::array({"x", 1})), "[\n  \"x\",\n  1\n]");
    // A folder name in some narrow encoding must not stop the write.
    EXPECT_EQ(brindle::listFileText(json::array({"bad\xff?"})), "[\n  \"bad\xef\xbf\xbd?\"\n]");
}

// The byte 0xff cannot occur in UTF-8. The file gets the replacement character, the bytes EF BF
// BD, while the set in memory keeps the folder's own byte.
TEST_F(LoaderTest, FolderNameThatIsNotUtf8IsWrittenReplaced) {
    fs::create_directory("mods");
    addUnreadableMod("bad\xff");
    EXPECT_TRUE(brindle::loadMods());
    EXPECT_EQ(readFile(modsList), asWritten("[\n  \"bad\xef\xbf\xbd?\"\n]"));
    EXPECT_EQ(brindle::selectedMods, (std::set<std::string>{"bad\xff?"}));
}

// The first start returns false although it made the folder, and it writes neither list file: the
// folder must still be empty afterwards.
TEST_F(LoaderTest, MissingModsFolderIsCreatedAndNothingElseHappens) {
    EXPECT_FALSE(brindle::loadMods());
    EXPECT_TRUE(fs::is_directory("mods"));
    EXPECT_TRUE(fs::is_empty("mods"));
    EXPECT_THAT(brindle::modRegistry, IsEmpty());
    EXPECT_THAT(brindle::selectedMods, IsEmpty());
}

// The path exists but is no folder, so it can be neither scanned nor created. The start must
// report this by its result and leave the file's content as it was.
TEST_F(LoaderTest, ModsFolderThatIsAFileStopsWithoutThrowing) {
    writeFile("mods", "not a folder");
    EXPECT_FALSE(brindle::loadMods());
    EXPECT_EQ(readFile("mods"), "not a folder");
    EXPECT_THAT(brindle::loadedMods, IsEmpty());
}

// A directory standing at a file's name makes a file that cannot be read.

TEST_F(LoaderTest, UnreadablePreviousListStopsBeforeTheScan) {
    // A valid mod is present, so the empty registry below proves that the stop came before the
    // scan and not that there was nothing to find.
    addMod("A");
    // A list that cannot be read is a different case from one that reads but does not parse: the
    // latter counts as empty and the start goes on, as EmptyPreviousListCountsAsEmpty shows.
    fs::create_directories(modsList);
    writeFile(selection, "[]");
    EXPECT_FALSE(brindle::loadMods());
    EXPECT_THAT(brindle::modRegistry, IsEmpty());
    EXPECT_THAT(brindle::selectedMods, IsEmpty());
    EXPECT_TRUE(fs::is_directory(modsList));
    EXPECT_EQ(readFile(selection), "[]");
}

// A file the player may read but not write, in a folder they may write: the rename would replace
// it all the same, so the file's own permission is asked first. Both list files stop as they
// must when they cannot be opened for writing.
TEST_F(LoaderTest, UnwritableModsListStopsAfterTheScanKeepingTheOldList) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no Unix permissions nor users to drop to";
#endif
    addMod("A");
    addMod("B", {{"author", ""}});
    writeFile(modsList, "[\"old\"]");
    writeFile(selection, "[]");
    handWorkingDirectoryToUnprivileged();
    makeReadOnly(modsList);
    // Root passes permission checks whatever the mode bits say, so the read-only file only has an
    // effect for an unprivileged user. The loader's state changes in the child's memory alone,
    // which is why these expectations stand inside the lambda while the files are compared
    // outside.
    EXPECT_TRUE(inUnprivilegedChild([] {
        EXPECT_FALSE(brindle::loadMods());
        // Both mods are registered, so the scan had finished when the start stopped.
        EXPECT_EQ(brindle::modRegistry.size(), 2u);
        EXPECT_EQ(brindle::warningCount, 1);
        EXPECT_THAT(brindle::selectedMods, IsEmpty());
        EXPECT_THAT(brindle::loadedMods, IsEmpty());
        // Failures recorded in the child do not reach the parent's test result. The returned value
        // carries them across, and the outer EXPECT_TRUE reports them.
        return !testing::Test::HasFailure();
    }));
    EXPECT_EQ(readFile(modsList), "[\"old\"]");
    EXPECT_EQ(readFile(selection), "[]");
}

// The new list is not put in place either: it would count A as seen, and A would never be enabled.
TEST_F(LoaderTest, UnwritableSelectionStopsWithSelectionTakenAndFileWhole) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no Unix permissions nor users to drop to";
#endif
    addMod("A");
    writeFile(selection, "[]");
    handWorkingDirectoryToUnprivileged();
    makeReadOnly(selection);
    EXPECT_TRUE(inUnprivilegedChild([] {
        EXPECT_FALSE(brindle::loadMods());
        // The selection in memory is settled before the write is tried, so A is in it even though
        // the start fails.
        EXPECT_EQ(brindle::selectedMods, (std::set<std::string>{"A"}));
        EXPECT_THAT(brindle::loadedMods, IsEmpty());
        EXPECT_THAT(brindle::loadOrder, IsEmpty());
        return !testing::Test::HasFailure();
    }));
    // The mods list must not appear before the selection is in place.
    EXPECT_FALSE(fs::exists(modsList));
    EXPECT_EQ(readFile(selection), "[]");
    EXPECT_EQ(entriesIn("mods"), 2) << "the mod's folder and the selection only";
}

// A disk that has room for the small new list but not for the selection: the start stops, and the
// new mod still counts as new once there is room again, start after start.
TEST_F(LoaderTest, ANewModIsEnabledAtTheFirstStartThatCanWriteTheSelection) {
    // Mounted before any mod is added, because a mount hides what the folder held before.
    SmallDisk disk("mods", 1 << 20);
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.whyNot();
    }
    addMod("A");
    addMod("B");
    // A is seen and enabled, and B is the new mod whose fate the test follows.
    writeFile(modsList, "[\"A\"]");
    writeFile(selection, "[\"A\"]");
    disk.fillLeaving(1);
    EXPECT_FALSE(brindle::loadMods());
    // B is taken into the selection in memory, but the failed start must not record it on disk,
    // neither as seen nor as selected.
    EXPECT_EQ(brindle::selectedMods, (std::set<std::string>{"A", "B"}));
    EXPECT_THAT(brindle::loadedMods, IsEmpty());
    EXPECT_EQ(readFile(modsList), "[\"A\"]");
    EXPECT_EQ(readFile(selection), "[\"A\"]");
    EXPECT_EQ(entriesIn("mods"), 5) << "A, B, the two lists and the filler";

    disk.release();
    // The first round must enable B from what the files say, since the loader's state is reset.
    // The second finds B already seen and selected, and must neither drop it nor list it twice.
    for (int start = 0; start < 2; ++start) {
        resetLoaderState();
        EXPECT_TRUE(brindle::loadMods()) << start;
        EXPECT_EQ(brindle::selectedMods, (std::set<std::string>{"A", "B"})) << start;
        EXPECT_EQ(brindle::loadedMods.size(), 2u) << start;
        EXPECT_EQ(readFile(modsList), asWritten(listAB)) << start;
        EXPECT_EQ(readFile(selection), asWritten(listAB)) << start;
    }
}

// Unlike an unparsable selection, which stops the start, one that cannot be read is treated as
// absent. With no previous list either, A and B are both new and get enabled, and the directory at
// the file's name is not replaced.
TEST_F(LoaderTest, UnreadableSelectionCountsAsMissingAndIsLeftAlone) {
    addMod("A");
    addMod("B");
    fs::create_directories(selection);
    EXPECT_TRUE(brindle::loadMods());
    EXPECT_EQ(brindle::selectedMods, (std::set<std::string>{"A", "B"}));
    EXPECT_TRUE(fs::is_directory(selection));
    EXPECT_EQ(brindle::loadedMods.size(), 2u);
}

TEST_F(LoaderTest, AtomicWriteReplacesTheWholeFile) {
    // Longer than the new text on purpose: writing over it without truncation would leave a tail
    // of the old content.
    writeFile("f.json", "a much longer old content");
    EXPECT_TRUE(brindle::writeFileAtomically("f.json", "new"));
    EXPECT_EQ(readFile("f.json"), "new");
    EXPECT_EQ(entriesIn("."), 1);
}

// With no room for a temporary file, a writable file would be rewritten in place; this one is not.
TEST_F(LoaderTest, AtomicWriteThatCannotCreateItsTemporaryLeavesTheOldFile) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no Unix permissions nor users to drop to";
#endif
    writeFile("locked/f.json", "old");
    handWorkingDirectoryToUnprivileged();
    makeReadOnly("locked/f.json");
    makeReadOnly("locked");
    // The locked folder refuses a new temporary file and the read-only file refuses a rewrite, so
    // no way to write is left and the call must return false.
    EXPECT_TRUE(inUnprivilegedChild([] { return !brindle::writeFileAtomically("locked/f.json", "new"); }));
    EXPECT_EQ(readFile("locked/f.json"), "old");
    EXPECT_EQ(entriesIn("locked"), 1);
}

TEST_F(LoaderTest, AtomicWriteLeavesAReadOnlyFileAlone) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no Unix permissions nor users to drop to";
#endif
    writeFile("f.json", "old");
    handWorkingDirectoryToUnprivileged();
    makeReadOnly("f.json");
    // The folder stays writable here, so the refusal has to come from the mode of the file itself.
    EXPECT_TRUE(inUnprivilegedChild([] { return !brindle::writeFileAtomically("f.json", "new"); }));
    EXPECT_EQ(readFile("f.json"), "old");
    EXPECT_EQ(entriesIn("."), 1);
}

TEST_F(LoaderTest, AtomicWriteWhoseRenameFailsCleansUp) {
    // A file cannot be renamed over a directory, so the write must fail and leave the directory
    // with its content and nothing beside it.
    fs::create_directories("f.json/inside");
    EXPECT_FALSE(brindle::writeFileAtomically("f.json", "new"));
    EXPECT_TRUE(fs::is_directory("f.json/inside"));
    EXPECT_EQ(entriesIn("."), 1);
}

TEST_F(LoaderTest, AtomicWriteIntoMissingFolderFails) {
    // The parent folder is not created on demand; the caller has to provide it.
    EXPECT_FALSE(brindle::writeFileAtomically("nowhere/f.json", "new"));
}

} // namespace
} // namespace loader_test
