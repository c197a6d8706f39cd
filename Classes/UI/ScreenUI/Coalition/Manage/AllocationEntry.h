// What a duty's amount box of the resource allocation keeps of an entry: only digits are
// taken (anything else empties the box); an amount the duty's members cannot all get from
// what is left is lowered to the most each can. Worked in 64 bits with an overflow-safe
// parse, so no entry, however long, can pass the check by wrapping round.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

struct AllocationEntry {
    std::string text;  // what the box shows
    int amount = 0;    // per member of the duty
};

inline AllocationEntry allocationEntry(const std::string& typed, int memberCnt, int leftRes) {
    constexpr int64_t kCap = INT32_MAX;
    int64_t value = 0;
    for (unsigned char c : typed) {
        if (c < '0' || c > '9') return {};
        // Saturates just past the cap, so memberCnt * value stays inside 64 bits.
        value = std::min(value * 10 + (c - '0'), kCap + 1);
    }
    if (memberCnt < 1) return {};
    AllocationEntry out;
    out.text = typed;
    if (static_cast<int64_t>(memberCnt) * value >= leftRes) {
        const int most = leftRes > 0 ? leftRes / memberCnt : 0;
        out.text = std::to_string(most);
        value = most;
    }
    out.amount = static_cast<int>(value);
    return out;
}
