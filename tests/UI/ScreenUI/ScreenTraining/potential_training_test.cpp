// The potential-training screen on the potential fixtures: the card shown first and its
// remaining room, the checks of a press in order, the bytes of "ht", the preview and the
// multiplier tick, the attribute warning, the reset, and what a reply changes and shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/PotentialGraftLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "framework/TMButton.h"
#include "framework/TMProgressBar.h"
#include "tests/UI/ScreenUI/ScreenTraining/TrainingTestKit.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

using kt::services::Wire;

// Drives the training screen through real presses and checks what it draws, sends and writes back.
// A typical test puts cards and item stacks into the player record, opens the screen, calls a
// button handler, reads the captured "ht" frame and then dispatches a reply by hand. Requests and
// replies are matched by what was remembered at sending, so several tests change or close the
// screen between the two. The table tests call fresh() at the start of a row when rows must not
// affect each other, while the preview test keeps one screen on purpose and depends on the order
// of its steps.
class PotentialTrainingTest : public TrainingTest {
protected:
    const char* resourceRoot() const override { return "potential"; }
    // The call list is emptied last, so effects() doesn't report sounds played while the fixture
    // was being set up. fresh() doesn't write the luck value again.
    void SetUp() override {
        TrainingTest::SetUp();
        doc()["luck"] = 30;
        engine::AudioEngine::shared()->clearCalls();
    }
    // A card of the current squad in slot `slot` (1-based), trained atk / def points.
    Json::Value& addTrained(int id, int index, int level, int atkPlus, int defPlus, int slot = 0) {
        // Slot 0 means the card is owned but stands in no squad slot, so the screen won't pick it
        // by itself.
        Json::Value c = card(id, index, level);
        c["card_atk_plus"] = atkPlus;
        c["card_def_plus"] = defPlus;
        c["card_pos0"] = slot;
        return addCard(c);
    }
    // The next row of a table starts from an empty record and no screen.
    void fresh() {
        // The record is reset before the old popups and screens are taken down, and the frames are
        // stepped before the caller adds cards. Without the removal, an alert or popup of the
        // previous row could be taken for one of the next.
        reset();
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        stepFrames(2);
    }
    // Returns the shared instance that was just built, so tests can read its fields directly. The
    // record has to be filled before this call, because the first card is chosen during the build.
    TrainingLayer* open() {
        TrainingLayer* screen = TrainingLayer::instance();
        screen->initTrainingLayer();
        hub->addScreenUiChild(screen);
        stepFrames(1);
        return screen;
    }
    // Answers an alert the way a tap would: 0 confirms and 1 cancels. The delegate receives only
    // the alert, so the button has to be stored in it before the callback. The alert is closed
    // afterwards, which lets a later check for no alert hold. A null alert ends this helper but
    // not the calling test.
    void answer(MyAlertView* alert, int button) {
        ASSERT_NE(alert, nullptr);
        alert->pressedTag = button;
        alert->getDelegate()->AlertViewButtDown(alert);
        alert->closeAlertView();
    }
    // Four 32-bit integers in the order the request carries them. The count is the number of
    // trainings, not the points they may give.
    static Bytes ht(int uid, int card, int kind, int count) {
        return Wire().i32(uid).i32(card).i32(kind).i32(count).bytes;
    }
    int uid() const { return GameLayer::instance()->getUserID(); }
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& c : engine::AudioEngine::shared()->callsOf("playEffect")) out.push_back(c.file);
        return out;
    }
    static std::string text(engine::Node* root, const char* name) { return textOf(findByName(root, name)); }
};

TEST_F(PotentialTrainingTest, RemainingRoomFromBaseValuesAndFreeRate) {
    // Lancer at level 11: (100 + 10 x 10) + (120 + 10 x 10) = 420, x 0.5 = 210.
    struct Case {
        const char* name;
        int index, level, atkPlus, defPlus, room;
    };
    // The room is the base total times the rate, less both trained values, and never below 0. With
    // 200 + 9 trained points, 210 - 209 leaves 1; with 300 it would be -90 and is given as 0.
    // Level 1 adds no growth, so only the base values count there.
    const Case cases[] = {
        {"trained 50", 20101, 11, 30, 20, 160}, {"trained 209", 20101, 11, 200, 9, 1},
        {"trained 210", 20101, 11, 210, 0, 0},  {"trained past the room", 20101, 11, 300, 0, 0},
        {"a rate of 0", 20105, 11, 0, 0, 0},    {"level 1, rate 0.4", 20102, 1, 0, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value r = card(1, c.index, c.level);
        r["card_atk_plus"] = c.atkPlus;
        r["card_def_plus"] = c.defPlus;
        EXPECT_EQ(TrainingLayer::remainingPointsOf(r), c.room);
    }
    addTrained(1, 20101, 11, 30, 20, 1);
    TrainingLayer* screen = open();
    // 210 of room less the 30 + 20 points already trained.
    EXPECT_EQ(screen->remainingPoints, 160);
    EXPECT_EQ(screen->remainingLabel->getString(), "160");
    // Shown: base at the level (200 / 220) plus the trained points.
    EXPECT_EQ(text(screen->detailLayer, "attackValue"), "230");
    EXPECT_EQ(text(screen->detailLayer, "defenceValue"), "240");
}

TEST_F(PotentialTrainingTest, FirstCardIsTheSelectedSlotElsePositionOne) {
    addTrained(1, 20101, 11, 0, 0, 1);
    addTrained(2, 20102, 11, 0, 0, 2);
    addTrained(3, 20103, 11, 0, 0, 0);
    // The selected slot counts from 0 while card_pos0 counts from 1, so 1 here means the card
    // stored with position 2.
    root->set_currentSelectedKeltoSlot(1);
    TrainingLayer* screen = open();
    EXPECT_EQ(screen->selectedCard["card_id"].asInt(), 2);
    // A second build while open starts again and does not double the screen.
    root->set_currentSelectedKeltoSlot(4);  // an empty slot: position 1's card
    TrainingLayer::instance()->initTrainingLayer();
    EXPECT_EQ(screen->selectedCard["card_id"].asInt(), 1);
    // The cells found in the tree must be exactly those in the screen's own list; cells left over
    // from the first build would make the tree's count larger.
    EXPECT_EQ(findAll<TrainingCell>(screen).size(), screen->cells.size());
    EXPECT_EQ(findAll<MyScrollView>(screen).size(), 1u);
}

TEST_F(PotentialTrainingTest, WithoutACardNothingIsSent) {
    addTrained(1, 20101, 11, 0, 0, 0);  // in no squad slot
    addStack(900, 47125, 100);
    SentFrames sent;
    TrainingLayer* screen = open();
    EXPECT_TRUE(screen->selectedCard.isNull());
    EXPECT_EQ(screen->remainingPoints, 0);
    // With no card selected, the three handlers have to return before their checks: no request, no
    // warning and no reset question.
    screen->attackerDown();
    screen->defenderDown();
    screen->newLifeButtDown();
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_EQ(lastAlert(), nullptr);
}

// With an empty card list the build ends before the buttons and the list are made, so these
// pointers stay null. Code that uses them has to allow for that state.
TEST_F(PotentialTrainingTest, NoCardsShowsOnlyTheBuiltInText) {
    TrainingLayer* screen = open();
    EXPECT_EQ(text(screen, "noCards"), "测试: 没有卡牌");
    EXPECT_EQ(screen->attackButton, nullptr);
    EXPECT_EQ(screen->listView, nullptr);
    EXPECT_TRUE(screen->cells.empty());
}

TEST_F(PotentialTrainingTest, PressChecksScrollsThenRoomThenPrice) {
    // A refused row fails exactly one check, and by one unit: 9 scrolls of 10, 4 points of room of
    // 5, 499 of 500, 799 gold of 800. The toast therefore names the check that the row is about.
    struct Case {
        const char* name;
        // The multiplier is an index, not a count: 0 trains ten times, 1 a hundred times and 2
        // once. Mode 0 is common training paid in silver, mode 1 special training paid in gold.
        int mode, multiplier, scrolls, level, trained, silver, gold;
        std::string toast;  // empty: none
        bool shortPrice;    // the not-enough popup or the top-up alert
        // A hundred special trainings need 500 points of room but are sent as count 100, with kind
        // 3 for special defence.
        int kind, count;    // the request sent (count 0: none)
    };
    // Defence presses of Lancer (defence type: no warning). Room at level 11: 210 less the
    // trained points; at level 51: 610 less them.
    const Case cases[] = {
        {"common once passes at 1 point", 0, 2, 1, 11, 209, 100, 0, "", false, 1, 1},
        {"common once, no room", 0, 2, 1, 11, 210, 100, 0, "Needs 1 points of room", false, 0, 0},
        {"common once, no scroll", 0, 2, 0, 11, 0, 100, 0, "Needs 1 training scrolls", false, 0, 0},
        {"special once at 5 points", 1, 2, 1, 11, 205, 0, 10, "", false, 3, 1},
        {"special once at 4 points", 1, 2, 1, 11, 206, 0, 10, "Needs 5 points of room for special training", false, 0,
         0},
        {"ten common, 9 scrolls", 0, 0, 9, 11, 0, 900, 0, "Needs 10 training scrolls", false, 0, 0},
        {"ten common, 10 scrolls and points, no silver", 0, 0, 10, 11, 200, 899, 0, "", true, 0, 0},
        {"ten common pass", 0, 0, 10, 11, 200, 900, 0, "", false, 1, 10},
        {"hundred special, too few scrolls", 1, 1, 99, 51, 0, 0, 800, "Needs 100 training scrolls for special training",
         false, 0, 0},
        {"hundred special, too little room", 1, 1, 100, 51, 111, 0, 800,
         "Needs 500 points of room for special training", false, 0, 0},
        {"hundred special, short of gold", 1, 1, 100, 51, 0, 0, 799, "", true, 0, 0},
        {"hundred special pass", 1, 1, 100, 51, 110, 0, 800, "", false, 3, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        doc()["silver"] = c.silver;
        doc()["gold"] = c.gold;
        // The trained points are all put on attack although defence is pressed, since both
        // attributes use up the same room. At level 51, 110 trained points leave 610 - 110 = 500,
        // just enough for a hundred special trainings.
        addTrained(1, 20101, c.level, c.trained, 0, 1);
        if (c.scrolls) addStack(900, 47125, c.scrolls);
        SentFrames sent;
        TrainingLayer* screen = open();
        // Common rows follow special ones without pressing the common button, so the table relies
        // on a newly opened screen starting in common mode.
        if (c.mode == 1) screen->trainingGoldButtDown();
        // Set directly instead of by tapping a box, because a tap on the box already ticked goes
        // back to training once.
        screen->multiplier = c.multiplier;
        screen->showGou();
        // Counted after opening, so a toast shown earlier isn't taken for the result of the press.
        const size_t toastsBefore = toasts().size();
        screen->defenderDown();
        if (c.toast.empty()) {
            EXPECT_EQ(toasts().size(), toastsBefore);
        } else {
            ASSERT_GT(toasts().size(), toastsBefore);
            EXPECT_EQ(toasts().back(), c.toast);
        }
        // The popup object may exist without being shown; only one with a parent counts. Either
        // this popup or an alert is accepted as the answer to a short price.
        const bool popup = NotEnoughLayer::existing() && NotEnoughLayer::existing()->getParent();
        EXPECT_EQ(popup || lastAlert() != nullptr, c.shortPrice);
        if (c.count == 0) {
            EXPECT_TRUE(sent.frames().empty());
        } else {
            ASSERT_EQ(sent.codes(), std::vector<std::string>{"ht"});
            EXPECT_EQ(sent.frames()[0].payload, ht(uid(), 1, c.kind, c.count));
        }
        // An alert left open would make the next row look as if its price were short.
        if (MyAlertView* a = lastAlert()) a->closeAlertView();
    }
}

TEST_F(PotentialTrainingTest, RequestKindsByModeAndAttribute) {
    struct Case {
        int mode, type, kind;
    };
    // For valid input the kind is 2 x mode + type, with type 0 for attack and 1 for defence:
    // special defence gives 2 x 1 + 1 = 3. A mode or type out of range gives -1, which is not a
    // kind that can be sent.
    for (const Case& c :
         {Case{0, 0, 0}, Case{0, 1, 1}, Case{1, 0, 2}, Case{1, 1, 3}, Case{2, 0, -1}, Case{0, 2, -1}, Case{-1, 1, -1}})
        EXPECT_EQ(TrainingLayer::returnTrainingType(c.mode, c.type), c.kind) << c.mode << "/" << c.type;
}

TEST_F(PotentialTrainingTest, PreviewAndTheMultiplierTick) {
    addTrained(1, 20101, 11, 0, 0, 1);
    TrainingLayer* screen = open();
    // The rows are steps on one screen, each starting from the multiplier the step before left
    // behind. "special hundred" presses no box: it shows that changing the mode keeps the hundred
    // chosen earlier. Moving or removing a row changes what the later ones mean.
    struct Case {
        const char* name;
        int mode;
        const char* press;  // a box to press, or null
        bool tick;
        int multiplier;
        // Special training is previewed at its upper end when repeated, ten times 5 = 50 points,
        // while a single one shows the range 2 to 5. Prices fall with quantity: one common
        // training costs 100 silver, ten cost 90 apiece and a hundred 80 apiece.
        const char* points;
        const char* price;
        const char* currency;
    };
    const Case steps[] = {
        {"common once", 0, nullptr, false, 2, "1 point", "100", "common_silver.png"},
        {"hundred", 0, "hundred", true, 1, "100 points", "8000", "common_silver.png"},
        {"hundred again: once", 0, "hundred", false, 2, "1 point", "100", "common_silver.png"},
        {"ten", 0, "ten", true, 0, "10 points", "900", "common_silver.png"},
        {"hundred while ten is ticked", 0, "hundred", true, 1, "100 points", "8000", "common_silver.png"},
        {"special hundred", 1, nullptr, true, 1, "500 points", "800", "common_gold.png"},
        {"special ten", 1, "ten", true, 0, "50 points", "90", "common_gold.png"},
        {"special once", 1, "ten", false, 2, "+2~5 point", "10", "common_gold.png"},
    };
    for (const Case& s : steps) {
        SCOPED_TRACE(s.name);
        // Pressed only on the first special step; the later ones find the mode already set.
        if (s.mode == 1 && screen->trainMode == 0) screen->trainingGoldButtDown();
        if (s.press) tapNode(findByName(screen->detailLayer, s.press));
        EXPECT_EQ(screen->multiplier, s.multiplier);
        EXPECT_EQ(screen->tick->isVisible(), s.tick);
        // Multiplier 2 hides the tick, so its position is compared only for the two boxes, index 0
        // for ten and 1 for a hundred.
        if (s.tick) {
            EXPECT_EQ(screen->tick->getPosition(), screen->tickPositions[s.multiplier]);
        }
        EXPECT_EQ(text(screen->previewLayer, "points"), s.points);
        EXPECT_EQ(text(screen->previewLayer, "price"), s.price);
        EXPECT_EQ(static_cast<engine::Sprite*>(findByName(screen->previewLayer, "currency"))->getPictureName(),
                  s.currency);
        EXPECT_EQ(screen->luckBar->isVisible(), s.mode == 1);
    }
    // Mode and multiplier stay across card changes.
    screen->selectKeltoCard(1);
    EXPECT_EQ(screen->trainMode, 1);
    EXPECT_EQ(screen->multiplier, 2);
    // The button of the active mode is drawn in full white and the other one is dimmed.
    EXPECT_EQ(screen->specialButton->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(screen->commonButton->getColor(), engine::Color3B(110, 110, 110));
}

TEST_F(PotentialTrainingTest, AttributeWarningIsAcceptedOncePerCard) {
    addTrained(1, 20101, 11, 0, 0, 1);  // atk 100 < def 120: defence type
    addTrained(2, 20103, 11, 0, 0, 2);  // atk = def: attack type
    addStack(900, 47125, 100);
    doc()["silver"] = 100000;
    SentFrames sent;
    TrainingLayer* screen = open();
    screen->attackerDown();
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_EQ(lastAlert()->alertTag, "defAddAtk");
    EXPECT_EQ(lastAlert()->getMessages().front(), "A defence hero: train attack?");
    answer(lastAlert(), 1);  // cancel: nothing
    // Cancelling must not count as acceptance, so the same press asks again below.
    EXPECT_TRUE(sent.frames().empty());
    screen->attackerDown();
    answer(lastAlert(), 0);
    EXPECT_EQ(sent.count("ht"), 1u);
    // Holds the type of the card the warning was accepted for, 1 for a defence type and 0 for an
    // attack type; -1 means nothing was accepted.
    EXPECT_EQ(screen->acceptedMismatch, 1);
    screen->attackerDown();  // straight to the checks
    EXPECT_EQ(lastAlert(), nullptr);
    // No reply is dispatched in this test, so a request still waiting for its answer doesn't block
    // the next press.
    EXPECT_EQ(sent.count("ht"), 2u);
    screen->defenderDown();  // the matching attribute never warns
    EXPECT_EQ(lastAlert(), nullptr);
    EXPECT_EQ(sent.count("ht"), 3u);
    // Another card brings the warning back; atk equal to def warns on defence only.
    screen->selectKeltoCard(2);
    EXPECT_EQ(screen->acceptedMismatch, -1);
    screen->attackerDown();
    EXPECT_EQ(lastAlert(), nullptr);
    screen->defenderDown();
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_EQ(lastAlert()->alertTag, "atkAddDef");
    answer(lastAlert(), 0);
    EXPECT_EQ(screen->acceptedMismatch, 0);
    // Coming back to card 1 warns again: the acceptance is dropped when the card changes and isn't
    // remembered for cards seen before.
    screen->selectKeltoCard(1);
    screen->attackerDown();
    EXPECT_NE(lastAlert(), nullptr);
}

TEST_F(PotentialTrainingTest, ReplyTakesScrollsByTheMultiplierSentAndToastsBySign) {
    struct Case {
        const char* name;
        int multiplier, pointAdd;
        std::string toast;  // empty: none
        std::string sound;
        int scrollsLeft;
    };
    const Case cases[] = {
        {"once, no points", 2, 0, "No points this time", "sound/otherSound/os_17.mp3", 99},
        {"ten, 5 points", 0, 5, "defence +5", "sound/otherSound/os_7.mp3", 90},
        {"hundred, -1", 1, -1, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        addTrained(1, 20101, 30, 0, 0, 1);
        addStack(900, 47125, 100);
        doc()["silver"] = 100000;
        TrainingLayer* screen = open();
        screen->multiplier = c.multiplier;
        screen->defenderDown();
        // The multiplier changed while the reply was on its way: the one sent counts.
        screen->multiplier = 2;
        // Cleared after the press, so that only sounds caused by the reply are compared.
        engine::AudioEngine::shared()->clearCalls();
        const size_t before = toasts().size();
        // The first value is the signed gain; the next two are the new attack and defence totals,
        // not increments. A gain of 5 therefore still writes 40 to a card that had 0.
        dispatchReply("ht", 0, Wire().i32(c.pointAdd).i32(7).i32(40).i32(99000).i32(500).i32(31).bytes);
        // The reply carries no scroll count, so the client subtracts the scrolls itself. In the
        // hundred row, using the multiplier current at this moment would leave 100 - 1 = 99
        // instead of 0.
        EXPECT_EQ(rec()->getItemCount(47125), c.scrollsLeft);
        EXPECT_EQ(cardOf(1)["card_atk_plus"].asInt(), 7);
        EXPECT_EQ(cardOf(1)["card_def_plus"].asInt(), 40);
        // A negative gain is silent, yet the card's points and the scrolls are still updated.
        if (c.toast.empty()) {
            EXPECT_EQ(toasts().size(), before);
            EXPECT_TRUE(effects().empty());
        } else {
            ASSERT_EQ(toasts().size(), before + 1);
            EXPECT_EQ(toasts().back(), c.toast);
            EXPECT_EQ(effects(), std::vector<std::string>{c.sound});
        }
        // The card is redrawn with its new points.
        EXPECT_EQ(text(screen->detailLayer, "defenceValue"), std::to_string(120 + 290 + 40));
        EXPECT_EQ(screen->itemCountLabel->getString(), std::to_string(c.scrollsLeft));
    }
}

TEST_F(PotentialTrainingTest, ResetIsPaidWithTheScrollOrGoldAndTakesNoScroll) {
    struct Case {
        const char* name;
        int resetScrolls, gold;
        bool asked;
        // Kind 4 resets with a reset scroll and kind 5 with 50 gold. A scroll is used first, so
        // the row with one passes with no gold at all.
        int kind;  // 0: nothing sent
    };
    const Case cases[] = {
        {"gold", 0, 50, true, 5},
        {"too little gold", 0, 49, false, 0},
        {"a reset scroll, no gold needed", 1, 0, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        doc()["gold"] = c.gold;
        addTrained(1, 20101, 11, 60, 40, 1);
        addStack(900, 47125, 10);
        if (c.resetScrolls) addStack(901, 47130, c.resetScrolls);
        SentFrames sent;
        TrainingLayer* screen = open();
        screen->newLifeButtDown();
        MyAlertView* alert = lastAlert();
        if (!c.asked) {
            // Only the top-up offer of the not-enough popup, not the reset question.
            ASSERT_NE(alert, nullptr);
            // Both cases put up an alert, so the delegate tells them apart: only the reset
            // question reports back to the training screen.
            EXPECT_NE(alert->getDelegate(), static_cast<MyAlertViewDelegate*>(screen));
            EXPECT_TRUE(sent.frames().empty());
            continue;
        }
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->alertTag, "title1");
        EXPECT_EQ(alert->getDelegate(), static_cast<MyAlertViewDelegate*>(screen));
        // With the scroll no gold price is shown.
        EXPECT_EQ(findByText(alert, "50") != nullptr, c.resetScrolls == 0);
        answer(alert, 0);
        ASSERT_EQ(sent.codes(), std::vector<std::string>{"ht"});
        EXPECT_EQ(sent.frames()[0].payload, ht(uid(), 1, c.kind, 1));
        // Training and reset share the code "ht", and this flag marks that the coming reply
        // belongs to a reset.
        EXPECT_TRUE(screen->resetPending);
        const size_t before = toasts().size();
        dispatchReply("ht", 0, Wire().i32(0).i32(0).i32(0).i32(5000).i32(c.gold).i32(30).bytes);
        EXPECT_FALSE(screen->resetPending);
        EXPECT_EQ(cardOf(1)["card_atk_plus"].asInt(), 0);
        // A reset leaves the training scrolls alone. It also shows no toast, although a training
        // reply with a gain of 0 would say that no points were won.
        EXPECT_EQ(rec()->getItemCount(47125), 10);
        EXPECT_EQ(toasts().size(), before);
        // With both trained values at 0, the card has its whole room of 210 back.
        EXPECT_EQ(screen->remainingPoints, 210);
    }
}

TEST_F(PotentialTrainingTest, RefusedResetLeavesNothingPending) {
    addTrained(1, 20101, 11, 60, 40, 1);
    addStack(900, 47125, 10);
    doc()["silver"] = 100000;
    TrainingLayer* screen = open();
    screen->newLifeButtDown();
    answer(lastAlert(), 0);
    dispatchReply("ht", 507);
    // The refused request has to leave the pending list too. If it stayed, the next reply would be
    // matched with the old reset and would neither take a scroll nor show a toast.
    EXPECT_EQ(ReturnTrainingData::shared()->pendingFor("ht"), 0u);
    // The next training's reply takes its scroll and shows its toast.
    screen->defenderDown();
    const size_t before = toasts().size();
    dispatchReply("ht", 0, Wire().i32(1).i32(60).i32(41).i32(99000).i32(500).i32(30).bytes);
    EXPECT_EQ(rec()->getItemCount(47125), 9);
    EXPECT_EQ(toasts().size(), before + 1);
}

TEST_F(PotentialTrainingTest, ReplyAfterTheScreenClosedStillWritesTheCardItWasFor) {
    addTrained(1, 20101, 11, 0, 0, 1);
    addTrained(2, 20102, 11, 0, 0, 2);
    addStack(900, 47125, 10);
    doc()["silver"] = 100000;
    TrainingLayer* screen = open();
    screen->defenderDown();
    screen->onClose();
    stepFrames(2);
    // The reply doesn't name its card, so the id must have been kept when the request was sent.
    // The checks below read the record only, since the screen is closed.
    dispatchReply("ht", 0, Wire().i32(3).i32(0).i32(3).i32(99000).i32(500).i32(30).bytes);
    EXPECT_EQ(cardOf(1)["card_def_plus"].asInt(), 3);
    EXPECT_EQ(cardOf(2)["card_def_plus"].asInt(), 0);
    EXPECT_EQ(rec()->getItemCount(47125), 9);
}

TEST_F(PotentialTrainingTest, CardWithoutItsHeroRowIsShownAndLogged) {
    addTrained(1, 29999, 11, 0, 0, 1);
    // The capture has to exist before the screen opens, because the message is logged during the
    // build.
    engine::LogCapture log;
    TrainingLayer* screen = open();
    EXPECT_TRUE(log.contains("training: card 1 has no hero row 29999"));
    // Without a hero row there are no base values to compute room from, so it is 0, but the card
    // still gets its cell.
    EXPECT_EQ(screen->remainingPoints, 0);
    EXPECT_EQ(screen->cells.size(), 1u);
}

// A total of 0 is shown as a word, not as the digit; this card has neither base values at level 1
// nor trained points.
TEST_F(PotentialTrainingTest, ZeroTotalsShowTheNoneText) {
    addTrained(1, 20106, 1, 0, 0, 1);
    TrainingLayer* screen = open();
    EXPECT_EQ(text(screen->detailLayer, "attackValue"), "None");
    EXPECT_EQ(text(screen->detailLayer, "defenceValue"), "None");
}

TEST_F(PotentialTrainingTest, GraftEntryClearsThePairAndPushesTheGraftScreen) {
    addTrained(1, 20101, 11, 0, 0, 1);
    // Ids left from an earlier choice. They live in a shared object that outlasts the screens, so
    // entering the graft screen has to clear both.
    ReturnTrainingData::shared()->graftSourceId = 4;
    ReturnTrainingData::shared()->graftTargetId = 5;
    TrainingLayer* screen = open();
    screen->potentialGraftBtnDown();
    stepFrames(1);
    EXPECT_EQ(ReturnTrainingData::shared()->graftSourceId, 0);
    EXPECT_EQ(ReturnTrainingData::shared()->graftTargetId, 0);
    engine::Array* stack = hub->getScreenStack();
    // The cast gives null if the top of the stack is any other kind of screen.
    EXPECT_NE(dynamic_cast<PotentialGraftLayer*>(stack->lastObject()), nullptr);
    // After a graft the card below is redrawn with its new points.
    Json::Value& c = doc()["cardListJson"]["1"];
    // The record is changed without telling the screen, so the label can reach 200 + 12 = 212 only
    // if the "hw" reply makes the covered training screen read its card again.
    c["card_atk_plus"] = 12;
    dispatchReply("hw", 0, Wire().i32(100).i32(47140).i32(0).i32(12).i32(0).bytes);
    EXPECT_EQ(text(screen->detailLayer, "attackValue"), std::to_string(200 + 12));
}

}  // namespace
}  // namespace kt::test
