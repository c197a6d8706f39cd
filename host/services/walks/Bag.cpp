// The bag from the home screen's main menu: its tabs, a gem sold ("om"), a hero card
// decomposed after its question ("ho"), and the shop button, whose "xl" reply brings the
// shop up, where a hero pack is bought ("xb"). The item tab waits for the tutorial's step
// 42: the run's new role stopped its tutorial after the first phase, so the bag walk says
// the tab is empty. The bag's item walk comes at the end of the run: the player logs out
// through the channel and in again, and the server's progress for a role past level 3
// resumes the tutorial at step 42; the item tab lists the bag, where an energy drink is
// used ("ie").
#include <map>
#include <string>
#include <utility>

#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagCell.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTShopLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/data/ReturnDayRewardData.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "Classes/net/KTServer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "framework/TMButton.h"
#include "host/JavaSide.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/LoginRecord.h"
#include "host/services/answers/Energy.h"
#include "host/services/answers/ShopGoods.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

const Json::Value& record() {
    return static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getBaseDataJson();
}

constexpr int kDrinks = 9550;  // the energy drinks the login record puts in the bag
constexpr int kDrink = 47100;

std::string count(size_t n, const std::string& what) { return std::to_string(n) + " " + what; }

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

MyAlertView* openAlert(const std::string& tag) {
    for (engine::Node* c : GameLayer::instance()->getChildren()) {
        auto* a = dynamic_cast<MyAlertView*>(c);
        if (a && !a->isClosed() && a->alertTag == tag) return a;
    }
    return nullptr;
}

// The embedded server's count of the drinks in the bag.
int drinksKept(Walker& w) { return w.world().features["items"]["bag"][std::to_string(kDrinks)]["count"].asInt(); }

// The shop's goods as the client keeps them for its cells, field by field against the
// shop's answer as built (each good's leading word is read past).
void expectGoodsAsBuilt(Walker& w) {
    Built list = w.built("xl");
    const Json::Value& goods = ReturnShopData::shared()->goodsList;
    const int32_t n = list.i32();
    w.expect("the shop's goods", kt::json::size(goods), n);
    for (int32_t i = 0; i < n && list.ok(); ++i) {
        const Json::Value& good = kt::json::element(goods, i);
        const std::string of = "the shop's good " + std::to_string(i + 1) + "'s ";
        list.i32();
        for (const char* key : {"id", "type"}) w.expect(of + key, kt::json::intAt(good, key), list.i32());
        for (const char* key : {"name", "desc"}) w.expect(of + key, kt::json::stringAt(good, key), list.str());
        for (const char* key : {"status", "discount_status", "sell_type", "discount", "item_type_id", "count", "price"})
            w.expect(of + key, kt::json::intAt(good, key), list.i32());
    }
    w.expect("the shop's state", kt::json::stringAt(ReturnShopData::shared()->shopState, "state"), list.str());
}

void useAnEnergyDrink(Walker& w, BagLayer* bag) {
    // Pressed while open, the item tab draws its rows again.
    w.tap(bag->itemTabButton);
    engine::Node* drink = w.need("the energy drink on the item tab", [bag] { return itemArea(bag, kDrinks); });
    w.expect("the drinks in the bag", ReturnBaseData::instance()->getItemCount(kDrink), drinksKept(w));
    w.say("the item tab past the tutorial's step " + std::to_string(BagLayer::kTutorialStepItemsShown) + " (step " +
          std::to_string(TutorialManager::shared()->getTutState()) + "): " + count(bag->itemRows.size(), "row(s)"));
    // A row below the list's window takes no touch: the player slides the list up first.
    dragIntoView(w, bag->getscrollView(), drink, "the energy drink");
    w.tap(drink);
    w.until("the drink's use button", [bag] { return bag->useButton && bag->useButton->getTag() == kDrinks; });
    // The server's energy: the login answer gives none.
    const int energy = kt::services::worldEnergy(w.world());
    const int before = ReturnBaseData::instance()->getItemCount(kDrink);
    const uint64_t uses = w.repliesRead("ie");
    w.tap(bag->useButton);
    w.untilRead("the drink's answer (\"ie\")", "ie", uses);
    {
        // The stack, the purse and the bars, the energy's last recovery and the no-experience
        // time as the use's answer built them.
        Built used = w.built("ie");
        const int owned = used.i32();
        w.expect("the stack " + std::to_string(owned) + " after \"ie\"",
                 kt::json::intAt(std::as_const(*ReturnBaseData::instance()).getCardJson(4, owned), "props_count"),
                 used.i32());
        for (const char* key : {"energy", "stamina", "energy_recovery_item_used_today",
                                "stamina_recovery_item_used_today", "silver", "gold"})
            w.expect(std::string("the ") + key + " after \"ie\"", kt::json::intAt(record(), key), used.i32());
        w.expect("the energy's last recovery after \"ie\"", ReturnUpdateSplitsData::shared()->get_lastRecoveryTime(),
                 used.i32());
        for (int list = 0; list < 4; ++list) {
            if (used.i32() != 0) w.fail(kExitStepMissed, "the drink's answer as built gains nothing");
        }
        w.expect("the no-experience time after \"ie\"", ReturnBaseData::instance()->noExpEndTime, used.i32());
    }
    w.until("the drink used", [before] { return idle() && ReturnBaseData::instance()->getItemCount(kDrink) < before; });
    w.expect("the energy after the drink", kt::json::intAt(record(), "energy"), kt::services::worldEnergy(w.world()));
    w.expect("the drinks left", ReturnBaseData::instance()->getItemCount(kDrink), drinksKept(w));
    w.say("\"ie\" answered: an energy drink used, the server's energy " + std::to_string(energy) + " -> " +
          std::to_string(kt::json::intAt(record(), "energy")) + ", " +
          std::to_string(ReturnBaseData::instance()->getItemCount(kDrink)) + " left");
}

void walkBag(Walker& w) {
    backToVillage(w);
    BagLayer* bag = openBag(w);
    const int step = TutorialManager::shared()->getTutState();
    if (bag->itemRows.empty() && step < BagLayer::kTutorialStepItemsShown) {
        w.say("the bag opens on the item tab, which waits for the tutorial's step " +
              std::to_string(BagLayer::kTutorialStepItemsShown) + " (step " + std::to_string(step) + ")");
    } else {
        w.say("the bag opens on the item tab: " + count(bag->itemRows.size(), "row(s)"));
    }

    openBagTab(w, bag, bag->keltoTabButton, "hero");
    w.say("the hero tab: card " + std::to_string(kt::json::intAt(bag->selectedCard->get_cardValue(), "card_id")) +
          " selected");
    openBagTab(w, bag, bag->equipTabButton, "equipment");
    w.say("the equipment tab");
    openBagTab(w, bag, bag->gemTabButton, "gem");
    w.say("the gem tab");

    // A one-star gem in no piece is sold without a question.
    int before = w.world().player.silver;
    selectInBag(w, bag, BagLayer::kTabGems, 9601, "gem 9601");
    w.tap(bag->sellButton);
    w.until("the gem's sale answered", [&w] { return idle() && w.world().features["bag"]["gone"].isMember("9601"); });
    // The gems the sale took, as the server built it, are gone from the client's gems.
    Built sale = w.built("om");
    sale.i32();
    for (int32_t i = 0, n = sale.i32(); i < n && sale.ok(); ++i) {
        const int gem = sale.i32();
        w.expect("gem " + std::to_string(gem) + " after its sale",
                 kt::json::member(record(), "gemListJson").isMember(std::to_string(gem)) ? "kept" : "gone", "gone");
    }
    expectPurse(w, "after the gem's sale");
    w.say("\"om\" answered: gem 9601 sold, silver " + std::to_string(before) + " -> " +
          std::to_string(w.world().player.silver));

    // A four-star card asks first; its decomposition pays in materials.
    openBagTab(w, bag, bag->keltoTabButton, "hero");
    selectInBag(w, bag, BagLayer::kTabHeroes, 7002, "card 7002");
    w.tap(bag->decomposeButton);
    MyAlertView* question = nullptr;
    w.until("the decomposition's question", [&question] { return (question = openAlert("50496")) != nullptr; });
    const std::string asked = question->getMessages().front();
    w.say("the question: " + asked);
    before = w.world().player.silver;
    const int packs = ReturnBaseData::instance()->getItemCount(47001);
    w.tap(question->getConfirmButton());
    w.until("card 7002 decomposed",
            [] { return idle() && !kt::json::member(record(), "cardListJson").isMember("7002"); });
    // Its gains shown, and collected.
    collectRewards(w);
    // The question's price is what the server took.
    w.expectIn("the decomposition's price", asked, std::to_string(before - w.world().player.silver) + " silver");
    expectPurse(w, "after the decomposition");
    {
        // Each gain's static id and count, as the server built them.
        Built gains = w.built("ho");
        int gained = 0;
        for (int32_t i = 0, n = gains.i32(); i < n && gains.ok(); ++i) {
            gains.skip(2);
            const int thing = gains.i32();
            const int count = gains.i32();
            if (thing == 47001) gained += count;
        }
        w.expect("the hero packs the decomposition gave", ReturnBaseData::instance()->getItemCount(47001),
                 packs + gained);
    }
    w.say("\"ho\" answered: card 7002 decomposed, silver " + std::to_string(w.world().player.silver) + ", " +
          std::to_string(ReturnBaseData::instance()->getItemCount(47001)) + " hero pack(s) in the bag");

    w.tap(bag->shopButton);
    KTShopLayer* shop = nullptr;
    w.until("the shop", [&] { return idle() && (shop = onTop<KTShopLayer>()) != nullptr; });
    const auto& goods = kt::services::shop::goods();
    w.expect("the shop's goods", kt::json::size(ReturnShopData::shared()->goodsList), static_cast<int>(goods.size()));
    expectGoodsAsBuilt(w);
    w.say("the shop button sends \"xl\"; its reply brings up the shop with " +
          count(kt::json::size(ReturnShopData::shared()->goodsList), "good(s)"));

    // A gold good from the hot tab: the question names it, then "xb" and its flight.
    TMButton* buy = shop->cells.empty() ? nullptr : dynamic_cast<TMButton*>(Walker::byName(shop->cells[0], "buy"));
    if (!buy) w.fail(kExitStepMissed, "a good on the shop's hot tab");
    const kt::services::shop::Good& good = goods[0];
    w.expectIn("the first good's price", Walker::textOf(Walker::byName(shop->cells[0], "price")),
               std::to_string(good.price));
    const int goldBefore = w.world().player.gold;
    const int packsBefore = ReturnBaseData::instance()->getItemCount(47001);
    const int gemsBefore = kt::json::size(kt::json::member(record(), "gemListJson"));
    const int cardsBefore = kt::json::size(kt::json::member(record(), "cardListJson"));
    w.tap(buy);
    MyAlertView* price = nullptr;
    w.until("the purchase question", [&price] { return (price = openAlert("buy")) != nullptr; });
    w.expectIn("the purchase's question", price->getMessages().front(), good.name);
    w.say("the question: " + price->getMessages().front());
    w.tap(price->getLabelledButton());
    w.until("the good bought", [goldBefore, &w] { return idle() && w.world().player.gold < goldBefore; });
    w.expect("the gold the good cost", goldBefore - w.world().player.gold, good.price);
    expectPurse(w, "after the purchase");
    {
        // After the money: no cards, the items (each with its gem-slot flag), the gems.
        Built bought = w.built("xb");
        bought.skip(5);
        w.expect("the cards the purchase gave", kt::json::size(kt::json::member(record(), "cardListJson")),
                 cardsBefore + bought.i32());
        int packsGiven = 0;
        for (int32_t i = 0, n = bought.i32(); i < n && bought.ok(); ++i) {
            bought.skip(2);
            const int thing = bought.i32();
            const int count = bought.i32();
            if (bought.i32() != 0) bought.skip(bought.i32());
            if (thing == 47001) packsGiven += count;
        }
        w.expect("the hero packs the purchase gave", ReturnBaseData::instance()->getItemCount(47001),
                 packsBefore + packsGiven);
        const int32_t gems = bought.i32();
        w.expect("the gems the purchase gave", kt::json::size(kt::json::member(record(), "gemListJson")),
                 gemsBefore + gems);
    }
    w.say("\"xb\" answered: good " + std::to_string(ReturnShopData::shared()->buyingGoodId) + " bought, gold " +
          std::to_string(goldBefore) + " -> " + std::to_string(w.world().player.gold) + ", " +
          std::to_string(ReturnBaseData::instance()->getItemCount(47001)) + " hero pack(s) in the bag");

    backToVillage(w);
    w.say("back on the home screen");
}

// Where the client keeps a login's base row: a key of the record, a key of an object in it, a
// member of the record model or of the sign-in's or the pets' model.
std::string baseRowKept(int row) {
    static const std::map<int, const char*> keys = {
        {2, "serverSeconds"},
        {4, "isNew"},
        {5, "nickName"},
        {6, "vip_level"},
        {7, "rmb_recharged"},
        {8, "level"},
        {9, "exp"},
        {10, "current_hero_group"},
        {11, "gold"},
        {12, "silver"},
        {13, "gemFragmenst"},
        {14, "mysteryShop"},
        {15, "bodySkillTrainTimes"},
        {16, "bodySkillVipTrainTimes"},
        {17, "credit"},
        {18, "score"},
        {19, "luck"},
        {20, "score_rank"},
        {21, "energy"},
        {22, "energy_last_recovery_time"},
        {23, "stamina"},
        {24, "stamina_last_recovery_time"},
        {25, "energy_recovery_item_used_today"},
        {26, "stamina_recovery_item_used_today"},
        {27, "last_time_use_special_recovery"},
        {28, "rank"},
        {29, "credit_last_got_time"},
        {39, "extra_pet_slots"},
        {40, "silver_looted_today"},
        {42, "task_progress"},
        {43, "heroTask_progress"},
        {44, "guaguaka_today_times"},
        {45, "can_get_vip_splits"},
        {46, "vip_free_hg_count"},
        {47, "today_challenged"},
        {48, "present_today"},
        {50, "present_total_days"},
        {52, "presentGot"},
        {54, "recharge_times"},
        {55, "total_att_battles"},
        {56, "att_battle_wins"},
        {57, "total_defensive_battles"},
        {58, "defensive_battle_wins"},
        {60, "forever_recharge"},
        {66, "serverTimeLabel"},
        {67, "canEatLaMian"},
        {71, "friend_request_unread_count"},
        {72, "message_unread_count"},
    };
    const ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value& doc = record->readBaseDataJson();
    auto in = [&doc](const char* object, const char* key) {
        return std::to_string(kt::json::intAt(kt::json::member(doc, object), key));
    };
    if (const auto at = keys.find(row); at != keys.end()) {
        const Json::Value& v = kt::json::member(doc, at->second);
        return v.isString() ? v.asString() : std::to_string(kt::json::toInt(v));
    }
    const ReturnDayRewardData* signIn = ReturnDayRewardData::shared();
    const Json::Value& online = record->onlineRewardPair;
    switch (row) {
    case 32: return in("boxesState", "copper");
    case 33: return in("boxesState", "silver");
    case 34: return in("boxesState", "gold");
    case 36: return in("HR_status", "two");
    case 37: return in("HR_status", "three");
    case 38: return in("HR_status", "four");
    case 30: return std::to_string(ReturnUpdateSplitsData::shared()->get_lastRecoveryTime());
    case 53: {
        const engine::String* status = record->get_userLevelupRewardStatus();
        return status ? status->getCString() : "";
    }
    case 59: return std::to_string(record->arenaScore);
    case 61: return std::to_string(record->arenaAttackSquad);
    case 62: return std::to_string(record->arenaDefenceSquad);
    case 63: return std::to_string(kt::json::toInt(kt::json::element(online, 0)));
    case 64: return std::to_string(kt::json::toInt(kt::json::element(online, 1)));
    case 65: return std::to_string(record->noExpEndTime);
    case 68: return std::to_string(signIn->signInValue1);
    case 69: return std::to_string(signIn->signInValue2);
    case 70: return std::to_string(signIn->claimedToday ? 1 : 0);
    default: return {};
    }
}

// The login answer as built, against the record the new login made: its base rows, then its
// cards and items.
void expectLoginAsBuilt(Walker& w) {
    Built login = w.built("ul");
    w.expect("the new login's token, which every request carries", KTServer::shared()->getToken(), login.i32());
    for (int row = 1; row <= 72; ++row) {
        if (!kt::services::login::rowInMode(row, 0)) continue;
        const std::string built = kt::services::login::isTextRow(row) ? login.str() : std::to_string(login.i32());
        // The user id goes to the shell, which finds the player's own rows by it.
        if (row == 3) {
            w.expect("the new login's user id", std::to_string(GameLayer::instance()->getUserID()), built);
            continue;
        }
        // Unread: the first row, the rows after the fragment timer and the boxes and two of the
        // present's; the tutorial's progress goes to the shell.
        if (row == 1 || row == 31 || row == 35 || row == 41 || row == 49 || row == 51) continue;
        // The day's sign-in claim is a flag the model keeps as true or false.
        const std::string expected = row == 70 ? (built != "0" ? "1" : "0") : built;
        w.expect("the new login's base row " + std::to_string(row), baseRowKept(row), expected);
    }
    login.skip(3 * login.i32());  // the pets compounding
    login.i32();                  // the cross-server contest's door
    expectCardsAsBuilt(w, login, "the new login's cards");
    expectItemsAsBuilt(w, login, "the new login's items");
    // The gems by their ids, the buildings and the pets in their order.
    const Json::Value& gems = kt::json::member(record(), "gemListJson");
    const int32_t gemCount = login.i32();
    w.expect("the new login's gems", kt::json::size(gems), gemCount);
    for (int32_t i = 0; i < gemCount && login.ok(); ++i) {
        login.i32();
        const int id = login.i32();
        const Json::Value& gem = kt::json::member(gems, std::to_string(id));
        const std::string of = "the new login's gem " + std::to_string(id) + "'s ";
        for (const char* key : {"gem_itemid", "gem_pos", "gem_index"})
            w.expect(of + key, kt::json::intAt(gem, key), login.i32());
    }
    const Json::Value& buildings = kt::json::member(record(), "buildListJson");
    const int32_t buildingCount = login.i32();
    w.expect("the new login's buildings", kt::json::size(buildings), buildingCount);
    for (int32_t i = 0; i < buildingCount && login.ok(); ++i) {
        const Json::Value& building = kt::json::element(buildings, i);
        const std::string of = "the new login's building " + std::to_string(i + 1) + "'s ";
        login.i32();
        for (const char* key : {"build_id", "build_index", "build_level", "build_last_tax_time_or_mode",
                                "build_last_item_time_or_mode_limit", "build_loss", "build_tax_accelerated_times_today",
                                "build_item_accelerated_times_today", "build_pos"})
            w.expect(of + key, kt::json::intAt(building, key), login.i32());
    }
    const Json::Value& pets = kt::json::member(record(), "monsterListJson");
    const int32_t n = login.i32();
    w.expect("the new login's pets", kt::json::size(pets), n);
    for (int32_t i = 0; i < n && login.ok(); ++i) {
        const Json::Value& pet = kt::json::element(pets, i);
        const std::string of = "the new login's pet " + std::to_string(i + 1) + "'s ";
        login.i32();
        for (const char* key : {"monster_id", "monster_index", "monster_level", "monster_exp", "monster_pos0",
                                "monster_pos1", "monster_pos2", "monster_pos3", "monster_pos4", "monster_pos5"})
            w.expect(of + key, kt::json::intAt(pet, key), login.i32());
        const int32_t splits = login.i32();
        w.expect(of + "monster_splitsNum", kt::json::intAt(pet, "monster_splitsNum"), splits);
        for (int32_t k = 0; k < splits && login.ok(); ++k)
            w.expect(of + "split " + std::to_string(k + 1),
                     kt::json::toInt(kt::json::element(kt::json::member(pet, "monster_splits"), k)), login.i32());
        for (const char* key : {"curSkin", "skinExpiredTime"})
            w.expect(of + key, kt::json::intAt(pet, key), login.i32());
    }
}

// The player logs out on the channel's own page (the bridge's "UserLogOut", standing in for
// the channel's account page, which is outside the game) and walks the login road again.
void logInAgain(Walker& w) {
    GameLayer* root = GameLayer::instance();
    const engine::RefPtr<LoadScreen> before(root->getLoadScreen());
    w.setInMainGame(false);
    host::JavaSide::shared()->postCallback("UserLogOut", "");
    w.until("the login screen after the channel's logout", [root, &before] {
        return root->getGameState() == GameLayer::kStateLogin && root->getLoadScreen() != before.get();
    });
    w.say("the channel logs the player out: a new login screen");
    walkLoginRoad(w);
    w.setInMainGame(true);
    expectLoginAsBuilt(w);
}

// The seven-day states and the monthly ladder the new login fetched ("da", then "rn"), as the
// client keeps them for their screens, against the answers as built.
void expectLoginRewardsAsBuilt(Walker& w) {
    Built da = w.built("da");
    const Json::Value& seven = ReturnSevenDaysData::shared()->sevenDaysJson;
    w.expect("the seven days' offer", kt::json::intAt(seven, "disPlay"), da.i32());
    const int32_t days = da.i32();
    w.expect("the seven days", kt::json::size(kt::json::member(seven, "days")), days);
    for (int32_t i = 0; i < days && da.ok(); ++i)
        w.expect("the state of seven-day day " + std::to_string(i + 1),
                 kt::json::toInt(kt::json::element(kt::json::member(seven, "days"), i)), da.i32());

    Built rn = w.built("rn");
    const Json::Value& ladder = ReturnMonthRachargeData::shared()->rewardsJson;
    const Json::Value& rows = kt::json::member(ladder, "rewardsList");
    const int32_t n = rn.i32();
    w.expect("the ladder's days", kt::json::size(rows), n);
    for (int32_t i = 0; i < n && rn.ok(); ++i) {
        const Json::Value& row = kt::json::element(rows, i);
        const std::string of = "the ladder's day " + std::to_string(i + 1) + "'s ";
        rn.i32();
        for (const char* key : {"silver", "gold"}) w.expect(of + key, kt::json::intAt(row, key), rn.i32());
        // Of each list of things the day keeps the last.
        for (const char* kind : {"card", "item", "gem"}) {
            int32_t index = 0, count = 0;
            for (int32_t k = 0, things = rn.i32(); k < things && rn.ok(); ++k) {
                rn.i32();
                index = rn.i32();
                count = rn.i32();
            }
            w.expect(of + kind + "_index", kt::json::intAt(row, (std::string(kind) + "_index").c_str()), index);
            w.expect(of + kind + "_count", kt::json::intAt(row, (std::string(kind) + "_count").c_str()), count);
        }
    }
    const Json::Value& claimed = kt::json::member(ladder, "receives");
    const int32_t c = rn.i32();
    w.expect("the ladder's days claimed", kt::json::size(claimed), c);
    for (int32_t i = 0; i < c && rn.ok(); ++i)
        w.expect("the ladder's claimed day", kt::json::toInt(kt::json::element(claimed, i)), rn.i32());
    w.expect("the ladder's days reached", kt::json::intAt(ladder, "rdays"), rn.i32());
}

// The item tab once the tutorial has passed its step 42: an energy drink used ("ie"). The
// client takes the tutorial's step from the server only at login, so the player logs in again.
void walkBagItems(Walker& w) {
    backToVillage(w);
    const size_t sevenDays = requestsRead(w, "da"), ladders = requestsRead(w, "rn");
    const uint64_t activities = w.repliesRead("al");
    logInAgain(w);
    // The main game's entry asks for the activity flags the launcher's buttons draw from.
    w.untilRead("the new login's activity flags (\"al\")", "al", activities);
    {
        Built al = w.built("al");
        const Json::Value& kept = ReturnActivityData::shared()->activityFlags;
        const int n = al.i32();
        w.expect("the activity flags kept after the new login", kt::json::size(kept), n);
        for (int i = 0; i < n && al.ok(); ++i)
            w.expect("activity flag " + std::to_string(i + 1) + " kept after the new login",
                     kt::json::toInt(kt::json::element(kept, i)), al.i32());
    }
    // The main game's entry asks for the seven days, whose answer asks for the ladder.
    w.until("the new login's seven days and ladder",
            [&] { return idle() && requestsRead(w, "da") > sevenDays && requestsRead(w, "rn") > ladders; });
    expectLoginRewardsAsBuilt(w);
    const int progress = w.world().player.tutorialProgress;
    TutorialManager* tutorial = TutorialManager::shared();
    w.expect("the tutorial's step from the server's progress " + std::to_string(progress), tutorial->getTutState(),
             BagLayer::kTutorialStepItemsShown);
    w.say("at level " + std::to_string(ReturnBaseData::instance()->getLevel()) + " the login's progress " +
          std::to_string(progress) + " resumes the tutorial at step " + std::to_string(tutorial->getTutState()));
    backToVillage(w);
    BagLayer* bag = openBag(w);
    useAnEnergyDrink(w, bag);
    backToVillage(w);
    w.say("back on the home screen");
}

}  // namespace

void addBagWalk(WalkTable& table) {
    table.addOnce("bag", walkBag, "the gem it sells and the card it decomposes are gone");
}

void addBagItemsWalk(WalkTable& table) {
    table.addOnce("bagitems", walkBagItems, "the energy its drink gives leaves the bar too full for a second one");
}

}  // namespace kt::walks
