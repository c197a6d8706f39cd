// The world-war PvP: the wars hub's world-war entry ("4a") opens the main screen with the
// cups and rank the server holds; the daily box ("4e") hands out 17 militia heroes, which
// the server puts on both squads by the next entry. The squad button opens the editor on
// the attack squad with the player's squad group given over to it; the defence switch and
// back, a head tap and a pet seated ("pp") edit it, and its back button gives the old
// group and slot back. The battle button fights ("4b", mode 500) to its result, whose
// close refreshes the cups ("4a"); the fallen militia is revived for free from the head
// strip ("4d"). The ranking lists its rows ("4c") and the score shop ("3f") sells its first
// row ("3d"). On the way: the rules popup, and before the box the battle button's ask to
// fill the squads ("noHero").
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPMainLayer.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPPetChoice.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPSquadLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"
#include "engine/PictureSizes.h"
#include "host/services/Answers.h"
#include "host/services/WorldWarPvpReplies.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/RowSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

constexpr int kFightTab = 3;
constexpr int kWorldWarEntry = 2;
constexpr int kTipUnranked = 51373;

ReturnBaseData* player() { return ReturnBaseData::instance(); }
ReturnWorldWarPVPData* model() { return ReturnWorldWarPVPData::shared(); }
const Json::Value& server(Walker& w) { return w.world().features["worldwarpvp"]; }
std::string shown(engine::Node* root, const char* name) { return Walker::textOf(Walker::byName(root, name)); }

// The last "4a" as the server built it: the fallen heroes and each card's attack slot.
struct Base {
    std::vector<int32_t> dead;
    std::vector<std::pair<int32_t, int32_t>> attack;  // card id, slot (from 1; 0 none)
    int onDefence = 0;
};
Base builtBase(Walker& w) {
    Built b = w.built("4a");
    b.skip(5);  // cups, rank, progress, box taken, revives
    Base out;
    out.dead.resize(static_cast<size_t>(std::max(0, b.i32())));
    for (int32_t& id : out.dead) id = b.i32();
    const int32_t cards = b.i32();
    for (int32_t i = 0; i < cards && b.ok(); ++i) {
        b.skip(1);
        const int32_t id = b.i32();
        const int32_t slot = b.i32();
        out.onDefence += b.i32() > 0 ? 1 : 0;
        out.attack.emplace_back(id, slot);
    }
    return out;
}
int placedOnAttack(const Base& b) {
    int n = 0;
    for (const auto& [id, slot] : b.attack) n += slot > 0 ? 1 : 0;
    return n;
}
int attackSlotOf(const Base& b, int32_t id) {
    for (const auto& [card, slot] : b.attack)
        if (card == id) return slot;
    return 0;
}

// The model against the last "4a" as built: its cups, rank, progress, box and revives.
void expectBaseTaken(Walker& w) {
    Built b = w.built("4a");
    const struct {
        const char* what;
        int held;
    } head[] = {{"the cups", model()->cups},
                {"the rank", model()->myRank},
                {"the day's progress", model()->todayProgress},
                {"the box taken", model()->boxTaken},
                {"the revives used", model()->reviveTimes}};
    for (const auto& h : head) w.expect(std::string(h.what) + " the entry took", h.held, b.i32());
    const Json::Value& record = static_cast<const ReturnBaseData*>(player())->getBaseDataJson();
    const int32_t fallen = b.i32();
    std::vector<int32_t> dead;
    for (int32_t i = 0; i < fallen && b.ok(); ++i) {
        const int32_t id = b.i32();
        dead.push_back(id);
        const Json::Value& card = kt::json::member(kt::json::member(record, "cardListJson"), id);
        w.expect("card " + std::to_string(id) + " fallen", kt::json::intAt(card, "pvp_isDead"), 1);
    }
    // Every placed card stands or has fallen as the answer lists it.
    {
        Built cards = b;
        const int32_t placed = cards.i32();
        for (int32_t i = 0; i < placed && cards.ok(); ++i) {
            cards.skip(1);
            const int32_t id = cards.i32();
            cards.skip(2);
            const Json::Value& card = kt::json::member(kt::json::member(record, "cardListJson"), id);
            w.expect("placed card " + std::to_string(id) + " fallen", kt::json::intAt(card, "pvp_isDead"),
                     std::find(dead.begin(), dead.end(), id) != dead.end() ? 1 : 0);
        }
    }
    // Each placed card and item, on the slots of both squads the answer gives it.
    for (const auto& [list, prefix] :
         {std::pair{"cardListJson", "card_pos"}, std::pair{"propsListJson", "props_pos"}}) {
        const int32_t placed = b.i32();
        for (int32_t i = 0; i < placed && b.ok(); ++i) {
            b.skip(1);
            const int32_t id = b.i32();
            const Json::Value& thing = kt::json::member(kt::json::member(record, list), id);
            const std::string what = std::string(list) + " " + std::to_string(id);
            w.expect(what + "'s attack slot", kt::json::intAt(thing, (std::string(prefix) + "2").c_str()), b.i32());
            w.expect(what + "'s defence slot", kt::json::intAt(thing, (std::string(prefix) + "3").c_str()), b.i32());
        }
    }
}

const Json::Value& ownCards() {
    return kt::json::member(static_cast<const ReturnBaseData*>(player())->getBaseDataJson(), "cardListJson");
}

WorldWarPVPMainLayer* mainOnTop() {
    auto* main = onTop<WorldWarPVPMainLayer>();
    return main && idle() ? main : nullptr;
}

WorldWarPVPMainLayer* enter(Walker& w) {
    ScreenUI* hub = ScreenUI::instance();
    backToVillage(w);
    w.tap(hub->getTabItem(kFightTab));
    KeltoWarsLayer* wars = nullptr;
    w.until("the wars hub's door", [&] {
        wars = KeltoWarsLayer::shown();
        return wars && wars->page == KeltoWarsLayer::kDoor && idle();
    });
    w.frames(90);
    const uint64_t bases = w.repliesRead("4a");
    w.tap(wars->doorEntries[kWorldWarEntry]);
    // The state the client took opens the screen as it is read; one it refused opens nothing.
    w.untilRead("the world war's answer (\"4a\")", "4a", bases);
    w.expect("the screen the world war's state opens", WorldWarPVPMainLayer::shown() ? "the world-war screen" : "none",
             w.built("4a").status() == 0 ? "the world-war screen" : "none");
    WorldWarPVPMainLayer* main = nullptr;
    expectBaseTaken(w);
    w.until("the world-war screen", [&] { return (main = mainOnTop()) != nullptr; });
    return main;
}

void cupsAndRank(Walker& w, WorldWarPVPMainLayer* main, const std::string& when) {
    const int rank = server(w)["rank"].asInt();
    w.expect("the cups " + when, shown(main, "cupCount"), std::to_string(server(w)["cups"].asInt()));
    w.expect("the rank " + when, shown(main, "rank"),
             rank < 1 ? KTStatic::shared()->getTipByID(kTipUnranked) : std::to_string(rank));
    w.expect("the model's cups " + when, model()->cups, server(w)["cups"].asInt());
}

// The gain notices on the root layer (gold or silver gained), oldest first.
std::vector<std::string> gainNotices(Walker& w) {
    std::vector<std::string> leads;
    for (int tip : {50128, 50258}) {
        const std::string text = KTStatic::shared()->getTipByID(tip);
        leads.push_back(text.substr(0, text.find("@1")));
    }
    std::vector<std::string> texts;
    const std::function<void(engine::Node*, int)> look = [&](engine::Node* n, int depth) {
        if (auto* notice = dynamic_cast<MyMessageNotice*>(n)) {
            const std::string t = notice->getTextLabel()->getString();
            for (const std::string& lead : leads)
                if (t.compare(0, lead.size(), lead) == 0) texts.push_back(t);
        }
        if (depth < 1)
            for (engine::Node* c : n->getChildren()) look(c, depth + 1);
    };
    for (engine::Node* c : w.root()->getChildren()) look(c, 0);
    return texts;
}

// What a reward bundle as built hands out, read from its head on: the gains its notices
// tell (gold, then silver) and the things of its displays, the same thing once with the
// counts added as the display merges them.
struct Handout {
    std::vector<int> gains;
    std::vector<KTReward> things;
    struct Item {
        int32_t id, index, count;
    };
    std::vector<Item> items;
};
Handout builtHandout(Built& b) {
    b.skip(1);
    const int silverGained = b.i32();
    b.skip(1);
    const int goldGained = b.i32();
    b.skip(1);
    Handout h;
    for (int gained : {goldGained, silverGained})
        if (gained >= 1) h.gains.push_back(gained);
    const auto add = [&h](int type, int id, int count) {
        for (KTReward& t : h.things)
            if (t.type == type && t.id == id) {
                t.count += count;
                return;
            }
        h.things.push_back({type, id, count, 0});
    };
    const int32_t cards = b.i32();
    for (int32_t i = 0; i < cards && b.ok(); ++i) {
        b.skip(2);
        add(2, b.i32(), 1);
        b.skip(1);
    }
    const int32_t items = b.i32();
    for (int32_t i = 0; i < items && b.ok(); ++i) {
        b.skip(1);
        const int32_t id = b.i32();
        const int32_t index = b.i32();
        const int32_t count = b.i32();
        add(4, index, count);
        b.skip(1);
        h.items.push_back({id, index, count});
    }
    const int32_t gems = b.i32();
    for (int32_t i = 0; i < gems && b.ok(); ++i) {
        b.skip(2);
        add(9, b.i32(), 1);
    }
    return h;
}

const Json::Value& bag() {
    return kt::json::member(static_cast<const ReturnBaseData*>(player())->getBaseDataJson(), "propsListJson");
}
// The count of a thing in a bag, as the bag's first row of it holds it (0 none).
int countIn(const Json::Value& things, int32_t index) {
    for (const Json::Value& entry : things)
        if (kt::json::has(entry, "props_index") && kt::json::intAt(entry, "props_index") == index)
            return kt::json::intAt(entry, "props_count");
    return 0;
}

// The notices opened since `before`, the bag against the one before, and the chain of reward
// displays, collected one by one, against what the bundle as built hands out: a thing the
// bag held grows by its count, a new one stands under the id the answer gave it.
void expectHandout(Walker& w, const Handout& h, const std::vector<std::string>& before, const Json::Value& bagBefore,
                   const std::string& what) {
    std::vector<std::string> opened = gainNotices(w);
    for (const std::string& old : before)
        if (auto it = std::find(opened.begin(), opened.end(), old); it != opened.end()) opened.erase(it);
    w.expect(what + "'s gain notices", static_cast<int64_t>(opened.size()), static_cast<int64_t>(h.gains.size()));
    for (size_t i = 0; i < h.gains.size() && i < opened.size(); ++i)
        w.expectIn(what + "'s gain notice", opened[i], std::to_string(h.gains[i]));
    for (const Handout::Item& item : h.items) {
        const int held = countIn(bagBefore, item.index);
        if (held > 0) {
            w.expect(what + "'s thing " + std::to_string(item.index) + " in the bag", countIn(bag(), item.index),
                     held + item.count);
        } else {
            w.expect(what + "'s thing under id " + std::to_string(item.id) + " in the record",
                     kt::json::intAt(kt::json::member(bag(), item.id), "props_index"), item.index);
        }
    }
    auto top = [] {
        engine::Array* popups = ScreenUI::instance()->getPopupStack();
        return popups && popups->count() > 0 ? dynamic_cast<KTRewardLayer*>(popups->lastObject()) : nullptr;
    };
    w.frames(2);
    size_t shownThings = 0;
    for (; shownThings <= h.things.size() && top(); ++shownThings) {
        const engine::RefPtr<KTRewardLayer> display(top());
        if (shownThings < h.things.size()) {
            const KTReward& thing = h.things[shownThings];
            const std::string which = what + "'s display " + std::to_string(shownThings + 1);
            const KTReward& shownThing = display->getRewards().front();
            w.expect(which + "'s thing", std::to_string(shownThing.type) + ":" + std::to_string(shownThing.id),
                     std::to_string(thing.type) + ":" + std::to_string(thing.id));
            const std::string count =
                display->countBackground ? Walker::textOf(display->countBackground->getChildren().front()) : "x1";
            w.expect(which + "'s count", count, "x" + std::to_string(thing.count));
        }
        w.tap(display->collectButton);
        w.until("the reward display collected", [&] { return top() != display.get(); });
    }
    w.expect(what + "'s reward displays", static_cast<int64_t>(shownThings), static_cast<int64_t>(h.things.size()));
}

void dailyBox(Walker& w, WorldWarPVPMainLayer* main) {
    const int gold = player()->getGold();
    const std::vector<std::string> notices = gainNotices(w);
    const Json::Value bagBefore = bag();
    const uint64_t boxes = w.repliesRead("4e");
    w.tap(main->boxButton);
    w.untilRead("the daily box's answer (\"4e\")", "4e", boxes);
    {
        Built taken = w.built("4e");
        w.expect("the box taken", model()->boxTaken, taken.i32());
        expectHandout(w, builtHandout(taken), notices, bagBefore, "the daily box");
    }
    w.until("the daily box", [] { return idle() && model()->boxTaken != 0; });
    collectRewards(w);
    // The box's hero cards as the server built them: taken, the silver and gold, then the cards.
    Built box = w.built("4e");
    box.skip(6);
    std::vector<int32_t> heroes(static_cast<size_t>(std::max(0, box.i32())));
    std::vector<int32_t> indexes, styles;
    for (int32_t& id : heroes) {
        box.skip(1);
        id = box.i32();
        indexes.push_back(box.i32());
        styles.push_back(box.i32());
    }
    w.say("the daily box (\"4e\") is taken: " + std::to_string(player()->getGold() - gold) + " gold and " +
          std::to_string(heroes.size()) + " heroes");
    w.expect("the gold after the box", player()->getGold(), w.world().player.gold);
    w.expect("the silver after the box", player()->getSilver(), w.world().player.silver);
    for (size_t i = 0; i < heroes.size(); ++i) {
        const Json::Value& card = kt::json::member(ownCards(), heroes[i]);
        w.expect("militia " + std::to_string(heroes[i]) + "'s hero", kt::json::intAt(card, "card_index"), indexes[i]);
        w.expect("militia " + std::to_string(heroes[i]) + "'s style", kt::json::intAt(card, "card_style"), styles[i]);
    }
    for (int32_t id : heroes)
        w.expect("militia " + std::to_string(id) + " in the record",
                 kt::json::has(ownCards(), std::to_string(id).c_str()), true);
}

void editSquad(Walker& w, WorldWarPVPMainLayer* main) {
    GameLayer* root = GameLayer::instance();
    const int group = player()->getCurrentSquad();
    const int slot = root->get_currentSelectedKeltoSlot();
    w.tap(main->squadButton);
    WorldWarPVPSquadLayer* editor = nullptr;
    w.until("the squad editor", [&] { return (editor = onTop<WorldWarPVPSquadLayer>()) != nullptr; });
    w.say("the squad editor opens on the attack squad: " + Walker::textOf(editor->heroCountLabel) + " heroes, group " +
          std::to_string(player()->getCurrentSquad()));
    w.expect("the editor's hero count", Walker::textOf(editor->heroCountLabel),
             std::to_string(placedOnAttack(builtBase(w))) + "/" + std::to_string(kt::services::worldwar::kSquadSlots));
    w.expect("the squad group while editing", player()->getCurrentSquad(), ReturnWorldWarPVPData::kAttackGroup);

    w.tap(editor->defenceGroupButton);
    w.until("the defence squad", [&] {
        editor = onTop<WorldWarPVPSquadLayer>();
        return editor && player()->getCurrentSquad() == ReturnWorldWarPVPData::kDefenceGroup;
    });
    w.say("the defence switch shows the defence squad: " + Walker::textOf(editor->heroCountLabel));
    w.expect("the defence squad's hero count", Walker::textOf(editor->heroCountLabel),
             std::to_string(builtBase(w).onDefence) + "/" + std::to_string(kt::services::worldwar::kSquadSlots));
    w.tap(editor->attackGroupButton);
    w.until("the attack squad", [&] {
        editor = onTop<WorldWarPVPSquadLayer>();
        return editor && player()->getCurrentSquad() == ReturnWorldWarPVPData::kAttackGroup;
    });
    w.tap(editor->headStrip->cellAt(4)->headBg);
    w.until("page 5", [] { return model()->currentHeroPage == 4; });
    w.say("head 5 selects its page: " + Walker::textOf(editor->heroNameLabel) + ", level " +
          Walker::textOf(editor->heroLevelLabel));
    w.expect("the selected slot", root->get_currentSelectedKeltoSlot(), 4);

    w.tap(editor->petSeats[0]);
    WorldWarPVPPetChoice* choice = nullptr;
    w.until("the pet choice", [&] { return (choice = onPopups<WorldWarPVPPetChoice>()) != nullptr; });
    w.frames(30);
    WorldWarPVPPetChoiceCell* born = nullptr;
    for (const auto& cell : choice->cells)
        if (cell->monsterLevel > 0 && !born) born = cell.get();
    if (!born) w.fail(kExitStepMissed, "no born pet to seat");
    w.tap(born->face());
    w.until("the pet chosen", [&] { return choice->chosenPetId != 0; });
    const int pet = choice->chosenPetId;
    w.tap(choice->callButton);
    w.until("the pet seated", [] { return idle() && !onPopups<WorldWarPVPPetChoice>(); });
    editor = onTop<WorldWarPVPSquadLayer>();
    w.say("the pet " + std::to_string(pet) + " takes the first seat (\"pp\")");
    w.expect("the pet on the seat", Walker::byName(Walker::byName(editor->petNode, "seat0"), "pet") != nullptr, true);

    w.tap(editor->backButton);
    w.until("back on the world-war screen", [] { return mainOnTop() != nullptr; });
    w.say("the back button restores squad group " + std::to_string(player()->getCurrentSquad()) + " and slot " +
          std::to_string(root->get_currentSelectedKeltoSlot()));
    w.expect("the squad group restored", player()->getCurrentSquad(), group);
    w.expect("the slot restored", root->get_currentSelectedKeltoSlot(), slot);
}

void fight(Walker& w, WorldWarPVPMainLayer*& main) {
    for (const char* panel : {"zd_shenglineirongdi.png", "zd_shibaineirongdi.png"})
        engine::PictureSizes::shared()->set(panel, engine::Size(280, 260));
    const uint64_t fights = w.repliesRead("4b");
    w.tap(main->battleButton);
    // The fight the client took starts its player as it is read; one it refused plays nothing.
    w.untilRead("the fight's answer (\"4b\")", "4b", fights);
    const KeltoWarsProcessLayer* player = KeltoWarsProcessLayer::existing();
    w.expect("the screen the fight opens", player && player->getParent() ? "the battle player" : "none",
             w.built("4b").status() == 0 ? "the battle player" : "none");
    // What the client took of the fight against the answer as built: the servers, the cups
    // won and the day's progress, then the win and the record.
    {
        Built b = w.built("4b");
        w.expect("the attacking server", model()->attackServerId, b.str());
        w.expect("the defending server", model()->defendServerId, b.str());
        w.expect("the cups the fight moved", model()->lastCupChange, b.i32());
        w.expect("the day's progress after the fight", model()->todayProgress, b.i32());
        // The fallen, each down in the record as the fight's answer is taken.
        for (int32_t i = 0, n = b.i32(); i < n && b.ok(); ++i) {
            const int32_t id = b.i32();
            w.expect("card " + std::to_string(id) + " fallen in the fight",
                     kt::json::intAt(kt::json::member(ownCards(), id), "pvp_isDead"), 1);
        }
        w.expect("the fight's win", kt::json::intAt(ReturnWarsProcessData::shared()->battleJson, "user_is_win"),
                 b.i32());
        expectFightAsBuilt(w, b, "the world-war fight");
    }
    KeltoWarsResultLayer* result = nullptr;
    w.until(
        "the fight's result",
        [&] {
            result = KeltoWarsResultLayer::existing();
            return result && result->getParent();
        },
        120);
    w.say(std::string("the battle button fights (\"4b\", mode 500) to its result: ") +
          (ReturnWarsProcessData::shared()->isLastFightWin() ? "won" : "lost") + ", cups " +
          std::to_string(model()->lastCupChange) + " " + ReturnWorldWarPVPData::getServerId(model()->attackServerId) +
          " against " + ReturnWorldWarPVPData::getServerId(model()->defendServerId));
    w.expect("the cups won", model()->lastCupChange, server(w)["cupChange"].asInt());
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    w.until("the world-war screen after the fight", [&] {
        auto* r = KeltoWarsResultLayer::existing();
        auto* p = KeltoWarsProcessLayer::existing();
        return !(r && r->getParent()) && !(p && p->getParent()) && (main = mainOnTop()) != nullptr && w.quiet();
    });
    expectBaseTaken(w);
    w.say("the result's close refreshes the screen (\"4a\"): " + shown(main, "cupCount") + " cups, rank " +
          shown(main, "rank"));
    cupsAndRank(w, main, "after the fight");
}

// A fallen hero blocks the fight: the editor opens on its page and its head's revive button
// revives it ("4d"), for free the first time, for the gold the question names after that.
void revive(Walker& w, WorldWarPVPMainLayer* main) {
    w.tap(main->battleButton);
    confirm(w, WorldWarPVPMainLayer::kHeroIsDeadTag);
    WorldWarPVPSquadLayer* editor = nullptr;
    w.until("the editor on the fallen hero", [&] { return (editor = onTop<WorldWarPVPSquadLayer>()) != nullptr; });
    const Base base = builtBase(w);
    if (base.dead.empty()) w.fail(kExitStepMissed, "a fallen hero on the server");
    const int32_t fallen = base.dead.front();
    const int page = model()->currentHeroPage;
    w.say("a fallen hero blocks the fight: the editor opens on page " + std::to_string(page + 1));
    w.expect("the fallen hero's page", page + 1, attackSlotOf(base, fallen));
    WorldWarSquadHeadCell* head = editor->headStrip->cellAt(page);
    if (!head->reviveButton) w.fail(kExitStepMissed, "no revive button on the fallen head");
    const int revives = w.world().features["worldwarpvp"]["revives"].asInt();
    const int gold = player()->getGold();
    const int timesBefore = model()->reviveTimes;
    w.tap(head->reviveButton);
    std::string asked;
    if (MyAlertView* paid = revives == 0 ? nullptr : waitQuestion(w, WorldWarSquadHeadCell::kCostTag)) {
        asked = paid->getMessages().front();
        confirm(w, WorldWarSquadHeadCell::kCostTag);
    } else {
        confirm(w, WorldWarSquadHeadCell::kFreeTag);
    }
    // The answer taken (without faults: once the requests are quiet), the hero it revived
    // stands again in the record.
    w.until("the revive's answer",
            [&] { return idle() && (model()->reviveTimes != timesBefore || (!w.chaos() && w.quiet())); });
    {
        Built answer = w.built("4d");
        answer.skip(1);  // the gold left, checked below against the server's
        const int32_t revived = answer.i32();
        w.expect("the hero revived", revived, fallen);
        w.expect("the revived hero fallen",
                 kt::json::intAt(kt::json::member(ownCards(), std::to_string(revived)), "pvp_isDead"), 0);
        w.expect("the revives the answer counts", model()->reviveTimes, answer.i32());
    }
    w.until("the revive", [&] {
        editor = onTop<WorldWarPVPSquadLayer>();
        return idle() && kt::json::intAt(kt::json::member(ownCards(), std::to_string(fallen)), "pvp_isDead") == 0 &&
               editor && editor->headStrip->cellAt(page)->reviveButton == nullptr;
    });
    const int paid = gold - w.world().player.gold;
    w.say("the head strip revives it (\"4d\") for " + std::to_string(paid) +
          " gold: " + std::to_string(model()->reviveTimes) + " revive(s) used");
    w.expect("the revives used", model()->reviveTimes, server(w)["revives"].asInt());
    w.expect("the gold after the revive", player()->getGold(), w.world().player.gold);
    if (!asked.empty()) w.expectIn("the price asked", asked, std::to_string(paid));
    w.tap(editor->backButton);
    w.until("back on the world-war screen", [] { return mainOnTop() != nullptr; });
}

void rankAndShop(Walker& w, WorldWarPVPMainLayer* main) {
    w.tap(main->rankButton);
    WorldWarPVPRank* rank = nullptr;
    w.until("the ranking", [&] { return (rank = onTop<WorldWarPVPRank>()) != nullptr && idle(); });
    engine::Node* first = Walker::byName(rank->list, "row0");
    w.say("the ranking (\"4c\"): " + std::to_string(kt::json::size(model()->rankList)) + " rows, first " +
          shown(first, "name") + " " + shown(first, "score") + "; " + Walker::textOf(rank->myRankLabel));
    w.expectIn("the first row", shown(first, "name"), server(w)["firstRanked"].asString());
    // The player's rank and each row as the ranking's answer gave them: a spare int, the
    // server, the name and the score.
    Built ranking = w.built("4c");
    const int32_t own = ranking.i32();
    w.expectIn("the player's rank in the ranking", Walker::textOf(rank->myRankLabel),
               own < 1 ? KTStatic::shared()->getTipByID(kTipUnranked) : std::to_string(own));
    const int32_t ranked = ranking.i32();
    w.expect("the ranked rows", rank->list->itemTotal, ranked);
    for (int32_t i = 0; i < ranked && ranking.ok(); ++i) {
        ranking.skip(1);
        const std::string serverName = ranking.str();
        const std::string name = ranking.str();
        engine::Node* row = Walker::byName(rank->list, "row" + std::to_string(i));
        const std::string what = "ranked row " + std::to_string(i + 1);
        w.expect(what, shown(row, "name"), ReturnWorldWarPVPData::getServerId(serverName) + " " + name);
        w.expect(what + "'s score", shown(row, "score"), std::to_string(ranking.i32()));
    }
    w.tap(rank->closeBtn);
    w.until("back on the world-war screen", [] { return mainOnTop() != nullptr; });

    w.tap(main->shopButton);
    WorldWarPVPShop* shop = nullptr;
    w.until("the score shop", [&] { return (shop = onTop<WorldWarPVPShop>()) != nullptr && idle(); });
    const int score = ReturnNuclearWarData::shared()->score;
    w.say("the score shop (\"3f\"): " + std::to_string(kt::json::size(ReturnNuclearWarData::shared()->shopRows)) +
          " rows, score " + Walker::textOf(shop->scoreLabel));
    w.expect("the shop's score", Walker::textOf(shop->scoreLabel),
             std::to_string(w.world().features["nuclearwar"]["score"].asInt()));
    {
        Built offered = w.built("3f");
        offered.skip(1);  // the score, shown above
        expectRowsAsBuilt(w, "the score shop's goods", ReturnNuclearWarData::shared()->shopRows, offered, 1,
                          {{"index"}, {"cnt"}, {"price"}});
    }
    engine::Node* buy = Walker::byName(Walker::byName(shop->list, "row0"), "buy");
    const std::vector<std::string> notices = gainNotices(w);
    const Json::Value bagBefore = bag();
    const uint64_t purchases = w.repliesRead("3d");
    w.tap(buy);
    w.untilRead("the purchase's answer (\"3d\")", "3d", purchases);
    {
        Built bought = w.built("3d");
        bought.skip(1);  // the score, shown below
        expectHandout(w, builtHandout(bought), notices, bagBefore, "the purchase");
    }
    w.until("the purchase", [&] { return idle() && ReturnNuclearWarData::shared()->score != score; });
    collectRewards(w);
    shop = onTop<WorldWarPVPShop>();
    w.say("the first row is bought (\"3d\"): score " + Walker::textOf(shop->scoreLabel));
    w.expect("the score after the purchase", Walker::textOf(shop->scoreLabel),
             std::to_string(w.world().features["nuclearwar"]["score"].asInt()));
    // A row dearer than the score the server holds asks first ("noScore"); its confirmation
    // closes the shop.
    Built goods = w.built("3f");
    goods.i32();
    const int32_t rows = goods.i32();
    const int left = w.world().features["nuclearwar"]["score"].asInt();
    int dear = -1;
    for (int32_t i = 0; i < rows && goods.ok(); ++i) {
        goods.skip(3);
        if (goods.i32() > left && dear < 0) dear = i;
    }
    if (dear < 0) {
        w.tap(shop->closeBtn);
    } else {
        engine::Node* row = Walker::byName(shop->list, "row" + std::to_string(dear));
        dragIntoView(w, shop->list, row, "the dear row");
        w.tap(Walker::byName(row, "buy"));
        confirm(w, WorldWarPVPShop::kNoScoreTag);
        w.say("row " + std::to_string(dear + 1) + " costs more than the score left: \"noScore\" closes the shop");
    }
    w.until("back on the world-war screen", [] { return mainOnTop() != nullptr; });
}

// The rules button opens the rules popup; a tap beside its frame closes it.
void rules(Walker& w, WorldWarPVPMainLayer* main) {
    w.tap(main->rulesButton);
    WorldWarPVPDetailPopup* popup = nullptr;
    w.until("the rules", [&] { return (popup = onPopups<WorldWarPVPDetailPopup>()) != nullptr; });
    w.frames(30);
    w.say("the rules button opens the rules popup");
    w.tapAt(engine::Vec2(4, 4));
    w.until("the rules to close", [] { return onPopups<WorldWarPVPDetailPopup>() == nullptr; });
}

// Squads not yet full: the battle button asks to fill them ("noHero"); its confirmation opens
// the squad editor, whose back button returns.
void noHero(Walker& w, WorldWarPVPMainLayer* main) {
    if (ReturnWorldWarPVPData::checkSquandSlot()) return;
    w.tap(main->battleButton);
    confirm(w, WorldWarPVPMainLayer::kNoHeroTag);
    WorldWarPVPSquadLayer* editor = nullptr;
    w.until("the editor to fill the squads", [&] { return (editor = onTop<WorldWarPVPSquadLayer>()) != nullptr; });
    w.say("squads not full: the battle button asks to fill them (\"noHero\") and opens the editor: " +
          Walker::textOf(editor->heroCountLabel) + " heroes");
    w.tap(editor->backButton);
    w.until("back on the world-war screen", [] { return mainOnTop() != nullptr; });
}

void walkWorldWar(Walker& w) {
    WorldWarPVPMainLayer* main = enter(w);
    w.say("the wars hub's world-war entry (\"4a\") opens its screen: " + shown(main, "cupCount") + " cups, rank " +
          shown(main, "rank"));
    cupsAndRank(w, main, "at the entry");
    rules(w, main);
    noHero(w, main);
    main = mainOnTop();
    dailyBox(w, main);
    w.tap(main->closeBtn);
    main = enter(w);
    w.say("entered again, both squads are full: " +
          std::string(ReturnWorldWarPVPData::checkSquandSlot() ? "yes" : "no"));
    w.expect("both squads full", ReturnWorldWarPVPData::checkSquandSlot(), true);
    editSquad(w, main);
    main = mainOnTop();
    fight(w, main);
    revive(w, main);
    main = mainOnTop();
    fight(w, main);
    revive(w, main);
    main = mainOnTop();
    rankAndShop(w, main);
    w.tap(main->closeBtn);
    backToVillage(w);
    w.say("back on the home screen");
}

}  // namespace

void addWorldWarPvpWalk(WalkTable& table) {
    table.addOnce("worldwarpvp", walkWorldWar, "the daily box is taken once and the fight leaves its cups");
}

}  // namespace kt::walks
