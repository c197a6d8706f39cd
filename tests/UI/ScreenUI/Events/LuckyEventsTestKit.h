// The event tests' fixture: the events fixture set (wheel, card recycle and cells culture
// configuration, offers, things, tips), the root layer in the main game with its hub, fresh
// event models and player record, the server clock, and the replies as the server writes them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Events/ReturnBigWheelData.h"
#include "Classes/UI/ScreenUI/Events/ReturnCCKData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "framework/platform/TMServerManager.h"
#include "tests/UI/ScreenUI/Campaigns/BossSceneTest.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/support/PictureSizeTable.h"
#include "tests/support/TouchHelpers.h"
#include "tests/support/Wire.h"

namespace kt::test {

// ---- replies --------------------------------------------------------------------------------

struct WonCard {
    // cardId names one single card and index its kind: winning {901, 10101} puts the card into the
    // player record under "901".
    int cardId = 0, index = 0, style = 0;
};
struct WonItem {
    int propsId = 0, index = 0, count = 0;
};
struct WonGem {
    int gemId = 0, index = 0;
};

// The count comes first, then four ints a card with a 0 in front. An empty list still writes its
// count of 0, which keeps the fields behind it in place.
inline void writeCards(Wire& w, const std::vector<WonCard>& cards) {
    w.i32(static_cast<int32_t>(cards.size()));
    for (const WonCard& c : cards) w.ints({0, c.cardId, c.index, c.style});
}
inline void writeItems(Wire& w, const std::vector<WonItem>& items) {
    w.i32(static_cast<int32_t>(items.size()));
    for (const WonItem& i : items) w.ints({0, i.propsId, i.index, i.count, 0});
}
inline void writeGems(Wire& w, const std::vector<WonGem>& gems) {
    w.i32(static_cast<int32_t>(gems.size()));
    for (const WonGem& g : gems) w.ints({0, g.gemId, g.index});
}
// Unlike the won things, plain values have no 0 in front of them: {5000} is written as 1, 5000.
inline void writeList(Wire& w, const std::vector<int>& values) {
    w.i32(static_cast<int32_t>(values.size()));
    for (int v : values) w.i32(v);
}

// "af": a shot's result.
struct Shot {
    // A default shot wins nothing, yet goldTotal is 980 where SetUp gives the player 1000, so a
    // test can tell whether the reply's totals reached the record. silverTotal equals the starting
    // 50000 and cannot show that.
    int shotState = 0, isBest = 0, bestReward = 0, pool = 7000, played = 1;
    std::vector<int> silver{};
    int silverTotal = 50000;
    std::vector<int> gold{};
    int goldTotal = 980;
    std::vector<WonCard> cards{};
    std::vector<WonItem> items{};
    std::vector<WonGem> gems{};
    // The totals stand right behind their own lists, not together as in Bundle. In four-byte ints,
    // a shot with one silver, one card, one item and one gem is 104 bytes: 24 of header, 20 of
    // money, 20 of card, 24 of item and 16 of gem.
    Bytes bytes() const {
        Wire w;
        w.ints({shotState, isBest, bestReward, pool, played, 0});
        writeList(w, silver);
        w.i32(silverTotal);
        writeList(w, gold);
        w.i32(goldTotal);
        writeCards(w, cards);
        writeItems(w, items);
        writeGems(w, gems);
        return w.bytes;
    }
};

// "a3": another player's win.
struct WheelPush {
    std::string server = "S7", name = "Rival";
    std::vector<int> silver{}, gold{};
    std::vector<std::pair<int, int>> items{}, heroes{}, gems{};
    int pool = 9000;
    Bytes bytes() const {
        Wire w;
        w.str(server).str(name);
        writeList(w, silver);
        writeList(w, gold);
        // The three lists share one record form and are told apart by their order alone. A thing
        // is named by its kind, such as 43101, with no id of a single piece as in WonGem.
        for (const auto* list : {&items, &heroes, &gems}) {
            w.i32(static_cast<int32_t>(list->size()));
            for (auto [thing, count] : *list) w.ints({0, thing, count});
        }
        w.i32(pool);
        return w.bytes;
    }
};

// "ac" / "ad".
inline Bytes recycleState(int gold, int resets, const std::vector<int>& offers, int refreshTime) {
    Wire w;
    w.ints({gold, resets});
    writeList(w, offers);
    w.i32(refreshTime);
    return w.bytes;
}

// The reward bundle: totals, then the things.
struct Bundle {
    int silverGained = 0, silver = 50000, goldGained = 0, gold = 980;
    std::vector<WonCard> cards{};
    std::vector<WonItem> items{};
    std::vector<WonGem> gems{};
    // Appends to the caller's wire instead of making its own bytes, because a bundle is the tail
    // of a guess's result and is repeated in a row of draws.
    void write(Wire& w) const {
        w.ints({0, silverGained, silver, goldGained, gold});
        writeCards(w, cards);
        writeItems(w, items);
        writeGems(w, gems);
    }
};

// "ae": a guess's result.
struct GuessResult {
    int win = 1, face = 4, kind = 0;
    std::vector<int> removed{};
    Bundle bundle{};
    Bytes bytes() const {
        Wire w;
        w.ints({win, face, kind});
        writeList(w, removed);
        bundle.write(w);
        return w.bytes;
    }
};

// One task of "ap".
struct CultureTask {
    std::string indexId = "t-1";
    int endTime = 0, awardId = 47201, awardNum = 1, maxTimes = 3, curTimes = 0;
    std::vector<int> silver{}, gold{};
    std::vector<std::pair<int, int>> items{};
    // The three reward lists are written even when empty, so a default task ends in three counts
    // of 0 and the next task of cultureList starts right behind them.
    void write(Wire& w) const {
        w.i32(0).str(indexId).ints({endTime, awardId, awardNum, maxTimes, curTimes});
        writeList(w, silver);
        writeList(w, gold);
        w.i32(static_cast<int32_t>(items.size()));
        for (auto [index, num] : items) w.ints({0, index, num});
    }
};
inline Bytes cultureList(const std::vector<CultureTask>& tasks) {
    Wire w;
    w.i32(static_cast<int32_t>(tasks.size()));
    for (const CultureTask& t : tasks) t.write(w);
    return w.bytes;
}

// ---- the fixture -----------------------------------------------------------------------------

class EventsTest : public BossSceneTest {
public:
    // The server clock is set to this fixed time, so tests write end times as offsets from it,
    // such as kNow + 3600.
    static constexpr int kNow = 1000000;

protected:
    const char* fixtureSet() const override { return "luckyevents"; }
    // The base set-up comes first because the hub and the player record used below come from it.
    // The wheel and recycle models are singletons that outlive a test, so they are cleared here,
    // or a test would start with the results of the one before.
    void SetUp() override {
        BossSceneTest::SetUp();
        hub->closeScreenChildrens();
        hub->removeAllGameLayerChildren();
        WaitForNetwork::closeAllNetwork();
        TMServerManager::shared()->selectedServer = nullptr;
        ReturnBigWheelData::shared()->clear();
        ReturnCCKData::shared()->clear();
        rec()->cellsCultureList = Json::Value(Json::arrayValue);
        // Level 30 is above the fixture configuration's wheel limit of 12.
        rec()->setLevel(30);
        rec()->setGold(1000);
        rec()->setSilver(50000);
        rec()->baseDataJson["nickName"] = "Spinner";
        setServerNow(kNow);
        for (const char* p : {"dzp_kaishianniu.png", "dzp_shilianfaanniu.png", "dzp_chakanxiangqing.png", "hs_ding.png",
                              "hs_ban.png", "hs_rumen.png", "hs_chuxue.png", "hs_shengshou.png",
                              "hs_mianfeichongzhi.png", "hs_zuanshichongzhi.png", "hs_shuoming.png"})
            pictures.set(p, engine::Size(60, 30));
        pictures.set("cardBgSmall.png", engine::Size(30, 30));
        pictures.set("dzp_zhuanpandi.png", engine::Size(200, 200));
        pictures.set("dzp_dajiang1.png", engine::Size(80, 80));
        pictures.set("dzp_diwen.png", engine::Size(300, 60));
        pictures.set("bg_yellow.png", engine::Size(280, 360));
        pictures.set("zd_shenglineirongdi.png", engine::Size(280, 260));
        pictures.set("sl_diwenxiaomoji.png", engine::Size(300, 80));
        pictures.set("dl_touxiangdi.png", engine::Size(280, 70));
    }
    void TearDown() override {
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        WaitForNetwork::closeAllNetwork();
        // A test may have pointed this at a server that is a local of its body and is gone by now,
        // so the pointer is dropped before the base tear-down runs.
        TMServerManager::shared()->selectedServer = nullptr;
        BossSceneTest::TearDown();
    }
    static ReturnBigWheelData* wheel() { return ReturnBigWheelData::shared(); }
    static ReturnCCKData* recycle() { return ReturnCCKData::shared(); }
    std::string tip(int id) const { return KTStatic::shared()->getTipByID(id); }
    // The toasts on the root layer, oldest first.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (engine::Node* c : root->getChildren())
            if (auto* n = dynamic_cast<MyMessageNotice*>(c)) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    // The alert open on the root layer, if any.
    MyAlertView* openAlert() const {
        // A closed alert may still be a child of the root, so the type alone is not enough; the
        // first open one in child order is returned.
        for (engine::Node* c : root->getChildren())
            if (auto* a = dynamic_cast<MyAlertView*>(c); a && !a->isClosed()) return a;
        return nullptr;
    }
    // Takes the toasts, alerts and the wait overlay away, and forgets the frames sent.
    void settle() {
        WaitForNetwork::closeAllNetwork();
        // The nodes are gathered first and removed afterwards, because removing a child changes
        // the list that the loop is walking.
        std::vector<engine::Node*> gone;
        for (engine::Node* c : root->getChildren())
            if (dynamic_cast<MyMessageNotice*>(c) || dynamic_cast<MyAlertView*>(c)) gone.push_back(c);
        for (engine::Node* n : gone) n->removeFromParentAndCleanup(true);
        sent.clear();
    }
    template <class T>
    T* top() const {
        // Looks at the last screen only: null means the stack is empty or another kind of screen
        // lies on top.
        engine::Array* stack = hub->getScreenStack();
        return stack->count() ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
    }
    template <class T>
    T* popup() const {
        // Searches the popup stack from its start and returns the first of the type, so it also
        // finds a popup that lies under others.
        engine::Array* popups = hub->getPopupStack();
        for (unsigned i = 0; i < popups->count(); ++i)
            if (auto* p = dynamic_cast<T*>(popups->objectAtIndex(i))) return p;
        return nullptr;
    }
    // The ints after the user id of the last frame of the code.
    std::vector<int32_t> argsOf(const std::string& code) const { return sent.lastInts(code); }
    int owned(const char* list) { return kt::json::size(kt::json::member(rec()->getBaseDataJson(), list)); }

    SentFrames sent;
    ScopedPictureSizes pictures;
};

}  // namespace kt::test
