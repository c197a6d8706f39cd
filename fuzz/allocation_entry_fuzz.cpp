// Arbitrary typed text as an amount of the resource allocation, for any member count and
// any amount left.
//
// Input: four bytes of member count and four of what is left (big-endian int32), then the
// typed text. What the box keeps is empty or digits only; the amount is the number it
// shows; a duty never gets more than is left (computed in 64 bits), and nothing at all
// when nothing is left or the duty has no members.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/UI/ScreenUI/Coalition/Manage/AllocationEntry.h"

namespace {

int32_t readInt(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                                static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]));
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    const int32_t members = readInt(data);
    const int32_t left = readInt(data + 4);
    const std::string typed(reinterpret_cast<const char*>(data + 8), size - 8);
    const AllocationEntry entry = allocationEntry(typed, members, left);

    int64_t shown = 0;
    for (unsigned char c : entry.text) {
        check(c >= '0' && c <= '9');
        shown = shown > INT32_MAX ? shown : shown * 10 + (c - '0');
    }
    check(entry.amount >= 0);
    check(shown == entry.amount);
    if (members < 1 || left <= 0) {
        check(entry.amount == 0);
    } else {
        check(static_cast<int64_t>(members) * entry.amount <= left);
    }
    return 0;
}
