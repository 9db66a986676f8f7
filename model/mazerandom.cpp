// SPDX-License-Identifier: MIT
#include "mazerandom.h"

#include <ctime>

void mazeRandom::seedWithTime()
{
    seed(static_cast<std::uint32_t>(std::time(nullptr)));
}
