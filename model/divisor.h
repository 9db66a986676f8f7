// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// Division of 32-bit unsigned numbers by a divisor fixed in advance, with
// multiplications instead of a hardware division (Lemire, Kaser and Kurz,
// "Faster remainder by direct computation", 2019): exact for every 32-bit
// numerator. The quotient needs a divisor of at least 2, the remainder of 1.
class Divisor {
public:
    Divisor() : Divisor(2) {}
    explicit Divisor(std::uint32_t d) : magic(~std::uint64_t(0) / d + 1), divisor(d) {}

    std::uint32_t quotient(std::uint32_t n) const
    {
        return std::uint32_t((static_cast<unsigned __int128>(magic) * n) >> 64);
    }
    std::uint32_t remainder(std::uint32_t n) const
    {
        const std::uint64_t fraction = magic * n;
        return std::uint32_t((static_cast<unsigned __int128>(fraction) * divisor) >> 64);
    }
    std::uint32_t value() const { return divisor; }

private:
    std::uint64_t magic;
    std::uint32_t divisor;
};
