// The help panels of the cell and rebirth screens, and the star header of a material page:
// texts in order from the top, which taps close them, and what the header shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthPopups.h"
#include "Classes/UI/ScreenUI/ScreenTraining/RenewalLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/ScreenTraining/CardGrowthTestKit.h"

namespace kt::test {
namespace {

class CardGrowthPopupsTest : public CardGrowthTest {
protected:
    // Compares picture names over the sprites found under root, so a test can count repeated
    // pictures such as header stars.
    static size_t countPictures(engine::Node* root, const std::string& name) {
        size_t n = 0;
        for (engine::Sprite* s : findAll<engine::Sprite>(root)) n += s->getPictureName() == name;
        return n;
    }
    template <class T>
    T* show(T* popup) {
        hub->addGameLayerChild(popup);
        stepFrames(30);  // past the pop-in
        return popup;
    }
};

// Checks the layout of the five texts first, then the closing rule: a tap on the panel is
// swallowed, a tap beside it closes.
TEST_F(CardGrowthPopupsTest, CellHelpRunsDownFromTheTopAndClosesFromOutside) {
    CellStrengthDetailLayer* help = show(CellStrengthDetailLayer::create());
    ASSERT_NE(help->panel, nullptr);
    const float h = help->panel->getContentSize().height;
    float s = 0;
    for (int tip = 50943; tip <= 50947; ++tip) {
        SCOPED_TRACE(tip);
        engine::Node* label = findByTag(help->panel, tip);
        ASSERT_NE(label, nullptr);
        // The label's own height and a gap of 10 are added before the check, so its position
        // already lies below its text. With h = 400 and labels 20 high the first stands at 352 -
        // 30 = 322 and the second at 292.
        s += label->getContentSize().height + 10;
        EXPECT_FLOAT_EQ(label->getPositionY(), 0.88f * h - s);
        EXPECT_FLOAT_EQ(label->getPositionX(), 50);
    }
    EXPECT_EQ(textOf(findByTag(help->panel, 50943)), "Cells one");
    tapNode(help->panel);
    // The wait gives a closing panel time to disappear; without it, a panel that was wrongly
    // closing could still be counted as open.
    stepFrames(30);
    EXPECT_EQ(popups<CellStrengthDetailLayer>().size(), 1u);
    tap(engine::Vec2(2, 2));
    stepFrames(30);
    EXPECT_TRUE(popups<CellStrengthDetailLayer>().empty());
}

// Unlike the cell help above, this panel does not keep a tap on itself from closing it.
TEST_F(CardGrowthPopupsTest, RebirthRulesCloseOnATapOnTheirPanelToo) {
    RenewalReadMe* rules = show(RenewalReadMe::create());
    ASSERT_NE(rules->panel, nullptr);
    tapNode(rules->panel);
    stepFrames(30);
    EXPECT_TRUE(popups<RenewalReadMe>().empty());
}

TEST_F(CardGrowthPopupsTest, MaterialHeaderShowsStarsAndTheStepBadgeButForGems) {
    Json::Value hero = card(9001, 10104);
    addCard(hero);
    for (int id = 1; id <= 4; ++id) addCard(card(id, 10101, 60, 1));  // 4 stars, step 1
    Json::Value& gems = doc()["gemListJson"];
    for (int id = 1; id <= 3; ++id) {
        Json::Value g;
        g["gem_id"] = 800 + id;
        g["gem_index"] = 43050;  // 1 star
        g["gem_pos"] = -1;
        // Gems get a star step too, so the missing badge on their header shows that it is left out
        // for gems, not that there was no step to show.
        g["starStep"] = 2;
        gems[std::to_string(800 + id)] = g;
    }
    CellStrengthLayer* screen = CellStrengthLayer::create();
    hub->addScreenUiChild(screen);
    stepFrames(2);
    // Held by a reference while the message carries it as a bare pointer.
    engine::RefPtr<engine::Integer> id(engine::Integer::create(9001));
    TMMessageManager::shared()->postMessage(kt::msg::kCardChosenForGrowth, id.get());
    // Five cards are stored but one cell is expected: the four materials share a group, and the
    // chosen hero 9001 gets none of its own.
    ASSERT_EQ(screen->cells.size(), 1u);
    StrengthCell* heroes = screen->cells[0].get();
    EXPECT_EQ(countPictures(heroes, "squadHeadStar.png"), 4u);
    EXPECT_NE(findByPicture(heroes, "kp_1.png"), nullptr);
    for (engine::Sprite* frame : heroes->faceFrames) EXPECT_EQ(frame->getTutorialTag(), -1);

    // Switching the tab fills the cells anew, so they are fetched again and heroes must not be
    // used after this.
    screen->openTab(9);
    ASSERT_EQ(screen->cells.size(), 1u);
    StrengthCell* stones = screen->cells[0].get();
    EXPECT_EQ(countPictures(stones, "squadHeadStar.png"), 1u);
    EXPECT_EQ(findByPicture(stones, "kp_2.png"), nullptr);
    // One-star materials lead the tutorial through their first three faces.
    ASSERT_EQ(stones->faceFrames.size(), 3u);
    // The three gems give exactly three frames, and the tags rise by one from the first.
    EXPECT_EQ(stones->faceFrames[0]->getTutorialTag(), 100023);
    EXPECT_EQ(stones->faceFrames[1]->getTutorialTag(), 100024);
    EXPECT_EQ(stones->faceFrames[2]->getTutorialTag(), 100025);
}

}  // namespace
}  // namespace kt::test
