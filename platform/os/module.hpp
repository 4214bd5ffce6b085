// Module loading and lookup of the operating system.
#pragma once

#include <cstdint>
#include <string>

namespace brindle::os {

// Loads the library at path (LoadLibraryA / dlopen); null when it cannot be loaded. Libraries
// loaded here resolve their undefined symbols against Brindle's exports.
void* loadLibrary(const std::string& path);

// While one lives on a thread, the relative paths loaded there are taken from the working directory
// as it was when the outermost one began: start-up asks for the directory once, not once per
// library. Without one, each load takes the directory of its moment. No effect on Windows, whose
// loader resolves the path itself.
class LibraryBatch {
  public:
    LibraryBatch();
    ~LibraryBatch();
    LibraryBatch(const LibraryBatch&) = delete;
    LibraryBatch& operator=(const LibraryBatch&) = delete;

  private:
    std::string directory_;
    bool outermost_ = false;
};

// Address of the exported symbol, or null.
void* findSymbol(void* module, const char* name);

// Whether a module of that name is already in the process (GetModuleHandleA; on Linux the
// loaded objects are compared by file name, or by whole path when name holds a separator).
// Loads nothing.
bool isModuleLoaded(const std::string& name);

// Base address of the main program (GetModuleHandleW(nullptr)). A host program may export
// its own image base instead: a pointer-sized variable exported under hostImageBaseSymbol.
std::uintptr_t mainModuleBase();

inline constexpr const char* hostImageBaseSymbol = "hostImageBase";

} // namespace brindle::os
