// The game's consumer of the command-line queue that Brindle's console fills.
#include <gtest/gtest.h>

#include "run_game.hpp"
#include "standin/game_loop.hpp"
#include "standin/trace.hpp"

// The queue is filled directly. The empty line in the middle must be echoed and traced like the
// others, not skipped.
TEST(CommandQueue, EachLineIsEchoedAndTracedOnceInOrder) {
    standin::test::TempDir dir;
    standin::GameImage image({});
    image.commandQueue() = {"give wood 5", "", "quit"};
    ASSERT_TRUE(standin::trace::open((dir.path() / "trace.jsonl").string()));

    testing::internal::CaptureStdout();
    standin::executeCommands(image);
    // Had the first call left lines in the queue, this one would print and trace them twice.
    standin::executeCommands(image); // nothing left
    const std::string out = testing::internal::GetCapturedStdout();
    // The trace is closed before readTrace opens it, so the file is complete when read.
    standin::trace::close();

    EXPECT_EQ(out, "give wood 5\n\nquit\n");
    EXPECT_TRUE(image.commandQueue().empty());
    std::vector<std::string> traced;
    for (const nlohmann::json& r : standin::test::readTrace(dir.path() / "trace.jsonl")) {
        traced.push_back(r["command"].get<std::string>());
    }
    EXPECT_EQ(traced, (std::vector<std::string>{"give wood 5", "", "quit"}));
}
