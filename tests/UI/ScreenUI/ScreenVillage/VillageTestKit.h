// The village fixture: static data of its own (building table, tips, level table,
// configuration), the root layer in the main game with its hub, a player record with
// buildings and a server clock the test sets, and the map on the root layer.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenVillage/VillageMap.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMapBuild.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "framework/TMMessageManager.h"
#include "framework/TMPhysics.h"
#include "framework/TMUtils.h"
#include "host/services/GameServer.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"
#include "tests/widgets/KitTest.h"

namespace kt::test {

constexpr int kNow = 1'000'000;
constexpr int kPastTutorial = 100000;  // every tutorial phase done

struct Building {
    int id;
    int type;
    int level;
    int pos;
    int taxTime = kNow;   // income last collected (or the battle mode)
    int itemTime = kNow;  // item last collected (or the mode's start)
    int loss = 0;
    int taxTimes = 0;
};

class VillageTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("village"));
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        ReturnBaseData::resetForTests();
        VillageMap::resetHintForTests();
        engine::Director* director = engine::Director::shared();
        if (!director->getRunningScene()) director->runWithScene(GameLayer::scene());
        root = GameLayer::instance();
        if (root->getParent() != director->getRunningScene()) {
            if (root->getParent()) root->removeFromParentAndCleanup(false);
            director->getRunningScene()->addChild(root);
        }
        root->setGameState(GameLayer::kStateMainGame);
        hub = ScreenUI::existing();
        // The tests show a map of their own: the home screen's map leaves with the home screen.
        if (hub) hub->closeCurrentScreen();
        TutorialManager::shared()->setTutStateForTests(kPastTutorial);
        WaitForNetwork::closeAllNetwork();
        sent.clear();  // the hub's own first request, the activity flags
        ReturnBaseData* r = ReturnBaseData::instance();
        r->set_serverSeconds(kNow);
        r->set_serverSecondsRecordTime(static_cast<int>(TMGetSystemUpTime()));
        r->setLevel(12);
        r->setGold(1000);
        r->setSilver(1000);
        r->setEnergy(10);
        r->setStamina(10);
        setBuildings({});
    }
    void TearDown() override {
        if (map && map->getParent()) map->removeFromParentAndCleanup(true);
        map = nullptr;
        root->setGameState(GameLayer::kStateLogin);
        WaitForNetwork::closeAllNetwork();
        ReturnBaseData::resetForTests();
        KitTest::TearDown();
    }

    static void setBuildings(const std::vector<Building>& list) {
        Json::Value& record = ReturnBaseData::instance()->getBaseDataJson();
        Json::Value all(Json::arrayValue);
        for (const Building& b : list) {
            Json::Value e(Json::objectValue);
            e["build_id"] = b.id;
            e["build_index"] = b.type;
            e["build_level"] = b.level;
            e["build_last_tax_time_or_mode"] = b.taxTime;
            e["build_last_item_time_or_mode_limit"] = b.itemTime;
            e["build_loss"] = b.loss;
            e["build_tax_accelerated_times_today"] = b.taxTimes;
            e["build_item_accelerated_times_today"] = 0;
            e["build_pos"] = b.pos;
            all.append(e);
        }
        record["buildListJson"] = all;
        record["buildListNum"] = static_cast<int>(list.size());
    }

    // A map on the root layer, entered, one frame run.
    VillageMap* showMap() {
        map = VillageMap::create();
        root->addChild(map, -1);
        stepFrames(1);
        return map;
    }
    VillageMapBuild* slot(int position) const { return map->slotAt(position); }

    std::string tip(int id) const { return KTStatic::shared()->getTipByID(id); }
    bool toastShown(const std::string& text) const { return findByText(root, text) != nullptr; }
    template <class T>
    std::vector<T*> onRoot() const {
        std::vector<T*> out;
        for (engine::Node* c : root->getChildren()) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    MyAlertView* alert() const {
        auto alerts = onRoot<MyAlertView>();
        return alerts.empty() ? nullptr : alerts.back();
    }
    // The request's ints after the user id.
    static std::vector<int32_t> args(const GameFrame& f) {
        kt::services::WireReader in(f.payload);
        std::vector<int32_t> out;
        in.i32();
        while (true) {
            const int32_t v = in.i32();
            if (!in.ok()) break;
            out.push_back(v);
        }
        return out;
    }

    GameLayer* root = nullptr;
    ScreenUI* hub = nullptr;
    VillageMap* map = nullptr;
    SentFrames sent;
};

}  // namespace kt::test
