// Friends and chat, after every other walk: the main menu's friends button opens the
// friends screen ("fl") with the two friends the server keeps and a friend request pushed
// with them, accepted on the requests tab ("fs", "fc" 2; the mail's friend-request road
// ends here); the enemies and blocked tabs list the players the server keeps there, and the
// enemy's menu asks her to be a friend ("fc" 0), takes revenge through the fight preview
// ("cb", mode 6) up to the day's limit, and deletes her ("fc" 6); a search
// for a name ("ff") finds one player, who is asked to be a friend ("fc"), and the results
// pulled down and let go search again; energy goes to every friend ("rp")
// and comes from every friend ("rq"); a friend's spar ("cb", mode 4) against Mira is won and
// against Tomas, whose squad hits far harder, lost, each row marked with the result the
// server built; a friend's menu leaves her a note ("fm") and another
// friend's parts with her ("fc" 5); back home, the chat button opens the chat window,
// where a line sent on the world tab ("qs") comes back in the chat push ("qr") with a
// friend's answer and a line of a player of the own server, in the window and on the
// banner, and the broadcast that follows ("bc") scrolls on the marquee; the friend from
// another server is visited ("en") and blocked from the player popup, and the player of
// the own server asked to be a friend from hers ("fc" 0); last, the home screen's
// attribute area opens the player's detail sheet.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Chat/KTChatLayer.h"
#include "Classes/UI/ScreenUI/Chat/PushMessageLayer.h"
#include "Classes/UI/ScreenUI/Chat/ShowMessageLayer.h"
#include "Classes/UI/ScreenUI/Friends/KTSocialLayer.h"
#include "Classes/UI/ScreenUI/Friends/KTSocialLeaveMessagePopup.h"
#include "Classes/UI/ScreenUI/Friends/KTSocialMenuPopup.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/ScreenUI/MyDetail/MyDetailLayer.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsPreview.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/PictureSizes.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/VisitSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

constexpr const char* kSearched = "Nadia";
constexpr const char* kLine = "Good morning, world";
constexpr const char* kReplier = "Mira";

const Json::Value& friendsOf(Walker& w) { return w.world().features["friends"]; }

// The button under `root` showing that picture.
TMButton* buttonShowing(engine::Node* root, const std::string& picture) {
    if (!root) return nullptr;
    if (auto* b = dynamic_cast<TMButton*>(root);
        b && b->getInternalImg() && b->getInternalImg()->getPictureName() == picture)
        return b;
    for (engine::Node* c : root->getChildren())
        if (TMButton* found = buttonShowing(c, picture)) return found;
    return nullptr;
}

int rowsShowing(KTSocialLayer* s, const std::string& picture) {
    int n = 0;
    for (engine::Node* row : s->rows()) n += buttonShowing(row, picture) ? 1 : 0;
    return n;
}

std::string names(KTSocialLayer* s) {
    std::string out;
    for (engine::Node* row : s->rows()) {
        for (engine::Node* c : row->getChildren()) {
            if (c->getPositionX() != 27 || Walker::textOf(c).empty()) continue;
            out += (out.empty() ? "" : ", ") + Walker::textOf(c);
            break;
        }
    }
    return out;
}

// The names on one of the server's lists ("friends", "enemies", "blocked").
std::string serverList(Walker& w, const char* list) {
    std::string out;
    for (const Json::Value& n : kt::json::member(friendsOf(w), list))
        out += (out.empty() ? "" : ", ") + kt::json::toString(n);
    return out;
}

std::string serverFriends(Walker& w) { return serverList(w, "friends"); }

// Until the friend action's answer is read and handled.
void actionAnswered(Walker& w, size_t before, const std::string& what) {
    w.until(what + "'s answer", [&] { return idle() && requestsRead(w, "fc") > before; });
}

int askedCount(Walker& w) { return kt::json::size(kt::json::member(friendsOf(w), "asked")); }

// A player of a list as the answers built it: the record's fields and the list's own ints.
struct BuiltPlayer {
    int id = 0;
    std::string name;
    int vip = 0, level = 0, rank = 0, silver = 0;
    std::vector<int> heroes, tail;
};
std::vector<BuiltPlayer> builtPlayers(Built& b, bool withSilver, int tailInts) {
    std::vector<BuiltPlayer> out;
    const int n = b.i32();
    for (int i = 0; i < n && b.ok(); ++i) {
        BuiltPlayer p;
        b.skip(1);
        p.id = b.i32();
        p.name = b.str();
        p.vip = b.i32();
        p.level = b.i32();
        p.rank = b.i32();
        if (withSilver) p.silver = b.i32();
        const int heroes = b.i32();
        for (int h = 0; h < heroes && b.ok(); ++h) p.heroes.push_back(b.i32());
        for (int t = 0; t < tailInts; ++t) p.tail.push_back(b.i32());
        out.push_back(p);
    }
    return out;
}

// The friends lists as the last "fl" answer built them.
struct BuiltLists {
    std::vector<BuiltPlayer> friends, enemies, requests, blocked;
};
BuiltLists builtLists(Walker& w) {
    Built b = w.built("fl");
    BuiltLists l;
    l.friends = builtPlayers(b, true, 3);
    l.enemies = builtPlayers(b, true, 1);
    l.requests = builtPlayers(b, true, 2);
    l.blocked = builtPlayers(b, true, 0);
    if (!b.ok()) w.fail(kExitStepMissed, "the embedded answers built no whole friends lists");
    return l;
}

bool showsText(engine::Node* row, const std::string& text) { return Walker::byText(row, text) != nullptr; }

// The player of a list as the client took her: the id her menu's requests name, the silver
// a raid on her promises and the rank.
void expectTaken(Walker& w, const char* list, size_t i, const BuiltPlayer& p, const std::string& which) {
    const Json::Value& taken =
        kt::json::element(kt::json::member(ReturnSocialData::shared()->socialData, list), static_cast<int>(i));
    w.expect(which + "id taken", kt::json::intAt(taken, "id"), p.id);
    w.expect(which + "silver taken", kt::json::intAt(taken, "silver"), p.silver);
    w.expect(which + "rank taken", kt::json::intAt(taken, "rank"), p.rank);
    // The list's own ints: an enemy's fights today grey her revenge button; a request's age
    // in seconds (its row shows it to the minute).
    const char* const* keys = nullptr;
    static const char* const enemy[] = {"todayFight", nullptr};
    static const char* const request[] = {"time", nullptr};
    if (std::string(list) == "enemies") keys = enemy;
    if (std::string(list) == "requests") keys = request;
    for (size_t k = 0; keys && keys[k] && k < p.tail.size(); ++k)
        w.expect(which + keys[k] + " taken", kt::json::intAt(taken, keys[k]), p.tail[k]);
}

// Each row of the open tab against the players the answers built for it: name, VIP, level,
// rank and, on the friends tab, the gift states and the spar's result.
void expectRows(Walker& w, KTSocialLayer* s, const std::vector<BuiltPlayer>& players, const std::string& tab) {
    const std::vector<engine::Node*> rows = s->rows();
    const int open = s->getCurrentTab();
    const char* list = open == KTSocialLayer::kFriends   ? "friends"
                       : open == KTSocialLayer::kEnemies ? "enemies"
                       : open == KTSocialLayer::kBlocked ? "defriends"
                                                         : nullptr;
    for (size_t i = 0; list && i < players.size(); ++i)
        expectTaken(w, list, i, players[i], tab + " row " + std::to_string(i + 1) + "'s ");
    w.expect("the rows of " + tab, static_cast<int64_t>(rows.size()), static_cast<int64_t>(players.size()));
    for (size_t i = 0; i < rows.size() && i < players.size(); ++i) {
        const BuiltPlayer& p = players[i];
        engine::Node* row = rows[i];
        const std::string which = tab + " row " + std::to_string(i + 1) + "'s ";
        for (const std::string& wanted :
             {p.name, TMFormat("VIP:%i", p.vip), TMFormat("Lv:%d", p.level),
              TMStringFromFormat(KTStatic::shared()->getTipByID(51351), {std::to_string(p.rank)})})
            w.expect(which + "text", showsText(row, wanted) ? wanted : std::string(), wanted);
        // A found player's relation, which the row's apply button goes by when tapped.
        // A found player's id, which the row's buttons send.
        if (s->getCurrentTab() == KTSocialLayer::kSearch)
            w.expect(
                which + "player taken",
                kt::json::intAt(kt::json::element(ReturnSocialData::shared()->searchData, static_cast<int>(i)), "id"),
                p.id);
        if (s->getCurrentTab() == KTSocialLayer::kSearch && !p.tail.empty())
            w.expect(which + "relation taken",
                     kt::json::intAt(kt::json::element(ReturnSocialData::shared()->searchData, static_cast<int>(i)),
                                     "relation"),
                     p.tail[0]);
        if (s->getCurrentTab() != KTSocialLayer::kFriends || p.tail.size() < 3) continue;
        w.expect(which + "gift given today", buttonShowing(row, "hy_jinriyisong.png") ? 1 : 0, p.tail[1] != 0 ? 1 : 0);
        bool heart = false;
        for (engine::Node* c : row->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(c); sprite && sprite->getPictureName() == "hongxin.png")
                heart = true;
        w.expect(which + "gift waiting", heart ? 1 : 0, p.tail[2] == 1 ? 1 : 0);
        auto* icon = dynamic_cast<engine::Sprite*>(row->getChildByTag(124));
        const bool fought = p.tail[0] == 1 || p.tail[0] == -1;
        w.expect(which + "spar shown", icon && icon->isVisible() ? 1 : 0, fought ? 1 : 0);
        if (fought && icon)
            w.expect(which + "spar result", icon->getPictureName(),
                     p.tail[0] == 1 ? "hy_shengli.png" : "hy_shibai.png");
    }
}

// The enemies and blocked tabs list the players the server keeps there.
void otherTabs(Walker& w, KTSocialLayer* s) {
    for (const auto& [tab, list, what] : {std::tuple{KTSocialLayer::kEnemies, "enemies", "the enemies tab"},
                                          std::tuple{KTSocialLayer::kBlocked, "blocked", "the blocked tab"}}) {
        w.tap(s->getTab(tab));
        w.until(what, [&, tab = tab] { return idle() && s->getCurrentTab() == tab; });
        w.expect(std::string("the players on ") + what, names(s), serverList(w, list));
        const BuiltLists built = builtLists(w);
        expectRows(w, s, tab == KTSocialLayer::kEnemies ? built.enemies : built.blocked, what);
        w.say(std::string(what) + " lists " + names(s));
    }
}

// The enemy's menu closes on its close button, the row under that button untouched and
// the tab as it stood; opened again, it asks her to be a friend ("fc" 0), after a question
// that names her.
std::string writeNote(Walker& w, engine::Node* menu, int32_t to, const std::string& text);

KTSocialEnemyMenu* openEnemyMenu(Walker& w, KTSocialLayer* s) {
    if (s->rows().empty()) w.fail(kExitStepMissed, "an enemy's row");
    w.tap(s->rows().at(0));
    KTSocialEnemyMenu* menu = nullptr;
    w.until("the enemy's menu", [&] { return (menu = onPopups<KTSocialEnemyMenu>()) != nullptr && menu->isShown; });
    return menu;
}

int enemyChallengesPerDay() {
    return kt::json::intAt(KTStatic::shared()->getConfigJson("pvp"), "enemyChallengesPerDay");
}

// A value of the enemy's record as the client keeps it.
int enemyKept(int id, const char* key) {
    for (const Json::Value& e : kt::json::member(ReturnSocialData::shared()->socialData, "enemies"))
        if (kt::json::intAt(e, "id") == id) return kt::json::intAt(e, key);
    return -1;
}
int revengesKept(int id) { return enemyKept(id, "todayFight"); }

// The enemy's menu takes revenge through the fight preview ("cb", mode 6) to its result; the
// won fight counts one more revenge of the day, which reaches the daily limit: the menu
// opened again shows revenge grey and refuses it with a notice that names the limit.
void enemyRevenge(Walker& w, KTSocialLayer* s) {
    const std::vector<BuiltPlayer> enemies = builtLists(w).enemies;
    if (enemies.empty() || enemies[0].tail.empty()) w.fail(kExitStepMissed, "an enemy to take revenge on");
    const BuiltPlayer& enemy = enemies[0];
    const int limit = enemyChallengesPerDay();
    w.expect("the enemy's revenges today as taken", revengesKept(enemy.id), enemy.tail[0]);
    // Her silver, which the preview shows only as a band of wealth.
    w.expect("the enemy's silver as taken", enemyKept(enemy.id, "silver"), enemy.silver);
    KTSocialEnemyMenu* menu = openEnemyMenu(w, s);
    w.expect("the revenge button grey", menu->revengeButton->isGrayScale(), enemy.tail[0] >= limit);
    if (enemy.tail[0] >= limit) w.fail(kExitStepMissed, "a revenge left today");
    w.tap(menu->revengeButton);
    KeltoWarsPreview* preview = nullptr;
    w.until("the fight preview", [&] { return (preview = KeltoWarsPreview::existing()) && preview->getParent(); });
    w.expect("the preview's opponent", preview->targetUserId, enemy.id);
    w.expect("the preview's opponent level", preview->opponentLevel, enemy.level);
    w.expectIn("the preview's opponent name", Walker::textOf(Walker::byName(preview, "opponentName")), enemy.name);
    w.expectShows(Walker::byName(Walker::byName(preview, "win"), "silver"), "the preview's wealth hint",
                  KTStatic::shared()->getEnemyMoneyIntroduce(enemy.silver));
    w.say("revenge opens the fight preview against " + Walker::textOf(Walker::byName(preview, "opponentName")) +
          ", to win " + Walker::textOf(Walker::byName(Walker::byName(preview, "win"), "silver")));
    for (const char* panel : {"zd_shenglineirongdi.png", "zd_shibaineirongdi.png"})
        engine::PictureSizes::shared()->set(panel, engine::Size(280, 260));
    const int fights = kt::json::size(w.world().features["battle"]["fights"]);
    const uint64_t answers = w.repliesRead("cb");
    w.tap(Walker::byName(preview, "challenge"));
    // Energy, stamina and the win come before the record, the result and its drop after it.
    expectAnsweredFightAsBuilt(w, "cb", answers, 3, "the revenge");
    {
        Built head = w.built("cb");
        const Json::Value& taken = ReturnWarsProcessData::shared()->battleJson;
        for (const char* key : {"user_energy", "user_stamina", "user_is_win"})
            w.expect(std::string("the revenge's ") + key, kt::json::intAt(taken, key), head.i32());
    }
    expectResultAsBuilt(w);
    KeltoWarsResultLayer* result = nullptr;
    w.until(
        "the revenge's result",
        [&] { return (result = KeltoWarsResultLayer::existing()) != nullptr && result->getParent(); }, 120);
    const Json::Value& played = w.world().features["battle"]["fights"];
    w.expect("fights the server played", kt::json::size(played), fights + 1);
    const Json::Value& fight = kt::json::element(played, kt::json::size(played) - 1);
    const int mode = kt::json::intAt(fight, "mode");
    w.expect("the revenge's mode", mode == 6 || mode == 10, true);
    w.expect("the revenge's target", kt::json::intAt(fight, "target"), enemy.id);
    const int won = kt::json::intAt(fight, "win") != 0 ? 1 : 0;
    w.expect("the revenge's outcome", ReturnWarsProcessData::shared()->isLastFightWin() ? 1 : 0, won);
    w.say("the revenge plays its fight (\"cb\", mode " + std::to_string(mode) +
          ") to its result: " + (won ? "won" : "lost"));
    if (engine::Node* chest = result->resultPanel ? result->resultPanel->getChildByTag(1) : nullptr) {
        w.tap(chest);
        w.until("the drop", [result] { return result->rewardDrawn; });
    }
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    w.until("the result to close",
            [] { return idle() && !KeltoWarsResultLayer::existing() && !KeltoWarsProcessLayer::existing(); });
    w.until("the friends screen again", [&] { return idle() && onTop<KTSocialLayer>() == s; });
    // A won revenge counts one more of the day, as the server counts them.
    const int today = enemy.tail[0] + won;
    w.expect("the enemy's revenges today after the fight", revengesKept(enemy.id), today);
    menu = openEnemyMenu(w, s);
    w.expect("the revenge button grey after the fight", menu->revengeButton->isGrayScale(), today >= limit);
    if (today < limit) w.fail(kExitStepMissed, "the day's revenges used up");
    const uint64_t sent = w.repliesRead("cb");
    w.tap(menu->revengeButton);
    const std::string said = waitQuestion(w, "alert")->getMessages().front();
    w.expect("the notice of the limit", said,
             TMStringFromFormat(KTStatic::shared()->getTipByID(50118), {std::to_string(limit)}));
    w.until(
        "the notice to go", [&] { return openQuestion(w, "alert") == nullptr; }, 30);
    w.expect("fights the server played after the limit", kt::json::size(played), fights + 1);
    w.expect("fight answers after the limit", w.repliesRead("cb"), sent);
    w.tap(menu->closeBtn);
    w.until("the menu to close", [] { return onPopups<KTSocialEnemyMenu>() == nullptr; });
    w.say("its menu again: revenge grey, " + std::to_string(today) + " of " + std::to_string(limit) + " today: \"" +
          said + "\"");
}

// The enemy's menu deletes her ("fc" 6) after a question that names her: she leaves the
// server's list, and the screen's rows and count follow.
void enemyDeleted(Walker& w, KTSocialLayer* s) {
    const std::vector<BuiltPlayer> enemies = builtLists(w).enemies;
    if (enemies.empty()) w.fail(kExitStepMissed, "an enemy to delete");
    KTSocialEnemyMenu* menu = openEnemyMenu(w, s);
    w.tap(w.need("the menu's delete button", [&] { return Walker::byName(menu, "breakup"); }));
    const std::string question = waitQuestion(w, "breakup")->getMessages().front();
    w.expect("the question", question, TMStringFromFormat(KTStatic::shared()->getTipByID(50079), {enemies[0].name}));
    const size_t actions = requestsRead(w, "fc");
    confirm(w, "breakup");
    actionAnswered(w, actions, "the deletion");
    w.until("the menu to close", [] { return onPopups<KTSocialEnemyMenu>() == nullptr; });
    w.expect("the enemy the server deleted", kt::json::member(friendsOf(w), "enemyDeleted").asBool(), true);
    w.expect("the players on the enemies tab after the deletion", names(s), serverList(w, "enemies"));
    w.expect("the enemies kept", kt::json::size(kt::json::member(ReturnSocialData::shared()->socialData, "enemies")),
             kt::json::size(kt::json::member(friendsOf(w), "enemies")));
    w.expectShows(s->getCountLabel(), "the enemy count after the deletion",
                  TMFormat("%i/%i", kt::json::size(kt::json::member(friendsOf(w), "enemies")),
                           ReturnSocialData::getMaxEnemyCnt()));
    w.say("its delete button deletes " + enemies[0].name + " (\"fc\" 6): \"" + question + "\"; " +
          Walker::textOf(s->getCountLabel()) + " enemies: " + (names(s).empty() ? "none" : names(s)));
}

// Every record of the friends lists as the client keeps them against the last lists the
// answers built, key by key: what the rows, the menus and the actions draw from.
void expectListsKept(Walker& w, const std::string& when) {
    const BuiltLists built = builtLists(w);
    const struct {
        const char* list;
        const std::vector<BuiltPlayer>* players;
        std::vector<const char*> tail;
    } lists[] = {{"friends", &built.friends, {"todayFight", "giveState", "receiveState"}},
                 {"enemies", &built.enemies, {"todayFight"}},
                 {"requests", &built.requests, {"time", "is_read"}},
                 {"defriends", &built.blocked, {}}};
    const Json::Value& kept = ReturnSocialData::shared()->socialData;
    for (const auto& l : lists) {
        const Json::Value& list = kt::json::member(kept, l.list);
        w.expect(when + ": the " + l.list + " kept", kt::json::size(list), static_cast<int64_t>(l.players->size()));
        for (size_t i = 0; i < l.players->size(); ++i) {
            const BuiltPlayer& p = (*l.players)[i];
            const Json::Value& k = kt::json::element(list, static_cast<int>(i));
            const std::string which = when + ": " + l.list + " " + std::to_string(i + 1) + "'s ";
            w.expect(which + "id", kt::json::intAt(k, "id"), p.id);
            w.expect(which + "name", kt::json::stringAt(k, "name"), p.name);
            w.expect(which + "silver", kt::json::intAt(k, "silver"), p.silver);
            w.expect(which + "VIP", kt::json::intAt(k, "vip"), p.vip);
            w.expect(which + "level", kt::json::intAt(k, "level"), p.level);
            w.expect(which + "rank", kt::json::intAt(k, "rank"), p.rank);
            std::string heroes;
            for (int h : p.heroes) heroes += std::to_string(h) + " ";
            std::string keptHeroes;
            for (const Json::Value& h : kt::json::member(k, "heros"))
                keptHeroes += std::to_string(kt::json::toInt(h)) + " ";
            w.expect(which + "heroes", keptHeroes, heroes);
            for (size_t t = 0; t < l.tail.size() && t < p.tail.size(); ++t)
                w.expect(which + l.tail[t], kt::json::intAt(k, l.tail[t]), p.tail[t]);
        }
    }
}

void enemyMenu(Walker& w, KTSocialLayer* s) {
    expectListsKept(w, "before the enemy's menu");
    w.tap(s->getTab(KTSocialLayer::kEnemies));
    w.until("the enemies tab",
            [&] { return idle() && s->getCurrentTab() == KTSocialLayer::kEnemies && !s->rows().empty(); });
    KTSocialEnemyMenu* menu = nullptr;
    w.tap(s->rows().at(0));
    w.until("the enemy's menu", [&] { return (menu = onPopups<KTSocialEnemyMenu>()) != nullptr && menu->isShown; });
    w.tap(w.need("the menu's close button", [&] { return menu->closeBtn; }));
    w.until("the menu to close on its button", [] { return onPopups<KTSocialEnemyMenu>() == nullptr; });
    w.expect("the players on the enemies tab under the closed menu", names(s), serverList(w, "enemies"));
    w.say("the enemy's menu closes on its close button over " + names(s));
    // Her menu leaves the enemy a note as a friend's does.
    {
        const std::vector<BuiltPlayer> enemies = builtLists(w).enemies;
        if (enemies.empty()) w.fail(kExitStepMissed, "an enemy to write to");
        w.tap(s->rows().at(0));
        w.until("the enemy's menu", [&] { return (menu = onPopups<KTSocialEnemyMenu>()) != nullptr && menu->isShown; });
        const std::string said = writeNote(w, menu, enemies[0].id, "Next time.");
        if (auto* open = onPopups<KTSocialEnemyMenu>()) w.tap(open->closeBtn);
        w.until("the menu to close", [] { return onPopups<KTSocialEnemyMenu>() == nullptr; });
        w.say("the enemy's menu leaves " + enemies[0].name + " a note (\"fm\"): \"" + said + "\"");
    }
    w.tap(s->rows().at(0));
    w.until("the enemy's menu", [&] { return (menu = onPopups<KTSocialEnemyMenu>()) != nullptr && menu->isShown; });
    const int asked = askedCount(w);
    w.tap(w.need("the menu's add-friend button", [&] { return Walker::byName(menu, "addFriend"); }));
    const std::string question = waitQuestion(w, "addFriend")->getMessages().front();
    w.expectIn("the question's player", question, serverList(w, "enemies"));
    const size_t actions = requestsRead(w, "fc");
    confirm(w, "addFriend");
    actionAnswered(w, actions, "the friend request");
    // The notice tells of each request the server took.
    w.expect("the request's notice", openQuestion(w, "notice") != nullptr ? 1 : 0, askedCount(w) - asked);
    const Json::Value& ids = kt::json::member(friendsOf(w), "asked");
    w.expect("the player asked", kt::json::toInt(kt::json::element(ids, asked)),
             kt::json::toInt(kt::json::element(kt::json::member(friendsOf(w), "enemyIds"), 0)));
    w.until(
        "the notice to close by itself", [&] { return openQuestion(w, "notice") == nullptr; }, 12);
    w.until("the menu to close", [] { return onPopups<KTSocialEnemyMenu>() == nullptr; });
    w.say("the enemy's menu asks her to be a friend (\"fc\" 0): \"" + question + "\"");
    enemyRevenge(w, s);
    enemyDeleted(w, s);
}

// The request pushed with the lists: the requests tab shows it (and reads it, "fs"); its
// accept button ("fc" 2) makes the asker a friend, and the lists come again ("fl").
void friendRequest(Walker& w, KTSocialLayer* s) {
    int unread = 0;
    for (const BuiltPlayer& p : builtLists(w).requests) unread += p.tail.size() > 1 && p.tail[1] == 0 ? 1 : 0;
    w.expect("the requests waiting", ReturnBaseData::instance()->getFriendRequestUnreadCount(), unread);
    w.tap(s->getTab(KTSocialLayer::kRequests));
    w.until("the requests tab",
            [&] { return idle() && s->getCurrentTab() == KTSocialLayer::kRequests && !s->acceptButtons().empty(); });
    w.expect("the requests read on the server", kt::json::member(friendsOf(w), "requestsRead").asBool(), true);
    w.expect("the requests waiting after reading", ReturnBaseData::instance()->getFriendRequestUnreadCount(), 0);
    std::string asker;
    for (engine::Node* c : s->rows().at(0)->getChildren())
        if (c->getPositionX() == 115) asker = Walker::textOf(c);
    // Each request row names its sender, with her VIP and level, as the lists were built.
    const std::vector<BuiltPlayer> requests = builtLists(w).requests;
    w.expect("the rows of the requests tab", static_cast<int64_t>(s->rows().size()),
             static_cast<int64_t>(requests.size()));
    for (size_t i = 0; i < requests.size() && i < s->rows().size(); ++i) {
        const BuiltPlayer& p = requests[i];
        engine::Node* row = s->rows()[i];
        const std::string which = "requests row " + std::to_string(i + 1) + "'s ";
        std::string sender;
        for (engine::Node* c : row->getChildren())
            if (c->getPositionX() == 115) sender = Walker::textOf(c);
        // The sender line ends with her name.
        const bool named =
            sender.size() >= p.name.size() && sender.compare(sender.size() - p.name.size(), p.name.size(), p.name) == 0;
        w.expect(which + "sender", named ? p.name : sender, p.name);
        for (const std::string& wanted : {TMFormat("VIP:%i", p.vip), TMFormat("Lv:%d", p.level)})
            w.expect(which + "text", showsText(row, wanted) ? wanted : std::string(), wanted);
        expectTaken(w, "requests", i, p, which);
        // Her letter, as the list gave it before the tab read it, and how long ago she asked.
        if (p.tail.size() > 1) {
            const std::string time = TMStringFromSecondsPlainStyle(static_cast<unsigned>(std::max(p.tail[0], 0)));
            w.expect(which + "time", showsText(row, time) ? time : std::string(), time);
            std::string letter;
            for (engine::Node* c : row->getChildren())
                if (auto* sprite = dynamic_cast<engine::Sprite*>(c); sprite && c->getPositionX() == 10)
                    letter = sprite->getPictureName();
            w.expect(which + "letter", letter, p.tail[1] != 0 ? "hy_xin02.png" : "hy_xin01.png");
        }
    }
    w.say("a friend request arrives (\"f0\"); the requests tab (\"fs\") shows \"" + asker + "\"");
    const size_t actions = requestsRead(w, "fc");
    w.tap(s->acceptButtons().at(0));
    actionAnswered(w, actions, "the acceptance");
    // The request the server accepted leaves its tab.
    w.expect("the requests listed after accepting", static_cast<int>(s->acceptButtons().size()),
             kt::json::member(friendsOf(w), "accepted").asBool() ? 0 : 1);
    w.tap(s->getTab(KTSocialLayer::kFriends));
    w.until("the friends tab", [&] { return idle() && s->getCurrentTab() == KTSocialLayer::kFriends; });
    w.expect("the friends listed after accepting", names(s), serverFriends(w));
    expectRows(w, s, builtLists(w).friends, "the friends tab after accepting");
    w.expectShows(s->getCountLabel(), "the friend count after accepting",
                  TMFormat("%i/%i", static_cast<int>(s->rows().size()), ReturnSocialData::getMaxFriendCnt()));
    w.say("accepted (\"fc\" 2): " + Walker::textOf(s->getCountLabel()) + " friends: " + names(s) +
          ", as the server lists them");
}

// A friend's menu breaks the friendship ("fc" 5) after a question that names her; her row
// leaves the list as she leaves the server's.
void breakUp(Walker& w, KTSocialLayer* s) {
    const std::vector<BuiltPlayer> friends = builtLists(w).friends;
    if (friends.size() < 2 || s->rows().size() < 2) w.fail(kExitStepMissed, "a second friend to part with");
    const BuiltPlayer& leaving = friends[1];
    w.tap(buttonShowing(s->rows()[1], "hy_haoyouhudong.png"));
    KTSocialFriendMenu* menu = nullptr;
    w.until("the friend's menu", [&] { return (menu = onPopups<KTSocialFriendMenu>()) != nullptr && menu->isShown; });
    w.tap(w.need("the menu's break-up button", [&] { return Walker::byName(menu, "breakup"); }));
    const std::string question = waitQuestion(w, "breakup")->getMessages().front();
    w.expectIn("the question's friend", question, leaving.name);
    const size_t actions = requestsRead(w, "fc");
    confirm(w, "breakup");
    actionAnswered(w, actions, "the parting");
    w.expect("the friend the server let go",
             kt::json::toInt(kt::json::element(kt::json::member(friendsOf(w), "deleted"), 0)), leaving.id);
    w.expect("the friends listed after parting", names(s), serverFriends(w));
    w.expectShows(s->getCountLabel(), "the friend count after parting",
                  TMFormat("%i/%i", static_cast<int>(s->rows().size()), ReturnSocialData::getMaxFriendCnt()));
    w.until("the menu to close", [] { return onPopups<KTSocialFriendMenu>() == nullptr; });
    w.say("her menu parts with " + leaving.name + " (\"fc\" 5): \"" + question + "\"; " +
          Walker::textOf(s->getCountLabel()) + " friends: " + names(s));
}

// The open menu's note button leaves the player a note ("fm"): the server keeps it for that
// player as typed. What the notice said.
std::string writeNote(Walker& w, engine::Node* menu, int32_t to, const std::string& text) {
    w.tap(w.need("the menu's note button", [&] { return Walker::byName(menu, "message"); }));
    KTSocialLeaveMessagePopup* popup = nullptr;
    w.until("the note popup",
            [&] { return (popup = onPopups<KTSocialLeaveMessagePopup>()) != nullptr && popup->isShown; });
    w.type(popup->textField, text);
    w.frames(20);
    const Json::Value& notes = w.world().features["mail"]["notes"];
    const int64_t before = kt::json::size(notes);
    w.tap(popup->sendButton);
    const std::string said = waitQuestion(w, "alert")->getMessages().front();
    w.expect("the notes the server holds", kt::json::size(notes), before + 1);
    const Json::Value& last = kt::json::element(notes, kt::json::size(notes) - 1);
    w.expect("the note the server holds", kt::json::stringAt(last, "text"), text);
    w.expect("the note's player", kt::json::intAt(last, "to"), to);
    w.until(
        "the notice to go", [&] { return openQuestion(w, "alert") == nullptr; }, 30);
    w.until("the note popup to close", [] { return onPopups<KTSocialLeaveMessagePopup>() == nullptr; });
    return said;
}

// The spar from the friend's menu ("cb", mode 4) plays its fight to its result; back on the
// friends tab her row shows the result the server built, and the model holds it.
void sparWith(Walker& w, KTSocialLayer* s, size_t row) {
    const std::vector<BuiltPlayer> friends = builtLists(w).friends;
    if (friends.size() <= row || s->rows().size() <= row) w.fail(kExitStepMissed, "a friend to spar with");
    const BuiltPlayer rival = friends[row];
    w.tap(buttonShowing(s->rows()[row], "hy_haoyouhudong.png"));
    KTSocialFriendMenu* menu = nullptr;
    w.until("the friend's menu", [&] { return (menu = onPopups<KTSocialFriendMenu>()) != nullptr && menu->isShown; });
    w.tap(menu->fightButton);
    const std::string question = waitQuestion(w, "fight")->getMessages().front();
    w.expectIn("the spar's question", question, rival.name);
    for (const char* panel : {"zd_shenglineirongdi.png", "zd_shibaineirongdi.png"})
        engine::PictureSizes::shared()->set(panel, engine::Size(280, 260));
    const uint64_t answers = w.repliesRead("cb");
    confirm(w, "fight");
    const std::string what = "the spar with " + rival.name;
    expectAnsweredFightAsBuilt(w, "cb", answers, 3, what);
    Built head = w.built("cb");
    const Json::Value& taken = ReturnWarsProcessData::shared()->battleJson;
    for (const char* key : {"user_energy", "user_stamina"})
        w.expect(what + "'s " + key, kt::json::intAt(taken, key), head.i32());
    const int won = head.i32();
    w.expect(what + "'s outcome", ReturnWarsProcessData::shared()->isLastFightWin() ? 1 : 0, won);
    expectResultAsBuilt(w);
    const Json::Value& fights = w.world().features["battle"]["fights"];
    const Json::Value& fought = kt::json::element(fights, kt::json::size(fights) - 1);
    w.expect(what + ": the mode the server played", kt::json::intAt(fought, "mode"), 4);
    w.expect(what + ": the friend the server played", kt::json::intAt(fought, "target"), rival.id);
    KeltoWarsResultLayer* result = nullptr;
    w.until(
        what + "'s result",
        [&] { return (result = KeltoWarsResultLayer::existing()) != nullptr && result->getParent(); }, 120);
    if (engine::Node* chest = result->resultPanel ? result->resultPanel->getChildByTag(1) : nullptr) {
        w.tap(chest);
        w.until("the drop", [result] { return result->rewardDrawn; });
    }
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    w.until("the result to close",
            [] { return idle() && !KeltoWarsResultLayer::existing() && !KeltoWarsProcessLayer::existing(); });
    if (auto* open = onPopups<KTSocialFriendMenu>()) w.tap(open->closeBtn);
    w.until("the menu to close", [] { return onPopups<KTSocialFriendMenu>() == nullptr; });
    w.until("the friends tab", [&] { return idle() && onTop<KTSocialLayer>() != nullptr && s->rows().size() > row; });
    // Her row and the model against the fight the server built.
    const int wanted = won == 1 ? 1 : -1;
    w.expect(what + ": her \"todayFight\"",
             ReturnSocialData::shared()->getFriendTodayFightStatus(static_cast<int>(row)), wanted);
    w.expect(what + ": her result as the server keeps it",
             kt::json::intAt(kt::json::member(friendsOf(w), "spars"), std::to_string(rival.id).c_str()), wanted);
    auto* icon = dynamic_cast<engine::Sprite*>(s->rows()[row]->getChildByTag(124));
    w.expect(what + ": her result shown", icon && icon->isVisible() ? 1 : 0, 1);
    w.expect(what + ": her result's picture", icon ? icon->getPictureName() : std::string(),
             won == 1 ? "hy_shengli.png" : "hy_shibai.png");
    w.say("her menu's spar (\"cb\", mode 4) against " + rival.name + " plays to its result: " +
          (won == 1 ? "won" : "lost") + ", her row shows " + (icon ? icon->getPictureName() : std::string()));
}

// A friend's menu leaves her a note.
void noteToFriend(Walker& w, KTSocialLayer* s) {
    const std::vector<BuiltPlayer> friends = builtLists(w).friends;
    if (friends.empty() || s->rows().empty()) w.fail(kExitStepMissed, "a friend to write to");
    const BuiltPlayer& to = friends[0];
    w.tap(buttonShowing(s->rows()[0], "hy_haoyouhudong.png"));
    KTSocialFriendMenu* menu = nullptr;
    w.until("the friend's menu", [&] { return (menu = onPopups<KTSocialFriendMenu>()) != nullptr && menu->isShown; });
    const std::string said = writeNote(w, menu, to.id, "Spar tomorrow?");
    if (auto* open = onPopups<KTSocialFriendMenu>()) w.tap(open->closeBtn);
    w.until("the menu to close", [] { return onPopups<KTSocialFriendMenu>() == nullptr; });
    w.say("her menu leaves " + to.name + " a note (\"fm\"): \"" + said + "\"");
}

void friendsScreen(Walker& w) {
    VillageMenu* menu = VillageMenu::shared();
    w.tap(menu->getButton("mainMenuButt.png"));
    w.until("the main menu", [menu] { return menu->isMainMenuOpen(); });
    w.tap(w.need("the friends button", [menu] { return menu->getButton("haoyouButt.png"); }));
    KTSocialLayer* s = nullptr;
    w.until("the friends screen", [&] { return idle() && (s = onTop<KTSocialLayer>()) != nullptr; });
    const int friends = static_cast<int>(s->rows().size());
    w.expect("the friends listed", names(s), serverFriends(w));
    expectRows(w, s, builtLists(w).friends, "the friends tab");
    expectListsKept(w, "the friends screen opened");
    w.expectShows(s->getCountLabel(), "the friend count",
                  TMFormat("%i/%i", friends, ReturnSocialData::getMaxFriendCnt()));
    w.say("the friends button (\"fl\") opens the friends screen: " + Walker::textOf(s->getCountLabel()) +
          " friends: " + names(s));
    // The enemies and blocked players before the request is accepted and after, when the
    // lists come again.
    otherTabs(w, s);
    w.tap(s->getTab(KTSocialLayer::kFriends));
    w.until("the friends tab", [&] { return idle() && s->getCurrentTab() == KTSocialLayer::kFriends; });
    friendRequest(w, s);
    otherTabs(w, s);
    enemyMenu(w, s);

    w.type(s->getSearchBox(), kSearched);
    w.tap(s->getSearchButton());
    w.until("the search results", [&] { return idle() && s->getCurrentTab() == KTSocialLayer::kSearch; });
    w.expect("the name searched", kt::json::stringAt(friendsOf(w), "searched"), kSearched);
    w.expect("the players found", names(s), kSearched);
    {
        Built found = w.built("ff");
        expectRows(w, s, builtPlayers(found, false, 1), "the search results");
    }
    w.say(std::string("searching \"") + kSearched + "\" (\"ff\") finds " + names(s));
    // Pulled down past the hint and let go, the list searches again.
    const int searches = kt::json::intAt(friendsOf(w), "searches");
    const engine::Rect area = s->getList()->worldBoundingBox();
    const engine::Vec2 middle(area.getMidX(), area.getMidY());
    w.drag(middle, middle - engine::Vec2(0, 80), true);
    w.until("the search again", [&] { return idle() && kt::json::intAt(friendsOf(w), "searches") > searches; });
    w.expect("the players found again", names(s), kSearched);
    {
        Built found = w.built("ff");
        expectRows(w, s, builtPlayers(found, false, 1), "the search results again");
    }
    w.say("pulled down and let go, the results list searches again (\"ff\"): " + names(s));
    const int asked = askedCount(w);
    const size_t actions = requestsRead(w, "fc");
    int relation = -1;
    {
        Built found = w.built("ff");
        const std::vector<BuiltPlayer> players = builtPlayers(found, false, 1);
        if (!players.empty() && !players.front().tail.empty()) relation = players.front().tail.front();
    }
    // The apply button goes by the found player's relation: none asks at once, a friend
    // gets a notice, one who asked first a question.
    w.tap(s->applyButtons().at(0));
    auto acted = [&] {
        if (requestsRead(w, "fc") > actions) return 0;
        if (openQuestion(w, "alert")) return 1;
        if (openQuestion(w, "addFriend")) return 2;
        return -1;
    };
    w.until("the apply button to act", [&] { return idle() && acted() >= 0; });
    w.expect("the found player's relation as the apply button took it", acted(), relation);
    actionAnswered(w, actions, "the friend request");
    w.expect("the request's notice", openQuestion(w, "notice") != nullptr ? 1 : 0, askedCount(w) - asked);
    MyAlertView* notice = waitQuestion(w, "notice");
    const std::string said = Walker::textOf(notice->getTextLabel());
    w.expect("the players asked", askedCount(w), asked + 1);
    {
        Built found = w.built("ff");
        const std::vector<BuiltPlayer> players = builtPlayers(found, false, 1);
        w.expect("the player asked from the results",
                 kt::json::toInt(kt::json::element(kt::json::member(friendsOf(w), "asked"), asked)),
                 players.empty() ? 0 : players.front().id);
    }
    w.expect("the apply button after the request", s->applyButtons().at(0)->isTouchEnabled(), false);
    w.say("asked to be friends (\"fc\"): \"" + said + "\"; the apply button greys");
    w.until(
        "the notice to close by itself", [&] { return openQuestion(w, "notice") == nullptr; }, 12);

    w.tap(s->getTab(KTSocialLayer::kFriends));
    w.until("the friends tab", [&] { return s->getCurrentTab() == KTSocialLayer::kFriends && s->getGiveAllButton(); });
    w.tap(s->getGiveAllButton());
    const int listed = static_cast<int>(s->rows().size());
    w.until("the energy given", [&] { return idle() && rowsShowing(s, "hy_jinriyisong.png") == listed; });
    w.expect("energy given on the server", kt::json::member(friendsOf(w), "given").asBool(), true);
    w.say("give to all (\"rp\"): " + std::to_string(listed) + " friend(s) show given today");
    // The gifts waiting (receiveState 1).
    int waiting = 0;
    for (const Json::Value& f : kt::json::member(ReturnSocialData::shared()->socialData, "friends"))
        waiting += kt::json::intAt(f, "receiveState") == 1 ? 1 : 0;
    const int before = ReturnBaseData::instance()->getEnergy();
    w.tap(s->getReceiveAllButton());
    w.until("the energy taken", [&] { return idle() && ReturnBaseData::instance()->getEnergy() != before; });
    const int after = ReturnBaseData::instance()->getEnergy();
    w.expect("the energy after the gifts", after, w.built("rq").i32());
    w.expect("the server's energy after the gifts", after, kt::json::intAt(w.world().features["items"], "energy"));
    w.say("take from all (\"rq\"): " + std::to_string(waiting) + " gift(s), energy " + std::to_string(before) + " -> " +
          std::to_string(after));
    sparWith(w, s, 0);
    sparWith(w, s, 1);
    noteToFriend(w, s);
    breakUp(w, s);
    backToVillage(w);
}

// The line node of the chat window that shows the text, and its tap area.
TMButton* lineTapArea(KTChatLayer* c, const std::string& text) {
    engine::Node* shown = Walker::byText(c->getList(), text);
    for (engine::Node* n = shown; n; n = n->getParent()) {
        if (!dynamic_cast<TMComplexLabel*>(n)) continue;
        for (engine::Node* sibling : n->getParent()->getChildren())
            if (auto* b = dynamic_cast<TMButton*>(sibling)) return b;
    }
    return nullptr;
}

std::string marqueeLine() {
    PushMessageLayer* m = PushMessageLayer::existing();
    if (!m) return {};
    for (engine::Node* c : m->getChildren())
        if (auto* line = dynamic_cast<MessageMoveLayer*>(c)) {
            const std::string t = line->getLabel()->getString();
            if (t.find(kReplier) != std::string::npos) return t;
        }
    return {};
}

// The lines of the last chat push as the answers built it.
struct PushedLine {
    int id = 0;
    std::string key, server, name, text;
};
std::vector<PushedLine> pushedLines(Walker& w) {
    Built b = w.built("qr");
    std::vector<PushedLine> out;
    const int n = b.i32();
    for (int i = 0; i < n && b.ok(); ++i) {
        PushedLine l;
        b.skip(2);
        l.key = b.str();
        l.server = b.str();
        l.id = b.i32();
        l.name = b.str();
        l.text = b.str();
        out.push_back(l);
    }
    if (!b.ok()) w.fail(kExitStepMissed, "the embedded answers built no whole chat push");
    return out;
}

const PushedLine& pushedWith(Walker& w, const std::vector<PushedLine>& pushed, const std::string& text) {
    for (const PushedLine& l : pushed)
        if (l.text == text) return l;
    w.fail(kExitStepMissed, "a pushed line \"" + text + "\"");
    return pushed.front();
}

// The popup's visit button shows the sender's squad ("en", by her server key and id).
void visitFrom(Walker& w, KTChatPopupLayer* p, const std::vector<PushedLine>& pushed, const std::string& text) {
    const PushedLine& sender = pushedWith(w, pushed, text);
    w.expect("the popup's player", p->getSenderId(), sender.id);
    const size_t visits = requestsRead(w, "en");
    w.tap(buttonShowing(p, "lj_baifang.png"));
    w.until("the visit's answer", [&] { return idle() && requestsRead(w, "en") > visits; });
    const int heroes = expectVisitedSquad(w, "en", sender.id, "the sender's squad");
    w.say("the popup's visit button shows " + sender.name + "'s squad (\"en\"): " + std::to_string(heroes) + " heroes");
}

// A line of a player of the own server opens the popup with its add-friend button, which
// asks her to be a friend ("fc" 0).
void befriendFrom(Walker& w, KTChatLayer* c, const std::vector<PushedLine>& pushed) {
    const PushedLine* neighbour = nullptr;
    for (const PushedLine& l : pushed)
        if (l.id != w.world().player.userId && l.server.empty()) neighbour = &l;
    if (!neighbour) w.fail(kExitStepMissed, "a line of a player of the own server");
    w.tap(lineTapArea(c, neighbour->text));
    KTChatPopupLayer* p = nullptr;
    w.until("her player popup", [&] { return (p = onPopups<KTChatPopupLayer>()) != nullptr && p->isShown; });
    w.expect("the popup's player", p->getSenderId(), neighbour->id);
    engine::Node* add = w.need("the popup's friend button", [&] { return buttonShowing(p, "sd_yaoweihaoyou.png"); });
    const int asked = askedCount(w);
    const size_t actions = requestsRead(w, "fc");
    w.tap(add);
    actionAnswered(w, actions, "the friend request");
    w.expect("the request's notice", openQuestion(w, "notice") != nullptr ? 1 : 0, askedCount(w) - asked);
    w.expect("the player asked from the chat",
             kt::json::toInt(kt::json::element(kt::json::member(friendsOf(w), "asked"), asked)), neighbour->id);
    w.until("the popup to close", [] { return onPopups<KTChatPopupLayer>() == nullptr; });
    w.say("her line (\"" + neighbour->text + "\") opens the popup of " + neighbour->name +
          ", of this server: its friend button asks her (\"fc\" 0): \"" +
          Walker::textOf(waitQuestion(w, "notice")->getTextLabel()) + "\"");
    w.until(
        "the notice to close by itself", [&] { return openQuestion(w, "notice") == nullptr; }, 12);
}

// The broadcast scrolls across the marquee once, while the walk still looks at the window
// and the banner: the first text of it the marquee shows is kept for the check.
struct MarqueeWatch {
    std::string seen;
    void look() {
        if (seen.empty()) seen = marqueeLine();
    }
};

// The sender blocked in a run a fault stopped: the client keeps its block list for the
// run, so her lines stay out of the window and the banner when the walk comes back.
bool replierBlocked = false;

void chatWindow(Walker& w) {
    ScreenUI* hub = ScreenUI::instance();
    w.tap(hub->getChatItem());
    KTChatLayer* c = nullptr;
    w.until("the chat window", [&] { return (c = onPopups<KTChatLayer>()) != nullptr && c->isShown; });
    w.tap(c->getTab(1));
    w.until("the world tab", [&] { return c->getCurrentTab() == 1; });
    w.say("the chat button opens the chat window; the world tab shows " + std::to_string(c->shownLines().size()) +
          " line(s)");
    w.type(c->getInput(), kLine);
    const size_t pushes = w.repliesRead("qr");
    w.tap(c->getSendButton());
    const std::string name = ReturnBaseData::instance()->getPlayerName();
    const std::string answer = "hello " + name + "!";
    MarqueeWatch marquee;
    w.until("the pushed lines in the window", [&] {
        marquee.look();
        return idle() && w.repliesRead("qr") > pushes && Walker::byText(c->getList(), kLine) &&
               (replierBlocked || Walker::byText(c->getList(), answer));
    });
    const Json::Value& sent = w.world().features["chat"]["sent"];
    w.expect("the line the server got", kt::json::stringAt(kt::json::element(sent, kt::json::size(sent) - 1), "text"),
             kLine);
    w.expect("its channel", kt::json::intAt(kt::json::element(sent, kt::json::size(sent) - 1), "channel"), 2);
    if (replierBlocked) {
        w.expect("the blocked sender's line in the window", Walker::byText(c->getList(), answer) != nullptr, false);
        w.say(std::string("sent \"") + kLine + "\" (\"qs\"); the push (\"qr\") shows it; " + kReplier +
              ", blocked before, stays out");
    } else {
        w.say(std::string("sent \"") + kLine + "\" (\"qs\"); the push (\"qr\") shows it and " + kReplier + "'s \"" +
              answer + "\"");
    }

    ShowMessageLayer* banner = nullptr;
    for (engine::Node* n : hub->getChildren())
        if ((banner = dynamic_cast<ShowMessageLayer*>(n)) != nullptr) break;
    if (!banner) w.fail(kExitStepMissed, "the chat banner");
    w.until("the banner's line", [&] {
        marquee.look();
        return Walker::byText(banner, kLine) != nullptr;
    });
    w.expectShows(Walker::byText(banner, name + ":"), "the banner's sender", name + ":");
    w.say("the banner slides in: " + name + ": " + kLine);
    if (!replierBlocked) {
        w.until(
            "the banner's next line",
            [&] {
                marquee.look();
                return Walker::byText(banner, answer) != nullptr;
            },
            30);
        w.say("then " + std::string(kReplier) + "'s answer, with her server " +
              Walker::textOf(Walker::byText(banner, "【North】")));
    }
    w.until(
        "the broadcast on the marquee",
        [&] {
            marquee.look();
            return !marquee.seen.empty();
        },
        60);
    {
        Built told = w.built("bc");
        const int type = told.i32();
        told.skip(1);
        const std::string winner = told.str();
        const std::string amount = std::to_string(told.i32());
        w.expect("the broadcast", marquee.seen,
                 TMSafeFormat(kt::json::toString(PushMessageLayer::getRadioJson(type)[0]), {winner, amount}));
    }
    w.say("the marquee shows the broadcast (\"bc\"): " + marquee.seen);

    const std::vector<PushedLine> pushed = pushedLines(w);
    if (!replierBlocked) {
        w.tap(lineTapArea(c, answer));
        KTChatPopupLayer* p = nullptr;
        w.until("the player popup", [&] { return (p = onPopups<KTChatPopupLayer>()) != nullptr && p->isShown; });
        w.expect("the player popup's friend button", buttonShowing(p, "sd_yaoweihaoyou.png") != nullptr, false);
        w.say(std::string("her line opens the player popup: ") + "\"You are checking:" + kReplier +
              "\", another server's player: visit and block");
        visitFrom(w, p, pushed, answer);
        w.tap(buttonShowing(p, "sd_fengyinciren.png"));
        w.until("her lines to go", [&] {
            return onPopups<KTChatPopupLayer>() == nullptr && Walker::byText(c->getList(), answer) == nullptr;
        });
        replierBlocked = true;
        w.say("blocked: her lines leave the window, " + std::to_string(c->shownLines().size()) + " line(s) left");
    }
    befriendFrom(w, c, pushed);
    backToVillage(w);
}

void detailSheet(Walker& w) {
    VillageLayer* home = VillageLayer::existing();
    if (!home || !home->getProfileButton()) w.fail(kExitStepMissed, "the home screen's attribute area");
    w.tap(home->getProfileButton());
    MyDetailLayer* d = nullptr;
    w.until("the detail sheet", [&] { return (d = onTop<MyDetailLayer>()) != nullptr; });
    const kt::services::World& world = w.world();
    w.expectShows(d->label("nameLabel"), "the name", world.player.name);
    w.expectShows(d->label("goldLabel"), "the gold", std::to_string(world.player.gold));
    w.expectShows(d->label("silverLabel"), "the silver", std::to_string(world.player.silver));
    w.expectShows(d->label("levelLabel"), "the level", std::to_string(world.player.level));
    w.expectShows(d->label("energyLabel"), "the energy",
                  TMFormat("%d/%d", kt::json::intAt(world.features["items"], "energy"),
                           ReturnBaseData::instance()->getCurrentLevelMaxEnergy()));
    w.say("the attribute area opens the detail sheet: " + Walker::textOf(d->label("nameLabel")) + ", level " +
          Walker::textOf(d->label("levelLabel")) + ", gold " + Walker::textOf(d->label("goldLabel")) + ", silver " +
          Walker::textOf(d->label("silverLabel")) + ", energy " + Walker::textOf(d->label("energyLabel")));
    backToVillage(w);
}

}  // namespace

void addFriendsWalk(WalkTable& table) {
    table.addOnce(
        "friends",
        [](Walker& w) {
            friendsScreen(w);
            chatWindow(w);
            detailSheet(w);
        },
        "the energy gifts are taken once a day and the searched player is asked once");
}

}  // namespace kt::walks
