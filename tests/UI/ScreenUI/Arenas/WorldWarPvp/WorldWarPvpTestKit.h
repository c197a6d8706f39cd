// The world-war tests' fixture: the world-war fixture set, the root layer in the main game
// with its hub, a fresh world-war model, a player with hero cards that fill both PvP squads
// (or a few slots of them), equipment and pets, and the frames sent.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPMainLayer.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPPetChoice.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPSquadLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "host/services/WorldWarPvpReplies.h"
#include "tests/UI/ScreenUI/Campaigns/BossSceneTest.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/support/PictureSizeTable.h"
#include "tests/support/TouchHelpers.h"
#include "tests/support/Wire.h"

namespace kt::test {

namespace worldwar = kt::services::worldwar;

// The world-war model is one shared object, so it is emptied at both ends of a test. The helpers
// write straight into the player's Json record; call them before openMain when the screen has to
// show their cards and pets at once.
class WorldWarTest : public BossSceneTest {
protected:
    static constexpr int kUserId = 4242;
    // Hero cards 7001.. fill the attack squad, 7101.. the defence squad.
    static constexpr int kAttackBase = 7000;
    // Slots count from 1, so slot s is card 7000 + s in the attack squad and 7100 + s in the
    // defence squad. The gap of 100 keeps the ids apart as long as a squad has at most 100 slots.
    static constexpr int kDefenceBase = 7100;
    const char* fixtureSet() const override { return "worldwarpvp"; }
    void SetUp() override {
        // Has to run first: the hub and the root used right below come from the base class.
        BossSceneTest::SetUp();
        hub->closeScreenChildrens();
        hub->removeAllGameLayerChildren();
        WaitForNetwork::closeAllNetwork();
        root->setUserID(kUserId);
        root->battleMode = 0;
        ww()->clearForLogin();
        rec()->setLevel(30);
        rec()->setGold(100);
        rec()->baseDataJson["nickName"] = "Hero";
        rec()->baseDataJson["cardListJson"] = Json::Value(Json::objectValue);
        rec()->baseDataJson["propsListJson"] = Json::Value(Json::objectValue);
        // Pets are an array, while the cards are an object keyed by card id. That is why petSeat
        // takes a position and deadFlag an id.
        rec()->baseDataJson["monsterListJson"] = Json::Value(Json::arrayValue);
        // Fixed sizes for the pictures named here, so positions and touch areas worked out from
        // them do not hang on the picture files.
        pictures.set("squadHeadBg_1.png", engine::Size(50, 50));
        pictures.set("squadBg_1.png", engine::Size(320, 70));
        pictures.set("upUIBg.png", engine::Size(320, 40));
        pictures.set("noKelto.png", engine::Size(120, 160));
        pictures.set("bg_yellow.png", engine::Size(280, 300));
        pictures.set("worldWarPetBtn.png", engine::Size(30, 30));
        pictures.set("worldWarReviveBtn.png", engine::Size(40, 16));
        pictures.set("squadCellBg04.png", engine::Size(60, 16));
        pictures.set("xlw_mo.png", engine::Size(20, 40));
        pictures.set("bx_wenzitiao.png", engine::Size(260, 90));
        pictures.set("MW_cellbg.png", engine::Size(280, 40));
        pictures.set("exchangeButt.png", engine::Size(50, 24));
    }
    void TearDown() override {
        // Screens, waits and the model are cleared while the hub still stands, which is why the
        // base class comes last.
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        WaitForNetwork::closeAllNetwork();
        ww()->clearForLogin();
        BossSceneTest::TearDown();
    }

    static ReturnWorldWarPVPData* ww() { return ReturnWorldWarPVPData::shared(); }

    // A hero card with its slots in the two squads (0: not placed).
    void addCard(int id, int index, int attackSlot, int defenceSlot, int level = 10) {
        Json::Value c(Json::objectValue);
        c["card_id"] = id;
        c["card_index"] = index;
        c["card_level"] = level;
        c["card_pos0"] = 0;
        // The squads are the card's groups 2 (attack) and 3 (defence); group 0 is left unplaced.
        c["card_pos2"] = attackSlot;
        c["card_pos3"] = defenceSlot;
        // Stored under the id, so a second call with the same id replaces the whole card, and a
        // dead flag set before is gone.
        rec()->getBaseDataJson()["cardListJson"][std::to_string(id)] = c;
    }
    // Every slot of both squads (or all but the defence squad's slot `gap`, 1-based).
    void fillSquads(int gap = 0) {
        for (int s = 1; s <= ReturnWorldWarPVPData::kSlots; ++s) {
            addCard(kAttackBase + s, 10101, s, 0);
            // The default gap of 0 matches no slot and leaves both squads full. With gap 3, card
            // 7103 is left out while 7003 is still added.
            if (s != gap) addCard(kDefenceBase + s, 10102, 0, s);
        }
    }
    void setDead(int id, int flag = 1) {
        // Add the card first: indexing a missing id creates an entry that holds nothing but this
        // flag.
        rec()->getBaseDataJson()["cardListJson"][std::to_string(id)]["pvp_isDead"] = flag;
    }
    int deadFlag(int id) const {
        // Reads through the const record, so asking about a card that is not there does not add
        // it.
        return kt::json::intAt(
            kt::json::member(
                kt::json::member(static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getBaseDataJson(),
                                 "cardListJson"),
                id),
            "pvp_isDead");
    }
    void addPet(int id, int index, int level, int seat2 = 0) {
        Json::Value p(Json::objectValue);
        p["monster_id"] = id;
        p["monster_index"] = index;
        p["monster_level"] = level;
        p["monster_pos2"] = seat2;
        p["monster_pos3"] = 0;
        // Appended without a look at the ids, so the same id twice gives two pets.
        rec()->getBaseDataJson()["monsterListJson"].append(p);
    }
    // position is the place in the order of the addPet calls, counted from 0, not the pet's id.
    // Group 2 reads "monster_pos2", group 3 "monster_pos3".
    int petSeat(int position, int group = 2) const {
        const Json::Value& pets = kt::json::member(
            static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getBaseDataJson(), "monsterListJson");
        return kt::json::intAt(kt::json::element(pets, position), ("monster_pos" + std::to_string(group)).c_str());
    }
    void petBuilding(int level) {
        Json::Value b(Json::objectValue);
        b["build_index"] = 92010;
        b["build_level"] = level;
        b["build_pos"] = 1;
        // The list is replaced, not extended: the player has this one building afterwards, and a
        // second call changes its level instead of adding another.
        rec()->getBaseDataJson()["buildListJson"] = Json::Value(Json::arrayValue);
        rec()->getBaseDataJson()["buildListJson"].append(b);
    }

    // The main screen as the entry "4a" reply opens it.
    WorldWarPVPMainLayer* openMain(const worldwar::Base& b = {}) {
        // The flag lets the reply open the screen; it is set on each call because the model keeps
        // it from one reply to the next.
        ww()->isRefreshOnly = false;
        reply("4a", 0, worldwar::baseReply(b));
        stepFrames(1);
        return WorldWarPVPMainLayer::shown();
    }
    template <class T>
    T* top() const {
        engine::Array* stack = hub->getScreenStack();
        // An empty stack and a top screen of another type both give null, so a test can check the
        // type by checking the pointer.
        return stack->count() ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
    }
    template <class T>
    T* topPopup() const {
        engine::Array* stack = hub->getPopupStack();
        return stack->count() ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
    }
    // The walk does not stop at the first hit, so with several alerts open the last one among the
    // root's children is returned. Closed alerts still attached to the root are passed over.
    MyAlertView* alert() const {
        MyAlertView* found = nullptr;
        for (engine::Node* c : root->getChildren())
            if (auto* a = dynamic_cast<MyAlertView*>(c); a && !a->isClosed()) found = a;
        return found;
    }
    void answer(MyAlertView* a, int button) {
        // On null this leaves only the helper, with the failure recorded; the test that called it
        // goes on.
        ASSERT_NE(a, nullptr);
        // The button is noted before the delegate is called, so the delegate can read from the
        // alert which one was pressed. The alert is closed only after that.
        a->pressedTag = button;
        if (a->getDelegate()) a->getDelegate()->AlertViewButtDown(a);
        a->closeAlertView();
    }
    std::string tip(int id) const { return KTStatic::shared()->getTipByID(id); }
    Bytes argsOf(const std::string& code) const { return sent.lastArgs(code); }
    SentFrames sent;
    // Held as a member so that the sizes last as long as the fixture, TearDown included.
    ScopedPictureSizes pictures;
};

}  // namespace kt::test
