// A walk over a reply's layout that keeps nothing: before a reader applies a reply whose
// lists the player record reads (and applies as it reads), the scan tells whether the
// whole layout is there, so a reply cut short changes nothing.
//
// The scan starts at the stream's index and never moves the stream. Counts follow the
// readers' rule: a negative count is no entry; a count the rest cannot hold fails.
#pragma once

#include <cstdint>

#include "framework/TMStream.h"

class KTWireScan {
public:
    explicit KTWireScan(const TMInputStream* s)
        : bytes_(s ? s->getBytes() : nullptr),
          end_(s ? s->getLength() : 0),
          at_(s ? s->getIndex() : 0),
          ok_(s != nullptr && !s->isOverrun()) {}

    bool ok() const { return ok_; }

    // n ints.
    KTWireScan& ints(uint32_t n) { return skip(4ull * n); }
    // A text: its byte length, then the bytes.
    KTWireScan& text() {
        const int32_t n = next();
        return n < 0 ? fail() : skip(static_cast<uint64_t>(n));
    }
    // A count, then that many entries of a fixed size.
    KTWireScan& entries(uint32_t bytesEach) { return skip(static_cast<uint64_t>(count()) * bytesEach); }
    // A count, then that many ints.
    KTWireScan& intList() { return entries(4); }
    // A count, then that many texts.
    KTWireScan& textList() {
        const uint32_t n = count();
        for (uint32_t i = 0; i < n && ok_; ++i) text();
        return *this;
    }
    // The record's item list: a count, then entries of five ints (an unused int, id,
    // index, count, slot flag), a flag not 0 followed by a count of slot values.
    KTWireScan& items() {
        const uint32_t n = count();
        for (uint32_t i = 0; i < n && ok_; ++i) {
            ints(4);
            if (next() != 0) intList();
        }
        return *this;
    }
    // The reward bundle: five ints, the card entries (four ints each), items and gems
    // (three ints each).
    KTWireScan& bundle() { return ints(5).entries(16).items().entries(12); }

private:
    uint64_t left() const { return at_ <= end_ ? end_ - at_ : 0; }
    KTWireScan& fail() {
        ok_ = false;
        return *this;
    }
    KTWireScan& skip(uint64_t n) {
        if (!ok_ || n > left()) return fail();
        at_ += static_cast<uint32_t>(n);
        return *this;
    }
    int32_t next() {
        if (!ok_ || left() < 4) {
            fail();
            return 0;
        }
        const unsigned char* p = bytes_ + at_;
        at_ += 4;
        return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
    }
    uint32_t count() {
        const int32_t n = next();
        return n > 0 ? static_cast<uint32_t>(n) : 0;
    }

    const unsigned char* bytes_;
    uint32_t end_;
    uint32_t at_;
    bool ok_;
};
