// The hub and its launcher: every bottom tab (a gated tab answers with its toast), a head
// of the squad strip, the main menu's and the activity menu's screens, the event screens
// the embedded server's data open (the recruiting festival, the cells culture, the lucky
// cat, the monthly top-up), the settings page's switches and its strategy guide, the
// online-time reward's button and popup, and back to the
// home screen each time by the screen's own back button.
// The screens behind the buttons are stand-ins in this build: the walk names the screen
// that was shown.
#include <tinyxml.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/Rankings/ReturnKeltoLeaderboardData.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/DailyRewards/OnlineReward/KTOnlineRewardBtn.h"
#include "Classes/UI/ScreenUI/Events/CellsCultureLayer.h"
#include "Classes/UI/ScreenUI/Events/ScreenZCMLayer.h"
#include "Classes/UI/ScreenUI/ScreenSetting/KTSettingLayer.h"
#include "Classes/UI/ScreenUI/ScreenSetting/StrategyLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/SquadHeadList.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/LabelTTF.h"
#include "engine/UserDefault.h"
#include "framework/TMUtils.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/ActivitySteps.h"
#include "host/services/walks/RowSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

ScreenUI* hub() { return ScreenUI::existing(); }

// The name of what covers the home screen: the top pushed screen, else the top popup, else
// the main screen.
std::string shown() {
    ScreenUI* h = hub();
    if (!h) return "";
    if (h->getPopupStack()->count() > 0)
        if (auto* n = dynamic_cast<engine::Node*>(h->getPopupStack()->lastObject())) return n->typeName();
    if (h->getScreenStack()->count() > 0)
        if (auto* n = dynamic_cast<engine::Node*>(h->getScreenStack()->lastObject())) return n->typeName();
    return h->getMainScreen() ? h->getMainScreen()->typeName() : "";
}

std::string state() {
    WaitForNetwork* wait = WaitForNetwork::existing();
    return "shown " + shown() + ", waiting " + (wait && wait->pendingCount() ? wait->currentKey() : "none");
}

// The hero slots of the player's level, from the level table of the client's data.
int heroSlotsAt(int level) {
    return level < 1 ? 0 : kt::json::intAt(KTStatic::shared()->getLevelJson(level - 1), "heroSlots");
}

// The union tab asks for the player's own coalition state ("ls"): what the client took, against
// the answer as built.
void expectOwnCoalitionAsBuilt(Walker& w) {
    Built ls = w.built("ls");
    if (ls.empty()) return;
    const Json::Value& held = ReturnCoalitionData::shared()->selfInfo;
    w.expect("the union tab's own state taken (\"ls\")", held.isMember("factionId") ? "taken" : "not taken", "taken");
    for (const char* key : {"factionId", "personalRes", "factionValue", "selfDuty"})
        w.expect(std::string("the union tab's ") + key, kt::json::intAt(held, key), ls.i32());
    const int applied = ls.i32();
    const Json::Value& ids = kt::json::member(held, "applyFactionId");
    w.expect("the union tab's applications", kt::json::size(ids), applied);
    for (int i = 0; i < applied && i < kt::json::size(ids); ++i)
        w.expect("the union tab's application " + std::to_string(i + 1), kt::json::toInt(kt::json::element(ids, i)),
                 ls.i32());
}

// The coalitions the union tab lists ("ll"), against the list as built.
void expectCoalitionListAsBuilt(Walker& w) {
    Built ll = w.built("ll");
    if (ll.empty()) return;
    expectRowsAsBuilt(w, "the union tab's coalitions (\"ll\")", ReturnCoalitionData::shared()->coalitionList, ll, 1,
                      {{"serverName", true},
                       {"factionId"},
                       {"factionName", true},
                       {"level"},
                       {"members"},
                       {"creator", true},
                       {"serverid", true}});
}

void walkTabs(Walker& w) {
    struct Tab {
        const char* name;
        int selection;
    };
    const Tab tabs[6] = {{"village", ScreenUI::kTabVillage}, {"squad", ScreenUI::kTabSquad},
                         {"task", ScreenUI::kTabTask},       {"fight", ScreenUI::kTabFight},
                         {"beast", ScreenUI::kTabBeast},     {"union", ScreenUI::kTabUnion}};
    for (int slot = 1; slot < 6; ++slot) {
        const std::string shownBefore = shown();
        engine::Layer* main = hub()->getMainScreen();
        const uint64_t ownStates = w.repliesRead("ls");
        w.tap(hub()->getTabItem(slot));
        // The union tab asks for the player's own state first, and again once its screen opens:
        // the first answer is checked as soon as it is read.
        if (tabs[slot].selection == ScreenUI::kTabUnion) {
            w.untilRead("the union tab's own state (\"ls\")", "ls", ownStates);
            expectOwnCoalitionAsBuilt(w);
        }
        w.frames(2);
        // A tab may ask the server first (the union tab, for the player's own state).
        w.until("the tab's requests", idle);
        w.frames(2);
        if (tabs[slot].selection == ScreenUI::kTabUnion) {
            expectOwnCoalitionAsBuilt(w);
            expectCoalitionListAsBuilt(w);
        }
        if (hub()->getMainScreen() != main || shown() != shownBefore) {
            w.expect(std::string("the tab marked for the ") + tabs[slot].name + " tab", hub()->getSelectedTab(),
                     tabs[slot].selection);
            w.say(std::string("the ") + tabs[slot].name + " tab shows " + shown() + " (tab " +
                  std::to_string(hub()->getSelectedTab()) + " marked)");
        } else {
            w.say(std::string("the ") + tabs[slot].name + " tab is closed below its level");
        }
        backToVillage(w);
    }
    w.expect("the tab marked at home", hub()->getSelectedTab(), ScreenUI::kTabVillage);
    w.say("back on the home screen, the village tab marked");
}

// The settings page from the main menu: its music, sound and notification switches each
// turned off and on again, as the user defaults keep them, and its guide entry opening the
// strategy guide with the sections of the guide's table; the guide closes by its close
// button and the settings page by its back button.
void walkSettings(Walker& w, VillageMenu* menu) {
    w.tap(menu->getButton("mainMenuButt.png"));
    w.until("the main menu", [menu] { return menu->isMainMenuOpen(); });
    w.tap(menu->getButton("settingsButt.png"));
    KTSettingLayer* page = nullptr;
    w.until("the settings page", [&page] { return (page = onTop<KTSettingLayer>()) != nullptr; });
    struct Switch {
        const char* name;
        const char* key;
        TMTouchableSpriteWithSwitch* control;
    };
    std::string turned;
    for (const Switch& s : {Switch{"music", "is_music_on", page->getMusicSwitch()},
                            Switch{"sound", "is_effect_on", page->getEffectSwitch()},
                            Switch{"notification", "is_notification_on", page->getNotificationSwitch()}}) {
        if (!s.control) w.fail(kExitStepMissed, std::string("the ") + s.name + " switch");
        engine::UserDefault* kept = engine::UserDefault::shared();
        const bool before = kept->getBoolForKey(s.key, true);
        w.expect(std::string("the ") + s.name + " switch as kept", s.control->getState(), before);
        for (const bool wanted : {!before, before}) {
            w.tap(s.control);
            w.frames(2);
            w.expect(std::string("the ") + s.name + " switch", s.control->getState(), wanted);
            w.expect(std::string("the ") + s.name + " setting kept", kept->getBoolForKey(s.key, true), wanted);
        }
        turned += std::string(turned.empty() ? "" : ", ") + s.name;
    }
    w.say("the settings page: the " + turned + " switches turn off and on again, as kept");

    engine::Sprite* entry = page->member("gonglueLayer");
    if (!entry) w.fail(kExitStepMissed, "the settings page's guide entry");
    const engine::Rect area = entry->worldBoundingBox();
    w.tapAt({area.getMidX(), area.getMidY()});
    StrategyLayer* guide = nullptr;
    w.until("the strategy guide", [&guide] { return (guide = onTop<StrategyLayer>()) != nullptr; });
    const TiXmlElement* root = KTStatic::shared()->getStrategyDocument()->RootElement();
    int sections = 0;
    std::string headings;
    for (const TiXmlElement* e = root ? root->FirstChildElement() : nullptr; e;
         e = e->NextSiblingElement(), ++sections) {
        const char* heading = e->Attribute("typeName");
        auto* cell = dynamic_cast<StrategyCell*>(guide->getCells()->objectAtIndex(static_cast<unsigned>(sections)));
        if (!cell || !Walker::byText(cell, heading ? heading : ""))
            w.fail(kExitValueWrong, std::string("the guide's section ") + (heading ? heading : "") + " not shown");
        headings += std::string(headings.empty() ? "" : ", ") + heading;
    }
    w.expect("the guide's sections", guide->sectionsBuilt(), sections);
    w.say("its guide entry opens the strategy guide: " + std::to_string(sections) + " sections, " + headings);
    w.tap(w.need("the guide's close button", [guide] { return closeButtonOf(guide); }));
    w.until("the settings page again", [] { return onTop<KTSettingLayer>() != nullptr; });
    backToVillage(w);
}

void walkHeadStrip(Walker& w) {
    SquadHeadList* strip = VillageLayer::existing()->getSquadHeadList();
    if (strip->getCells().empty()) w.fail(kExitStepMissed, "the squad head strip has cells");
    const int slots = heroSlotsAt(w.world().player.level);
    w.expect("the unlocked heads at level " + std::to_string(w.world().player.level), strip->getHeroSlotCount(), slots);
    // One locked cell after the unlocked ones, up to the strip's longest.
    w.expect("the strip's cells", static_cast<int64_t>(strip->getCells().size()),
             slots + 1 <= SquadHeadCell::kMaxCells ? slots + 1 : slots);
    w.say("the squad head strip: " + std::to_string(strip->getCells().size()) + " cells, " +
          std::to_string(strip->getHeroSlotCount()) + " unlocked");
    // A tap on the home screen: the village map hands a tap that did not drag to the strip.
    const engine::Rect cell = strip->getCells()[0]->getBackground()->worldBoundingBox();
    const int unlocked = strip->getHeroSlotCount();  // the tap may take the strip with the village
    w.tapAt({cell.getMidX(), cell.getMidY()});
    if (unlocked == 0) {
        w.frames(2);
        if (shown() != "VillageLayer") w.fail(kExitStepMissed, "the locked cell selects nothing");
        w.say("a tap on the locked cell selects nothing");
        return;
    }
    w.until("the squad screen from the strip", [] { return shown() == "SquadLayer"; });
    w.say("a tap on the first head opens the squad screen");
    backToVillage(w);
}

// Opens a menu, waits for its buttons, taps one and expects a screen or popup, then goes
// back by the screen's own back button.
// The fame ranking the leaderboard took ("sr"), against the rows as built.
void expectRankingAsBuilt(Walker& w) {
    Built sr = w.built("sr");
    expectRowsAsBuilt(w, "the fame ranking (\"sr\")", ReturnKeltoLeaderboardData::shared()->playerRankingJson, sr, 1,
                      {{"user_id"}, {"user_name", true}, {"vip_level"}, {"user_level"}});
}

// The text of an asked thing's slot in a cells culture row.
constexpr int kTipAsked = 50603;

// The lucky cat's tries left, its rules' first value and its countdown, against the "kt" that
// opened it as built; `readAt` is the client's server time when it read that answer.
void expectLuckyCatAsBuilt(Walker& w, int readAt) {
    auto* cat = onTop<ScreenZCMLayer>();
    if (!cat) w.fail(kExitStepMissed, "the lucky-cat screen on top");
    Built opened = w.built("kt");
    const int played = opened.i32();
    w.expectShows(cat->triesLabel, "the lucky cat's tries left (\"kt\")",
                  std::to_string(kt::json::size(KTStatic::shared()->getMaoJson()) - played));
    std::vector<std::string> values;
    for (int i = 0; i < 6; ++i) values.push_back(std::to_string(opened.i32()));
    w.expectShows(Walker::byName(cat, "rules"), "the lucky cat's rules (\"kt\")",
                  TMStringFromFormat(KTStatic::shared()->getTipByID(50426), values));
    const int seconds = opened.i32();
    w.expectSoon(
        "the lucky cat's countdown (\"kt\")", [cat] { return Walker::textOf(cat->countdownLabel); },
        [seconds, readAt] {
            const int left = seconds - (ReturnBaseData::instance()->getCurrentServerTime() - readAt);
            return std::string(TMStringFromSecondsClockStyle(static_cast<unsigned int>(std::max(0, left))));
        });
}

// The cells culture's tasks, once its rows are built, against the "ap" that opened it.
void expectCultureAsBuilt(Walker& w) {
    CellsCultureLayer* window = nullptr;
    w.until("the cells culture's tasks",
            [&] { return (window = onTop<CellsCultureLayer>()) != nullptr && Walker::byName(window, "task0"); });
    expectCultureTasksAsBuilt(w, window);
    // What the rows keep besides what they show: each task's key (a hand-in names it), each
    // asked thing's name in its slot's text, and no slot asking more than the task does.
    Built list = w.built("ap");
    KTStatic* statics = KTStatic::shared();
    for (int i = 0, n = list.i32(); i < n && list.ok(); ++i) {
        list.skip(1);
        const std::string key = list.str();
        list.skip(5);
        int asks = 0;
        for (int money = 0; money < 2; ++money) {
            const int amounts = list.i32();
            list.skip(amounts);
            asks += amounts;
        }
        auto* row = dynamic_cast<CellsCultureCell*>(Walker::byName(window, "task" + std::to_string(i)));
        if (!row) w.fail(kExitStepMissed, "task row " + std::to_string(i + 1));
        const std::string which = "task " + std::to_string(i + 1) + "'s ";
        w.expect(which + "key (\"ap\")", row->indexId, key);
        const int things = list.i32();
        for (int k = 0; k < things && list.ok(); ++k) {
            list.skip(1);
            const int id = list.i32();
            const int num = list.i32();
            const std::string name = statics->getCardJsonByString(statics->getCardTypeByTypeID(id), id, "name");
            if (k < CellsCultureCell::kRewardSlot)
                w.expect(which + "ask " + std::to_string(k + 1) + " (\"ap\")", row->slotTexts[k],
                         TMStringFromFormat(statics->getTipByID(kTipAsked), {std::to_string(num), name}));
        }
        for (int k = asks + things; k < CellsCultureCell::kRewardSlot; ++k)
            w.expect(which + "slot " + std::to_string(k + 1) + " (\"ap\")", row->slotTexts[k], "");
    }
}

void openFromMenu(Walker& w, bool activity, const char* image, const std::string& expect) {
    VillageMenu* menu = VillageMenu::shared();
    w.tap(menu->getButton(activity ? "zjm_huodong.png" : "mainMenuButt.png"));
    w.until(activity ? "the activity menu" : "the main menu",
            [&] { return activity ? menu->isActivityMenuOpen() : menu->isMainMenuOpen(); });
    TMButton* button = menu->getButton(image);
    if (!button) w.fail(kExitStepMissed, std::string("the menu button ") + image);
    w.tap(button);
    w.until(expect, [&] { return idle() && shown() == expect; });
    if (expect == "KeltoLeaderboardLayer") expectRankingAsBuilt(w);
    if (expect == "HandbookLayer") expectHandbookAsBuilt(w);
    if (expect == "CellsCultureLayer") expectCultureAsBuilt(w);
    if (expect == "KTRecruitingFestivalLayer") {
        Built aa = w.built("aa");
        aa.skip(1);
        expectFestivalAsBuilt(w, aa, "aa");
    }
    w.say(std::string(image) + " opens " + expect);
    backToVillage(w);
}

void walkOnlineReward(Walker& w, VillageMenu* menu) {
    // The button counts down to the step the login answer gave: its seconds less those
    // counted already, less the time online since.
    KTOnlineRewardBtn* online = menu->getOnlineRewardButton();
    if (!online || !online->isVisible()) w.fail(kExitStepMissed, "the online-time reward button");
    // The login answer counts no seconds yet and starts at the first step.
    const Json::Value& steps = KTStatic::shared()->getConfigJson("onlinereward");
    const int step = w.world().features["hub"]["onlineClaims"].asInt();
    const int needed = kt::json::toInt(kt::json::element(kt::json::element(steps, step), 0));
    // The claim's answer ("uf") counts as many seconds of the step as there were claims.
    const int counted = step;
    engine::LabelTTF* label = online->getCountDownLabel();
    w.expectSoon(
        "the online-time reward's countdown", [label] { return label->getString(); },
        [needed, counted] {
            const int since =
                static_cast<int>(TMGetSystemUpTime()) - ReturnBaseData::instance()->get_OnlineRewardDataUpdateTime();
            return std::string(TMStringFromSecondsClockStyle(static_cast<unsigned int>(needed - since - counted)));
        });
    w.say("the online-time reward button counts down " + online->getCountDownLabel()->getString());
    w.tap(online->getButton());
    w.until("the online-time reward popup", [] { return shown() == "KTOnlineRewardLayer"; });
    w.say("it opens KTOnlineRewardLayer");
    backToVillage(w);
}

void walkHub(Walker& w) {
    w.until("the activity chain's replies", [] { return idle(); });
    w.frames(2);
    // The greeting's popups (the notice board on a first login) close by their own buttons.
    if (!hub()->isClearOnGamelayer()) {
        w.say("the greeting shows " + shown() + "; closed");
        backToVillage(w);
    }
    w.until("the home screen (" + state() + ")", [] { return idle() && atHome(); });
    w.say("the home screen: launcher, top bar and strip ready");
    walkTabs(w);
    walkHeadStrip(w);

    // The main menu, then a tap outside closes it.
    VillageMenu* menu = VillageMenu::shared();
    w.tap(menu->getButton("mainMenuButt.png"));
    w.until("the main menu", [menu] { return menu->isMainMenuOpen(); });
    int buttons = 0;
    for (engine::Node* c : menu->getMainButtLayer()->getChildren()) buttons += dynamic_cast<TMButton*>(c) ? 1 : 0;
    w.expect("the main menu's buttons", buttons, 9);
    w.say("the main menu opens with its nine buttons");
    w.tapAt(engine::Vec2(160, 300));
    w.until("the main menu closed", [menu] { return !menu->isMainMenuOpen() && !menu->getMainPanel(); });
    w.say("a tap outside closes it");
    for (auto [image, screen] : {std::pair{"gonglueButt.png", "StrategyLayer"},
                                 {"mingwangButt.png", "KeltoLeaderboardLayer"},
                                 {"tujianButt.png", "HandbookLayer"},
                                 {"settingsButt.png", "KTSettingLayer"}})
        openFromMenu(w, false, image, screen);

    for (auto [image, screen] : {std::pair{"boxButt.png", "KTBoxLayer"},
                                 {"xslb_enter_btn.png", "KTLevelupRewardLayer"},
                                 {"ggkButt.png", "GGKPopup"},
                                 {"lamiananniu.png", "KTLaMianPopup"},
                                 {"dayRewardButt.png", "EverydayRewardLayer"},
                                 {"zjm_renzhiwuhuodong.png", "KTRecruitingFestivalLayer"},
                                 {"zjm_peiyang.png", "CellsCultureLayer"},
                                 {"monthchongzhiButt.png", "MonthRachargeLayer"}})
        openFromMenu(w, true, image, screen);
    // The monthly ladder's screen asked for its days ("rn").
    expectLadderAsBuilt(w);

    // The lucky cat runs on the embedded server: its button sends "kt", the data open it.
    TMButton* cat = menu->getButton("zhaocaibtn.png");
    if (!cat) w.fail(kExitStepMissed, "the lucky-cat button");
    const uint64_t reads = w.repliesRead("kt");
    w.tap(cat);
    w.untilRead("the lucky cat's answer (\"kt\")", "kt", reads);
    const int readAt = ReturnBaseData::instance()->getCurrentServerTime();
    w.until("the lucky-cat screen", [] { return idle() && shown() == "ScreenZCMLayer"; });
    expectLuckyCatAsBuilt(w, readAt);
    w.say("zhaocaibtn.png sends \"kt\"; its data open ScreenZCMLayer");
    backToVillage(w);

    walkSettings(w, menu);
    walkOnlineReward(w, menu);
    w.say("back on the home screen");
}

}  // namespace

void addHubWalk(WalkTable& table) { table.add("hub", walkHub); }

}  // namespace kt::walks
