/*
 * Turns a mod's records into strings and positioned lines without touching any GUI object. Lines
 * within a group stand 16 apart, and each later group starts at a y computed from the number of
 * entries above it. The wording comes from the menu_text templates, filled in by formatMessage.
 */
#include "ui/mod_menu/details_lines.hpp"

#include "core/message.hpp"
#include "ui/mod_menu/menu_texts.hpp"

namespace brindle::details_lines {

std::string titleText(const ModInfo& info) {
    return formatMessage(menu_text::nameAndVersion, {info.name, row_layout::versionText(info.version)});
}

std::string gameVersionText(const ModInfo& info) {
    return info.gameVersion.empty() ? std::string()
                                    : formatMessage(menu_text::gameVersion, {info.gameVersion});
}

std::string dependencyText(const ModDependency& dependency, const std::map<std::string, ModInfo>& registry) {
    const auto known = registry.find(dependency.id);
    // A dependency missing from the registry has no known name and is shown by its id.
    const std::string& name = known != registry.end() ? known->second.name : dependency.id;
    // An operator without a version, or the reverse, says nothing useful, so both are needed.
    const std::string version =
        !dependency.op.empty() && !dependency.version.empty()
            ? formatMessage(menu_text::dependencyVersion, {dependency.op, dependency.version})
            : std::string();
    std::string_view kind;
    switch (dependency.kind) {
    case DependencyKind::Optional:
        kind = menu_text::optionalKind;
        break;
    case DependencyKind::Incompatible:
        kind = menu_text::incompatibleKind;
        break;
    // A required dependency is the plain case and leaves the kind empty.
    case DependencyKind::Required:
        break;
    }
    return formatMessage(menu_text::dependencyLine, {name, version, kind});
}

std::vector<Line> dependencyLines(const ModInfo& info, const std::map<std::string, ModInfo>& registry) {
    std::vector<Line> lines;
    const int n = static_cast<int>(info.dependencies.size());
    for (int i = 0; i < n; ++i) {
        lines.push_back(
            {10 + 16 * i, dependencyText(info.dependencies[static_cast<std::size_t>(i)], registry)});
    }
    if (n == 0) {
        lines.push_back({10, std::string(menu_text::noDependencies)});
    }
    if (info.externalDLLs.empty()) {
        // Two dependencies stand at 10 and 26, so this line lands at 58, and external DLLs would
        // start at 74. With none, the placeholder stands at 10 and this line at 26.
        lines.push_back({16 * n + 26, std::string(menu_text::noExternals)});
        return lines;
    }
    lines.push_back({16 * n + 26, std::string(menu_text::externalHeading)});
    int j = 0;
    for (const std::string& dll : info.externalDLLs) {
        lines.push_back({16 * n + 42 + 16 * j++, formatMessage(menu_text::externalLine, {dll})});
    }
    return lines;
}

std::vector<Line> errorLines(const std::vector<LoadError>* critical, const std::vector<LoadError>* warnings) {
    std::vector<Line> lines;
    // A null list counts as empty, which lets findRecords' result be passed in directly.
    const int c = critical != nullptr ? static_cast<int>(critical->size()) : 0;
    if (c > 0) {
        lines.push_back({10, std::string(menu_text::criticalHeading), 2, criticalColour});
        int i = 0;
        for (const LoadError& record : *critical) {
            lines.push_back({32 + 16 * i++, formatMessage(menu_text::recordLine, {record.message})});
        }
    }
    if (warnings != nullptr && !warnings->empty()) {
        // Without critical records the warnings take the top of the box. With two, at 32 and 48,
        // the warning heading goes to 90 and its first record to 112.
        const int top = c == 0 ? 10 : 16 * c + 58;
        lines.push_back({top, std::string(menu_text::warningHeading), 2, warningColour});
        int j = 0;
        for (const LoadError& record : *warnings) {
            lines.push_back({top + 22 + 16 * j++, formatMessage(menu_text::recordLine, {record.message})});
        }
    }
    return lines;
}

const std::vector<LoadError>* findRecords(const ErrorLists& lists, const std::string& key) {
    const auto found = lists.find(key);
    // The pointer leads into the map itself, so it must not outlive the entry.
    return found != lists.end() ? &found->second : nullptr;
}

} // namespace brindle::details_lines
