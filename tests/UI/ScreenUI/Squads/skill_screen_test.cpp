// The skill screen, its keep-or-cancel popup and the re-roll group popup, on the growth
// fixtures: the re-roll road with its confirmation, the bytes sent, the popup's answers
// and what the replies close and redraw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/ReturnSkillData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenSkillIntroduce.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"
#include "tests/UI/ScreenUI/ScreenTraining/TrainingTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

using kt::services::Wire;
using kt::services::WireReader;

// The tests press the re-roll and popup buttons by calling their handlers, read the requests from
// a SentFrames and answer them with dispatchReply. A re-roll goes out as "hr"; its reply plays an
// animation and then opens the popup, which sends "hv" to keep the skill or "hk" to cancel. The
// reply to either closes the popup and updates the card record.
class SkillScreenTest : public TrainingTest {
protected:
    void SetUp() override {
        TrainingTest::SetUp();
        // The shared object outlives a test, so kept requests, the card id and the handler set by
        // an earlier screen are cleared before each one.
        ReturnSkillData* m = ReturnSkillData::shared();
        m->dropKeptRequests();
        m->skillCardId = 0;
        m->setNewSkillHandler(nullptr, nullptr);
    }
    // Sage (5 stars) with both skills, the active bits given.
    ScreenSkillIntroduce* open(int active, int tmpSkill = 0, int index = 10103) {
        Json::Value c = card(5, index);
        // Bit 0 stands for slot 0 and bit 1 for slot 1, so 3 makes both active. A nonzero tmpSkill
        // is a result still waiting for its answer, and the screen opens the popup for it.
        c["activeSkills"] = active;
        c["tmpSkill"] = tmpSkill;
        addCard(c);
        ScreenSkillIntroduce* screen = ScreenSkillIntroduce::create();
        screen->initSkillIntroduce(c);
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    MyAlertView* openAlert() {
        for (MyAlertView* a : onRoot<MyAlertView>()) {
            // Closed alerts may still be under the root and are passed over.
            if (!a->isClosed()) return a;
        }
        return nullptr;
    }
    std::vector<KTSkillChangeSuss*> popups() { return onRoot<KTSkillChangeSuss>(); }
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    // Reads the card id and the slot from the last request, after skipping one integer. At least
    // one frame must have been sent, as back() on an empty list is undefined. The slot is counted
    // from one here: washButtons[1] sends 2.
    static std::pair<int, int> hrFields(const SentFrames& sent) {
        WireReader in(sent.frames().back().payload);
        in.i32();
        const int cardId = in.i32();
        return {cardId, in.i32()};
    }
};

TEST_F(SkillScreenTest, ActiveBitsDecideWhichReRollAnswers) {
    struct Case {
        int active, slot;
        bool refused;
    };
    for (const Case& c : {Case{1, 0, false}, Case{1, 1, true}, Case{2, 0, true}, Case{2, 1, false}, Case{3, 0, false},
                          Case{3, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.active) + " slot " + std::to_string(c.slot));
        // The cases share one hub, so the screen of the case before is closed before the next card
        // is stored.
        hub->closeScreenChildrens();
        stepFrames(2);
        reset();
        ScreenSkillIntroduce* screen = open(c.active);
        ASSERT_NE(screen->washButtons[c.slot], nullptr);
        // With active 2, slot 0 gives 2 & 1 = 0 and is grey; slot 1 gives 2 & 2 = 2 and is not.
        EXPECT_EQ(screen->washButtons[c.slot]->isGrayScale(), (c.active & (1 << c.slot)) == 0);
        // Toasts from earlier cases may still be up, so only an increase counts as a refusal.
        const size_t before = toasts().size();
        screen->washSkillButtDown(screen->washButtons[c.slot]);
        EXPECT_EQ(toasts().size() > before, c.refused);
        EXPECT_EQ(openAlert() != nullptr, !c.refused);
        // An alert left open would be found by openAlert in the next case and taken for a new one.
        if (MyAlertView* a = openAlert()) a->closeAlertView();
        stepFrames(1);
    }
}

TEST_F(SkillScreenTest, FirstReRollConfirmsLaterOnesGoStraight) {
    ScreenSkillIntroduce* screen = open(3);
    SentFrames sent;
    screen->washSkillButtDown(screen->washButtons[1]);
    MyAlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getMessages().front(), "Re-roll for 50 gold?");
    // The press alone sends nothing; the request waits for the alert's answer.
    EXPECT_TRUE(sent.frames().empty());
    alert->pressedTag = 0;
    screen->AlertViewButtDown(alert);
    alert->closeAlertView();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hr"});
    EXPECT_EQ(hrFields(sent), std::make_pair(5, 2));
    stepFrames(1);
    // The answer is remembered on the screen and not per slot: it was given for slot 1, and slot 0
    // no longer asks either.
    screen->washSkillButtDown(screen->washButtons[0]);
    EXPECT_EQ(openAlert(), nullptr);
    ASSERT_EQ(sent.codes().size(), 2u);
    EXPECT_EQ(hrFields(sent), std::make_pair(5, 1));
    // Not enough gold: the gold popup, nothing sent.
    doc()["gold"] = 10;
    screen->washSkillButtDown(screen->washButtons[0]);
    // Ten gold does not cover the price of 50, so the count stays at the two requests from before.
    EXPECT_EQ(sent.codes().size(), 2u);
}

TEST_F(SkillScreenTest, ReplyPlaysUnderAMaskThenKeepClosesOnItsReply) {
    ScreenSkillIntroduce* screen = open(3);
    // Sets the state an accepted alert leaves behind, so the press sends at once.
    screen->confirmed = true;
    screen->washSkillButtDown(screen->washButtons[0]);
    // This reply has the new skill first and the gold left second.
    dispatchReply("hr", 0, Wire().i32(7013).i32(450).bytes);
    EXPECT_EQ(rec()->getGold(), 450);
    EXPECT_NE(screen->mask, nullptr);
    // While the animation plays there is a mask and no popup yet; when it ends, the mask goes and
    // the popup comes.
    EXPECT_TRUE(popups().empty());
    stepFrames(2);  // the animation ends
    EXPECT_EQ(screen->mask, nullptr);
    ASSERT_EQ(popups().size(), 1u);
    KTSkillChangeSuss* popup = popups()[0];
    EXPECT_EQ(popup->getRewards().front(), (KTReward{7, 7013, 1, 0}));
    EXPECT_NE(findByName(popup, "effect"), nullptr);
    // Starts here so that the "hr" from above is not in the list.
    SentFrames sent;
    popup->changeSkill();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hv"});
    // A refused keep leaves the popup open.
    dispatchReply("hv", 301);
    // A frame is run before counting, since a popup that had been told to close might otherwise
    // still be there.
    stepFrames(1);
    EXPECT_EQ(popups().size(), 1u);
    popup->changeSkill();
    dispatchReply("hv", 0, Wire().i32(7013).i32(0).i32(1).bytes);
    stepFrames(2);
    EXPECT_TRUE(popups().empty());
    // Button 0 was pressed, so the kept skill lands in skill0.
    EXPECT_EQ(cardOf(5)["skill0"].asInt(), 7013);
    EXPECT_EQ(screen->mainSkill, 7013);  // rebuilt from the record
}

TEST_F(SkillScreenTest, CancelTwiceSendsTwoAndTheFirstReplyCloses) {
    ScreenSkillIntroduce* screen = open(3, 7013);
    (void)screen;
    // No re-roll was made here: the pending 7013 on the card opens the popup. The card id, set to
    // 0 in SetUp, is filled in as well, although no reply has named it.
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(ReturnSkillData::shared()->skillCardId, 5);
    SentFrames sent;
    popups()[0]->cancelBtnDown();
    // The popup is still there for a second press, because cancelling waits for the reply before
    // it closes.
    popups()[0]->cancelBtnDown();
    EXPECT_EQ(sent.codes(), (std::vector<std::string>{"hk", "hk"}));
    // The reply names the card, 5, and clears its pending skill, so the popup will not come back
    // on the next opening.
    dispatchReply("hk", 0, Wire().i32(5).bytes);
    stepFrames(1);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(cardOf(5)["tmpSkill"].asInt(), 0);
    dispatchReply("hk", 0, Wire().i32(5).bytes);  // the second reply finds nothing to close
}

TEST_F(SkillScreenTest, PendingSkillReopensItsPopup) {
    struct Case {
        int tmp, shown;
        int index;
    };
    // The id shown for 10203000 is 10203, the value without its last three digits, while 7013 is
    // shown as it is.
    for (const Case& c : {Case{10203000, 10203, 10103}, Case{7013, 7013, 10103}, Case{7013, 7013, 10102}}) {
        SCOPED_TRACE(c.tmp);
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        stepFrames(2);
        reset();
        open(3, c.tmp, c.index);
        ASSERT_EQ(popups().size(), 1u);
        EXPECT_EQ(popups()[0]->getRewards().front().id, c.shown);
    }
    // A hero above three stars without its second skill: no popup, one re-roll button.
    hub->removeAllGameLayerChildren();
    hub->closeScreenChildrens();
    stepFrames(2);
    reset();
    // The card is built by hand because open() gives the hero both skills, and this case needs
    // skill1 to be 0.
    Json::Value c = card(5, 10103);
    c["skill1"] = 0;
    c["tmpSkill"] = 7013;
    addCard(c);
    ScreenSkillIntroduce* screen = ScreenSkillIntroduce::create();
    screen->initSkillIntroduce(c);
    EXPECT_TRUE(popups().empty());
    EXPECT_NE(screen->washButtons[0], nullptr);
    EXPECT_EQ(screen->washButtons[1], nullptr);
    EXPECT_EQ(screen->block2, nullptr);
}

TEST_F(SkillScreenTest, LeavingWithAReRollOutOnlyPaysOnTheReply) {
    ScreenSkillIntroduce* screen = open(3);
    screen->confirmed = true;
    screen->washSkillButtDown(screen->washButtons[0]);
    hub->removeScreenUIChild(screen);
    // The frames and the drain let go of what still holds the removed screen before the reply
    // arrives, so the reply has to be handled without it.
    stepFrames(2);
    engine::AutoreleasePool::drain();
    dispatchReply("hr", 0, Wire().i32(7013).i32(440).bytes);
    stepFrames(2);
    // The gold belongs to the player's record and is updated even with no screen open to show the
    // result.
    EXPECT_EQ(rec()->getGold(), 440);
    EXPECT_TRUE(popups().empty());
}

TEST_F(SkillScreenTest, GroupPopupRowsAndCaptions) {
    ScreenSkillIntroduce* screen = open(3);
    // The handler is given the group's own node, as a real press would do, and opens the popup for
    // that group.
    screen->updateSkillButtDown(findByName(screen->scrollView, "group0"));
    auto cells = onRoot<UpdateSkillCell>();
    ASSERT_EQ(cells.size(), 1u);
    UpdateSkillCell* group0 = cells[0];
    EXPECT_EQ(group0->firstSkill, 7001);
    // Grade 4 is 7003; the group has no grade 3, so row 1 shows no caption.
    EXPECT_EQ(group0->get_SkillMeta(0)["name"].asString(), "Gale");
    EXPECT_TRUE(group0->get_SkillMeta(1).isNull());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(findByName(group0, "row1caption" + std::to_string(k)), nullptr);
    // Group 1 is of type 44: A = 0 moves caption 2 to where caption 1 starts.
    screen->updateSkillButtDown(findByName(screen->scrollView, "group1"));
    cells = onRoot<UpdateSkillCell>();
    // The second popup opens beside the first, which stays, so the newer one is at index 1.
    ASSERT_EQ(cells.size(), 2u);
    UpdateSkillCell* group1 = cells[1];
    EXPECT_EQ(findByName(group1, "row0caption0"), nullptr);
    engine::Node* second = findByName(group1, "row0caption1");
    engine::Node* firstBelow = findByName(group1, "row1caption0");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(firstBelow, nullptr);
    // Row 1 still has its first caption, so its position shows where the second caption of row 0
    // should have moved.
    EXPECT_FLOAT_EQ(second->getPositionX(), firstBelow->getPositionX());
    auto* third = dynamic_cast<engine::LabelTTF*>(findByName(group1, "row0caption2"));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getString(), "DefCount");
}

// The value label that follows a caption on its row.
std::string valueAfter(engine::Node* cell, engine::Node* caption) {
    // A value starts exactly where its caption ends, so the two positions are compared for
    // equality, without a tolerance. An empty string means that no label starts there.
    const float x = caption->getPositionX() + caption->getContentSize().width;
    for (engine::Node* child : cell->getChildren()) {
        auto* label = dynamic_cast<engine::LabelTTF*>(child);
        // The caption itself is left out, because with a width of 0 it would match its own end.
        if (label && label != caption && label->getPositionX() == x && label->getPositionY() == caption->getPositionY())
            return label->getString();
    }
    return "";
}

TEST_F(SkillScreenTest, GradeRowCaptionsOfTheSwappedAndHealingTypes) {
    ScreenSkillIntroduce* screen = open(3, 0, 10107);
    screen->updateSkillButtDown(findByName(screen->scrollView, "group0"));
    screen->updateSkillButtDown(findByName(screen->scrollView, "group1"));
    auto cells = onRoot<UpdateSkillCell>();
    ASSERT_EQ(cells.size(), 2u);
    struct Row {
        int group, row, caption;
        const char* text;  // nullptr: hidden
        const char* value;
    };
    // Each row gives the group, the grade row and the caption number, then the texts expected. The
    // percent signs are the full-width character, and a plain % would not compare equal.
    const Row rows[] = {
        // Type 51: A and B swap, and the first two captions name both values.
        {0, 0, 0, "AtkDef", "6％"},
        {0, 0, 1, "DefAtk", "5％"},
        {0, 0, 2, nullptr, ""},
        {0, 2, 0, "AtkDef", "3％"},
        {0, 2, 1, nullptr, ""},
        {0, 3, 0, "AtkDef", "2％"},
        {0, 3, 1, "DefAtk", "1％"},
        // Type 38: the third caption adds the heal tip; a B of 0 hides the second.
        {1, 0, 0, "Atk", "4％"},
        {1, 0, 1, nullptr, ""},
        {1, 0, 2, "DefHeal", "12％"},
        {1, 1, 0, nullptr, ""},
        {1, 2, 1, "Def", "2％"},
        {1, 2, 2, "DefHeal", "5％"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("group " + std::to_string(r.group) + " row " + std::to_string(r.row) + " caption " +
                     std::to_string(r.caption));
        auto* caption = dynamic_cast<engine::LabelTTF*>(
            findByName(cells[r.group], "row" + std::to_string(r.row) + "caption" + std::to_string(r.caption)));
        if (!r.text) {
            // A hidden caption has no node at all, so there is no value to look up and the rest of
            // the case is skipped.
            EXPECT_EQ(caption, nullptr);
            continue;
        }
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getString(), r.text);
        EXPECT_EQ(valueAfter(cells[r.group], caption), r.value);
    }
    // The heal caption follows the first value, 3 points on, since the second is hidden.
    engine::Node* first = findByName(cells[1], "row0caption0");
    engine::Node* third = findByName(cells[1], "row0caption2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    // The right edge of the first caption is where its value begins, so the heal caption has to
    // start beyond that point.
    EXPECT_GT(third->getPositionX(), first->getPositionX() + first->getContentSize().width);
}

}  // namespace
}  // namespace kt::test
