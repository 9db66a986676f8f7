// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>

// A block of memory for the growing's work lists, obtained straight from the
// kernel. A block of 2 MiB or more comes in whole 2 MiB units on a 2 MiB
// boundary, marked for huge pages where the kernel offers them: a fresh
// process then touches a 4 MB list with two page faults instead of a
// thousand. A smaller one comes in small pages: a huge page's fault may wait
// for the kernel to gather 2 MiB of free memory, milliseconds that the few
// faults of a small grid's lists never cost. The block only ever grows and
// is kept between generations, so a repeated generation touches no new page.
class ReservedBlock {
public:
    ReservedBlock() = default;
    ~ReservedBlock();
    ReservedBlock(const ReservedBlock &) = delete;
    ReservedBlock &operator=(const ReservedBlock &) = delete;

    // Makes the block at least `bytes` long, keeping its first `keep` bytes.
    // Returns false, with the block unchanged, when the memory cannot be had.
    bool reserve(std::size_t bytes, std::size_t keep);
    void *data() const { return base; }
    std::size_t size() const { return length; }

private:
    void *base = nullptr;
    std::size_t length = 0;
};
