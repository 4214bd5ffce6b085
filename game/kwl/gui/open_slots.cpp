// The forwards of the slots whose argument lists only the game knows: slot 12 of the button, the
// check box and the box, and slot 2 of the root and the box. A C++ call cannot forward them: it
// passes on only what its own declaration names, so whatever else the game's caller left in vector
// registers or on the stack is lost as soon as the compiler makes a call rather than a jump (it does
// at -O0). Each is therefore a jump taken before anything is touched: every argument register, the
// stack and the return address reach the game's routine as the caller left them, and its result
// comes back untouched, at any optimisation level. The jumps go through r11, which neither the
// System V nor the Windows x64 convention uses for arguments.
#include "game/addresses.hpp"
#include "game/kwl/gui/button.hpp"
#include "game/kwl/gui/check_box.hpp"
#include "game/kwl/gui/content_box.hpp"
#include "game/kwl/gui/interface.hpp"
#include "game/kwl/routines.hpp"

#include <cstddef>

namespace kwl::gui {

namespace routines = brindle::routines;

#if defined(_MSC_VER)

// Microsoft's compiler has no inline assembly on x64: these forwards pass on the arguments that
// their declarations name, and reach the game whole only where the optimiser makes them jumps.
bool Button::inputSlot12(SlotArg a, SlotArg b, SlotArg c) {
    return routines::button::inputSlot12(this, a, b, c);
}
bool CheckBox::inputSlot12(SlotArg a, SlotArg b, SlotArg c) {
    return routines::element::inputSlot12(this, a, b, c);
}
bool ContentBox::inputSlot12(SlotArg a, SlotArg b, SlotArg c) {
    return routines::element::inputSlot12(this, a, b, c);
}
void* Interface::windowSlot2(SlotArg a, SlotArg b, SlotArg c) const {
    return routines::root::windowSlot2(this, a, b, c);
}
void* ContentBox::windowSlot2(SlotArg a, SlotArg b, SlotArg c) const {
    return parent->windowSlot2(a, b, c);
}

#else

// The body of a naked forward to gameBase plus offset. An asm operand cannot carry the address of a
// variable that the linker may place in another module, so gameBase is named by its symbol: a name
// that drifted would fail the link rather than jump astray. ELF reaches it through the GOT, which
// holds whatever the link decides; a PE module holds it itself.
#if defined(__ELF__)
#define BRINDLE_JUMP_INTO_GAME(offset)                                                                       \
    asm volatile("movq _ZN7brindle8gameBaseE@GOTPCREL(%%rip), %%r11\n\t"                                     \
                 "movq (%%r11), %%r11\n\t"                                                                   \
                 "addq %0, %%r11\n\t"                                                                        \
                 "jmp *%%r11" ::"i"(offset))
#else
#define BRINDLE_JUMP_INTO_GAME(offset)                                                                       \
    asm volatile("movq _ZN7brindle8gameBaseE(%%rip), %%r11\n\t"                                              \
                 "addq %0, %%r11\n\t"                                                                        \
                 "jmp *%%r11" ::"i"(offset))
#endif

[[gnu::naked]] bool Button::inputSlot12(SlotArg, SlotArg, SlotArg) {
    BRINDLE_JUMP_INTO_GAME(routines::button::inputSlot12.offset);
}
[[gnu::naked]] bool CheckBox::inputSlot12(SlotArg, SlotArg, SlotArg) {
    BRINDLE_JUMP_INTO_GAME(routines::element::inputSlot12.offset);
}
[[gnu::naked]] bool ContentBox::inputSlot12(SlotArg, SlotArg, SlotArg) {
    BRINDLE_JUMP_INTO_GAME(routines::element::inputSlot12.offset);
}
[[gnu::naked]] void* Interface::windowSlot2(SlotArg, SlotArg, SlotArg) const {
    BRINDLE_JUMP_INTO_GAME(routines::root::windowSlot2.offset);
}

#undef BRINDLE_JUMP_INTO_GAME

// The parent's slot 2 with the parent in place of the box: the object comes first, in rcx on
// Windows x64 and rdi under System V, and nothing else is touched.
#include "game/offset_checks.hpp"
[[gnu::naked]] void* ContentBox::windowSlot2(SlotArg, SlotArg, SlotArg) const {
#if defined(_WIN64)
    asm volatile("movq %c0(%%rcx), %%rcx\n\t"
                 "movq (%%rcx), %%r11\n\t"
                 "jmp *%c1(%%r11)" ::"i"(offsetof(ContentBox, parent)),
                 "i"(2 * sizeof(void*)));
#else
    asm volatile("movq %c0(%%rdi), %%rdi\n\t"
                 "movq (%%rdi), %%r11\n\t"
                 "jmp *%c1(%%r11)" ::"i"(offsetof(ContentBox, parent)),
                 "i"(2 * sizeof(void*)));
#endif
}
#include "game/offset_checks.hpp"

#endif

} // namespace kwl::gui
