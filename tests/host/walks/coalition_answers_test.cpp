// The coalition's answers, called as the embedded server calls them: the flags they carry are
// marked where they stand, in a pushed frame too, so a changed answer keeps each of them 0 or 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/GameServer.h"

namespace {

using kt::services::Bytes;
using kt::services::GameFrame;
using kt::services::ReplyLayout;
using kt::services::Wire;
using kt::services::World;

class CoalitionAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        kt::services::addAllAnswers(table);
        world.player.hasRole = true;
        world.player.name = "Ashwind";
    }
    // The replies' layouts, the code's request answered with the player's id and `body`.
    std::vector<ReplyLayout> ask(const std::string& code, const Wire& body = {}) {
        GameFrame f;
        f.code = code;
        f.payload = Wire().i32(world.player.userId).raw(body).bytes;
        kt::services::replyLayouts().clear();
        table.answers().at(code)(f, world);
        return kt::services::replyLayouts();
    }
    // Where the first flag of the code's reply stands from the payload's start; 0: none, -1: a
    // flag that is not one int.
    static long flagAt(const std::vector<ReplyLayout>& layouts, const std::string& code) {
        for (const ReplyLayout& r : layouts) {
            if (r.code != code) continue;
            long at = 0;
            for (const Wire::Mark& m : r.marks) {
                if (m.kind != Wire::Mark::Flag) continue;
                if (m.end != m.at + 4) return -1;
                // The first flag: a fight's record after it marks its own.
                if (at == 0 || static_cast<long>(m.at) < at) at = static_cast<long>(m.at);
            }
            return at;
        }
        return 0;
    }

    kt::services::AnswerTable table;
    World world;
};

TEST_F(CoalitionAnswers, FlagsAreMarkedWhereTheyStandInAnswersAndPushes) {
    ask("lc", Wire().str("Ironhold"));
    // The record after the status: id, name, level, the master's and the vice master's names
    // (the founder's and a companion's), eight counts and times, then whether the boss is open.
    const long recordFlag = 4 + 4 + (4 + 8) + 4 + (4 + 7) + (4 + 3) + 8 * 4;
    EXPECT_EQ(flagAt(ask("ln", Wire().i32(static_cast<int32_t>(world.player.userId))), "ln"), recordFlag);

    // A challenge, a position fought, then the retreat: the fight's result and the battle's
    // result pushed after the retreat lead with their flag.
    const std::vector<ReplyLayout> challenged = ask("lk", Wire().i32(5001).str("s2"));
    EXPECT_EQ(flagAt(challenged, "lj"), 0) << "the positions carry no flag";
    EXPECT_EQ(flagAt(ask("lz", Wire().i32(0)), "lz"), 4);
    EXPECT_EQ(flagAt(ask("lz", Wire().i32(3)), "lz"), 0) << "an empty position answers 100, no flag";
    EXPECT_EQ(flagAt(ask("lh"), "l0"), 4);

    // The cooldown reset says whether it reset, with none left too.
    world.feature("coalition")["tasks"]["canFresh"] = 1;
    EXPECT_EQ(flagAt(ask("jr"), "jr"), 4);
    EXPECT_EQ(flagAt(ask("jr"), "jr"), 4);
}

}  // namespace
