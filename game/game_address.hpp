// Typed places in the game's module: each routine or object is declared once with its type and its
// offset from gameBase, so that no call site casts an integer.
#pragma once

#include "game/addresses.hpp"

#include <cstdint>
#include <utility>

namespace brindle {

// A routine of the game. Fn is a plain function pointer type in the game's calling form: a member
// routine takes its object first, as a pointer.
template <class Fn> struct GameRoutine {
    std::uint32_t offset;

    [[nodiscard]] Fn address() const { return reinterpret_cast<Fn>(gameBase + offset); }
    [[nodiscard]] void* target() const { return reinterpret_cast<void*>(gameBase + offset); }

    // Calls the game's routine: `routines::x(args)` reads as a call, with the arguments checked against Fn.
    template <class... A> decltype(auto) operator()(A&&... args) const {
        return address()(std::forward<A>(args)...);
    }
};

template <class Member> struct ObjectFirst;
template <class R, class C, class... A> struct ObjectFirst<R (C::*)(A...)> { using type = R (*)(C*, A...); };
template <class R, class C, class... A> struct ObjectFirst<R (C::*)(A...) const> {
    using type = R (*)(const C*, A...);
};

// The routine behind a member of a mirror, as a plain function taking the object first: its type
// comes from the mirror's own declaration.
template <auto Member> using RoutineOf = GameRoutine<typename ObjectFirst<decltype(Member)>::type>;

// A routine Brindle hooks. `original` is the trampoline through which the detour reaches the game's
// own code; the hook table fills it when the hook is created.
template <class Fn> struct HookedRoutine {
    std::uint32_t offset;
    Fn original = nullptr;

    [[nodiscard]] void* target() const { return reinterpret_cast<void*>(gameBase + offset); }
};

// A global object of the game, built and owned by the game.
template <class T> struct GameObject {
    std::uint32_t offset;

    [[nodiscard]] T& get() const { return *reinterpret_cast<T*>(gameBase + offset); }
};

} // namespace brindle
