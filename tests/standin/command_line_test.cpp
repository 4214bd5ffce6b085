/*
 * Checks how an argument list turns into options: the defaults, the effect of each option, and the
 * message that comes with a refused list. Both tests go through parse, which supplies a fixed
 * default library path, so the results do not depend on where the test program lies.
 */
#include <gtest/gtest.h>

#include "standin/command_line.hpp"

namespace {

// parseOptions needs a string to write its message to, so a local one takes it; a caller that
// expects success can leave error null.
std::optional<standin::Options> parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string message;
    auto options = standin::parseOptions(args, "/build/Brindle-Core.so", message);
    if (error != nullptr) {
        *error = message;
    }
    return options;
}

} // namespace

TEST(CommandLine, DefaultsAndEveryOption) {
    const auto defaults = parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->brindlePath, "/build/Brindle-Core.so");
    EXPECT_EQ(defaults->width, 1280);
    EXPECT_EQ(defaults->height, 720);
    EXPECT_FALSE(defaults->headless);

    const auto all = parse({"--game-dir", "g", "--brindle", "b.so", "--headless", "--size", "640x480",
                            "--script", "s.txt", "--trace", "t.jsonl"});
    ASSERT_TRUE(all);
    EXPECT_EQ(all->gameDir, "g");
    EXPECT_EQ(all->brindlePath, "b.so");
    EXPECT_TRUE(all->headless);
    EXPECT_EQ(all->width, 640);
    EXPECT_EQ(all->height, 480);
    EXPECT_EQ(all->scriptPath, "s.txt");
    EXPECT_EQ(all->tracePath, "t.jsonl");

    EXPECT_EQ(parse({"--no-brindle"})->brindlePath, "");
}

TEST(CommandLine, BadArgumentsAreNamed) {
    // "0x10" has the WxH shape but a width of 0, so the shape alone does not make a size valid.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--fast"}, "unknown option: --fast"},
        {{"--size", "640"}, "bad size (want WxH): 640"},
        {{"--size", "0x10"}, "bad size (want WxH): 0x10"},
        {{"--size", "64x48x2"}, "bad size (want WxH): 64x48x2"},
        {{"--script"}, "missing value after --script"},
    };
    for (const auto& [args, message] : cases) {
        // A fresh string for each case keeps an earlier message from satisfying a later
        // comparison.
        std::string error;
        EXPECT_FALSE(parse(args, &error)) << message;
        EXPECT_EQ(error, message);
    }
}
