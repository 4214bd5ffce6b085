/*
 * Tests the input script in its two stages: parseScript turns text into commands or an error
 * message, and ScriptPlayer hands those commands to a ScriptHost frame by frame. RecordingHost
 * stands at the far end and turns the calls into text, so a whole run is compared as one list. The
 * test loop, not the player, advances the host's frame number.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "standin/script.hpp"

namespace {

using Kind = standin::ScriptCommand::Kind;

// Runs the parser on a string. The message is copied out whether or not parsing succeeded; callers
// that pass no pointer see just the empty or filled optional.
std::optional<std::vector<standin::ScriptCommand>> parse(const std::string& text,
                                                         std::string* error = nullptr) {
    std::istringstream in(text);
    std::string message;
    auto commands = standin::parseScript(in, message);
    if (error != nullptr) {
        *error = message;
    }
    return commands;
}

// Writes each call down with the frame it came in.
class RecordingHost final : public standin::ScriptHost {
  public:
    void moveCursor(double x, double y) override { note("move " + num(x) + " " + num(y)); }
    void mouseButton(int action) override { note(action == 1 ? "down" : "up"); }
    void scroll(double dx, double dy) override { note("scroll " + num(dx) + " " + num(dy)); }
    void key(int key, int action, int mods) override {
        note("key " + std::to_string(key) + " " + std::to_string(action) + " " + std::to_string(mods));
    }
    void resize(int w, int h) override { note("resize " + std::to_string(w) + " " + std::to_string(h)); }
    void requestClose() override { note("close"); }
    void screenshot(const std::string& file) override { note("screenshot " + file); }
    void quit() override {
        note("quit");
        quitted = true;
    }

    // Set by the test's loop and put in front of each recorded call; a loop that forgot to raise
    // it would label all calls with frame 0.
    int frame = 0;
    bool quitted = false;
    std::vector<std::string> calls;

  private:
    // Cuts the fraction off, so 5.0 is noted as "5" and not "5.000000"; -1.5 would be noted as
    // "-1", so use whole numbers in scripts that are played.
    static std::string num(double v) { return std::to_string(static_cast<int>(v)); }
    void note(const std::string& call) { calls.push_back(std::to_string(frame) + ": " + call); }
};

} // namespace

TEST(Script, ParsesEveryCommand) {
    const auto commands = parse("# a comment\n"
                                "\n"
                                "frames 3\n"
                                "move 10 20   # trailing comment\n"
                                "click 1 2\npress 3 4\nrelease 5 6\nscroll 0 -1.5\n"
                                "key ESCAPE\nkey i release\nkey 7 repeat shift ctrl\nkey 65 press alt\n"
                                "resize 800 600\nclose\nscreenshot out.png\nquit\n");
    // Stops the test here on a parse error, before the optional is dereferenced below.
    ASSERT_TRUE(commands);
    ASSERT_EQ(commands->size(), 14u);
    const auto& c = *commands;
    EXPECT_EQ(c[0].kind, Kind::frames);
    EXPECT_EQ(c[0].count, 3);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, Kind::move);
    EXPECT_EQ(c[1].x, 10);
    EXPECT_EQ(c[1].y, 20);
    EXPECT_EQ(c[5].kind, Kind::scroll);
    EXPECT_EQ(c[5].y, -1.5);
    // No action is written after ESCAPE, so it defaults to 1, a press.
    EXPECT_EQ(c[6].key, 256);
    EXPECT_EQ(c[6].action, 1);
    EXPECT_EQ(c[7].key, 73);
    EXPECT_EQ(c[7].action, 0);
    // A single digit means that digit's key: 7 gives 55, the character code of '7'. The two-digit
    // 65 further down is taken as a code as it stands.
    EXPECT_EQ(c[8].key, 55);
    EXPECT_EQ(c[8].action, 2);
    // Modifiers add up as bits: shift 1 and ctrl 2 make 3, and alt alone is 4.
    EXPECT_EQ(c[8].mods, 3);
    EXPECT_EQ(c[9].key, 65);
    EXPECT_EQ(c[9].mods, 4);
    EXPECT_EQ(c[10].kind, Kind::resize);
    EXPECT_EQ(c[12].file, "out.png");
    EXPECT_EQ(c[13].kind, Kind::quit);
}

TEST(Script, KeyNames) {
    // Letters give the capital's code in either case, and names are accepted in lower case too, as
    // "space" shows. A number such as 340 passes through unchanged.
    const std::pair<const char*, int> cases[] = {
        {"a", 65},     {"Z", 90},      {"0", 48},          {"9", 57},   {"ENTER", 257},
        {"TAB", 258},  {"space", 32},  {"BACKSPACE", 259}, {"UP", 265}, {"DOWN", 264},
        {"LEFT", 263}, {"RIGHT", 262}, {"340", 340}};
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(standin::keyCode(name), code) << name;
    }
    EXPECT_FALSE(standin::keyCode("F13"));
    // A leading minus is refused, so a negative code cannot come out of a script.
    EXPECT_FALSE(standin::keyCode("-1"));
}

TEST(Script, BadLinesAreReportedWithTheirNumber) {
    // Word order matters for key: in "key A shift press" the action comes after a modifier and is
    // refused.
    const std::pair<const char*, const char*> cases[] = {
        {"frames 1\njump 3", "line 2: unknown command: jump"},
        {"move 10", "line 1: move wants two numbers"},
        {"click a b", "line 1: click wants two numbers"},
        {"frames -2", "line 1: frames wants a count of 0 or more"},
        {"resize 0 10", "line 1: resize wants a width and a height of at least 1 pixel"},
        {"key", "line 1: key wants a key name or code"},
        {"key F99", "line 1: unknown key: F99"},
        {"key A shift press", "line 1: unexpected word after the key: press"},
        {"quit now", "line 1: quit takes no argument"},
        {"screenshot", "line 1: screenshot wants one file name"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        // One bad line rejects the whole script: in the first case the valid "frames 1" is not
        // returned either.
        EXPECT_FALSE(parse(text, &error)) << text;
        EXPECT_EQ(error, message);
    }
}

TEST(Script, CommandsRunAtTheStartOfTheirFrameAndTheEndQuits) {
    const auto commands =
        parse("move 1 1\nframes 2\nclick 5 6\nscreenshot a.png\nframes 0\nkey A\nframes 1\n");
    ASSERT_TRUE(commands);
    standin::ScriptPlayer player(*commands);
    RecordingHost host;
    // The limit of 10 frames ends the loop even if the player never calls quit; the comparison
    // below then reports it.
    for (; host.frame < 10 && !host.quitted; ++host.frame) {
        player.startFrame(host);
    }
    // frames 2 moves the click from frame 0 to frame 2, where it becomes a move, a down and an up.
    // The screenshot and frames 0 together put the key on frame 3, and frames 1 leads to frame 4,
    // where the end of the script calls quit by itself.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"0: move 1 1", "2: move 5 6", "2: down", "2: up",
                                                    "2: screenshot a.png", "3: key 65 1 0", "4: quit"}));
    EXPECT_TRUE(player.finished());
}

TEST(Script, QuitStopsTheScript) {
    standin::ScriptPlayer player(*parse("quit\nclose\n"));
    RecordingHost host;
    player.startFrame(host);
    // close follows quit in the same frame's batch, yet it must not reach the host.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"0: quit"}));
}
