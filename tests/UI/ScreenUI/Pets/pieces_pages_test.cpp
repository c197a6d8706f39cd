// The pieces pages under the pet screen and its popups: the ring, grey pieces, the picture
// and piece taps (the fight for a piece), a skin that runs out on its page, the level
// table and the level-up figure.
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterPopups.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterSplitsLayer.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "tests/UI/ScreenUI/Pets/PetsTestKit.h"

namespace kt::test {
namespace {

// Tint of a piece card whose count is zero; a card with pieces must have some other colour.
const engine::Color3B kGrey(110, 110, 110);
// In the level table kHighlight marks the line of the pet's present level and kPlain the remaining
// lines.
const engine::Color3B kHighlight(180, 51, 0);
const engine::Color3B kPlain(131, 131, 130);

class PiecesPagesTest : public PetsTest {
protected:
    // Stores the remembered slot before pressing the button, so it is in place when the pet screen
    // is built, and lets one frame pass before looking the layers up. The result can be null, so
    // tests assert it first. A test that opens twice must take the new pointer.
    MonsterSplitsLayer* open(int position = 0) {
        root->set_cover_monsterSlotId(position);
        hub->monsterButtDown();
        stepFrames(1);
        screen = dynamic_cast<MonsterLayer*>(hub->getMainScreen());
        return MonsterSplitsLayer::existing();
    }
    // Null until open() runs, and null afterwards if the hub's main screen is of another type,
    // because of the dynamic_cast.
    MonsterLayer* screen = nullptr;
};

TEST_F(PiecesPagesTest, FourPiecesTakeTheSideSpots) {
    MonsterSplitsLayer* pages = open();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->getPages().size(), 3u);
    MonsterSplitsCell* fox = pages->pageAt(0);
    // The spots are offsets from the background's position and run clockwise from the upper right.
    // The first lies 100 - 18 = 82 to the right and 49.6 - 18 = 31.6 up; the other three mirror
    // it.
    const engine::Vec2 c = fox->getBackground()->getPosition();
    // Background 200 x 160, piece picture 40 x 40.
    const std::vector<engine::Vec2> want = {{c.x + 100 - 18, c.y + 49.6f - 18},
                                            {c.x + 100 - 18, c.y - 49.6f + 18},
                                            {c.x - 100 + 18, c.y - 49.6f + 18},
                                            {c.x - 100 + 18, c.y + 49.6f - 18}};
    ASSERT_EQ(fox->getPieces().size(), 4u);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(near(fox->getPieces()[i]->getPosition(), want[i])) << i;
    // Each piece card shows its count.
    EXPECT_EQ(textOf(findByName(fox->getPieces()[1], "count")), "3");
    // One page per pet, side by side.
    EXPECT_FLOAT_EQ(pages->pageAt(1)->getBackground()->getPositionX() - c.x, root->winSize.width);
}

TEST_F(PiecesPagesTest, PieceAtZeroIsGreyAndEndsTheCountdown) {
    // The countdown still has time left and open() steps a single frame, so the 0 read at the end
    // comes from opening the pages and not from the time running out.
    countdown(kWolf, kNow + 100);
    MonsterSplitsLayer* pages = open();
    ASSERT_NE(pages, nullptr);
    MonsterSplitsCell* wolf = pages->pageAt(1);
    EXPECT_NE(wolf->getPieces()[0]->getColor(), kGrey);
    EXPECT_EQ(wolf->getPieces()[1]->getColor(), kGrey);
    EXPECT_EQ(ReturnUpdateSplitsData::shared()->getThePetLastTime(kWolf), 0);
}

TEST_F(PiecesPagesTest, ServerPieceCountsOutsideTheRingPlaceNothing) {
    // Seven counts and no counts at all are the two cases tried. The pet keeps its page but gets
    // no piece cards, not even the first few, so code that indexes getPieces() must check the
    // size.
    setPets({{.id = 1, .index = kFox, .level = 1, .splits = {1, 1, 1, 1, 1, 1, 1}},
             {.id = 2, .index = kWolf, .level = 0, .splits = {}}});
    MonsterSplitsLayer* pages = open();
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->pageAt(0)->getPieces().empty());
    EXPECT_TRUE(pages->pageAt(1)->getPieces().empty());
}

TEST_F(PiecesPagesTest, PictureTapOpensTheIntroductionAfterTheEarlyTutorial) {
    MonsterSplitsLayer* pages = open();
    ASSERT_NE(pages, nullptr);
    // With a background 200 wide, the central 30 % reaches 30 to either side of this point, so the
    // last tap, 40 to the right, misses.
    const engine::Vec2 middle = worldCenter(pages->pageAt(0)->getBackground());
    TutorialManager::shared()->setTutStateForTests(66);
    // The return value tells that the picture was hit, not that a popup opened: at step 66 it is
    // true and no introduction appears.
    EXPECT_TRUE(pages->checkCollideByPet(middle));
    EXPECT_EQ(popup<MonsterByIntroduce>(), nullptr);
    TutorialManager::shared()->setTutStateForTests(10000);
    EXPECT_TRUE(pages->checkCollideByPet(middle));
    MonsterByIntroduce* intro = popup<MonsterByIntroduce>();
    ASSERT_NE(intro, nullptr);
    EXPECT_NE(findByText(intro, "A quick fox"), nullptr);
    // Outside the central 30 % nothing is hit.
    EXPECT_FALSE(pages->checkCollideByPet(middle + engine::Vec2(40, 0)));
}

TEST_F(PiecesPagesTest, PieceTapStartsTheFightOrExplains) {
    setPets({{.id = 1, .index = kFox, .level = 1, .splits = {2, 3, 1, 1}},
             {.id = 4, .index = kBear, .level = 0, .splits = {1}},
             {.id = 5, .index = kOwl, .level = 0, .splits = {1}}});
    MonsterSplitsLayer* pages = open();
    ASSERT_NE(pages, nullptr);
    SentFrames sent;
    // The page is shown before the piece's centre is taken, because a world position depends on
    // where the view is scrolled. Capturing by reference lets the same lambda use the new pages
    // after the second open().
    auto tapPiece = [&](int page, int piece) {
        pages->showPage(page);
        return pages->checkClollideByPetSplits(worldCenter(pages->pageAt(page)->getPieces()[piece]));
    };
    // The same piece is tapped twice: without enableCrossBattle it shows a tip, with the flag set
    // it sends "em". The owl's piece gives another tip, and no "cl" has gone out by then.
    EXPECT_TRUE(tapPiece(1, 0));
    EXPECT_TRUE(shows(tip(50436)));
    doc()["enableCrossBattle"] = 1;
    EXPECT_TRUE(tapPiece(1, 0));
    EXPECT_EQ(sent.count("em"), 1u);
    EXPECT_TRUE(tapPiece(2, 0));
    EXPECT_TRUE(shows(tip(51037)));
    EXPECT_EQ(sent.count("cl"), 0u);

    pages = open();
    EXPECT_TRUE(tapPiece(0, 2));
    auto* wars = dynamic_cast<KeltoWarsLayer*>(hub->getMainScreen());
    ASSERT_NE(wars, nullptr);
    EXPECT_EQ(wars->fightListIndex, 2);
    EXPECT_EQ(wars->currentTab, 3);
    EXPECT_EQ(wars->listKind, 3);
    EXPECT_EQ(root->targetMonster, kFox);
    EXPECT_EQ(root->targetMonsterSplit, 2);
    ASSERT_EQ(sentAs(sent, "cl").size(), 1u);
    // The two 2s differ in meaning: after the user id come the fight list index, the pet and the
    // zero-based piece.
    EXPECT_EQ(sentAs(sent, "cl")[0], (std::vector<int>{userId(), 2, kFox, 2}));
}

TEST_F(PiecesPagesTest, SkinRunningOutOnItsPagePlaysTheEffectOnce) {
    // Written into the pet's row before open(), so the page is built with the skin on and two
    // seconds left.
    doc()["monsterListJson"][0]["curSkin"] = 1;
    doc()["monsterListJson"][0]["skinExpiredTime"] = kNow + 2;
    MonsterSplitsLayer* pages = open();
    ASSERT_NE(pages, nullptr);
    MonsterSplitsCell* fox = pages->pageAt(0);
    EXPECT_TRUE(fox->hasSkin());
    EXPECT_EQ(fox->getPicture()->getPictureName(), "81100_big.png");
    EXPECT_TRUE(fox->getTimerBox()->isVisible());
    EXPECT_EQ(fox->getTimerLabel()->getString(), "00:02");
    EXPECT_TRUE(fox->getGlow()->isVisible());
    // 3.1 seconds carry the clock past the expiry at 2. The page is then looked up afresh, so the
    // test does not depend on the old cell outliving the change.
    stepSeconds(3.1);
    fox = MonsterSplitsLayer::existing()->pageAt(0);
    EXPECT_FALSE(fox->hasSkin());
    EXPECT_EQ(fox->getPicture()->getPictureName(), "80100_big.png");
    EXPECT_FALSE(fox->getTimerBox()->isVisible());
    EXPECT_FALSE(fox->getGlow()->isVisible());
    EXPECT_EQ(fox->getTransformPlays(), 1);
    // More ticks after the expiry must not start the effect again, so the count stays at 1.
    stepSeconds(2.1);
    EXPECT_EQ(MonsterSplitsLayer::existing()->pageAt(0)->getTransformPlays(), 1);
}

TEST_F(PiecesPagesTest, SwipeSelectsThePetAndRemembersIt) {
    MonsterSplitsLayer* pages = open();
    ASSERT_NE(pages, nullptr);
    // The page is set by hand and the scroll callback called directly, with no drag. The screen
    // then holds the pet's index, while the root layer remembers the page number.
    pages->getView()->currentPage = 2;
    pages->scrollViewDidScroll(pages->getView());
    EXPECT_EQ(screen->getSelectedIndex(), kCrane);
    EXPECT_EQ(root->get_cover_monsterSlotId(), 2);
}

TEST_F(PiecesPagesTest, LevelTableHighlightsTheCurrentLevel) {
    struct Case {
        const char* label;
        int level;
        bool skin;
        int lit;  // the highlighted line, -1 none
        const char* first;
    } cases[] = {
        {"level 2", 2, false, 1, "Attack 5％, skill 10％ / 20％ / 31％"},
        {"level 3", 3, false, 2, "Attack 5％, skill 10％ / 20％ / 31％"},
        {"not born", 0, false, -1, "Attack 5％, skill 10％ / 20％ / 31％"},
        {"skin", 1, true, 0, "Attack 8％, skill 11％ / 22％ / 33％"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::RefPtr<MonsterDetail> d(MonsterDetail::create(kFox, c.level, c.skin));
        ASSERT_EQ(d->getLines().size(), 3u);
        EXPECT_EQ(d->getTitle()->getString(), "Fox by level");
        for (int r = 0; r < 3; ++r) {
            auto* prefix = dynamic_cast<engine::LabelTTF*>(d->getLines()[r]->getChildByName("prefix"));
            auto* text = dynamic_cast<engine::LabelTTF*>(d->getLines()[r]->getChildByName("text"));
            EXPECT_EQ(prefix->getString(), "Lv" + std::to_string(r + 1) + ": ");
            EXPECT_EQ(text->getColor(), r == c.lit ? kHighlight : kPlain) << r;
        }
        EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(d->getLines()[0]->getChildByName("text"))->getString(), c.first);
        // Stacked downwards.
        EXPECT_GT(d->getLines()[0]->getPositionY(), d->getLines()[1]->getPositionY());
    }
}

TEST_F(PiecesPagesTest, LevelUpShowsThePlainEffectWithOneDecimal) {
    // The skin is active here, yet the figure expected below is the one without it.
    doc()["monsterListJson"][0]["curSkin"] = 1;
    doc()["monsterListJson"][0]["skinExpiredTime"] = kNow + 100;
    engine::RefPtr<MonsterUpLevelLayer> up(MonsterUpLevelLayer::create(0));
    ASSERT_NE(up.get(), nullptr);
    EXPECT_EQ(up->getEffectLabel()->getString(), "Attack +5.4％");
    EXPECT_TRUE(up->playedShowAnimation());
    // No layer is built for a position without a pet; create() answers null, which callers have to
    // check.
    EXPECT_EQ(MonsterUpLevelLayer::create(9), nullptr);
    TutorialManager::shared()->setTutStateForTests(40);
    engine::RefPtr<MonsterUpLevelLayer> inTutorial(MonsterUpLevelLayer::create(0));
    // At tutorial step 40 the layer is still created, but its opening animation is not played.
    EXPECT_FALSE(inTutorial->playedShowAnimation());
}

}  // namespace
}  // namespace kt::test
