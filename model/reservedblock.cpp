// SPDX-License-Identifier: MIT
#include "reservedblock.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>

namespace {
constexpr std::size_t hugePage = std::size_t(2) << 20;
constexpr std::size_t smallPage = 4096;

// A block of small pages, as many as the bytes need; null when none can be had.
void *mapSmall(std::size_t wanted)
{
    void *raw = mmap(nullptr, wanted, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return raw == MAP_FAILED ? nullptr : raw;
}

// A block of whole huge pages on a 2 MiB boundary, marked for huge pages.
void *mapHuge(std::size_t wanted)
{
    // One huge page more than wanted, so that a 2 MiB boundary lies inside;
    // the parts before and after it go back at once.
    const std::size_t mapped = wanted + hugePage;
    void *raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + hugePage - 1) / hugePage * hugePage;
    if (aligned > start)
        munmap(raw, aligned - start);
    const std::uintptr_t end = start + mapped, alignedEnd = aligned + wanted;
    if (end > alignedEnd)
        munmap(reinterpret_cast<void *>(alignedEnd), end - alignedEnd);
    void *fresh = reinterpret_cast<void *>(aligned);
    // Only advice: without huge pages the block works the same, in small pages.
    madvise(fresh, wanted, MADV_HUGEPAGE);
    return fresh;
}
}

ReservedBlock::~ReservedBlock()
{
    if (base)
        munmap(base, length);
}

bool ReservedBlock::reserve(std::size_t bytes, std::size_t keep)
{
    if (bytes <= length)
        return true;
    if (bytes > SIZE_MAX - 2 * hugePage)
        return false;
    // Huge pages only for a block that fills one at least.
    const bool huge = bytes >= hugePage;
    const std::size_t unit = huge ? hugePage : smallPage;
    const std::size_t wanted = (bytes + unit - 1) / unit * unit;
    void *fresh = huge ? mapHuge(wanted) : mapSmall(wanted);
    if (!fresh)
        return false;
    if (base) {
        std::memcpy(fresh, base, keep < length ? keep : length);
        munmap(base, length);
    }
    base = fresh;
    length = wanted;
    return true;
}
