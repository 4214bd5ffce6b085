// getFuncAddr against the function table, and the README's list of the ids that answer.
#include "core/api/brindle.hpp"
#include "game/addresses.hpp"
#include "game/function_offsets.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace brindle {
namespace {

// Only arithmetic is done with this base and nothing is read from it, so no image has to be there.
constexpr std::uintptr_t someBase = 0x140000000;

TEST(FunctionTable, EveryIdAnswersItsOffsetOrNull) {
    setGameBase(someBase);
    std::vector<int> answering;
    for (int id = 0; id < static_cast<int>(gameFunctionCount); ++id) {
        const std::uint32_t offset = gameFunctionOffsets[static_cast<std::size_t>(id)];
        // An offset of 0 marks an id without an answer. It has to give null, not the base address
        // itself.
        EXPECT_EQ(getFuncAddr(id), offset == 0 ? nullptr : reinterpret_cast<void*>(someBase + offset)) << id;
        if (offset != 0) {
            answering.push_back(id);
        }
    }
    // Equal counts rule out a row that repeats an id or carries a zero offset.
    EXPECT_EQ(answering.size(), std::size(knownFunctionRows));
    // Negative ids matter as much as large ones, since they would index in front of the table.
    for (const int id : {834, 1000, -1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(getFuncAddr(id), nullptr) << id;
    }
    setGameBase(0);
}

// The README tells mod authors which ids answer; it must name exactly the table's.
TEST(FunctionTable, TheReadmeNamesTheIdsThatAnswer) {
    // A file that cannot be opened leaves the text empty, and the search for the start phrase then
    // fails the test.
    std::ifstream in(BRINDLE_README);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const std::string start = "The ids that answer today:";
    const auto from = readme.find(start);
    ASSERT_NE(from, std::string::npos);
    // The list ends at the first blank line after the line with the phrase. Without one, substr
    // simply runs to the end of the text.
    const auto to = readme.find("\n\n", readme.find('\n', from) + 1);
    const std::string list = readme.substr(from + start.size(), to - from - start.size());
    std::vector<int> named;
    const std::regex number("[0-9]+");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), number); it != std::sregex_iterator();
         ++it) {
        named.push_back(std::stoi(it->str()));
    }
    std::vector<int> table;
    for (const FunctionRow& row : knownFunctionRows) {
        table.push_back(row.id);
    }
    // Order and repeats count too, not just the set of ids.
    EXPECT_EQ(named, table);
}

} // namespace
} // namespace brindle
