// Shared helpers of the loader tests: a fresh working directory per test, mod folders made from
// the test mod libraries, and the reset of every registry the loader fills.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace loader_test {

using Observation = std::map<std::string, std::string>;

// One setModID call as the test mod reported it.
struct SetModIdCall {
    const std::string* idRef;
    std::string id;
    void* handleAtCall; // the record's handle while setModID ran
    Observation seen;
};

// Ids the test mod asks the exports about.
extern std::vector<std::string> probes;
extern std::vector<SetModIdCall> setModIdCalls;

void resetLoaderState();

// Lets go of the libraries loaded from below folder, where a loaded library's file cannot be removed
// (Windows); elsewhere they stay loaded, as in the game.
void releaseLoadedLibraries(const std::filesystem::path& folder);

// A path below "./mods" as the loader spells it on this system: the parts joined with its separator
// ("./mods/A/mod.dll" on Linux, "./mods\\A\\mod.dll" on Windows).
std::string loaderPath(std::initializer_list<std::string> parts);

// text as a text-mode write leaves it on this system's disk: each "\n" as "\r\n" on Windows.
std::string asWritten(const std::string& text);

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);

// Permissions that bind even when the tests run as root: the working directory is handed to an
// unprivileged user (as root, "nobody"; otherwise the user itself), makeReadOnly takes write
// access to one file or folder away from that user, and inUnprivilegedChild runs body as that
// user in a child process, answering whether body returned true there.
void handWorkingDirectoryToUnprivileged();
void makeReadOnly(const std::filesystem::path& path);
bool inUnprivilegedChild(const std::function<bool()>& body);

// A file system of its own mounted at folder (made when missing): a small tmpfs that can be filled
// to the last page. Unmounted when it goes. Mounting needs the privilege to; without it the disk is
// not mounted and whyNot says so.
class SmallDisk {
  public:
    SmallDisk(const std::filesystem::path& folder, std::size_t bytes);
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk();

    bool mounted() const { return mounted_; }
    const std::string& whyNot() const { return whyNot_; }
    // Takes all the room but freePages pages with a filler file; release removes it.
    void fillLeaving(int freePages);
    void release();

  private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string whyNot_;
};

inline const std::filesystem::path testModLibrary = LOADER_TEST_MOD;
inline const std::filesystem::path plainModLibrary = LOADER_PLAIN_MOD;

// Runs each test in its own empty working directory, with every registry empty.
class LoaderTest : public testing::Test {
  public:
    // Makes "./mods/<folder>" with an "info.json5" (a valid manifest, id = folder, patched by
    // overrides; a null member removes the key) and a copy of library as "mod.dll".
    static void addMod(const std::string& folder, const nlohmann::json& overrides = nlohmann::json::object(),
                       const std::optional<std::filesystem::path>& library = plainModLibrary);

  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    std::filesystem::path previousDirectory_;
    std::filesystem::path directory_;
};

} // namespace loader_test
