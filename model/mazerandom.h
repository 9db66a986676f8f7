#pragma once
#include <cstdint>

// The process-wide pseudo-random generator of the growing. Draws are
// non-negative integers from 0 to 2^31 - 1.
namespace mazeRandom {
void seed(std::uint32_t value);
// Seeds with the current calendar time in whole seconds.
void seedWithTime();
std::int32_t next();
}
