// The lines of the details panel: header texts, dependency and external-DLL lines, load errors.
#include "ui/mod_menu/details_lines.hpp"

#include <gtest/gtest.h>

namespace brindle::details_lines {
namespace {

// Keeps only the height and text of each line, so one comparison checks a whole list's order,
// wording and spacing. Size and colour are dropped here, which is why ErrorsAndWarnings checks
// them by index.
std::vector<std::pair<int, std::string>> placed(const std::vector<Line>& lines) {
    std::vector<std::pair<int, std::string>> out;
    for (const Line& line : lines) {
        out.emplace_back(line.y, line.text);
    }
    return out;
}

using Placed = std::vector<std::pair<int, std::string>>;

TEST(DetailsLines, HeaderTexts) {
    ModInfo info;
    info.name = "Lamps";
    info.version = "1.2";
    info.gameVersion = "0.2.1.4";
    EXPECT_EQ(titleText(info), "Lamps v1.2");
    EXPECT_EQ(gameVersionText(info), "Requires Karstwell v0.2.1.4");
    // Without a version the "v" goes too but the space after the name stays, while an empty game
    // version empties its whole line.
    info.version.clear();
    info.gameVersion.clear();
    EXPECT_EQ(titleText(info), "Lamps ");
    EXPECT_EQ(gameVersionText(info), "");
}

TEST(DetailsLines, TwoDependenciesOneOptionalAndNoExternalDll) {
    std::map<std::string, ModInfo> registry;
    registry["core"].name = "Core Library";
    ModInfo info;
    info.dependencies = {{"core", DependencyOrder::After, DependencyKind::Required, "", ""},
                         {"extras", DependencyOrder::None, DependencyKind::Optional, ">=", "1.5"}};
    // "core" is in the registry and shows its name; "extras" is not, so its id stands in. Lines
    // step by 16, and the DLL part comes after one blank line: 26 + 16 + 16 = 58.
    EXPECT_EQ(
        placed(dependencyLines(info, registry)),
        (Placed{{10, " - Core Library"}, {26, " - extras v >= 1.5 (optional)"}, {58, " No External DLLs"}}));
}

TEST(DetailsLines, DependencyTexts) {
    // Left empty so that each case falls back on the dependency's id.
    const std::map<std::string, ModInfo> registry;
    struct Case {
        ModDependency dependency;
        std::string text;
    };
    // The version part needs both an operator and a version; either alone is dropped. The order,
    // Before or None, leaves no mark in the text.
    const Case cases[] = {
        {{"x", DependencyOrder::None, DependencyKind::Incompatible, "<", "2"},
         " - x v < 2 (incompatible with)"},
        {{"x", DependencyOrder::Before, DependencyKind::Required, "==", ""}, " - x"}, // no version: no part
        {{"x", DependencyOrder::None, DependencyKind::Required, "", "2"}, " - x"},    // no operator
        {{"x", DependencyOrder::None, DependencyKind::Optional, "", ""}, " - x (optional)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dependencyText(c.dependency, registry), c.text);
    }
}

TEST(DetailsLines, NoDependencyAndOneExternalDll) {
    ModInfo info;
    info.externalDLLs = {"./mods/lamps/helper.dll"};
    // The placeholder for no dependencies is followed by no blank line, so the DLL heading is at
    // 26 rather than 42.
    EXPECT_EQ(
        placed(dependencyLines(info, {})),
        (Placed{{10, " No Dependency Mods"}, {26, " External DLLs:"}, {42, "  - ./mods/lamps/helper.dll"}}));
    info.dependencies = {{"a", DependencyOrder::None, DependencyKind::Required, "", ""}};
    info.externalDLLs.push_back("b.dll");
    // A blank line of 16 pixels after the last dependency.
    EXPECT_EQ(
        placed(dependencyLines(info, {})),
        (Placed{
            {10, " - a"}, {42, " External DLLs:"}, {58, "  - ./mods/lamps/helper.dll"}, {74, "  - b.dll"}}));
    EXPECT_EQ(placed(dependencyLines(ModInfo{}, {})),
              (Placed{{10, " No Dependency Mods"}, {26, " No External DLLs"}}));
}

TEST(DetailsLines, ErrorsAndWarnings) {
    const std::vector<LoadError> critical = {{"m", 1, "first"}, {"m", 1, "second"}};
    const std::vector<LoadError> warnings = {{"m", 0, "careful"}};
    const std::vector<LoadError> none;
    const auto both = errorLines(&critical, &warnings);
    // Messages start 22 below their heading and step by 16. The second heading is 42 below the
    // last critical message: 48 + 42 = 90, then 90 + 22 = 112.
    EXPECT_EQ(placed(both), (Placed{{10, " Critical Errors:"},
                                    {32, "   - first"},
                                    {48, "   - second"},
                                    {90, " Warnings:"},
                                    {112, "   - careful"}}));
    EXPECT_EQ(both[0].size, 2);
    EXPECT_FLOAT_EQ(both[0].colour.g, 0.07f);
    EXPECT_EQ(both[1].size, 1);
    EXPECT_FLOAT_EQ(both[1].colour.a, 1);
    // Index 3 is the warnings heading, after one heading and two critical messages; another
    // critical record would shift it.
    EXPECT_EQ(both[3].size, 2);
    EXPECT_FLOAT_EQ(both[3].colour.g, 0.815f);

    // With no critical part the warnings move up to 10. A null list and an empty one both give no
    // heading.
    EXPECT_EQ(placed(errorLines(nullptr, &warnings)), (Placed{{10, " Warnings:"}, {32, "   - careful"}}));
    EXPECT_EQ(placed(errorLines(&none, &none)), Placed{});
    EXPECT_EQ(placed(errorLines(nullptr, nullptr)), Placed{});
}

TEST(DetailsLines, LookupsAddNoKey) {
    ErrorLists lists;
    lists["m"] = {{"m", 1, "x"}};
    EXPECT_EQ(findRecords(lists, "other"), nullptr);
    ASSERT_NE(findRecords(lists, "m"), nullptr);
    // Looking up "other" with operator[] on the map would have inserted it and made this 2.
    EXPECT_EQ(lists.size(), 1u);
}

} // namespace
} // namespace brindle::details_lines
