// The practice maps, by the PvE hub's practice entry ("1a"; the story's first boss brought
// the player up to its level), and the hub opens the maps on 219; the first
// map's first difficulty opens its stage map; stage 1 is fought ("1b") to its result and
// the run stands at stage 2; the sweep ("1d") replays the run to the best stage and shows
// what each stage paid; in the shop ("1e") a row is bought ("1g") and the rows renewed
// for the price asked ("1f").
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/KTTaskChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskBattleWin.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskSelect.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskSelectLevel.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskShop.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/PictureSizes.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/answers/Energy.h"
#include "host/services/walks/CoalitionBattles.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/RowSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

KeltoWarsResultLayer* openResult() {
    KeltoWarsResultLayer* result = KeltoWarsResultLayer::existing();
    return result && result->getParent() ? result : nullptr;
}

template <class T>
T* onPopups() {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return nullptr;
    for (engine::Object* o : *hub->getPopupStack())
        if (auto* t = dynamic_cast<T*>(o)) return t;
    return nullptr;
}

// The toasts of the gold and the silver a purchase pays.
constexpr int kGoldTip = 50128;
constexpr int kSilverTip = 50258;
// The thing index a sweep row lists its silver under.
constexpr int kSilverThing = 49108;

int crystals() { return ReturnBaseData::instance()->getItemCount(ReturnPracticeTaskData::kPracticeCurrency); }
// The id of the bag's entry of the crystals, 0 when it holds none.
int crystalEntryId() {
    const ReturnBaseData* record = ReturnBaseData::instance();
    for (const Json::Value& e : kt::json::member(record->getBaseDataJson(), "propsListJson"))
        if (kt::json::intAt(e, "props_index") == ReturnPracticeTaskData::kPracticeCurrency)
            return kt::json::intAt(e, "props_id");
    return 0;
}
std::string shown(engine::Node* screen, const char* name) { return Walker::textOf(Walker::byName(screen, name)); }

// The amount a toast of that tip shows among `shown` and not among `before`; "none" when no
// toast of the tip came.
std::string toastAmount(int tipId, const std::vector<std::string>& before, const std::vector<std::string>& shown) {
    const std::string marked = TMStringFromFormat(KTStatic::shared()->getTipByID(tipId), {"\x01"});
    const size_t cut = marked.find('\x01');
    if (cut == std::string::npos) return "none";
    const std::string prefix = marked.substr(0, cut), suffix = marked.substr(cut + 1);
    for (const std::string& t : shown) {
        if (std::find(before.begin(), before.end(), t) != before.end()) continue;
        if (t.size() > prefix.size() + suffix.size() && t.compare(0, prefix.size(), prefix) == 0 &&
            t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
            return t.substr(prefix.size(), t.size() - prefix.size() - suffix.size());
    }
    return "none";
}

// One map's record the client keeps against the next record of the answer as built.
void expectMapRecordAsBuilt(Walker& w, Built& b, const Json::Value& map, const std::string& which) {
    b.skip(1);
    for (const char* key : {"isopen", "totaltimes", "currenttimes", "id", "currentlevel"})
        w.expect(which + key, kt::json::intAt(map, key), b.i32());
    const Json::Value& top = kt::json::member(map, "toplevel");
    const int modes = b.i32();
    w.expect(which + "modes", kt::json::size(top), modes);
    for (int m = 0; m < modes && m < kt::json::size(top) && b.ok(); ++m) {
        const Json::Value& row = kt::json::element(top, m);
        const int k = b.i32();
        w.expect(which + "difficulties", kt::json::size(row), k);
        for (int d = 0; d < k && b.ok(); ++d)
            w.expect(which + "best stage of mode " + std::to_string(m) + " difficulty " + std::to_string(d + 1),
                     d < kt::json::size(row) ? kt::json::element(row, d).asInt() : -1, b.i32());
    }
    w.expect(which + "run", kt::json::intAt(map, "iscontinue"), b.i32());
}

// The maps' records the client keeps (the maps, difficulties and stage maps draw from them)
// against the "1a" answer as built.
void expectMapsAsBuilt(Walker& w) {
    Built b = w.built("1a");
    const Json::Value& maps = ReturnPracticeTaskData::shared()->practiceTaskData;
    const int n = b.i32();
    w.expect("the practice's maps (\"1a\")", kt::json::size(maps), n);
    for (int i = 0; i < n && i < kt::json::size(maps) && b.ok(); ++i)
        expectMapRecordAsBuilt(w, b, kt::json::element(maps, i), "the practice map " + std::to_string(i + 1) + "'s ");
}

// The record of the map played, which a fight or a sweep answer leads with.
void expectPlayedMapAsBuilt(Walker& w, Built& b, const std::string& code) {
    const ReturnPracticeTaskData* m = ReturnPracticeTaskData::shared();
    expectMapRecordAsBuilt(w, b, kt::json::element(m->practiceTaskData, m->currentType),
                           "the played map's (\"" + code + "\") ");
}

// The crystals the client holds against the server's.
void expectCrystals(Walker& w, const std::string& after) {
    w.expect("the crystals after " + after, crystals(), w.world().features["practice"]["crystals"].asInt());
}

// The sweep's rows the client keeps (the sweep result lists them) against "1d" as built,
// from its start stage on.
void expectSweepAsBuilt(Walker& w) {
    const ReturnPracticeTaskData* m = ReturnPracticeTaskData::shared();
    Built b = w.built("1d");
    expectPlayedMapAsBuilt(w, b, "1d");
    w.expect("the sweep's first stage", m->sweepStartStage, b.i32());
    w.expect("the energy after the sweep (\"1d\")", ReturnBaseData::instance()->getEnergy(), b.i32());
    const int n = b.i32();
    const Json::Value& rows = m->practiceTaskSweepData;
    w.expect("the swept stages", kt::json::size(rows), n);
    for (int r = 0; r < n && r < kt::json::size(rows) && b.ok(); ++r) {
        const std::string which = "swept stage " + std::to_string(m->sweepStartStage + r) + "'s ";
        b.skip(1);
        const int silver = b.i32();
        b.skip(3);
        // What the row lists: the cards, items and gems the stage paid, then its silver.
        std::vector<std::pair<int, int>> paid;
        for (int i = 0, cards = b.i32(); i < cards && b.ok(); ++i) {
            b.skip(2);
            paid.emplace_back(b.i32(), 1);
            b.skip(1);
        }
        for (int i = 0, items = b.i32(); i < items && b.ok(); ++i) {
            b.skip(2);
            const int index = b.i32();
            paid.emplace_back(index, b.i32());
            b.skip(1);
        }
        for (int i = 0, gems = b.i32(); i < gems && b.ok(); ++i) {
            b.skip(2);
            paid.emplace_back(b.i32(), 1);
        }
        paid.emplace_back(kSilverThing, silver);
        const Json::Value& row = kt::json::element(rows, r);
        w.expect(which + "things", kt::json::size(row), static_cast<int64_t>(paid.size()));
        for (size_t j = 0; j < paid.size() && static_cast<int>(j) < kt::json::size(row); ++j) {
            const Json::Value& e = kt::json::element(row, static_cast<int>(j));
            w.expect(which + "thing " + std::to_string(j + 1), kt::json::intAt(e, "index"), paid[j].first);
            w.expect(which + "thing " + std::to_string(j + 1) + "'s count", kt::json::intAt(e, "count"),
                     paid[j].second);
        }
    }
}

// The shop the client took from the last answer of `code` ("1e", or "1f" after its
// crystals), against the answer as built.
void expectShopAsBuilt(Walker& w, const std::string& code) {
    Built b = w.built(code);
    if (code == "1f") w.expect("the crystals after the renewal (\"1f\")", crystals(), b.i32());
    const Json::Value& shop = ReturnPracticeTaskData::shared()->practiceTaskShopData;
    w.expect("the shop's renewals (\"" + code + "\")", kt::json::intAt(shop, "refresh_times"), b.i32());
    w.expect("the shop's renewal time", kt::json::intAt(shop, "refresh_time"), b.i32());
    expectRowsAsBuilt(w, "the shop's goods", kt::json::member(shop, "item"), b, 1,
                      {{"index"}, {"count"}, {"price"}, {"isbuy"}});
}

void walkPractice(Walker& w) {
    backToVillage(w);
    // The run has no art: the list panel and the map pictures get a size, so the
    // difficulties and the stages lie on the screen as they do on a device.
    engine::PictureSizes* sizes = engine::PictureSizes::shared();
    sizes->set("thing_zuhejinengdi.png", engine::Size(300, 130));
    for (const char* word : {"miaomushan", "longdidong", "shigulin"})
        for (int frame = 0; frame < 3; ++frame)
            sizes->set("xl_" + std::string(word) + std::to_string(frame) + ".png", engine::Size(320, 120));
    for (const char* panel : {"zd_shenglineirongdi.png", "zd_shibaineirongdi.png"})
        sizes->set(panel, engine::Size(280, 260));
    // The top bar holds the sweep button clear of the back button.
    sizes->set("MW_topbg.png", engine::Size(320, 80));
    // And the maps' curtain its height, so the rules button on it stands below the top bar.
    sizes->set("smeltCurtain.png", engine::Size(320, 150));
    for (const char* map : {"xl_rumiaomushanbeijing.png", "xl_rulongdidongbeijing.png", "xl_rushigulinbeijing.png"})
        sizes->set(map, engine::Size(300, 420));
    // The fights and items before have left the client the world's energy, which the
    // practice's stages spend.
    w.expect("the energy the answers sent", ReturnBaseData::instance()->getEnergy(),
             kt::services::worldEnergy(w.world()));
    KTTaskChoiceWay* way = openPveHub(w);
    w.expect("the player's level against the practice's entry level",
             w.world().player.level >= KTTaskChoiceWay::practiceOpenLevel(), true);
    w.tap(way->practiceButton);
    w.say("the task tab's PvE hub: its practice entry (level " + std::to_string(KTTaskChoiceWay::practiceOpenLevel()) +
          ") sends \"1a\", energy " + std::to_string(ReturnBaseData::instance()->getEnergy()));
    PracticeTaskChoiceWay* maps = nullptr;
    w.until("the practice maps", [&] { return idle() && (maps = onTop<PracticeTaskChoiceWay>()) != nullptr; });
    expectMapsAsBuilt(w);
    int open = 0;
    for (TMButton* b : maps->mapButtons) open += b->isTouchEnabled();
    w.say("the hub opens the maps on 219: " + std::to_string(open) + " of 3 open, map 1 runs " + shown(maps, "runs0") +
          (Walker::byName(maps, "lock2") ? ", map 3 locked" : ""));
    readRules(w, maps, "the practice", 4);

    w.tap(maps->mapButtons[0]);
    PracticeTaskSelect* select = nullptr;
    w.until("the difficulties", [&] { return (select = onTop<PracticeTaskSelect>()) != nullptr; });
    w.frames(2);
    w.say("map 1's difficulties: " + std::to_string(select->list->itemTotal) + ", " +
          std::to_string(select->getSelectIndex()) + " reached");
    // The list opens on the highest difficulty reached: a swipe to the right brings the first in.
    engine::Node* first = w.need("the first difficulty", [select] { return Walker::byName(select, "difficulty0"); });
    const float width = GameLayer::instance()->winSize.width;
    auto firstInView = [first, width] {
        const float x = first->convertToWorldSpace(engine::Vec2(first->getContentSize().width / 2, 0)).x;
        return x > 0 && x < width;
    };
    for (int swipe = 0; !firstInView() && swipe < 8; ++swipe) {
        const engine::Vec2 middle = select->list->convertToWorldSpace(
            engine::Vec2(0.5f * select->list->getViewSize().width, 0.5f * select->list->getViewSize().height));
        w.drag(engine::Vec2(middle.x - 80, middle.y), engine::Vec2(middle.x + 80, middle.y), true);
        w.frames(10);
    }
    w.tap(first);
    PracticeTaskSelectLevel* stages = nullptr;
    w.until("the stage map", [&] { return (stages = onTop<PracticeTaskSelectLevel>()) != nullptr; });
    w.frames(2);
    w.say("difficulty 1's stage map: runs " + Walker::textOf(stages->timesLabel) + ", " +
          Walker::textOf(stages->topLevelLabel));

    const int crystalsBefore = crystals();
    const uint64_t fights = w.repliesRead("1b");
    w.tap(stages->stageButtons[0]);
    w.untilRead("the stage's answer (\"1b\")", "1b", fights);
    {
        Built fought = w.built("1b");
        expectPlayedMapAsBuilt(w, fought, "1b");
        w.expect("the energy after the stage (\"1b\")", ReturnBaseData::instance()->getEnergy(), fought.i32());
        w.expect("the stage's win (\"1b\")",
                 kt::json::intAt(ReturnWarsProcessData::shared()->battleJson, "user_is_win"), fought.i32());
    }
    // The map's record (22 ints), the energy and the win come first.
    expectPlayedFightAsBuilt(w, "1b", 24, "the practice fight");
    w.until(
        "the result screen", [] { return openResult() != nullptr; }, 120);
    ReturnPracticeTaskData* m = ReturnPracticeTaskData::shared();
    {
        // The stage's pay, after the map's record, the energy and the win.
        Built fought = w.built("1b");
        fought.skip(24);
        skipRecord(w, fought);
        fought.skip(5);  // the totals, checked against the server's below
        for (int i = 0, cards = fought.i32(); i < cards && fought.ok(); ++i) fought.skip(4);
        for (int i = 0, items = fought.i32(); i < items && fought.ok(); ++i) {
            fought.skip(1);
            const int id = fought.i32();
            const int index = fought.i32();
            const int count = fought.i32();
            fought.skip(1);
            if (index != ReturnPracticeTaskData::kPracticeCurrency) continue;
            w.expect("the crystals the stage paid", kt::json::intAt(m->practiceTaskBattleData, "xianshi"), count);
            // The first crystals make the bag's entry of them, under the server's id.
            if (crystalsBefore == 0) w.expect("the bag's entry of the crystals", crystalEntryId(), id);
        }
    }
    // The stage's pay leaves the client the totals the server keeps.
    w.expect("the silver after the stage (\"1b\")", ReturnBaseData::instance()->getSilver(), w.world().player.silver);
    w.expect("the gold after the stage (\"1b\")", ReturnBaseData::instance()->getGold(), w.world().player.gold);
    expectCrystals(w, "the stage (\"1b\")");
    w.say("\"1b\" plays stage 1 in mode 300 to its result: silver +" + std::to_string(m->battleSilverGained) +
          ", crystals +" + std::to_string(kt::json::intAt(m->practiceTaskBattleData, "xianshi")));
    KeltoWarsResultLayer* result = openResult();
    if (engine::Node* box = result->resultPanel ? result->resultPanel->getChildByTag(1) : nullptr) {
        w.tap(box);
        w.until("the drop", [result] { return result->rewardDrawn; });
    }
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    w.until("the stage map again", [&] { return !openResult() && onTop<PracticeTaskSelectLevel>() == stages; });
    w.frames(2);
    w.say("back on the map: runs " + Walker::textOf(stages->timesLabel) + ", stage 2 " +
          (stages->enterable.size() > 1 && stages->enterable[1] ? "is next" : "is not open"));

    const uint64_t sweeps = w.repliesRead("1d");
    w.tap(stages->sweepButton);
    w.untilRead("the sweep's answer (\"1d\")", "1d", sweeps);
    expectSweepAsBuilt(w);
    PracticeTaskBattleWin* swept = nullptr;
    w.until("the sweep result", [&] { return idle() && (swept = onPopups<PracticeTaskBattleWin>()) != nullptr; });
    w.until("the sweep shown", [&] { return swept->isShown; });
    w.say("\"1d\" sweeps " + std::to_string(swept->rowList->itemTotal) + " stage(s) from stage " +
          std::to_string(m->sweepStartStage) + ": crystals " + std::to_string(crystals()) + ", energy " +
          std::to_string(ReturnBaseData::instance()->getEnergy()));
    w.expect("the energy left after the stages", ReturnBaseData::instance()->getEnergy(),
             kt::services::worldEnergy(w.world()));
    w.expect("the silver after the sweep", ReturnBaseData::instance()->getSilver(), w.world().player.silver);
    w.expect("the gold after the sweep", ReturnBaseData::instance()->getGold(), w.world().player.gold);
    expectCrystals(w, "the sweep");
    w.tap(Walker::byName(swept, "close"));
    w.until("the sweep result closed", [] { return onPopups<PracticeTaskBattleWin>() == nullptr; });

    w.tap(stages->closeBtn);
    w.until("the difficulties again", [&] { return onTop<PracticeTaskSelect>() == select; });
    w.tap(select->closeBtn);
    w.until("the maps again", [&] { return onTop<PracticeTaskChoiceWay>() == maps; });
    w.frames(2);
    w.say("the maps show the run: map 1 runs " + shown(maps, "runs0"));

    w.tap(maps->shopButton);
    PracticeTaskShop* shop = nullptr;
    w.until("the shop", [&] {
        return idle() && (shop = onTop<PracticeTaskShop>()) != nullptr && shop->goodsList->itemTotal > 0 &&
               Walker::byName(shop->goodsList, "row0");
    });
    w.frames(2);
    expectShopAsBuilt(w, "1e");
    w.say("\"1e\" fills the shop: " + std::to_string(shop->goodsList->itemTotal) + " rows, crystals " +
          shown(shop, "amount"));
    const int before = crystals();
    const std::vector<std::string> toastsBefore = toasts(w);
    w.tap(Walker::byName(Walker::byName(shop->goodsList, "row0"), "buy"));
    w.until("the purchase's answer (\"1g\")", [&w] { return idle() && w.quiet(); });
    {
        Built bought = w.built("1g");
        w.expect("the crystals after the purchase", crystals(), bought.i32());
        bought.skip(1);
        // The silver and gold it pays show as toasts.
        const std::vector<std::string> shownToasts = toasts(w);
        auto gained = [](int n) { return n > 0 ? std::to_string(n) : std::string("none"); };
        w.expect("the silver the purchase's toast shows", toastAmount(kSilverTip, toastsBefore, shownToasts),
                 gained(bought.i32()));
        w.expect("the silver after the purchase", static_cast<int64_t>(ReturnBaseData::instance()->getSilver()),
                 bought.i32());
        w.expect("the gold the purchase's toast shows", toastAmount(kGoldTip, toastsBefore, shownToasts),
                 gained(bought.i32()));
        w.expect("the gold after the purchase", static_cast<int64_t>(ReturnBaseData::instance()->getGold()),
                 bought.i32());
    }
    w.frames(2);
    w.say("\"1g\" buys row 1: crystals " + std::to_string(before) + " -> " + shown(shop, "amount"));

    // The renewal asks its price first; the crystals the server took are that price.
    const int beforeRenewal = crystals();
    w.tap(Walker::byName(shop, "renew"));
    MyAlertView* ask = waitQuestion(w, PracticeTaskShop::kRefreshTag);
    const std::string asked = ask->getMessages().empty() ? std::string() : ask->getMessages()[0];
    w.tap(ask->getConfirmButton());
    w.until("the renewal (\"1f\")", [&] { return idle() && crystals() != beforeRenewal; });
    w.frames(2);
    expectShopAsBuilt(w, "1f");
    w.expectIn("the renewal's price", asked, " " + std::to_string(beforeRenewal - crystals()) + " ");
    w.expectShows(Walker::byName(shop, "amount"), "the crystals after the renewal",
                  std::to_string(w.world().features["practice"]["crystals"].asInt()));
    w.say("the renewal asks \"" + asked + "\"; \"1f\" renews the rows: crystals " + std::to_string(beforeRenewal) +
          " -> " + shown(shop, "amount"));
    backToVillage(w);
    w.say("back on the home screen");
}

}  // namespace

void addPracticeWalk(WalkTable& table) {
    table.addOnce("practice", walkPractice, "the stage it fights moves the run on past stage 1");
}

}  // namespace kt::walks
