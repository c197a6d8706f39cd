// The monthly card and the VIP privileges from the top-up screen, then the shop's VIP
// tabs: the monthly card offered and ordered (as the channel's confirmation would, the
// embedded game server pushes "rs": a VIP 1 player with a card running and today's VIP
// reward open), its calendar; the VIP screen and today's reward ("gs"); in the shop a
// gift bag ("uv") and a VIP shop offer ("2a", "2c").
#include <map>
#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/KTMonthlyRecharge.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTShopLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/ActivitySteps.h"
#include "host/services/walks/CoalitionBattles.h"
#include "host/services/walks/RowSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

// Added to the record's gold to give the absolute total the credit carries: a player with 1000
// gold is sent 1250, not 250.
constexpr int kCardGold = 250;
constexpr int kCardDays = 30;
constexpr int kRewardPet = 80100;

ReturnBaseData* record() { return ReturnBaseData::instance(); }

// Searches the hub's popup stack from the bottom and returns the first popup of type T. With no
// hub or no such popup it gives null, so a wait can poll it both for a popup to open and for one
// to go.
template <class T>
T* popup() {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return nullptr;
    engine::Array* stack = hub->getPopupStack();
    for (unsigned i = 0; i < stack->count(); ++i)
        if (auto* p = dynamic_cast<T*>(stack->objectAtIndex(i))) return p;
    return nullptr;
}

// Closed alerts can still be among the layer's children, so they are passed over; otherwise a
// question already answered could be taken for the new one with the same tag.
MyAlertView* openAlert(const std::string& tag) {
    for (engine::Node* c : GameLayer::instance()->getChildren()) {
        auto* a = dynamic_cast<MyAlertView*>(c);
        if (a && !a->isClosed() && a->alertTag == tag) return a;
    }
    return nullptr;
}

// Reads the first number of the reward pet's splits from the client's own record. A pet the record
// doesn't list counts as 0, so a first reward is measured from zero.
int petFragments() {
    for (const Json::Value& pet : kt::json::member(record()->readBaseDataJson(), "monsterListJson")) {
        if (kt::json::intAt(pet, "monster_index") == kRewardPet)
            return kt::json::toInt(kt::json::element(kt::json::member(pet, "monster_splits"), 0));
    }
    return 0;
}

// The credit of the monthly card: the base record after it, VIP 1 with a card running; the
// rows the later walks count on are the record's own.
kt::services::Bytes cardCredit(int goldAfter) {
    const ReturnBaseData* r = record();
    // The first list holds integers by field number, the second strings. Values are absolute and
    // read from the record at the time of the call: with 100 recharged before, field 7 carries
    // 125. Build the credit right before it is pushed, or it puts back older values.
    return recordPush({{6, 1},  // VIP level
                       {7, r->getrmb_recharged() + 25},
                       {9, r->getExp()},
                       {10, r->getCurrentSquad()},
                       {11, goldAfter},
                       {13, kt::json::intAt(r->readBaseDataJson(), "gemFragmenst")},
                       {45, 1},  // today's VIP reward open
                       {48, 1},  // today's present
                       {50, kCardDays},
                       {54, r->getRechargeTimes() + 1}},
                      {{52, "1"}});
}

// The shop's goods and bag state the client took from "xl", against the answer as built.
void expectGoodsAsBuilt(Walker& w) {
    // The rows and the bag state come off one reader in sequence. The state string lines up only
    // after the rows have taken exactly their own bytes, so the column list has to match how the
    // answer is laid out.
    Built xl = w.built("xl");
    expectRowsAsBuilt(w, "the shop's goods (\"xl\")", ReturnShopData::shared()->goodsList, xl, 1,
                      {{"id"},
                       {"type"},
                       {"name", true},
                       {"desc", true},
                       {"status"},
                       {"discount_status"},
                       {"sell_type"},
                       {"discount"},
                       {"item_type_id"},
                       {"count"},
                       {"price"}});
    w.expect("the shop's bag state", kt::json::stringAt(ReturnShopData::shared()->shopState, "state"), xl.str());
}

// Each purchase follows one pattern: note the old amounts, tap, wait for the client to read the
// answer, then compare the record with the bytes the server built. Amounts noted after the tap
// could already include the gain.
void walkVip(Walker& w) {
    ScreenUI* hub = ScreenUI::instance();
    backToVillage(w);
    w.until("the home screen", [hub] { return idle() && hub->getScreenStack()->count() == 0; });
    VillageMenu* menu = VillageMenu::shared();
    TMButton* topUp = menu->getButton("chongzhiButt.png");
    // The top-up button may stand under either of two names. When neither is found the walk ends
    // here, with a message that names the button instead of the general one tap() gives for null.
    if (!topUp) topUp = menu->getButton("shouchongButt.png");
    if (!topUp) w.fail(kExitStepMissed, "the home screen's top-up button");
    w.tap(topUp);
    KTRechargeLayer* screen = nullptr;
    // The condition itself assigns the pointer, so once the wait returns, screen is set and
    // running. It is used again further down, when the card's popups have closed over it.
    w.until("the top-up screen", [&screen] { return (screen = KTRechargeLayer::existing()) && screen->isRunning(); });

    w.tap(screen->monthlyButton);
    KTMonthlyRechargeInfoPopup* offer = nullptr;
    w.until("the monthly card offer", [&offer] { return (offer = popup<KTMonthlyRechargeInfoPopup>()) != nullptr; });
    w.say("the monthly card button offers the card");
    w.frames(30);  // its pop-in
    const std::string fields = buyThroughChannel(w, offer->rechargeButton);
    // Prints the order's fields up to the "###http" mark: "a###b###http..." prints "a###b".
    // Without the mark, find() gives npos and the whole text is printed.
    w.say("its top-up orders it; the channel got " + fields.substr(0, fields.find("###http")));

    if (!w.services()) w.fail(kExitStepMissed, "the credit comes from the embedded game server");
    // Taken before the push, since reading "rs" changes the record's gold.
    const int gold = record()->getGold() + kCardGold;
    w.services()->game().pushReply("rs", 0, cardCredit(gold));
    KTMonthlyRecharge* calendar = nullptr;
    // The popup is looked up only once idle() holds, so the pointer is taken when the client has
    // come to rest.
    w.until("the calendar", [&calendar] { return idle() && (calendar = popup<KTMonthlyRecharge>()) != nullptr; });
    expectLadderAsBuilt(w);
    // The ladder's answer asks for the invitations.
    w.until("the invitations' answer", [&w] { return idle() && w.quiet(); });
    expectInvitationsAsBuilt(w);
    w.say("\"rs\" credited the card: VIP " + std::to_string(record()->getvip_level()) + ", the calendar shows " +
          Walker::textOf(Walker::byName(calendar->calendar, "days")) + " day(s), today marked");
    w.frames(30);
    w.tap(calendar->calendar);
    w.until("the calendar closed", [] { return popup<KTMonthlyRecharge>() == nullptr; });

    w.tap(screen->vipButton);
    ScreenVIP* vip = nullptr;
    w.until("the VIP screen", [&vip] { return (vip = ScreenVIP::existing()) && vip->isRunning(); });
    // One of the cells is not a level bar and is left out of the count: 13 cells print as 12.
    w.say("the VIP screen: VIP " + vip->levelLabel->getString() + ", " +
          std::to_string(vip->progressBar->getProgress()) + "/" + std::to_string(vip->progressBar->getProgressMax()) +
          " to the next level, " + std::to_string(vip->cells.size() - 1) + " level bar(s)");
    // The count before the claim; the check below adds the answer's fragments to it.
    const int fragments = petFragments();
    w.tap(vip->claimButton);
    w.until("today's reward (\"gs\")", [&w] { return idle() && w.quiet(); });
    {
        Built gs = w.built("gs");
        // First int of the answer: whether a reward is still open. The next one is the number of
        // entries.
        w.expect("today's VIP reward still open", record()->getcan_get_vip_splits(), gs.i32());
        int added = 0;
        const int given = gs.i32();
        // Each entry is three ints: one passed over, the pet and its count. Entries for other pets
        // are read to keep the cursor in step but add nothing. With 10 fragments held, entries
        // (80100, 3) and (80100, 2) make 15. ok() ends the loop on an answer that is too short.
        for (int i = 0; i < given && gs.ok(); ++i) {
            gs.skip(1);
            const int pet = gs.i32();
            const int count = gs.i32();
            if (pet == kRewardPet) added += count;
        }
        w.expect("the reward pet's fragments", petFragments(), fragments + added);
    }
    w.say("\"gs\" claimed today's reward: pet " + std::to_string(kRewardPet) + " fragments " +
          std::to_string(fragments) + " -> " + std::to_string(petFragments()));

    backToVillage(w);
    w.until("the home screen", [hub] { return idle() && hub->getScreenStack()->count() == 0; });
    w.tap(menu->getButton("mainMenuButt.png"));
    // The shop's button is reached through the main menu, and tap() ends the walk on a node that
    // is hidden, so the open menu is awaited first.
    w.until("the main menu", [menu] { return menu->isMainMenuOpen(); });
    w.tap(menu->getButton("shangchengButt.png"));
    KTShopLayer* shop = nullptr;
    w.until("the shop", [&shop] { return idle() && (shop = KTShopLayer::existing()) && shop->isRunning(); });
    // Has to come before anything is bought: buying a bag replaces the shop's state with the one
    // from "uv", which would no longer match "xl".
    expectGoodsAsBuilt(w);
    w.tap(shop->tabButtons[KTShopLayer::kVipBagTab]);
    // Waiting for a cell as well as for the tab is what makes cells[0] below valid.
    w.until("the gift bags", [shop] { return shop->currentTab == KTShopLayer::kVipBagTab && !shop->cells.empty(); });
    w.say("the gift bag tab lists " + std::to_string(shop->cells.size()) + " bag(s)");
    w.tap(Walker::byName(shop->cells[0], "buy"));
    MyAlertView* question = nullptr;
    w.until("the bag's question", [&question] { return (question = openAlert("50435")) != nullptr; });
    w.say("the question: " + question->getMessages().front());
    w.frames(30);
    // Counted before the confirming tap, as that tap sends the purchase.
    const std::map<int, int> bagBefore = bagCounts();
    w.tap(question->getLabelledButton());
    w.until("the bag's answer (\"uv\")", [&w] { return idle() && w.quiet(); });
    {
        Built uv = w.built("uv");
        // Built only reads forwards, so ints of no interest are stepped over one by one to reach
        // the gold.
        uv.skip(1);
        w.expect("the gold after the bag", record()->getGold(), uv.i32());
        // No cards, the things, no gems: then the bags bought.
        uv.skip(1);
        expectThingsAdded(w, uv, bagBefore, "the gift bag");
        uv.skip(1);
        w.expect("the bags bought", kt::json::stringAt(ReturnShopData::shared()->shopState, "state"), uv.str());
    }
    // Expects the first bag listed to be 65001; with another one first, this wait would run out.
    w.until("the bag bought", [] { return idle() && ReturnShopData::shared()->isVipBagBought(65001); });
    w.say("\"uv\" bought gift bag 65001: gold " + std::to_string(record()->getGold()) + ", " +
          std::to_string(shop->cells.size()) + " bag(s) left");
    closePopups(w);
    w.frames(2);

    // The number of "2a" replies read so far, noted before the tap that asks for the next. If 1
    // was read, the wait ends at 2, so an older answer can't satisfy it.
    const uint64_t shopsRead = w.repliesRead("2a");
    w.tap(shop->tabButtons[KTShopLayer::kVipShopTab]);
    w.untilRead("the VIP shop's answer (\"2a\")", "2a", shopsRead);
    {
        Built shopAnswer = w.built("2a");
        const Json::Value& held = ReturnShopData::shared()->vipShopInfo;
        // One int is read per statement, which fixes the order: rolls first, then the time of the
        // next roll, then the offers.
        w.expect("the VIP shop's rolls", kt::json::intAt(held, "refresh_times"), shopAnswer.i32());
        w.expect("the VIP shop's next roll", kt::json::intAt(held, "refresh_time"), shopAnswer.i32());
        expectRowsAsBuilt(w, "the VIP shop's offers (\"2a\")", kt::json::member(held, "item"), shopAnswer, 1,
                          {{"index"}, {"count"}, {"price"}, {"isbuy"}, {"viplevel"}});
    }
    w.until("the VIP shop", [shop] { return idle() && shop->currentTab == KTShopLayer::kVipShopTab; });
    w.say("\"2a\" opens the VIP shop: " + std::to_string(shop->cells.size()) + " offer(s)");
    const std::map<int, int> offerBagBefore = bagCounts();
    // A toast still up from the bag would close, or be pushed out, while the offer's come.
    w.until("the earlier toasts to close", [&w] { return toasts(w).empty(); });
    const size_t toastsBefore = toasts(w).size();
    const uint64_t offersBought = w.repliesRead("2c");
    w.tap(Walker::byName(shop->cells[0], "buy"));
    // Waits for the read itself instead of for idle(), so the toasts are counted right after the
    // frame that read the answer, before they have time to close.
    w.untilRead("the offer's answer (\"2c\")", "2c", offersBought);
    {
        Built bought = w.built("2c");
        bought.skip(2);  // the gold before the bundle, the bundle's spare int
        // Silver and gold gained decide how many toasts are due: silver 0 and gold 50 make one,
        // both above zero make two, neither makes none.
        const int silverGained = bought.i32();
        bought.skip(1);
        const int goldGained = bought.i32();
        // The silver and gold the bundle says were gained each get a toast.
        w.expect("the offer's toasts", static_cast<int>(toasts(w).size() - toastsBefore),
                 (silverGained > 0 ? 1 : 0) + (goldGained > 0 ? 1 : 0));
        w.expect("the gold after the offer", record()->getGold(), bought.i32());
        bought.skip(1);  // no cards
        expectThingsAdded(w, bought, offerBagBefore, "the VIP offer");
    }
    // An offer that has been bought reads isbuy 0; the first offer is the one whose button was
    // tapped.
    w.until("the offer bought", [] {
        const Json::Value& offers = kt::json::member(ReturnShopData::shared()->vipShopInfo, "item");
        return idle() && kt::json::intAt(kt::json::element(offers, 0), "isbuy") == 0;
    });
    w.say("\"2c\" bought offer 1: gold " + std::to_string(record()->getGold()));
    backToVillage(w);
    w.until("the main game again", [] { return !KTShopLayer::existing(); });
    w.say("back on the home screen");
}

}  // namespace

void addVipWalk(WalkTable& table) {
    table.addOnce("vip", walkVip, "the monthly card it orders runs on, so it is not offered again");
}

}  // namespace kt::walks
