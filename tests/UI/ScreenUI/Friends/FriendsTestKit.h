// The friends screen's fixture: the hub's tables with the friends fixtures merged over
// them (tests/fixtures/friends/README.md), the main game entered, the word table's two
// request texts, and a fresh friends model.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Friends/KTSocialLayer.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/KTMessages.h"
#include "host/services/MailReplies.h"
#include "tests/UI/ScreenUI/Chat/MergedFixture.h"
#include "tests/UI/ScreenUI/Hub/HubTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {

using kt::services::SocialPlayer;

// Puts the friends screen into a known state and feeds it server replies. The setup sizes the
// pictures, runs the hub's setup, lays the friends tables over the hub's, resets the shared social
// data and enters the main game, in that order. A test then builds players with the static helpers
// and hands them to lists(), which dispatches an "fl" reply and returns the open screen. What the
// screen sends back is read from the frame record. Social data is a singleton, so it is
// initialised again at teardown too.
class FriendsTest : public HubTest {
protected:
    void SetUp() override {
        for (const char* f : {"hy_haoyousongdiwen.png", "common_bg_cell01.png", "common_bg_cell02.png"})
            pictures.set(f, engine::Size(296, 96));
        // Taller than the hub's bottom bar, so the gift buttons stand above it.
        pictures.set("publicDownUI.png", engine::Size(320, 120));
        pictures.set("hy_yijiansong.png", engine::Size(80, 30));
        pictures.set("hy_yijianling.png", engine::Size(80, 30));
        pictures.set("hy_haoyou.png", engine::Size(50, 24));
        pictures.set("ss_sousuokuang.png", engine::Size(100, 24));
        pictures.set("hongxin.png", engine::Size(20, 20));
        HubTest::SetUp();
        installStatic(hubTablesWith("friends", {"config", "tip"}));
        ReturnSocialData* s = ReturnSocialData::shared();
        s->init();
        // Set by hand after init(), so each test starts from an empty object for the lists, a null
        // search result and no action pending.
        s->socialData = Json::Value(Json::objectValue);
        s->searchData = Json::Value();
        s->actionType = ReturnSocialData::kNone;
        hub = enterMainGame();
        root->wordTable["SOCIAL_REQUEST_FROM"] = "From %s";
        root->wordTable["SOCIAL_REQUEST_CONTENT"] = "%s wants to be your friend";
    }
    void TearDown() override {
        // The hub stays null if setup stops before the main game is entered, hence the check.
        if (hub) {
            hub->removeAllGameLayerChildren();
            hub->closeScreenChildrens();
        }
        stepFrames(2);
        ReturnSocialData::shared()->init();
        HubTest::TearDown();
    }
    static SocialPlayer friendOf(int id, const std::string& name, int give, int receive, int fight = 0,
                                 std::vector<int> heroes = {}) {
        // The last braces hold the numbers peculiar to the kind of player: three for a friend, two
        // for a request, one for an enemy, none for a blocked player. A friend with give 1 has had
        // today's gift, and with receive 1 has a gift waiting.
        return SocialPlayer{id, name, 0, 10, 3, 500, std::move(heroes), {fight, give, receive}};
    }
    static SocialPlayer requestOf(int id, const std::string& name, int isRead = 0) {
        return SocialPlayer{id, name, 1, 12, 4, 100, {}, {3600, isRead}};
    }
    static SocialPlayer enemyOf(int id, const std::string& name) {
        return SocialPlayer{id, name, 0, 20, 5, 900, {}, {0}};
    }
    static SocialPlayer blockedOf(int id, const std::string& name) {
        return SocialPlayer{id, name, 0, 20, 5, 900, {}, {}};
    }
    // The "fl" reply: opens the screen when it is not open.
    KTSocialLayer* lists(const std::vector<SocialPlayer>& friends, const std::vector<SocialPlayer>& requests = {},
                         const std::vector<SocialPlayer>& enemies = {}, const std::vector<SocialPlayer>& blocked = {}) {
        // friendLists() takes enemies before requests, the reverse of this helper's own order. All
        // four share one type, so a swap would compile and fill the wrong tabs.
        dispatchReply("fl", 0, kt::services::friendLists(friends, enemies, requests, blocked));
        stepFrames(2);
        return KTSocialLayer::existing();
    }
    static std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

    ScreenUI* hub = nullptr;
    SentFrames sent;
};

}  // namespace kt::test
