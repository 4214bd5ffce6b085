#include <vector>

#include <gtest/gtest.h>

#include "game/addresses.hpp"
#include "standin/game_routines.hpp"
#include "standin/image.hpp"
#include "tests/game/probe.hpp"

void useStandinImage() {
    static standin::GameImage* image = [] {
        std::vector<GameRoutine> all(guiRoutines().begin(), guiRoutines().end());
        all.insert(all.end(), standin::gameRoutines().begin(), standin::gameRoutines().end());
        return new standin::GameImage(all);
    }();
    brindle::setGameBase(image->base());
}

namespace {

// Every test of the program runs against the image: a button's destructor alone calls the game.
class StandinImage : public ::testing::Environment {
  public:
    void SetUp() override { useStandinImage(); }
};

[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(new StandinImage);

} // namespace
