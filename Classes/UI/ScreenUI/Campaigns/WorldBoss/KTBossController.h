// The world boss: the feature's entry and its whole protocol. It writes its own requests
// ("ai", "aw", "aj", "ak", "am"), is offered every reply by the dispatcher and reads the
// replies and pushes of its seven codes (those five, "ce" and "er"), keeps the model and
// opens the boss screens and the result popup. Made on first use by whoever needs it
// first (an opener, the dispatcher's hand-off, the battle player); never destroyed.
#pragma once

#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossModel.h"
#include "Classes/net/KTControllerCodes.h"
#include "Classes/net/KTKeptRequests.h"
#include "engine/Object.h"
#include "framework/KTShared.h"

class TMInputStream;
class KTBossLayerActive;
class KTBossLayerExchange;
class KTBossPopup;

class KTBossController : public engine::Object, public KTShared<KTBossController> {
public:
    using KTShared<KTBossController>::shared;
    // Creates the model with its fixed part; no screen is open.
    virtual bool init();

    // Level check, then "ai".
    void joinActivity();
    void sendRequestInit();
    // 0 pays silver, 1 gold.
    void sendRequestInspiring(int currency);
    void sendRequestRebirth();
    // The fight screen's silent poll.
    void sendRequestBeatMonster();
    void sendRequestExchange(int index);

    // Every reply, after the dispatcher's branch, the stream right after the status.
    void receiveRespose(const char* code, int status, TMInputStream* stream);
    const KTControllerCodes& replyCodes() const { return codes_; }
    // The codes receiveRespose acts on.
    static constexpr const char* kReplyCodes[] = {"ai", "aw", "aj", "ak", "am", "ce", "er"};

    void openBossWindow();
    void openResultPopup();
    // Also the screens' removal hook: whatever route took a screen off, nothing stays held.
    void releaseBossWindow();
    void releasePopupWindow();
    void switchToExchangeWindow();
    void switchToActiveWindow();

    // The battle reply of mode 101 arrived: the player's death time and new damage figure.
    void startBattle(int deathTime, int damage);
    // The playback of mode 101 ended or was skipped.
    void endBattle();
    int queryWorldBossType() const { return model_ ? model_->bossType : 0; }

    KTBossModel* model() const { return model_.get(); }
    KTBossLayerActive* activeLayer() const { return activeLayer_.get(); }
    KTBossLayerExchange* exchangeLayer() const { return exchangeLayer_.get(); }
    KTBossPopup* popup() const { return popup_.get(); }

    // 0 no boss screen shown, 1 a boss screen shown, 2 the result waits for the battle's
    // end.
    int windowState = 0;

private:
    friend class KTShared<KTBossController>;
    KTBossController();
    ~KTBossController() override;

    engine::RefPtr<KTBossModel> model_;
    engine::RefPtr<KTBossLayerActive> activeLayer_;
    engine::RefPtr<KTBossLayerExchange> exchangeLayer_;
    engine::RefPtr<KTBossPopup> popup_;
    KTControllerCodes codes_{"KTBossController", kReplyCodes};
    // The offer of each exchange sent: a reply that answers none (one written twice) would
    // put the things into the bag a second time.
    KTKeptRequests<int> exchanges_;
};
