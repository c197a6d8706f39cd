// The team arena and the rankings, from the wars hub's door. The arena's entry ("yo": no
// team) opens the entry screen; its picture founds a team: the name typed in the popup,
// the price confirmed ("ya"), then the confirmation's "yo" opens the arena with the new
// team, which asks for its opponents ("yg"). The team button shows the roster ("ym"); its
// invite button lists the candidates ("yt") and one friend is invited ("yb"). An
// opponent is challenged ("yh") and its series played through each result screen; the
// exchange tab lists the score exchange ("yr") and its first row is exchanged ("yk"). The
// roster, asked again, lists the invited player; the personal formations set a defence
// squad ("ys", then "ym"). On the way: the rank-rewards tab and its first item's detail,
// the rules popup and each opponent's roster (the look button, "ym"). The hub's ranking
// button opens the rankings on each tab ("sr" 0 and 1, "yi"). Back in the arena the captain
// swaps the member to the front ("yn"), removes it ("ye") and disbands the team ("yd"),
// after which the arena's entry opens the entry screen again; the mailbox's invitation then
// joins another team ("yj", "yp"), which the player leaves ("yf"). Every value is checked
// against what the embedded answers built (answers/TeamArena.cpp).
#include <algorithm>
#include <functional>
#include <string>

#include "Classes/UI/ScreenUI/Arenas/Rankings/KeltoLeaderboardLayer.h"
#include "Classes/UI/ScreenUI/Arenas/Rankings/ReturnKeltoLeaderboardData.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/CreateTeamMainLayer.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/KTArenaMainLayer.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/KTArenaManageLayer.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/PersonalManageLayer.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamCreation.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/VisitTeamLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Mail/KTMessageLayer.h"
#include "Classes/UI/ScreenUI/Mail/KTMessageMenus.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"
#include "engine/PictureSizes.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/walks/CoalitionBattles.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/MailSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

constexpr int kFightTab = 3;
constexpr int kArenaEntry = 3;
constexpr const char* kTeamName = "Lions";

ReturnBaseData* player() { return ReturnBaseData::instance(); }
ReturnArenaData* arena() { return ReturnArenaData::shared(); }
const Json::Value& worldArena(Walker& w) { return w.world().features["teamarena"]; }

void check(Walker& w, const std::string& what, const std::string& got, const std::string& want) {
    w.expect(what, got, want);
}
void check(Walker& w, const std::string& what, long long got, long long want) { w.expect(what, got, want); }

// How a gain is told (none for nothing gained).
std::string toldGain(int amount) { return amount > 0 ? std::to_string(amount) : std::string("none"); }
// The opponent row's "[zone] team" as the answers listed it.
std::string listedOpponent(Walker& w, int i) {
    const Json::Value& o = kt::json::element(worldArena(w)["opponents"], i);
    return "[" + kt::json::stringAt(o, "zone") + "] " + kt::json::stringAt(o, "team");
}

template <class T>
T* open() {
    T* layer = T::existing();
    return layer && layer->getParent() ? layer : nullptr;
}

engine::Node* row(MyScrollView* list, int i) { return list ? list->getContainer()->getChildByTag(i) : nullptr; }
std::string shown(engine::Node* root, const char* name) { return Walker::textOf(Walker::byName(root, name)); }

// The squad button of that tag among the formation blocks.
TMButton* squadButton(engine::Node* root, int tag) {
    if (!root) return nullptr;
    if (auto* b = dynamic_cast<TMButton*>(root); b && b->getName() == "squad" && b->getTag() == tag) return b;
    for (engine::Node* c : root->getChildren())
        if (TMButton* b = squadButton(c, tag)) return b;
    return nullptr;
}

void leave(Walker& w, KTLayer* screen, const char* what) {
    const engine::RefPtr<KTLayer> keep(screen);
    w.tap(screen->closeBtn);
    w.until(what, [screen] { return !screen->getParent(); });
}

// The team the last "yo" gave as the client keeps it: its id (the roster is asked by it), the
// battles fought, and its members (a spare int, the id, the name, the level, the attack and
// defence squads each), which the roster's answer later replaces.
void expectTeamKept(Walker& w, const std::string& when) {
    const Json::Value& kept = arena()->teamInfo;
    Built team = w.built("yo");
    check(w, "the team's id kept " + when, kt::json::intAt(kept, "teamId"), team.i32());
    team.str();
    team.skip(1);  // the rank, shown until the opponents' answer sets it again
    check(w, "the team's battles kept " + when, kt::json::intAt(kept, "teamBattleTimes"), team.i32());
    team.skip(3);  // the personal score, the free challenges and the score, checked as shown
    const Json::Value& members = kt::json::member(kept, "teamPlayers");
    const int32_t n = team.i32();
    check(w, "the team's members kept " + when, kt::json::size(members), n);
    for (int32_t i = 0; i < n && team.ok(); ++i) {
        const Json::Value& m = kt::json::element(members, i);
        const std::string what = "member " + std::to_string(i + 1) + "'s ";
        team.skip(1);
        check(w, what + "id kept " + when, kt::json::intAt(m, "playerId"), team.i32());
        check(w, what + "name kept " + when, kt::json::stringAt(m, "playerName"), team.str());
        check(w, what + "level kept " + when, kt::json::intAt(m, "playerLv"), team.i32());
        for (const char* squad : {"attackHeroIndex", "defenceHeroIndex"}) {
            const Json::Value& heroes = kt::json::member(m, squad);
            const int32_t k = team.i32();
            check(w, what + squad + " kept " + when, kt::json::size(heroes), k);
            for (int32_t h = 0; h < k && team.ok(); ++h)
                check(w, what + squad + " " + std::to_string(h + 1) + " kept " + when,
                      kt::json::element(heroes, h).asInt(), team.i32());
        }
    }
}

// The opponents' answer ("yg") as the arena shows and keeps it.
void expectOpponents(Walker& w, KTArenaMainLayer* main, const std::string& when) {
    // The bar's free challenges, score and rank as the opponents' answer ("yg") gave them.
    Built opponents = w.built("yg");
    w.expectIn("the free challenges " + when, shown(main, "freeTimes"), std::to_string(opponents.i32()));
    w.expectIn("the team's score " + when, shown(main, "teamScore"), std::to_string(opponents.i32()));
    w.expectIn("the team's rank " + when, shown(main, "teamRank"), std::to_string(opponents.i32()));
    check(w, "the score clears kept " + when, kt::json::intAt(arena()->teamInfo, "scoreClearTimes"), opponents.i32());
    // Each opponent's row: a spare int, the server, zone, team id, team name, score and rank.
    // The server and the id are what the look and challenge buttons ask by; the client keeps
    // them and the score.
    const int32_t listed = opponents.i32();
    check(w, "the opponents kept " + when, kt::json::size(arena()->battleList), listed);
    for (int32_t i = 0; i < listed && opponents.ok() && i < main->list->itemTotal; ++i) {
        const Json::Value& kept = kt::json::element(arena()->battleList, i);
        opponents.skip(1);
        const std::string what = "opponent row " + std::to_string(i + 1) + " " + when + ": ";
        check(w, what + "server kept", kt::json::stringAt(kept, "severName"), opponents.str());
        const std::string zone = opponents.str();
        check(w, what + "team id kept", kt::json::intAt(kept, "teamId"), opponents.i32());
        const std::string team = opponents.str();
        check(w, what + "score kept", kt::json::intAt(kept, "score"), opponents.i32());
        check(w, what + "name", shown(row(main->list, i), "name"), "[" + zone + "] " + team);
        w.expectIn(what + "rank", shown(row(main->list, i), "rank"), std::to_string(opponents.i32()));
    }
}

// The arena opens on the team the last "yo" gave, and asks for its opponents, whose answer
// sets the bar again: the bar as "yo" left it, before the opponents come (`opponents`: the
// opponents' answers read before the tap that opens it).
KTArenaMainLayer* openedOnTeam(Walker& w, uint64_t opponents, const std::string& when) {
    KTArenaMainLayer* main = nullptr;
    w.until("the team arena opening " + when, [&] { return (main = onTop<KTArenaMainLayer>()) != nullptr; });
    if (w.repliesRead("yg") == opponents) {
        Built team = w.built("yo");
        team.skip(1);  // the team's id
        check(w, "the team's name as opened " + when, shown(main, "teamName"), team.str());
        const int32_t rank = team.i32();
        team.skip(2);  // the battles fought, the personal score
        w.expectIn("the free challenges as opened " + when, shown(main, "freeTimes"), std::to_string(team.i32()));
        w.expectIn("the team's score as opened " + when, shown(main, "teamScore"), std::to_string(team.i32()));
        w.expectIn("the team's rank as opened " + when, shown(main, "teamRank"), std::to_string(rank));
    }
    return main;
}

KTArenaMainLayer* foundTeam(Walker& w) {
    CreateTeamMainLayer* entry = nullptr;
    w.until("the arena's entry screen", [&] { return idle() && (entry = onTop<CreateTeamMainLayer>()) != nullptr; });
    w.say("the arena's entry (\"yo\": no team) opens the entry screen");
    w.tap(entry->createButton);
    confirm(w, "createArenaTeam");
    KTArenaCreateTeamLayer* popup = nullptr;
    w.until("the team name popup", [&] {
        popup = onPopups<KTArenaCreateTeamLayer>();
        return popup && popup->getScale() >= 1.f && popup->sureButton->isVisible();
    });
    w.type(popup->nameBox, kTeamName);
    w.tap(popup->sureButton);
    const int gold = player()->getGold();
    const std::string asked = waitQuestion(w, "createSure")->getMessages().front();
    confirm(w, "createSure");
    waitQuestion(w, "createTeamOK");
    check(w, "the gold the server holds", player()->getGold(), w.world().player.gold);
    w.expectIn("the price asked", asked, std::to_string(gold - w.world().player.gold));
    w.say("team \"" + std::string(kTeamName) + "\" founded (\"ya\"): gold " + std::to_string(gold) + " -> " +
          std::to_string(player()->getGold()) + ", the entry screen closes");
    const uint64_t opponents = w.repliesRead("yg");
    confirm(w, "createTeamOK");
    // The arena opens on the team the confirmation's "yo" gave.
    KTArenaMainLayer* main = openedOnTeam(w, opponents, "as founded");
    w.until("the team arena", [&] {
        return idle() && (main = onTop<KTArenaMainLayer>()) != nullptr && main->list && main->list->itemTotal > 0;
    });
    check(w, "the team's name", shown(main, "teamName"), kTeamName);
    {
        // The personal score the team's answer gave, which the exchange tab shows.
        Built team = w.built("yo");
        team.skip(1);
        team.str();
        team.skip(2);  // the rank, the battles fought
        check(w, "the personal score as opened", player()->arenaScore, team.i32());
    }
    w.say("the confirmation's \"yo\" opens the team arena: " + shown(main, "teamName") + ", " +
          shown(main, "freeTimes") + ", " + shown(main, "teamScore") + ", " + std::to_string(main->list->itemTotal) +
          " opponents (\"yg\"), first " + shown(row(main->list, 0), "name"));
    check(w, "the opponents", main->list->itemTotal, kt::json::size(worldArena(w)["opponents"]));
    check(w, "the first opponent", shown(row(main->list, 0), "name"), listedOpponent(w, 0));
    expectOpponents(w, main, "as founded");
    expectTeamKept(w, "as founded");
    return main;
}

KTArenaManageLayer* openRoster(Walker& w, KTArenaMainLayer* main) {
    w.tap(main->teamButton);
    KTArenaManageLayer* manage = nullptr;
    w.until("the team's roster", [&] { return idle() && (manage = onTop<KTArenaManageLayer>()) != nullptr; });
    return manage;
}

// Each member's level as the last roster answer ("ym") gave it, on the row of that name: a
// spare int, the id, the name, the level, then the attack and defence squads.
// Straight after the answer (`asAnswered`) the client keeps the members in its order (their
// ids are what the captain's buttons send), one row each; a swap or a removal since then
// reorders them without a new answer.
void expectMembers(Walker& w, MyScrollView* list, int tab, const std::string& when, bool asAnswered = true) {
    Built members = w.built("ym");
    const int32_t n = members.i32();
    const Json::Value& kept = kt::json::member(arena()->teamInfo, "teamPlayers");
    if (asAnswered) {
        check(w, "the members kept " + when, kt::json::size(kept), n);
        check(w, "the member rows " + when, list->itemTotal, n);
    }
    for (int32_t i = 0; i < n && members.ok(); ++i) {
        members.skip(1);
        const int32_t id = members.i32();
        const std::string name = members.str();
        if (asAnswered) {
            check(w, "member " + std::to_string(i + 1) + "'s id kept " + when,
                  kt::json::intAt(kt::json::element(kept, i), "playerId"), id);
            check(w, "member row " + std::to_string(i + 1) + " " + when, shown(row(list, i), "name"), name);
        }
        const int32_t level = members.i32();
        std::vector<int32_t> squads[2];
        for (std::vector<int32_t>& squad : squads) {
            squad.resize(static_cast<size_t>(std::max(0, members.i32())));
            for (int32_t& id : squad) id = members.i32();
        }
        if (asAnswered) {
            // Both squads as kept: a row shows only the squad of its tab.
            const char* keys[2] = {"attackHeroIndex", "defenceHeroIndex"};
            for (int q = 0; q < 2; ++q) {
                std::string keptHeroes, builtHeroes;
                for (const Json::Value& id : kt::json::member(kt::json::element(kept, i), keys[q]))
                    keptHeroes += std::to_string(id.asInt()) + " ";
                for (int32_t id : squads[q]) builtHeroes += std::to_string(id) + " ";
                check(w, name + "'s " + keys[q] + " kept " + when, keptHeroes, builtHeroes);
            }
        }
        // The row lays the first three heroes of the squad its tab shows.
        std::string heroes;
        const std::vector<int32_t>& squad = squads[tab == 0 ? 0 : 1];
        for (size_t h = 0; h < squad.size() && h < 3; ++h)
            if (squad[h] != 0) heroes += std::to_string(squad[h]) + " ";
        for (int r = 0; r < list->itemTotal; ++r) {
            engine::Node* shownRow = row(list, r);
            if (shown(shownRow, "name") != name) continue;
            w.expectIn(name + "'s level " + when, shown(shownRow, "level"), std::to_string(level));
            std::string faces;
            const std::function<void(engine::Node*)> collect = [&](engine::Node* n) {
                if (auto* face = dynamic_cast<PageOfCard*>(n)) faces += std::to_string(face->shownTypeId) + " ";
                for (engine::Node* c : n->getChildren()) collect(c);
            };
            collect(shownRow);
            w.expect(name + "'s heroes " + when, faces, heroes);
        }
    }
}
void expectLevels(Walker& w, KTArenaManageLayer* manage, const std::string& when, bool asAnswered = true) {
    expectMembers(w, manage->listView, manage->currentTab, when, asAnswered);
}

void invite(Walker& w, KTArenaMainLayer* main) {
    KTArenaManageLayer* manage = openRoster(w, main);
    w.say("the team button shows the roster (\"ym\"): " + std::to_string(manage->listView->itemTotal) +
          " member(s), the player its captain");
    check(w, "the captain's row", shown(row(manage->listView, 0), "name"), w.world().player.name);
    expectLevels(w, manage, "as founded");
    // The defence tab lays each member's defence squad.
    w.tap(manage->defenceTab);
    w.until("the roster's defence tab", [manage] { return manage->currentTab == 1 && manage->listView; });
    expectLevels(w, manage, "on the defence tab");
    w.tap(manage->attackTab);
    w.until("the roster's attack tab", [manage] { return manage->currentTab == 0 && manage->listView; });
    w.say("the roster's defence tab lays the members' defence squads; the attack tab again");
    // The captain's row, then the members the server holds.
    check(w, "the members", manage->listView->itemTotal, 1 + kt::json::size(worldArena(w)["members"]));
    w.tap(manage->inviteButton);
    KTArenaInviteLayer* screen = nullptr;
    w.until("the invitation screen", [&] { return idle() && (screen = onTop<KTArenaInviteLayer>()) != nullptr; });
    // The friends' rows as the candidates answer ("yt") listed them: a spare int, the id, the
    // name and the level each; the invite button carries the id its tap sends.
    // The coalition tab lists the answer's second list likewise.
    Built listed = w.built("yt");
    const auto expectListed = [&](const std::string& kind) {
        const int32_t n = listed.i32();
        check(w, "the " + kind + "s listed", screen->listView->itemTotal, n);
        for (int32_t i = 0; i < n && listed.ok(); ++i) {
            listed.skip(1);
            const int32_t id = listed.i32();
            const std::string name = listed.str();
            const int32_t level = listed.i32();
            if (i >= screen->listView->itemTotal) continue;
            const std::string what = kind + " row " + std::to_string(i + 1) + "'s ";
            engine::Node* r = row(screen->listView, i);
            check(w, what + "name", shown(r, "name"), name);
            check(w, what + "level", shown(r, "level"), std::to_string(level));
            engine::Node* button = Walker::byName(r, "invite");
            check(w, what + "invitee", button ? button->getTag() : 0, id);
        }
    };
    expectListed("friend");
    w.tap(screen->tabs[1]);
    w.until("the coalition tab", [&] { return idle() && screen->currentTab == 1 && screen->listView; });
    expectListed("coalition member");
    w.tap(screen->tabs[0]);
    w.until("the friends tab again", [&] { return idle() && screen->currentTab == 0 && screen->listView; });
    engine::Node* first = row(screen->listView, 0);
    w.say("the invite button lists the candidates (\"yt\"): " + std::to_string(screen->listView->itemTotal) +
          " friend(s), first " + shown(first, "name") + " level " + shown(first, "level"));
    check(w, "the first friend", shown(first, "name"),
          kt::json::toString(kt::json::element(worldArena(w)["candidates"], 0)));
    const std::string invited = shown(first, "name");
    const Json::ArrayIndex members = worldArena(w)["members"].size();
    w.tap(Walker::byName(first, "invite"));
    w.until("the invitation's answer", [&] { return idle() && worldArena(w)["members"].size() != members; });
    const std::string toast = KTStatic::shared()->getTipByID(50754);
    w.until("the invitation's toast", [&] { return Walker::byText(GameLayer::instance(), toast) != nullptr; });
    w.say(invited + " invited (\"yb\"): the server accepts, the toast says \"" + toast + "\"");
    leave(w, screen, "the invitation screen to close");
    leave(w, manage, "the roster to close");
}

// The server, zone and team name of opponent row i as the opponents' answer ("yg") built it.
struct BuiltOpponent {
    std::string server, zone, team;
};
BuiltOpponent builtOpponent(Walker& w, int i) {
    Built opponents = w.built("yg");
    opponents.skip(4);
    const int32_t listed = opponents.i32();
    BuiltOpponent o;
    for (int32_t k = 0; k <= i && k < listed && opponents.ok(); ++k) {
        opponents.skip(1);
        o.server = opponents.str();
        o.zone = opponents.str();
        opponents.skip(1);
        o.team = opponents.str();
        opponents.skip(2);
    }
    return o;
}

void challenge(Walker& w, KTArenaMainLayer* main) {
    for (const char* panel : {"zd_shenglineirongdi.png", "zd_shibaineirongdi.png"})
        engine::PictureSizes::shared()->set(panel, engine::Size(280, 260));
    const int stamina = player()->getStamina();
    const BuiltOpponent challenged = builtOpponent(w, 0);
    const uint64_t series = w.repliesRead("yh");
    w.tap(Walker::byName(row(main->list, 0), "challenge"));
    ReturnWarsProcessData* store = ReturnWarsProcessData::shared();
    // The series as the client read it, before it plays: one it refused plays nothing.
    w.untilRead("the series' answer (\"yh\")", "yh", series);
    check(w, "the battles as read", store->teamBattleCount, worldArena(w)["battles"].asInt());
    check(w, "the battles with a record as read", store->teamPlayableCount, worldArena(w)["playable"].asInt());
    w.until(
        "the series", [&] { return idle() && open<KeltoWarsProcessLayer>() != nullptr; }, 60);
    w.expect("the server challenged", kt::json::stringAt(worldArena(w), "challengedServer"), challenged.server);
    w.say("challenge " + shown(row(main->list, 0), "name") + " (\"yh\", mode 105): " +
          std::to_string(store->teamBattleCount) + " battles, " + std::to_string(store->teamPlayableCount) +
          " with a record, personal score +" + std::to_string(kt::json::intAt(arena()->teamUserScore, "userAddScore")) +
          ", team score +" + std::to_string(kt::json::intAt(arena()->teamUserScore, "teamAddScore")));
    check(w, "the battles", store->teamBattleCount, worldArena(w)["battles"].asInt());
    check(w, "the battles with a record", store->teamPlayableCount, worldArena(w)["playable"].asInt());
    // The series as built: the personal score gained and reached, the team score gained and
    // reached, then each battle's kind (2 with a record), its win and its record.
    Built built = w.built("yh");
    check(w, "the personal score gained", kt::json::intAt(arena()->teamUserScore, "userAddScore"), built.i32());
    built.skip(1);  // the personal score, checked after the series
    check(w, "the team score gained", kt::json::intAt(arena()->teamUserScore, "teamAddScore"), built.i32());
    check(w, "the team score kept", kt::json::intAt(arena()->teamInfo, "teamScore"), built.i32());
    const int32_t battles = built.i32();
    check(w, "the battles kept", kt::json::size(store->teamBattles), battles);
    std::vector<Built> records;
    for (int32_t k = 0; k < battles && built.ok(); ++k) {
        const int32_t kind = built.i32();
        check(w, "battle " + std::to_string(k + 1) + "'s win kept",
              kt::json::intAt(kt::json::element(store->teamBattles, k), "user_is_win"), built.i32());
        if (kind < 2) continue;
        records.push_back(built);
        skipRecord(w, built);
    }
    check(w, "the battles played", store->teamPlayableCount, static_cast<long long>(records.size()));
    for (int i = 0; i < store->teamPlayableCount; ++i) {
        expectFightAsBuilt(w, records[static_cast<size_t>(i)], "battle " + std::to_string(i + 1) + " of the series");
        KeltoWarsResultLayer* result = nullptr;
        w.until(
            "the battle's result", [&] { return (result = open<KeltoWarsResultLayer>()) != nullptr; }, 120);
        const Json::Value& record = store->battleJson;
        w.say("battle " + std::to_string(i + 1) + " against " +
              kt::json::stringAt(kt::json::member(record, "user_data"), "defend_name") + ": " +
              (store->isLastFightWin() ? "won" : "lost"));
        w.until("the return button",
                [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
        w.tap(result->returnItem);
        w.until(
            "the next battle or the arena",
            [&, i] {
                if (open<KeltoWarsResultLayer>() == result) return false;
                return i + 1 < store->teamPlayableCount
                           ? open<KeltoWarsProcessLayer>() != nullptr
                           : !open<KeltoWarsProcessLayer>() && !open<KeltoWarsResultLayer>();
            },
            60);
    }
    w.until("the arena after the series", [&] { return idle() && onTop<KTArenaMainLayer>() == main; });
    check(w, "the stamina after the series", player()->getStamina(), stamina - 1);
    check(w, "the personal score", player()->arenaScore, worldArena(w)["personal"].asInt());
    expectOpponents(w, main, "after the series");
    w.say("back on the arena: " + shown(main, "freeTimes") + ", " + shown(main, "teamScore") + ", personal score " +
          std::to_string(player()->arenaScore) + ", stamina " + std::to_string(player()->getStamina()));
}

void exchange(Walker& w, KTArenaMainLayer* main) {
    w.tap(main->exchangeTab);
    w.until("the exchange rows", [&] { return idle() && main->currentTab == 1 && !main->exchangeButtons.empty(); });
    engine::Node* first = row(main->list, 0);
    w.say("the exchange tab (\"yr\"): " + std::to_string(main->exchangeButtons.size()) + " rows, first " +
          shown(first, "thing") + ", " + shown(first, "price"));
    // The rows as the server built them: the thing, its count and its price.
    Built rows = w.built("yr");
    const int32_t n = rows.i32();
    check(w, "the exchange rows", static_cast<long long>(main->exchangeButtons.size()), n);
    int32_t firstIndex = 0;
    for (int32_t i = 0; i < n && rows.ok(); ++i) {
        rows.skip(1);
        const int32_t index = rows.i32();
        const int32_t count = rows.i32();
        const int32_t cost = rows.i32();
        // The last exchange's time, which decides whether the row may exchange again.
        check(w, "exchange row " + std::to_string(i + 1) + "'s last time kept",
              kt::json::intAt(kt::json::element(arena()->exchangeTimes, i), "lasttime"), rows.i32());
        if (i == 0) firstIndex = index;
        const std::string what = "exchange row " + std::to_string(i + 1);
        check(w, what, shown(row(main->list, i), "thing"),
              TMFormat("%s x%d", KTStatic::shared()->getIndexName(index).c_str(), count));
        w.expectIn(what + "'s price", shown(row(main->list, i), "price"), std::to_string(cost));
    }
    w.expectIn("the personal score shown", shown(main, "personalScore"),
               std::to_string(worldArena(w)["personal"].asInt()));
    const int score = player()->arenaScore;
    const int crates = player()->getItemCount(firstIndex);
    const std::vector<std::string> toastsBefore = toasts(w);
    const uint64_t exchanges = w.repliesRead("yk");
    w.tap(main->exchangeButtons[0]);
    w.untilRead("the exchange's answer (\"yk\")", "yk", exchanges);
    check(w, "the crates gained", player()->getItemCount(worldArena(w)["exchangedIndex"].asInt()) - crates,
          worldArena(w)["exchanged"].asInt());
    check(w, "the silver after the exchange", player()->getSilver(), w.world().player.silver);
    check(w, "the gold after the exchange", player()->getGold(), w.world().player.gold);
    // The goods as the server built them: the gains its toasts tell, each thing under the id
    // it gave them in the record, then the exchange's time, which the row keeps.
    Built goods = w.built("yk");
    goods.skip(1);  // a spare int
    const int silverGained = goods.i32();
    goods.skip(1);  // the silver held (the purse above)
    const int goldGained = goods.i32();
    goods.skip(1);  // the gold held
    check(w, "the gold toast of the exchange", toastAmount(w, 50128, toastsBefore), toldGain(goldGained));
    check(w, "the silver toast of the exchange", toastAmount(w, 50258, toastsBefore), toldGain(silverGained));
    goods.skip(goods.i32());
    const int32_t items = goods.i32();
    for (int32_t i = 0; i < items && goods.ok(); ++i) {
        goods.skip(1);
        const std::string id = std::to_string(goods.i32());
        const int32_t index = goods.i32();
        goods.skip(2);
        const Json::Value& entry = kt::json::member(
            kt::json::member(static_cast<const ReturnBaseData*>(player())->getBaseDataJson(), "propsListJson"),
            id.c_str());
        check(w, "the thing under id " + id + " in the record", kt::json::intAt(entry, "props_index"), index);
    }
    goods.skip(goods.i32());
    check(w, "the exchange's time kept",
          kt::json::intAt(kt::json::element(arena()->exchangeTimes, arena()->exchangeIndex), "lasttime"), goods.i32());
    w.until("the exchange done", [&] { return idle() && w.quiet() && player()->arenaScore != score; });
    collectRewards(w);
    check(w, "the personal score", player()->arenaScore, worldArena(w)["personal"].asInt());
    w.say("exchanged (\"yk\"): +" + std::to_string(worldArena(w)["exchanged"].asInt()) + " " +
          KTStatic::shared()->getIndexName(firstIndex) + ", personal score " + std::to_string(score) + " -> " +
          std::to_string(player()->arenaScore) + ", shown \"" + Walker::textOf(main->personalScoreLabel) + "\"");
}

// The rank-rewards tab shows the team's rank; its first reward item opens the thing's detail.
// The rules button opens the rules popup, which a tap beside it closes.
void rankRewardsAndRules(Walker& w, KTArenaMainLayer* main) {
    w.tap(main->rankRewardTab);
    w.until("the rank rewards", [&] { return main->currentTab == 2 && main->list && main->list->itemTotal > 0; });
    w.say("the rank-rewards tab: " + std::to_string(main->list->itemTotal) + " rows, " + shown(main, "ownRank"));
    w.expectIn("the team's rank", shown(main, "ownRank"), std::to_string(worldArena(w)["rank"].asInt()));
    engine::Node* item = Walker::byName(row(main->list, 0), "detail");
    if (!item) w.fail(kExitStepMissed, "the first reward item");
    const int id = item->getTag();
    w.tap(item);
    ScreenThings* detail = nullptr;
    w.until("the reward's detail", [&] { return (detail = onTop<ScreenThings>()) != nullptr; });
    w.say("its first reward item opens the detail of thing " + std::to_string(detail->staticIndex));
    check(w, "the detail's thing", detail->staticIndex, id);
    w.until("the detail's back button", [&] { return detail->isRunning() && detail->backButton; });
    w.tap(detail->backButton);
    w.until("the detail to close", [&] { return onTop<KTArenaMainLayer>() == main; });

    w.tap(main->rulesButton);
    FightTeamDetailPopup* rules = nullptr;
    w.until("the rules", [&] { return (rules = onPopups<FightTeamDetailPopup>()) != nullptr; });
    w.say("the rules button opens the rules: " + std::to_string(rules->paragraphs.size()) + " paragraphs");
    w.frames(30);
    w.tapAt(engine::Vec2(4, 4));
    w.until("the rules to close", [] { return onPopups<FightTeamDetailPopup>() == nullptr; });
    w.tap(main->challengeTab);
    w.until("the opponents again", [&] { return main->currentTab == 0 && main->list && main->list->itemTotal > 0; });
}

// The look button of each opponent shows its roster on both tabs, asked of its server.
void visitOpponents(Walker& w, KTArenaMainLayer* main) {
    for (int i = 0; i < main->list->itemTotal; ++i) {
        const BuiltOpponent o = builtOpponent(w, i);
        w.tap(Walker::byName(row(main->list, i), "look"));
        VisitTeamLayer* roster = nullptr;
        w.until("the opponent's roster", [&] { return idle() && (roster = onTop<VisitTeamLayer>()) != nullptr; });
        const Json::Value& visited = worldArena(w)["visited"];
        w.say("the look button shows " + shown(roster, "title") +
              " (\"ym\"): " + std::to_string(roster->scrollView->itemTotal) + " members, first " +
              shown(row(roster->scrollView, 0), "name"));
        const std::string what = "opponent " + std::to_string(i + 1) + "'s ";
        w.expect(what + "server the roster was asked of", kt::json::stringAt(worldArena(w), "visitedServer"), o.server);
        w.expectIn(what + "roster's title", shown(roster, "title"), o.team);
        check(w, what + "roster's members", roster->scrollView->itemTotal, kt::json::size(visited));
        check(w, what + "first member", shown(row(roster->scrollView, 0), "name"),
              kt::json::toString(kt::json::element(visited, 0)));
        expectMembers(w, roster->scrollView, roster->currentTab, "in " + o.team + "'s roster");
        w.tap(roster->defenceTab);
        w.until("the roster's defence tab", [roster] { return roster->currentTab == 1 && roster->scrollView; });
        expectMembers(w, roster->scrollView, roster->currentTab, "in " + o.team + "'s defence roster");
        leave(w, roster, "the roster to close");
    }
}

void formations(Walker& w, KTArenaMainLayer* main) {
    KTArenaManageLayer* manage = openRoster(w, main);
    check(w, "the members after the invitation", manage->listView->itemTotal,
          1 + kt::json::size(worldArena(w)["members"]));
    w.say("the roster again (\"ym\"): the captain and " + shown(row(manage->listView, 1), "name"));
    check(w, "the invited member", shown(row(manage->listView, 1), "name"),
          kt::json::stringAt(kt::json::element(worldArena(w)["members"], 0), "name"));
    expectLevels(w, manage, "after the invitation");
    w.tap(manage->personalButton);
    PersonalManageLayer* screen = nullptr;
    w.until("the personal formations", [&] { return idle() && (screen = onTop<PersonalManageLayer>()) != nullptr; });
    // A squad with a leader that is not the defence formation yet.
    int column = -1;
    for (int i = 0; i < 4 && column < 0; ++i) {
        const int g = PersonalManageLayer::groupOfColumn(i);
        if (PersonalManageLayer::leaderOf(g) != 0 && g != player()->arenaDefenceSquad) column = i;
    }
    for (int i = 0; i < 4 && column < 0; ++i)
        if (PersonalManageLayer::leaderOf(PersonalManageLayer::groupOfColumn(i)) != 0) column = i;
    if (column < 0) w.fail(kExitStepMissed, "a squad with a leader");
    TMButton* button = squadButton(screen->contentNode, 10 + column);
    if (!button) w.fail(kExitStepMissed, "the defence block's squad button");
    const int group = PersonalManageLayer::groupOfColumn(column);
    const int sets = worldArena(w)["formationsSet"].asInt();
    const uint64_t rosters = w.repliesRead("ym");
    w.tap(button);
    w.until("the formation set", [&] { return idle() && worldArena(w)["formationsSet"].asInt() == sets + 1; });
    w.untilRead("the roster refreshed (\"ym\")", "ym", rosters);
    expectLevels(w, manage, "after the formation set");
    check(w, "the defence squad chosen", player()->arenaDefenceSquad, group);
    check(w, "the defence squad", player()->arenaDefenceSquad, worldArena(w)["defence"].asInt());
    check(w, "the attack squad", player()->arenaAttackSquad, worldArena(w)["attack"].asInt());
    w.say("the personal formations: squad " + std::to_string(column + 1) +
          " made the defence formation (\"ys\"), the roster refreshed (\"ym\")");
    leave(w, screen, "the formations to close");
    leave(w, manage, "the roster to close");
}

// The roster's rows against the order the server holds.
void expectRoster(Walker& w, KTArenaManageLayer* manage, const std::string& when, bool asAnswered = true) {
    const Json::Value& roster = worldArena(w)["roster"];
    check(w, "the roster's rows " + when, manage->listView->itemTotal, kt::json::size(roster));
    for (int i = 0; i < manage->listView->itemTotal && i < kt::json::size(roster); ++i)
        check(w, "roster row " + std::to_string(i + 1) + " " + when, shown(row(manage->listView, i), "name"),
              kt::json::toString(kt::json::element(roster, i)));
    expectLevels(w, manage, when, asAnswered);
}

// Waits until the reply to the roster's request is taken in.
void rosterAnswered(Walker& w, const char* what) {
    w.frames(2);
    w.until(what, [&] { return idle() && w.quiet(); });
}

// The captain's management: a member's row selected and the captain's swap button swaps
// their places ("yn"); the member's remove button removes it ("ye"); the disband button
// disbands the team ("yd"), whose notice leads home. The arena's entry then opens the entry
// screen again.
void manageTeam(Walker& w, KeltoWarsLayer*& wars) {
    const uint64_t opponents = w.repliesRead("yg");
    w.tap(wars->doorEntries[kArenaEntry]);
    KTArenaMainLayer* main = openedOnTeam(w, opponents, "again");
    w.until("the team arena again", [&] {
        return idle() && (main = onTop<KTArenaMainLayer>()) != nullptr && main->list && main->list->itemTotal > 0;
    });
    {
        Built team = w.built("yo");
        team.skip(1);
        check(w, "the team's name again", shown(main, "teamName"), team.str());
        team.skip(2);  // the rank, the battles fought
        check(w, "the personal score again", player()->arenaScore, team.i32());
    }
    expectTeamKept(w, "again");
    expectOpponents(w, main, "before the swap");
    KTArenaManageLayer* manage = openRoster(w, main);
    const engine::RefPtr<KTArenaManageLayer> keep(manage);
    expectRoster(w, manage, "before the swap");
    const std::string member = shown(row(manage->listView, 1), "name");
    w.tap(Walker::byName(row(manage->listView, 1), "select"));
    w.until("the swap buttons", [&] { return Walker::byName(row(manage->listView, 0), "swap")->isVisible(); });
    w.tap(Walker::byName(row(manage->listView, 0), "swap"));
    rosterAnswered(w, "the swapped roster");
    w.say("the captain swaps " + member + " to the front (\"yn\"): first " + shown(row(manage->listView, 0), "name"));
    expectRoster(w, manage, "after the swap", false);

    engine::Node* remove = nullptr;
    for (int i = 0; i < manage->listView->itemTotal && !remove; ++i)
        if (shown(row(manage->listView, i), "name") == member)
            remove = Walker::byName(row(manage->listView, i), "remove");
    if (!remove) w.fail(kExitStepMissed, "the member's remove button");
    w.tap(remove);
    confirm(w, "removerMember");
    rosterAnswered(w, "the roster without the member");
    w.say(member + " removed (\"ye\"): " + std::to_string(manage->listView->itemTotal) + " row(s)");
    expectRoster(w, manage, "after the removal", false);

    w.tap(manage->deleteButton);
    confirm(w, "deleteTeam");
    confirm(w, "deleteTeamDone");
    w.until("the home screen", [] { return idle() && atHome(); });
    w.say("the team disbanded (\"yd\"): its notice leads home");

    ScreenUI* hub = ScreenUI::instance();
    w.tap(hub->getTabItem(kFightTab));
    w.until("the wars hub's door", [&] {
        return idle() && (wars = KeltoWarsLayer::shown()) != nullptr && wars->page == KeltoWarsLayer::kDoor;
    });
    w.frames(90);
    w.tap(wars->doorEntries[kArenaEntry]);
    w.until("the arena's entry screen", [&] { return idle() && onTop<CreateTeamMainLayer>() != nullptr; });
    w.say("without a team the arena's entry (\"yo\") opens the entry screen again");
}

// Without a team the player is invited: the mailbox's arena tab ("yj") lists the invitation,
// whose agree button joins the team ("yp"); the arena's entry opens it with the player a
// member, whose roster's leave button leaves it ("yf") and the notice leads home.
void joinAndLeave(Walker& w) {
    backToVillage(w);
    const uint64_t boxes = w.repliesRead("ml");
    w.tap(VillageMenu::shared()->getButton("messageButt.png"));
    // The mailbox the box opens with, as the client took it.
    w.untilRead("the mailbox's answer", "ml", boxes);
    expectMailboxTaken(w, "as the invited player opens the box");
    KTMessageLayer* box = nullptr;
    w.until("the message box", [&] { return idle() && (box = onTop<KTMessageLayer>()) != nullptr && box->listView; });
    {
        // The box asks for the invitations as it opens: the client keeps them (the arena
        // tab's badge counts them) until the tab asks again.
        Built opened = w.built("yj");
        const Json::Value& kept = arena()->inviteMessages;
        const int32_t n = opened.i32();
        check(w, "the invitations kept as the box opens", kt::json::size(kept), n);
        for (int32_t i = 0; i < n && opened.ok(); ++i) {
            const Json::Value& k = kt::json::element(kept, i);
            opened.skip(1);
            check(w, "invitation " + std::to_string(i + 1) + "'s team id kept", kt::json::intAt(k, "inviteTeamId"),
                  opened.i32());
            check(w, "invitation " + std::to_string(i + 1) + "'s team kept", kt::json::stringAt(k, "inviteTeamName"),
                  opened.str());
        }
    }
    w.tap(box->tabs[KTMessageLayer::kArenaTab]);
    w.until("the arena tab",
            [&] { return idle() && w.quiet() && box->currentTab == KTMessageLayer::kArenaTab && box->listView; });
    Built invitations = w.built("yj");
    const int32_t n = invitations.i32();
    check(w, "the invitations", box->listView->itemTotal, n);
    if (n < 1) w.fail(kExitStepMissed, "an invitation");
    invitations.skip(1);
    const int32_t teamId = invitations.i32();
    const std::string team = invitations.str();
    engine::Node* row = Walker::byName(box->listView, "row0");
    w.expectShows(Walker::byName(row, "name"), "the inviting team", team);
    w.tap(row);
    KTMessageArenaMenu* menu = nullptr;
    w.until("the invitation's menu",
            [&] { return (menu = onPopups<KTMessageArenaMenu>()) != nullptr && menu->isShown; });
    // The agree button answers the team the invitation named.
    check(w, "the inviting team's id", menu->inviterTeamId, teamId);
    w.tap(Walker::byName(menu, "agree"));
    w.frames(2);
    w.until("the invitation taken", [&] { return idle() && w.quiet(); });
    w.say("the mailbox's arena tab (\"yj\") lists the invitation of " + team + ", taken (\"yp\")");
    backToVillage(w);

    w.tap(ScreenUI::instance()->getTabItem(kFightTab));
    KeltoWarsLayer* wars = nullptr;
    w.until("the wars hub's door", [&] {
        return idle() && (wars = KeltoWarsLayer::shown()) != nullptr && wars->page == KeltoWarsLayer::kDoor;
    });
    w.frames(90);
    const uint64_t opponents = w.repliesRead("yg");
    w.tap(wars->doorEntries[kArenaEntry]);
    KTArenaMainLayer* main = openedOnTeam(w, opponents, "as joined");
    w.until("the joined team's arena", [&] {
        return idle() && (main = onTop<KTArenaMainLayer>()) != nullptr && main->list && main->list->itemTotal > 0;
    });
    Built joined = w.built("yo");
    joined.skip(1);
    check(w, "the joined team's name", shown(main, "teamName"), joined.str());
    joined.skip(2);  // the rank, the battles fought
    check(w, "the personal score as joined", player()->arenaScore, joined.i32());
    expectTeamKept(w, "as joined");
    expectOpponents(w, main, "as joined");
    KTArenaManageLayer* manage = openRoster(w, main);
    const engine::RefPtr<KTArenaManageLayer> keep(manage);
    w.say("the arena opens " + shown(main, "teamName") +
          " (\"yo\"), the roster (\"ym\"): " + std::to_string(manage->listView->itemTotal) + " members");
    expectRoster(w, manage, "as a member");
    if (!manage->leaveButton) w.fail(kExitStepMissed, "a member's leave button");
    w.tap(manage->leaveButton);
    confirm(w, "existTeam");
    confirm(w, "existTeamDone");
    w.until("the home screen", [] { return idle() && atHome(); });
    w.say("the member leaves the team (\"yf\"): its notice leads home");
}

// The player rows of the last ranking answer ("sr"): a spare int, the id, the name, the vip
// level, the level, then the amount looted today on the looting tab. The row shows the name,
// the level and the amount; the fame tab's visit button carries the id it asks for; the
// client keeps the id (the own place is found by it) and the vip level.
void expectPlayerRows(Walker& w, KeltoLeaderboardLayer* board, const Json::Value& kept, bool looting) {
    Built rows = w.built("sr");
    const int32_t n = rows.i32();
    check(w, looting ? "the looting rows" : "the fame rows", board->listView->itemTotal, n);
    check(w, looting ? "the looting rows kept" : "the fame rows kept", kt::json::size(kept), n);
    for (int32_t i = 0; i < n && rows.ok() && i < board->listView->itemTotal; ++i) {
        rows.skip(1);
        const int32_t id = rows.i32();
        const std::string name = rows.str();
        const int32_t vip = rows.i32();
        const int32_t level = rows.i32();
        const std::string what = (looting ? "looting row " : "fame row ") + std::to_string(i + 1) + "'s ";
        engine::Node* r = row(board->listView, i);
        const Json::Value& k = kt::json::element(kept, i);
        check(w, what + "name", shown(r, "name"), name);
        check(w, what + "level", shown(r, "level"), std::to_string(level));
        check(w, what + "id kept", kt::json::intAt(k, "user_id"), id);
        check(w, what + "vip level kept", kt::json::intAt(k, "vip_level"), vip);
        if (looting) w.expectIn(what + "amount looted", shown(r, "looted"), std::to_string(rows.i32()));
        if (engine::Node* visit = Walker::byName(r, "visit")) check(w, what + "visited id", visit->getTag(), id);
    }
}

void rankings(Walker& w, KeltoWarsLayer* wars) {
    w.tap(wars->rankingButton);
    KeltoLeaderboardLayer* board = nullptr;
    w.until("the rankings", [&] {
        return idle() && (board = onTop<KeltoLeaderboardLayer>()) != nullptr && board->listView->itemTotal > 0;
    });
    const ReturnKeltoLeaderboardData* data = ReturnKeltoLeaderboardData::shared();
    w.say("the ranking button opens the fame tab (\"sr\" 0): " + std::to_string(board->listView->itemTotal) +
          " rows, first " + shown(row(board->listView, 0), "name") + ", " + Walker::textOf(board->myRankLabel));
    expectPlayerRows(w, board, data->playerRankingJson, false);
    const uint64_t asked = w.repliesRead("sr");
    w.tap(board->lootButton);
    w.untilRead("the looting ranking (\"sr\" 1)", "sr", asked);
    w.until("the looting tab", [&] { return idle() && board->currentType == 1; });
    expectPlayerRows(w, board, data->secondRankingJson, true);
    w.say("the looting tab (\"sr\" 1): first " + shown(row(board->listView, 0), "name") + " " +
          shown(row(board->listView, 0), "looted") + " looted, " + Walker::textOf(board->myRankLabel));
    w.tap(board->teamButton);
    w.until("the team tab", [&] { return w.quiet() && idle() && board->currentType == 2; });
    check(w, "the teams", board->listView->itemTotal, worldArena(w)["teamRows"].asInt());
    {
        // The team rows as built: a spare int, the server, zone, team id, name and score each,
        // then the own team's place. The visit button asks by the server and id the client keeps.
        Built teams = w.built("yi");
        teams.skip(1);
        const int32_t n = teams.i32();
        check(w, "the team rows kept", kt::json::size(data->teamRankingJson), n);
        for (int32_t i = 0; i < n && teams.ok(); ++i) {
            const Json::Value& kept = kt::json::element(data->teamRankingJson, i);
            engine::Node* r = row(board->listView, i);
            const std::string what = "team row " + std::to_string(i + 1) + "'s ";
            teams.skip(1);
            check(w, what + "server kept", kt::json::stringAt(kept, "severName"), teams.str());
            check(w, what + "zone", shown(r, "zone"), teams.str());
            check(w, what + "id kept", kt::json::intAt(kept, "teamId"), teams.i32());
            check(w, what + "name", shown(r, "name"), teams.str());
            w.expectIn(what + "score", shown(r, "score"), std::to_string(teams.i32()));
        }
        check(w, "the own team's place kept", data->myTeamRank, teams.i32());
    }
    w.expectIn("the own team's place", Walker::textOf(board->myRankLabel),
               std::to_string(worldArena(w)["teamPlace"].asInt()));
    w.say("the team tab (\"yi\"): " + std::to_string(board->listView->itemTotal) + " teams, first " +
          shown(row(board->listView, 0), "name") + ", " + Walker::textOf(board->myRankLabel));
    w.tap(Walker::byName(row(board->listView, 0), "visit"));
    VisitTeamLayer* roster = nullptr;
    w.until("the ranked team's roster", [&] { return idle() && (roster = onTop<VisitTeamLayer>()) != nullptr; });
    w.say("its first row's visit button shows " + shown(roster, "title") + " (\"ym\"), first " +
          shown(row(roster->scrollView, 0), "name"));
    check(w, "the ranked team's first member", shown(row(roster->scrollView, 0), "name"),
          kt::json::toString(kt::json::element(worldArena(w)["visited"], 0)));
    expectMembers(w, roster->scrollView, roster->currentTab, "in the ranked team's roster");
    leave(w, roster, "the ranked team's roster to close");
    leave(w, board, "the rankings to close");
}

void walkTeamArena(Walker& w) {
    ScreenUI* hub = ScreenUI::instance();
    backToVillage(w);
    w.tap(hub->getTabItem(kFightTab));
    KeltoWarsLayer* wars = nullptr;
    w.until("the wars hub's door", [&] {
        return idle() && (wars = KeltoWarsLayer::shown()) != nullptr && wars->page == KeltoWarsLayer::kDoor;
    });
    w.frames(90);
    w.tap(wars->doorEntries[kArenaEntry]);
    KTArenaMainLayer* main = foundTeam(w);
    invite(w, main);
    rankRewardsAndRules(w, main);
    visitOpponents(w, main);
    challenge(w, main);
    exchange(w, main);
    formations(w, main);
    leave(w, main, "the arena to close");
    w.until("the door again", [&] { return idle() && (wars = KeltoWarsLayer::shown()) != nullptr; });
    rankings(w, wars);
    w.until("the door after the rankings", [&] {
        return idle() && (wars = KeltoWarsLayer::shown()) != nullptr && wars->page == KeltoWarsLayer::kDoor;
    });
    manageTeam(w, wars);
    joinAndLeave(w);
    backToVillage(w);
    w.say("back on the home screen");
}

}  // namespace

void addTeamArenaWalk(WalkTable& table) {
    table.addOnce("teamarena", walkTeamArena, "a player founds one team; the next run finds it standing");
}

}  // namespace kt::walks
