// The timed events. The server grants eleven lottery tickets; the launcher's lottery button
// opens the window ("ar"), one draw ("as") opens the reward display, ten draws their result
// popup, and the first score tier is claimed ("at"). The notice board's event notice links to
// the ships ("rd": the screen opens on the first ship not repaired; its ranking "re" and the
// rank rewards) and to the group buy ("av": the tree and its tiers). The scratch card ("eg")
// is scratched to its prize and its coin rain; the server says the noodle meal is there and
// the noodle popup eats it ("es"); the lucky cat ("kt") is played once ("ks") to its coin
// rain. Every screen and popup is closed by its own button; every value is checked against
// what the embedded answers give (answers/TimedEvents.cpp).
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Events/ChristmasLayer.h"
#include "Classes/UI/ScreenUI/Events/ChristmasRewardView.h"
#include "Classes/UI/ScreenUI/Events/GGKPopup.h"
#include "Classes/UI/ScreenUI/Events/KTCoinRain.h"
#include "Classes/UI/ScreenUI/Events/KTLaMianPopup.h"
#include "Classes/UI/ScreenUI/Events/ReturnChristmasData.h"
#include "Classes/UI/ScreenUI/Events/ReturnGGKData.h"
#include "Classes/UI/ScreenUI/Events/ReturnGrupBuyData.h"
#include "Classes/UI/ScreenUI/Events/ScreenGrupBuy.h"
#include "Classes/UI/ScreenUI/Events/ScreenShipMaster.h"
#include "Classes/UI/ScreenUI/Events/ScreenZCMLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/KTNoticeLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "engine/Director.h"
#include "framework/TMPhysics.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::services {
Bytes timedEventsGrantBody();
}

namespace kt::walks {

namespace {

// The answers' rules.
constexpr int kTickets = 11;
constexpr int kOneDrawSilver = 200;
constexpr int kTenDrawSilver = 5 * 300;
constexpr int kScorePerDraw = 10;
constexpr int kFirstTierSilver = 5000;
constexpr int kShipScore = 120;
constexpr int kOwnRank = 2;
constexpr int kBuyers = 30;
constexpr int kCardPrize = 20;
constexpr int kCatWin = 7, kCatPrice = 20;
constexpr int kNoodleEnergy = 60;

ReturnBaseData* record() { return ReturnBaseData::instance(); }
std::string shown(engine::Node* in, const char* name) { return Walker::textOf(Walker::byName(in, name)); }
int tickets() { return record()->getItemCount(ReturnChristmasData::kTicketId); }

void press(Walker& w, bool activity, const char* image) {
    VillageMenu* menu = VillageMenu::shared();
    if (activity || std::string(image) == "annButt.png") {
        w.tap(menu->getButton(activity ? "zjm_huodong.png" : "mainMenuButt.png"));
        w.until(activity ? "the activity menu" : "the main menu",
                [&] { return activity ? menu->isActivityMenuOpen() : menu->isMainMenuOpen(); });
    }
    TMButton* button = menu->getButton(image);
    if (!button) w.fail(kExitStepMissed, std::string("the launcher button ") + image);
    w.tap(button);
}

void closeScreen(Walker& w, KTLayer* screen, const std::string& what) {
    const engine::RefPtr<KTLayer> held(screen);
    w.tap(screen->closeBtn);
    w.until(what + " closed by its back button",
            [&] { return !ScreenUI::instance()->getScreenStack()->containsObject(held.get()); });
}

void walkLottery(Walker& w) {
    w.until("the home screen", [] { return idle() && atHome(); });
    w.services()->game().pushReply("up", 0, kt::services::timedEventsGrantBody());
    w.until("the lottery tickets granted", [] { return tickets() == kTickets; });
    press(w, false, "shengdanshu.png");
    ChristmasLayer* window = nullptr;
    w.until("the lottery window", [&] { return idle() && (window = onTop<ChristmasLayer>()) != nullptr; });
    w.expectShows(Walker::byName(window, "tickets"), "the tickets", std::to_string(kTickets));
    w.say("the launcher's lottery button opens the window (\"ar\"): " + shown(window, "tickets") + " tickets, score " +
          std::to_string(ReturnChristmasData::shared()->score));

    int silver = record()->getSilver();
    w.tap(window->oneButton);
    w.until("the one draw's display", [] { return idle() && onPopups<KTRewardLayer>() != nullptr; });
    w.expect("the silver one draw gave", record()->getSilver() - silver, kOneDrawSilver);
    w.expectShows(Walker::byName(window, "tickets"), "the tickets after one draw", std::to_string(kTickets - 1));
    w.expect("the score after one draw", ReturnChristmasData::shared()->score, kScorePerDraw);
    w.say("one draw (\"as\"): silver +" + std::to_string(record()->getSilver() - silver) + ", " +
          std::to_string(record()->getItemCount(47192)) + " Holly Charms, tickets " + shown(window, "tickets") +
          ", score " + std::to_string(ReturnChristmasData::shared()->score));
    collectRewards(w);

    silver = record()->getSilver();
    w.tap(window->tenButton);
    ChristmasContinuationResult* ten = nullptr;
    w.until("the ten draws' result", [&] { return idle() && (ten = onPopups<ChristmasContinuationResult>()); });
    int pictures = 0;
    for (int i = 0; i < 10; ++i) pictures += Walker::byName(ten, ("draw" + std::to_string(i)).c_str()) ? 1 : 0;
    w.expect("the draws that gave a thing", pictures, 5);
    w.expect("the silver of ten draws", record()->getSilver() - silver, kTenDrawSilver);
    w.expect("the score after ten draws", ReturnChristmasData::shared()->score, 11 * kScorePerDraw);
    w.say("ten draws show " + std::to_string(pictures) + " Star Candies (" +
          std::to_string(record()->getItemCount(47193)) + " owned) and silver +" +
          std::to_string(record()->getSilver() - silver) + "; tickets " + shown(window, "tickets"));
    w.tap(ten->closeBtn);
    w.until("the result closed", [] { return onPopups<ChristmasContinuationResult>() == nullptr; });
    w.until("the buttons back", [&] { return window->oneButton->isTouchEnabled(); });
    w.expect("the red dot's claimable tiers", ReturnChristmasData::getRewardCnt(), 1);
    w.say("the prize button's red dot shows " + Walker::textOf(window->redDot->getNumberLabel()));

    w.tap(window->prizeButton);
    ChristmasRewardView* view = nullptr;
    w.until("the score rewards", [&] { return (view = onTop<ChristmasRewardView>()) != nullptr; });
    w.say("the score rewards: " + shown(view, "score") + ", tiers " + shown(view, "state0") + " / " +
          shown(view, "state1") + " / " + shown(view, "state2"));
    silver = record()->getSilver();
    w.tap(view->tierButtons[0]);
    w.until("the first tier claimed", [&] { return idle() && shown(view, "state0") == "Claimed"; });
    w.expect("the first tier's silver", record()->getSilver() - silver, kFirstTierSilver);
    w.expect("the red dot after the claim", window->redDot->isVisible() ? 1 : 0, 0);
    w.say("its first tier claimed (\"at\"): silver +" + std::to_string(kFirstTierSilver) + ", it reads " +
          shown(view, "state0") + " and the red dot is gone");
    w.expect("silver after the claim", record()->getSilver(), w.world().player.silver);
    // Claimed, the tier previews what it paid.
    const int paid = record()->getSilver() - silver;
    w.tap(view->tierButtons[0]);
    ChristmasRewardPopupLayer* preview = nullptr;
    w.until("the first tier's preview",
            [&] { return (preview = onPopups<ChristmasRewardPopupLayer>()) != nullptr && !preview->cells.empty(); });
    w.expectShows(Walker::byName(preview->cells.front(), "count"), "the preview's silver",
                  "x" + std::to_string(paid / 1000) + "k");
    w.say("pressed again it previews its rewards: silver " + shown(preview->cells.front(), "count") + ", " +
          std::to_string(preview->cells.size()) + " cell(s)");
    w.tap(preview->okButton);
    w.until("the preview closed", [] { return onPopups<ChristmasRewardPopupLayer>() == nullptr; });
    closeScreen(w, view, "the score rewards");
    closeScreen(w, window, "the lottery window");
    w.until("the home screen", [] { return idle() && atHome(); });
}

KTNoticeLayer* openBoard() {
    for (engine::Object* o : *ScreenUI::instance()->getPopupStack())
        if (auto* b = dynamic_cast<KTNoticeLayer*>(o); b && b->getParent()) return b;
    return nullptr;
}

// A button of the board's list by its tag (titles: the notice index; links: index x 100 + link).
TMButton* taggedButton(KTNoticeLayer* board, int tag) {
    std::vector<engine::Node*> todo{board->getList()};
    while (!todo.empty()) {
        engine::Node* n = todo.back();
        todo.pop_back();
        if (auto* b = dynamic_cast<TMButton*>(n); b && b->getTag() == tag) return b;
        for (engine::Node* c : n->getChildren()) todo.push_back(c);
    }
    return nullptr;
}

// Opens the notice board, unfolds the event notice (the third) and taps its link.
void followNoticeLink(Walker& w, int link, const std::string& caption) {
    press(w, false, "annButt.png");
    KTNoticeLayer* board = nullptr;
    w.until("the notice board", [&] { return idle() && (board = openBoard()) != nullptr; });
    w.frames(70);  // its pop-in
    TMButton* title = taggedButton(board, 2);
    if (!title) w.fail(kExitStepMissed, "the event notice's title");
    dragIntoView(w, board->getList(), title, "the event notice");
    w.tap(title);
    TMButton* button = nullptr;
    w.until("the link " + caption, [&] { return (button = taggedButton(board, 200 + link)) != nullptr; });
    dragIntoView(w, board->getList(), button, "the link " + caption);
    if (!Walker::byText(button, caption)) w.fail(kExitValueWrong, "the link reads no \"" + caption + "\"");
    w.tap(button);
    w.until("the board closed", [] { return openBoard() == nullptr; });
}

void walkShips(Walker& w) {
    followNoticeLink(w, 0, "Ships");
    ScreenShipMaster* ships = nullptr;
    w.until("the ships", [&] { return idle() && (ships = onTop<ScreenShipMaster>()) != nullptr; });
    w.expect("the page it opens on", ships->currentShip, 2);
    w.expectShows(ships->progressLabel, "the repair of the third ship", " 500/3000");
    w.expectShows(ships->scoreLabel, "the contribution", std::to_string(kShipScore));
    w.say("the notice's link opens the ships (\"rd\"): page " + std::to_string(ships->currentShip + 1) + " of " +
          std::to_string(ships->ships.size()) + ", repaired" + ships->progressLabel->getString() + ", given " +
          ships->scoreLabel->getString());
    w.tap(ships->rankButton);
    ShipMasterRank* rank = nullptr;
    w.until("the ranking", [&] { return idle() && (rank = onTop<ShipMasterRank>()) != nullptr; });
    w.expect("the own rank", rank->myRank, kOwnRank);
    w.say("its ranking (\"re\"): " + std::to_string(kt::json::size(rank->rows)) + " rows, the player " +
          std::to_string(rank->myRank) + "nd with " + rank->contribution->getString());
    w.tap(rank->rewardsButton);
    ShipMasterReward* rewards = nullptr;
    w.until("the rank rewards", [&] { return (rewards = onTop<ShipMasterReward>()) != nullptr; });
    w.say("the rank rewards list " + std::to_string(kt::json::size(rewards->bands)) + " bands, the last " +
          shown(rewards->list, "place3"));
    closeScreen(w, rewards, "the rank rewards");
    closeScreen(w, rank, "the ranking");
    closeScreen(w, ships, "the ships");
    backToVillage(w);
}

void walkGroupBuy(Walker& w) {
    followNoticeLink(w, 1, "Group buy");
    ScreenGrupBuy* buy = nullptr;
    w.until("the group buy", [&] { return idle() && (buy = onTop<ScreenGrupBuy>()) != nullptr; });
    ReturnGrupBuyData* g = ReturnGrupBuyData::shared();
    w.expect("the participants", g->buyerCount, kBuyers);
    const float part = ReturnGrupBuyData::fillFraction(g->buyerCount, g->targetCount);
    w.say("the notice's link opens the group buy (\"av\"): " + std::to_string(g->buyerCount) + " of " +
          std::to_string(g->targetCount) + " fill " + std::to_string(static_cast<int>(part * 100)) +
          "% of the tree, ends in " + buy->countdownLabel->getString());
    w.tap(buy->rewardsButton);
    ScreenGrupBuyReward* tiers = nullptr;
    w.until("the tiers", [&] { return (tiers = onTop<ScreenGrupBuyReward>()) != nullptr; });
    w.expect("the tiers", static_cast<int64_t>(tiers->cells.size()), 3);
    w.say("its tiers read " + g->headingOf(0) + ", " + g->headingOf(1) + " and " + g->headingOf(2));
    closeScreen(w, tiers, "the tiers");
    closeScreen(w, buy, "the group buy");
    backToVillage(w);
}

void walkScratchCard(Walker& w) {
    press(w, true, "ggkButt.png");
    GGKPopup* card = nullptr;
    w.until("the scratch card", [&] { return (card = onPopups<GGKPopup>()) != nullptr; });
    const engine::RefPtr<GGKPopup> held(card);
    w.frames(30);
    const int gold = record()->getGold();
    w.tap(card->cards[4]);
    w.until("the card", [&] { return idle() && (card->isCardInPlay() || !card->getParent()); });
    if (!card->isCardInPlay()) w.fail(kExitStepMissed, "the scratch card's card");
    w.say("a touch on a cell buys the free card (\"eg\"); " + shown(card, "free"));
    const engine::Vec2 a = card->cards[0]->convertToWorldSpace(engine::Vec2(5, 5));
    const engine::Vec2 b = card->cards[2]->convertToWorldSpace(engine::Vec2(5, 5));
    w.drag(a, b);
    for (engine::Sprite* cell : card->cards)
        if (cell->getChildByTag(GGKPopup::kCoverTag)) w.tap(cell);
    w.until("the coin rain", [&] { return card->coinLayer->getDropped() == KTCoinRain::kDrops; });
    w.expect("the gold the card won", record()->getGold() - gold, kCardPrize);
    w.say("every cell scratched: three show the prize, " + std::to_string(card->coinLayer->getBoundCoins()) +
          " diamonds rain, gold +" + std::to_string(record()->getGold() - gold));
    w.until("the win shown", [&] { return card->isRevealDone() && card->coinLayer->getBoundCoins() == 0; });
    // The next touch covers the cells again; a touch beside the card closes it.
    w.tapAt(engine::Vec2(4, 4));
    w.until("the cells covered again", [&] { return card->coveredCells() == 9; });
    w.tapAt(engine::Vec2(4, 4));
    w.until("the scratch card closed", [] { return onPopups<GGKPopup>() == nullptr; });
    w.say("the diamonds all unbound; a touch beside the card closes it");
    backToVillage(w);
}

// The server's player update that says the noodle meal is there (row 67 of the base block).
kt::services::Bytes noodleIsThere() { return recordPush({{67, 1}}); }

void walkNoodles(Walker& w) {
    w.services()->game().pushReply("rs", 0, noodleIsThere());
    w.until("the noodle meal there", [] { return idle() && record()->isCanEatLaMian(); });
    w.frames(2);
    // What the update opened (its presents) is put away by its own buttons.
    backToVillage(w);
    const int now = record()->getCurrentServerTime();
    if (!KTStatic::shared()->isTimeInLamianRange(now, 0)) w.fail(kExitStepMissed, "the embedded clock in the window");
    press(w, true, "lamiananniu.png");
    KTLaMianPopup* noodles = nullptr;
    w.until("the noodle popup", [&] { return (noodles = onPopups<KTLaMianPopup>()) != nullptr && noodles->eatButton; });
    w.frames(30);
    w.expect("the eat button", noodles->shownAvailable ? 1 : 0, 1);
    const int energy = record()->getEnergy();
    w.tap(noodles->eatButton);
    w.until("the meal", [&] { return idle() && !noodles->shownAvailable; });
    w.expect("the energy the meal gives", record()->getEnergy(), kNoodleEnergy);
    w.say("inside its window the noodle popup eats (\"es\"): energy " + std::to_string(energy) + " -> " +
          std::to_string(record()->getEnergy()) + ", the button now names " + shown(noodles->eatButton, "hours"));
    const engine::RefPtr<KTLaMianPopup> held(noodles);
    w.tap(noodles->closeBtn);
    w.until("the noodle popup closed by its button", [] { return onPopups<KTLaMianPopup>() == nullptr; });
    backToVillage(w);
}

void walkLuckyCat(Walker& w) {
    press(w, false, "zhaocaibtn.png");
    ScreenZCMLayer* cat = nullptr;
    w.until("the lucky cat", [&] { return idle() && (cat = onTop<ScreenZCMLayer>()) != nullptr; });
    w.say("the lucky cat (\"kt\"): " + cat->triesLabel->getString() + " tries, the next for " +
          cat->priceLabel->getString() + " gold, " + cat->countdownLabel->getString() + " left");
    const int gold = record()->getGold();
    w.tap(cat->playButton);
    w.until("the reels", [&] { return cat->isBusy(); });
    w.until("the reels stopped", [&] { return cat->stopOrder.size() == 5; });
    std::string digits;
    for (int i = 4; i >= 0; --i) digits += cat->digitLabel(i)->getString();
    w.expect("the reels", digits, "00007");
    w.until("the coin rain", [&] { return cat->coinLayer->getDropped() == KTCoinRain::kDrops; });
    const int coins = cat->coinLayer->getBoundCoins();
    w.until("the win shown", [&] { return !cat->isBusy() && cat->coinLayer->getBoundCoins() == 0; });
    w.expect("the gold after the try", record()->getGold() - gold, kCatWin - kCatPrice);
    w.expectShows(cat->goldLabel, "the gold row", std::to_string(record()->getGold()));
    w.say("a try (\"ks\") stops the reels from the units at " + digits + ", " + std::to_string(coins) +
          " diamonds rain and all are unbound; gold " + std::to_string(gold) + " -> " + cat->goldLabel->getString());
    closeScreen(w, cat, "the lucky cat");
    w.expect("the village's gravity back", static_cast<int64_t>(TMPhysics::shared()->getGravity().y), -30);
    w.say("back on the home screen, the village's ground and gravity back");
}

void walkTimedEvents(Walker& w) {
    walkLottery(w);
    walkShips(w);
    walkGroupBuy(w);
    walkScratchCard(w);
    walkNoodles(w);
    walkLuckyCat(w);
}

}  // namespace

void addTimedEventsWalk(WalkTable& table) {
    table.addOnce("timedevents", walkTimedEvents, "the tickets, the free card, the meal and the try are spent once");
}

}  // namespace kt::walks
