// What the UI kit asks of the game above it: the root layer (its size, the layer toasts,
// alerts and the wait overlay sit on, the way back to the login screen), the hub's screen
// and popup stacks and its bars, the tutorial, sharing, and the few feature screens and
// models the not-enough popup reaches.
//
// The game's own shell (GameLayer, ScreenUI, TutorialManager, KTShareManager;
// Classes/UI/Login/GameKitShell.cpp) is handed over at the game's start and serves unless
// another is installed; a program without the game above gets the quiet one: no hub, no
// tutorial, a window of the director's size and nothing to put the kit's layers on. Main
// thread only.
#pragma once

#include "engine/Types.h"
#include "framework/KTSeam.h"

namespace engine {
class Layer;
class Menu;
class Node;
class Sprite;
}  // namespace engine
class MyAlertViewDelegate;
class TMButton;

class KTQuietKitShell;

class KTKitShell : public KTSeam<KTKitShell, KTQuietKitShell> {
public:
    virtual ~KTKitShell() = default;

    // ---- the root layer -----------------------------------------------------------------
    virtual engine::Size winSize() = 0;
    // Toasts, alerts and the wait overlay go on the root layer at their z-order.
    virtual void addToRoot(engine::Node* node, int zOrder) = 0;
    // Game state 0: the connection closes and the login screen comes up.
    virtual void returnToLogin() = 0;

    // ---- the hub ------------------------------------------------------------------------
    // Off the stacks of the hub when there is one; false (nothing done) when there is none.
    virtual bool removeScreen(engine::Layer* layer) = 0;
    virtual bool removePopup(engine::Layer* layer) = 0;
    // Onto the stacks of the hub, which is made when there is none.
    virtual void addScreen(engine::Layer* layer) = 0;
    virtual void addPopup(engine::Layer* layer) = 0;
    virtual void removeAllPopups() = 0;
    // The hub's notice bar and bottom bar; null without a hub.
    virtual engine::Sprite* noticeBar() = 0;
    virtual engine::Sprite* bottomBar() = 0;
    // The hub's bar menu; null without a hub. Whether the hub is on a parent.
    virtual engine::Menu* barMenu() = 0;
    virtual bool hubOnParent() = 0;
    // True when no popup is over the hub.
    virtual bool noPopupOverHub() = 0;
    // The hub as the delegate of an alert it answers; null without a hub.
    virtual MyAlertViewDelegate* hubAlertDelegate() = 0;
    // The hub's village tab, with or without the village's announcement; nothing without a hub.
    virtual void showVillage(bool announce) = 0;

    // ---- the tutorial -------------------------------------------------------------------
    virtual bool tutorialShown() = 0;
    virtual bool inTutorial() = 0;
    virtual void tutorialStepDone() = 0;
    virtual void endTutorial() = 0;
    // Resumes the tutorial at the player's step (-1), or starts the sequence at a step.
    virtual void startTutorial(int step) = 0;

    // ---- sharing ------------------------------------------------------------------------
    virtual bool shareOn() = 0;
    virtual void shareScreenShot(TMButton* button) = 0;

    // ---- what the not-enough popup reaches -----------------------------------------------
    // True while the pets' protection time runs; the protection item bought last.
    virtual bool petProtectionRunning() = 0;
    virtual void setPetProtectionBought(int which) = 0;
    // The top-up screen and the VIP screen onto the hub (a fight preview open goes first).
    virtual void openTopUpScreen() = 0;
    virtual void openVipScreen() = 0;
};

class KTQuietKitShell : public KTKitShell {
public:
    engine::Size winSize() override;
    void addToRoot(engine::Node*, int) override {}
    void returnToLogin() override {}
    bool removeScreen(engine::Layer*) override { return false; }
    bool removePopup(engine::Layer*) override { return false; }
    void addScreen(engine::Layer*) override {}
    void addPopup(engine::Layer*) override {}
    void removeAllPopups() override {}
    engine::Sprite* noticeBar() override { return nullptr; }
    engine::Sprite* bottomBar() override { return nullptr; }
    engine::Menu* barMenu() override { return nullptr; }
    bool hubOnParent() override { return false; }
    bool noPopupOverHub() override { return true; }
    MyAlertViewDelegate* hubAlertDelegate() override { return nullptr; }
    void showVillage(bool) override {}
    bool tutorialShown() override { return false; }
    bool inTutorial() override { return false; }
    void tutorialStepDone() override {}
    void endTutorial() override {}
    void startTutorial(int) override {}
    bool shareOn() override { return false; }
    void shareScreenShot(TMButton*) override {}
    bool petProtectionRunning() override { return false; }
    void setPetProtectionBought(int) override {}
    void openTopUpScreen() override {}
    void openVipScreen() override {}
};
