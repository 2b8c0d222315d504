// A wait that keeps the window messages flowing: the windows repaint, sounds
// report their end and the user can click, while the caller's code waits.
#pragma once

#include <cstdint>

namespace lexorin {

// Dispatches what is already queued, then runs a nested event loop until
// `ms` milliseconds have passed. It sleeps in the event loop, never spins.
void TimedWait(std::uint32_t ms);

}  // namespace lexorin
