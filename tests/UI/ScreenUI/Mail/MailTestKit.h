// The mail and friends tests' fixture: the coalition kit over the mail fixture set (tips
// that echo their ids, the social and pvp limits), empty mail and friends models, the
// server clock at a known second, helpers that read the requests sent and the alerts
// shown, and a log of the ids the two models post.
#pragma once

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "engine/LabelTTF.h"
#include "engine/PictureSizes.h"
#include "host/services/GameServer.h"
#include "tests/UI/ScreenUI/Coalition/CoalitionTestKit.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {

namespace msg = kt::msg;

inline std::vector<int> mailIds() {
    return {msg::kNoteLeft,           msg::kNoteRefused,
            msg::kFriendActionDone,   msg::kFriendActionFailed,
            msg::kFriendRequestsRead, msg::kFriendRequestsReadFailed,
            msg::kPlayersFound,       msg::kTargetFriendsFull,
            msg::kOwnFriendsFull,     msg::kFriendRequestArrived,
            msg::kFriendRemoved,      msg::kMailArrived,
            msg::kMailDeleted,        msg::kMailAttachmentTaken,
            msg::kMailRead,           msg::kAlreadyFriendOrAsked,
            msg::kEnergyGiven,        msg::kEnergyReceived,
            msg::kEnergyGivenToAll,   msg::kEnergyReceivedFromAll};
}

// Records the ids of mailIds() posted while it lives, in order.
class Posted : public PostLog {
public:
    Posted() : PostLog(mailIds()) {}
};

constexpr int kNow = 100000;

class MailTest : public CoalitionTest {
protected:
    void SetUp() override {
        CoalitionTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("mail"));
        auto tables = engine::adopt(new KTStatic());
        KTStatic::replaceShared(tables);
        tables->init();
        setServerNow(kNow);
        mail = ReturnMessageData::shared();
        mail->normalMessages = Json::Value(Json::arrayValue);
        mail->fightMessages = Json::Value(Json::arrayValue);
        mail->selectedIndex = 0;
        social = ReturnSocialData::shared();
        social->socialData = Json::Value();
        social->searchData = Json::Value();
        social->isLayerOpen = false;
        // Sizes of the frames taps aim at, as the shipped pictures have them.
        engine::PictureSizes* sizes = engine::PictureSizes::shared();
        sizes->set("bg_yellow.png", engine::Size(280, 360));
        sizes->set("backButt.png", engine::Size(30, 30));
        sizes->set("hy_liuyankuang.png", engine::Size(200, 150));
        sizes->set("hy_fasong.png", engine::Size(70, 30));
        for (const char* row : {"common_bg_cell01.png", "common_bg_cell02.png"}) sizes->set(row, engine::Size(296, 90));
        for (const char* button : {"hy_liuyan.png", "hy_songliwu.png", "hy_qiecuo.png", "hy_juejiao.png",
                                   "sd_baochou.png", "sd_yaoweihaoyou.png", "sd_shanchu.png", "zdxx_chengweisudi.png",
                                   "zdxx_zhandouhuifang.png", "hy_fengyin2.png", "xx_shanchu.png", "xx_songliwu.png",
                                   "xx_shouliwu.png", "lj_baifang.png", "lj_tongyi.png", "lj_jujue.png"})
            sizes->set(button, engine::Size(90, 28));
        // Alerts of an earlier test stay on the root layer until closed.
        for (MyAlertView* a : findAll<MyAlertView>(root)) a->closeAlertView();
        stepFrames(1);
    }
    // The open alerts as "tag|tip shown" (tips of the fixture read "T5....").
    std::vector<std::string> alertTexts() {
        std::vector<std::string> out;
        for (MyAlertView* a : findAll<MyAlertView>(root)) {
            if (a->isClosed()) continue;
            std::string text;
            for (engine::LabelTTF* l : findAll<engine::LabelTTF>(a))
                if (textOf(l).rfind("T5", 0) == 0) text = textOf(l);
            out.push_back(a->alertTag + "|" + text);
        }
        return out;
    }
    MyAlertView* openAlert(const std::string& tag) {
        for (MyAlertView* a : findAll<MyAlertView>(root))
            if (!a->isClosed() && a->alertTag == tag) return a;
        return nullptr;
    }
    // Taps an alert's first or second button once its buttons take taps.
    void pressAlert(const std::string& tag, bool confirm = true) {
        MyAlertView* a = openAlert(tag);
        ASSERT_NE(a, nullptr) << tag;
        MyMenuItemSprite* button = confirm ? a->getConfirmButton() : a->getCancelButton();
        ASSERT_NE(button, nullptr);
        for (int i = 0; i < 300 && !button->isEnabled(); ++i) stepFrames(1);
        ASSERT_TRUE(button->isEnabled()) << "the alert's button never took taps";
        tapNode(button);
        stepFrames(2);
    }
    ReturnMessageData* mail = nullptr;
    ReturnSocialData* social = nullptr;
};

}  // namespace kt::test
