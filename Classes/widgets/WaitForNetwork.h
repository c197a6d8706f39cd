// The overlay that stands over the game while requests are unanswered. It keeps the list
// of pending keys (normally command codes); while the list is not empty it shows a loading
// figure, "loading..." and a random hint on the root layer (z-order 100), claims and
// swallows every touch at priority 0 (alerts at -10 and engine menus are asked first) and
// switches off the touch of the hub's bottom menu. Fifteen one-second ticks after it came
// up it drops every key and shows the time-out alert (tip 51272), or, while the tutorial
// layer is shown, ends the tutorial and returns to the login screen.
//
// Each showing is a fresh overlay: removing it destroys it, so the ticks count from the
// moment it came up.
//
// Heartbeat hook: the server connection pauses its heartbeat while a request waits and
// resumes it when the reply arrives. When the list is emptied without a reply (by
// closeAllNetwork, which the time-out uses too) the overlay calls the waits-dropped hook,
// so the connection can resume its heartbeat; closeWaitForNetwork does not call it.
#pragma once

#include <functional>
#include <string>

#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class BoFlash;

class WaitForNetwork : public engine::Layer {
public:
    static constexpr int kZOrder = 100;
    static constexpr int kTouchPriority = 0;
    static constexpr int kTimeOutTicks = 15;
    static constexpr int kFirstHintTip = 50227;
    static constexpr int kHintCount = 11;
    static constexpr int kTimeOutTip = 51272;

    WaitForNetwork();
    ~WaitForNetwork() override;

    // The overlay, made when there is none (not yet on the root layer).
    static WaitForNetwork* instance();
    // The overlay when one exists, else null; makes nothing.
    static WaitForNetwork* existing();

    // Adds a key; the overlay comes up with the first one. A key already pending is not
    // added twice. The delay has no effect.
    static void addWaitForNetWork(float delay, std::string key);
    // Removes one occurrence of the key; the overlay goes when nothing is left.
    static void closeWaitForNetwork(std::string key);
    // Removes every key; the overlay goes.
    static void closeAllNetwork();

    // Called when the pending list is emptied without a reply (see above).
    static void setWaitsDroppedHook(std::function<void()> hook);

    void initWaitForNetwork(float delay, const std::string& key);
    void randomStr();
    void delayTimeOut();
    void timeAdd(float dt);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void removeFromParentAndCleanup(bool cleanup) override;

    // ---- state, for tests and the connection -----------------------------------------
    size_t pendingCount() const;
    bool isPending(const std::string& key) const;
    const std::string& currentKey() const { return currentKey_; }
    bool isDuplicate() const { return duplicate_; }
    int tickCount() const { return ticks_; }
    engine::LayerColor* getCoverLayer() const { return cover_; }
    engine::Sprite* getBackground() const { return background_; }
    BoFlash* getLoadingFigure() const { return figure_; }
    engine::LabelTTF* getLoadingLabel() const { return loadingLabel_; }
    engine::LabelTTF* getHintLabel() const { return hint_; }
    int getHintTip() const { return hintTip_; }

    const char* typeName() const override { return "WaitForNetwork"; }

private:
    void build();
    // Takes the overlay off the root layer and gives the hub's menu its touch back.
    static void hide();

    engine::LayerColor* cover_ = nullptr;
    BoFlash* figure_ = nullptr;
    engine::RefPtr<engine::Array> pending_;
    std::string currentKey_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* leftLine_ = nullptr;
    engine::Sprite* rightLine_ = nullptr;
    engine::LabelTTF* loadingLabel_ = nullptr;
    engine::LabelTTF* hint_ = nullptr;
    int hintTip_ = 0;
    bool duplicate_ = false;
    int ticks_ = 0;
};
