// The growth screens' fixture: a main game with its hub over the growth fixtures, a record
// at level 10 with empty card and bag lists, the growth models emptied, and every screen
// closed afterwards; the toasts, alerts, popups and top screen it shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/FileUtils.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {

class TrainingTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath(resourceRoot()));
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        root->setGameState(GameLayer::kStateMainGame);
        hub = ScreenUI::existing();
        ASSERT_NE(hub, nullptr);
        KTServer::shared()->stopHeartBeat();
        ReturnCommandData::installRoutes();
        reset();
    }
    // The fixture directory the static data comes from.
    virtual const char* resourceRoot() const { return "training"; }
    // The record and the growth models as a test starts with them.
    void reset() {
        root->set_currentSelectedKeltoSlot(0);
        Json::Value& d = doc();
        d["level"] = 10;
        d["silver"] = 5000;
        d["gold"] = 500;
        d["current_hero_group"] = 0;
        d["cardListJson"] = Json::Value(Json::objectValue);
        d["propsListJson"] = Json::Value(Json::objectValue);
        d.removeMember("gemListJson");
        ReturnTrainingData* t = ReturnTrainingData::shared();
        t->init();
        t->dropKeptRequests();
        t->costSilver = t->targetCardId = t->costItemIndex = t->costItemCount = 0;
        t->chosenIds.clear();
        ReturnEquipOperationData* e = ReturnEquipOperationData::shared();
        e->dropKeptRequests();
        e->costSilver = e->targetEquipId = e->costItemIndex = e->costItemCount = 0;
        e->chosenIds.clear();
    }
    void TearDown() override {
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        stepFrames(2);
        CardTest::TearDown();
    }

    static Json::Value card(int id, int index, int level = 60, int step = 0) {
        Json::Value c;
        c["card_id"] = id;
        c["card_index"] = index;
        c["card_level"] = level;
        c["card_style"] = 0;
        c["starStep"] = step;
        c["skill0"] = 7001;
        c["skill1"] = 7002;
        c["activeSkills"] = 0;
        for (int g = 0; g <= 5; ++g) c["card_pos" + std::to_string(g)] = 0;
        return c;
    }
    Json::Value& addCard(const Json::Value& c) {
        return doc()["cardListJson"][std::to_string(c["card_id"].asInt())] = c;
    }
    Json::Value& addStack(int ownedId, int index, int count) {
        Json::Value p;
        p["props_id"] = ownedId;
        p["props_index"] = index;
        p["props_type"] = 4;
        p["props_count"] = count;
        return doc()["propsListJson"][std::to_string(ownedId)] = p;
    }
    const Json::Value& cardOf(int id) { return doc()["cardListJson"][std::to_string(id)]; }
    // A piece of equipment at its first level with a star step and no gem slots, as the forge
    // lists one.
    Json::Value& addForgePiece(int id, int index, int type, int step) {
        Json::Value p;
        p["props_id"] = id;
        p["props_index"] = index;
        p["props_type"] = type;
        p["props_level"] = 1;
        p["starStep"] = step;
        p["props_slot"] = Json::Value(Json::arrayValue);
        for (int g = 0; g <= 5; ++g) p["props_pos" + std::to_string(g)] = 0;
        return doc()["propsListJson"][std::to_string(id)] = p;
    }

    // The toasts on the root layer, oldest first; cleared by takeToasts.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    std::vector<std::string> takeToasts() {
        std::vector<std::string> out = toasts();
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) n->removeFromParent();
        return out;
    }
    MyAlertView* lastAlert() {
        auto alerts = onRoot<MyAlertView>();
        for (auto it = alerts.rbegin(); it != alerts.rend(); ++it) {
            if (!(*it)->isClosed()) return *it;
        }
        return nullptr;
    }
    void press(MyAlertView* alert, int button) {
        ASSERT_NE(alert, nullptr);
        alert->pressedTag = button;
        if (alert->getDelegate()) alert->getDelegate()->AlertViewButtDown(alert);
        alert->closeAlertView();
    }
    // The popups on the hub's popup stack of one type.
    template <class T>
    std::vector<T*> popups() {
        std::vector<T*> out;
        engine::Array* stack = hub->getPopupStack();
        for (unsigned i = 0; stack && i < stack->count(); ++i) {
            if (auto* p = dynamic_cast<T*>(stack->objectAtIndex(i))) out.push_back(p);
        }
        return out;
    }
    template <class T>
    T* topScreen() {
        engine::Array* stack = hub->getScreenStack();
        return stack && stack->count() > 0 ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
    }

    ScreenUI* hub = nullptr;
};

}  // namespace kt::test
