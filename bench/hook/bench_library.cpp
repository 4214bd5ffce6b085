// The small library the hook benchmark loads a thousand copies of, so that the process has as many
// mappings as a game with a thousand mods.
extern "C" __attribute__((visibility("default"))) int benchLibraryValue(int x) {
    return x + 1;
}
