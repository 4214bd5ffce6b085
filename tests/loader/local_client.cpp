// Needs a symbol of the library that loads it, as a mod needs Brindle's exports.
extern "C" int localHostAnswer();

extern "C" __attribute__((visibility("default"))) int localClientAnswer() {
    return localHostAnswer() * 6;
}
