// An external DLL of the library mod: plain code with no knowledge of Brindle.
extern "C" __attribute__((visibility("default"))) int exampleUtilAnswer() {
    return 42;
}
