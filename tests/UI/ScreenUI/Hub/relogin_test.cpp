// A logout and a second login: the main game built again shows the second player's record
// on the frame after the login answer, while the first player's record is let go of only on
// the frames after that.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/widgets/KTAttributeControl.h"
#include "engine/Director.h"
#include "framework/TMStream.h"
#include "tests/UI/ScreenUI/Hub/StripTestKit.h"
#include "tests/support/LoginPayload.h"

namespace {

using kt::test::HomeScreenTest;
namespace login = kt::test::login;

// A player of this name and level with one hero on squad 1 at this slot.
login::Record player(const std::string& name, int level, int hero, int slot) {
    login::Record r;
    r.base.intRow = [level](int row) {
        switch (row) {
        case 8: return level;
        case 10: return 1;  // current squad
        default: return login::minimalRow(row);
        }
    };
    r.base.textRow = [name](int row) { return row == 5 ? name : std::string(); };
    login::Card card;
    card.id = 7000 + hero % 100;
    card.head[0] = hero;
    card.head[13] = slot + 1;  // card_pos1
    r.cards.push_back(card);
    return r;
}

// The same player with this many more cards and items, on no squad.
login::Record withBag(login::Record r, int count) {
    for (int i = 0; i < count; ++i) {
        login::Card card;
        card.id = 8000 + i;
        card.head[0] = 10101;
        r.cards.push_back(card);
        login::Item item;
        item.id = 9000 + i;
        r.items.push_back(item);
    }
    return r;
}

class ReloginTest : public HomeScreenTest {
protected:
    // The login answer as it arrives, then the hub's first request taken as answered.
    void logIn(const login::Record& r) {
        const login::Bytes body = r.bytes();
        TMInputStream* s = TMInputStream::createWithData(body);
        ASSERT_TRUE(ReturnBaseData::instance()->returnGameBaseData(s));
        WaitForNetwork::closeAllNetwork();
    }
    // The frames the main game is built over, off the stage, until it is on it.
    void buildMainGame() {
        for (int frame = 0; frame < 8 && root->isBuildPending(); ++frame) stepFrames(1);
        ASSERT_FALSE(root->isBuildPending());
        ASSERT_NE(home(), nullptr);
        ASSERT_TRUE(home()->isRunning());
    }
    std::vector<std::string> heads() const {
        std::vector<std::string> out;
        for (const auto& c : strip()->getCells())
            if (kt::test::findByName(c.get(), "head"))
                out.push_back(std::to_string(c->getSlot()) + ":" +
                              (kt::test::findByPicture(c.get(), "10101_small.png")   ? "10101"
                               : kt::test::findByPicture(c.get(), "20202_small.png") ? "10102"  // its own picture
                                                                                     : "?"));
        return out;
    }
    std::string levelPanel() const {
        KTAttributeControl* panel = home()->getAttribute(2);
        return panel->nameLabel->getString() + " " + panel->levelLabel->getString();
    }
};

TEST_F(ReloginTest, TheSecondPlayersHeroesAndNameAreShownOnTheNextFrameAndTheFirstRecordGoesAfter) {
    logIn(player("Ayla", 30, 10101, 1));
    buildMainGame();
    EXPECT_EQ(heads(), std::vector<std::string>{"1:10101"});
    const std::string first = levelPanel();
    EXPECT_NE(first.find("Ayla"), std::string::npos);

    root->setGameState(GameLayer::kStateLogin);
    stepFrames(1);
    EXPECT_EQ(VillageLayer::existing(), nullptr);

    logIn(player("Brann", 31, 10102, 0));
    // The main game is built from the next frame on; the first record waits past that frame.
    EXPECT_EQ(home(), nullptr);
    EXPECT_GE(engine::Director::shared()->pendingReleaseCount(), 1u);
    stepFrames(1);
    EXPECT_GE(engine::Director::shared()->pendingReleaseCount(), 1u);
    buildMainGame();
    EXPECT_EQ(heads(), std::vector<std::string>{"0:10102"});
    const std::string second = levelPanel();
    EXPECT_NE(second.find("Brann"), std::string::npos);
    EXPECT_EQ(second.find("Ayla"), std::string::npos);
    EXPECT_NE(second, first);
    // The first record and the first squad rows go on the frames after.
    for (int i = 0; i < 10 && engine::Director::shared()->pendingReleaseCount() > 0; ++i) stepFrames(1);
    EXPECT_EQ(engine::Director::shared()->pendingReleaseCount(), 0u);
    EXPECT_EQ(heads(), std::vector<std::string>{"0:10102"});
    EXPECT_EQ(levelPanel(), second);
}

TEST_F(ReloginTest, ALargeFirstRecordIsLetGoOfOverAFewFramesWhileTheSecondIsShown) {
    logIn(withBag(player("Ayla", 30, 10101, 1), 120));
    buildMainGame();
    const std::string first = levelPanel();
    root->setGameState(GameLayer::kStateLogin);
    stepFrames(1);

    logIn(player("Brann", 31, 10102, 0));
    // Its cards go on one frame and its items on the next, not all on the first after the answer.
    stepFrames(2);
    EXPECT_GE(engine::Director::shared()->pendingReleaseCount(), 1u);
    buildMainGame();
    const std::string second = levelPanel();
    EXPECT_EQ(second.find("Ayla"), std::string::npos);
    int frames = 0;
    while (engine::Director::shared()->pendingReleaseCount() > 0 && frames < 10) {
        stepFrames(1);
        ++frames;
    }
    EXPECT_EQ(engine::Director::shared()->pendingReleaseCount(), 0u);
    EXPECT_EQ(heads(), std::vector<std::string>{"0:10102"});
    EXPECT_EQ(levelPanel(), second);
    EXPECT_NE(second, first);
}

}  // namespace
