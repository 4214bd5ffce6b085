// The console reader against a game queue and mutex of the test's own, fed through a pipe that
// stands in for standard input. The console starts once per process; ctest runs each test in a
// process of its own.
#include "core/api/brindle.hpp"
#include "core/console.hpp"
#include "game/addresses.hpp"
#include "game/game_data.hpp"

#include <gtest/gtest.h>

#include <barrier>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace brindle {
namespace {

using Lines = std::vector<std::string>;

std::size_t threadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

template <typename Condition> bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class ConsoleTest : public ::testing::Test {
  protected:
    static constexpr std::size_t imageSize = 0x2C5000;

    void SetUp() override {
        if (consoleStarted) {
            GTEST_SKIP() << "the console starts once per process: run each test in a process of its own";
        }
        image_ = std::make_unique<std::byte[]>(imageSize);
        const auto base = reinterpret_cast<std::uintptr_t>(image_.get());
        mutex_ = new (image_.get() + gameDataAddresses.consoleLineMutex.offset) std::mutex;
        queue_ = new (image_.get() + gameDataAddresses.consoleLineQueue.offset) Lines{"queued by the game"};
        setGameBase(base);

        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        savedInput_ = dup(STDIN_FILENO);
        ASSERT_EQ(dup2(ends[0], STDIN_FILENO), STDIN_FILENO);
        readEnd_ = ends[0];
        writeEnd_ = ends[1];
        threadsBefore_ = threadCount();
    }

    void TearDown() override {
        if (!image_) {
            return;
        }
        // The reader must be gone before the game's objects are: end of input ends it.
        closeInput();
        EXPECT_TRUE(eventually([&] { return threadCount() == threadsBefore_; }));
        dup2(savedInput_, STDIN_FILENO);
        close(savedInput_);
        close(readEnd_);
        queue_->~Lines();
        mutex_->~mutex();
    }

    void type(const std::string& text) {
        ASSERT_EQ(write(writeEnd_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    void closeInput() {
        if (writeEnd_ >= 0) {
            close(writeEnd_);
            writeEnd_ = -1;
        }
    }

    Lines queue() {
        std::lock_guard lock(*mutex_);
        return *queue_;
    }

    bool queueReaches(std::size_t size) {
        return eventually([&] { return queue().size() >= size; });
    }

    bool readerEnds() {
        return eventually([&] { return threadCount() == threadsBefore_; });
    }

    std::unique_ptr<std::byte[]> image_;
    std::mutex* mutex_ = nullptr;
    Lines* queue_ = nullptr;
    int savedInput_ = -1;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::size_t threadsBefore_ = 0;
};

TEST_F(ConsoleTest, LinesReachTheQueueInOrderAndUnchanged) {
    startConsole();
    type("help\n\n  give stone 5\t\n\xC3\xBC \xE2\x9C\x93\n");
    ASSERT_TRUE(queueReaches(5));
    EXPECT_EQ(queue(),
              (Lines{"queued by the game", "help", "", "  give stone 5\t", "\xC3\xBC \xE2\x9C\x93"}));
}

TEST_F(ConsoleTest, StopFlagEndsTheReaderAfterTheNextLine) {
    startConsole();
    type("one\n");
    ASSERT_TRUE(queueReaches(2));

    // The reader is waiting for input now; the flag changes nothing until a line comes.
    stopConsoleReader();
    EXPECT_TRUE(consoleStopFlag);
    EXPECT_EQ(threadCount(), threadsBefore_ + 1);
    type("two\n");
    ASSERT_TRUE(queueReaches(3));
    ASSERT_TRUE(readerEnds());

    // Nobody reads any more: what is typed now stays in the input.
    type("three\n");
    char left[16] = {};
    ASSERT_EQ(read(readEnd_, left, sizeof left), 6);
    EXPECT_EQ(std::string(left), "three\n");
    EXPECT_EQ(queue(), (Lines{"queued by the game", "one", "two"}));
}

TEST_F(ConsoleTest, EndOfInputEndsTheReaderWithoutAppending) {
    startConsole();
    type("last\n");
    closeInput();
    ASSERT_TRUE(readerEnds());
    EXPECT_EQ(queue(), (Lines{"queued by the game", "last"}));
    EXPECT_FALSE(consoleStopFlag);
}

TEST_F(ConsoleTest, OnlyTheFirstOfManyCallsStartsAReader) {
    constexpr int callers = 4;
    std::barrier together(callers);
    std::vector<std::thread> threads;
    for (int i = 0; i < callers; ++i) {
        threads.emplace_back([&] {
            together.arrive_and_wait();
            startConsole();
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    startConsole();
    EXPECT_TRUE(consoleStarted);
    EXPECT_EQ(threadCount(), threadsBefore_ + 1);

    type("once\n");
    ASSERT_TRUE(queueReaches(2));
    EXPECT_EQ(queue(), (Lines{"queued by the game", "once"}));
}

// A game started with standard input closed: the next file opened takes descriptor 0, and the
// console must not read it as typed lines.
TEST_F(ConsoleTest, WithoutStandardInputNothingIsRead) {
    ASSERT_EQ(close(STDIN_FILENO), 0);
    startConsole();
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(ends[0], STDIN_FILENO) << "the lowest free descriptor";
    const std::string text = "not typed\n";
    ASSERT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(ends[1]);
    ASSERT_TRUE(readerEnds());
    EXPECT_EQ(queue(), (Lines{"queued by the game"}));
    char left[16] = {};
    EXPECT_EQ(read(STDIN_FILENO, left, sizeof left), static_cast<ssize_t>(text.size())) << "still unread";
}

} // namespace
} // namespace brindle
