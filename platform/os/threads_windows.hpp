// Every other thread of this process held still while code they may be running changes. Windows only.
#pragma once

#include "platform/os/memory.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace brindle::os {

// Suspends every other thread of the process for as long as it lives, threads started meanwhile
// included: after each round of suspensions the list of threads is read again, until it names none
// that is not held yet. From the first suspension to the last resumption nothing here touches the
// heap, since a suspended thread may hold its lock; the storage comes from the system's pages.
class OtherThreadsStopped {
  public:
    OtherThreadsStopped();
    ~OtherThreadsStopped();
    OtherThreadsStopped(const OtherThreadsStopped&) = delete;
    OtherThreadsStopped& operator=(const OtherThreadsStopped&) = delete;

    // A thread standing inside [begin, end) goes on at the matching place of the relocated code.
    void moveOutOf(std::uintptr_t begin, std::uintptr_t end, std::span<const ThreadMove> moves);

  private:
    struct Held {
        unsigned long id;
        void* thread; // null: the thread could not be suspended (it had ended, or may not be touched)
    };
    [[nodiscard]] bool knows(unsigned long id) const;
    [[nodiscard]] bool hold(unsigned long id);

    Held* held_ = nullptr;
    std::size_t count_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace brindle::os
