// The monotonic millisecond clock.
#pragma once

#include <cstdint>

namespace lexorin::os {

// Milliseconds since an arbitrary start, wrapping at 2^32 like the tick count
// the program's timing was designed around; compute differences unsigned.
std::uint32_t TickCount();

}  // namespace lexorin::os
