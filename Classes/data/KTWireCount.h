// List counts of reply streams for readers that keep every whole entry before a cut.
//
// TMInputStream::readCount marks the stream overrun when it has to cap a count, which
// suits readers that take a reply whole or not at all. A reader that keeps the entries
// read so far needs the overrun mark to say only that an entry ran past the end.
#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/TMStream.h"

// The count of the wire, 0 when negative, capped by what the rest can hold (entries of at
// least minBytes each); the stream is not marked for the cap.
inline unsigned int readListCount(TMInputStream* s, unsigned int minBytes) {
    const int n = s->readInt();
    if (n <= 0 || s->isOverrun() || minBytes == 0) return 0;
    return std::min(static_cast<unsigned int>(n), static_cast<unsigned int>(std::max(0, s->getRemain())) / minBytes);
}

// Server times and countdowns are 32-bit values on the wire: sums of them wrap as the
// server's own arithmetic does, instead of overflowing.
inline int wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
