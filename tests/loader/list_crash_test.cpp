// A start killed at any point while it rewrites the two list files: the next start must still
// enable every new mod, keep every mod the user disabled disabled, and add no entry twice.
#include "fixture.hpp"

#include "core/loader.hpp"
#include "core/records.hpp"

#include <gmock/gmock.h>

#if defined(__x86_64__)
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <iterator>
#include <set>

namespace loader_test {
namespace {

namespace fs = std::filesystem;

bool isRename(long call) {
    return call == SYS_rename || call == SYS_renameat || call == SYS_renameat2;
}

enum class Start { Killed, Finished, Untraceable };

constexpr int untraceable = 77;

// Runs loadMods in a child process traced like a debugger would, and kills it with SIGKILL as it
// enters its n-th rename (from 1): the crash happens right before that file is put in place.
Start startKilledAtRename(int n) {
    const pid_t child = fork();
    if (child == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
            _exit(untraceable);
        }
        raise(SIGSTOP);
        (void)brindle::loadMods();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status) == untraceable ? Start::Untraceable : Start::Finished;
    }
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int renames = 0;
    bool entering = true;
    int signal = 0;
    for (;;) {
        ptrace(PTRACE_SYSCALL, child, nullptr, signal);
        signal = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            return Start::Finished;
        }
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status); // the child's own signal, passed on
            continue;
        }
        if (entering) {
            user_regs_struct registers{};
            ptrace(PTRACE_GETREGS, child, nullptr, &registers);
            if (isRename(static_cast<long>(registers.orig_rax)) && ++renames == n) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                return Start::Killed;
            }
        }
        entering = !entering;
    }
}

// A is enabled, B was disabled by the user, C is new at this start.
void lastStartsFiles() {
    writeFile("mods/.modsList.json", "[\"A\",\"B\"]");
    writeFile("mods/selected.json", "[\"A\"]");
}

TEST_F(LoaderTest, AStartKilledWhileWritingTheListsLosesNoNewModAndAddsNoDuplicate) {
    for (const char* id : {"A", "B", "C"}) {
        addMod(id);
    }
    const std::string selected = "[\n  \"A\",\n  \"C\"\n]";
    const std::string seen = "[\n  \"A\",\n  \"B\",\n  \"C\"\n]";
    int crashes = 0;
    for (int n = 1; n < 10; ++n) {
        lastStartsFiles();
        const Start outcome = startKilledAtRename(n);
        if (outcome == Start::Untraceable) {
            GTEST_SKIP() << "this system does not let a process be traced";
        }
        if (outcome == Start::Finished) {
            break;
        }
        ++crashes;
        for (int next = 0; next < 2; ++next) {
            resetLoaderState();
            EXPECT_TRUE(brindle::loadMods()) << n;
            EXPECT_EQ(brindle::selectedMods, (std::set<std::string>{"A", "C"})) << "killed at rename " << n;
            EXPECT_EQ(readFile("mods/selected.json"), selected) << "killed at rename " << n;
            EXPECT_EQ(readFile("mods/.modsList.json"), seen) << "killed at rename " << n;
        }
        // The killed start's temporary files are gone: three mod folders and the two lists.
        EXPECT_EQ(std::distance(fs::directory_iterator("mods"), fs::directory_iterator()), 5)
            << "killed at rename " << n;
    }
    // Killed before the first file was put in place, and between the two.
    EXPECT_EQ(crashes, 2);
}

} // namespace
} // namespace loader_test
#endif
