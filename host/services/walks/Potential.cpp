// The potential screens: the server grants a card ready for them (and two spare cards and
// the spirit items); the training building opens the training hub, whose entrance opens
// the conversion screen, which chooses the card and feeds the two spare cards to its
// defence on the strengthen screen ("hj"), then resets its moved points for gold ("hf");
// then the activation screen raises its favoured side for the two items ("hy").
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/CompetenceTransfer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/PotentialActivation.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnPotentialData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingEntranceLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "framework/TMButton.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/VillageSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::services {
// The cards and stacks the server grants for this walk (answers/Potential.cpp).
Bytes potentialGrantBody();
}  // namespace kt::services

namespace kt::walks {

namespace {

// The village building that opens the training hub.

constexpr int kReadyCard = 7301;
constexpr int kFedCards[] = {7302, 7303};

const ReturnBaseData* record() { return ReturnBaseData::instance(); }
int cardValue(int id, const char* key) { return kt::json::intAt(record()->getCardJson(2, id), key); }
// The count a "left today" line ends with.
std::string leftToday(engine::Node* screen) {
    const std::string text = Walker::textOf(Walker::byName(screen, "timesLeft"));
    const size_t digits = text.find_last_not_of("0123456789");
    return (digits == std::string::npos ? text : text.substr(digits + 1)) + " activation(s) left today";
}

std::string moved(int id) {
    return std::to_string(cardValue(id, "trans_atk")) + "/" + std::to_string(cardValue(id, "trans_def"));
}

// The ready card's attack and defence of one kind of points, read before an answer that
// names the side it raises (0 attack, 1 defence) and by how much: that side rises by the
// points, the other stays.
struct Sides {
    const char* attackKey;
    const char* defenceKey;
    int attack = cardValue(kReadyCard, attackKey);
    int defence = cardValue(kReadyCard, defenceKey);

    void expectRaised(Walker& w, Built& answer, const std::string& code) const {
        const int side = answer.i32();
        const int points = answer.i32();
        w.expect(std::string(attackKey) + " after \"" + code + "\"", cardValue(kReadyCard, attackKey),
                 attack + (side == 0 ? points : 0));
        w.expect(std::string(defenceKey) + " after \"" + code + "\"", cardValue(kReadyCard, defenceKey),
                 defence + (side == 1 ? points : 0));
    }
};

MyAlertView* openAlert(const std::string& tag) {
    for (engine::Node* child : GameLayer::instance()->getChildren()) {
        auto* a = dynamic_cast<MyAlertView*>(child);
        if (a && !a->isClosed() && a->alertTag == tag) return a;
    }
    return nullptr;
}

// The card's face on the strengthen screen's page, tapped.
void tapCardIn(Walker& w, ScreenHone* hone, int id) {
    for (auto& cell : hone->cells) {
        for (size_t j = 0; j < cell->faceFrames.size(); ++j) {
            if (kt::json::intAt(cell->records[cell->indexOfFrame(static_cast<int>(j))], "card_id") == id) {
                w.tap(cell->faceFrames[j]);
                return;
            }
        }
    }
    w.fail(kExitStepMissed, "the strengthen screen does not show card " + std::to_string(id));
}

// The ready card's face in the screen's list, tapped.
void chooseReadyCard(Walker& w, PotentialScreen* screen, const int& chosen) {
    engine::Node* face = nullptr;
    for (auto& cell : screen->cells) {
        for (size_t j = 0; j < cell->faceFrames.size() && !face; ++j) {
            if (kt::json::intAt(cell->records[cell->indexOfFrame(static_cast<int>(j))], "card_id") == kReadyCard)
                face = cell->faceFrames[j];
        }
    }
    if (!face) w.fail(kExitStepMissed, "the list does not show card " + std::to_string(kReadyCard));
    w.tap(face);
    w.until("card " + std::to_string(kReadyCard) + " chosen", [&chosen] { return chosen == kReadyCard; });
}

void walkPotential(Walker& w) {
    if (GameLayer::instance()->getGameState() != GameLayer::kStateMainGame)
        w.fail(kExitStepMissed, "the potential screens open from the main game");
    if (!w.services()) w.fail(kExitStepMissed, "the ready card comes from the embedded game server");
    backToVillage(w);
    w.services()->game().pushReply("up", 0, kt::services::potentialGrantBody());
    w.until("the ready card granted", [] { return record()->getCardJson(2, kReadyCard).isObject(); });
    ReturnPotentialData* model = ReturnPotentialData::shared();

    // The training hub's potential entrance, in its fourth frame: the right arrow brings it in.
    TrainingEntranceLayer* entrances = village::enterTrainingHub(w);
    village::tapEntrance(w, entrances, entrances->buttons[TrainingEntranceLayer::Potential], "the potential entrance");
    PotentialActivation* conversion = nullptr;
    w.until("the conversion screen", [&conversion] {
        return (conversion = onTop<PotentialActivation>()) != nullptr && conversion->isRunning();
    });
    w.say("the training hub's entrance opens the conversion screen: " + std::to_string(conversion->cells.size()) +
          " star group(s)");
    chooseReadyCard(w, conversion, model->potentialSelectId);
    w.say("card " + std::to_string(kReadyCard) + " chosen: " + (model->potentialChoice == 1 ? "defence" : "attack") +
          " ticked, attack " + Walker::textOf(Walker::byName(conversion->leftHead, "attack")) + ", defence " +
          Walker::textOf(Walker::byName(conversion->leftHead, "defense")) + ", points moved " + moved(kReadyCard));

    w.tap(conversion->startButton);
    ScreenHone* hone = nullptr;
    w.until("the strengthen screen's conversion mode",
            [&hone] { return (hone = onTop<ScreenHone>()) != nullptr && hone->mode == 2 && hone->isRunning(); });
    for (int id : kFedCards) tapCardIn(w, hone, id);
    w.say("start opens the strengthen screen's conversion for card " +
          std::to_string(kt::json::intAt(hone->target, "card_id")) + ": " + hone->infoLabel->getString());
    w.tap(hone->mainItem);
    MyAlertView* ask = nullptr;
    w.until("the conversion question", [&ask] { return (ask = openAlert("51075")) != nullptr; });
    w.say("the question: " + ask->getMessages().front());
    const std::string movedBefore = moved(kReadyCard);
    const Sides moves{"trans_atk", "trans_def"};
    const size_t conversions = requestsRead(w, "hj");
    w.tap(ask->getConfirmButton());
    w.until("the conversion answered", [&] { return idle() && requestsRead(w, "hj") > conversions; });
    Built converted = w.built("hj");
    moves.expectRaised(w, converted, "hj");
    ScreenHone* fresh = nullptr;
    w.until("the strengthen screen again",
            [&fresh] { return (fresh = onTop<ScreenHone>()) != nullptr && fresh->isRunning(); });
    w.frames(2);
    // Found again: a reply written twice puts a new screen in the place of the one found.
    fresh = onTop<ScreenHone>();
    if (!fresh) w.fail(kExitStepMissed, "the strengthen screen again");
    bool offered = false;
    for (const Json::Value& c : fresh->candidates) {
        for (int id : kFedCards) offered = offered || kt::json::intAt(c, "card_id") == id;
    }
    w.say("\"hj\" answered: points moved " + movedBefore + " -> " + moved(kReadyCard) + "; the fed cards are " +
          (offered ? "still offered" : "gone"));
    // With no spare card left the fresh screen offers recruiting; the walk stays.
    if (MyAlertView* none = openAlert("hero")) {
        w.say("the fresh screen asks: " + none->getMessages().front());
        w.tap(none->getCancelButton());
        w.until("the question closed", [] { return openAlert("hero") == nullptr; });
    }
    w.tap(fresh->backItem);
    w.until("the conversion screen again", [conversion] { return onTop<PotentialActivation>() == conversion; });
    w.say("the conversion screen shows defence " + Walker::textOf(Walker::byName(conversion->leftHead, "defense")));

    // A popup the login's replies opened meanwhile (the notice board) would take the taps.
    closePopups(w);
    const int goldBefore = record()->getGold();
    w.tap(conversion->resetButton);
    MyAlertView* question = nullptr;
    w.until("the reset question", [&question] { return (question = openAlert("resetSure")) != nullptr; });
    w.say("the question: " + question->getMessages().front());
    const size_t resets = requestsRead(w, "hf");
    w.tap(question->getConfirmButton());
    w.until("the reset answered", [&] { return idle() && requestsRead(w, "hf") > resets; });
    Built reset = w.built("hf");
    w.expect("the gold after \"hf\"", record()->getGold(), reset.i32());
    const int resetCard = reset.i32();
    w.expect("card " + std::to_string(resetCard) + "'s attack moved after \"hf\"", cardValue(resetCard, "trans_atk"),
             reset.i32());
    w.expect("card " + std::to_string(resetCard) + "'s defence moved after \"hf\"", cardValue(resetCard, "trans_def"),
             reset.i32());
    w.say("\"hf\" answered: points moved " + moved(kReadyCard) + ", gold " + std::to_string(goldBefore) + " -> " +
          std::to_string(record()->getGold()) + ", defence shown " +
          Walker::textOf(Walker::byName(conversion->leftHead, "defense")));

    closePopups(w);
    w.tap(Walker::byName(conversion, "switch"));
    CompetenceTransfer* activation = nullptr;
    w.until("the activation screen",
            [&activation] { return (activation = onTop<CompetenceTransfer>()) != nullptr && activation->isRunning(); });
    chooseReadyCard(w, activation, model->competenceTransferId);
    const std::string side = activation->side == 1 ? "defence" : "attack";
    w.say("the activation screen: " + side + " side, " + leftToday(activation) + ", price " +
          Walker::textOf(Walker::byName(activation->itemNode, "count0")) + " and " +
          Walker::textOf(Walker::byName(activation->itemNode, "count1")) + ", preview " +
          Walker::textOf(Walker::byName(activation->rightHead, "preview")));
    const int before = cardValue(kReadyCard, activation->side == 1 ? "activate_def" : "activate_atk");
    const Sides activations{"activate_atk", "activate_def"};
    const size_t asked = requestsRead(w, "hy");
    w.tap(activation->startButton);
    w.until("the activation answered", [&] { return idle() && requestsRead(w, "hy") > asked; });
    Built activated = w.built("hy");
    activations.expectRaised(w, activated, "hy");
    w.expect("the activations today after \"hy\"", cardValue(kReadyCard, "activate_times"), activated.i32());
    for (int32_t i = 0, n = activated.i32(); i < n && activated.ok(); ++i) {
        activated.i32();
        const int stack = activated.i32();
        w.expect("stack " + std::to_string(stack) + " after \"hy\"", stackCount(stack), activated.i32());
    }
    w.say("\"hy\" answered: " + side + " activation " + std::to_string(before) + " -> " +
          std::to_string(cardValue(kReadyCard, activation->side == 1 ? "activate_def" : "activate_atk")) + ", " +
          leftToday(activation) + ", price " + Walker::textOf(Walker::byName(activation->itemNode, "count0")) +
          " and " + Walker::textOf(Walker::byName(activation->itemNode, "count1")));
    w.tap(activation->closeBtn);
    w.until("the activation screen closed", [] { return onTop<CompetenceTransfer>() == nullptr; });
    backToVillage(w);
    w.say("back on the home screen");
}

}  // namespace

void addPotentialWalk(WalkTable& table) {
    table.addOnce("potential", walkPotential, "the cards it feeds and the day's activations it spends are gone");
}

}  // namespace kt::walks
