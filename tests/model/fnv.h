// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// 64-bit FNV-1a, fed byte by byte: the pinned mazes' hashes.
struct Fnv {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void add(std::uint64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i) {
            h ^= (value >> (8 * i)) & 0xFF;
            h *= 0x100000001b3ull;
        }
    }
};
