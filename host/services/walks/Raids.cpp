// The wars hub: the fight tab opens its door; the rank-battle entry lists three rivals
// ("cl") and the refresh asks for the next three; the last rival's challenge opens the fight
// preview, whose challenge plays the fight ("cb", mode 1) to its result, and the won fight
// brings new rivals. The enemy tab lists the page's enemy ("cl" 10), whose revenge button
// fights it the same way; the exchange tab shows the merit-credit rows ("gl"), the refresh
// fetches the credit ("sc") and the first row's exchange claims its rank-reward items
// ("gr"). Back on the door the robbery entry lists its rivals; the first one's quick-grab
// button arms the preview, whose challenge settles two robberies at once ("cd") in the
// result popup, with a hero card and an element pill credited; the exchange tab lists the
// score offers ("xx") and the first is bought ("xe"). Every row is checked against the
// answer the server built, and every fight against the player it fought.
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Raids/KTItemExchangeListCell.h"
#include "Classes/UI/ScreenUI/Raids/KeltoChangeCell.h"
#include "Classes/UI/ScreenUI/Raids/KeltoOpponentCells.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsPreview.h"
#include "Classes/UI/ScreenUI/Raids/QuickGrabResultLayer.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoItemListData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnQuickGrabData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Menu.h"
#include "engine/PictureSizes.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/walks/CoalitionBattles.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/RivalSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

constexpr int kFightTab = 3;
// The tip of the robbery page's line of silver looted today.
constexpr int kTipLooted = 51376;

ReturnBaseData* player() { return ReturnBaseData::instance(); }
std::string shown(engine::Node* root, const char* name) { return Walker::textOf(Walker::byName(root, name)); }

// What the wars answers built last (answers/Raids.cpp keeps it in its state).
const Json::Value& built(Walker& w) { return w.world().features["raids"]; }

std::vector<KeltoEnemyCell*> enemyRows(KeltoWarsLayer* wars) {
    std::vector<KeltoEnemyCell*> rows;
    for (const auto& cell : wars->enemyCells) rows.push_back(cell.get());
    return rows;
}

// The target of the last fight the server played.
int lastFightTarget(Walker& w) {
    const Json::Value& fights = w.world().features["battle"]["fights"];
    return kt::json::intAt(kt::json::element(fights, kt::json::size(fights) - 1), "target");
}

KTRewardLayer* topReward() {
    engine::Array* popups = ScreenUI::instance()->getPopupStack();
    return popups && popups->count() > 0 ? dynamic_cast<KTRewardLayer*>(popups->lastObject()) : nullptr;
}

KeltoWarsLayer* hubOn(int page) {
    KeltoWarsLayer* wars = KeltoWarsLayer::shown();
    return wars && wars->page == page && idle() ? wars : nullptr;
}

template <class T>
T* open() {
    T* layer = T::existing();
    return layer && layer->getParent() ? layer : nullptr;
}

// Waits for the door's entries to slide in, then taps one.
void tapEntry(Walker& w, KeltoWarsLayer* wars, int entry) {
    w.frames(90);
    w.tap(wars->doorEntries[entry]);
}

void openList(Walker& w, KeltoWarsLayer*& wars, int entry, int page, const char* what) {
    tapEntry(w, wars, entry);
    w.until(what, [&] { return (wars = hubOn(page)) != nullptr && wars->list && Walker::byName(wars->list, "name"); });
}

// The preview's challenge plays the fight ("cb") to its result; the result's return button
// brings the hub back. The server must have fought the row's player.
void playFight(Walker& w, KeltoWarsPreview* preview, KeltoWarsLayer*& wars, int32_t target, const std::string& what) {
    for (const char* panel : {"zd_shenglineirongdi.png", "zd_shibaineirongdi.png"})
        engine::PictureSizes::shared()->set(panel, engine::Size(280, 260));
    const uint64_t fights = w.repliesRead("cb");
    w.tap(Walker::byName(preview, "challenge"));
    // Energy, stamina and the win come before the record.
    w.untilRead(what + ": the answer (\"cb\")", "cb", fights);
    Built fought = w.built("cb");
    for (const char* key : {"user_energy", "user_stamina", "user_is_win"})
        w.expect(what + ": the fight's " + key, kt::json::intAt(ReturnWarsProcessData::shared()->battleJson, key),
                 fought.i32());
    expectFightAsBuilt(w, fought, what);
    expectResultAsBuilt(w);
    KeltoWarsResultLayer* result = nullptr;
    w.until(
        what + "'s result", [&] { return (result = open<KeltoWarsResultLayer>()) != nullptr; }, 120);
    const Json::Value& record = ReturnWarsProcessData::shared()->battleJson;
    w.say(what + " plays its fight (\"cb\", mode " + std::to_string(GameLayer::instance()->battleMode) +
          ") to its result: " + (ReturnWarsProcessData::shared()->isLastFightWin() ? "won" : "lost") + " against " +
          kt::json::stringAt(kt::json::member(record, "user_data"), "defend_name"));
    w.expect(what + ": the player the server fought", lastFightTarget(w), target);
    if (engine::Node* box = result->resultPanel ? result->resultPanel->getChildByTag(1) : nullptr) {
        w.tap(box);
        w.until("the drop", [result] { return result->rewardDrawn; });
    }
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    w.until("the hub after the fight", [&] {
        return !open<KeltoWarsResultLayer>() && !open<KeltoWarsProcessLayer>() && idle() && w.quiet() &&
               KeltoWarsLayer::shown() != nullptr;
    });
    wars = KeltoWarsLayer::shown();
    w.say("back on the wars hub, page " + std::to_string(wars->page));
    w.expect(what + ": the silver", player()->getSilver(), w.world().player.silver);
    w.expect(what + ": the gold", player()->getGold(), w.world().player.gold);
    w.expect(what + ": the level", player()->getLevel(), w.world().player.level);
}

// The quick grab the client took against the last "cd" as built, read by the game's own
// readers on a stream of the walk's: the energy, stamina and record, each robbery's win,
// result and drop (by the kind read first), the silver looted today the last robbery leaves
// and the energy's last recovery. Gives that silver looted today.
int expectQuickGrabAsBuilt(Walker& w) {
    Built built = w.built("cd");
    const std::vector<uint8_t> bytes = built.rest();
    TMInputStream s;
    if (!bytes.empty()) s.initWithData(bytes.data(), static_cast<unsigned>(bytes.size()));
    Json::Value doc(Json::objectValue);
    doc["user_energy"] = s.readInt();
    doc["user_stamina"] = s.readInt();
    Json::Value results(Json::arrayValue);
    const int robberies = s.readInt();
    for (int i = 0; i < robberies && !s.isOverrun(); ++i) results[i]["isWin"] = s.readInt();
    ReturnWarsProcessData::readRecordInto(&s, doc);
    const int blocks = s.readInt();
    int looted = 0;
    for (int i = 0; i < blocks && !s.isOverrun(); ++i)
        ReturnWarsProcessData::readResultAndDrop(&s, results[i], looted, ReturnWarsProcessData::DropKind::kAsRead);
    const int recovery = s.readInt();
    if (bytes.empty() || s.isOverrun()) w.fail(kExitStepMissed, "the server's quick grab does not read");
    const ReturnQuickGrabData* held = ReturnQuickGrabData::shared();
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    for (const std::string& part : doc.getMemberNames())
        w.expect("the quick grab's " + part, Json::writeString(compact, held->quickGrabJson.get(part, Json::Value())),
                 Json::writeString(compact, doc[part]));
    w.expect("the quick grab's robberies", Json::writeString(compact, held->quickResultData),
             Json::writeString(compact, results));
    w.expect("the energy's last recovery after the quick grab",
             ReturnUpdateSplitsData::shared()->get_lastRecoveryTime(), recovery);
    w.expect("the silver looted today after the quick grab", player()->getTodaySilver(), looted);
    return looted;
}

KeltoWarsPreview* openPreviewOf(Walker& w, engine::Node* button, const Listed& row, bool rank) {
    w.tap(button);
    KeltoWarsPreview* preview = nullptr;
    w.until("the fight preview", [&] { return (preview = open<KeltoWarsPreview>()) != nullptr; });
    w.say("the fight preview against " + shown(preview, "opponentName") + ", a win " +
          shown(Walker::byName(preview, "win"), "silver") + " silver, " +
          shown(Walker::byName(preview, "win"), "third") + ", a loss " +
          shown(Walker::byName(preview, "lose"), "silver"));
    w.expectShows(Walker::byName(preview, "opponentName"), "the preview's opponent", ":" + row.name);
    if (rank)
        w.expectShows(Walker::byName(Walker::byName(preview, "win"), "third"), "the preview's rank",
                      TMFormat("up to %i", row.rank));
    return preview;
}

// The rank page's refresh flag the client keeps from the last list it read ("cl" on the rank
// page, its enemies' too), against that list as built.
void expectRankMark(Walker& w, const std::string& when) {
    w.expect("the rank page's refresh flag " + when,
             ReturnKeltoFightData::instance()->isRobUpdateButtLightorTodayRankTimes(0), w.built("cl").i32());
}

void fightRankRival(Walker& w, KeltoWarsLayer*& wars) {
    const uint64_t lists = w.repliesRead("cl");
    openList(w, wars, 0, KeltoWarsLayer::kRankPage, "the rank-battle list");
    // The hub keeps the rivals of its last rank list (the battle walk's), checked as they came.
    if (w.repliesRead("cl") > lists) {
        w.say("the rank-battle entry lists its rivals (\"cl\"): first " + shown(wars->list, "name"));
        expectRows(w, rivalRows(wars), "the rank rivals", "Rank: %i");
    } else {
        w.say("the rank-battle entry shows the rivals it kept: first " + shown(wars->list, "name"));
    }
    w.tap(wars->refreshButton);
    w.until("the next rivals", [&] {
        return w.quiet() && (wars = hubOn(KeltoWarsLayer::kRankPage)) != nullptr && wars->list &&
               Walker::byName(wars->list, "name");
    });
    w.say("the refresh asks again (\"cl\"): first " + shown(wars->list, "name"));
    expectRows(w, rivalRows(wars), "the refreshed rivals", "Rank: %i");
    expectRankMark(w, "after the refresh");

    // The last row: the one a player reaches by scrolling past the others.
    const std::vector<KeltoFightCell*> rows = rivalRows(wars);
    const Listed rival = builtList(w).back();
    KeltoWarsPreview* preview = openPreviewOf(w, rows.back()->challengeButton, rival, true);
    playFight(w, preview, wars, rival.id, "the challenge of " + rival.name);
    if (wars->page == KeltoWarsLayer::kRankPage) {
        w.until("the rivals after the win", [&] {
            return w.quiet() && (wars = hubOn(KeltoWarsLayer::kRankPage)) != nullptr && !rivalRows(wars).empty();
        });
        w.say("the won fight asks for new rivals (\"cl\"): first " + shown(wars->list, "name"));
        expectRows(w, rivalRows(wars), "the rivals after the win", "Rank: %i");
        expectRankMark(w, "after the win");
    }
}

// The enemy row's revenge button opens the preview against the enemy, whose challenge
// fights it.
void revenge(Walker& w, KeltoWarsLayer*& wars) {
    const Listed enemy = builtList(w).front();
    KeltoWarsPreview* preview = openPreviewOf(w, wars->enemyCells[0]->revengeButton, enemy, false);
    const uint64_t lists = w.repliesRead("cl");
    playFight(w, preview, wars, enemy.id, "the revenge on " + enemy.name);
    // The won fight asks for the page's list again; the page keeps its refresh flag.
    if (w.repliesRead("cl") > lists) expectRankMark(w, "after the revenge");
    if (wars->page != KeltoWarsLayer::kRankPage || wars->currentTab != KeltoWarsLayer::kEnemies) return;
    w.until("the enemies after the revenge", [&] {
        return w.quiet() && (wars = hubOn(KeltoWarsLayer::kRankPage)) != nullptr && !wars->enemyCells.empty();
    });
    expectRows(w, enemyRows(wars), "the enemies after the revenge", "忍界排位战排名: %i");
}

// The exchange tab's rows against the "gl" the server built: the credit exchanges first (the
// item, its amount and the credit asked), then the rank tiers.
void expectCreditRows(Walker& w, KeltoWarsLayer* wars) {
    Built gl = w.built("gl");
    const int32_t best = gl.i32();
    std::vector<int32_t> statuses(static_cast<size_t>(std::max(0, gl.i32())));
    for (int32_t& s : statuses) s = gl.i32();
    const int32_t offers = gl.i32();
    w.expect("the merit-credit rows", static_cast<int64_t>(wars->exchangeCells.size()),
             static_cast<int64_t>(offers) + static_cast<int64_t>(statuses.size()));
    for (int32_t i = 0; i < offers && gl.ok() && i < static_cast<int32_t>(wars->exchangeCells.size()); ++i) {
        gl.skip(1);
        const int32_t item = gl.i32();
        const int32_t reward = gl.i32();
        const int32_t need = gl.i32();
        engine::Node* row = wars->exchangeCells[static_cast<size_t>(i)].get();
        const std::string what = "credit exchange " + std::to_string(i + 1);
        const std::vector<int32_t> faces = facesOf(dynamic_cast<KeltoChangeCell*>(row)->content);
        w.expect(what + "'s item", faces.empty() ? 0 : faces.front(), item);
        w.expectIn(what + "'s amount", shown(row, "title"), std::to_string(reward));
        w.expectIn(what + "'s price", shown(row, "condition"), std::to_string(need));
    }
    // A rank tier already claimed shows its button spent: untouchable, yet not greyed as an
    // unearned one is.
    for (size_t t = 0; t < statuses.size(); ++t) {
        const size_t at = static_cast<size_t>(std::max(0, offers)) + t;
        if (at >= wars->exchangeCells.size()) break;
        auto* row = dynamic_cast<KeltoChangeCell*>(wars->exchangeCells[at].get());
        const bool spent =
            row && row->claimButton && !row->claimButton->isTouchEnabled() && !row->claimButton->isGrayScale();
        w.expect("rank tier " + std::to_string(t + 1) + " shown claimed", spent, statuses[t] == 1);
        // A tier whose rank the best rank has not reached is greyed.
        const int32_t threshold = kt::json::toInt(
            kt::json::element(kt::json::element(KTStatic::shared()->getConfigJson("reward"), static_cast<int>(t)), 0));
        w.expect("rank tier " + std::to_string(t + 1) + " shown out of reach",
                 row && row->claimButton && row->claimButton->isGrayScale(), statuses[t] != 1 && best > threshold);
    }
}

// The gain toasts open, one text each, as the bundle read up to it was built (its leading int
// next): the gold at once, the silver's node too, shown later.
void expectGainToasts(Walker& w, Built& bundle, const std::string& what) {
    bundle.skip(1);
    const int32_t silver = bundle.i32();
    bundle.skip(1);
    const int32_t gold = bundle.i32();
    std::string wanted;
    const auto told = [&wanted](int tip, int32_t n) {
        if (n < 1) return;
        wanted += (wanted.empty() ? "" : " | ") +
                  TMStringFromFormat(KTStatic::shared()->getTipByID(tip), {std::to_string(n)});
    };
    told(50128, gold);
    told(50258, silver);
    std::string shown;
    for (const std::string& t : toasts(w)) shown += (shown.empty() ? "" : " | ") + t;
    w.expect("the gain toasts of " + what, shown, wanted);
}

void enemiesAndCredit(Walker& w, KeltoWarsLayer*& wars) {
    if (wars->page != KeltoWarsLayer::kRankPage) {
        w.tap(wars->backButton);
        w.until("the door", [&] { return (wars = hubOn(KeltoWarsLayer::kDoor)) != nullptr; });
        openList(w, wars, 0, KeltoWarsLayer::kRankPage, "the rank-battle list");
    }
    w.tap(wars->tabButtons[KeltoWarsLayer::kEnemies]);
    w.until("the enemies", [&] {
        return (wars = hubOn(KeltoWarsLayer::kRankPage)) != nullptr && wars->currentTab == KeltoWarsLayer::kEnemies &&
               !wars->enemyCells.empty();
    });
    w.say("the enemy tab (\"cl\" 10): " + std::to_string(wars->enemyCells.size()) + " enemy, " +
          shown(wars->enemyCells[0].get(), "name"));
    expectRows(w, enemyRows(wars), "the enemies", "忍界排位战排名: %i");
    expectRankMark(w, "with the enemies");
    revenge(w, wars);

    w.tap(wars->tabButtons[KeltoWarsLayer::kExchange]);
    w.until("the merit-credit rows", [&] {
        return (wars = hubOn(KeltoWarsLayer::kRankPage)) != nullptr && wars->currentTab == KeltoWarsLayer::kExchange &&
               !wars->exchangeCells.empty();
    });
    w.say("the exchange tab (\"gl\"): " + std::to_string(wars->exchangeCells.size()) +
          " rows, the first: " + shown(wars->exchangeCells[0].get(), "condition"));
    expectCreditRows(w, wars);
    w.tap(wars->refreshButton);
    w.until("the credit", [&] { return w.quiet() && idle(); });
    w.say("the refresh (\"sc\"): " + Walker::textOf(wars->exchangeValueLabel));
    w.expectIn("the credit shown", Walker::textOf(wars->exchangeValueLabel),
               std::to_string(built(w)["credit"].asInt()));

    // The first row's item, as the server listed it.
    Built gl = w.built("gl");
    gl.skip(1);
    gl.skip(gl.i32());
    gl.skip(2);
    const int32_t rewardItem = gl.i32();
    const int before = player()->getItemCount(rewardItem);
    // The refresh's toast goes first: a toast after the claim is the claim's.
    w.until("the toasts before the claim to go", [&] { return toasts(w).empty(); });
    w.tap(Walker::byName(wars->exchangeCells[0].get(), "claim"));
    w.until("the claim", [&] { return w.quiet() && idle(); });
    {
        Built claim = w.built("gr");
        claim.skip(1);  // the credit
        expectGainToasts(w, claim, "the claim");
    }
    w.expect("the silver after the claim", player()->getSilver(), w.world().player.silver);
    w.expect("the gold after the claim", player()->getGold(), w.world().player.gold);
    const int gained = player()->getItemCount(rewardItem) - before;
    w.say("the first row's exchange (\"gr\"): merit credit " + std::to_string(player()->getCredit()) + ", +" +
          std::to_string(gained) + " rank-reward items");
    w.expect("the rank-reward items gained", gained, built(w)["claimed"].asInt());
    w.expect("the merit credit", player()->getCredit(), built(w)["credit"].asInt());
    KTRewardLayer* display = nullptr;
    w.until("the reward display", [&] { return (display = topReward()) != nullptr; });
    w.tap(display->collectButton);
    w.until("the reward display collected", [display] { return topReward() != display; });
    w.say("the reward display collected");
}

void quickGrab(Walker& w, KeltoWarsLayer*& wars) {
    w.tap(wars->backButton);
    w.until("the door", [&] { return (wars = hubOn(KeltoWarsLayer::kDoor)) != nullptr; });
    openList(w, wars, 1, KeltoWarsLayer::kRobberyPage, "the robbery list");
    w.say("the robbery entry lists its rivals (\"cl\" 1): first " + shown(wars->list, "name") + ", " +
          shown(wars->list, "info"));
    expectRows(w, rivalRows(wars), "the robbery rivals", "Rank: %i");
    // The list's first int says whether a refresh still costs nothing: the robbery page's
    // refresh button is grey when it does not.
    const bool grey = wars->refreshButton && wars->refreshButton->getColor() == kt::raids::kGrey;
    w.expect("the robbery refresh greyed", grey, w.built("cl").i32() == 1);
    const Listed target = builtList(w).front();

    const Json::Value bag =
        kt::json::member(static_cast<const ReturnBaseData*>(player())->getBaseDataJson(), "propsListJson");
    w.tap(rivalRows(wars).front()->quickGrabButton);
    KeltoWarsPreview* preview = nullptr;
    w.until("the armed preview", [&] { return (preview = open<KeltoWarsPreview>()) != nullptr; });
    w.say("the quick-grab button arms the preview against " + shown(preview, "opponentName"));
    w.tap(Walker::byName(preview, "challenge"));
    QuickGrabResultLayer* popup = nullptr;
    // Without faults the answer is in once the requests are quiet: a grab the client refused
    // shows as wrong values, not as a popup that never came.
    w.until("the quick grab's answer",
            [&] { return idle() && ((popup = open<QuickGrabResultLayer>()) != nullptr || (!w.chaos() && w.quiet())); });
    const int looted = expectQuickGrabAsBuilt(w);
    w.until("the quick grab's result", [&] { return idle() && (popup = open<QuickGrabResultLayer>()) != nullptr; });
    const Json::Value& results = ReturnQuickGrabData::shared()->quickResultData;
    const int robberies = kt::json::size(results);
    int won = 0;
    for (int i = 0; i < robberies; ++i) won += kt::json::intAt(kt::json::element(results, i), "isWin") != 0 ? 1 : 0;
    const Json::Value& hero =
        kt::json::element(kt::json::member(kt::json::member(kt::json::element(results, 0), "drop"), "items"), 0);
    const int heroId = kt::json::intAt(hero, "id");
    const bool heroCredited = !player()->getCardJson(2, heroId).isNull();
    w.say("the quick grab (\"cd\"): " + std::to_string(won) + " of " + std::to_string(robberies) + " robberies won, " +
          shown(Walker::byName(popup, "robbery0"), "silver") + " and " +
          shown(Walker::byName(popup, "robbery1"), "silver") + " silver, drops " + shown(popup, "dropCount0") + " " +
          shown(popup, "dropCount1"));
    const Json::Value& grab = built(w)["grab"];
    w.expect("the player the quick grab robbed", grab["target"].asInt(), target.id);
    w.expect("the robberies won", won, grab["won"].asInt());
    for (int i = 0; i < 2; ++i) {
        w.expect("the silver robbed", shown(Walker::byName(popup, "robbery" + std::to_string(i)), "silver"),
                 std::to_string(kt::json::toInt(kt::json::element(grab["silver"], i))));
    }
    w.expect("the silver", player()->getSilver(), w.world().player.silver);
    w.expect("the hero card drop", kt::json::intAt(hero, "index"), grab["hero"].asInt());
    w.expect("hero card " + std::to_string(heroId) + " credited to the record", heroCredited ? 1 : 0, 1);
    // The items the drop credited, counted by the index the server dropped.
    int before = 0;
    for (const Json::Value& entry : bag)
        if (kt::json::intAt(entry, "props_index") == grab["item"].asInt())
            before = kt::json::intAt(entry, "props_count");
    w.expect("the dropped items credited", player()->getItemCount(grab["item"].asInt()) - before,
             grab["items"].asInt());
    w.say("credited: hero card " + std::to_string(heroId) + " (Blade), +1 element pill, silver " +
          std::to_string(player()->getSilver()));

    w.tap(Walker::byName(popup, "toContrast"));
    w.until("the exit button", [popup] { return popup->exitItem->isVisible() && popup->exitItem->getPositionX() > 0; });
    w.say("the line-up contrast: " + shown(popup, "attackName") + " " + shown(popup, "attackTotal") + " against " +
          shown(popup, "defendName") + " " + shown(popup, "defendTotal"));
    const struct {
        engine::MenuItem* tab;
        const char* what;
        const char* key;
    } tabs[] = {{popup->petsTab, "pets", "pets"}, {popup->buildTab, "buildings", "buildings"}};
    for (const auto& t : tabs) {
        w.tap(t.tab);
        w.until(std::string("the contrast's ") + t.what, [&] { return popup->contrastList && popup->contrastScroll; });
        w.say(std::string("the contrast's ") + t.what + " tab: " + std::to_string(popup->contrastScroll->itemTotal) +
              " rows");
        w.expect(std::string("the contrast's ") + t.what, popup->contrastScroll->itemTotal,
                 built(w)["grab"][t.key].asInt());
    }
    w.tap(popup->exitItem);
    w.until("the robbery page again",
            [&] { return !open<QuickGrabResultLayer>() && (wars = hubOn(KeltoWarsLayer::kRobberyPage)) != nullptr; });
    // The page's looted line: what the grab's last robbery left looted today.
    w.expectShows(wars->infoLabels[0], "the robbery page's silver looted today",
                  kt::raids::tipWith(kTipLooted, {looted}));
}

// The score offers' rows against the "xx" the server built: the thing (a hero card for type
// 0, an item for 1), its count, the score and silver asked and the purchases of a limited one.
// The numbers a marked-up label shows (its runs are labels of their own), in order.
std::string numbersIn(const engine::Node* node) {
    if (!node) return {};
    std::string out, number;
    for (const char c : Walker::textOf(node) + " ") {
        if (c >= '0' && c <= '9') {
            number += c;
        } else if (!number.empty()) {
            out += (out.empty() ? "" : ",") + number;
            number.clear();
        }
    }
    for (const engine::Node* child : node->getChildren()) {
        const std::string inner = numbersIn(child);
        if (!inner.empty()) out += (out.empty() ? "" : ",") + inner;
    }
    return out;
}

// The kind and thing of the faces a row shows.
std::string facesShown(engine::Node* row) {
    std::string out;
    for (engine::Node* c : row->getChildren())
        if (auto* face = dynamic_cast<PageOfCard*>(c))
            out += (out.empty() ? "" : ",") + std::to_string(face->kind) + ":" + std::to_string(face->shownTypeId);
    return out;
}

void expectScoreOffers(Walker& w, KeltoWarsLayer* wars) {
    Built xx = w.built("xx");
    const int32_t offers = xx.i32();
    w.expect("the score offers", static_cast<int64_t>(wars->exchangeCells.size()), offers);
    for (int32_t i = 0; i < offers && xx.ok() && i < static_cast<int32_t>(wars->exchangeCells.size()); ++i) {
        xx.skip(2);
        const int32_t type = xx.i32();
        const int32_t thing = xx.i32();
        const int32_t count = xx.i32();
        const int32_t score = xx.i32();
        const int32_t silver = xx.i32();
        const int32_t buyTimes = xx.i32();
        const int32_t bought = xx.i32();
        engine::Node* row = wars->exchangeCells[static_cast<size_t>(i)].get();
        const std::string what = "score offer " + std::to_string(i + 1);
        const int kind = type == 0 ? 2 : type == 1 ? 4 : 0;
        w.expect(what + "'s name", shown(row, "name"), KTStatic::shared()->getCardJsonByString(kind, thing, "name"));
        w.expect(what + "'s count", shown(row, "count"), "x" + std::to_string(count));
        auto* cell = dynamic_cast<KTItemExchangeListCell*>(row);
        if (!cell) w.fail(kExitStepMissed, what + ": not an offer's row");
        w.expect(what + "'s thing", facesShown(cell->content),
                 kind == 0 ? std::string() : std::to_string(kind) + ":" + std::to_string(thing));
        w.expect(what + "'s score and silver", numbersIn(Walker::byName(row, "price")),
                 std::to_string(score) + "," + std::to_string(silver));
        w.expect(what + "'s purchases", shown(row, "times"),
                 buyTimes != 0 ? std::to_string(bought) + "/" + std::to_string(buyTimes) : std::string());
    }
}

void scoreExchange(Walker& w, KeltoWarsLayer*& wars) {
    w.tap(wars->tabButtons[KeltoWarsLayer::kExchange]);
    w.until("the score offers", [&] {
        return (wars = hubOn(KeltoWarsLayer::kRobberyPage)) != nullptr &&
               wars->currentTab == KeltoWarsLayer::kExchange && !wars->exchangeCells.empty();
    });
    engine::Node* row = wars->exchangeCells[0].get();
    w.say("the score exchange (\"xx\"): " + std::to_string(wars->exchangeCells.size()) + " offers, the first " +
          shown(row, "name") + " " + shown(row, "count") + ", bought " + shown(row, "times") + ", score " +
          std::to_string(player()->getscore()));
    expectScoreOffers(w, wars);
    const Json::Value& offer = kt::json::element(built(w)["offers"], 0);
    w.expectIn("the first offer's count", shown(row, "count"), std::to_string(offer["count"].asInt()));
    const int32_t goods = offer["index"].asInt();
    const int pills = player()->getItemCount(goods);
    const int score = player()->getscore();
    const int silver = player()->getSilver();
    w.tap(Walker::byName(row, "buy"));
    w.until("the purchase", [&] { return w.quiet() && idle(); });
    w.frames(2);
    row = wars->exchangeCells[0].get();
    w.say("bought (\"xe\"): +" + std::to_string(player()->getItemCount(goods) - pills) + " element pills, score " +
          std::to_string(score) + " -> " + std::to_string(player()->getscore()) + ", silver -" +
          std::to_string(silver - player()->getSilver()) + ", bought " + shown(row, "times"));
    const Json::Value& purchase = built(w)["purchase"];
    w.expect("the pills bought", player()->getItemCount(goods) - pills, purchase["count"].asInt());
    w.expect("the score spent", score - player()->getscore(), purchase["score"].asInt());
    w.expect("the silver spent", silver - player()->getSilver(), purchase["silver"].asInt());
    w.expect("the row's purchases", shown(row, "times"),
             std::to_string(purchase["bought"].asInt()) + "/" + std::to_string(purchase["buyTimes"].asInt()));
}

void walkRaids(Walker& w) {
    ScreenUI* hub = ScreenUI::instance();
    backToVillage(w);
    w.tap(hub->getTabItem(kFightTab));
    KeltoWarsLayer* wars = nullptr;
    w.until("the wars hub's door", [&] { return (wars = hubOn(KeltoWarsLayer::kDoor)) != nullptr; });
    w.say("the fight tab opens the wars hub's door");
    fightRankRival(w, wars);
    enemiesAndCredit(w, wars);
    quickGrab(w, wars);
    scoreExchange(w, wars);
    w.tap(wars->backButton);
    w.until("the door", [&] { return (wars = hubOn(KeltoWarsLayer::kDoor)) != nullptr; });
    backToVillage(w);
    w.say("back on the home screen");
}

}  // namespace

void addRaidsWalk(WalkTable& table) {
    table.addOnce("wars", walkRaids, "the rival pool moves on with every list and the exchange counts its purchases");
}

}  // namespace kt::walks
