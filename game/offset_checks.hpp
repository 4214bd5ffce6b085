// Included on both sides of a class's offset assertions: the first inclusion lets offsetof name the
// fields of a class with a table (g++ warns of it; the layout is the game's all the same), the second
// restores the warning. No include guard: each inclusion toggles.
#if !defined(BRINDLE_OFFSET_CHECKS_OPEN)
#define BRINDLE_OFFSET_CHECKS_OPEN
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif
#else
#undef BRINDLE_OFFSET_CHECKS_OPEN
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
#endif
