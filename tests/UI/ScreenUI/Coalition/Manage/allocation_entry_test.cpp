// The allocation amount box: what it keeps of an entry and what the duty gets.
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/Coalition/Manage/AllocationEntry.h"

namespace {

struct EntryCase {
    std::string typed;
    int members, left;
    std::string text;
    int amount;
};

TEST(AllocationEntry, Table) {
    const EntryCase cases[] = {
        {"150", 3, 300, "100", 100},                          // 450 is above what is left: 300 / 3
        {"99", 3, 300, "99", 99},                             // 297 fits, 3 stay left
        {"40", 3, 100, "33", 33},                             // the remainder is dropped
        {"100", 3, 300, "100", 100},                          // exactly what is left
        {"007", 1, 300, "007", 7},                            // leading zeros stay in the text
        {"12a", 3, 300, "", 0},                               // a letter empties the box
        {"-5", 3, 300, "", 0},                                // so does a sign
        {" 5", 3, 300, "", 0},                                // and a space
        {"\xc3\xa9", 3, 300, "", 0},                          // and a byte above 127
        {"0", 3, 0, "0", 0},                                  // nothing left: 0 shows "0"
        {"", 3, 300, "", 0},                                  // an empty box gives 0
        {"5", 0, 300, "", 0},                                 // a duty without members takes nothing
        {"1431655766", 3, 300, "100", 100},                   // 3 x this wraps negative in 32 bits
        {"99999999999999999999", 2, 300, "150", 150},         // beyond 64 bits too
        {"10", 2, -50, "0", 0},                               // a negative total hands out nothing
        {"9999957555555597", 1097348407, 268517689, "0", 0},  // a large duty times a long entry: past 64 bits
        {"99999999999", 2147483647, 2147483647, "1", 1},      // the most members and the most left
    };
    for (const EntryCase& c : cases) {
        const AllocationEntry e = allocationEntry(c.typed, c.members, c.left);
        EXPECT_EQ(e.text, c.text) << c.typed << " of " << c.left << " for " << c.members;
        EXPECT_EQ(e.amount, c.amount) << c.typed << " of " << c.left << " for " << c.members;
    }
}

}  // namespace
