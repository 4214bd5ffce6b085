/*
 * Tests the state stack by what it calls and what it traces. ProbeState objects write their slot
 * calls into a log shared by the test, while pushState, popState and traceStack write records to a
 * trace file. The trace is shared process state: a test opens it first and closes it before
 * reading the file back.
 */
#include <gtest/gtest.h>

#include "run_game.hpp"
#include "standin/states.hpp"
#include "standin/trace.hpp"

// A state that writes down the slots the manager calls.
class ProbeState : public State {
  public:
    // Keeps a reference to the log, so the log must outlive the state. Sharing one log between
    // states shows the order of calls across them.
    ProbeState(std::vector<std::string>& log, const char* name) : log_(log), name_(name) {}
    void init(StateManager& m) override { note("init", m); }
    void close(StateManager& m) override { note("close", m); }
    void resume(StateManager& m) override { note("resume", m); }

    // The manager passed to the latest call; null until a slot has been called.
    StateManager* seen = nullptr;

  private:
    void note(const char* slot, StateManager& m) {
        seen = &m;
        log_.push_back(std::string(name_) + "." + slot);
    }
    std::vector<std::string>& log_;
    const char* name_;
};

TEST(StateManager, PushInitsTheNewTopAndPopResumesTheOneBelow) {
    standin::test::TempDir dir;
    ASSERT_TRUE(standin::trace::open((dir.path() / "trace.jsonl").string()));
    std::vector<std::string> log;
    ProbeState title(log, "title");
    ProbeState menu(log, "menu");
    StateManager m;

    pushState(&m, &title);
    pushState(&m, &menu);
    EXPECT_EQ(m.top(), &menu);
    EXPECT_EQ(menu.seen, &m);
    popState(m);
    EXPECT_EQ(m.top(), &title);
    popState(m); // the last one: no resume
    popState(m); // empty: nothing
    EXPECT_TRUE(m.states.empty());
    // Closed before the file is read, so that the records are complete on disk.
    standin::trace::close();

    EXPECT_EQ(log, (std::vector<std::string>{"title.init", "menu.init", "menu.close", "title.resume",
                                             "title.close"}));
    std::vector<std::string> traced;
    for (const nlohmann::json& r : standin::test::readTrace(dir.path() / "trace.jsonl")) {
        traced.push_back(r.contains("push") ? "push " + r["push"].get<std::string>()
                                            : "pop " + r["pop"].get<std::string>());
    }
    // Records carry the class name, not the probe's own name, so title and menu look alike. The
    // pop on the empty stack leaves no record, hence four.
    EXPECT_EQ(traced, (std::vector<std::string>{"push ProbeState", "push ProbeState", "pop ProbeState",
                                                "pop ProbeState"}));
}

// Brindle pops its menu with code of its own; the game traces the change when it next looks.
TEST(StateManager, PopsByOthersAreTracedWhenTheGameLooks) {
    standin::test::TempDir dir;
    ASSERT_TRUE(standin::trace::open((dir.path() / "trace.jsonl").string()));
    std::vector<std::string> log;
    ProbeState title(log, "title");
    ProbeState menu(log, "menu");
    StateManager m;
    pushState(&m, &title);
    pushState(&m, &menu);
    // Takes menu off behind the manager's back: no slot is called and nothing is traced yet.
    m.states.pop_back();
    standin::traceStack(m);
    standin::traceStack(m); // nothing new
    popState(m);
    standin::trace::close();

    std::vector<std::string> traced;
    for (const nlohmann::json& r : standin::test::readTrace(dir.path() / "trace.jsonl")) {
        traced.push_back(r.contains("push") ? "push" : "pop");
    }
    // The first traceStack supplies the third record and the last popState the fourth; a second
    // record for menu would make five.
    EXPECT_EQ(traced, (std::vector<std::string>{"push", "push", "pop", "pop"}));
}
