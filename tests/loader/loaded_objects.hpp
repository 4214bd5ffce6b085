// What the system's loader holds, asked of it directly rather than through the module layer.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace loader_test {

// Paths of the objects loaded from below folder, relative to it with "/" between their parts, in the
// order they were loaded.
std::vector<std::string> objectsLoadedFrom(const std::filesystem::path& folder);

// The handle of the library loaded from path, or null when none is; loads nothing.
void* loadedLibraryAt(const std::filesystem::path& path);

} // namespace loader_test
