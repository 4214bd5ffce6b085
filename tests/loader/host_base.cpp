// Stands for a host program that exports its own image base.
#include <cstdint>

extern "C" {
__attribute__((visibility("default"))) std::uintptr_t hostImageBase = 0x140000000;
}
