// The root layer of the whole run: the one layer in the root scene that carries every
// screen, popup, alert, wait overlay and toast as a child. It owns the game state (0 the
// login screen, 2 role creation, 3 the main game; 1 only clears the layer) and every
// switch between states, the facts of the current login (user id, device id, online
// configuration, login texts, language) and a few values one feature hands to another.
// It shows the lost-connection alert, and after drawing each frame it acts on a return
// to the login screen that a channel callback asked for (`needBackToLogin`).
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>

#include "Classes/widgets/MyAlertView.h"
#include "engine/Scene.h"
#include "framework/TMLayer.h"

class LoadScreen;

class GameLayer : public TMLayer, public MyAlertViewDelegate {
public:
    enum GameState { kStateLogin = 0, kStateNone = 1, kStateCreateRole = 2, kStateMainGame = 3 };
    static constexpr int kDisconnectTip = 50103;

    // The root layer, made (and entered into state 0) on first use; never destroyed.
    // Calls made while it initialises get the same object.
    static GameLayer* instance();
    // The root layer when it exists, else null; makes nothing.
    static GameLayer* existing();
    // A new scene holding the root layer.
    static engine::Scene* scene();

    GameLayer();
    ~GameLayer() override;
    bool init() override;

    // ---- alert delegate and the property pairs ------------------------------------------
    void AlertViewButtDown(MyAlertView* alert) override;
    virtual int get_currentSelectedKeltoSlot() const { return currentSelectedKeltoSlot_; }
    virtual void set_currentSelectedKeltoSlot(int v) { currentSelectedKeltoSlot_ = v; }
    virtual int get_cover_psychicsSlotId() const { return cover_psychicsSlotId_; }
    virtual void set_cover_psychicsSlotId(int v) { cover_psychicsSlotId_ = v; }
    virtual int get_cover_monsterSlotId() const { return cover_monsterSlotId_; }
    virtual void set_cover_monsterSlotId(int v) { cover_monsterSlotId_ = v; }
    virtual float get_cover_hour() const { return cover_hour_; }
    virtual void set_cover_hour(float v) { cover_hour_ = v; }
    // 1: the next lost connection opens the disconnect alert; 0 suppresses it once.
    virtual int get_isShowDisAlert() const { return isShowDisAlert_; }
    virtual void set_isShowDisAlert(int v) { isShowDisAlert_ = v; }
    // "android_" followed by the device id. A login credential: never logged.
    virtual std::string get_deviceID() const { return deviceID_; }
    virtual void set_deviceID(const std::string& id) { deviceID_ = id; }

    // ---- game state ---------------------------------------------------------------------
    void setGameState(int state);
    // As setGameState, but the role creation or the main game is built when this layer is
    // next drawn, the frame after a login answer: the frame that read the answer does not
    // also build the screens. The main game comes a part a drawing, off the stage until its
    // last part, so no half-built screen is ever shown or touched. The state is the new one
    // at once, the old screens go at once; any state set before the build ends drops it.
    void setGameStateBuiltNextFrame(int state);
    // A state set through setGameStateBuiltNextFrame whose screens are not all built yet.
    bool isBuildPending() const { return pendingBuild_ != nullptr; }
    // Keeps what the pending build has made so far while it is off the stage; dropped with
    // the build when another state comes first.
    void holdOffStage(engine::Node* part) { offStage_ = part; }
    int getGameState() const { return gameState_; }
    // The connection was lost (the server connection calls this while isShowDisAlert is 1).
    void disConnectAlert();
    // The disconnect alert while it is open, else null.
    MyAlertView* getDisconnectAlert() const { return disconnectAlert_; }
    // The login screen made by the last entry to state 0 (kept while the game runs on).
    // Defined with the login screen, which the root layer knows only as a layer.
    LoadScreen* getLoadScreen() const;
    // Keeps the login screen the login road made for state 0 and shows it.
    void showLoadScreen(engine::Layer* screen);

    // ---- the current login ----------------------------------------------------------------
    void setUserID(int id);
    int getUserID() const;
    float getScreenProportion() const;
    // Replaces the online configuration with the parsed text; false (and a null
    // configuration) when the text does not parse.
    bool loadOnLineConfigs(const std::string& text);
    // The language chosen in the settings (asks for confirmation).
    void setCurLocalization(int language);
    int getCurLocalization() const { return curLocalization_; }
    int getPendingLocalization() const { return pendingLocalization_; }
    // Sets cover_hour to the local hour with the minutes as a fraction; returns
    // (seconds x 1000 + microseconds / 1000) / 10.
    double currentTimeInMS();

    // ---- engine hooks --------------------------------------------------------------------
    void visit() override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    const char* typeName() const override { return "GameLayer"; }

    // ---- hand-over values (one feature sets them, another reads them) --------------------
    engine::Size winSize;
    int targetMonster = 0;
    int targetMonsterSplit = 0;
    int battleMode = 0;
    int battleTarget = 0;
    int revengeMessageId = 0;
    bool isWarsPlaying = false;
    // The login flow's keyed texts ("metafile/word.json").
    Json::Value wordTable;
    // Set by the login screen's handlers; acted on after the next frame's drawing.
    bool needBackToLogin = false;
    // true: the login request carries the channel's user id; false: an own account.
    bool isChannelLogin = true;
    std::string accountName;
    // Kept in memory only; never stored or logged.
    std::string accountPassword;
    // Null until the login screen has loaded it.
    Json::Value onlineConfig;

private:
    void clearLoginModels();
    void removeEverything();
    void buildPending();
    void dropPendingBuild();

    int currentSelectedKeltoSlot_ = 0;
    int cover_psychicsSlotId_ = 0;
    int cover_monsterSlotId_ = 0;
    float cover_hour_ = 0.f;
    int isShowDisAlert_ = 0;
    std::string deviceID_;
    engine::RefPtr<MyAlertView> disconnectAlert_;  // a child of this layer while set
    int32_t userIdRest_ = 0;
    int32_t userIdAddend_ = 0;
    int gameState_ = 0;
    int curLocalization_ = 1;
    int pendingLocalization_ = 0;
    engine::RefPtr<engine::Layer> loadScreen_;
    const char* pendingBuild_ = nullptr;  // the opener the next drawing of this layer runs
    int pendingPart_ = 0;                 // the part of the build it runs
    engine::RefPtr<engine::Node> offStage_;
};
