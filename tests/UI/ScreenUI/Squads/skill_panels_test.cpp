// The sage-art screen and its result popup, the combination-skill panels, the skill
// introduction popup and the drop sources popup, on the growth fixtures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskChapterLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/ScreenUI/Squads/ReturnSkillData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenMagicIntroduce.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThingsDropLayer.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/ScreenUI/Squads/ThingSkillPanels.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"
#include "engine/PictureSizes.h"
#include "engine/TextureCache.h"
#include "tests/UI/ScreenUI/ScreenTraining/TrainingTestKit.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

using kt::services::Wire;
using kt::services::WireReader;

// These tests stand in for the player and the server. They call the button handlers directly,
// catch what is sent in a SentFrames, feed the answer through dispatchReply, and step frames or
// seconds so that animations and closings run. Results are then read from named nodes under the
// root and from the hero's card record.
class SkillPanelsTest : public TrainingTest {
protected:
    void SetUp() override {
        TrainingTest::SetUp();
        // ReturnSkillData is one shared object, so requests and ids kept by an earlier test would
        // still be there when this one starts.
        ReturnSkillData* m = ReturnSkillData::shared();
        m->dropKeptRequests();
        m->magicCardId = m->washMagicId = 0;
    }
    // Opens the screen for card 5, with magic[i] as the content of slot i; -99 stands for a slot
    // not yet opened. The same card goes into the record and to the screen, because replies change
    // the record and cardOf(5) reads it back.
    ScreenMagicIntroduce* openMagic(std::vector<int> magic) {
        Json::Value c = card(5, 10101);
        c["card_magic"] = Json::Value(Json::arrayValue);
        for (int v : magic) c["card_magic"].append(v);
        addCard(c);
        ScreenMagicIntroduce* screen = ScreenMagicIntroduce::create();
        screen->initSkillIntroduce(c);
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    static std::string text(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::LabelTTF*>(findByName(root, name));
        return label ? label->getString() : std::string("<none>");
    }
    MyAlertView* openAlert() {
        for (MyAlertView* a : onRoot<MyAlertView>()) {
            // A closed alert can still hang under the root, so nullptr here means that no alert is
            // waiting for an answer.
            if (!a->isClosed()) return a;
        }
        return nullptr;
    }
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    // Cell i and washButtons[i] belong to the same slot.
    engine::Node* cell(ScreenMagicIntroduce* s, int i) {
        return findByName(s->scrollView, "magicCell" + std::to_string(i));
    }
};

// ---- sage art --------------------------------------------------------------------------------

TEST_F(SkillPanelsTest, SageArtSlotsOpenAndLocked) {
    ScreenMagicIntroduce* screen = openMagic({3, -99, -99, -99});
    EXPECT_EQ(text(cell(screen, 0), "force"), "Water");
    EXPECT_EQ(text(cell(screen, 0), "effect"), "Water +10");
    EXPECT_FALSE(screen->washButtons[0]->isGrayScale());
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(text(cell(screen, i), "force"), "？？？");
        EXPECT_EQ(text(cell(screen, i), "effect"), "Open by training");
        EXPECT_NE(findByName(cell(screen, i), "lock"), nullptr);
        EXPECT_TRUE(screen->washButtons[i]->isGrayScale());
    }
    // Recording begins after the screen is open, so an empty list speaks for the press alone.
    SentFrames sent;
    // The handler is called directly although the button is grey, so the refusal has to come from
    // the handler itself: a toast, no alert, no request.
    screen->washSkillButtDown(screen->washButtons[2]);
    EXPECT_EQ(toasts().back(), "Sage art locked");
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_TRUE(sent.frames().empty());
}

TEST_F(SkillPanelsTest, SageArtReRollKeepAndRedraw) {
    ScreenMagicIntroduce* screen = openMagic({3, 1, -99, -99});
    SentFrames sent;
    screen->washSkillButtDown(screen->washButtons[1]);
    MyAlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTag, "washMagic");
    EXPECT_EQ(alert->getMessages().front(), "Re-roll for 20 gold?");
    // A pressedTag of 0 is the answer that lets the re-roll go out. The test sets it and calls the
    // handler itself, then closes the alert as a separate step.
    alert->pressedTag = 0;
    screen->AlertViewButtDown(alert);
    alert->closeAlertView();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"1i"});
    // After one skipped integer come the card id and the slot. The slot is sent counted from zero:
    // washButtons[1] sends 1.
    WireReader in(sent.frames()[0].payload);
    in.i32();
    EXPECT_EQ(in.i32(), 5);
    EXPECT_EQ(in.i32(), 1);
    stepFrames(1);
    screen->washSkillButtDown(screen->washButtons[0]);  // confirmed once: straight away
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_EQ(sent.codes().size(), 2u);

    // The reply holds the gold left, 480, then the new force, 2. Two re-rolls are out by now, for
    // slot 1 and then slot 0, and the result is shown for slot 0.
    dispatchReply("1i", 0, Wire().i32(480).i32(2).bytes);
    EXPECT_NE(screen->mask, nullptr);
    // The animation has to last longer than 0.7 s and be over by 1.5 s; the popup may not show
    // before its end.
    stepSeconds(0.7f);
    EXPECT_TRUE(onRoot<ReturnMagicWash>().empty());
    stepSeconds(0.8f);
    EXPECT_EQ(screen->mask, nullptr);
    auto popups = onRoot<ReturnMagicWash>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->force, 2);
    EXPECT_EQ(text(popups[0], "force"), "Stone");
    EXPECT_EQ(text(popups[0], "effect"), "Stone +10");  // slot 0, the slot re-rolled last
    popups[0]->changeSkill();
    stepFrames(1);
    // The popup is gone before any reply to "1j" has come, whereas the card is checked only after
    // that reply.
    EXPECT_TRUE(onRoot<ReturnMagicWash>().empty());
    ASSERT_EQ(sent.codes().back(), "1j");
    // The reply carries 0 and 2, and entry 0 of card_magic goes from 3 to 2; the cell behind is
    // redrawn to match.
    dispatchReply("1j", 0, Wire().i32(0).i32(2).bytes);
    stepFrames(1);
    EXPECT_EQ(cardOf(5)["card_magic"][0].asInt(), 2);
    EXPECT_EQ(text(cell(screen, 0), "force"), "Stone");
}

// The re-roll's reply written twice: one animation under one mask, one result popup, and no
// mask left over the screen afterwards (it would take every touch).
TEST_F(SkillPanelsTest, SageArtReRollReplyTwiceLeavesNoMaskBehind) {
    ScreenMagicIntroduce* screen = openMagic({3, -99, -99, -99});
    // Skips the alert, so the press sends its request at once.
    screen->needsConfirmation = false;
    screen->washSkillButtDown(screen->washButtons[0]);
    dispatchReply("1i", 0, Wire().i32(480).i32(2).bytes);
    // One frame is far less than the animation takes, so the second reply arrives while the first
    // is still playing.
    stepFrames(1);
    dispatchReply("1i", 0, Wire().i32(480).i32(2).bytes);
    // Three seconds is enough for two animations of at most 1.5 s, even one after the other.
    stepSeconds(3.f);
    size_t masks = 0;
    // The masks are counted among the children because screen->mask can point to one at most; a
    // second mask would not show up there.
    for (engine::Node* child : screen->getChildren()) masks += dynamic_cast<MaskLayer*>(child) != nullptr;
    EXPECT_EQ(masks, 0u);
    EXPECT_EQ(findByName(screen, "zhuigan"), nullptr);
    auto popups = onRoot<ReturnMagicWash>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->force, 2);
    // The gold in the reply is the new total and not a difference, so taking it twice still gives
    // 480.
    EXPECT_EQ(ReturnBaseData::instance()->getGold(), 480);
}

TEST_F(SkillPanelsTest, SageArtCancelSendsNothing) {
    ScreenMagicIntroduce* screen = openMagic({3, -99, -99, -99});
    screen->needsConfirmation = false;
    screen->washSkillButtDown(screen->washButtons[0]);
    dispatchReply("1i", 0, Wire().i32(480).i32(1).bytes);
    stepSeconds(1.5f);
    auto popups = onRoot<ReturnMagicWash>();
    ASSERT_EQ(popups.size(), 1u);
    // Created after the re-roll, so that its "1i" is not counted and the list shows only what
    // closing sends.
    SentFrames sent;
    popups[0]->onClose();
    stepFrames(1);
    EXPECT_TRUE(sent.frames().empty());
    // The rolled force was 1; the card still has its 3, since closing without changeSkill keeps
    // the old one.
    EXPECT_EQ(cardOf(5)["card_magic"][0].asInt(), 3);
}

// ---- combination-skill panels and the skill popup --------------------------------------------

TEST_F(SkillPanelsTest, BonusPhrasesAndFillLists) {
    // The first argument is the attack bonus, the second the defence bonus. A phrase comes back
    // only when exactly one of them is nonzero: both zero, or 3 and 4 together, give no value.
    EXPECT_EQ(ThingSkillDescribe::getTwoOfa(0, 15), "defence +15%");
    EXPECT_EQ(ThingSkillDescribe::getTwoOfa(15, 0), "attack +15%");
    EXPECT_FALSE(ThingSkillDescribe::getTwoOfa(0, 0));
    EXPECT_FALSE(ThingSkillDescribe::getTwoOfa(3, 4));
    using F = std::vector<std::string>;
    // The second argument picks one of the hero's combination skills. The list holds the fills for
    // its text in order, with the bonus phrase after the condition it belongs to.
    EXPECT_EQ(ThingSkillDescribe::fillsOf(10106, 0), (F{"<Blade><Sage>", "defence +15%"}));
    EXPECT_EQ(ThingSkillDescribe::fillsOf(10106, 1), (F{"3", "attack +15%"}));
    EXPECT_EQ(ThingSkillDescribe::fillsOf(10106, 2), F{"<Blade>"});  // cut at the missing bonus
    EXPECT_EQ(ThingSkillDescribe::fillsOf(10106, 3), (F{"Fire", "Pair", "attack +5%", "Fire", "defence +6%"}));
    EXPECT_TRUE(ThingSkillDescribe::fillsOf(10106, 4).empty());
}

TEST_F(SkillPanelsTest, CombinationPanelGreyUnlessActiveInTheSquad) {
    // Neither the detail screen nor the panels are added to the hub, so the RefPtrs keep them
    // alive. The detail screen is declared first and therefore released last, after the panels set
    // up from it.
    engine::RefPtr<ScreenThings> detail(ScreenThings::create());
    detail->staticIndex = 10106;
    detail->caller = 0;  // a handbook view: always grey
    detail->squadPos = 1;
    detail->thingId = 5;
    engine::RefPtr<ThingSkillDescribe> panel(ThingSkillDescribe::create());
    panel->initThingSkillDescribe(0, detail.get());
    EXPECT_FALSE(panel->active);
    auto* name = dynamic_cast<engine::LabelTTF*>(findByName(panel.get(), "name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Duo");
    EXPECT_NE(findByName(panel.get(), "text"), nullptr);
    engine::RefPtr<ThingSkillDescribe> odd(ThingSkillDescribe::create());
    // Entry 4 is also the one for which fillsOf gives an empty list. Only the text is left out;
    // the name is still drawn.
    odd->initThingSkillDescribe(4, detail.get());
    EXPECT_EQ(findByName(odd.get(), "text"), nullptr);  // a kind above 9: no text
    EXPECT_NE(findByName(odd.get(), "name"), nullptr);
}

TEST_F(SkillPanelsTest, SkillPopupUnlockLineAndOutsideTouch) {
    // A panel of its real proportions, so its controls sit at its edges.
    engine::PictureSizes::shared()->set("bg_yellow.png", engine::Size(280, 300));
    // A texture already cached for this picture could keep its earlier size, so unused ones are
    // dropped before the popup loads it.
    engine::TextureCache::shared()->removeUnusedTextures();
    engine::RefPtr<ThingSkillIntroduce> open(ThingSkillIntroduce::create());
    // The limit is inclusive: level 20 opens slot 1, while level 19 below shows the lock and the
    // level needed, "20".
    open->initThingSkillIntroduce(1, 20, 7001);  // level limit of slot 1 is 20
    EXPECT_EQ(text(open.get(), "unlock"), "已开启");
    EXPECT_EQ(findByName(open.get(), "lock"), nullptr);
    EXPECT_EQ(text(open.get(), "description"), "Burns");
    ThingSkillIntroduce* locked = ThingSkillIntroduce::create();
    locked->initThingSkillIntroduce(1, 19, 7001);
    EXPECT_EQ(text(locked, "unlock"), "20");
    EXPECT_NE(findByName(locked, "lock"), nullptr);
    hub->addGameLayerChild(locked);
    stepSeconds(0.5f);
    // The box is taken in world coordinates, as the points given to tap are. The middle must leave
    // the popup open; 5 points outside the lower left corner must close it.
    const engine::Rect inside = locked->background->worldBoundingBox();
    tap({inside.getMidX(), inside.getMidY()});
    EXPECT_EQ(onRoot<ThingSkillIntroduce>().size(), 1u);
    tap({inside.getMinX() - 5, inside.getMinY() - 5});
    stepFrames(1);
    EXPECT_TRUE(onRoot<ThingSkillIntroduce>().empty());
    // The size table is shared, so the entry would otherwise stay for the tests that follow.
    engine::PictureSizes::shared()->remove("bg_yellow.png");
}

// ---- drop sources ----------------------------------------------------------------------------

TEST_F(SkillPanelsTest, DropSourceRowsFollowThePictureId) {
    ScreenThingsDropLayer* drop = ScreenThingsDropLayer::create();
    drop->initWithData(2, 10105);  // "pid" 10101: the base hero's sources
    EXPECT_EQ(drop->recordId, 10101);
    engine::Node* rows = drop->scrollView;
    EXPECT_EQ(text(findByName(rows, "row0"), "phase"), "Forest-Gate");
    EXPECT_EQ(text(findByName(rows, "row1"), "phase"), "Peak-Summit");
    engine::Node* other = findByName(rows, "row2");
    ASSERT_NE(other, nullptr);
    // This row is only a sentence around the place, with no button to go there.
    EXPECT_EQ(findByName(other, "go"), nullptr);
    EXPECT_EQ(text(other, "before"), "Found in");
    EXPECT_EQ(text(other, "after"), "places");
    ScreenThingsDropLayer* item = ScreenThingsDropLayer::create();
    item->initWithData(4, 47145);
    EXPECT_NE(findByName(item->scrollView, "row0"), nullptr);
    EXPECT_EQ(findByName(item->scrollView, "row1"), nullptr);
    ScreenThingsDropLayer* none = ScreenThingsDropLayer::create();
    // A kind without sources still builds its scroll view, just with no rows in it.
    none->initWithData(9, 10101);
    EXPECT_EQ(findByName(none->scrollView, "row0"), nullptr);
}

TEST_F(SkillPanelsTest, GoNeedsTheProgressThenOpensTheChapterAndAsks) {
    struct Case {
        int row;
        const char* progressKey;
        int progress;
        bool goes;
        int chapter, mode;
    };
    // The needed progress is inclusive: 1000 is refused and 1001 goes to chapter 11. Row 1 is
    // measured against the hero progress instead and leads to chapter 21 in mode 1.
    for (const Case& c : {Case{0, "task_progress", 1000, false, 0, 0}, Case{0, "task_progress", 1001, true, 11, 0},
                          Case{1, "heroTask_progress", 2001, true, 21, 1}}) {
        // Gives each case its own number in a failure message: 0, 1 and 11.
        SCOPED_TRACE(c.row * 10 + c.goes);
        reset();
        // The refused case leaves its popup open, so the layer is emptied before the next case
        // counts popups.
        hub->removeAllGameLayerChildren();
        stepFrames(1);
        doc()[c.progressKey] = c.progress;
        // Opened from the hero's detail screen, with the village on the tab bar.
        hub->buttDownEffect(ScreenUI::kTabVillage);
        hub->addScreenUiChild(ScreenThings::create());
        ScreenThingsDropLayer* drop = ScreenThingsDropLayer::create();
        drop->initWithData(2, 10101);
        hub->addGameLayerChild(drop);
        SentFrames sent;
        // The buttons share the name "go", so the row is looked up first and the button inside it.
        engine::Node* go = findByName(findByName(drop->scrollView, "row" + std::to_string(c.row)), "go");
        ASSERT_NE(go, nullptr);
        if (c.row == 0) {
            drop->ordinaryBtnDown(go);
        } else {
            drop->heroBtnDown(go);
        }
        if (!c.goes) {
            EXPECT_EQ(toasts().back(), "Clear the stage first");
            EXPECT_TRUE(sent.frames().empty());
            EXPECT_EQ(onRoot<ScreenThingsDropLayer>().size(), 1u);
            continue;
        }
        ASSERT_EQ(sent.codes().back(), "tt");
        WireReader in(sent.frames().back().payload);
        in.i32();
        EXPECT_EQ(in.i32(), c.chapter);
        EXPECT_EQ(in.i32(), c.mode);
        // No reply is dispatched in this test: the chapter and the mode are already set when the
        // request goes out.
        EXPECT_EQ(ReturnTaskData::shared()->currentChapter, c.chapter);
        EXPECT_EQ(rec()->heroTaskMode, c.mode);
        // The chapters on the task tab, the screens it was opened over gone.
        auto* chapters = dynamic_cast<KTTaskChapterLayer*>(hub->getMainScreen());
        ASSERT_NE(chapters, nullptr);
        EXPECT_EQ(chapters->getParent(), hub);
        EXPECT_EQ(hub->getSelectedTab(), ScreenUI::kTabTask);
        EXPECT_EQ(hub->getScreenStack()->count(), 0u);
        EXPECT_TRUE(onRoot<ScreenThings>().empty());
        // The screens below are gone at once, but the popup whose button was pressed is checked
        // only after a frame has run.
        stepFrames(1);
        EXPECT_TRUE(onRoot<ScreenThingsDropLayer>().empty());
    }
}

}  // namespace
}  // namespace kt::test
