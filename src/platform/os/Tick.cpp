/*
 * Reads the steady clock and keeps the low 32 bits of its milliseconds.
 */
#include "platform/os/Tick.h"

#include <chrono>

namespace lexorin::os {

std::uint32_t TickCount() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace lexorin::os
