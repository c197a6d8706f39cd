// The treasure boxes: the "ic" reply applied with the context of its own request (gold or
// keys, one or ten), the drops as the displays show them, the screen's opening roads, and
// the rolling popup and the ten-result grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/BoxContinuationResult.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxIntro.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxResultLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRewardLayerForBox.h"
#include "Classes/net/KTServerProtocol.h"
#include "engine/LabelBMFont.h"
#include "framework/KTMessages.h"
#include "framework/TMRollingLayer.h"
#include "tests/UI/ScreenUI/ScreenShop/BoxTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

// Checks a box opening from the request to what the player sees. A test makes a request, directly
// or by tapping a button, then answers it by hand with reply("ic", ...), and reads the stored
// player data, the message log or the popup stack. The fixtures build on each other: the reply
// tests need no screen, the screen tests open KTBoxLayer, and the roll tests go on from there to
// the popup a reply opens. Box kinds count up to gold while the screen's rows start with gold, so
// the tests convert with rowOf.
constexpr int kGold = 2, kSilver = 1, kCopper = 0;

// Refers to the live result in the shared ReturnBaseData, so each call sees what the latest reply
// left there. The const matters: reading a missing member through a const Json::Value yields null
// and adds nothing, which keeps the isMember checks below honest.
const Json::Value& drops() { return ReturnBaseData::instance()->openBoxResult; }

class BoxReplyTest : public BoxTest {};

// Passing -1 in place of a key item makes the opening a paid one. Its request code is the kind
// plus 3, so silver goes out as 1 + 3 = 4, while a key opening sends the bare kind.
TEST_F(BoxReplyTest, APaidOpeningSendsTheGoldCodeAndTakesTheRepliedGold) {
    KTServerProtocol::sendProtocol_openBox(kSilver, -1, 1);
    EXPECT_EQ(onlyRequest("ic"), (std::vector<int32_t>{kSilver + 3, 1}));
    MessageLog log({kt::msg::kBoxOpened});
    reply("ic", 0, boxReply(450, 4, {Drop{.type = 0}}));
    EXPECT_EQ(base()["gold"].asInt(), 450);
    EXPECT_EQ(rec()->getBoxState(kSilver), 4);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kBoxOpened});
}

// The reply's gold of 1 must not replace the starting 500. The number of keys taken comes from the
// request and not from the drops: 12 - 1 = 11 even with no drops, and 12 - 10 = 2 although only
// three drops arrive.
TEST_F(BoxReplyTest, AKeyOpeningIgnoresTheGoldAndTakesItsKeysWhateverTheDrops) {
    const struct {
        const char* name;
        bool ten;
        std::vector<Drop> drops;
        int keysLeft;
    } rows[] = {
        {"one key, one drop", false, {Drop{.type = 0}}, 11},
        {"one key, no drops", false, {}, 11},
        {"ten keys, three drops", true, {Drop{.type = 0}, Drop{.type = 0}, Drop{.type = 3}}, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // addKeys sets the total and does not add to it, so each row starts from 12 whatever the
        // row before left.
        addKeys(kGold, 12);
        rec()->openBoxTen = r.ten;
        KTServerProtocol::sendProtocol_openBox(kGold, 47110, r.ten ? 10 : 1);
        reply("ic", 0, boxReply(1, 2, r.drops));
        EXPECT_EQ(base()["gold"].asInt(), 500);
        EXPECT_EQ(keys(kGold), r.keysLeft);
    }
}

// The entries sent back-to-back cover every branch of how a drop turns into a box_reward and its
// count, including drops that carry no reward at all.
TEST_F(BoxReplyTest, EachDropStandsForWhatItGave) {
    // The player already owns 3 of item 47125 under another id. The reply brings 5 more, which is
    // why the count at the end is 3 + 5 = 8.
    addItem(9700, 47125, 3);
    KTServerProtocol::sendProtocol_openBox(kGold, -1, 1);
    reply("ic", 0,
          boxReply(500, 1,
                   {Drop{.type = 0}, Drop{.type = 1, .cards = {{7101, 10104}, {7102, 10101}}},
                    Drop{.type = 2, .items = {{9901, 47116, 2}, {9902, 47125, 5}}},
                    Drop{.type = 2, .items = {{9903, 47124, 1}}}, Drop{.type = 2}, Drop{.type = 3}, Drop{.type = 4}}));
    ASSERT_EQ(drops().size(), 7u);
    // A card drop shows its first card (10104) and the number of cards, 2. An item drop shows
    // 49111 with the second item's 5, neither the first one's 2 nor the sum 7. An item drop
    // without items still has the member, with reward 0 and count 1; types 3 and 4 have no member,
    // and the zeros there are what a missing value reads as.
    const struct {
        int reward, count;
        bool hasReward;
    } want[] = {{49112, 0, true}, {10104, 2, true}, {49111, 5, true}, {49111, 1, true},
                {0, 1, true},     {0, 0, false},    {0, 0, false}};
    for (Json::ArrayIndex i = 0; i < drops().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drops()[i].isMember("box_reward"), want[i].hasReward);
        EXPECT_EQ(drops()[i]["box_reward"].asInt(), want[i].reward);
        EXPECT_EQ(drops()[i]["box_reward_cnt"].asInt(), want[i].count);
    }
    EXPECT_EQ(drops()[1]["drop_data"][1]["hero_id"].asInt(), 7102);
    EXPECT_FALSE(rec()->getCardJson(2, 7101).isNull()) << "the cards are the player's";
    EXPECT_EQ(rec()->getItemCount(47125), 8);
}

// Two requests are pending at once and replies are matched to them in the order sent. If the first
// reply used the current openBoxTen or kind instead of its own, it would take ten keys or touch
// the copper box; it must take one gold key (5 to 4) and set only the gold box's state.
TEST_F(BoxReplyTest, ALateReplyAppliesItsOwnRequest) {
    addKeys(kGold, 5);
    rec()->openBoxTen = false;
    KTServerProtocol::sendProtocol_openBox(kGold, 47110, 1);
    // A paid ten-flagged opening of another kind is asked before the first reply comes.
    rec()->openBoxTen = true;
    KTServerProtocol::sendProtocol_openBox(kCopper, -1, 1);
    reply("ic", 0, boxReply(1, 6, {}));
    EXPECT_EQ(keys(kGold), 4);
    EXPECT_EQ(base()["gold"].asInt(), 500) << "a key opening's gold is not applied";
    EXPECT_EQ(rec()->getBoxState(kGold), 6);
    // This reply belongs to the paid copper opening, so now the gold is taken over (490) and the
    // keys stay at 4.
    reply("ic", 0, boxReply(490, 3, {}));
    EXPECT_EQ(keys(kGold), 4);
    EXPECT_EQ(base()["gold"].asInt(), 490);
    EXPECT_EQ(rec()->getBoxState(kCopper), 3);
}

TEST_F(BoxReplyTest, AReplyWrittenTwiceTakesTheKeysOnce) {
    addKeys(kGold, 5);
    rec()->openBoxTen = false;
    KTServerProtocol::sendProtocol_openBox(kGold, 47110, 1);
    MessageLog log({kt::msg::kBoxOpened});
    reply("ic", 0, boxReply(1, 6, {Drop{.type = 0}}));
    // The only request was used up by the reply before, so this one finds no context: no second
    // key is taken and no second message is posted.
    reply("ic", 0, boxReply(1, 6, {Drop{.type = 0}}));
    EXPECT_EQ(keys(kGold), 4);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kBoxOpened}) << "the reel turns once";
}

// The rows share one stock of 5 keys, so keysLeft runs on from row to row. A refusal (non-zero
// status) takes nothing, while status 0 takes the key even when the body is cut short or empty: 5,
// 4, 3, 2. Reordering the rows changes the expected numbers.
TEST_F(BoxReplyTest, RefusedAndHostileRepliesLoseNothing) {
    addKeys(kGold, 5);
    const struct {
        const char* name;
        int status;
        Wire body;
        int keysLeft;
    } rows[] = {
        {"refused", 7, boxReply(1, 9, {Drop{.type = 0}}), 5},
        {"cut in a card list", 0, Wire().i32(0).i32(1).i32(2).i32(1).i32(0).i32(1).i32(3).i32(0), 4},
        {"a huge drop count", 0, Wire().i32(0).i32(1).i32(2).i32(INT32_MAX), 3},
        {"empty", 0, Wire(), 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        rec()->openBoxTen = false;
        KTServerProtocol::sendProtocol_openBox(kGold, 47110, 1);
        reply("ic", r.status, r.body);
        EXPECT_EQ(keys(kGold), r.keysLeft);
        EXPECT_EQ(base()["gold"].asInt(), 500);
        // A drop count of INT32_MAX with no drops behind it must not fill the list; the result
        // holds one entry at most.
        EXPECT_LE(drops().size(), 1u);
    }
}

}  // namespace
}  // namespace kt::test

namespace kt::test {
namespace {

class BoxScreenTest : public BoxTest {
protected:
    KTBoxLayer* openScreen() {
        KTBoxLayer* screen = KTBoxLayer::create();
        hub->addScreenUiChild(screen);
        stepFrames(1);
        return screen;
    }
    // Maps a kind to its place in the screen's button, label and sprite arrays: gold 2 to row 0,
    // silver 1 to row 1, copper 0 to row 2.
    static size_t rowOf(int kind) { return kind == kGold ? 0 : kind == kSilver ? 1 : 2; }
    static std::string openPicture(KTBoxLayer* s, int kind) {
        return s->openButtons[rowOf(kind)]->getInternalImg()->getPictureName();
    }
    // Looks only at the top of the popup stack. A null result means that the stack is empty or
    // that something else lies on top, not that no T is open further down.
    template <class T>
    T* popup() const {
        engine::Array* stack = hub->getPopupStack();
        return stack->count() ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
    }
};

// A row with a key and a row without one show different pictures on their open buttons, and the
// same difference decides whether a tap sends the key request or asks about gold first.
TEST_F(BoxScreenTest, TheRowsShowKeysAndStatesAndTheOpenRoadFollowsTheKeys) {
    addKeys(kSilver, 1);
    doc()["boxesState"]["gold"] = 3;
    KTBoxLayer* screen = openScreen();
    EXPECT_EQ(openPicture(screen, kGold), "bx_jinbikaiqi.png");
    EXPECT_EQ(openPicture(screen, kSilver), "bx_putongkaiqi.png");
    EXPECT_EQ(textOf(screen->keyLabels[rowOf(kSilver)]), "1");
    EXPECT_EQ(screen->stateSprites[rowOf(kGold)]->getPictureName(), "bx_x3.png");
    ASSERT_NE(screen->detailButton, nullptr) << "the scene file's tag 123";

    // One key: sent at once.
    tapNode(screen->openButtons[rowOf(kSilver)]);
    EXPECT_EQ(onlyRequest("ic"), (std::vector<int32_t>{kSilver, 1}));
    reply("ic", 7);
    // No key: the gold question first, then the gold check, then the paid opening.
    sent->clear();
    // With no gold key the tap sends nothing until the alert is confirmed; then the paid code 2 +
    // 3 = 5 goes out.
    tapNode(screen->openButtons[rowOf(kGold)]);
    EXPECT_TRUE(sent->codes().empty());
    EXPECT_EQ(alertTag(), "openbox");
    answerAlert(true);
    EXPECT_EQ(onlyRequest("ic"), (std::vector<int32_t>{kGold + 3, 1}));
}

// The full-bag row has ten keys, so only its 20 cards can stop it. An empty alert in a row means
// the request is expected to go out straight away.
TEST_F(BoxScreenTest, OpeningTenNeedsTenKeysAndAFullBagLeadsToTheBag) {
    const struct {
        const char* name;
        int keys;
        int cards;
        std::string alert;
        std::vector<int32_t> sent;
    } rows[] = {
        {"ten keys", 10, 0, "", {kGold, 10}},
        {"nine keys", 9, 0, "50822", {}},
        {"a full bag", 10, 20, "50381", {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Items and cards are emptied for each row, since they would otherwise carry over from the
        // row before and blur which condition stopped the opening.
        doc()["propsListJson"] = Json::Value(Json::objectValue);
        doc()["cardListJson"] = Json::Value(Json::objectValue);
        for (int c = 0; c < r.cards; ++c) addCard(7000 + c, 10101);
        addKeys(kGold, r.keys);
        KTBoxLayer* screen = openScreen();
        // Drops anything sent while the screen was opening, so the checks below see only what the
        // ten button caused.
        sent->clear();
        ASSERT_NE(screen->tenButtons[rowOf(kGold)], nullptr);
        screen->continuationBtnDow(screen->tenButtons[rowOf(kGold)]);
        EXPECT_EQ(alertTag(), r.alert);
        if (r.sent.empty()) {
            EXPECT_TRUE(sent->codes().empty());
        } else {
            EXPECT_EQ(onlyRequest("ic"), r.sent);
        }
        if (r.alert == "50381") {
            answerAlert(true);
            EXPECT_EQ(topScreenName(), "BagLayer");
        } else if (!r.alert.empty()) {
            // Answers the alert so that it does not stay open into the next row.
            answerAlert(true);
        }
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

// openBoxAgain keeps the screen from opening a popup, because the one already open takes the reply
// itself. The key label follows the reply at once in all three rows: 20 - 10 = 10 for ten, 20 - 1
// = 19 for one.
TEST_F(BoxScreenTest, TheReplyOpensTheGridTheRollOrNothingAndAClosedResultRefreshesLater) {
    const struct {
        const char* name;
        bool ten, again;
        std::string shown;
    } rows[] = {
        {"ten", true, false, "BoxContinuationResult"},
        {"one", false, false, "KTBoxResultLayer"},
        {"open again", false, true, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        addKeys(kGold, 20);
        KTBoxLayer* screen = openScreen();
        rec()->openBoxTen = r.ten;
        rec()->openBoxAgain = r.again;
        KTServerProtocol::sendProtocol_openBox(kGold, 47110, r.ten ? 10 : 1);
        reply("ic", 0, boxReply(1, 1, {Drop{.type = 0}}));
        EXPECT_EQ(textOf(screen->keyLabels[0]), r.ten ? "10" : "19");
        engine::Array* stack = hub->getPopupStack();
        auto* top = stack->count() ? dynamic_cast<engine::Node*>(stack->lastObject()) : nullptr;
        EXPECT_EQ(top ? std::string(top->typeName()) : std::string(), r.shown);
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        stepFrames(1);
    }
    addKeys(kGold, 3);
    KTBoxLayer* screen = openScreen();
    // The keys change behind the open screen's back, so its label still shows 3. After the message
    // it must still read 3 at 0.4 seconds and 7 at 0.6, which pins the delay of the refresh
    // between the two.
    addKeys(kGold, 7);
    TMMessageManager::shared()->postMessage(kt::msg::kBoxResultClosed);
    stepSeconds(0.4);
    EXPECT_EQ(textOf(screen->keyLabels[0]), "3");
    stepSeconds(0.2);
    EXPECT_EQ(textOf(screen->keyLabels[0]), "7");
}

class BoxRollTest : public BoxScreenTest {
protected:
    // A single key opening of the gold box whose reply carries the drops; the rolling
    // popup it opens.
    KTBoxResultLayer* openOne(const std::vector<Drop>& d, int keysBefore = 3) {
        addKeys(kGold, keysBefore);
        doc()["boxesState"]["gold"] = 2;
        KTBoxLayer* screen = openScreen();
        tapNode(screen->openButtons[0]);
        reply("ic", 0, boxReply(1, 5, d));
        stepFrames(1);
        return popup<KTBoxResultLayer>();
    }
    // Frames until the reel stops by itself (or gives up).
    static void rollOut(KTBoxResultLayer* p) {
        // Gives up after 2000 frames of 1/60 second, about 33 seconds of play, so a reel that
        // never stops cannot hang the test. Callers check isStopped afterwards.
        for (int i = 0; i < 2000 && p->rollingLayer->isRolling(); ++i) engine::Director::shared()->runFrame(1.f / 60);
    }
    // Gives the reward id the reel is set to stop on, as item tags are reward ids. The index is
    // used unchecked, so call it only when the drops gave the reel a target.
    static int middleTag(KTBoxResultLayer* p) {
        const auto& items = p->rollingLayer->getItems();
        return items[p->rollingLayer->getTargetIndex()]->getTag();
    }
};

TEST_F(BoxRollTest, TheReelStopsOnTheDrawnRewardAndShowsWhatFollows) {
    KTBoxResultLayer* p = openOne({Drop{.type = 1, .cards = {{7101, 10104}}}});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->rollingLayer->getItems().size(), 5u) << "the gold list's entries";
    EXPECT_TRUE(p->rollingLayer->hasTarget());
    EXPECT_EQ(middleTag(p), 10104);
    EXPECT_FALSE(p->againButton->isVisible());
    rollOut(p);
    EXPECT_TRUE(p->isStopped());
    EXPECT_TRUE(p->againButton->isVisible());
    EXPECT_EQ(p->againButton->getInternalImg()->getPictureName(), "bx_zailaiyici.png");
    // One of the 3 keys went on this opening, so 2 are left and the again button keeps its key
    // picture.
    EXPECT_NE(findByText(p, "x 2"), nullptr) << "keys left";
    EXPECT_NE(findByPicture(p, "bx_x5.png"), nullptr) << "the next state";
    auto* display = popup<KTRewardLayerForBox>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->getRewards().front(), (KTReward{2, 10104, 1, 0}));
    EXPECT_EQ(display->stateBadge->getPictureName(), "bx_x2.png") << "the state before the opening";
}

TEST_F(BoxRollTest, ATapStopsTheNextClosesAndTheLastKeyAsksForGoldAgain) {
    KTBoxResultLayer* p = openOne({Drop{.type = 0}}, 1);
    ASSERT_NE(p, nullptr);
    // The second tap closes the popup; this reference keeps the layer alive until the test ends.
    const engine::RefPtr<KTBoxResultLayer> hold(p);
    MessageLog log({kt::msg::kBoxResultClosed});
    // The first tap only stops the reel on its target, and the log stays empty. The same tap on a
    // stopped reel closes the popup and posts the message.
    tap(engine::Vec2(20, 20));
    EXPECT_TRUE(p->isStopped());
    EXPECT_EQ(middleTag(p), 49112);
    EXPECT_EQ(popup<KTRewardLayerForBox>(), nullptr) << "drop type 0 gives no display";
    EXPECT_EQ(p->againButton->getInternalImg()->getPictureName(), "bx_jinbizailaiyici.png");
    EXPECT_TRUE(log.ids.empty());
    tap(engine::Vec2(20, 20));
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kBoxResultClosed});
    EXPECT_EQ(popup<KTBoxResultLayer>(), nullptr);
}

// With no drops there is no reward to aim for, so the reel has no stopping place and still turns
// after 10 seconds. A tap is what ends it.
TEST_F(BoxRollTest, AMissingTagTurnsUntilTapped) {
    KTBoxResultLayer* p = openOne({});
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->rollingLayer->hasTarget());
    stepSeconds(10);
    EXPECT_TRUE(p->rollingLayer->isRolling());
    tap(engine::Vec2(20, 20));
    EXPECT_TRUE(p->isStopped());
}

TEST_F(BoxRollTest, OpenAgainRollsInPlaceAndAFailedOneStopsOnThePreviousResult) {
    KTBoxResultLayer* p = openOne({Drop{.type = 0}}, 3);
    ASSERT_NE(p, nullptr);
    tap(engine::Vec2(20, 20));
    sent->clear();
    // Two keys are left, so this goes out as a key opening. The reel counts as running from the
    // tap on, before any reply has come.
    tapNode(p->againButton);
    EXPECT_EQ(onlyRequest("ic"), (std::vector<int32_t>{kGold, 1}));
    EXPECT_FALSE(p->isStopped());
    reply("ic", 0, boxReply(1, 6, {Drop{.type = 2, .items = {{9901, 47116, 4}}}}));
    stepFrames(1);
    EXPECT_EQ(popup<KTBoxResultLayer>(), p) << "the reply rolls in the same popup";
    EXPECT_EQ(middleTag(p), 49111);
    EXPECT_FALSE(p->againButton->isVisible());
    rollOut(p);
    auto* display = popup<KTRewardLayerForBox>();
    ASSERT_NE(display, nullptr);
    // The reward display lies over the rolling popup and has to go before the again button can be
    // tapped once more.
    hub->removeGameLayerChild(display);
    stepFrames(1);

    // The next open-again is refused: the popup is stopped again on the last result.
    sent->clear();
    tapNode(p->againButton);
    EXPECT_FALSE(p->isStopped());
    // A refusal brings no new drop, so the popup falls back to 49111 from the opening before. It
    // must end up stopped, or the next tap would stop the reel instead of closing the popup.
    reply("ic", 9);
    stepFrames(2);
    EXPECT_TRUE(p->isStopped());
    EXPECT_EQ(middleTag(p), 49111);
    MessageLog log({kt::msg::kBoxResultClosed});
    tap(engine::Vec2(20, 20));
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kBoxResultClosed});
}

TEST_F(BoxRollTest, TheTenResultGridPlacesFivePerRowWithCounts) {
    BoxContinuationResult* grid = BoxContinuationResult::create();
    hub->addGameLayerChild(grid);
    Json::Value d(Json::arrayValue);
    // A count of 1 gets no label, so ten drops give only four. 9999 is still written out, while
    // 12345 is shortened to x12k.
    const int counts[] = {1, 2, 12345, 9999, 1, 1, 1, 1, 1, 3};
    for (int c : counts) {
        Json::Value drop;
        drop["box_reward"] = 10101;
        drop["box_reward_cnt"] = c;
        d.append(drop);
    }
    grid->initWithJson(d);
    std::vector<engine::Sprite*> frames;
    for (engine::Sprite* s : findAll<engine::Sprite>(grid->panel)) {
        if (s->getPictureName() == "squadRectNormal_0.png") frames.push_back(s);
    }
    ASSERT_EQ(frames.size(), 10u);
    // Frames 0 to 4 share a row; frame 5 starts the next one, lower down and back at the first
    // column. This relies on findAll returning the frames in the order of the drops.
    EXPECT_EQ(frames[4]->getPositionY(), frames[0]->getPositionY());
    EXPECT_LT(frames[5]->getPositionY(), frames[4]->getPositionY());
    EXPECT_EQ(frames[5]->getPositionX(), frames[0]->getPositionX());
    std::vector<std::string> labels;
    for (engine::LabelBMFont* l : findAll<engine::LabelBMFont>(grid->panel)) labels.push_back(l->getString());
    EXPECT_EQ(labels, (std::vector<std::string>{"x2", "x12k", "x9999", "x3"}));
    tapNode(grid->closeButton);
    EXPECT_EQ(popup<BoxContinuationResult>(), nullptr);
}

// The picture is not always named after the reward's own id: 10204 uses the frame of 10101, and
// 47125 that of 47100.
TEST_F(BoxRollTest, TheGridShowsEachRewardByItsPicture) {
    const struct {
        int reward;
        std::string frame;
    } rows[] = {
        {49111, "49111_other.png"}, {49112, "49112_other.png"}, {10101, "10101_small.png"},
        {10204, "10101_small.png"}, {47125, "47100_small.png"}, {40101, "40101_small.png"},
    };
    for (const auto& r : rows) EXPECT_EQ(BoxContinuationResult::iconFrameOf(r.reward), r.frame) << r.reward;
}

// Opening the contents starts on the gold kind, with the same five entries the gold reel has.
// Choosing another tab refills the list (3 entries) and swaps the tints: white for the chosen tab,
// grey for the one left.
TEST_F(BoxRollTest, TheContentsScreenListsTheOpenKindsRewards) {
    KTBoxLayer* screen = openScreen();
    tapNode(screen->detailButton);
    auto* intro = topScreen<KTBoxIntro>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->openKind, kGold);
    EXPECT_EQ(intro->scrollView->itemTotal, 5);
    EXPECT_NE(findByText(intro->scrollView, "A wise hero"), nullptr);
    intro->onTabClick(intro->tabs[2]);
    EXPECT_EQ(intro->scrollView->itemTotal, 3);
    EXPECT_NE(findByText(intro->scrollView, "A weapon"), nullptr);
    EXPECT_EQ(intro->tabs[2]->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(intro->tabs[0]->getColor(), engine::Color3B(166, 166, 166));
}

}  // namespace
}  // namespace kt::test
