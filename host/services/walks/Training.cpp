// Potential training from the squad screen: the first slot's hero trained in attack once
// ("ht"), another card of the list tapped and shown, and its trained points reset ("ht"
// kind 5, confirmed); then, from the training screen's graft entry, one level-60 hero's
// trained points grafted onto the other's attack ("hw"). It runs after the growth walk, on
// what that walk left.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/PotentialGraftLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"
#include "host/services/walks/CoalitionBattles.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/TransferSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

const Json::Value& cardOf(int id) {
    return static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getCardJson(2, id);
}

std::string heroName(int cardId) {
    return KTStatic::shared()->getCardJsonByString(2, kt::json::intAt(cardOf(cardId), "card_index"), "name");
}

std::string points(int cardId) {
    return std::to_string(kt::json::intAt(cardOf(cardId), "card_atk_plus")) + "/" +
           std::to_string(kt::json::intAt(cardOf(cardId), "card_def_plus"));
}

MyAlertView* openAlert(const std::string& tag) {
    for (engine::Node* child : GameLayer::instance()->getChildren()) {
        auto* a = dynamic_cast<MyAlertView*>(child);
        if (a && !a->isClosed() && a->alertTag == tag) return a;
    }
    return nullptr;
}

// The frame of a card in the screen's list and its card: the card `cardId` itself, or with
// `other` the first card that is not it; none when there is no such frame.
std::pair<engine::Node*, int> cardFrame(TrainingLayer* screen, int cardId, bool other) {
    for (auto& cell : screen->cells) {
        for (size_t j = 0; j < cell->faceFrames.size(); ++j) {
            const int id = kt::json::intAt(cell->records[cell->indexOfFrame(static_cast<int>(j))], "card_id");
            if ((id != cardId) == other) return {cell->faceFrames[j], id};
        }
    }
    return {nullptr, 0};
}

std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

// The toast a training's answer opens: the points it gained on the side trained.
std::string trainedToast(int points, bool defence) {
    if (points == 0) return tip(51196);
    return TMStringFromFormat(tip(51199), {tip(defence ? 51198 : 51197), std::to_string(points)});
}

// The newest toast among `shown` that was not among `before`; "none" when none came.
std::string newToast(const std::vector<std::string>& before, const std::vector<std::string>& shown) {
    for (auto t = shown.rbegin(); t != shown.rend(); ++t)
        if (std::find(before.begin(), before.end(), *t) == before.end()) return *t;
    return "none";
}

// The luck the special training's bar shows (its label reads "luck / most"): the special
// mode is tapped to show it, and the common one again after.
void expectLuckShown(Walker& w, TrainingLayer* screen, int luck) {
    w.tap(screen->specialButton);
    w.until("the luck shown", [screen] { return screen->luckLabel && screen->luckLabel->isVisible(); });
    const std::string text = Walker::textOf(screen->luckLabel);
    w.expect("the luck after \"ht\"", text.substr(0, text.find(" / ")), std::to_string(luck));
    w.tap(screen->commonButton);
    w.until("the common training again", [screen] { return screen->trainMode == 0; });
}

// A training's answer ("ht"): the card's points, the money and the luck, against the answer
// as built.
void expectTrainingAsBuilt(Walker& w, TrainingLayer* screen, int cardId) {
    Built ht = w.built("ht");
    ht.skip(1);
    const int atk = ht.i32();
    const int def = ht.i32();
    w.expect("the trained points of card " + std::to_string(cardId) + " (\"ht\")", points(cardId),
             std::to_string(atk) + "/" + std::to_string(def));
    w.expect("the silver after the training", static_cast<int64_t>(ReturnBaseData::instance()->getSilver()), ht.i32());
    w.expect("the gold after the training", static_cast<int64_t>(ReturnBaseData::instance()->getGold()), ht.i32());
    expectLuckShown(w, screen, ht.i32());
}

// The two level-60 heroes of the login: the first has points to give.
constexpr int kGraftSource = 7007;
constexpr int kGraftTarget = 7008;

void walkGraft(Walker& w, ScreenUI* hub, TrainingLayer* training) {
    // With the placeholder sizes of pictures that are absent, the attack and reset buttons
    // cover all of the entrance but its left edge.
    const engine::Rect entrance = training->graftButton->worldBoundingBox();
    w.tapAt({entrance.getMinX() + 3, entrance.getMidY()});
    PotentialGraftLayer* graft = nullptr;
    w.until("the graft screen", [&] { return (graft = onTop<PotentialGraftLayer>()) && graft->isRunning(); });
    pickTransferCard(w, graft, "sourceArea", kGraftSource, "the graft's source");
    pickTransferCard(w, graft, "targetArea", kGraftTarget, "the graft's target");
    w.say("the graft screen: " + transferPreview(graft, kGraftSource, kGraftTarget, "graft seeds") + ", points " +
          points(kGraftSource) + " -> " + points(kGraftTarget));
    w.tap(Walker::byName(graft, "graftAtkButton"));
    w.until("the graft confirmed", [] { return idle() && ReturnTrainingData::shared()->graftTargetId == 0; });
    {
        Built hw = w.built("hw");
        w.expect("the silver after the graft (\"hw\")", static_cast<int64_t>(ReturnBaseData::instance()->getSilver()),
                 hw.i32());
        const int seed = hw.i32();
        w.expect("the graft seeds left", ReturnBaseData::instance()->getItemCount(seed), hw.i32());
        const int atk = hw.i32();
        const int def = hw.i32();
        w.expect("the graft target's points", points(kGraftTarget), std::to_string(atk) + "/" + std::to_string(def));
    }
    w.say("\"hw\" answered into attack: card " + std::to_string(kGraftTarget) + " trained " + points(kGraftTarget) +
          ", card " + std::to_string(kGraftSource) + " " + points(kGraftSource) + ", " +
          std::to_string(ReturnBaseData::instance()->getItemCount(47161)) + " seeds left");
    closePopups(w);
    w.tap(graft->closeBtn);
    w.until("the training screen again", [training] { return onTop<TrainingLayer>() == training; });
}

void walkTraining(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "potential training opens from the main game");
    ScreenUI* hub = ScreenUI::instance();
    backToVillage(w);
    SquadLayer* squad = openSquadScreen(w);
    w.tap(squad->trainingButton);
    TrainingLayer* screen = nullptr;
    w.until("the training screen", [&] { return (screen = TrainingLayer::existing()) && screen->isRunning(); });
    const int cardId = kt::json::intAt(screen->selectedCard, "card_id");
    if (cardId == 0) w.fail(kExitStepMissed, "no card shown on the training screen");
    w.say("the training screen shows " + heroName(cardId) + ": room " + std::to_string(screen->remainingPoints) +
          ", scrolls " + screen->itemCountLabel->getString() + ", " + std::to_string(screen->cells.size()) +
          " star group(s)");

    w.tap(screen->attackButton);
    if (MyAlertView* warning = openAlert("defAddAtk")) {
        w.say("the question: " + warning->getMessages().front());
        w.tap(warning->getConfirmButton());
    }
    const std::string before = points(cardId);
    const std::vector<std::string> toastsBefore = toasts(w);
    w.until("the attack trained", [&] { return idle() && points(cardId) != before; });
    w.expect("the training's toast", newToast(toastsBefore, toasts(w)), trainedToast(w.built("ht").i32(), false));
    expectTrainingAsBuilt(w, screen, cardId);
    w.say("\"ht\" answered: " + heroName(cardId) + " trained " + before + " -> " + points(cardId) + ", room " +
          std::to_string(screen->remainingPoints));

    // Another card of the list, tapped in its frame.
    const auto [other, otherId] = cardFrame(screen, cardId, true);
    const int shownId = otherId;
    if (!other) w.fail(kExitStepMissed, "the list holds no other card");
    w.tap(other);
    w.until("the other card shown", [&] { return kt::json::intAt(screen->selectedCard, "card_id") == shownId; });
    w.say("tapped card " + std::to_string(otherId) + " in the list: " + heroName(otherId) + " is shown");

    // Back to the trained card, tapped in its frame, and its points reset for gold.
    engine::Node* trained = cardFrame(screen, cardId, false).first;
    if (!trained) w.fail(kExitStepMissed, "the list holds no frame of card " + std::to_string(cardId));
    w.tap(trained);
    w.until("the trained card shown again", [&] { return kt::json::intAt(screen->selectedCard, "card_id") == cardId; });
    w.tap(screen->resetButton);
    MyAlertView* question = nullptr;
    w.until("the reset question", [&] { return (question = openAlert("title1")) != nullptr; });
    w.say("the question: " + question->getMessages().front());
    // The price button when the reset is paid with gold.
    w.tap(question->getLabelledButton() ? question->getLabelledButton() : question->getConfirmButton());
    w.until("the reset's answer (\"ht\")", [&w] { return idle() && w.quiet(); });
    expectTrainingAsBuilt(w, screen, cardId);
    w.say("\"ht\" reset answered: " + heroName(cardId) + " trained " + points(cardId) + ", room " +
          std::to_string(screen->remainingPoints));
    walkGraft(w, hub, screen);
    w.tap(screen->closeBtn);
    w.until("the squad screen again", [] { return !TrainingLayer::existing(); });
    backToVillage(w);
    w.say("back on the home screen");
}

}  // namespace

void addTrainingWalk(WalkTable& table) {
    table.addOnce("training", walkTraining, "the points it grafts are gone from the card they came from");
}

}  // namespace kt::walks
