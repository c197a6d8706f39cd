// Become-god, the road a player takes to it: the server grants four Ascended Heroes and
// fruit (answers/BecomeGod.h); on the training hub's synthesis screen the main card (7501,
// water) goes through three-to-one with two water cards (7502, 7503) to advanced water,
// then, swiped to the next page, through two-to-one with an advanced fire card (7504) to
// all elements; swiped on to the become-god page it is picked again and made a god for
// fruit ("3e"). Each element, count and price the screen shows is checked against the
// embedded server's world.
#include "host/services/answers/BecomeGod.h"

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/CombineCell.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CombineLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingEntranceLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/VillageSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

namespace god = kt::services::becomegod;

const ReturnBaseData* record() { return ReturnBaseData::instance(); }
const Json::Value& cardOf(int id) { return record()->getCardJson(2, id); }
int styleShown(int id) { return kt::json::intAt(cardOf(id), "card_style"); }

// The element the synthesis and become-god answers keep for the card.
int styleKept(Walker& w, int id) {
    const Json::Value& s = w.world().features["synthesis"]["styles"][std::to_string(id)];
    return s.isInt() ? s.asInt() : 0;
}

// Taps the card's face on the open picker and confirms it.
void pickCard(Walker& w, int cardId, const std::string& what) {
    ScreenEquip* picker = nullptr;
    w.until("the picker for " + what, [&] { return (picker = onTop<ScreenEquip>()) != nullptr; });
    engine::Node* face = pickerFace(picker, cardId);
    if (!face) w.fail(kExitStepMissed, "card " + std::to_string(cardId) + " is not offered for " + what);
    w.tap(face);
    w.tap(picker->confirmItem);
    w.until("the picker closed", [] { return onTop<ScreenEquip>() == nullptr; });
}

void tapMiddle(Walker& w, CombineCell* page) { w.tapAt(page->cardNode->convertToWorldSpace(engine::Vec2(0, 0))); }

// Swipes the recipe pages over to the page, one page a swipe.
void swipeTo(Walker& w, CombineLayer* screen, int page) {
    MyScrollView* view = screen->scrollView;
    const engine::Vec2 low = view->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Size size = view->getViewSize();
    const engine::Vec2 middle(low.x + size.width / 2, low.y + size.height / 2);
    for (int i = 0; i < 4 && screen->currentPage != page; ++i) {
        const float way = screen->currentPage < page ? -1.f : 1.f;
        w.drag(middle, middle + engine::Vec2(way * size.width * 0.6f, 0), true);
        w.until(
            "the pages at rest", [view] { return !view->isGliding(); }, 5);
        w.frames(20);
    }
    if (screen->currentPage != page) w.fail(kExitStepMissed, "the recipe page " + std::to_string(page));
}

// The main card picked by a tap in the page's middle, then the materials by their slots.
void choose(Walker& w, CombineCell* page, const std::vector<int>& materials) {
    tapMiddle(w, page);
    pickCard(w, god::kMainCard, "the main card");
    w.until("the main card on the page", [page] { return page->mainCardId == god::kMainCard; });
    for (size_t i = 0; i < materials.size(); ++i) {
        const std::string slot = "slot" + std::to_string(i + 1);
        w.tap(w.need("material " + slot, [page, slot] { return Walker::byName(page, slot); }));
        pickCard(w, materials[i], slot);
    }
}

// Taps the page's combine button and waits for the changed card's face, then takes it away.
// The cards are checked as soon as the client read the answer: one it refused turns nothing over.
void combine(Walker& w, CombineCell* page, const std::string& what, bool god = false) {
    const std::string code = god ? "3e" : "hc";
    engine::Node* button = w.need("the combine button on " + what, [page] { return page->combineButton; });
    const uint64_t combined = w.repliesRead(code);
    w.tap(button);
    w.untilRead("the combine's answer (\"" + code + "\")", code, combined);
    if (god) {
        Built made = w.built("3e");
        made.skip(2);
        expectCardsAsBuilt(w, made, "the card \"3e\" made a god");
    } else {
        expectSynthesisAsBuilt(w);
    }
    w.until("the changed card turned over", [page] { return idle() && page->resultShown; });
    auto* face = dynamic_cast<PageOfCard*>(Walker::byName(page->cardNode, "result"));
    if (!face) w.fail(kExitStepMissed, "the result face of " + what);
    w.expect("the card the result face shows", kt::json::intAt(face->get_cardValue(), "card_id"), god::kMainCard);
    w.expect("the element the result face shows", kt::json::intAt(face->get_cardValue(), "card_style"),
             styleKept(w, god::kMainCard));
    tapMiddle(w, page);
    w.until("the result face taken away", [page] { return !page->resultShown; });
}

void expectGone(Walker& w, int card) {
    if (!cardOf(card).isNull()) w.fail(kExitValueWrong, "card " + std::to_string(card) + " is still owned");
}

void walkBecomeGod(Walker& w) {
    if (!w.services()) w.fail(kExitStepMissed, "the become-god cards come from the embedded game server");
    backToVillage(w);
    const int heldBefore = god::fruitHeld(w.world());
    w.expect("the fruit before the grant", record()->getItemCount(god::kFruit), heldBefore);
    w.services()->pushGrant("up", god::grantBody(w.world()), god::grantChange());
    // A run again after a fault finds the cards of the run before: the grant has come when
    // the fruit has.
    const int held = heldBefore + god::kGrantedFruit;
    w.until("the become-god cards granted", [held] {
        return idle() && !cardOf(god::kTwoToOneMaterial).isNull() && record()->getItemCount(god::kFruit) == held;
    });
    w.expect("the fruit the server holds", god::fruitHeld(w.world()), held);
    w.expect("the fruit granted", record()->getItemCount(god::kFruit), held);
    w.expect("card 7501's element", styleShown(god::kMainCard), styleKept(w, god::kMainCard));
    w.expect("card 7504's element", styleShown(god::kTwoToOneMaterial), styleKept(w, god::kTwoToOneMaterial));
    const std::string hero = kt::json::stringAt(KTStatic::shared()->getHeroJson(god::kHero), "name");
    w.say("the server grants four " + hero + "es (7501-7504) and " + std::to_string(held - heldBefore) +
          " fruit: " + std::to_string(held) + " held");

    TrainingEntranceLayer* entrances = village::enterTrainingHub(w);
    village::tapEntrance(w, entrances, entrances->buttons[TrainingEntranceLayer::Synthesis], "the synthesis entrance");
    CombineLayer* screen = nullptr;
    w.until("the synthesis screen", [&] { return (screen = onTop<CombineLayer>()) && screen->isRunning(); });

    // Three-to-one: water to advanced water.
    CombineCell* page = screen->cells[CombineCell::kThreeToOne].get();
    const int basic = styleShown(god::kMainCard);
    choose(w, page, {god::kThreeToOneMaterials[0], god::kThreeToOneMaterials[1]});
    w.expectShows(screen->name_label.get(), "the main card's name", hero);
    combine(w, page, "three-to-one");
    w.expect("card 7501's element after three-to-one", styleShown(god::kMainCard), styleKept(w, god::kMainCard));
    for (int m : god::kThreeToOneMaterials) expectGone(w, m);
    w.say("three-to-one (\"hc\"): card 7501 element " + std::to_string(basic) + " -> " +
          std::to_string(styleShown(god::kMainCard)) + ", 7502 and 7503 consumed");

    // Two-to-one, a page on: advanced water and advanced fire to all elements.
    swipeTo(w, screen, CombineCell::kTwoToOne);
    page = screen->cells[CombineCell::kTwoToOne].get();
    const int advanced = styleShown(god::kMainCard);
    choose(w, page, {god::kTwoToOneMaterial});
    combine(w, page, "two-to-one");
    w.expect("card 7501's element after two-to-one", styleShown(god::kMainCard), styleKept(w, god::kMainCard));
    expectGone(w, god::kTwoToOneMaterial);
    w.say("swiped to two-to-one (\"hc\"): card 7501 element " + std::to_string(advanced) + " -> " +
          std::to_string(styleShown(god::kMainCard)) + ", 7504 consumed");

    // Become god, the last page: the fruit held and the price, then the god.
    swipeTo(w, screen, CombineCell::kBecomeGod);
    page = screen->cells[CombineCell::kBecomeGod].get();
    // The fruit boxes are built anew at every pick: found again each time.
    auto fruitLabel = [&w, page](const std::string& name) {
        return w.need("the fruit box " + name, [page, name] { return Walker::byName(page->fruitNode, name); });
    };
    w.expectShows(fruitLabel("ownedFruit"), "the fruit held", std::to_string(held));
    choose(w, page, {});
    w.expectShows(fruitLabel("ownedFruit"), "the fruit held with the main card", std::to_string(held));
    w.expectShows(fruitLabel("fruitCost"), "the god's price", std::to_string(god::kGodPrice));
    const int all = styleShown(god::kMainCard);
    // The god's gain the client's configuration gives ("godplus" 2.0: up 100%).
    const double plus =
        kt::json::toDouble(kt::json::member(KTStatic::shared()->getConfigJson("styleEffect"), "godplus"));
    w.expectIn("the become-god page's description", screen->desc->getString(),
               std::to_string(static_cast<int>((plus - 1) * 100)) + "%");
    w.say("swiped to become god: " + screen->desc->getString() + "; " + Walker::textOf(fruitLabel("ownedFruit")) +
          " fruit held, " + hero + " (7501) costs " + Walker::textOf(fruitLabel("fruitCost")));
    combine(w, page, "become god", true);
    const int left = god::fruitHeld(w.world());
    w.expect("the fruit the god took", held - left, god::kGodPrice);
    w.expect("card 7501's element after \"3e\"", styleShown(god::kMainCard), styleKept(w, god::kMainCard));
    w.expect("the fruit held after \"3e\"", record()->getItemCount(god::kFruit), left);
    w.expectShows(fruitLabel("ownedFruit"), "the fruit the page shows after \"3e\"", std::to_string(left));
    w.say("\"3e\": card 7501 element " + std::to_string(all) + " -> " + std::to_string(styleShown(god::kMainCard)) +
          ", the god took " + std::to_string(held - left) + " fruit, " + Walker::textOf(fruitLabel("ownedFruit")) +
          " left");
    backToVillage(w);
}

}  // namespace

void addBecomeGodWalk(WalkTable& table) { table.add("becomegod", walkBecomeGod); }

}  // namespace kt::walks
