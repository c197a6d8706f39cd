// The game's own shell for the server connection and the dispatcher.
#include "Classes/UI/GameSeams.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/KTServer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"

namespace {

// Gives the connection code its waits, messages and session facts by asking the game's singletons
// at the moment of each call; nothing is cached, so an answer follows the current game state.
class GameShell : public KTNetShell {
public:
    // The hook captures nothing, so it does not depend on this shell staying alive, and it looks
    // up the server when it runs, not while the shell is being built.
    GameShell() {
        // Waits dropped without a reply (time-out, closeAll) end the heartbeat's pause.
        WaitForNetwork::setWaitsDroppedHook([] { KTServer::shared()->resumeHeartBeat(); });
    }
    void addWait(const std::string& code) override { WaitForNetwork::addWaitForNetWork(KTServer::kWaitDelay, code); }
    void closeWait(const std::string& code) override { WaitForNetwork::closeWaitForNetwork(code); }
    void closeAllWaits() override { WaitForNetwork::closeAllNetwork(); }
    void toast(const std::string& text) override { MyMessageNotice::openMessageNotice(text.c_str(), 0); }
    void alert(const std::string& tag, const std::string& text, const char* firstButton,
               const char* secondButton) override {
        MyAlertView::openMyAlertView(tag.c_str(), text.c_str(), nullptr, firstButton, secondButton);
    }
    void endTutorial() override { TutorialManager::shared()->setTutEnd(); }
    void returnToLogin() override { GameLayer::instance()->setGameState(GameLayer::kStateLogin); }
    int showDisconnectAlertFlag() override { return GameLayer::instance()->get_isShowDisAlert(); }
    void setShowDisconnectAlertFlag(int flag) override { GameLayer::instance()->set_isShowDisAlert(flag); }
    void disconnectAlert() override { GameLayer::instance()->disConnectAlert(); }
    int userId() override { return GameLayer::instance()->getUserID(); }
    std::string deviceId() override { return GameLayer::instance()->get_deviceID(); }
    // -1 stands for no running tutorial, so a caller can tell that from step 0.
    int tutorialStep() override {
        TutorialManager* tut = TutorialManager::shared();
        return tut->inTut() ? tut->getTutState() : -1;
    }
    bool inRecruitingTutorial() override { return TutorialManager::shared()->inRecruitingStatus(); }
    // existing() may give null; no wait object counts as nothing pending.
    bool waitsPending() override {
        WaitForNetwork* wait = WaitForNetwork::existing();
        return wait && wait->pendingCount() > 0;
    }
    // Creating a role counts as logged in, as the main game does; in any other state, such as
    // kStateLogin, the answer is false.
    bool loggedIn() override {
        const int state = GameLayer::instance()->getGameState();
        return state == GameLayer::kStateCreateRole || state == GameLayer::kStateMainGame;
    }
};

}  // namespace

// Building the shell also sets the dropped-waits hook of WaitForNetwork, so a second call sets it
// again.
KTNetShell* kt::ui::makeGameNetShell() { return new GameShell(); }
