// The team arena tests' fixture: the arena's fixture set (name lengths, the arena's
// configuration, tips, the exchange and rank reward tables), the root layer in the main
// game with its hub, a fresh arena model, the player as captain of team 4242, and picture
// sizes that keep the rows' buttons apart.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/Rankings/ReturnKeltoLeaderboardData.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "host/services/TeamArenaReplies.h"
#include "tests/UI/ScreenUI/Campaigns/BossSceneTest.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/support/PictureSizeTable.h"
#include "tests/support/TouchHelpers.h"
#include "tests/support/Wire.h"

namespace kt::test {

namespace arena = kt::services::arena;

// Every label's text under the root, joined.
inline std::string allText(engine::Node* root) {
    std::string out;
    if (auto* l = dynamic_cast<engine::LabelTTF*>(root)) out += l->getString();
    for (engine::Node* c : root->getChildren()) out += allText(c);
    return out;
}

// Nodes of that name under the root, the root included.
inline size_t countNamed(engine::Node* root, const std::string& name) {
    if (!root) return 0;
    size_t n = root->getName() == name ? 1 : 0;
    for (engine::Node* c : root->getChildren()) n += countNamed(c, name);
    return n;
}

class TeamArenaTest : public BossSceneTest {
protected:
    static constexpr int kUserId = 4242;
    const char* fixtureSet() const override { return "teamarena"; }
    void SetUp() override {
        BossSceneTest::SetUp();
        hub->closeScreenChildrens();
        hub->removeAllGameLayerChildren();
        WaitForNetwork::closeAllNetwork();
        root->setUserID(kUserId);
        root->battleMode = 0;
        model()->clearForLogin();
        ReturnKeltoLeaderboardData::shared()->clearPlayerRankings();
        ReturnKeltoLeaderboardData::shared()->teamRankingJson = Json::Value(Json::arrayValue);
        ReturnKeltoLeaderboardData::shared()->myTeamRank = 0;
        ReturnKeltoLeaderboardData::shared()->rankingKind = 0;
        rec()->setLevel(30);
        rec()->setStamina(10);
        rec()->setGold(100);
        rec()->arenaScore = 200;
        pictures.set("common_bg_cell01.png", engine::Size(300, 90));
        pictures.set("common_bg_cell02.png", engine::Size(300, 90));
        pictures.set("MW_cellbg.png", engine::Size(300, 60));
        pictures.set("jic_yaoqingruduibeijingkuang.png", engine::Size(300, 64));
        pictures.set("jjc_chakananniu.png", engine::Size(50, 24));
        pictures.set("jjc_tiaozhananniu.png", engine::Size(50, 24));
        pictures.set("jjc_removeMember.png", engine::Size(40, 20));
        pictures.set("jjc_exchangePostion.png", engine::Size(40, 20));
        pictures.set("exchangeButt.png", engine::Size(50, 24));
        pictures.set("exchangeButt2.png", engine::Size(50, 24));
        pictures.set("publicStarBar.png", engine::Size(320, 30));
        pictures.set("publicUpUI_2.png", engine::Size(320, 40));
        pictures.set("hz_dangqianhuanzhen.png", engine::Size(300, 100));
        pictures.set("hz_kexuanhuanzhen.png", engine::Size(300, 100));
        pictures.set("head_bg_normal.png", engine::Size(50, 50));
        pictures.set("bg_yellow.png", engine::Size(280, 300));
        pictures.set("sjb_di.png", engine::Size(260, 120));
        pictures.set("alert_sure.png", engine::Size(60, 30));
        pictures.set("alert_cancel.png", engine::Size(60, 30));
        // What the main game asked for on its way in is not the arena's.
        stepFrames(2);
        WaitForNetwork::closeAllNetwork();
        sent.clear();
    }
    void TearDown() override {
        hub = ScreenUI::existing();  // a new one after a return to the login screen
        if (hub) {
            hub->removeAllGameLayerChildren();
            hub->closeScreenChildrens();
        }
        WaitForNetwork::closeAllNetwork();
        BossSceneTest::TearDown();
    }

    static ReturnArenaData* model() { return ReturnArenaData::shared(); }
    std::string tip(int id) const { return KTStatic::shared()->getTipByID(id); }

    // Three members, the captain (the player) first.
    static std::vector<arena::Member> threeMembers() {
        return {{kUserId, "Hero", 30, {10101, 0, 10102}, {10103}},
                {5001, "Ash", 25, {0, 10102, 0, 10101}, {}},
                {5002, "Birch", 22, {10103}, {10101, 10102}}};
    }
    void ownTeam(const std::vector<arena::Member>& members, int freeTimes = 3, int captain = kUserId) {
        arena::Team t;
        t.id = captain;
        t.name = "Lions";
        t.rank = 7;
        t.personalScore = rec()->arenaScore;
        t.freeTimes = freeTimes;
        t.score = 120;
        t.members = members;
        reply("yo", 0, arena::teamReply(t));
    }
    static std::vector<arena::Opponent> twoOpponents() {
        return {{"s2", "North", 7001, "Wolves", 300, 3}, {"s3", "South", 7002, "Bears", 200, 5}};
    }
    template <class T>
    T* top() {
        engine::Array* stack = hub->getScreenStack();
        return stack && stack->count() ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
    }
    // The open alert of that tag on the root layer, else null.
    MyAlertView* alertTagged(const std::string& tag) const {
        for (engine::Node* c : root->getChildren()) {
            auto* a = dynamic_cast<MyAlertView*>(c);
            if (a && !a->isClosed() && a->alertTag == tag) return a;
        }
        return nullptr;
    }
    // Taps the alert's confirm or cancel button once it takes taps.
    void press(MyAlertView* a, bool confirm) {
        ASSERT_NE(a, nullptr);
        MyMenuItemSprite* button = confirm ? a->getConfirmButton() : a->getCancelButton();
        ASSERT_NE(button, nullptr);
        for (int i = 0; i < 240 && !button->isEnabled(); ++i) stepFrames(1);
        tapNode(button);
        stepFrames(1);
    }

    ScopedPictureSizes pictures;
    SentFrames sent;
};

}  // namespace kt::test
