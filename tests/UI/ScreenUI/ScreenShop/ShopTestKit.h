// The bag and shop tests' fixture: the "shop" static data, the main game with its hub, a
// small player record, the requests sent and the toasts shown.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "framework/TMHttp.h"
#include "tests/support/NetHarness.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {

// Brings up a running main game over small static data and hands tests the means to fill the
// record, answer requests and read what came out. SetUp() goes in a fixed order: static data,
// picture sizes, the main game state that gives the hub, then the record's values and the recorder
// of sent frames. Tests write entries through doc(), step frames, and look at the hub's stacks,
// the notices and alerts on the root, or the recorded requests. TearDown() undoes this before the
// base fixture takes the game down.
class ShopTest : public CardTest {
protected:
    static constexpr int kUserId = 4242;

    void SetUp() override {
        CardTest::SetUp();
        // Switched before the static data object is made, so that what init() loads through
        // FileUtils comes from the "shop" folder.
        engine::FileUtils::shared()->setResourceRoot(fixturePath("shop"));
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        // The hub's bars and the bag's panel and buttons, so that layouts land where they
        // would and taps reach what they aim at.
        const float W = root->winSize.width;
        // These sizes are registered before setGameState(), after which the hub is expected to
        // exist, so its first layout already uses them.
        pictures.set("downUIBg.png", engine::Size(W, 50));
        pictures.set("noticeBarBg.png", engine::Size(W, 30));
        pictures.set("upUIBg.png", engine::Size(W, 60));
        pictures.set("publicDownUI.png", engine::Size(W, 120));
        pictures.set("smeltCurtain.png", engine::Size(W, 24));
        pictures.set("bg_shiyong.png", engine::Size(60, 28));
        pictures.set("bg_shurushuliang.png", engine::Size(50, 24));
        pictures.set("bg_shangcheng.png", engine::Size(40, 40));
        pictures.set("squadHeadBg_0.png", engine::Size(60, 60));
        pictures.set("publicStarBar.png", engine::Size(W - 50, 20));
        root->setGameState(GameLayer::kStateMainGame);
        root->setUserID(kUserId);
        hub = ScreenUI::existing();
        // A fatal failure here leaves SetUp() at once, and googletest then skips the test body.
        ASSERT_NE(hub, nullptr);
        KTServer::shared()->stopHeartBeat();
        ReturnCommandData::installRoutes();
        WaitForNetwork::closeAllNetwork();
        Json::Value& d = doc();
        d["level"] = 30;
        d["gold"] = 500;
        d["silver"] = 9000;
        d["energy"] = 10;
        d["stamina"] = 5;
        // The lists start as empty objects, not null. Each is keyed by the id written as a string,
        // so card 7 stands under "7".
        d["cardListJson"] = Json::Value(Json::objectValue);
        d["gemListJson"] = Json::Value(Json::objectValue);
        d["propsListJson"] = Json::Value(Json::objectValue);
        sent = std::make_unique<SentFrames>();
        // The login screen the fixture passed through asks for nothing more.
        if (root->getLoadScreen()) TMHttp::shared()->cancelRequestsForTarget(root->getLoadScreen());
        // Alerts left from the start of the game are closed and a frame is stepped, so openAlert()
        // later finds what the test itself raised.
        for (MyAlertView* a : onRoot<MyAlertView>()) a->closeAlertView();
        stepFrames(1);
    }
    void TearDown() override {
        // Released here because a fixture member would otherwise live on until after
        // CardTest::TearDown().
        sent.reset();
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        stepFrames(2);
        WaitForNetwork::closeAllNetwork();
        CardTest::TearDown();
    }

public:
    // The player's things (public: table rows set them up).
    void addCard(int id, int index, int starStep = 0, int squadPos = 0) {
        Json::Value c;
        c["card_id"] = id;
        c["card_index"] = index;
        c["card_level"] = 1;
        c["card_style"] = 0;
        c["starStep"] = starStep;
        // Only position 0 takes squadPos; positions 1 to 5 are written as 0. Adding an id a second
        // time replaces its entry.
        for (int g = 0; g < 6; ++g) c["card_pos" + std::to_string(g)] = g == 0 ? squadPos : 0;
        doc()["cardListJson"][std::to_string(id)] = c;
    }
    void addGem(int id, int index, int item = -1, int pos = -1) {
        Json::Value g;
        g["gem_id"] = id;
        g["gem_index"] = index;
        // Index 43103 gives level 3.
        g["gem_level"] = index % 100;  // as the record reader sets it: the static level
        g["gem_exp"] = 0;
        g["gem_itemid"] = item;
        g["gem_pos"] = pos;
        doc()["gemListJson"][std::to_string(id)] = g;
    }
    void addPiece(int id, int index, int starStep = 0, int squadPos = 0) {
        Json::Value p;
        p["props_id"] = id;
        p["props_index"] = index;
        // Pieces and items share propsListJson and differ by props_type, 0 here and 4 in
        // addItem(). An id used for both would keep only the later entry.
        p["props_type"] = 0;
        p["props_count"] = 1;
        p["starStep"] = starStep;
        for (int g = 0; g < 6; ++g) p["props_pos" + std::to_string(g)] = g == 0 ? squadPos : 0;
        doc()["propsListJson"][std::to_string(id)] = p;
    }
    void addItem(int id, int index, int count) {
        Json::Value p;
        p["props_id"] = id;
        p["props_index"] = index;
        p["props_type"] = 4;
        p["props_count"] = count;
        doc()["propsListJson"][std::to_string(id)] = p;
    }

protected:
    const Json::Value& base() const { return ReturnBaseData::instance()->getBaseDataJson(); }

    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        // Counts a notice even while its background is still hidden; shownToasts() leaves those
        // out.
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    // The toasts whose picture shows by now.
    std::vector<std::string> shownToasts() const {
        std::vector<std::string> out;
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) {
            if (n->getBackground()->isVisible()) out.push_back(n->getTextLabel()->getString());
        }
        return out;
    }
    MyAlertView* openAlert() const {
        for (MyAlertView* a : onRoot<MyAlertView>()) {
            // A closed alert can still be on the root, so the first one not closed is taken.
            if (!a->isClosed()) return a;
        }
        return nullptr;
    }
    std::string alertTag() const {
        MyAlertView* a = openAlert();
        // An empty string means either no open alert or an open one with an empty tag.
        return a ? a->alertTag : std::string();
    }
    // Presses the open alert's first ("sure") or second button.
    void answerAlert(bool sure) {
        MyAlertView* a = openAlert();
        ASSERT_NE(a, nullptr);
        // Calls the alert's handler with the button as sender, so no touch has to reach it. The
        // cast gives both branches one pointer type.
        a->buttDown(sure ? static_cast<engine::Object*>(a->getConfirmButton()) : a->getCancelButton());
        stepFrames(1);
    }
    template <class T>
    T* topScreen() const {
        engine::Array* stack = hub->getScreenStack();
        if (!stack || stack->count() == 0) return nullptr;
        // Null also when the top screen is of another type, so this serves as a check of which
        // screen is up.
        return dynamic_cast<T*>(stack->lastObject());
    }
    std::string topScreenName() const {
        engine::Array* stack = hub->getScreenStack();
        if (!stack || stack->count() == 0) return {};
        auto* n = dynamic_cast<engine::Node*>(stack->lastObject());
        return n ? n->typeName() : "";
    }
    int popups() const { return static_cast<int>(hub->getPopupStack()->count()); }
    // The sent request's fields after the user id.
    std::vector<int32_t> fieldsOf(const GameFrame& f) const {
        std::vector<int32_t> out;
        // The first four bytes are the user id and are skipped. A payload of 12 bytes gives two
        // big-endian fields, read at 4 and 8; a tail shorter than four bytes is dropped.
        for (size_t at = 4; at + 4 <= f.payload.size(); at += 4) out.push_back(readInt32BE(f.payload.data() + at));
        return out;
    }
    // The one request of that code, as its fields; fails when there is not exactly one.
    std::vector<int32_t> onlyRequest(const std::string& code) const {
        std::vector<int32_t> out;
        size_t n = 0;
        for (const GameFrame& f : sent->frames()) {
            if (f.code == code) {
                out = fieldsOf(f);
                ++n;
            }
        }
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. With
        // several matches the fields returned are those of the last.
        EXPECT_EQ(n, 1u) << "requests \"" << code << "\"";
        return out;
    }
    static void reply(const std::string& code, int status, const Wire& body = Wire()) {
        dispatchReply(code, status, body.bytes);
    }

    ScreenUI* hub = nullptr;
    std::unique_ptr<SentFrames> sent;
};

}  // namespace kt::test
