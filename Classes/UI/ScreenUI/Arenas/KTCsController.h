// The cross-server contest: the feature's entry. It writes the contest's eight requests
// itself ("em", "eb", "el", "et", "en", "eo", "ec", "ep"), reads their replies (offered to
// it by the dispatcher's hand-off), keeps the contest model, opens and releases the
// contest screens, and turns a downloaded replay file into a battle. Made on first use by
// whoever needs it first; never destroyed. Main thread only.
//
// Replays: the file's address is the configuration's "url" followed by
// "<n>___<first id>___<second id>.json"; ids other than letters, digits and "_" and
// addresses past kMaxReplayUrl are refused with the transfer-failure toast. The transfer
// gives up before the wait overlay does, and a file arriving after the wait was dropped is
// not played.
#pragma once

#include <string>

#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsModel.h"
#include "Classes/net/KTControllerCodes.h"
#include "engine/Object.h"
#include "framework/KTShared.h"
#include "framework/TMHttp.h"

class TMInputStream;
class TMOutputStream;
class KTCsActivityView;
class KTCsQuarterfinalView;

class KTCsController : public engine::Object, public KTShared<KTCsController> {
public:
    using KTShared<KTCsController>::shared;
    // A fresh model with no rows and the three bet figures at 0; no views held.
    virtual bool init();
    KTCsModel* getModel() const { return model.get(); }

    // Every reply, after the gems, the stream right after the status.
    void receiveRespose(const char* code, int status, TMInputStream* stream);
    const KTControllerCodes& replyCodes() const { return codes_; }
    // The codes receiveRespose acts on.
    static constexpr const char* kReplyCodes[] = {"em", "eb", "el", "et", "en", "eo", "ec", "ep"};

    // ---- requests -----------------------------------------------------------------------
    void sendRequestInit();
    // An opener asks to join the contest: "em"; the contest opens by itself on the reply.
    void joinActivity() { sendRequestInit(); }
    void sendRequestChallengeList();
    void sendRequestVisitList();
    void sendRequestChallenge(const std::string& playerId, int rank);
    void sendRequestVisit(const std::string& playerId, int flag);
    void sendRequestInitArena();
    void sendRequestViewPlayer();
    void sendRequestXiaZhu();
    // Replay n (1-3) of the selected entry's match, fetched over HTTP.
    void sendRequestFight(int n);
    void onGotFightArgu(TMHttpStatus status, const char* body, unsigned long length, void* userData);
    // The bracket round of the state: 5-6 give 1 ... 11-12 give 4; every other state 0.
    int getStateIndex() const;

    // ---- screens --------------------------------------------------------------------------
    void openActivityView();
    void releaseActivityView();
    void openQuarterfinalsView();
    void releaseQuarterfinalsView();
    void showArenaLayer();
    void showPlayerView();
    void openRankRewardView();
    void openActivityReadmeView();
    void openSquadView();
    void openRankListView();
    KTCsActivityView* getActivityView() const { return activityView.get(); }
    KTCsQuarterfinalView* getQuarterfinalView() const { return quarterfinalView.get(); }

    // The replay address for the two ids; empty when it cannot be formed safely.
    static std::string replayUrl(const std::string& base, int n, const std::string& first, const std::string& second);
    // Turns a replay file into the battle reply it images (see the header); false when the
    // text is not such a file. Exposed for the fuzz target.
    static bool replayToStream(const char* body, unsigned long length, TMOutputStream* out);

    static constexpr const char* kReplayWait = "xiazhu";
    static constexpr size_t kMaxReplayUrl = 255;
    // Below the wait overlay's fifteen ticks.
    static constexpr unsigned kReplayTimeoutSeconds = 12;
    static constexpr const char* kNoStaminaText = "体力不足！";
    static constexpr const char* kNewSeasonText = "新一届跨服战已开启，请重新进入！";
    static constexpr const char* kReplayFailedText = "网络不给力,暂时无法获得数据";
    static constexpr int kNoStaminaStatus = 200;
    static constexpr int kContestMaxState = 13;

    // The login of another account: the model knows nothing and no view is held (the
    // screens themselves go with the rest of the scene).
    void clearForLogin();
    // Tests only: a fresh model, no views held.
    void resetForTests();

private:
    friend class KTShared<KTCsController>;
    KTCsController();
    ~KTCsController() override;

    void readReply(const char* code, int status, TMInputStream* stream);
    // The list shown again from the model, or opened.
    void showList();
    // A replay that cannot be played: the toast.
    static void replayFailed();

    engine::RefPtr<KTCsModel> model;
    engine::RefPtr<KTCsActivityView> activityView;
    engine::RefPtr<KTCsQuarterfinalView> quarterfinalView;
    engine::RefPtr<TMOutputStream> replayStream;
    KTControllerCodes codes_{"KTCsController", kReplyCodes};
};
