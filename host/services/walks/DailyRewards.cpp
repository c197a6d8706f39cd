// The daily rewards, right after the login road: the login's chain opens the calendar
// (the tutorial ends before the seven-day state arrives), which reveals the day the server
// signed at login; a make-up sign-in ("un") signs one more; closing the calendar asks for
// the notices ("ma") on a first login; the hub's seven-day button opens the seven-day popup
// ("da"), whose first day is claimed ("db"); the online-time reward is taken ("uf") once
// its time has run; the level gifts show their packs (the player is below the first pack's
// level); the welfare window ("xa") opens the 70 % shop ("xc"), where a good is bought
// ("xd"), and its 50 % tab, where a good for silver is bought at once. Where the chain opens
// the seven-day popup instead, it comes first. Later walks: a level gift claimed ("ur") once
// the player has its level, and a no-experience state the server starts, whose badge on the
// experience bar counts down and, tapped, ends it for gold ("ug").
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/DailyRewards/OnlineReward/KTOnlineRewardBtn.h"
#include "Classes/UI/ScreenUI/DailyRewards/OnlineReward/KTOnlineRewardLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/SevenDays/ScreenSevenDays.h"
#include "Classes/UI/ScreenUI/DailyRewards/SignIn/EverydayRewardLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTFuliLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTFuliShopLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTLevelupRewardLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnFuliShopData.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/KTNoticeLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "Classes/widgets/KTNoExpNode.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/answers/BossClock.h"
#include "host/services/walks/ActivitySteps.h"
#include "host/services/walks/CoalitionBattles.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

// The notices the board took against the last "ma" as built (Notice.cpp).
void expectNoticesAsBuilt(Walker& w);

namespace {

constexpr int kSilverThing = 49108;
constexpr int kGoldThing = 49113;
// Frames in which a reveal would have shown.
constexpr int kRevealFrames = 60;

ReturnBaseData* record() { return ReturnBaseData::instance(); }

// A thing new to the bag (none held before the purchase) is kept under the owned id the
// purchase's answer gave it; one the bag held joins its stack.
void expectNewThingKept(Walker& w, int had) {
    if (had != 0) return;
    Built paid = w.built("xd");
    paid.skip(5);  // the money
    paid.skip(1);  // no hero cards
    for (int32_t i = 0, n = paid.i32(); i < n && paid.ok(); ++i) {
        paid.i32();
        const int owned = paid.i32();
        const int thing = paid.i32();
        paid.skip(2);
        w.expect("the thing kept under owned id " + std::to_string(owned),
                 kt::json::intAt(std::as_const(*record()).getCardJson(4, owned), "props_index"), thing);
    }
}

int gold() { return record()->getGold(); }
int silver() { return record()->getSilver(); }

// What the daily rewards' answers hold and gave last (answers/DailyRewards.cpp).
const Json::Value& served(Walker& w) { return w.world().features["daily"]; }

// The record's silver and gold against the server's.
void expectRecord(Walker& w, const std::string& when) {
    w.expect("gold " + when, gold(), w.world().player.gold);
    w.expect("silver " + when, silver(), w.world().player.silver);
}

std::string thingName(int id) { return KTStatic::shared()->getCardJsonByString(KTStatic::getCardType(id), id, "name"); }

// The reward display on the popup stack, once it stands.
KTRewardLayer* rewardShown() {
    KTRewardLayer* display = onPopups<KTRewardLayer>();
    return display && display->getParent() && display->collectButton ? display : nullptr;
}

std::string rewardText(const KTReward& r) { return thingName(r.id) + " x" + std::to_string(r.count); }

void openActivityMenuButton(Walker& w, const char* image) {
    VillageMenu* menu = VillageMenu::shared();
    w.tap(menu->getButton("zjm_huodong.png"));
    w.until("the activity menu", [menu] { return menu->isActivityMenuOpen(); });
    TMButton* button = menu->getButton(image);
    if (!button) w.fail(kExitStepMissed, std::string("the menu button ") + image);
    w.tap(button);
}

// The seven-day state the popup and the hub's button draw from against the last "da" built.
void expectSevenDaysKept(Walker& w, const std::string& when) {
    Built da = w.built("da");
    const Json::Value& kept = ReturnSevenDaysData::shared()->sevenDaysJson;
    w.expect("the seven-day offer kept " + when, kt::json::intAt(kept, "disPlay"), da.i32());
    const Json::Value& days = kt::json::member(kept, "days");
    const int n = da.i32();
    w.expect("the seven-day states kept " + when, kt::json::size(days), n);
    for (int i = 0; i < n && da.ok(); ++i)
        w.expect("day " + std::to_string(i + 1) + "'s state kept " + when, kt::json::toInt(kt::json::element(days, i)),
                 da.i32());
}

// The activity flags the launcher's buttons draw from against the activity list as built.
void expectActivitiesKept(Walker& w) {
    Built al = w.built("al");
    const Json::Value& kept = ReturnActivityData::shared()->activityFlags;
    const int n = al.i32();
    w.expect("the activity flags kept", kt::json::size(kept), n);
    for (int i = 0; i < n && al.ok(); ++i)
        w.expect("activity flag " + std::to_string(i + 1) + " kept", kt::json::toInt(kt::json::element(kept, i)),
                 al.i32());
}

void sevenDays(Walker& w) {
    expectActivitiesKept(w);
    expectSevenDaysKept(w, "before the popup");
    // Every seven-day state is followed by the monthly ladder, which the hub's badge reads.
    expectLadderAsBuilt(w);
    ScreenSevenDays* popup = onPopups<ScreenSevenDays>();
    if (popup) {
        w.say("the login's seven-day state (\"da\") opens the seven-day popup");
    } else {
        // A role that logged in before: the hub's seven-day button asks for it.
        TMButton* button = VillageMenu::shared()->getButton("zjm_qitianle.png");
        if (!button) w.fail(kExitStepMissed, "the seven-day button");
        const uint64_t states = w.repliesRead("da");
        w.tap(button);
        // The state the client took opens the popup as it is read; one it refused opens none.
        w.untilRead("the seven-day state's answer", "da", states);
        expectSevenDaysKept(w, "as the button's state is read");
        w.expect("the screen the seven-day state opens", onPopups<ScreenSevenDays>() ? "the seven-day popup" : "none",
                 w.built("da").status() == 0 ? "the seven-day popup" : "none");
        w.until("the seven-day popup", [&] { return idle() && (popup = onPopups<ScreenSevenDays>()) != nullptr; });
        w.say("the seven-day button (\"da\") opens the seven-day popup");
    }
    // Found again at each use from here: a reply may put a new popup in its place.
    w.until("the popup to stand", [&popup] { return (popup = onPopups<ScreenSevenDays>()) && popup->isShown; });
    expectSevenDaysKept(w, "in the popup");
    std::vector<int> states;
    for (SevenDaysCell* cell : popup->getCells()) states.push_back(cell->getState());
    int open = 0, locked = 0;
    for (int s : states) (s == 1 ? open : locked) += s != 0 ? 1 : 0;
    const Json::Value days = served(w)["days"];
    w.expect("the seven days shown", static_cast<int>(states.size()), static_cast<int>(days.size()));
    for (size_t i = 0; i < states.size() && i < days.size(); ++i)
        w.expect("the state of day " + std::to_string(i + 1), states[i], days[static_cast<int>(i)].asInt());
    w.say(std::to_string(states.size()) + " day(s): " + std::to_string(open) + " claimable, " + std::to_string(locked) +
          " locked");

    const int day = ReturnSevenDaysData::shared()->getCurrGetIndex();
    SevenDaysCell* cell = popup->getCells().at(static_cast<size_t>(day));
    const Json::Value entries = cell->getEntries();
    const int before = gold(), silverBefore = silver();
    w.tap(cell->getClaimButton());
    w.until("the claimed day's stamp", [&popup, day] {
        return idle() && (popup = onPopups<ScreenSevenDays>()) &&
               popup->getCells().at(static_cast<size_t>(day))->getStamp() != nullptr;
    });
    const Json::Value claimed = served(w)["claimed"];
    w.expect("the day claimed", day, claimed["day"].asInt());
    w.expect("the gold of the day", gold() - before, claimed["gold"].asInt());
    w.expect("the silver of the day", silver() - silverBefore, claimed["silver"].asInt());
    expectRecord(w, "after the claim");
    w.expect("the claimed day's state", popup->getCells().at(static_cast<size_t>(day))->getState(),
             served(w)["days"][day].asInt());
    std::string what;
    for (const Json::Value& e : entries)
        what += (what.empty() ? "" : ", ") + thingName(kt::json::intAt(e, "index")) + " x" +
                std::to_string(kt::json::intAt(e, "count"));
    w.say("day " + std::to_string(day + 1) + " claimed (\"db\"): " + what + "; gold " + std::to_string(before) +
          " -> " + std::to_string(gold()) + ", the day stamped");
    collectRewards(w);
    popup = onPopups<ScreenSevenDays>();
    if (!popup) w.fail(kExitStepMissed, "the seven-day popup after the claim");
    w.tap(popup->closeBtn);
    w.until("the popup to close", [] { return onPopups<ScreenSevenDays>() == nullptr; });
    expectLadderAsBuilt(w);
}

void calendar(Walker& w) {
    EverydayRewardLayer* calendar = EverydayRewardLayer::instance();
    if (calendar) {
        w.say("the login's chain opens the calendar");
    } else {
        openActivityMenuButton(w, "dayRewardButt.png");
        w.until("the calendar", [&] { return (calendar = EverydayRewardLayer::instance()) != nullptr; });
        w.say("the activity menu's daily-reward button opens the calendar");
    }
    const int signedDays = served(w)["signed"].asInt();
    int stamped = 0;
    for (EverydayRewardCell* cell : calendar->getCells()) stamped += cell->getStamp() ? 1 : 0;
    w.expect("stamped days", stamped, signedDays);
    w.expectShows(calendar->getMakeUpsDot()->getNumberLabel(), "make-ups left",
                  std::to_string(served(w)["makeUps"].asInt()));
    w.expectShows(calendar->getSignedLabel(), "the days signed",
                  TMStringFromFormat(KTStatic::shared()->getTipByID(50538), {std::to_string(signedDays)}));
    w.say("the calendar: " + Walker::textOf(calendar->getSignedLabel()) + ", " +
          std::to_string(calendar->getCells().size()) + " day(s), " +
          Walker::textOf(calendar->getMakeUpsDot()->getNumberLabel()) + " make-up(s) left");
    // The day the server signed at login is revealed with its reward; a later login of the
    // day (after a fault, the walk again) finds it signed and reveals nothing.
    KTRewardLayer* display = nullptr;
    if (served(w)["lastLoginSignedNow"].asBool()) {
        w.until("the revealed day", [&] { return (display = rewardShown()) != nullptr; });
        const KTReward revealed = display->getRewards().front();
        w.say("day " + std::to_string(signedDays) + ", signed at login, is revealed: " + rewardText(revealed));
        collectRewards(w);
    } else {
        w.frames(kRevealFrames);
        w.expect("a day revealed after a later login", rewardShown() != nullptr, false);
        w.say("day " + std::to_string(signedDays) + " was signed at an earlier login: nothing is revealed");
    }

    // A make-up sign-in: what it cost and paid is the server's.
    const int before = gold(), silverBefore = silver();
    const uint64_t makeUps = w.repliesRead("un");
    w.tap(calendar->getMakeUpButton());
    confirm(w, "");
    // The day the answer signs is stamped as the client reads it.
    w.untilRead("the make-up sign-in's answer", "un", makeUps);
    stamped = 0;
    for (EverydayRewardCell* cell : calendar->getCells()) stamped += cell->getStamp() ? 1 : 0;
    w.expect("stamped days as the make-up is read", stamped, served(w)["signed"].asInt());
    w.until("the make-up sign-in's reward", [&] { return idle() && (display = rewardShown()) != nullptr; });
    const KTReward gained = display->getRewards().front();
    const Json::Value makeUp = served(w)["makeUp"];
    const int price = makeUp["price"].asInt();
    const bool silverDay = makeUp["silver"].asInt() > 0;
    w.expect("the new day's reward", rewardText(gained),
             thingName(silverDay ? kSilverThing : kGoldThing) + " x" +
                 std::to_string(silverDay ? makeUp["silver"].asInt() : makeUp["gold"].asInt()));
    w.expect("the gold the make-up took and gave", gold() - before, makeUp["gold"].asInt() - price);
    w.expect("the silver the make-up gave", silver() - silverBefore, makeUp["silver"].asInt());
    expectRecord(w, "after the make-up");
    stamped = 0;
    for (EverydayRewardCell* cell : calendar->getCells()) stamped += cell->getStamp() ? 1 : 0;
    w.expect("stamped days after the make-up", stamped, served(w)["signed"].asInt());
    w.expectShows(calendar->getMakeUpsDot()->getNumberLabel(), "make-ups left after the make-up",
                  std::to_string(served(w)["makeUps"].asInt()));
    w.expectShows(
        calendar->getSignedLabel(), "the days signed after the make-up",
        TMStringFromFormat(KTStatic::shared()->getTipByID(50538), {std::to_string(served(w)["signed"].asInt())}));
    w.say("a make-up sign-in (\"un\") for " + std::to_string(price) + " gold signs day " +
          std::to_string(signedDays + 1) + ": " + rewardText(gained) + "; gold " + std::to_string(before) + " -> " +
          std::to_string(gold()) + ", " + Walker::textOf(calendar->getSignedLabel()));
    collectRewards(w);

    // A tap beside the panel closes the calendar; on a first login the notices follow.
    w.tapAt(engine::Vec2(4, 4));
    w.until("the calendar to close", [] { return EverydayRewardLayer::instance() == nullptr; });
    if (record()->getIsFirstLogin() != 0) {
        w.until("the notice board", [] { return idle() && onPopups<KTNoticeLayer>() != nullptr; });
        expectNoticesAsBuilt(w);
        w.say("the calendar closes; on a first login the notices follow (\"ma\"); closed");
        closePopups(w);
    } else {
        w.say("the calendar closes");
    }
    w.until("the home screen", [] { return idle() && atHome(); });
}

// The toast of that tip (a text with "@1" for the amount) on the root layer, else empty.
std::string toastOf(Walker& w, int tip) {
    const std::string text = KTStatic::shared()->getTipByID(tip);
    const std::string lead = text.substr(0, text.find("@1"));
    for (const std::string& t : toasts(w))
        if (t.compare(0, lead.size(), lead) == 0) return t;
    return {};
}

void onlineReward(Walker& w) {
    KTOnlineRewardBtn* button = VillageMenu::shared()->getOnlineRewardButton();
    if (!button || !button->isVisible()) w.fail(kExitStepMissed, "the online-time reward button");
    // The login counted most of the first step: its time runs out in game time.
    w.until(
        "the online-time reward to be due", [button] { return button->getObtainLabel()->isVisible(); }, 30);
    w.say("the online-time reward button shows " + Walker::textOf(button->getObtainLabel()));
    w.tap(button->getButton());
    KTOnlineRewardLayer* popup = nullptr;
    w.until("the online-time reward popup", [&] { return (popup = onPopups<KTOnlineRewardLayer>()) != nullptr; });
    w.until("the take button", [popup] { return popup->getTakeButton()->isVisible(); });
    const int before = gold(), silverBefore = silver();
    const uint64_t takes = w.repliesRead("uf");
    w.tap(popup->getTakeButton());
    w.untilRead("the online-time reward's answer (\"uf\")", "uf", takes);
    Built taken = w.built("uf");
    const Json::Value& pair = record()->onlineRewardPair;
    w.expect("the online-time reward's time counted", kt::json::toInt(kt::json::element(pair, 0)), taken.i32());
    w.expect("the online-time reward's next step", kt::json::toInt(kt::json::element(pair, 1)), taken.i32());
    taken.skip(1);
    const int silverGained = taken.i32();
    w.expect("silver after the online-time reward", silver(), taken.i32());
    const int goldGained = taken.i32();
    w.expect("gold after the online-time reward", gold(), taken.i32());
    w.until("the online-time reward", [&] { return idle() && gold() != before; });
    expectRecord(w, "after the online-time reward");
    // The gold is told at once, the silver a little later.
    w.until("the gold toast", [&] { return !toastOf(w, 50128).empty(); });
    w.expect("the gold toast", toastOf(w, 50128),
             TMStringFromFormat(KTStatic::shared()->getTipByID(50128), {std::to_string(goldGained)}));
    w.until("the silver toast", [&] { return !toastOf(w, 50258).empty(); });
    w.expect("the silver toast", toastOf(w, 50258),
             TMStringFromFormat(KTStatic::shared()->getTipByID(50258), {std::to_string(silverGained)}));
    w.say("taken (\"uf\"): gold " + std::to_string(before) + " -> " + std::to_string(gold()) + ", silver " +
          std::to_string(silverBefore) + " -> " + std::to_string(silver()));
    collectRewards(w);
    closePopups(w);
    w.until("the home screen", [] { return idle() && atHome(); });
}

void levelGifts(Walker& w) {
    openActivityMenuButton(w, "xslb_enter_btn.png");
    KTLevelupRewardLayer* screen = nullptr;
    w.until("the level gifts", [&] { return (screen = onTop<KTLevelupRewardLayer>()) != nullptr; });
    const int level = w.world().player.level;
    const std::string status = served(w)["levelStatus"].asString();
    std::string packs;
    for (int l = 1; l <= KTLevelupRewardLayer::kLevels; ++l) {
        if (kt::json::member(KTStatic::shared()->getLevelJson(l - 1), "levelReward").isNull()) continue;
        const int s = KTLevelupRewardLayer::statusOfRewards(l);
        const bool claimed = static_cast<size_t>(l) <= status.size() && status[static_cast<size_t>(l - 1)] == '1';
        w.expect("the pack state of level " + std::to_string(l), s,
                 level < l ? KTLevelupRewardLayer::kLocked
                 : claimed ? KTLevelupRewardLayer::kClaimed
                           : KTLevelupRewardLayer::kClaimable);
        packs += (packs.empty() ? "" : ", ") + std::string("level ") + std::to_string(l) + " " +
                 (s == KTLevelupRewardLayer::kLocked ? "locked"
                  : s == 1                           ? "claimable"
                                                     : "claimed");
    }
    w.say("the level gifts at level " + std::to_string(level) + ": " + std::to_string(screen->getPackCount()) +
          " pack(s), " + packs + "; page " + std::to_string(screen->getPageIndex()));
    backToVillage(w);
}

// A level gift claimed once the player has reached its level: the pack's card on the lower
// list has its claim button; the claim ("ur") stamps the card and puts the pack's things into
// the bag.
void walkLevelGift(Walker& w) {
    backToVillage(w);
    openActivityMenuButton(w, "xslb_enter_btn.png");
    KTLevelupRewardLayer* screen = nullptr;
    w.until("the level gifts", [&] { return idle() && (screen = onTop<KTLevelupRewardLayer>()) != nullptr; });
    const int level = w.world().player.level;
    const std::string status = served(w)["levelStatus"].asString();
    // The lowest pack the server would pay now.
    int pack = 0;
    for (int l = 1; l <= KTLevelupRewardLayer::kLevels && pack == 0; ++l)
        if (!kt::json::member(KTStatic::shared()->getLevelJson(l - 1), "levelReward").isNull() && l <= level &&
            static_cast<size_t>(l) <= status.size() && status[static_cast<size_t>(l - 1)] == '0')
            pack = l;
    if (pack == 0) w.fail(kExitStepMissed, "a level gift the server would pay at level " + std::to_string(level));
    engine::Node* card = screen->getLowerList()->getContainer()->getChildByTag(pack);
    engine::Node* claim = card ? Walker::byName(card, "claim") : nullptr;
    w.expect("the claim button of the level " + std::to_string(pack) + " pack", claim ? 1 : 0, 1);
    const std::map<int, int> before = bagCounts();
    const size_t asked = requestsRead(w, "ur");
    w.tap(claim);
    w.until("the claim (\"ur\")", [&] { return idle() && requestsRead(w, "ur") > asked; });
    Built claimed = w.built("ur");
    if (claimed.status() != 0) w.fail(kExitStepMissed, "the claim of the level " + std::to_string(pack) + " pack");
    const std::string statusAfter = claimed.str();
    const engine::String* kept = record()->get_userLevelupRewardStatus();
    w.expect("the level gifts claimed", kept ? kept->getCString() : "", statusAfter);
    w.expect("the level gifts claimed, as the server keeps them", statusAfter, served(w)["levelStatus"].asString());
    claimed.skip(2);
    w.expect("silver after the claim", silver(), claimed.i32());
    claimed.skip(1);
    w.expect("gold after the claim", gold(), claimed.i32());
    claimed.skip(claimed.i32() * 5);  // hero cards
    expectThingsAdded(w, claimed, before, "the level " + std::to_string(pack) + " pack");
    KTRewardLayer* display = nullptr;
    w.until("the pack's reward display", [&] { return (display = rewardShown()) != nullptr; });
    const std::vector<KTReward> shownRewards = display->getRewards();
    std::string what;
    for (const KTReward& r : shownRewards) what += (what.empty() ? "" : ", ") + rewardText(r);
    collectRewards(w);
    screen = onTop<KTLevelupRewardLayer>();
    if (!screen) w.fail(kExitStepMissed, "the level gifts after the claim");
    card = screen->getLowerList()->getContainer()->getChildByTag(pack);
    w.expect("the level " + std::to_string(pack) + " pack's stamp", card && Walker::byName(card, "stamp") ? 1 : 0, 1);
    w.expect("the level " + std::to_string(pack) + " pack's state", KTLevelupRewardLayer::statusOfRewards(pack),
             KTLevelupRewardLayer::kClaimed);
    w.say("at level " + std::to_string(level) + " the level " + std::to_string(pack) +
          " pack is claimed (\"ur\"): " + what + "; the pack stamped");
    backToVillage(w);
}

// A good of the discount shops as the answers built it.
struct BuiltGood {
    int id = 0;
    std::string name, desc;
    int discount = 0, thing = 0, count = 0, left = 0, price = 0, sellType = 0;
};
std::vector<BuiltGood> builtGoods(Walker& w, int shop) {
    Built list = w.built("xc");
    std::vector<BuiltGood> out;
    for (int s = 0; s <= shop && list.ok(); ++s) {
        out.clear();
        const int n = list.i32();
        for (int i = 0; i < n && list.ok(); ++i) {
            BuiltGood g;
            list.skip(1);
            g.id = list.i32();
            g.name = list.str();
            g.desc = list.str();
            g.discount = list.i32();
            g.thing = list.i32();
            g.count = list.i32();
            g.left = list.i32();
            g.price = list.i32();
            g.sellType = list.i32();
            out.push_back(g);
        }
    }
    if (!list.ok()) w.fail(kExitStepMissed, "the embedded answers built no whole shop list");
    return out;
}

// The count badge over a good's face: the number on the corner badge.
engine::Node* countBadge(engine::Node* row) {
    if (!row) return nullptr;
    for (engine::Node* c : row->getChildren()) {
        auto* badge = dynamic_cast<engine::Sprite*>(c);
        if (badge && badge->getPictureName() == "common_jiaobiao.png") return row;
        if (engine::Node* found = countBadge(c)) return found;
    }
    return nullptr;
}

// The first card face in a row.
engine::Node* faceOf(engine::Node* row) {
    if (!row) return nullptr;
    for (engine::Node* c : row->getChildren()) {
        if (dynamic_cast<PageOfCard*>(c)) return c;
        if (engine::Node* found = faceOf(c)) return found;
    }
    return nullptr;
}

// The coin picture beside a price.
std::string coinOf(engine::Node* price) {
    if (!price) return "";
    for (engine::Node* c : price->getChildren())
        if (auto* icon = dynamic_cast<engine::Sprite*>(c)) return icon->getPictureName();
    return "";
}

// Every row of the open shop tab against the goods the answers built for it.
void expectGoods(Walker& w, KTFuliShopLayer* shop, const std::string& when) {
    const std::vector<BuiltGood> goods = builtGoods(w, shop->currentTab);
    w.expect("the goods " + when, static_cast<int64_t>(shop->goodsList->itemTotal), static_cast<int64_t>(goods.size()));
    for (size_t i = 0; i < goods.size(); ++i) {
        const BuiltGood& g = goods[i];
        engine::Node* row = shop->goodsList->getContainer()->getChildByTag(static_cast<int>(i));
        const std::string which = "good " + std::to_string(i + 1) + "'s ";
        if (!row) w.fail(kExitStepMissed, which + "row");
        w.expect(which + "name", Walker::byText(row, g.name) ? g.name : "", g.name);
        w.expect(which + "text", Walker::byText(row, g.desc) ? g.desc : "", g.desc);
        auto* face = dynamic_cast<PageOfCard*>(faceOf(row));
        w.expect(which + "thing", face ? face->shownTypeId : 0, g.thing);
        w.expect(which + "buy button", shop->buyButtonOf(g.id) && shop->buyButtonOf(g.id)->getParent() == row ? 1 : 0,
                 1);
        engine::Node* price = Walker::byName(row, "price");
        w.expectShows(price, which + "price", std::to_string(g.price));
        w.expect(which + "coin", coinOf(price), std::string(g.sellType == 1 ? "common_gold.png" : "common_silver.png"));
        w.expectShows(Walker::byName(row, "discounted"), which + "discounted price",
                      std::to_string(static_cast<long long>(g.price) * g.discount / 100));
        w.expectShows(countBadge(row), which + "count", std::to_string(g.count));
        const auto left = shop->purchasesLeftLabels.find(g.id);
        w.expectShows(left == shop->purchasesLeftLabels.end() ? nullptr : left->second, which + "purchases left",
                      std::to_string(g.left));
    }
}

void welfare(Walker& w) {
    TMButton* button = VillageMenu::shared()->getButton("zjm_fuli.png");
    if (!button) w.fail(kExitStepMissed, "the welfare button");
    w.tap(button);
    KTFuliLayer* window = nullptr;
    w.until("the welfare window", [&] { return idle() && (window = onTop<KTFuliLayer>()) != nullptr; });
    const ReturnFuliShopData* model = ReturnFuliShopData::shared();
    int ticks = 0;
    for (KTFuliDayCell* day : window->getDays()) ticks += day->getTick() ? 1 : 0;
    w.expect("days ticked", ticks, served(w)["topUps"].asInt());
    Built status = w.built("xa");
    status.skip(status.i32());  // the day marks
    const int seventyEnd = status.i32();
    const int fiftyEnd = status.i32();
    // Both shops are open for a week: each shows its clock.
    const auto expectClock = [&w](const engine::Node* clock, int end, const std::string& what) {
        if (!clock) w.fail(kExitValueWrong, what + ": none shown, though the shop ends at " + std::to_string(end));
        expectCountdownAfterItsTick(w, clock, end, what);
    };
    expectClock(window->seventyClock, seventyEnd, "the 70 % shop's clock");
    expectClock(window->fiftyClock, fiftyEnd, "the 50 % shop's clock");
    w.say("the welfare window (\"xa\"): " + std::to_string(ticks) + " of " + std::to_string(window->getDays().size()) +
          " days topped up, " + std::to_string(model->firstWeekDays) + " in the first week");
    readRulesFrom(w, window->getHelpButton(), "the welfare window", KTFuliReadmeView::kTips);

    w.tap(window->getSeventyEntrance());
    KTFuliShopLayer* shop = nullptr;
    w.until("the discount shop", [&] { return idle() && (shop = onTop<KTFuliShopLayer>()) != nullptr; });
    expectGoods(w, shop, "of the 70 % shop");
    const Json::Value goods = model->returnTabItem(ReturnFuliShopData::kSeventyShop);
    // A gold good: the shop asks first, with the price on the button.
    Json::Value good;
    for (const Json::Value& g : goods)
        if (good.isNull() && kt::json::intAt(g, "sell_type") == 1) good = g;
    if (good.isNull()) w.fail(kExitStepMissed, "a gold good in the 70 % shop");
    const int id = kt::json::intAt(good, "id");
    Json::Value told;
    for (const Json::Value& g : served(w)["goods"])
        if (g["id"].asInt() == id) told = g;
    if (told.isNull()) w.fail(kExitValueWrong, "the good " + std::to_string(id) + " is not one the server listed");
    const int price = told["price"].asInt();
    const int left = told["left"].asInt();
    w.expect("the good's discounted price", KTFuliShopLayer::discountedPrice(good), price);
    w.expectShows(shop->purchasesLeftLabels.at(id), "purchases left", std::to_string(left));
    w.say("the 70 % shop (\"xc\"): " + std::to_string(goods.size()) + " good(s); " + kt::json::stringAt(good, "name") +
          " for " + std::to_string(kt::json::intAt(good, "price")) + " -> " + std::to_string(price) + " gold, " +
          std::to_string(left) + " left");
    const int before = gold();
    const int thing = kt::json::intAt(good, "item_type_id");
    const int had = record()->getItemCount(thing);
    w.tap(shop->buyButtonOf(id));
    MyAlertView* question = nullptr;
    w.until("the purchase question", [&] {
        std::function<void(engine::Node*)> look = [&](engine::Node* n) {
            auto* a = dynamic_cast<MyAlertView*>(n);
            if (a && !a->isClosed() && a->alertTag == "buy" && a->getLabelledButton()) question = a;
            for (engine::Node* c : n->getChildren()) look(c);
        };
        look(w.root());
        return question != nullptr;
    });
    const std::string asked = question->getMessages().front();
    w.until("the question to stand", [question] { return question->getLabelledButton()->isVisible(); });
    w.frames(30);
    const uint64_t purchases = w.repliesRead("xd");
    w.tap(question->getLabelledButton());
    w.untilRead("the purchase (\"xd\")", "xd", purchases);
    w.expect("the gold the good cost", before - gold(), price);
    expectRecord(w, "after the purchase");
    w.expect("the things bought", record()->getItemCount(thing) - had, told["count"].asInt());
    expectNewThingKept(w, had);
    const std::string shownLeft = Walker::textOf(shop->purchasesLeftLabels.at(id));
    w.expect("purchases left after the purchase", shownLeft,
             std::to_string(served(w)["left"][std::to_string(id)].asInt()));
    w.say("asked \"" + asked + "\" for " + std::to_string(price) + " gold: bought (\"xd\"): " + thingName(thing) +
          " x" + std::to_string(kt::json::intAt(good, "count")) + " into the bag, gold " + std::to_string(before) +
          " -> " + std::to_string(gold()) + ", " + shownLeft + " left");
    // The other tab: the 50 % shop.
    w.tap(shop->tabButtons.at(ReturnFuliShopData::kFiftyShop));
    w.until("the 50 % shop", [&] { return idle() && shop->currentTab == ReturnFuliShopData::kFiftyShop; });
    expectGoods(w, shop, "of the 50 % shop");
    const std::vector<BuiltGood> half = builtGoods(w, ReturnFuliShopData::kFiftyShop);
    if (half.empty()) w.fail(kExitStepMissed, "a good in the 50 % shop");
    w.say("its 50 % tab: " + std::to_string(half.size()) + " good(s); " + half.front().name + " " +
          std::to_string(half.front().left) + " left");
    // A silver good is bought at once.
    const int halfId = half.front().id;
    Json::Value halfTold;
    for (const Json::Value& g : served(w)["goods"])
        if (g["id"].asInt() == halfId) halfTold = g;
    if (halfTold.isNull())
        w.fail(kExitValueWrong, "the good " + std::to_string(halfId) + " is not one the server listed");
    const int halfThing = kt::json::intAt(model->getShopItem(halfId), "item_type_id");
    const int halfHad = record()->getItemCount(halfThing);
    const int silverBefore = silver();
    const size_t bought = requestsRead(w, "xd");
    w.tap(shop->buyButtonOf(halfId));
    w.until("the 50 % purchase (\"xd\")", [&] { return idle() && requestsRead(w, "xd") > bought; });
    w.expect("the silver the half-price good cost", silverBefore - silver(), halfTold["price"].asInt());
    expectRecord(w, "after the 50 % purchase");
    w.expect("the half-price things bought", record()->getItemCount(halfThing) - halfHad, halfTold["count"].asInt());
    expectNewThingKept(w, halfHad);
    w.expectShows(shop->purchasesLeftLabels.at(halfId), "half-price purchases left after the purchase",
                  std::to_string(served(w)["left"][std::to_string(halfId)].asInt()));
    w.say("bought (\"xd\") for " + std::to_string(silverBefore - silver()) + " silver: " + thingName(halfThing) + " x" +
          std::to_string(halfTold["count"].asInt()) + ", " + Walker::textOf(shop->purchasesLeftLabels.at(halfId)) +
          " left");
    backToVillage(w);
    w.say("back on the home screen");
}

// The badge on the experience bar, shown.
KTNoExpNode* noExpBadge(Walker& w) {
    std::function<KTNoExpNode*(engine::Node*)> look = [&](engine::Node* n) -> KTNoExpNode* {
        if (auto* b = dynamic_cast<KTNoExpNode*>(n); b && b->isVisibleInTree()) return b;
        for (engine::Node* c : n->getChildren())
            if (KTNoExpNode* b = look(c)) return b;
        return nullptr;
    };
    return look(w.root());
}

// The server starts a no-experience state by a record push; the experience bar's badge
// counts down to its end; tapped, it offers to end the state for gold ("ug").
void noExperience(Walker& w) {
    if (!w.services()) w.fail(kExitStepMissed, "the no-experience state comes from the embedded game server");
    backToVillage(w);
    const int end = kt::services::bossServerNow() + 900;
    w.services()->pushGrant("rs", recordPush({{65, end}}),
                            [end](kt::services::World& world) { world.feature("daily")["noExpEnd"] = end; });
    KTNoExpNode* badge = nullptr;
    w.until("the no-experience badge", [&] { return idle() && (badge = noExpBadge(w)) != nullptr; });
    // The push refreshes the monthly ladder and the arena invitations.
    w.until("the push's chain", [&w] { return idle() && w.quiet(); });
    expectLadderAsBuilt(w);
    expectInvitationsAsBuilt(w);
    const auto left = [&w] {
        const int s = std::max(0, served(w)["noExpEnd"].asInt() - kt::services::bossServerNow());
        return std::string(TMStringFromSecondsClockStyle(static_cast<unsigned>(s)));
    };
    w.expect("the no-experience state's end taken", record()->noExpEndTime, served(w)["noExpEnd"].asInt());
    // The badge counts from the client's own estimate of the server's clock, which a
    // reconnect under faults can set a second apart: its label is compared without faults.
    if (!w.chaos())
        w.expectSoon(
            "the no-experience countdown", [&] { return badge->getLabel()->getString(); }, left);
    w.say("a record push (\"rs\") starts the no-experience state: the badge counts down " +
          badge->getLabel()->getString());
    w.frames(120);
    if (!w.chaos())
        w.expectSoon(
            "the no-experience countdown two seconds on", [&] { return badge->getLabel()->getString(); }, left);
    const int before = gold();
    w.tap(badge->getButton());
    MyAlertView* question = waitQuestion(w, "cancelNoExpState");
    const std::string asked = question->getMessages().front();
    w.tap(question->getConfirmButton());
    w.until("the state to end (\"ug\")", [&] { return idle() && requestsRead(w, "ug") > 0; });
    w.until("the badge to hide", [&] { return noExpBadge(w) == nullptr; });
    const int price = served(w)["noExpPrice"].asInt();
    w.expectIn("the price asked", asked, std::to_string(price));
    w.expect("the gold ending it took", before - gold(), price);
    expectRecord(w, "after the no-experience state ended");
    w.expect("the no-experience state's end", record()->getNoExpRewardTimeLeft() > 0 ? 1 : 0,
             served(w)["noExpEnd"].asInt() > kt::services::bossServerNow() ? 1 : 0);
    w.say("the badge asks \"" + asked + "\"; ended (\"ug\"): gold " + std::to_string(before) + " -> " +
          std::to_string(gold()) + ", the badge gone");
}

void walkDailyRewards(Walker& w) {
    w.until("the activity chain's replies", [] { return idle(); });
    w.frames(2);
    // The chain opens the calendar when the seven-day state has not come yet, the seven-day
    // popup when it has and offers it.
    if (onPopups<ScreenSevenDays>()) {
        sevenDays(w);
        calendar(w);
    } else {
        calendar(w);
        sevenDays(w);
    }
    onlineReward(w);
    levelGifts(w);
    welfare(w);
}

}  // namespace

void addDailyRewardWalk(WalkTable& table) {
    table.addOnce("daily", walkDailyRewards, "the login's sign-in and the first rewards come once to a role");
}

void addLevelGiftWalk(WalkTable& table) {
    table.addOnce("levelgift", walkLevelGift, "a level's gift is claimed once");
    table.add("noexp", noExperience);
}

}  // namespace kt::walks
