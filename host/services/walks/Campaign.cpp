// The story campaign from the task tab: the PvE hub, its story entry, chapter 1 ("tt"),
// the phase's mission executed ("te") with its roulette closed by a tap, then the boss
// fought in battle mode 0 ("tl") and played to its result screen, after which the mission
// screen shows the next phase. The phases of the client's static data cost no energy. The
// embedded login record carries no campaign progress: the walk's player starts at the
// first phase, as a new role's record does.
#include <string>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/KTTaskChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskChapterLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskRewardLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThingsDropLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTLevelUpPopup.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/TMButton.h"
#include "host/services/Answers.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

// walkStory compares the record's task progress with this before it taps anything, so a player who
// is already past the first phase shows up at the start and not at some later step.
constexpr int kFirstPhase = 101;

// The mission list is not a main screen of its own: it hangs as a child under the chapter screen,
// so it is found by its type among the children. Null means it is not there yet, which lets the
// caller poll this inside a wait.
KTTaskLayer* missionScreen(KTTaskChapterLayer* chapters) {
    for (engine::Node* c : chapters->getChildren()) {
        if (auto* m = dynamic_cast<KTTaskLayer*>(c)) return m;
    }
    return nullptr;
}

// Declared ahead because dropSources, which stands before the definition, ends with the same check
// as the story walk.
void expectPhasesAsBuilt(Walker& w);

// The first hero's drop sources, from its detail screen (the bag's hero tab): the story
// phase it drops in, whose go button opens that phase's chapter ("tt").
void dropSources(Walker& w) {
    constexpr int kFirstHero = 7001;
    BagLayer* bag = openBag(w);
    openBagTab(w, bag, bag->keltoTabButton, "hero");
    selectInBag(w, bag, BagLayer::kTabHeroes, kFirstHero, "card 7001");
    w.tap(bag->introduceButton);
    // The pointer is set inside the wait's condition, so it is valid once the wait has passed.
    // Being on top is not enough: the screen must also be running before its nodes are tapped.
    ScreenThings* detail = nullptr;
    w.until("card 7001's detail screen", [&] { return (detail = onTop<ScreenThings>()) && detail->isRunning(); });
    // The face is the drop-sources button.
    w.tap(w.need("the hero's face", [detail] { return Walker::byName(detail, "thingFace"); }));
    ScreenThingsDropLayer* drops = nullptr;
    w.until("the drop sources", [&] { return (drops = onPopups<ScreenThingsDropLayer>()) != nullptr; });
    // Each drop source is an array whose element 1 is the phase id. Source 0 is the one drawn as
    // "row0", so the record and the label compared below speak of the same source.
    const Json::Value& source = kt::json::element(kt::json::member(drops->record, "dropSource"), 0);
    const int phase = kt::json::toInt(kt::json::element(source, 1));
    // The static task table is keyed by the phase id as text. Its row gives both the label the
    // popup should show, chapterName and phaseName joined by "-", and the chapterId that the go
    // button should lead to.
    const Json::Value& row = KTStatic::shared()->table(KTTable::Task)[std::to_string(phase)];
    w.expectShows(Walker::byName(Walker::byName(drops, "row0"), "phase"), "the drop source's phase",
                  kt::json::stringAt(row, "chapterName") + "-" + kt::json::stringAt(row, "phaseName"));
    w.say("the hero's face opens its drop sources: phase " + std::to_string(phase) + " (" +
          Walker::textOf(Walker::byName(Walker::byName(drops, "row0"), "phase")) + ")");
    w.tap(Walker::byName(Walker::byName(drops, "row0"), "go"));
    KTTaskChapterLayer* chapters = nullptr;
    ScreenUI* hub = ScreenUI::instance();
    // Besides the chapter screen the wait asks for idle(), since the checks that follow read what
    // the client took from the "tt" answer.
    w.until("the phase's chapter",
            [&] { return idle() && (chapters = dynamic_cast<KTTaskChapterLayer*>(hub->getMainScreen())) != nullptr; });
    w.expect("the chapter the go button opens", ReturnTaskData::shared()->currentChapter,
             kt::json::intAt(row, "chapterId"));
    expectPhasesAsBuilt(w);
    w.say("its go button opens chapter " + std::to_string(ReturnTaskData::shared()->currentChapter) + " (\"tt\")");
    backToVillage(w);
}

// The chapter's phases the client took from the last "tt", against the answer as built.
void expectPhasesAsBuilt(Walker& w) {
    // The built answer is read through a cursor: a count, then for each phase one value that is
    // not compared and five that are. Each i32() moves on by one value, so the order of the reads
    // is the layout of the answer, and a read added or dropped shifts all that follow it.
    Built tt = w.built("tt");
    const Json::Value& held = ReturnTaskData::shared()->phaseList;
    const int n = tt.i32();
    w.expect("the chapter's phases", kt::json::size(held), n);
    // Bounded by both sizes, so a client list shorter than the answer is not indexed past its end.
    // With 5 phases built and 4 held, the count above differs and four phases are still compared.
    for (int i = 0; i < n && i < kt::json::size(held); ++i) {
        tt.skip(1);
        // The keys must stay in the order the answer carries the values, because every turn of the
        // loop takes the next one.
        for (const char* key : {"phase_id", "is_completed", "step", "times", "free_challenges"})
            w.expect("phase " + std::to_string(i + 1) + "'s " + key, kt::json::intAt(kt::json::element(held, i), key),
                     tt.i32());
    }
}

// The steps build on each other: the mission is run before the wait for the boss button, and the
// boss's experience is what brings the level-up popup. The drop sources come last because they
// start from the home screen.
void walkStory(Walker& w) {
    ReturnBaseData* record = ReturnBaseData::instance();
    w.expect("the story's task in progress", record->getTaskProgress(), kFirstPhase);
    ScreenUI* hub = ScreenUI::instance();
    KTTaskChoiceWay* way = openPveHub(w);
    w.say("the task tab opens the PvE hub");
    w.tap(way->storyButton);
    KTTaskChapterLayer* chapters = nullptr;
    w.until("the chapters",
            [&] { return (chapters = dynamic_cast<KTTaskChapterLayer*>(hub->getMainScreen())) != nullptr; });
    w.frames(2);
    w.say("the story entry shows the chapters, chapter " + std::to_string(KTTaskChapterLayer::latestOpenChapter()) +
          " open");
    w.tap(chapters->chapterButton(1));
    KTTaskLayer* missions = nullptr;
    w.until("the mission screen (\"tt\")", [&] { return (missions = missionScreen(chapters)) != nullptr; });
    expectPhasesAsBuilt(w);
    // One entry of the list is not counted as a mission, so an itemTotal of 4 is reported as 3
    // missions.
    w.say("chapter 1 (\"tt\") opens on phase " + std::to_string(missions->getShownPhase()) + " with " +
          std::to_string(missions->missionList()->itemTotal - 1) + " mission(s)");

    // Counted before the tap, so that the wait below ends on the answer to this tap and not on an
    // earlier "te".
    const uint64_t runs = w.repliesRead("te");
    w.tap(missions->missionButton(0));
    w.untilRead("the mission's answer (\"te\")", "te", runs);
    // A reference into the client's own store, not a copy. It is read only after the answer has
    // come in, here and again for the roulette's line below.
    const Json::Value& reward = ReturnTaskData::shared()->missionReward;
    {
        // The mission's answer ("te") as the client took it, against the answer as built.
        Built te = w.built("te");
        ReturnBaseData* player = ReturnBaseData::instance();
        w.expect("the energy after the mission (\"te\")", player->getEnergy(), te.i32());
        w.expect("the stamina after the mission", player->getStamina(), te.i32());
        te.skip(1);
        w.expect("the mission's experience", kt::json::intAt(reward, "exp_get"), te.i32());
        w.expect("the level after the mission", static_cast<int64_t>(player->getLevel()), te.i32());
        w.expect("the experience after the mission", static_cast<int64_t>(player->getExp()), te.i32());
        w.expect("the mission's silver", kt::json::intAt(reward, "silver_get"), te.i32());
        w.expect("the silver after the mission", static_cast<int64_t>(player->getSilver()), te.i32());
        te.skip(1);
        // Kept in a local because the value is needed twice, once for the comparison and once for
        // the branch, while the cursor gives it only once.
        const int drop = te.i32();
        w.expect("the mission's drop", kt::json::intAt(reward, "drop_type"), drop);
        // For drop type 1 the reading goes on through the dropped hero and then the phase's step
        // and runs. For another type it ends here.
        if (drop == 1) {
            te.skip(2);
            const Json::Value& card = kt::json::member(reward, "drop_data");
            w.expect("the dropped hero's id", kt::json::intAt(card, "hero_id"), te.i32());
            w.expect("the dropped hero", kt::json::intAt(card, "card_type_id"), te.i32());
            // The style is taken from the player's card list, looked up by the new hero's id, and
            // not from the drop data. The check thus also shows that the dropped card has been
            // entered in the record.
            const Json::Value& kept =
                kt::json::member(kt::json::member(ReturnBaseData::instance()->readBaseDataJson(), "cardListJson"),
                                 std::to_string(kt::json::intAt(card, "hero_id")));
            w.expect("the dropped hero's style", kt::json::intAt(kept, "card_style"), te.i32());
            te.skip(2);
            // Stays null when the client holds no such phase. The comparisons then use -1 in place
            // of step and runs, so a lost phase is reported as a difference and no null pointer is
            // followed.
            const Json::Value* phase = nullptr;
            for (const Json::Value& entry : ReturnTaskData::shared()->phaseList)
                if (kt::json::intAt(entry, "phase_id") == missions->getShownPhase()) phase = &entry;
            w.expect("the mission's step", phase ? kt::json::intAt(*phase, "step") : -1, te.i32());
            w.expect("the mission's runs", phase ? kt::json::intAt(*phase, "times") : -1, te.i32());
        }
    }
    KTTaskRewardLayer* roulette = nullptr;
    w.until("the roulette (\"te\")", [&] { return (roulette = onPopups<KTTaskRewardLayer>()) != nullptr; });
    // The wheel must have stopped before the reward is looked at or any tap is sent to the
    // roulette.
    w.until("the wheel to stop", [&] { return roulette->isRollFinished(); });
    w.say("the mission (\"te\") spins the roulette: exp " + std::to_string(kt::json::intAt(reward, "exp_get")) +
          ", silver " + std::to_string(kt::json::intAt(reward, "silver_get")) + ", drop type " +
          std::to_string(kt::json::intAt(reward, "drop_type")));
    // The display may be absent, and then there is nothing to collect and the roulette is closed
    // directly.
    if (KTRewardLayer* shown = roulette->rewardDisplay()) {
        // Closing takes the display off its parent, which may drop the last reference to it. The
        // RefPtr keeps the object alive, so that getParent() can still be asked in the wait below.
        const engine::RefPtr<KTRewardLayer> display(shown);
        w.frames(2);
        w.tap(display->collectButton);
        w.until("the card's display to close", [&] { return display->getParent() == nullptr; });
    }
    // Sent only after the card's display has gone, so that the tap goes to the roulette and not to
    // the display on top of it.
    w.tapAt(engine::Vec2(160, 40));
    w.until("the roulette to close", [] { return onPopups<KTTaskRewardLayer>() == nullptr; });
    w.say("a tap closes it; mission 1 shows " + missions->progressLabel(0)->getString());

    w.until("the boss button", [&] { return missions->bossButton()->isTouchEnabled(); });
    // The list scrolls the boss panel into view first.
    w.frames(30);
    const uint64_t bossFights = w.repliesRead("tl");
    w.tap(missions->bossButton());
    // Kept now because the mission screen moves on to the next phase after the boss. The step and
    // runs compared further down belong to the phase that was fought, which getShownPhase() no
    // longer names by then.
    const int fought = ReturnTaskData::shared()->currentPhase;
    expectAnsweredFightAsBuilt(w, "tl", bossFights, 3, "the boss fight");
    {
        // This reader starts at the front of the answer for the three leading values. The part
        // behind the fight is read by a second reader, which expectResultAsBuilt hands back
        // already placed after the result.
        Built head = w.built("tl");
        const Json::Value& taken = ReturnWarsProcessData::shared()->battleJson;
        for (const char* key : {"user_energy", "user_stamina", "user_is_win"})
            w.expect(std::string("the boss fight's ") + key, kt::json::intAt(taken, key), head.i32());
        // After the result: a spare int, the story's task, then the fought phase's step and runs.
        Built after = expectResultAsBuilt(w, "tl");
        after.skip(1);
        w.expect("the story's task after the boss", record->getTaskProgress(), after.i32());
        // As with the mission, a phase missing from the client's list leaves this null and is
        // compared as -1.
        const Json::Value* entry = nullptr;
        for (const Json::Value& e : ReturnTaskData::shared()->phaseList)
            if (kt::json::intAt(e, "phase_id") == fought) entry = &e;
        w.expect("the fought phase's step", entry ? kt::json::intAt(*entry, "step") : -1, after.i32());
        w.expect("the fought phase's runs", entry ? kt::json::intAt(*entry, "times") : -1, after.i32());
    }
    w.until("the battle player (\"tl\")", [] { return onPopups<KeltoWarsProcessLayer>() != nullptr; });
    w.say("the boss fight (\"tl\", mode 0) plays");
    KeltoWarsResultLayer* result = nullptr;
    // The fight is played through before the result screen opens, so this wait is given a limit of
    // its own.
    w.until(
        "the result screen", [&] { return (result = onPopups<KeltoWarsResultLayer>()) != nullptr; }, 120);
    w.say("the result screen opens; the mission screen moved on to phase " + std::to_string(missions->getShownPhase()));
    // A drop box picked brings the result screen's buttons in.
    engine::Node* box = result->resultPanel->getChildByTag(1);
    // The box is found by its tag on the result panel. Without one to pick, the return button
    // would not come in, so the walk stops here and names the step.
    if (!box) w.fail(kExitStepMissed, "the drop boxes");
    w.tap(box);
    w.until("the drop", [result] { return result->rewardDrawn; });
    // Being visible is not enough, as the button can still be outside the left edge. Its x must
    // have become positive before it is tapped.
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    // The boss's experience raised the player's level: the level-up popup follows the result.
    KTLevelUpPopup* levelUp = nullptr;
    w.until("the level-up popup", [&] { return (levelUp = onPopups<KTLevelUpPopup>()) != nullptr; });
    // The expected number comes from the server's world, not from the client's record, so the
    // popup is held against the source of the level.
    w.expectShows(Walker::byName(levelUp, "level"), "the level-up popup's level",
                  std::to_string(w.world().player.level));
    w.say("the level-up popup shows level " + std::to_string(w.world().player.level) + "; a tap closes it");
    w.tap(levelUp->getBackground());
    w.until("the mission screen again", [hub] { return hub->isClearOnGamelayer(); });
    backToVillage(w);
    w.say("back on the home screen");
    dropSources(w);
}

}  // namespace

// Entered as a walk for one run per player: after the boss the task in progress is no longer phase
// 101, and the first comparison of walkStory would not hold a second time.
void addCampaignWalk(WalkTable& table) {
    table.addOnce("story", walkStory, "the boss it beats moves the mission on to the next phase");
}

}  // namespace kt::walks
