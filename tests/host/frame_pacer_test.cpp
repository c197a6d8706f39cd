// The real-time loop's schedule, on made-up frame end times: late wake-ups and slow frames
// do not push the frames after them later, and a stall starts the schedule again.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "host/FrameLoop.h"

namespace {

using Clock = host::FramePacer::Clock;
using std::chrono::microseconds;

TEST(FramePacer, FramesStartOnTheScheduleWhateverEachOneOverran) {
    struct Row {
        const char* label = "";
        std::vector<int> endsUs{};    // when each frame ended, from the loop's start
        std::vector<int> startsUs{};  // when the next frame may start
    };
    const int f = 16667;
    const Row rows[] = {
        {.label = "frames that end early", .endsUs = {1000, f + 1000, 2 * f + 1000}, .startsUs = {f, 2 * f, 3 * f}},
        // Each sleep woke 300 us late: the frames keep their slots, 60 a second.
        {.label = "late wake-ups",
         .endsUs = {1000, f + 1300, 2 * f + 1300, 3 * f + 1300},
         .startsUs = {f, 2 * f, 3 * f, 4 * f}},
        // A frame past its slot but within the next one: the next starts at once, on its slot.
        {.label = "one slow frame", .endsUs = {1000, 2 * f + 500, 2 * f + 1000}, .startsUs = {f, 2 * f, 3 * f}},
        // More than a frame behind: no burst to catch up, the schedule starts from there.
        {.label = "a stall", .endsUs = {1000, 5 * f, 5 * f + 1000}, .startsUs = {f, 5 * f, 6 * f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const Clock::time_point start{};
        host::FramePacer pacer(start);
        std::vector<int> starts;
        for (int end : row.endsUs) {
            const Clock::time_point next = pacer.next(start + microseconds(end), microseconds(f));
            starts.push_back(static_cast<int>(std::chrono::duration_cast<microseconds>(next - start).count()));
        }
        EXPECT_EQ(starts, row.startsUs);
    }
}

}  // namespace
