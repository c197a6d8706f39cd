// The recruiting house, opened from its building (92000) on the village map: the map
// moved until the building is on screen, a tap, its ring menu's enter button. A draw in
// house 0 ("hg") flies its card into the strip and opens house 1; a million draw ("ha") asks
// once, then its result list shows the fragments and the rebate; then a draw in house 3,
// which the million draw opened, turns the slot machine's reels to the drawn card's star and
// the card itself. The continuous draws need VIP 1, which the top-up walk's money gave.
#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/UI/ScreenUI/ScreenRecruiting/ContiniousRecruitingLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingSlotLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnHRData.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMapBuild.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "framework/TMRollingLayer.h"
#include "host/services/Answers.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/VillageSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

constexpr int kRecruitingBuilding = 92000;

engine::Node* houseButton(RecruitingLayer* house, int i) {
    engine::Node* head = house->housePanel->getChildByName("head" + std::to_string(i));
    return head ? head->getChildByName("button") : nullptr;
}

MyAlertView* openAlert(Walker& w) {
    for (engine::Node* c : w.root()->getChildren()) {
        if (auto* a = dynamic_cast<MyAlertView*>(c); a && !a->isClosed()) return a;
    }
    for (engine::Node* c : w.root()->getChildren()) {
        for (engine::Node* g : c->getChildren()) {
            if (auto* a = dynamic_cast<MyAlertView*>(g); a && !a->isClosed()) return a;
        }
    }
    return nullptr;
}

ContiniousRecruitingLayer* resultList() {
    for (engine::Object* o : *ScreenUI::instance()->getPopupStack()) {
        if (auto* l = dynamic_cast<ContiniousRecruitingLayer*>(o)) return l;
    }
    return nullptr;
}

// The tag of the reel's item that stands in the middle of its window, else -1.
int shownOn(TMRollingLayer* reel) {
    const float middle = reel->getContentSize().height * 0.5f;
    for (engine::Node* item : reel->getChildren())
        if (std::fabs(item->getPositionY() - middle) < 1) return item->getTag();
    return -1;
}

// A card drawn as the answer built it (its type, owned id and element) is owned so.
void expectDrawnCard(Walker& w, int type, int id, int style, const std::string& what) {
    if (type == ReturnHRData::kFragment) return;
    const Json::Value& card = ReturnBaseData::instance()->getCardJson(2, id);
    w.expect(what + ": card " + std::to_string(id) + "'s hero", kt::json::intAt(card, "card_index"), type);
    w.expect(what + ": card " + std::to_string(id) + "'s element", kt::json::intAt(card, "card_style"), style);
}

// The last single draw ("hg") as built against the purse, the house's tier and the card.
void expectDrawAsBuilt(Walker& w) {
    Built draw = w.built("hg");
    const ReturnBaseData* record = ReturnBaseData::instance();
    w.expect("the silver after \"hg\"", record->getSilver(), draw.i32());
    w.expect("the gold after \"hg\"", record->getGold(), draw.i32());
    w.expect("the next house opened by \"hg\"", ReturnHRData::shared()->tierFlag ? 1 : 0, draw.i32() != 0 ? 1 : 0);
    w.expect("the free draws used after \"hg\"", record->getvipFreeHGCount(), draw.i32());
    const int id = draw.i32();
    const int type = draw.i32();
    expectDrawnCard(w, type, id, draw.i32(), "the draw");
}

// The continuous draw ("ha") as built: the houses' states, the rebate, the silver, each card.
void expectDrawsAsBuilt(Walker& w) {
    Built draws = w.built("ha");
    ReturnHRData* model = ReturnHRData::shared();
    for (int32_t i = 0, n = draws.i32(); i < n && draws.ok(); ++i) {
        const int status = draws.i32();
        if (i < 4) w.expect("house " + std::to_string(i) + "'s state after \"ha\"", model->houseStatus[i], status);
    }
    w.expect("the rebate of \"ha\"", model->rebateGold, draws.i32());
    w.expect("the silver after \"ha\"", ReturnBaseData::instance()->getSilver(), draws.i32());
    int fragments = 0;
    for (int k = 1; draws.ok(); ++k) {
        const int type = draws.i32();
        const int id = draws.i32();
        const int style = draws.i32();
        if (!draws.ok()) break;
        if (type == ReturnHRData::kFragment) ++fragments;
        expectDrawnCard(w, type, id, style, "draw " + std::to_string(k) + " of \"ha\"");
    }
    w.expect("the fragments of \"ha\"", model->fragmentCount, fragments);
}

void drawInHouseThree(Walker& w, RecruitingLayer* house) {
    if (house->houseStatus[3] != 1) w.fail(kExitStepMissed, "house 3 open after the million draw");
    engine::Node* button = houseButton(house, 3);
    const std::string price = Walker::textOf(Walker::byName(button, "price"));
    const int silver = w.world().player.silver;
    w.tap(button);
    RecruitingSlotLayer* slot = nullptr;
    w.until("the slot machine (\"hg\")", [&] { return idle() && (slot = onPopups<RecruitingSlotLayer>()) != nullptr; });
    w.until("the reels stopped", [slot] { return !slot->busy; });
    expectDrawAsBuilt(w);
    w.expect("house 3's price", price, std::to_string(silver - w.world().player.silver));
    const Json::Value card = slot->drawnCard;
    const int index = kt::json::intAt(card, "card_index");
    w.expect("the star the star reel stops on", shownOn(slot->starReel()),
             KTStatic::shared()->getCardJsonByInt(2, index, "star"));
    w.expect("the card the card reel stops on", shownOn(slot->cardReel()), index);
    w.say("a draw in house 3 (\"hg\") for " + price + " silver: the slot machine stops on " +
          std::to_string(shownOn(slot->starReel())) + " stars and card " +
          std::to_string(kt::json::intAt(card, "card_id")) + " (" +
          KTStatic::shared()->getCardJsonByString(2, index, "name") + ")" +
          (Walker::byName(slot, "bigCard") ? ", which flips large" : ""));
    w.tapAt(engine::Vec2(10, GameLayer::instance()->winSize.height * 0.5f));
    w.until("the slot machine closed", [] { return onPopups<RecruitingSlotLayer>() == nullptr; });
    w.until("the card in the strip", [house] { return !house->busy; });
    w.expect("the card the strip shows first", house->drawnCard["card_id"].asInt(), kt::json::intAt(card, "card_id"));
}

void walkRecruiting(Walker& w) {
    const ReturnBaseData* record = ReturnBaseData::instance();
    // The top-up walk's money made the player VIP 1, whom the continuous draws need.
    w.expect("the VIP level", record->getvip_level(), 1);
    w.expect("the silver", record->getSilver(), w.world().player.silver);
    backToVillage(w);
    RecruitingLayer* house = nullptr;
    VillageMapBuild* building =
        village::enterBuilding(w, kRecruitingBuilding, "the recruiting building", "the recruiting house",
                               [&house] { return (house = RecruitingLayer::current()) != nullptr; });
    w.say("the recruiting building on site " + std::to_string(building->getSlotPosition()) +
          " opens the recruiting house with house 0 open");
    w.tap(houseButton(house, 0));
    w.until("the drawn card (\"hg\")", [house] { return !house->history.empty() && !house->busy; });
    expectDrawAsBuilt(w);
    w.say("a draw in house 0 (\"hg\") flies card " + std::to_string(house->drawnCard["card_id"].asInt()) +
          " into the strip; house 1 is " + (house->houseStatus[1] == 1 ? "open" : "closed"));

    w.tap(house->continuousButtons[0]);
    MyAlertView* ask = nullptr;
    w.until("the price alert", [&] { return (ask = openAlert(w)) != nullptr; });
    w.say("the million draw asks first");
    w.tap(ask->getConfirmButton());
    ContiniousRecruitingLayer* list = nullptr;
    w.until("the result list (\"ha\")", [&] { return (list = resultList()) != nullptr; });
    expectDrawsAsBuilt(w);
    ReturnHRData* model = ReturnHRData::shared();
    w.say("the million draw (\"ha\") lists " + std::to_string(model->drawnCards().size()) + " card(s) and " +
          std::to_string(model->fragmentCount) + " fragment(s), rebate " + std::to_string(model->rebateGold));
    w.tap(Walker::byName(list, "receive"));
    w.until("the list to close", [] { return resultList() == nullptr; });
    drawInHouseThree(w, house);
    backToVillage(w);
    w.until("the house to go", [] { return RecruitingLayer::current() == nullptr; });
    w.say("back on the home screen");
}

}  // namespace

void addRecruitingWalk(WalkTable& table) {
    table.addOnce("recruiting", walkRecruiting, "the million draw asks its question only once");
}

}  // namespace kt::walks
