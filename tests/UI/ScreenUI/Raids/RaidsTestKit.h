// The wars hub tests' fixture: the hub's fixture set (pvp configuration, rank tiers, tips,
// heroes, pets, loot advice), the root layer in the main game with its hub, fresh hub
// models, picture sizes that keep the list's rows and buttons apart, and helpers that open
// the hub on a page the way the players' buttons do.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsPreview.h"
#include "Classes/UI/ScreenUI/Raids/QuickGrabResultLayer.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/ScreenUI/Raids/RaidsRequests.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoItemListData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnQuickGrabData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "host/services/RaidsReplies.h"
#include "tests/UI/ScreenUI/Campaigns/BossSceneTest.h"
#include "tests/support/BattleRecord.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/support/PictureSizeTable.h"
#include "tests/support/TouchHelpers.h"
#include "tests/support/Wire.h"

namespace kt::test {

namespace raids = kt::services::raids;

inline raids::Opponent rival(int id, const std::string& name, int rank = 40, int silver = 2000, int level = 20) {
    raids::Opponent o;
    o.id = id;
    o.name = name;
    o.level = level;
    o.rank = rank;
    o.silver = silver;
    o.heroes = {10101, 10102};
    return o;
}

class RaidsTest : public BossSceneTest {
protected:
    static constexpr int kUserId = 4242;
    static constexpr int kPastTutorial = 999;
    const char* fixtureSet() const override { return "raids"; }
    void SetUp() override {
        BossSceneTest::SetUp();
        hub->closeScreenChildrens();
        hub->removeAllGameLayerChildren();
        WaitForNetwork::closeAllNetwork();
        root->setUserID(kUserId);
        root->battleMode = 0;
        fights()->clearOpponentLists();
        exchange()->clearExchange();
        quick()->clearQuickGrab();
        kt::raids::keptLists().clear();
        kt::raids::keptClaims().clear();
        kt::raids::keptPurchases().clear();
        ReturnUpdateSplitsData::shared()->avoidWarActive = false;
        TutorialManager::shared()->setTutEnd();
        // Past the last step: the hub's checks see no tutorial.
        TutorialManager::shared()->setTutStateForTests(kPastTutorial);
        rec()->setLevel(30);
        rec()->setStamina(10);
        rec()->setSilver(5000);
        rec()->setGold(100);
        rec()->setRank(40);
        rec()->baseDataJson["nickName"] = "Hero";
        pictures.set("setSquadBar.png", engine::Size(300, 60));
        pictures.set("publicChallengeButt.png", engine::Size(60, 24));
        pictures.set("publicRobButt.png", engine::Size(60, 24));
        pictures.set("publicRobMonsterButt.png", engine::Size(60, 24));
        pictures.set("lianqiang.png", engine::Size(40, 16));
        pictures.set("revengeButt.png", engine::Size(60, 24));
        pictures.set("publicUpUI_2.png", engine::Size(320, 80));
        pictures.set("publicStarBar.png", engine::Size(320, 30));
        pictures.set("bg_yellow.png", engine::Size(280, 240));
        pictures.set("fight_buttFont.png", engine::Size(60, 120));
    }
    void TearDown() override {
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        WaitForNetwork::closeAllNetwork();
        TutorialManager::shared()->setTutStateForTests(0);
        BossSceneTest::TearDown();
    }

    static ReturnKeltoFightData* fights() { return ReturnKeltoFightData::instance(); }
    static ReturnKeltoItemListData* exchange() { return ReturnKeltoItemListData::shared(); }
    static ReturnQuickGrabData* quick() { return ReturnQuickGrabData::shared(); }
    std::string tip(int id) const { return KTStatic::shared()->getTipByID(id); }

    // The hub on the fight tab, as the HUD's tab opens it (the door).
    KeltoWarsLayer* openDoor() {
        hub->fightButtDown();
        stepFrames(1);
        return KeltoWarsLayer::shown();
    }
    // The door, then a page's list shown from a "cl" reply to its entry.
    KeltoWarsLayer* openPage(int page, const std::vector<raids::Opponent>& rivals, int noFresh = 0) {
        KeltoWarsLayer* wars = openDoor();
        if (page == KeltoWarsLayer::kRankPage) wars->listButtDown();
        if (page == KeltoWarsLayer::kRobberyPage) wars->robButtDown();
        if (page == KeltoWarsLayer::kFragmentPage) {
            root->targetMonster = 80101;
            root->targetMonsterSplit = 1;
            wars->fightListIndex = 2;
            wars->listKind = 3;
            wars->currentTab = 3;
            KTServerProtocol::sendProtocol_cl("cl", 2, 80101, 1);
        }
        reply("cl", 0, raids::listReply(noFresh, rivals));
        stepFrames(1);
        settle();
        return KeltoWarsLayer::shown();
    }
    // Toasts, alerts, the wait overlay and the frames sent so far go.
    void settle() {
        WaitForNetwork::closeAllNetwork();
        std::vector<engine::Node*> gone;
        for (engine::Node* c : root->getChildren())
            if (dynamic_cast<MyMessageNotice*>(c) || dynamic_cast<MyAlertView*>(c)) gone.push_back(c);
        for (engine::Node* n : gone) n->removeFromParentAndCleanup(true);
        sent.clear();
    }
    MyAlertView* alert() const {
        MyAlertView* found = nullptr;
        for (engine::Node* c : root->getChildren())
            if (auto* a = dynamic_cast<MyAlertView*>(c); a && !a->isClosed()) found = a;
        return found;
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (engine::Node* c : root->getChildren())
            if (auto* n = dynamic_cast<MyMessageNotice*>(c)) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    template <class T>
    T* topPopup() const {
        engine::Array* stack = hub->getPopupStack();
        return stack->count() ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
    }
    // The payload of the last frame of a code after its user id.
    Bytes argsOf(const std::string& code) const { return sent.lastArgs(code); }
    SentFrames sent;
    ScopedPictureSizes pictures;
};

}  // namespace kt::test
