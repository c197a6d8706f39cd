// The bag from the home screen's main menu: its tabs, an energy drink used ("ie"), a gem
// sold ("om"), a hero card decomposed after its question ("ho"), and the shop button, whose
// "xl" reply brings the shop up. The item tab waits for the tutorial's step 42: the run's
// new role stopped its tutorial after the first phase, so the walk says the tab is empty,
// then counts the role as one past that step for the item use (as a role whose server
// progress is past it would be) and puts its step back afterwards, so the later walks meet
// the role as the tutorial left it.
#include <string>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/Login/TutorialManager.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagCell.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTShopLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "framework/TMButton.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

const Json::Value& record() {
    return static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getBaseDataJson();
}

int silver() { return kt::json::intAt(record(), "silver"); }

constexpr int kDrinks = 9550;  // the energy drinks the login record puts in the bag
constexpr int kDrink = 47100;

std::string count(size_t n, const std::string& what) { return std::to_string(n) + " " + what; }

// The touch area over the face of an owned id on a grouped tab's first pages.
engine::Node* faceArea(BagLayer* bag, int tab, int id) {
    std::vector<BagCell*>& cells = tab == BagLayer::kTabHeroes ? bag->getkeltoCells() : bag->getgemCells();
    for (BagCell* cell : cells) {
        for (engine::Node* face : cell->faces) {
            for (engine::Node* c : face->getChildren()) {
                if (dynamic_cast<TMTouchableSpriteSimple*>(c) && c->getTag() == id) return c;
            }
        }
    }
    return nullptr;
}

// The touch area over an owned item on the item tab.
engine::Node* itemArea(BagLayer* bag, int id) {
    for (engine::Node* row : bag->itemRows) {
        for (engine::Node* face : row->getChildren()) {
            for (engine::Node* c : face->getChildren()) {
                if (dynamic_cast<TMTouchableSpriteSimple*>(c) && c->getTag() == id) return c;
            }
        }
    }
    return nullptr;
}

void openTab(Walker& w, BagLayer* bag, TMButton* tab, const std::string& name) {
    w.tap(tab);
    w.until("the " + name + " tab", [bag, tab] { return bag->currentTab == tab->getTag(); });
}

// Touches the entry (it replaces the tab's first selection, so the small buttons slide
// out) and waits until they stand.
void selectWithButtons(Walker& w, BagLayer* bag, int tab, int id, const std::string& what) {
    engine::Node* area = w.need(what + " in the bag", [bag, tab, id] { return faceArea(bag, tab, id); });
    w.tap(area);
    w.until("the small buttons on " + what, [bag] { return bag->introduceButton->isVisible(); });
    w.frames(20);
}

MyAlertView* openAlert(const std::string& tag) {
    for (engine::Node* c : GameLayer::instance()->getChildren()) {
        auto* a = dynamic_cast<MyAlertView*>(c);
        if (a && !a->isClosed() && a->alertTag == tag) return a;
    }
    return nullptr;
}

void useAnEnergyDrink(Walker& w, BagLayer* bag) {
    TutorialManager* tutorial = TutorialManager::shared();
    const int step = tutorial->getTutState();
    if (step < BagLayer::kTutorialStepItemsShown) tutorial->setTutStateForTests(BagLayer::kTutorialStepItemsShown);
    // Pressed while open, the item tab draws its rows again.
    w.tap(bag->itemTabButton);
    engine::Node* drink = w.need("the energy drink on the item tab", [bag] { return itemArea(bag, kDrinks); });
    w.say("the item tab past the tutorial's step " + std::to_string(BagLayer::kTutorialStepItemsShown) + ": " +
          count(bag->itemRows.size(), "row(s)"));
    w.tap(drink);
    w.until("the drink's use button", [bag] { return bag->useButton && bag->useButton->getTag() == kDrinks; });
    const int energy = kt::json::intAt(record(), "energy");
    const int before = ReturnBaseData::instance()->getItemCount(kDrink);
    w.tap(bag->useButton);
    w.until("the drink used", [before] { return idle() && ReturnBaseData::instance()->getItemCount(kDrink) < before; });
    w.say("\"ie\" answered: an energy drink used, energy " + std::to_string(energy) + " -> " +
          std::to_string(kt::json::intAt(record(), "energy")) + ", " +
          std::to_string(ReturnBaseData::instance()->getItemCount(kDrink)) + " left");
    tutorial->setTutStateForTests(step);
}

void walkBag(Walker& w) {
    ScreenUI* hub = ScreenUI::instance();
    hub->closeScreenChildrens();
    w.until("the home screen", [hub] { return idle() && hub->getScreenStack()->count() == 0; });
    BagLayer* bag = openBag(w);
    const int step = TutorialManager::shared()->getTutState();
    if (bag->itemRows.empty() && step < BagLayer::kTutorialStepItemsShown) {
        w.say("the bag opens on the item tab, which waits for the tutorial's step " +
              std::to_string(BagLayer::kTutorialStepItemsShown) + " (step " + std::to_string(step) + ")");
    } else {
        w.say("the bag opens on the item tab: " + count(bag->itemRows.size(), "row(s)"));
    }
    useAnEnergyDrink(w, bag);

    openTab(w, bag, bag->keltoTabButton, "hero");
    w.say("the hero tab: " + count(bag->keltoCells.size(), "star group(s)") + ", card " +
          std::to_string(kt::json::intAt(bag->selectedCard->get_cardValue(), "card_id")) + " selected");
    openTab(w, bag, bag->equipTabButton, "equipment");
    w.say("the equipment tab: " + count(bag->equipCells.size(), "star group(s)"));
    openTab(w, bag, bag->gemTabButton, "gem");
    w.say("the gem tab: " + count(bag->gemCells.size(), "star group(s)"));

    // A one-star gem in no piece is sold without a question.
    const int before = silver();
    selectWithButtons(w, bag, BagLayer::kTabGems, 9601, "gem 9601");
    w.tap(bag->sellButton);
    w.until("gem 9601 sold", [] { return idle() && !kt::json::member(record(), "gemListJson").isMember("9601"); });
    w.say("\"om\" answered: gem 9601 sold, silver " + std::to_string(before) + " -> " + std::to_string(silver()));

    // A four-star card asks first; its decomposition pays in materials.
    openTab(w, bag, bag->keltoTabButton, "hero");
    selectWithButtons(w, bag, BagLayer::kTabHeroes, 7002, "card 7002");
    w.tap(bag->decomposeButton);
    MyAlertView* question = nullptr;
    w.until("the decomposition's question", [&question] { return (question = openAlert("50496")) != nullptr; });
    w.say("the question: " + question->getMessages().front());
    w.tap(question->getConfirmButton());
    w.until("card 7002 decomposed",
            [] { return idle() && !kt::json::member(record(), "cardListJson").isMember("7002"); });
    w.say("\"ho\" answered: card 7002 decomposed, silver " + std::to_string(silver()) + ", " +
          std::to_string(ReturnBaseData::instance()->getItemCount(47001)) + " hero pack(s) in the bag");
    hub->removeAllGameLayerChildren();

    w.tap(bag->shopButton);
    w.until("the shop", [hub] {
        auto* top = hub->getScreenStack()->count() ? hub->getScreenStack()->lastObject() : nullptr;
        return idle() && dynamic_cast<KTShopLayer*>(top) != nullptr;
    });
    w.say("the shop button sends \"xl\"; its reply brings up the shop with " +
          count(kt::json::size(ReturnShopData::shared()->goodsList), "good(s)"));

    // A gold good from the hot tab: the question names its price, then "xb" and its flight.
    KTShopLayer* shop = KTShopLayer::existing();
    TMButton* buy = shop->cells.empty() ? nullptr : dynamic_cast<TMButton*>(Walker::byName(shop->cells[0], "buy"));
    if (!buy) w.fail(kExitStepMissed, "a good on the shop's hot tab");
    const int goldBefore = kt::json::intAt(record(), "gold");
    w.tap(buy);
    MyAlertView* price = nullptr;
    w.until("the purchase question", [&price] { return (price = openAlert("buy")) != nullptr; });
    w.say("the question: " + price->getMessages().front());
    w.tap(price->getLabelledButton());
    w.until("the good bought", [goldBefore] { return idle() && kt::json::intAt(record(), "gold") < goldBefore; });
    w.say("\"xb\" answered: good " + std::to_string(ReturnShopData::shared()->buyingGoodId) + " bought, gold " +
          std::to_string(goldBefore) + " -> " + std::to_string(kt::json::intAt(record(), "gold")) + ", " +
          std::to_string(ReturnBaseData::instance()->getItemCount(47001)) + " hero pack(s) in the bag");

    hub->closeScreenChildrens();
    w.until("the main game again", [] { return !BagLayer::existing() || !BagLayer::existing()->isRunning(); });
    w.say("back on the home screen");
}

}  // namespace

void addBagWalk(WalkTable& table) {
    table.addOnce("bag", walkBag, "the gem it sells and the card it decomposes are gone");
}

}  // namespace kt::walks
