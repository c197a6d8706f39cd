// The gem tests' fixture: the gem static data, the main game with its hub, a small player
// record and a fresh gem model for every test.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/LabelTTF.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {

// Tests derived from this fixture write straight into the player record, open a real screen on the
// hub and then drive it by taps, direct calls or replies. The gem model belongs to a shared
// controller that outlives a single test, so it is reset at both ends.
class GemTest : public CardTest {
protected:
    static constexpr int kUserId = 4242;

    void SetUp() override {
        // The base set-up comes first because the pictures, the root and the record used below
        // come from it.
        CardTest::SetUp();
        // Changed before KTStatic is initialised further down, so files that init reads come from
        // the gems fixture.
        engine::FileUtils::shared()->setResourceRoot(fixturePath("gems"));
        // Sizes of the pictures taps and layouts depend on.
        pictures.set("squadHeadBg_0.png", {50, 50});
        pictures.set("publicStarBar.png", {300, 20});
        pictures.set("squadCellBg02.png", {60, 24});
        pictures.set("publicArrowIcon.png", {14, 14});
        pictures.set("bs_baoshixiangqianhoudedi.png", {40, 40});
        pictures.set("bs_huixiangqiankuang.png", {40, 40});
        pictures.set("equip_changeButt.png", {30, 30});
        pictures.set("bs_xiexia.png", {30, 30});
        pictures.set("bs_chongzhuanniu.png", {80, 30});
        pictures.set("sureButt.png", {70, 30});
        pictures.set("publicThingButt.png", {70, 30});
        pictures.set("alert_girl.png", {120, 200});
        pictures.set("littleSizeRect.png", {180, 100});
        pictures.set("alert_sure.png", {60, 30});
        pictures.set("alert_cancel.png", {60, 30});
        pictures.set("bg_yellow.png", {300, 360});
        pictures.set("bg_dark.png", {320, 380});
        // These buttons share one size because the tests only need something to tap, not a
        // particular layout.
        for (const char* button :
             {"bshc_jia.png", "bshc_jian.png", "bs_jiahao.png", "bs_jianhao.png", "bs_hechenge.png",
              "bs_baodihecheng.png", "bshc_MAX_1.png", "sxhc_resetButt.png", "fenjieanniu.png",
              "bshc_baoshirongheanniu.png", "boss_duihuan1.png", "bshc_duihuandi.png", "bshc_zhuandi.png",
              "bshc_ronghe.png", "bshc_duocaironghe.png", "bshc_fenjie.png", "bshc_hecheng.png", "backButt.png"})
            pictures.set(button, {30, 24});
        // The new object becomes the shared one before init runs, so code reached from init
        // through shared() meets this object and not the previous one.
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        root->setGameState(GameLayer::kStateMainGame);
        root->setUserID(kUserId);
        // Looked up only after the main game state is set; the pointer is borrowed, not owned.
        hub = ScreenUI::existing();
        ASSERT_NE(hub, nullptr);
        // Many tests demand an exact number of sent frames, or none, so a heartbeat sent while
        // frames are stepped would upset their counts.
        KTServer::shared()->stopHeartBeat();
        ReturnCommandData::installRoutes();
        WaitForNetwork::closeAllNetwork();
        // A reference into the live record: the assignments below change the player's data itself.
        Json::Value& d = doc();
        d["level"] = 20;
        d["gold"] = 500;
        d["silver"] = 9000;
        // The key must keep this spelling, since the exchange tests set the fragments through it
        // and JsonCpp would quietly create a new member for another one.
        d["gemFragmenst"] = 40;
        // Both lists are objects keyed by the id as a string, not arrays; starting them empty lets
        // a test count on exactly the gems it adds.
        d["gemListJson"] = Json::Value(Json::objectValue);
        d["propsListJson"] = Json::Value(Json::objectValue);
        gems()->resetForTests();
    }
    // The hub is emptied and two frames are run while it still exists; the base tear-down has to
    // come last.
    void TearDown() override {
        gems()->resetForTests();
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        stepFrames(2);
        WaitForNetwork::closeAllNetwork();
        CardTest::TearDown();
    }

    static KTGemController* gems() { return KTGemController::shared(); }
    static KTGemModel& model() { return *KTGemController::shared()->getModel(); }

    // The defaults of -1 put the gem in the bag; item 70 with pos 0 would set it into the first
    // slot of piece 70. Adding an id again replaces its entry. An open screen is not told, so a
    // test that changes gems later refreshes it.
    void addGem(int id, int index, int item = -1, int pos = -1) {
        Json::Value g;
        g["gem_id"] = id;
        g["gem_index"] = index;
        g["gem_level"] = 1;
        g["gem_exp"] = 0;
        g["gem_itemid"] = item;
        g["gem_pos"] = pos;
        doc()["gemListJson"][std::to_string(id)] = g;
    }
    void addPiece(int id, std::vector<int> slots, int index = 40101) {
        Json::Value p;
        p["props_id"] = id;
        p["props_index"] = index;
        p["props_type"] = 0;
        p["props_count"] = 1;
        p["props_slot"] = Json::Value(Json::arrayValue);
        for (int c : slots) p["props_slot"].append(c);
        doc()["propsListJson"][std::to_string(id)] = p;
    }
    // Shares propsListJson with addPiece, so a bag item and a piece must not use the same id: the
    // later one would replace the earlier.
    void addBagItem(int id, int index, int count) {
        Json::Value p;
        p["props_id"] = id;
        p["props_index"] = index;
        p["props_type"] = 20;
        p["props_count"] = count;
        doc()["propsListJson"][std::to_string(id)] = p;
    }
    const Json::Value& gem(int id) const {
        return ReturnBaseData::instance()->getBaseDataJson()["gemListJson"][std::to_string(id)];
    }
    // Where a gem lies: {item, slot}; {-1, -1} in the bag.
    std::pair<int, int> placeOf(int id) const {
        // An unknown id reads as {0, 0}, not {-1, -1}, because JsonCpp turns a null value into 0.
        const Json::Value& g = gem(id);
        return {g["gem_itemid"].asInt(), g["gem_pos"].asInt()};
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    template <class T>
    T* topScreen() const {
        // Null stands both for an empty stack and for a top screen of another type, so one null
        // check covers both.
        engine::Array* stack = hub->getScreenStack();
        if (!stack || stack->count() == 0) return nullptr;
        return dynamic_cast<T*>(stack->lastObject());
    }
    // The open alert with this tag, or null.
    MyAlertView* openAlert(const std::string& tag) const {
        for (MyAlertView* a : onRoot<MyAlertView>())
            if (!a->isClosed() && a->alertTag == tag) return a;
        return nullptr;
    }
    // Taps an alert's first or second button once its buttons take taps.
    void pressAlert(MyAlertView* a, bool confirm) {
        // A failed ASSERT ends only this helper; the calling test carries on with its next line.
        ASSERT_NE(a, nullptr);
        MyMenuItemSprite* button = confirm ? a->getConfirmButton() : a->getCancelButton();
        ASSERT_NE(button, nullptr);
        // Waits at most 300 frames, so a button that stays disabled fails the test instead of
        // hanging it.
        for (int i = 0; i < 300 && !button->isEnabled(); ++i) stepFrames(1);
        ASSERT_TRUE(button->isEnabled()) << "the alert's button never took taps";
        tapNode(button);
        stepFrames(2);
    }
    // A tap on the middle of a gem slot (its origin).
    static void tapSlot(engine::Node* slot) { tap(slot->convertToWorldSpace(engine::Vec2(0, 0))); }
    // A reply as the dispatcher hands it over, through its hand-off.
    static void reply(const std::string& code, int status, const Wire& body = Wire()) {
        dispatchReply(code, status, body.bytes);
    }

    ScreenUI* hub = nullptr;
};

}  // namespace kt::test
