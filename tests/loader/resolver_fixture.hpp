// Scenario tables for dependency checking and load order: a registry filled directly, the mods
// to load, and what must come out.
#pragma once

#include "fixture.hpp"

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace loader_test {

struct TableMod {
    TableMod(std::string id, std::string version = "1.0",
             std::map<std::string, std::string> dependencies = {}, bool valid = true)
        : id(std::move(id)), version(std::move(version)), dependencies(std::move(dependencies)),
          valid(valid) {}

    std::string id;
    std::string version;
    std::map<std::string, std::string> dependencies; // dependency id -> dependency string
    bool valid;
};

using ErrorTable = std::map<std::string, std::vector<std::string>>;

struct ResolveCase {
    std::string name;
    std::vector<TableMod> registry;
    std::set<std::string> toLoad;
    ErrorTable errors; // every critical list expected, by key
    std::vector<std::string> order;
};

// Test output names the case instead of dumping its bytes.
inline void PrintTo(const ResolveCase& c, std::ostream* out) {
    *out << c.name;
}

// Enters the mods into modRegistry, runs the resolution and its clean-up, and compares errors,
// counter and load order with the case.
void runResolveCase(const ResolveCase& c);

} // namespace loader_test
