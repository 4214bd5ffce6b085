/*
 * Turns a scenario table into registry records, resolves them and compares what the globals then
 * hold with the expected outcome. Nothing here empties those globals, so a case must start with
 * them empty. Dependency texts go through matchDependencyString, and the clean-up runs before the
 * comparison.
 */
#include "resolver_fixture.hpp"

#include "core/dependency_string.hpp"
#include "core/dll_loading.hpp"
#include "core/load_order.hpp"
#include "core/records.hpp"

#include <gmock/gmock.h>

namespace loader_test {
namespace {

brindle::ModDependency dependency(const std::string& id, const std::string& text) {
    const brindle::DependencyMatch match = brindle::matchDependencyString(text);
    EXPECT_TRUE(match.matched) << text;
    // The match yields indices into the keyword tables, which supply the order and kind values.
    return {id, brindle::dependencyOrderKeywords[match.order], brindle::dependencyKindKeywords[match.prefix],
            match.op, match.version};
}

ErrorTable criticalMessages() {
    ErrorTable table;
    for (const auto& [key, records] : brindle::criticalErrors) {
        for (const auto& record : records) {
            EXPECT_EQ(record.modKey, key);
            table[key].push_back(record.message);
        }
    }
    return table;
}

} // namespace

void runResolveCase(const ResolveCase& c) {
    for (const TableMod& m : c.registry) {
        brindle::ModInfo info;
        info.id = info.name = m.id;
        info.version = m.version;
        info.valid = m.valid;
        info.modDLL = "./mods/" + m.id + "/mod.dll";
        for (const auto& [id, text] : m.dependencies) {
            info.dependencies.push_back(dependency(id, text));
        }
        brindle::enterRecord(info);
    }
    brindle::resolveLoadOrder(c.toLoad);
    brindle::removeResolutionLeftovers();

    EXPECT_EQ(criticalMessages(), c.errors);
    std::size_t total = 0;
    for (const auto& [key, messages] : c.errors) {
        total += messages.size();
    }
    EXPECT_EQ(brindle::criticalErrorCount, static_cast<int>(total));
    EXPECT_THAT(brindle::loadOrder, testing::ElementsAreArray(c.order));
    // A default record has an empty id, so it differs from its key unless that key is empty too.
    for (const auto& [key, mod] : brindle::modRegistry) {
        EXPECT_EQ(key, mod.id) << "a default record was left behind";
    }
}

} // namespace loader_test
