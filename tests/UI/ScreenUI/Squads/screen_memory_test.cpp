// Screens that are opened and closed leave no object behind: once a first round has filled
// what lives for the run (textures, sprite frames, call records), each further round ends
// with as many engine objects live as before it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "engine/Object.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/Squads/SquadsTestKit.h"

namespace kt::test {
namespace {

Json::Value card(int id, int index, int pos) {
    Json::Value c;
    c["card_id"] = id;
    c["card_index"] = index;
    c["card_level"] = 10;
    c["card_style"] = 0;
    c["skill0"] = 0;
    c["skill1"] = 0;
    c["starStep"] = 0;
    for (int g = 0; g <= 5; ++g) c["card_pos" + std::to_string(g)] = g == 0 ? pos : 0;
    return c;
}

class ScreenMemoryTest : public SquadsTest {
protected:
    void SetUp() override {
        SquadsTest::SetUp();
        for (int i = 1; i <= 6; ++i) {
            const Json::Value c = card(i, 10101 + (i % 3), i <= 2 ? i : 0);
            doc()["cardListJson"][std::to_string(i)] = c;
        }
    }
    SquadLayer* openSquad() {
        root->set_currentSelectedKeltoSlot(0);
        SquadLayer* squad = SquadLayer::instance();
        squad->initSquadLayer(0);
        hub->showScreen(squad);
        stepFrames(2);
        return squad;
    }
    // The pickers over the screen, then the screen, closed as their close buttons do, and
    // the frames after it run.
    void closeAll() {
        hub->closeScreenChildrens();
        stepFrames(2);
        hub->closeCurrentScreen();
        stepFrames(2);
        engine::AutoreleasePool::drain();
    }
    size_t liveAfterRounds(const std::function<void()>& round, int rounds) {
        for (int i = 0; i < rounds; ++i) {
            round();
            closeAll();
        }
        return engine::Object::liveCount();
    }
};

TEST_F(ScreenMemoryTest, OpenedAndClosedScreensLeaveNoObjectBehind) {
    struct Case {
        const char* what;
        std::function<void()> round;
    };
    const std::vector<Case> cases = {
        {"the squad screen", [&] { ASSERT_NE(openSquad(), nullptr); }},
        {"the squad screen, then its hero picker",
         [&] {
             openSquad()->changeButtDown();
             stepFrames(2);
             engine::Array* stack = hub->getScreenStack();
             ASSERT_NE(stack, nullptr);
             ASSERT_NE(dynamic_cast<ScreenEquip*>(stack->lastObject()), nullptr);
         }},
        {"the squad screen, its page turned by a squad change",
         [&] {
             openSquad();
             TMMessageManager::shared()->postMessage(kt::msg::kSquadChanged);
             stepFrames(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t baseline = liveAfterRounds(c.round, 1);
        c.round();
        EXPECT_GT(engine::Object::liveCount(), baseline + 50) << "an open screen is counted";
        closeAll();
        EXPECT_EQ(liveAfterRounds(c.round, 3), baseline);
        EXPECT_EQ(SquadLayer::existing(), nullptr);
    }
}

}  // namespace
}  // namespace kt::test
