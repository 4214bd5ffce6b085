// The guard around every export for mods. An exception that crossed into a mod or the game would be
// undefined behaviour, so an export runs its work through guarded and answers its fallback for
// anything thrown, a std::exception or not. The fallback is the export's own answer for "nothing
// there" (false, "", null) or its failure status; work that leaves a trace of a failure it handles
// keeps doing so inside the body.
#pragma once

#include <utility>

namespace brindle {

template <class R, class F> [[nodiscard]] R guarded(R fallback, F&& body) noexcept {
    try {
        return std::forward<F>(body)();
    } catch (...) {
        return fallback;
    }
}

// The same for an export that answers nothing.
template <class F> void guarded(F&& body) noexcept {
    try {
        std::forward<F>(body)();
    } catch (...) {
    }
}

} // namespace brindle
