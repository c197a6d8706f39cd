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
class Posted {
public:
    Posted() {
        for (int id : mailIds()) {
            auto t = engine::adopt(new Tap());
            t->out = &ids;
            t->id = id;
            TMMessageManager::shared()->registerObserver(id, t.get(), &Tap::on);
            taps_.push_back(t);
        }
    }
    ~Posted() {
        for (auto& t : taps_) TMMessageManager::shared()->unregisterObserver(t->id, t.get(), &Tap::on);
    }
    Posted(const Posted&) = delete;
    Posted& operator=(const Posted&) = delete;
    std::vector<int> ids;

private:
    struct Tap : engine::Object {
        std::vector<int>* out = nullptr;
        int id = 0;
        void on(engine::Object*) { out->push_back(id); }
    };
    std::vector<engine::RefPtr<Tap>> taps_;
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
    // The ints after the user id of each request of that code, in order.
    static std::vector<std::vector<int>> intsOf(const SentFrames& sent, const std::string& code, int count) {
        std::vector<std::vector<int>> out;
        for (const GameFrame& f : sent.frames()) {
            if (f.code != code) continue;
            kt::services::WireReader in(f.payload);
            in.i32();
            std::vector<int> v;
            for (int i = 0; i < count; ++i) v.push_back(in.i32());
            out.push_back(v);
        }
        return out;
    }
    // The string after the user id and `ints` ints of the last request of that code.
    static std::string stringOf(const SentFrames& sent, const std::string& code, int ints) {
        std::string text;
        for (const GameFrame& f : sent.frames()) {
            if (f.code != code) continue;
            kt::services::WireReader in(f.payload);
            in.i32();
            for (int i = 0; i < ints; ++i) in.i32();
            text = in.str();
        }
        return text;
    }
    template <class T>
    T* push(T* screen) {
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    template <class T>
    T* popupOf() {
        engine::Array* popups = hub->getPopupStack();
        for (unsigned i = 0; popups && i < popups->count(); ++i) {
            if (auto* p = dynamic_cast<T*>(popups->objectAtIndex(i))) return p;
        }
        return nullptr;
    }
    void tapNamed(engine::Node* in, const std::string& name) {
        engine::Node* n = findByName(in, name);
        ASSERT_NE(n, nullptr) << name;
        tapNode(n);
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
