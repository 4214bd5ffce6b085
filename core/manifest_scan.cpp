#include "core/manifest_scan.hpp"

#include "core/dependency_string.hpp"
#include "core/manifest_document.hpp"
#include "core/message.hpp"
#include "core/records.hpp"
#include "platform/json5/json5.hpp"
#include "platform/os/file.hpp"
#include "platform/os/narrow_path.hpp"

#include <array>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

namespace brindle {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The JSON5 reader's error kinds, by number, as the user is shown them.
constexpr std::array<std::string_view, 16> json5ErrorNames = {
    "none",
    "invalid root",
    "unexpected end",
    "syntax error",
    "invalid literal",
    "invalid escape sequence",
    "comma expected",
    "colon expected",
    "boolean expected",
    "number expected",
    "string expected",
    "object expected",
    "array expected",
    "wrong array size",
    "invalid enum",
    "could not open stream",
};

constexpr std::string_view manifestName = "info.json5";

// Far beyond any real manifest; a larger file is not read.
constexpr std::size_t maxManifestBytes = std::size_t{1} << 20;

constexpr std::string_view outdatedFormat = "Outdated mod format! (no info.json5 found)";
constexpr std::string_view unknownFormat = "Unknown mod format!";
constexpr std::string_view unparsable = "Unable to parse info.json5! {} at line {}";
constexpr std::string_view notADict = "info.json5 Must contain a dict!";
constexpr std::string_view idMissing = "info.json5: \"id\" string is not set or is empty";
constexpr std::string_view nameMissing = "info.json5: \"name\" string is not set";
constexpr std::string_view nameEmpty = "info.json5: \"name\" string is empty";
constexpr std::string_view authorMissing = "info.json5: \"author\" string is not set";
constexpr std::string_view authorEmpty = "info.json5: \"author\" string is empty";
constexpr std::string_view descriptionMissing = "info.json5: \"description\" string is not set";
constexpr std::string_view versionMissing = "info.json5: \"version\" string is not set or is empty";
constexpr std::string_view gameVersionMissing = "info.json5: \"gameVersion\" string is not set or is empty";
constexpr std::string_view modDllMissing = "info.json5: \"modDLL\" string is not set or is empty";
constexpr std::string_view modDllHasNul = "info.json5: \"modDLL\" string contains a NUL character";
constexpr std::string_view modDllNotFound = "info.json5: Mod DLL \"{}\" is not found";
// The "([])" and "({})" below are part of the text, not places for arguments.
constexpr std::string_view externalsNotAList = "info.json5: \"externalDLLs\" is not a list ([])";
constexpr std::string_view externalNotAString =
    "info.json5: \"externalDLLs\" contains element that isn't a string";
constexpr std::string_view externalHasNul =
    "info.json5: \"externalDLLs\" contains element with a NUL character";
constexpr std::string_view externalNotFound = "info.json5: External DLL \"{}\" is not found";
constexpr std::string_view externalIsModDll =
    "info.json5: External DLL \"{}\" is equal to the Mod DLL \"{}\"";
constexpr std::string_view dependenciesNotAnObject =
    "info.json5: \"dependencies\" is not set or is not a dictionary/object ({})";
// A folder whose manifest could not be taken in at all; "{}" says why.
constexpr std::string_view unreadable = "Unable to read info.json5! {}";
constexpr std::string_view tooLarge = "It is larger than 1 MiB";
constexpr std::string_view outOfMemory = "Not enough memory";
constexpr std::string_view unknownFailure = "Unknown error";

std::string errorName(int kind) {
    if (kind >= 0 && static_cast<std::size_t>(kind) < json5ErrorNames.size()) {
        return std::string(json5ErrorNames[static_cast<std::size_t>(kind)]);
    }
    return std::to_string(kind);
}

// Only a regular file, or a link to one, counts as a file: a FIFO would block the library loader.
bool fileAt(const fs::path& path) {
    return os::isRegularFile(path);
}

// Whether a regular file is at the name this narrow text gives the system.
bool fileNamedBy(const std::string& narrowPath) {
    return os::isRegularFile(os::pathFromNarrow(narrowPath));
}

// A NUL byte would end the name where the system reads it, unseen by the checks on the whole text.
bool hasNul(const std::string& name) {
    return name.find('\0') != std::string::npos;
}

// One mod folder while its manifest is read: where it is, under which key its problems go, and
// the record built so far.
struct ModFolder {
    fs::path path;
    std::string pathText;
    std::string name;
    std::string key;
    ModInfo record;

    void fail(std::string_view message) const { addLoadError(key, severityCritical, std::string(message)); }
    void warn(std::string_view message) const { addLoadError(key, severityWarning, std::string(message)); }
    // The manifest's texts are UTF-8, which the JSON library's path conversion reads as such.
    std::string join(const json& value) const { return os::narrowPath(path / value.get<fs::path>()); }
};

const json* member(const json& document, const char* name) {
    const auto found = document.find(name);
    return found == document.end() ? nullptr : &*found;
}

bool isString(const json* value) {
    return value != nullptr && value->is_string();
}

bool isNonEmptyString(const json* value) {
    return isString(value) && !value->get_ref<const std::string&>().empty();
}

const std::string& text(const json* value) {
    return value->get_ref<const std::string&>();
}

// The checks on the parsed manifest, in their fixed order. Files the first failure and returns false;
// each passing check stores its value into the record.
bool checkManifest(const json& d, ModFolder& mod) {
    ModInfo& record = mod.record;
    if (!d.is_object()) {
        mod.fail(notADict);
        return false;
    }

    const json* id = member(d, "id");
    if (!isNonEmptyString(id)) {
        mod.fail(idMissing);
        return false;
    }
    mod.key = record.id = record.name = text(id);

    const json* name = member(d, "name");
    if (!isString(name)) {
        mod.fail(nameMissing);
        return false;
    }
    record.name = text(name);
    if (record.name.empty()) {
        mod.warn(nameEmpty);
        record.name = record.id;
    }

    const json* author = member(d, "author");
    if (!isString(author)) {
        mod.fail(authorMissing);
        return false;
    }
    if (text(author).empty()) {
        mod.warn(authorEmpty);
    } else {
        record.author = text(author);
    }

    if (!isString(member(d, "description"))) {
        mod.fail(descriptionMissing);
        return false;
    }
    record.description = text(member(d, "description"));
    record.path = mod.pathText;

    const json* version = member(d, "version");
    if (!isNonEmptyString(version)) {
        mod.fail(versionMissing);
        return false;
    }
    record.version = text(version);

    const json* gameVersion = member(d, "gameVersion");
    if (!isNonEmptyString(gameVersion)) {
        mod.fail(gameVersionMissing);
        return false;
    }
    record.gameVersion = text(gameVersion);

    const json* modDll = member(d, "modDLL");
    if (!isNonEmptyString(modDll)) {
        mod.fail(modDllMissing);
        return false;
    }
    if (hasNul(text(modDll))) {
        mod.fail(modDllHasNul);
        return false;
    }
    record.modDLL = mod.join(*modDll);
    if (!fileNamedBy(record.modDLL)) {
        mod.fail(formatMessage(modDllNotFound, {record.modDLL}));
        return false;
    }

    if (const json* externals = member(d, "externalDLLs")) {
        if (!externals->is_array()) {
            mod.fail(externalsNotAList);
            return false;
        }
        for (const json& element : *externals) {
            if (!element.is_string()) {
                mod.fail(externalNotAString);
                return false;
            }
            if (hasNul(element.get_ref<const std::string&>())) {
                mod.fail(externalHasNul);
                return false;
            }
            std::string joined = mod.join(element);
            if (!fileNamedBy(joined)) {
                mod.fail(formatMessage(externalNotFound, {joined}));
                return false;
            }
            if (joined == record.modDLL) {
                mod.fail(formatMessage(externalIsModDll, {joined, record.modDLL}));
                return false;
            }
            record.externalDLLs.push_back(std::move(joined));
        }
    }

    const json* dependencies = member(d, "dependencies");
    if (dependencies == nullptr || !dependencies->is_object()) {
        mod.fail(dependenciesNotAnObject);
        return false;
    }
    std::string rejection;
    if (!appendDependencies(*dependencies, record, rejection)) {
        mod.fail(rejection);
        return false;
    }
    return true;
}

// Reads and checks one mod folder's manifest and enters its record. The manifest is opened once:
// the open tells a missing manifest from one that cannot be read.
void scanFolder(ModFolder& mod) {
    const os::FileText file = os::readFile(mod.path / manifestName, maxManifestBytes);
    if (file.status == os::ReadStatus::Missing) {
        fs::path oldDll = mod.path / mod.path.filename();
        oldDll += ".dll";
        if (fileAt(oldDll)) {
            addLoadError(mod.name + ".dll", severityCritical, std::string(outdatedFormat));
        } else {
            addLoadError(mod.name + "?", severityCritical, std::string(unknownFormat));
        }
        return;
    }

    mod.key = mod.name + "?";
    mod.record.id = mod.record.name = mod.key;

    if (file.status == os::ReadStatus::TooLarge) {
        mod.fail(formatMessage(unreadable, {std::string(tooLarge)}));
        enterRecord(std::move(mod.record));
        return;
    }
    json5::Document manifest;
    const json5::Error error = file.status == os::ReadStatus::Read ? json5::fromString(file.text, manifest)
                                                                   : json5::Error{json5::CouldNotOpen, 0};
    if (!error.ok()) {
        mod.fail(formatMessage(unparsable, {errorName(error.kind), std::to_string(error.line)}));
        enterRecord(std::move(mod.record));
        return;
    }
    mod.record.valid = checkManifest(toManifestDocument(manifest.root), mod);
    enterRecord(std::move(mod.record));
}

// The folder's name as narrow text; where the system's narrow encoding cannot hold it, UTF-8, which
// shows the name but names no file.
std::string narrowName(const fs::path& path) {
    try {
        return os::narrowPath(path);
    } catch (const std::system_error&) {
        const std::u8string name = path.u8string();
        return std::string(name.begin(), name.end());
    }
}

// A folder whose scan was cut short by the libraries (memory, a name the system cannot take) still
// gets its record and one critical error, filed under the key reached so far.
void recordFailedFolder(ModFolder& mod, std::string_view reason) {
    try {
        if (mod.key.empty()) {
            mod.key = mod.name + "?";
            mod.record.id = mod.record.name = mod.key;
        }
        mod.record.valid = false;
        mod.fail(formatMessage(unreadable, {std::string(reason)}));
        enterRecord(std::move(mod.record));
    } catch (...) {
        // Out of memory again: nothing more can be recorded for this folder.
    }
}

} // namespace

void scanMods() {
    std::error_code error;
    fs::directory_iterator entries(fs::path(modsFolder), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::directory_entry& entry = *entries;
        std::error_code statusError;
        if (!entry.is_directory(statusError)) {
            continue;
        }
        ModFolder mod;
        try {
            mod.path = entry.path();
            mod.name = narrowName(mod.path.filename());
            mod.pathText = narrowName(mod.path);
            scanFolder(mod);
        } catch (const std::bad_alloc&) {
            recordFailedFolder(mod, outOfMemory);
        } catch (const std::exception& failure) {
            recordFailedFolder(mod, failure.what());
        } catch (...) {
            recordFailedFolder(mod, unknownFailure);
        }
    }
}

} // namespace brindle
