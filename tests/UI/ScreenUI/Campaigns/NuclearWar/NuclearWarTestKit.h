// The nuclear-war tests' fixture: the campaign's fixture set (thirty stages, the
// "worldwar" configuration, VIP limits, tips), the root layer in the main game with its
// hub, a fresh player record, model and comment state, and the replies as the server
// writes them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/BarrageLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarLevel.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"
#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "tests/UI/ScreenUI/Campaigns/BossSceneTest.h"
#include "tests/support/BattleRecord.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"
#include "tests/support/Wire.h"

namespace kt::test {

// Base of the stage ids used in the tests: the default fight reply reports 7002, one above it, as
// the furthest stage.
constexpr int kFirstStage = 7001;

struct CardGain {
    int id, index, style;
};
struct ItemGain {
    int id, index, count;
};
struct GemGain {
    int id, index;
};

// Appends three lists in a fixed order: cards, items, gems. Each starts with its count, so an
// empty list is a single 0 and no gains at all are three zeros. Every row begins with a 0, and an
// item row also ends with one: the item {5, 2, 10} is written as 1, 0, 5, 2, 10, 0. The same Wire
// is returned so a caller can take its bytes directly.
inline Wire& gains(Wire& w, const std::vector<CardGain>& cards, const std::vector<ItemGain>& items,
                   const std::vector<GemGain>& gems) {
    w.i32(static_cast<int32_t>(cards.size()));
    for (const CardGain& c : cards) w.ints({0, c.id, c.index, c.style});
    w.i32(static_cast<int32_t>(items.size()));
    for (const ItemGain& i : items) w.ints({0, i.id, i.index, i.count, 0});
    w.i32(static_cast<int32_t>(gems.size()));
    for (const GemGain& g : gems) w.ints({0, g.id, g.index});
    return w;
}

// "3b": score gained, score, fights left, the furthest stage, the fight, the totals, gains.
struct FightReply {
    int scoreGained = 30, score = 130, left = 4, levelId = kFirstStage + 1, win = 1;
    int silver = 1500, gold = 200;
    std::vector<CardGain> cards;
    std::vector<ItemGain> items;
    std::vector<GemGain> gems;
    Bytes bytes() const {
        Wire w;
        w.ints({scoreGained, score, left, levelId, win});
        // The battle record sits between the five leading numbers and the totals, so the totals
        // can only be found by reading the record to its exact end.
        w.raw(recordBytes(quietBattle(1)));
        // Only the silver and gold totals carry values, in the third and fifth places; the
        // remaining places are sent as 0.
        w.ints({0, 0, silver, 0, gold});
        return gains(w, cards, items, gems).bytes;
    }
};

// "3d": score, the totals and what they gained, then the things bought.
struct BuyReply {
    int score = 50, silverGained = 0, silver = 1000, goldGained = 0, gold = 100;
    std::vector<CardGain> cards;
    std::vector<ItemGain> items;
    std::vector<GemGain> gems;
    Bytes bytes() const {
        Wire w;
        // Each gained amount comes directly before its total, silver first and then gold, after
        // the score and a 0.
        w.ints({score, 0, silverGained, silver, goldGained, gold});
        return gains(w, cards, items, gems).bytes;
    }
};

// Writes the score and the row count, then four numbers per row: a 0 and the three given values.
// Two rows make 2 + 2 * 4 = 10 numbers.
inline Bytes shopBytes(int score, const std::vector<std::array<int, 3>>& rows) {
    Wire w;
    w.ints({score, static_cast<int32_t>(rows.size())});
    for (const auto& r : rows) w.ints({0, r[0], r[1], r[2]});
    return w.bytes;
}

// Gives each test the same start: no screens open, 100 gold, 1000 silver, a reinitialised model,
// comments switched off and a fixed random seed. The model, chat data and waits are shared objects
// that outlive a test, so they are reset here and the chat and waits again afterwards. Tests open
// the campaign, go on to a battlefield's map, and answer alerts through press().
class NuclearWarTest : public BossSceneTest {
protected:
    const char* fixtureSet() const override { return "nuclear"; }
    void SetUp() override {
        // The base setup has to come first, since the hub and the player record are used right
        // after it.
        BossSceneTest::SetUp();
        hub->closeScreenChildrens();
        rec()->setGold(100);
        rec()->setSilver(1000);
        m = ReturnNuclearWarData::shared();
        m->init();
        ReturnChatData::shared()->barrageOn = false;
        ReturnChatData::shared()->clearBarrageAllData();
        // A fixed seed makes the random draws repeat from run to run, which the tests on batch
        // sizes, font sizes and colours depend on.
        engine::Random::seed(7);
    }
    void TearDown() override {
        // Screens and waits are closed while the base fixture is still up; its own teardown comes
        // last.
        hub->closeScreenChildrens();
        WaitForNetwork::closeAllNetwork();
        ReturnChatData::shared()->barrageOn = false;
        ReturnChatData::shared()->clearBarrageAllData();
        BossSceneTest::TearDown();
    }

    // On screen now: the label and every parent visible.
    bool visibleText(const std::string& text) const {
        for (engine::Node* n = findByText(root, text); n; n = n->getParent())
            if (!n->isVisible()) return false;
        // The loop also ends normally when the text was not found at all, so this second lookup
        // separates "missing" from "visible".
        return findByText(root, text) != nullptr;
    }
    std::string tip(int id) const { return KTStatic::shared()->getTipByID(id); }
    // Builds a request body as the client sends it: the player's id, followed by the given bytes.
    Bytes user(const Bytes& rest = {}) const { return Wire().i32(root->getUserID()).raw(rest).bytes; }

    template <class T>
    T* top() const {
        auto* stack = hub->getScreenStack();
        // Null for an empty stack and also when the top screen is of another type, so a null check
        // tests both.
        return stack->count() ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
    }
    NuclearWarChoiceWay* openCampaign() {
        NuclearWarChoiceWay::open();
        stepFrames(1);
        return top<NuclearWarChoiceWay>();
    }
    NuclearWarLevel* openMap(NuclearWarChoiceWay* screen, int battlefield) {
        tapNode(screen->battlefieldButtons[battlefield]);
        stepFrames(1);
        return top<NuclearWarLevel>();
    }
    MyAlertView* alert() const {
        std::vector<MyAlertView*> all = findAll<MyAlertView>(root);
        // Searches from the last alert found and skips closed ones, which may still hang in the
        // node tree after closeAlertView().
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (!(*it)->isClosed()) return *it;
        return nullptr;
    }
    void press(MyAlertView* a, int button) {
        // The delegate is handed only the alert, so the pressed button has to be stored on it
        // before the call. The alert is then closed and one frame stepped, so the effects are in
        // place when this returns.
        a->pressedTag = button;
        a->getDelegate()->AlertViewButtDown(a);
        a->closeAlertView();
        stepFrames(1);
    }

    ReturnNuclearWarData* m = nullptr;
};

}  // namespace kt::test
