// The flat resolver against the reference: every message, the error counter, loadOrder, modDlls
// and the records left behind agree on many thousands of random mod sets, and the cycle search
// finds the same path as the exhaustive one on random graphs.
#include "reference_resolver.hpp"

#include "core/load_order.hpp"
#include "core/records.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

namespace loader_test {
namespace {

using brindle::DependencyKind;
using brindle::DependencyOrder;
using brindle::ModDependency;
using brindle::ModInfo;

// What one run leaves in the globals. The ordered maps give both runs the same key order in
// failure output, and registryKeys includes default records created by lookups, since no clean-up
// runs before it is filled.
struct Outcome {
    std::vector<std::string> order;
    std::map<std::string, std::vector<brindle::DllEntry>> dlls;
    std::map<std::string, std::vector<brindle::LoadError>> errors;
    std::int32_t errorCount = 0;
    std::vector<std::string> registryKeys;

    bool operator==(const Outcome&) const = default;
};

Outcome resolveWith(void (*resolve)(const std::set<std::string>&), const std::vector<ModInfo>& records,
                    const std::set<std::string>& toLoad) {
    // Both resolvers write to the same globals, so anything left from the previous run would show
    // up as a false difference. A further global written by a resolver has to be reset here as
    // well.
    brindle::modRegistry.clear();
    brindle::criticalErrors.clear();
    brindle::criticalErrorCount = 0;
    brindle::loadOrder.clear();
    brindle::modDlls.clear();
    for (const ModInfo& record : records) {
        brindle::enterRecord(record);
    }
    resolve(toLoad);
    Outcome outcome;
    outcome.order = brindle::loadOrder;
    outcome.dlls.insert(brindle::modDlls.begin(), brindle::modDlls.end());
    outcome.errors.insert(brindle::criticalErrors.begin(), brindle::criticalErrors.end());
    outcome.errorCount = brindle::criticalErrorCount;
    for (const auto& [key, record] : brindle::modRegistry) {
        outcome.registryKeys.push_back(key);
    }
    return outcome;
}

// Kind and order are printed as bare digits: 'b'(12<1.5) is kind 1, order 2 and the condition <
// 1.5. Ids are quoted because one of them may be empty.
std::string describe(const std::vector<ModInfo>& records, const std::set<std::string>& toLoad) {
    std::ostringstream text;
    for (const ModInfo& r : records) {
        text << "'" << r.id << "' " << r.version << (r.valid ? "" : " invalid") << ":";
        for (const ModDependency& d : r.dependencies) {
            text << " '" << d.id << "'(" << static_cast<int>(d.kind) << static_cast<int>(d.order) << d.op
                 << d.version << ")";
        }
        text << "\n";
    }
    text << "to load:";
    for (const std::string& id : toLoad) {
        text << " '" << id << "'";
    }
    return text.str();
}

// Padding to two digits keeps text order equal to number order, c02 before c10, as long as i stays
// between 0 and 99.
std::string numbered(const char* prefix, int i) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%02d", prefix, i);
    return text;
}

// Fixed, so that a failure in CI can be replayed; RESOLVER_SEED explores other sets.
std::uint32_t baseSeed() {
    // Both tests add the round to this base, so setting RESOLVER_SEED to the seed a failure prints
    // makes that input round 0. Text without a leading number reads as 0.
    const char* text = std::getenv("RESOLVER_SEED");
    return text == nullptr ? 20261227u : static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

// Builds random mod sets from one generator. Every draw shifts those after it, so adding, removing
// or reordering one changes the set a seed stands for. The standard leaves the algorithms of the
// distributions to the library, so a seed is bound to one implementation too.
class MutableSet {
  public:
    explicit MutableSet(std::uint32_t seed) : random_(seed) {}

    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    // Yields 0 to n - 1; n must be at least 1, so pick needs a non-empty vector.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <typename T> const T& pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
    }

    ModDependency randomDependency(const std::string& id) {
        static const std::vector<std::string> ops{"<", ">", "<=", ">=", "==", "!="};
        static const std::vector<std::string> versions{"1", "1.5", "2.0", "0.9", "1.0.0"};
        // The casts rely on both enums using the values 0, 1 and 2. Braces evaluate left to right,
        // so order is drawn before kind on every compiler.
        ModDependency d{id, static_cast<DependencyOrder>(below(3)), static_cast<DependencyKind>(below(3)), "",
                        ""};
        if (chance(0.3)) {
            d.op = pick(ops);
            d.version = pick(versions);
        }
        return d;
    }

    ModInfo record(const std::string& id) {
        static const std::vector<std::string> versions{"1.0", "1.5", "2.0", "2", "one", "", "10.0.1"};
        ModInfo r;
        r.id = r.name = id;
        r.version = chance(0.7) ? "1.0" : pick(versions);
        r.valid = chance(0.92);
        r.modDLL = "./mods/" + id + "/mod.dll";
        // below(3) - 1 is -1, 0 or 1, so about one record in three gets a library, lib1.dll, and
        // the others none.
        for (int e = below(3) - 1; e > 0; --e) {
            r.externalDLLs.push_back("./mods/" + id + "/lib" + std::to_string(e) + ".dll");
        }
        return r;
    }

    // Manifests hold their entries once each, in ascending id order; now and then the entries
    // come unsorted or twice, which the resolver must take the same way too.
    void finish(ModInfo& r) {
        if (chance(0.95)) {
            // unique drops only neighbours, so the sort has to come first; being stable, it keeps
            // the entry drawn first of several for one id.
            std::stable_sort(r.dependencies.begin(), r.dependencies.end(),
                             [](const auto& a, const auto& b) { return a.id < b.id; });
            r.dependencies.erase(std::unique(r.dependencies.begin(), r.dependencies.end(),
                                             [](const auto& a, const auto& b) { return a.id == b.id; }),
                                 r.dependencies.end());
        }
    }

    // A few ids, the empty one and case pairs included, named at random.
    void anyGraph(std::vector<ModInfo>& records, std::set<std::string>& toLoad) {
        static const std::vector<std::string> pool{"", "A", "B", "a", "ab", "b", "c", "d", "e", "f", "g"};
        // count is 1 to 11 and each id stays with a chance of count in 11, so a set can be
        // anything from empty to the whole pool.
        const int count = 1 + below(static_cast<int>(pool.size()));
        for (const std::string& id : pool) {
            if (below(static_cast<int>(pool.size())) >= count) {
                continue;
            }
            // Record and selection are drawn apart: an id can be selected without being installed,
            // or installed and reached only through a requirement.
            if (chance(0.85)) {
                ModInfo r = record(id);
                for (int n = below(5); n > 0; --n) {
                    r.dependencies.push_back(randomDependency(pick(pool)));
                }
                finish(r);
                records.push_back(std::move(r));
            }
            if (chance(0.8)) {
                toLoad.insert(id);
            }
        }
    }

    // Chains, each mod naming the one before it, with now and then a missing link, a closing
    // edge back to the start, or an extra entry anywhere.
    void chains(std::vector<ModInfo>& records, std::set<std::string>& toLoad) {
        const int length = 2 + below(12);
        const DependencyOrder order = static_cast<DependencyOrder>(below(3));
        for (int i = 0; i < length; ++i) {
            // The next mod still names the skipped id, which makes the missing link.
            if (chance(0.05)) {
                continue;
            }
            ModInfo r = record(numbered("c", i));
            // Replaces the 0.92 draw made in record: thirteen mods are then all valid with a
            // chance of about 0.67 instead of 0.34.
            r.valid = chance(0.97);
            if (i > 0) {
                ModDependency d{numbered("c", i - 1), order,
                                chance(0.85) ? DependencyKind::Required : DependencyKind::Optional, "", ""};
                r.dependencies.push_back(d);
            }
            // This closes a loop only if its order is the opposite of the chain's. With Before on
            // each link, c00 > c01 > c02, an After entry on c02 adds c02 > c00, while a Before
            // entry is just a shortcut.
            if (i == length - 1 && chance(0.3)) {
                r.dependencies.push_back({numbered("c", 0), static_cast<DependencyOrder>(below(3)),
                                          DependencyKind::Optional, "", ""});
            }
            if (chance(0.1)) {
                // The range goes two past the last mod, so the entry can name ids this chain never
                // makes, or the mod itself.
                r.dependencies.push_back(randomDependency(numbered("c", below(length + 2))));
            }
            finish(r);
            records.push_back(std::move(r));
            if (chance(0.6)) {
                toLoad.insert(numbered("c", i));
            }
        }
    }

    // A head with an optional "before" on a mod that is not installed, rows of diamonds below it
    // and a two-mod cycle at the end: the smallest stuck id lies upstream of the cycle, on none.
    void diamondsToCycle(std::vector<ModInfo>& records, std::set<std::string>& toLoad) {
        const int rows = 1 + below(6);
        std::vector<ModInfo> made;
        ModInfo head = record("a");
        // record may draw an invalid mod, so each mod of this shape is set valid to keep it whole.
        head.valid = true;
        if (chance(0.8)) {
            // Waiting on an id that is not installed keeps the head, and with it the rows below,
            // out of the first sorting pass.
            head.dependencies.push_back(
                {"zz-missing", DependencyOrder::Before, DependencyKind::Optional, "", ""});
        }
        made.push_back(head);
        std::string top = "a";
        for (int row = 0; row < rows; ++row) {
            const std::string left = numbered("d", row) + "l";
            const std::string right = numbered("d", row) + "r";
            const std::string bottom = numbered("d", row) + "z";
            // Both sides wait on top and bottom waits on both, so each row doubles the paths: six
            // rows give 64 ways from a to the end for the exhaustive search to walk.
            for (const std::string& side : {left, right}) {
                ModInfo r = record(side);
                r.valid = true;
                r.dependencies.push_back({top, DependencyOrder::Before, DependencyKind::Optional, "", ""});
                made.push_back(r);
            }
            ModInfo b = record(bottom);
            b.valid = true;
            b.dependencies = {{left, DependencyOrder::Before, DependencyKind::Optional, "", ""},
                              {right, DependencyOrder::Before, DependencyKind::Optional, "", ""}};
            made.push_back(b);
            top = bottom;
        }
        ModInfo x = record("y1");
        x.valid = true;
        x.dependencies = {{top, DependencyOrder::Before, DependencyKind::Optional, "", ""},
                          {"y2", DependencyOrder::Before, DependencyKind::Optional, "", ""}};
        ModInfo y = record("y2");
        y.valid = true;
        // Before on both sides gives the cycle y1 > y2 > y1. After only repeats the edge y2 > y1
        // that x already has, leaving none.
        y.dependencies = {{"y1", chance(0.8) ? DependencyOrder::Before : DependencyOrder::After,
                           DependencyKind::Optional, "", ""}};
        made.push_back(x);
        made.push_back(y);
        for (ModInfo& r : made) {
            if (chance(0.05)) {
                r.dependencies.push_back(randomDependency(pick(made).id));
            }
            finish(r);
            toLoad.insert(r.id);
            records.push_back(r);
        }
    }

  private:
    std::mt19937 random_;
};

TEST(ResolverReference, SameOutcomeOnRandomModSets) {
    const std::uint32_t base = baseSeed();
    for (std::uint32_t round = 0; round < 12000; ++round) {
        const std::uint32_t seed = base + round;
        MutableSet set(seed);
        std::vector<ModInfo> records;
        std::set<std::string> toLoad;
        // Shapes share ids, such as a, and one shape can be drawn twice, so a set can hold two
        // records for one id; both resolvers get the same list in the same order.
        const int shapes = 1 + set.below(3);
        for (int s = 0; s < shapes; ++s) {
            switch (set.below(3)) {
            case 0:
                set.anyGraph(records, toLoad);
                break;
            case 1:
                set.chains(records, toLoad);
                break;
            default:
                set.diamondsToCycle(records, toLoad);
                break;
            }
        }
        const Outcome expected = resolveWith(&reference::resolveLoadOrder, records, toLoad);
        const Outcome actual = resolveWith(&brindle::resolveLoadOrder, records, toLoad);
        ASSERT_EQ(actual, expected) << "seed " << seed << "\n" << describe(records, toLoad);
    }
}

TEST(ResolverReference, FindCycleTakesTheSamePathOnRandomGraphs) {
    const std::uint32_t base = baseSeed();
    for (std::uint32_t round = 0; round < 20000; ++round) {
        const std::uint32_t seed = base + round;
        std::mt19937 random(seed);
        const int nodes = 1 + static_cast<int>(random() % 9);
        const double density = std::uniform_real_distribution<double>(0.05, 0.6)(random);
        std::vector<std::uint8_t> placed(static_cast<std::size_t>(nodes));
        for (auto& p : placed) {
            p = random() % 5 == 0 ? 1 : 0;
        }
        // Single letters, so that index order is id order.
        const auto name = [](int n) { return std::string(1, static_cast<char>('a' + n)); };
        std::vector<brindle::Edge> edges;
        reference::EdgeMap successors;
        for (int from = 0; from < nodes; ++from) {
            for (int to = 0; to < nodes; ++to) {
                if (std::bernoulli_distribution(density)(random)) {
                    // The graph gets the edges at placed nodes too, so brindle::findCycle has to
                    // pass over them by itself, while the reference map never holds them. An edge
                    // from a node to itself is allowed and makes a cycle of one.
                    edges.push_back({from, to});
                    // The passes leave no edge at a placed node.
                    if (!placed[from] && !placed[to]) {
                        successors[name(from)].insert(name(to));
                    }
                }
            }
        }
        const int start = static_cast<int>(random() % static_cast<unsigned>(nodes));
        if (placed[start]) {
            continue;
        }
        brindle::OrderGraph graph;
        graph.build(static_cast<std::size_t>(nodes), edges);
        std::vector<brindle::ModIndex> path;
        const bool found = brindle::findCycle(graph, placed, start, path);

        std::vector<std::string> expectedPath;
        std::set<std::string> visited;
        const bool expected = reference::findCycle(successors, expectedPath, visited, name(start));
        std::vector<std::string> named;
        for (const brindle::ModIndex n : path) {
            named.push_back(name(n));
        }
        ASSERT_EQ(found, expected) << "seed " << seed;
        // The reference leaves its path empty when it finds no cycle, so this also demands an
        // empty path from a failed search.
        ASSERT_EQ(named, expectedPath) << "seed " << seed;
    }
}

} // namespace
} // namespace loader_test
