// What the server connection and the reply dispatcher ask of the game around them: the
// wait overlay, toasts and alerts, the tutorial and the root layer's login state.
//
// The game's own shell (GameLayer, WaitForNetwork, MyMessageNotice, MyAlertView,
// TutorialManager; Classes/UI/Login/GameNetShell.cpp) is handed over at the game's start
// and serves unless another is installed; tools that drive the frame reader and the
// dispatcher with arbitrary bytes (the fuzz target, the benchmark) install a quiet one,
// so a frame error does not build a login screen every time. A program without the game
// above gets the quiet one. Main thread only.
#pragma once

#include <string>

#include "framework/KTSeam.h"

class KTQuietNetShell;

class KTNetShell : public KTSeam<KTNetShell, KTQuietNetShell> {
public:
    virtual ~KTNetShell() = default;

    // Wait overlay (WaitForNetwork).
    virtual void addWait(const std::string& code) = 0;
    virtual void closeWait(const std::string& code) = 0;
    virtual void closeAllWaits() = 0;
    // Toast at once (MyMessageNotice) and alert with one or two buttons (MyAlertView).
    virtual void toast(const std::string& text) = 0;
    virtual void alert(const std::string& tag, const std::string& text, const char* firstButton,
                       const char* secondButton) = 0;
    // A running tutorial ends (TutorialManager::setTutEnd).
    virtual void endTutorial() = 0;
    // Game state 0: the connection closes and the login screen comes up.
    virtual void returnToLogin() = 0;
    // The root layer's flag: 0 suppresses the alert of the next disconnection.
    virtual int showDisconnectAlertFlag() = 0;
    virtual void setShowDisconnectAlertFlag(int flag) = 0;
    // The disconnect alert (GameLayer::disConnectAlert).
    virtual void disconnectAlert() = 0;
    // The root layer's user id and device id, which requests carry.
    virtual int userId() = 0;
    virtual std::string deviceId() = 0;
    // The tutorial step running, -1 when none; and whether it holds the recruiting status.
    // Some requests tell the server so.
    virtual int tutorialStep() = 0;
    virtual bool inRecruitingTutorial() = 0;
    // Whether a request still waits for its reply, and whether a role is logged in (role
    // creation or the main game, not the login screen). A connection lost while a reply was
    // owed leaves the record behind the server's, so the game logs in again.
    virtual bool waitsPending() { return false; }
    virtual bool loggedIn() { return false; }
};

// The quiet shell for tools that feed arbitrary bytes: no overlay, toast or alert; a lost
// login only closes the connection.
class KTQuietNetShell : public KTNetShell {
public:
    void addWait(const std::string&) override {}
    void closeWait(const std::string&) override {}
    void closeAllWaits() override {}
    void toast(const std::string&) override {}
    void alert(const std::string&, const std::string&, const char*, const char*) override {}
    void endTutorial() override {}
    void returnToLogin() override;
    int showDisconnectAlertFlag() override { return flag_; }
    void setShowDisconnectAlertFlag(int flag) override { flag_ = flag; }
    void disconnectAlert() override {}
    int userId() override { return 0; }
    std::string deviceId() override { return {}; }
    int tutorialStep() override { return -1; }
    bool inRecruitingTutorial() override { return false; }

private:
    int flag_ = 1;
};
