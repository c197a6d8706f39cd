// The growth screens from the main game: a skill of the squad's first hero re-rolled for
// gold and kept through the skill screen ("hr", "hv"), the same hero evolved on the
// evolution screen ("hn"), and a free card decomposed on the decomposition screen the bag's
// batch button opens ("ho"), with their confirmations. It runs last: what it spends is not counted on by the others.
#include <algorithm>
#include <functional>
#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/DecomposeLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/GrowthPopups.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/UI/ScreenUI/Squads/ScreenSkillIntroduce.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "framework/TMProgressBar.h"
#include "host/services/Answers.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

template <class T>
T* topOfStack() {
    engine::Array* stack = ScreenUI::instance()->getScreenStack();
    return stack && stack->count() > 0 ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
}

const Json::Value& cardOf(int id) {
    return static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getCardJson(2, id);
}

std::string heroName(int cardId) {
    return KTStatic::shared()->getCardJsonByString(2, kt::json::intAt(cardOf(cardId), "card_index"), "name");
}

std::string skillName(int skill) { return KTStatic::shared()->getCardJsonByString(7, skill, "name"); }

// The face of the card on the evolution list's page shown.
engine::Node* evolutionFace(EvolutionLayer* screen, int cardId) {
    for (auto& cell : screen->cells) {
        for (size_t j = 0; j < cell->faces.size(); ++j) {
            const int entry = cell->indexOfFrame(static_cast<int>(j));
            if (entry < cell->size() && kt::json::intAt(cell->records[entry], "card_id") == cardId)
                return cell->faces[j];
        }
    }
    return nullptr;
}

void closeDisplay(Walker& w) {
    HoneShowLayer* shown = nullptr;
    w.until("the success display", [&] { return idle() && (shown = onPopups<HoneShowLayer>()) != nullptr; });
    w.until("the display's pop-in", [shown] { return shown->isTouchEnabled(); });
    w.tapAt(engine::Vec2(10, GameLayer::instance()->winSize.height * 0.5f));
    w.until("the display closed", [] { return !onPopups<HoneShowLayer>(); });
}

// The evolved card has no further form: chosen again on the evolution list it advances a
// star step. Below the top level the advance asks to strengthen it first; the strengthen
// screen feeds it a spare card ("hu"), whose advice at the top level leads back to the
// evolution screen, where the advance is confirmed ("hq") at the client's price.
void advanceAStarStep(Walker& w, EvolutionLayer* evolution, int cardId) {
    w.tap(w.need("the evolved card on the evolution list", [&] { return evolutionFace(evolution, cardId); }));
    w.until("the card chosen", [&] { return evolution->selectedCardId == cardId && evolution->isAdvanceMode; });
    w.tap(w.need("the advance button", [evolution] { return Walker::byName(evolution->costNode, "advanceButton"); }));
    confirm(w, "50498");
    ScreenHone* hone = nullptr;
    w.until("the strengthen screen", [&] { return (hone = topOfStack<ScreenHone>()) && hone->isRunning(); });
    if (hone->cells.empty() || hone->cells[0]->faceFrames.empty()) w.fail(kExitStepMissed, "a spare card to feed");
    w.tap(hone->cells[0]->faceFrames[0]);
    w.until("a spare card picked", [hone] { return !hone->selectedIds.empty(); });
    const int fed = hone->selectedIds[0].asInt();
    const int silver = w.world().player.silver;
    const uint64_t feedings = w.repliesRead("hu");
    w.tap(hone->mainItem);
    if (KTStatic::shared()->getCardJsonByInt(2, kt::json::intAt(cardOf(fed), "card_index"), "star") > 3)
        confirm(w, "50013");
    w.untilRead("the feeding's answer (\"hu\")", "hu", feedings);
    Built fedAnswer = w.built("hu");
    w.expect("the silver after \"hu\"", ReturnBaseData::instance()->getSilver(), fedAnswer.i32());
    expectCardsAsBuilt(w, fedAnswer, "the card \"hu\" strengthened");
    for (int32_t i = 0, n = fedAnswer.i32(); i < n && fedAnswer.ok(); ++i) {
        const int32_t gone = fedAnswer.i32();
        w.expect("fed card " + std::to_string(gone) + " after \"hu\"", cardOf(gone).isNull() ? "gone" : "kept", "gone");
    }
    closeDisplay(w);
    w.expect("the level the strengthen answers gave card " + std::to_string(cardId),
             w.world().features["strengthen"]["cards"][std::to_string(cardId)].asInt(),
             kt::json::intAt(cardOf(cardId), "card_level"));
    w.say("\"hu\" answered: card " + std::to_string(fed) + " fed, card " + std::to_string(cardId) + " at level " +
          std::to_string(kt::json::intAt(cardOf(cardId), "card_level")) + ", silver " + std::to_string(silver) +
          " -> " + std::to_string(w.world().player.silver));
    confirm(w, "50509");
    w.until("the evolution screen again", [&] {
        return (evolution = topOfStack<EvolutionLayer>()) && evolution->isRunning() &&
               evolution->selectedCardId == cardId;
    });
    const int step = kt::json::intAt(cardOf(cardId), "starStep");
    const int price = kt::json::toInt(kt::json::element(
        kt::json::member(KTStatic::shared()->getConfigJson("randomSkill"), "starStepSilverCost"), step));
    const int before = w.world().player.silver;
    w.tap(w.need("the advance button", [evolution] { return Walker::byName(evolution->costNode, "advanceButton"); }));
    confirm(w, "50514");
    w.until("the advance answered", [&w, before] { return idle() && w.world().player.silver != before; });
    Built advanced = w.built("hq");
    w.expect("the silver after the advance", ReturnBaseData::instance()->getSilver(), advanced.i32());
    // The answer carries no star step: the advance is one.
    w.expect("card " + std::to_string(cardId) + "'s star step", kt::json::intAt(cardOf(cardId), "starStep"), step + 1);
    w.expect("card " + std::to_string(cardId) + "'s active skills", kt::json::intAt(cardOf(cardId), "activeSkills"),
             advanced.i32());
    closeDisplay(w);
    w.expect("the silver the advance took", before - w.world().player.silver, price);
    w.say("\"hq\" answered: card " + std::to_string(cardId) + " at star step " +
          std::to_string(kt::json::intAt(cardOf(cardId), "starStep")) + " for " + std::to_string(price) + " silver");
}

void walkGrowth(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the growth screens open from the main game");
    backToVillage(w);
    // The role's first hero (7001) evolves; the formation walk may have moved it off slot 0.
    const ReturnBaseData* record = ReturnBaseData::instance();
    const std::string posKey = "card_pos" + std::to_string(record->getCurrentSquad());
    const int position = kt::json::intAt(
        kt::json::member(kt::json::member(record->getBaseDataJson(), "cardListJson"), 7001), posKey.c_str());
    const int slot = std::max(0, position - 1);
    SquadLayer* squad = openSquadScreen(w, slot);
    const int cardId = kt::json::intAt(squad->heroRecord, "card_id");
    if (cardId == 0 || squad->skillIds[0] == 0) w.fail(kExitStepMissed, "the first slot's hero has no skill");

    // The skill: re-rolled for gold and kept.
    w.tap(squad->skillButtons[0]);
    ScreenSkillIntroduce* skills = nullptr;
    w.until("the skill screen", [&] { return (skills = topOfStack<ScreenSkillIntroduce>()) && skills->isRunning(); });
    const int before = skills->mainSkill;
    w.say("the skill screen of card " + std::to_string(cardId) + ": " + skillName(before) + " and " +
          skillName(skills->secondSkill));
    if (!skills->washButtons[0]) w.fail(kExitStepMissed, "the skill screen offers no re-roll");
    const int gold = ReturnBaseData::instance()->getGold();
    w.tap(skills->washButtons[0]);
    confirm(w, "");
    KTSkillChangeSuss* popup = nullptr;
    w.until("the re-rolled skill", [&] { return idle() && (popup = onPopups<KTSkillChangeSuss>()) != nullptr; });
    // The skill offered is the one the server holds for the card; the gold is the server's.
    w.expect("the skill the re-roll offers", popup->getRewards().empty() ? 0 : popup->getRewards().front().id,
             w.world().features["growth"]["pending"][std::to_string(cardId)]["skill"].asInt());
    w.expect("the gold after \"hr\"", ReturnBaseData::instance()->getGold(), w.world().player.gold);
    w.say("\"hr\" answered: " + skillName(popup->getRewards().front().id) + " offered, gold " + std::to_string(gold) +
          " -> " + std::to_string(ReturnBaseData::instance()->getGold()));
    const size_t keeps = requestsRead(w, "hv");
    w.tap(popup->keepButton);
    w.until("the keep answered", [&] { return requestsRead(w, "hv") > keeps && idle(); });
    // No skill left pending for the card, as the server holds it.
    const Json::Value& pending = w.world().features["growth"]["pending"];
    w.expect("card " + std::to_string(cardId) + "'s pending skill after \"hv\"",
             kt::json::intAt(kt::json::member(kt::json::member(record->getBaseDataJson(), "cardListJson"), cardId),
                             "tmpSkill"),
             pending.isMember(std::to_string(cardId)) ? pending[std::to_string(cardId)]["skill"].asInt() : 0);
    w.until("the skill kept", [&] { return !onPopups<KTSkillChangeSuss>() && topOfStack<ScreenSkillIntroduce>(); });
    Built kept = w.built("hv");
    const int keptSkill = kept.i32();
    kept.i32();
    const int keptSlot = kept.i32();
    skills = topOfStack<ScreenSkillIntroduce>();
    w.expect("the skill the skill screen shows in slot " + std::to_string(keptSlot),
             keptSlot == 2 ? skills->secondSkill : skills->mainSkill, keptSkill);
    w.say("\"hv\" answered: the main skill is now " + skillName(topOfStack<ScreenSkillIntroduce>()->mainSkill));
    backToVillage(w);

    // The evolution of the same hero, from its detail screen on the squad screen.
    const std::string was = heroName(cardId);
    squad = openSquadScreen(w, slot);
    w.tap(squad->detailButton);
    ScreenThings* detail = nullptr;
    w.until("the hero's detail screen",
            [&] { return (detail = topOfStack<ScreenThings>()) && detail->isRunning() && detail->evolutionButton; });
    w.tap(detail->evolutionButton);
    EvolutionLayer* evolution = nullptr;
    w.until("the evolution screen",
            [&] { return (evolution = topOfStack<EvolutionLayer>()) && evolution->isRunning(); });
    w.say("the evolution screen shows " + was +
          " and what it becomes: " + Walker::textOf(Walker::byName(evolution->rightHead, "name")));
    w.tap(w.need("the evolve button", [evolution] { return Walker::byName(evolution->costNode, "evolveButton"); }));
    confirm(w, "50512");
    HoneShowLayer* shown = nullptr;
    w.until("the success display", [&] { return idle() && (shown = onPopups<HoneShowLayer>()) != nullptr; });
    w.say("\"hn\" answered: card " + std::to_string(cardId) + " is now " + heroName(cardId) + " at level " +
          std::to_string(kt::json::intAt(cardOf(cardId), "card_level")));
    w.say(std::string("the success display: ") + shown->title->getPictureName() + ", exp " +
          std::to_string(shown->expBar->getProgress()) + "/" + std::to_string(shown->expBar->getProgressMax()));
    // Touch comes on once the pop-in has ended; then a tap anywhere closes it.
    w.until("the display's pop-in", [shown] { return shown->isTouchEnabled(); });
    w.tapAt(engine::Vec2(10, GameLayer::instance()->winSize.height * 0.5f));
    w.until("the display closed", [] { return !onPopups<HoneShowLayer>(); });
    advanceAStarStep(w, evolution, cardId);
    backToVillage(w);
    expectPurse(w, "after the evolution and the star advance");

    // A free card decomposed, on the screen the bag's hero tab opens by its batch button.
    BagLayer* bag = openBag(w);
    openBagTab(w, bag, bag->keltoTabButton, "hero");
    w.tap(w.need("the batch decomposition button", [bag] { return bag->batchDecomposeButton; }));
    DecomposeLayer* decompose = nullptr;
    w.until("the decomposition screen",
            [&] { return (decompose = onTop<DecomposeLayer>()) && decompose->isRunning(); });
    if (decompose->cells.empty() || decompose->cells[0]->faces.empty()) w.fail(kExitStepMissed, "no card to decompose");
    w.say("the bag's batch button opens the decomposition screen: " + std::to_string(decompose->cells.size()) +
          " star group(s)");
    const int first = kt::json::intAt(decompose->cells[0]->records[0], "card_id");
    const int silver = w.world().player.silver;
    const int packs = ReturnBaseData::instance()->getItemCount(47001);
    // One card: the server's silver after the other walks pays for one decomposition.
    w.tap(decompose->cells[0]->faces[0]);
    w.until("one chosen", [] { return ReturnTrainingData::shared()->chosenIds.size() == 1; });
    const std::string summary = decompose->summaryLabel->getString();
    w.say(summary);
    w.tap(decompose->decomposeButton);
    confirm(w, "");
    w.until("the card decomposed", [first] { return idle() && !cardOf(first).isObject() && onPopups<KTDecomSuss>(); });
    w.expectIn("the decomposition's price", summary, std::to_string(silver - w.world().player.silver) + " silver");
    {
        // The hero packs the server built as gains join the bag's stack.
        Built gains = w.built("ho");
        int gained = 0;
        for (int32_t i = 0, n = gains.i32(); i < n && gains.ok(); ++i) {
            gains.skip(2);
            const int thing = gains.i32();
            const int count = gains.i32();
            if (thing == 47001) gained += count;
        }
        w.expect("the hero packs the batch decomposition gave", ReturnBaseData::instance()->getItemCount(47001),
                 packs + gained);
    }
    w.say("\"ho\" answered: card " + std::to_string(first) + " decomposed, silver " + std::to_string(silver) + " -> " +
          std::to_string(w.world().player.silver) + ", the gains shown");
    w.tap(onPopups<KTDecomSuss>()->collectButton);
    w.until("the gains display closed", [] { return onPopups<KTDecomSuss>() == nullptr; });
    backToVillage(w);
    expectPurse(w, "after the decomposition");
    w.say("back on the home screen");
}

}  // namespace

void addGrowthWalk(WalkTable& table) {
    table.addOnce("growth", walkGrowth, "it evolves the hero whose skills it re-rolls");
}

}  // namespace kt::walks
